// What the renderer is handed over the whole game: what a step takes away leaves nothing of itself, what
// stays keeps its picture, and a close-up draws nothing outside its frame nor over its controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "desktop/drawing/viewport.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Rect;
using Outline = std::vector<Vec2>;

constexpr double SEEN = 0.05;  // an item fainter than this is not seen
constexpr double FILLS = 0.6;  // the share of a close-up that a film over it covers
constexpr double SLACK = 2;    // field units a picture may stray over an edge, by its rounding
constexpr char CLOSE_BUTTON[] = "obj_int_frame_subroom_button_";
constexpr char FRAME[] = "int_frame_subroom_";
constexpr char FRAME_GRID[] = "grd_int_frame_subroom_";
constexpr char ZONE_HUB[] = "hub_zz";

// One item of the frame's draw list, with the object that drew it and where it shows on the field.
struct Drawn {
  std::string name;
  Rect bounds;
  std::string picture;
  double alpha = 1;
  std::size_t index = 0;  // in the list, back to front
  Outline outline;        // the picture's corners as drawn, turned and clipped
  std::string holder;     // the object's parent in the scene
};

Rect Intersection(const Rect& a, const Rect& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const double right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

double Area(const Rect& rect) { return rect.w * rect.h; }

double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

double SignedArea(const Outline& shape) {
  double twice = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) twice += Cross(shape[i], shape[(i + 1) % shape.size()]);
  return twice / 2;
}

double Area(const Outline& shape) { return std::abs(SignedArea(shape)); }

Outline Corners(const Rect& rect) {
  return {{rect.x, rect.y},
          {rect.x + rect.w, rect.y},
          {rect.x + rect.w, rect.y + rect.h},
          {rect.x, rect.y + rect.h}};
}

// The part of a convex shape that lies inside a convex window, cut edge by edge.
Outline Clip(Outline shape, const Outline& window) {
  const double turn = SignedArea(window) < 0 ? -1 : 1;
  for (std::size_t i = 0; i < window.size() && !shape.empty(); ++i) {
    const Vec2 a = window[i], b = window[(i + 1) % window.size()];
    const auto Side = [&](Vec2 p) { return turn * Cross(b - a, p - a); };
    Outline kept;
    for (std::size_t j = 0; j < shape.size(); ++j) {
      const Vec2 p = shape[j], q = shape[(j + 1) % shape.size()];
      const double at_p = Side(p), at_q = Side(q);
      if (at_p >= 0) kept.push_back(p);
      if ((at_p >= 0) != (at_q >= 0)) kept.push_back(p + (q - p) * (at_p / (at_p - at_q)));
    }
    shape = std::move(kept);
  }
  return shape;
}

bool Within(const Rect& inner, const Rect& outer, double slack = SLACK) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

std::string Describe(const Rect& rect) {
  return engine::Format("{:.0f} {:.0f} {:.0f}x{:.0f}", rect.x, rect.y, rect.w, rect.h);
}

// The draw list as the renderer gets it now, back to front, of the items that can be seen.
std::vector<Drawn> DrawList(Player& player) {
  engine::DrawList list;
  list.named = true;
  player.Drive().GetEngine().Draw(list);
  std::vector<Drawn> drawn;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const engine::DrawItem& item = list.items[i];
    if (item.alpha < SEEN) continue;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    Outline outline;
    for (const Vec2 corner : Corners(item.box)) {
      const Vec2 at = item.transform(corner);
      outline.push_back(at);
      left = std::min(left, at.x), right = std::max(right, at.x);
      top = std::min(top, at.y), bottom = std::max(bottom, at.y);
    }
    Rect bounds{left, top, right - left, bottom - top};
    if (item.clip) {
      bounds = Intersection(bounds, *item.clip);
      outline = Clip(outline, Corners(*item.clip));
    }
    if (Area(bounds) <= 0) continue;
    drawn.push_back({list.names[i], bounds, item.picture, item.alpha, drawn.size(), outline,
                     player.Drive().GetEngine().scene[list.names[i]].Parent()});
  }
  return drawn;
}

// Whether `object` is `root` or lies under it.
bool Under(Player& player, std::string object, const std::string& root) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  for (; !object.empty(); object = scene[object].Parent()) {
    if (object == root) return true;
  }
  return false;
}

std::string ShownPlace(Player& player) {
  const Names zones = player.Zones();
  return zones.empty() ? player.Room() : zones.back();
}

// What the shown room or zone draws, by the object that draws it.
std::map<std::string, Drawn> PlaceDrawn(Player& player, const std::string& place) {
  std::map<std::string, Drawn> drawn;
  for (const Drawn& item : DrawList(player)) {
    if (Under(player, item.name, place)) drawn.emplace(item.name, item);
  }
  return drawn;
}

// A name's number at its end, where a name without one reads as the first.
int NumberOf(std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  const int number = digits < name.size() ? std::stoi(name.substr(digits)) : 1;
  name.resize(digits);
  return number;
}

// What goes with a thing and is named after it: its shadow, its overlay, its glow, but not its open look,
// which takes its place. "spr_wall_cover1" has "spr_wall_cover_over", and "spr_wall_cover2" has
// "spr_wall_cover_over2"; "spr_figurine_emblem3" has "spr_figurine_emblem3_shadow".
bool Companion(const std::string& thing, const std::string& other) {
  if (other == thing || other.ends_with("_open")) return false;
  // "spr_statue_cower_2" is a second of its kind.
  if (other.starts_with(thing + "_"))
    return !std::ranges::all_of(other.substr(thing.size() + 1), [](char c) { return std::isdigit(c); });
  std::string stem = thing, rest = other;
  return NumberOf(stem) == NumberOf(rest) && rest.starts_with(stem + "_");
}

// Plays the chapter in the width, and looks at the step's place before and after each step.
void EachStep(const ChapterInWidth& seen, const std::function<void(Player&, const std::string&)>& before,
              const std::function<void(Player&, const std::string&)>& after) {
  const Chapter& chapter = *seen.chapter;
  Player player(NewGame(seen), chapter.level);
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    Approach(player, step);
    player.Settle();
    before(player, step);
    DoStep(player, step);
    player.Wait(1);
    player.Settle();
    after(player, step);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

using PlaceDrawing = std::map<std::string, Drawn>;

// The step's place as drawn before each step and after it, where the step leaves that place in sight.
void EachStepsPlace(const ChapterInWidth& seen,
                    const std::function<void(Player&, const std::string& step, const std::string& place,
                                             const PlaceDrawing& was, const PlaceDrawing& is)>& look) {
  std::string place;
  PlaceDrawing was;
  EachStep(
      seen,
      [&](Player& player, const std::string&) {
        place = ShownPlace(player);
        was = PlaceDrawn(player, place);
      },
      [&](Player& player, const std::string& step) {
        if (ShownPlace(player) == place) look(player, step, place, was, PlaceDrawn(player, place));
      });
}

class Steps : public testing::TestWithParam<ChapterInWidth> {};

// Where a step's place is shown before and after it: whatever goes from the picture takes with it the
// shadow, overlay or glow that is named after it.
TEST_P(Steps, TakeAwayWhatGoesWithWhatTheyTake) {
  std::set<std::string> reported;
  int looked = 0;
  EachStepsPlace(GetParam(), [&](Player& player, const std::string& step, const std::string& place,
                                 const PlaceDrawing& was, const PlaceDrawing& is) {
    ++looked;
    for (const auto& [gone, item] : was) {
      if (is.contains(gone)) continue;
      for (const auto& [stays, drawn] : is) {
        if (!Companion(gone, stays) || !was.contains(stays) || !reported.insert(stays).second) continue;
        player.Look(engine::Format("left-{}-{}", step, stays));
        ADD_FAILURE() << stays << " stays drawn in " << place << " after " << gone << " went with " << step
                      << " (at " << Describe(drawn.bounds) << ")";
      }
    }
  });
  EXPECT_GT(looked, 30);
}

// A share of the item's area that lies inside the rectangle.
double ShareInside(const Rect& item, const Rect& rect) {
  return Area(item) > 0 ? Area(Intersection(item, rect)) / Area(item) : 0;
}

bool SameDrawing(const Drawn& a, const Drawn& b) {
  return a.picture == b.picture && Within(a.bounds, b.bounds) && Within(b.bounds, a.bounds);
}

bool Glow(const Drawn& item) { return item.picture.find("common_res/light") != std::string::npos; }
bool Shadow(const Drawn& item) { return item.picture.find("common_res/shadow") != std::string::npos; }

// A share of the piece's picture that lies over the other's, each as it is drawn: a picture turned at an
// angle covers less than the square around it.
double ShareOver(const Drawn& piece, const Drawn& other) {
  const double area = Area(piece.outline);
  return area > 0 ? Area(Clip(piece.outline, other.outline)) / area : 0;
}

// Whether what stays was drawn with what went and shows where it stood: a smaller piece of art lying mostly
// over the place of what went, in front of it, or its shadow. What lay behind it is what it uncovers, and
// what new art now covers belongs to that.
bool LeftBehind(const Drawn& gone, const Drawn& stays) {
  constexpr double OVER = 0.6;  // of the piece's area over the place of what went
  if (Glow(gone) || Shadow(gone) || Glow(stays)) return false;
  // One thing in two looks, or handed from one object to the next, stands where it stood.
  if (Within(stays.bounds, gone.bounds) && Within(gone.bounds, stays.bounds)) return false;
  if (stays.picture == gone.picture) return false;
  if (ShareOver(stays, gone) < OVER || Area(stays.outline) > Area(gone.outline)) return false;
  return stays.index > gone.index || Shadow(stays);
}

// A named thing that is still in the scene and takes a press: what the player can still press must be seen.
bool StillThere(Player& player, const std::string& object) {
  const engine::Object thing = player.Drive().GetEngine().scene[object];
  return !object.starts_with("scenery#") && thing.Exists() && thing.TakesInput();
}

// What stays and takes a press of its own, or is drawn for a thing of the place that does (its cast, its
// glow), is there in its own right: a thing to take that lay on what went, or a way on.
bool OwnThing(Player& player, const std::string& object, const std::string& place) {
  const std::string parent = player.Drive().GetEngine().scene[object].Parent();
  return StillThere(player, object) || (!parent.empty() && parent != place && StillThere(player, parent));
}

// Where a step's place is shown before and after it: what went from the picture leaves no piece of art over
// the place where it stood, by whatever object that piece is drawn.
TEST_P(Steps, LeaveNoArtWhereWhatWentStood) {
  std::set<std::string> reported;
  EachStepsPlace(GetParam(), [&](Player& player, const std::string& step, const std::string& place,
                                 const PlaceDrawing& was, const PlaceDrawing& is) {
    const auto Covered = [&](const Drawn& piece) {
      return std::ranges::any_of(is, [&](const auto& now) {
        return !was.contains(now.first) && ShareInside(piece.bounds, now.second.bounds) >= 0.6;
      });
    };
    for (const auto& [gone, item] : was) {
      if (is.contains(gone)) continue;
      if (StillThere(player, gone) && !std::ranges::any_of(is, [&](const auto& now) {
            return Within(now.second.bounds, item.bounds) && Within(item.bounds, now.second.bounds);
          })) {
        ADD_FAILURE() << gone << " (" << item.picture << ") is no longer drawn in " << place << " after "
                      << step << ", yet it still takes a press";
      }
      for (const auto& [stays, drawn] : is) {
        const auto before = was.find(stays);
        if (before == was.end() || !SameDrawing(before->second, drawn)) continue;
        if (!LeftBehind(item, before->second) || Covered(drawn) || OwnThing(player, stays, place) ||
            !reported.insert(stays).second)
          continue;
        player.Look(engine::Format("art-{}-{}", step, stays));
        ADD_FAILURE() << stays << " (" << drawn.picture << ") stays drawn in " << place << " where " << gone
                      << " (" << item.picture << ") stood before " << step << " (at "
                      << Describe(drawn.bounds) << ")";
      }
    }
  });
}

// What a step takes away besides what it handles, by the picture's name: each one meant.
const std::multimap<std::string, std::string> TAKEN_ALONG{
    {"use_barrelamulet3", "rm_shore/rope"},              // the rope round the barrel falls with its lid
    {"get_bagpart1", "rm_grove/cord"},                   // the cord goes with the part it held
    {"use_deskpart_2", "rm_house/amulet_piece"},         // the two halves become one amulet
    {"use_hoisthandle", "items/planks"},                 // the hoist lowers the planks it held
    {"use_glove", "icon:steam"},                         // the steam goes with the hot jar
    {"use_magicpotion", "items/wonderfulflower"},        // the potion's round takes the table
    {"use_magicpotion", "ho_alchemical/dish_lit"},       //
    {"use_bowandarrows", "mg_shooter/layers/"},          // the shooting begins
    {"use_rune2", "rm_shore4/slab_cover"},               // the second rune slides the slab open
    {"use_horn4", "rm_lichstronghold/jaw_shut"},         // the horn props the skull's jaw open
    {"use_sevenpointedstar", "rm_lichstronghold/seal"},  // the star breaks the seal round the mace
};

bool TakenAlong(const std::string& step, const std::string& picture) {
  const auto [from, to] = TAKEN_ALONG.equal_range(step);
  return std::any_of(from, to, [&](const auto& along) { return picture.find(along.second) != picture.npos; });
}

// The art that no longer shows after the step, and why it may go: it is named after what the step handles
// (its item, the thing it takes), or lies under what the step presses or drops on, or went into the bar, or
// gave way to new art where it stood, or was set in one of these, or goes with one as its shadow or cast.
// Glows, shadows and motes come and go by themselves, and so does what still moves. A cover that goes and
// only shows what was drawn behind it already is not among these: the step must mean it.
std::map<std::string, std::string> Vanished(Player& player, const std::string& step, const Names& new_items,
                                            const std::optional<Rect>& target, const PlaceDrawing& was,
                                            const PlaceDrawing& is) {
  const std::string word = game::GetObjectName(step);
  const auto Mentions = [](const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
  };
  std::map<std::string, const Drawn*> gone;
  for (const auto& [name, item] : was) {
    if (!is.contains(name)) gone.emplace(name, &item);
  }
  std::set<std::string> excused;
  for (const auto& [name, item] : gone) {
    const bool named = Mentions(name, word) || Mentions(item->picture, word) ||
                       std::ranges::any_of(new_items, [&](const std::string& taken) {
                         const std::string stem = game::GetObjectName(taken);
                         return Mentions(name, stem) || Mentions(item->picture, stem);
                       });
    // What the step presses or drops on: the lock it opens, the cover it lifts.
    const bool handled = target && Area(Intersection(item->bounds, *target)) >=
                                       0.25 * std::min(Area(item->bounds), Area(*target));
    const bool passing = Glow(*item) || Shadow(*item) || Mentions(item->picture, "/fx/") ||
                         Mentions(item->holder, "morph") || item->picture.empty() ||
                         (player.Exists(name) && Moving(player, name, /*fading=*/true));
    // New art where it stood: its other look, or what it opened onto.
    const bool replaced = std::ranges::any_of(is, [&](const auto& now) {
      return !was.contains(now.first) &&
             (ShareOver(*item, now.second) >= 0.3 || ShareOver(now.second, *item) >= 0.5);
    });
    if (named || handled || passing || replaced) excused.insert(name);
  }
  // What was set in what went, or goes with it, goes with it.
  for (bool more = true; more;) {
    more = false;
    for (const auto& [name, item] : gone) {
      if (excused.contains(name)) continue;
      const bool with = std::ranges::any_of(excused, [&](const std::string& other) {
        const Drawn& holder = *gone.at(other);
        return Companion(other, name) || (holder.index < item->index && ShareOver(*item, holder) >= 0.6);
      });
      if (with) more = excused.insert(name).second;
    }
  }
  std::map<std::string, std::string> vanished;
  for (const auto& [name, item] : gone) {
    if (!excused.contains(name) && !TakenAlong(step, item->picture)) vanished.emplace(name, item->picture);
  }
  // A place that turns into another picture, as a puzzle won or a round begun, leaves nothing to keep.
  if (gone.size() * 2 >= was.size()) vanished.clear();
  return vanished;
}

// Where a step's place is shown before and after it: what the step does not take, use or open keeps its
// art, as the skull keeps the horn set in its jaw when the star goes into its brow.
TEST_P(Steps, KeepWhatTheStepLeaves) {
  std::string place;
  PlaceDrawing was;
  Names bar;
  std::optional<Rect> target;
  std::set<std::string> reported;
  EachStep(
      GetParam(),
      [&](Player& player, const std::string& step) {
        place = ShownPlace(player);
        was = PlaceDrawn(player, place);
        bar = player.Inventory();
        target = player.Drive().GetEngine().scene[HintOf(player, step).target].ScreenBounds();
      },
      [&](Player& player, const std::string& step) {
        // A scene's film tells its own story of who comes and goes.
        if (ShownPlace(player) != place || step.starts_with("see_")) return;
        Names into_bar = player.Inventory();
        std::erase_if(into_bar, [&](const std::string& item) { return std::ranges::count(bar, item) > 0; });
        for (const auto& [gone, picture] :
             Vanished(player, step, into_bar, target, was, PlaceDrawn(player, place))) {
          if (!reported.insert(gone).second) continue;
          player.Look(engine::Format("gone-{}-{}", step, gone));
          ADD_FAILURE() << gone << " (" << picture << ") is no longer drawn in " << place << " after " << step
                        << ", which neither takes, uses nor opens it";
        }
      });
}

INSTANTIATE_TEST_SUITE_P(Chapters, Steps, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

// The controls that a close-up leaves clear: its close button, and the puzzle's rules, reset and skip.
Names Controls(const std::string& zone) {
  return {CLOSE_BUTTON + zone, "obj_int_button_info_impl", "obj_int_button_reset_impl",
          "obj_int_button_skip_button"};
}

// Watches every tick: each close-up that stands open draws its picture inside its frame and nothing over
// its controls, with its close button on the frame, and a film played in it fills its window; and a still of
// a film as tall as the screen leaves no strip of what lies behind it.
class FrameWatch {
 public:
  explicit FrameWatch(Player& player) : player_(player) {
    player.on_tick = [this] { Tick(); };
  }
  ~FrameWatch() { player_.on_tick = {}; }

  int CloseUpsSeen() const { return static_cast<int>(close_ups_.size()); }

 private:
  void Tick() {
    const std::vector<Drawn> drawn = DrawList(player_);
    for (const std::string& zone : player_.Zones()) {
      if (!Moving(player_, zone) && player_.ShownAlpha(zone) > 0.99) CloseUp(zone, drawn);
    }
    Screens(drawn);
  }

  void Fail(const std::string& what, const std::string& message) {
    if (!reported_.insert(what).second) return;
    player_.Look("spill-" + what);
    ADD_FAILURE() << message;
  }

  void CloseUp(const std::string& zone, const std::vector<Drawn>& drawn) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    const std::optional<Rect> picture = scene[zone].ScreenBounds();
    const bool shown =
        std::ranges::any_of(drawn, [&](const Drawn& item) { return Under(player_, item.name, zone); });
    if (!picture || !shown) return;
    if (close_ups_.insert(zone).second) player_.Look("close-up-" + zone);
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    const bool whole_screen = Within(field, *picture);
    const auto frame = std::ranges::find(drawn, FRAME_GRID + zone, &Drawn::name);
    if (frame == drawn.end() && !whole_screen) Fail(zone + " frame", zone + " is shown without a frame");
    std::map<std::string, std::size_t> controls;
    for (const std::string& control : Controls(zone)) {
      const auto found =
          std::ranges::find_if(drawn, [&](const Drawn& item) { return Under(player_, item.name, control); });
      if (found != drawn.end()) controls[control] = found - drawn.begin();
    }
    if (const auto close = controls.find(CLOSE_BUTTON + zone); close != controls.end() && !whole_screen) {
      const Rect inside{picture->x + 8, picture->y + 8, picture->w - 16, picture->h - 16};
      const Rect button = drawn[close->second].bounds;
      if (inside.Contains(button.Center()))
        Fail(zone + " close", engine::Format("the close button of {} lies inside its picture, at {} in {}",
                                             zone, Describe(button), Describe(*picture)));
    }
    for (const Drawn& still : drawn) {
      if (still.alpha < 0.99 || still.picture.empty() || !Under(player_, still.name, zone) ||
          scene[still.holder].GetKind() != engine::Kind::VIDEO)
        continue;
      // A film played over the close-up fills its window: nothing of the close-up shows beside its still.
      const std::optional<Rect> film = scene[still.holder].ScreenBounds();
      const Rect window = film ? Intersection(*film, *picture) : Rect{};
      if (Area(window) > FILLS * Area(*picture) && !Within(window, still.bounds))
        Fail(still.name + " fill",
             engine::Format("{} leaves {} of {} uncovered: {} in {}", still.name, still.holder, zone,
                            Describe(still.bounds), Describe(Intersection(*film, *picture))));
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& item = drawn[i];
      if (!Under(player_, item.name, zone) || Under(player_, item.name, FRAME + zone)) continue;
      // The frame covers what lies under its border.
      const bool covered = frame != drawn.end() && i < static_cast<std::size_t>(frame - drawn.begin()) &&
                           Within(item.bounds, frame->bounds);
      if (!Within(item.bounds, *picture) && !covered)
        Fail(item.name, engine::Format("{} is drawn outside the frame of {}: {} beyond {}", item.name, zone,
                                       Describe(item.bounds), Describe(*picture)));
      for (const auto& [control, at] : controls) {
        if (i > at && Area(Intersection(item.bounds, drawn[at].bounds)) > 0)
          Fail(item.name + control, engine::Format("{} of {} is drawn over {}", item.name, zone, control));
      }
    }
  }

  // A film's still as tall as the screen, wholly seen.
  void Screens(const std::vector<Drawn>& drawn) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& screen = drawn[i];
      const Rect covered = Intersection(screen.bounds, field);
      if (screen.picture.empty() || screen.alpha < 0.99 || covered.h < field.h - SLACK ||
          covered.w < field.w * 0.9 || Moving(player_, screen.name) ||
          scene[scene[screen.name].Parent()].GetKind() != engine::Kind::VIDEO)
        continue;
      if (!Within(field, screen.bounds)) {
        // The strips of the field that it leaves: nothing from before it may show there.
        const Rect left{field.x, 0, covered.x - field.x, field.h};
        const Rect right{covered.x + covered.w, 0, field.x + field.w - covered.x - covered.w, field.h};
        for (std::size_t j = 0; j < i; ++j) {
          for (const Rect& strip : {left, right}) {
            if (strip.w > SLACK && Area(Intersection(drawn[j].bounds, strip)) > 0)
              Fail(screen.name + " strip", engine::Format("{} shows at the edge of {} ({} wide)",
                                                          drawn[j].name, screen.name, strip.w));
          }
        }
      }
    }
  }

  Player& player_;
  std::set<std::string> close_ups_, reported_;
};

class CloseUps : public testing::TestWithParam<ChapterInWidth> {};

TEST_P(CloseUps, DrawInsideTheirFramesAndLeaveTheirControlsClear) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  FrameWatch watch(player);
  while (player.Settle(), !Finished(player, chapter)) DoStep(player, NextStep(player));
  EXPECT_GT(watch.CloseUpsSeen(), 3);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, CloseUps, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
