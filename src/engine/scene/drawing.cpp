/*
 * Walks the tree from the root and adds items from back to front, with transform, alpha, tint and
 * clip handed down from parent to child. A subtree that cannot be seen is left out whole. A
 * picture that hides the widest screen empties the list built so far, so the order of the walk
 * matters. The separate listing of pictures looks at neither visibility nor place, except to
 * choose among the stills of a video.
 */
#include "engine/scene/drawing.h"

#include <algorithm>
#include <span>

#include "engine/random.h"
#include "engine/scene/finite.h"
#include "engine/scene/tree.h"
#include "engine/scene_host.h"

namespace engine {
namespace {

constexpr double CARET_PERIOD = 1;
constexpr int MASK_TRIES = 8;
// The widest screen, which a cover must fill.
constexpr Rect WIDE_FIELD{-WIDE_MARGIN, 0, WIDE_WIDTH, FIELD_SIZE.y};
// A cover may fill it exactly: its corners are looked for this far inside.
constexpr double COVER_EDGE = 1e-3;

// What an object hands down to its children.
struct Inherited {
  Transform transform;
  double alpha = 1;
  Color tint;
  std::optional<Rect> clip;

  DrawItem Item() const { return {.transform = transform, .alpha = alpha, .tint = tint, .clip = clip}; }
};

// Nothing if the whole subtree cannot be seen.
std::optional<Inherited> Inherit(const Inherited& above, const SceneNode& node) {
  // The cap comes before the parent's alpha. An alpha of 0.8 with a pose alpha of 2 counts as 1,
  // not 1.6, and under a parent at 0.5 gives 0.5.
  const double alpha = above.alpha * std::min(node.props.alpha * node.pose.alpha, 1.0);
  if (!node.props.visible || alpha <= 0) return std::nullopt;

  Inherited own{above.transform * node.ToParent(), alpha, above.tint * node.props.tint * node.pose.tint,
                above.clip};
  // A scale of 0 on either axis ends here, as does a determinant that is infinite or NaN.
  // `BirthplaceOf` inverts this transform and relies on that.
  if (!std::isnormal(own.transform.Determinant()) || !IsFinite(own.transform.origin)) return std::nullopt;
  if (node.props.crop) {
    // The clip is an upright box on the screen, so a turned crop lets through its bounds: a 10 by
    // 10 crop turned by an eighth of a circle clips to about 14.1 by 14.1.
    const Rect window = BoundsOf(Transformed(AreaOf(*node.props.crop), own.transform)).value_or(Rect{});
    own.clip = Intersection(window, above.clip.value_or(window));
    if (own.clip->w <= 0 || own.clip->h <= 0) return std::nullopt;
  }
  return own;
}

Vec2 PointIn(const Rect& box, Random& random) {
  return {box.x + box.w * random.Unit(), box.y + box.h * random.Unit()};
}

// Whether the picture hides the whole screen, and what lies under it need not be drawn.
bool Covers(const SceneNode& node, const Inherited& own, const Rect& box) {
  // Anything translucent, or blended in another way, lets what lies under it show through.
  if (!node.props.covers || own.alpha < 1 || node.props.blend != Blend::NORMAL) return false;
  const Area area = Transformed(AreaOf(box), own.transform);
  const Vec2 near{WIDE_FIELD.x + COVER_EDGE, WIDE_FIELD.y + COVER_EDGE};
  const Vec2 far{WIDE_FIELD.x + WIDE_FIELD.w - COVER_EDGE, WIDE_FIELD.y + WIDE_FIELD.h - COVER_EDGE};
  for (const Vec2 corner : {near, Vec2{far.x, near.y}, Vec2{near.x, far.y}, far}) {
    // The area is a single convex shape, so if it holds the four corners it holds all that lies
    // between them.
    if (!AreaContains(area, corner)) return false;
  }
  return !own.clip || Intersection(*own.clip, WIDE_FIELD) == WIDE_FIELD;
}

// Draws points in the bounds until one falls inside the area. If the area fills half its bounds,
// all eight tries miss about once in 256 times, and then there is no birthplace. The area is moved
// into the function, which therefore does not depend on the mask object later.
ParticleSystem::Birthplace Within(Area area) {
  const Rect bounds = BoundsOf(area).value_or(Rect{});
  return [bounds, area = std::move(area)](Random& random) -> std::optional<Vec2> {
    for (int i = 0; i < MASK_TRIES; ++i) {
      if (const Vec2 point = PointIn(bounds, random); AreaContains(area, point)) return point;
    }
    return std::nullopt;
  };
}

class ListBuilder {
 public:
  ListBuilder(SceneTree& tree, DrawList& list) : tree_(tree), list_(list) {}

  void AddSubtree(SceneNode& node, const Inherited& above) {
    const std::optional<Inherited> own = Inherit(above, node);
    if (!own) return;
    const auto& stacked = node.Stacked();
    auto child = stacked.begin();
    // Children of negative depth go behind the object's own picture. Those of depth 0 or more go
    // in front, in the second loop, which carries on from the same iterator.
    for (; child != stacked.end() && (*child)->props.depth < 0; ++child) AddSubtree(**child, *own);
    if (node.HasPicture()) AddPicture(node, *own);
    if (node.IsText()) AddText(node, *own);
    if (node.kind == Kind::PARTICLES) AddParticles(node, *own);
    // Gives this object's name to the items it has just added. It must come before the children in
    // front, or their items would get this name too.
    if (list_.named) list_.names.resize(list_.items.size(), node.name);
    for (; child != stacked.end(); ++child) AddSubtree(**child, *own);
  }

 private:
  DrawItem& Add(const SceneNode& node, const Inherited& own, const Rect& box) {
    DrawItem& item = list_.Add(own.Item());
    item.box = box;
    item.blend = node.props.blend;
    return item;
  }

  void AddPicture(const SceneNode& node, const Inherited& own) {
    const Rect box = node.Box();
    if (box.w <= 0 || box.h <= 0) return;
    // Names are cleared along with the items to keep the two lists in step. The cover itself is
    // added afterwards and so becomes the first item.
    if (Covers(node, own, box)) {
      list_.items.clear();
      list_.names.clear();
      list_.covered = true;
    }
    DrawItem& item = Add(node, own, box);
    item.picture = node.props.res;
    item.corner = node.props.corner;
  }

  void AddText(const SceneNode& node, const Inherited& own) {
    if (!node.props.lettering->text.empty()) Add(node, own, node.Box()).text = node.Text();
    // Lit in the first half of each period: at an age of 2.3 it shows, at 2.7 it does not.
    const bool caret_lit = std::fmod(tree_.caret.age, CARET_PERIOD) < CARET_PERIOD / 2;
    if (node.name == tree_.caret.edit && caret_lit) AddCaret(node, own);
  }

  // An item of its own, so that a centred text does not shift as it blinks.
  void AddCaret(const SceneNode& node, const Inherited& own) {
    StyledText caret{{{"|", node.props.lettering->style.color}}, node.props.lettering->style};
    caret.style.wrap = 0;
    const Vec2 size = tree_.host.MeasureText(caret);
    const Rect text = node.Box();
    // With a box from -40 to 40 and an outline of 3, the caret starts at 37.
    const double left = text.x + text.w - node.props.lettering->style.outline;
    Add(node, own, {left, text.Center().y - size.y / 2, size.x, size.y}).text = std::move(caret);
  }

  void AddParticles(const SceneNode& node, const Inherited& own) {
    const ParticleEffect* effect = node.props.res.empty() ? nullptr : tree_.host.FindEffect(node.props.res);
    if (effect) node.particles.Draw(*effect, own.Item(), BirthplaceOf(node, own), list_);
  }

  ParticleSystem::Birthplace BirthplaceOf(const SceneNode& node, const Inherited& own) const {
    if (const SceneNode* mask = tree_.Find(node.props.mask)) {
      // Goes from the mask's space to the screen and from there into the space of the particles'
      // object.
      Area area = Transformed(mask->InputArea(), own.transform.Inverse() * mask->ToScreen());
      if (!area.empty()) return Within(std::move(area));
    }
    // Without a usable mask, particles are born anywhere in the object's box if it has a size. The
    // box is captured by value.
    if (node.props.size) return [box = node.Box()](Random& random) { return PointIn(box, random); };
    return {};
  }

  SceneTree& tree_;
  DrawList& list_;
};

}  // namespace

void DrawScene(SceneTree& tree, DrawList& list) {
  list.Restart();
  list.names.clear();
  ListBuilder(tree, list).AddSubtree(tree.Root(), {});
}

namespace {

// Of a video, the stills that are wanted soon: until it plays its first, then the first on show and the one
// after it. The others have until their time in the film, and a room with several videos would otherwise
// hold all their stills.
std::span<SceneNode* const> StillsWanted(const SceneNode& video) {
  const std::vector<SceneNode*>& stills = video.children;
  const auto on_show = [](const SceneNode* still) {
    return still->props.visible && still->props.alpha * still->pose.alpha > 0;
  };
  const auto first = video.props.playing ? std::ranges::find_if(stills, on_show) : stills.begin();
  if (first == stills.end()) return {};
  const std::size_t from = first - stills.begin();
  // The count is cut at the end of the list: with five stills and the last on show, only that one
  // is returned.
  return std::span(stills).subspan(from,
                                   std::min<std::size_t>(video.props.playing ? 2 : 1, stills.size() - from));
}

}  // namespace

// Adds to the list without clearing it. An excluded name drops its whole subtree, but the node
// passed in is not checked itself.
void ListAllPictures(const SceneNode& node, const std::set<std::string>& except, DrawList& list) {
  if (node.HasPicture())
    list.items.push_back({.box = node.Box(), .picture = node.props.res, .corner = node.props.corner});
  const std::span<SceneNode* const> children = node.kind == Kind::VIDEO ? StillsWanted(node) : node.children;
  for (const SceneNode* child : children) {
    if (!except.contains(child->name)) ListAllPictures(*child, except, list);
  }
}

}  // namespace engine
