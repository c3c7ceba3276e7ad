// A target is what is drawn: wherever the player aims to press a thing or to drop something on it, the press
// counts anywhere on its picture and on what is drawn as part of it, holes included, and nothing else that
// takes presses lies over it there. An item let go anywhere on the thing that it is used on is taken, even
// where that thing also opens a zone. And nothing drawn that takes a press swallows it without an answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "desktop/drawing/viewport.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Object;
using engine::Rect;

// Where a press is tried on each drawn piece, as shares of its box from its middle: the middle itself,
// where a hole would be, four points near the edges, and four towards the corners, still inside a round
// picture.
constexpr Vec2 POINTS[] = {{0, 0},         {-0.4, 0},     {0.4, 0},      {0, -0.4},   {0, 0.4},
                           {-0.28, -0.28}, {0.28, -0.28}, {-0.28, 0.28}, {0.28, 0.28}};
constexpr double FAINT = 0.3;      // less opaque than this is not what the eye aims at
constexpr double BACKDROP = 0.45;  // a picture wider or taller than this share of the field is a backdrop
constexpr double LEAST_SIZE = 6;
constexpr double HOLDER = 260;  // field units: a dot or a line is aimed at through what it marks
constexpr int ATTEMPTS = 3;     // points of a use's place tried, until one takes the item
constexpr int BY_PRESSES = 3;   // every so many uses, the item is brought by two presses

bool Backdrop(Vec2 size) {
  return size.x > engine::FIELD_SIZE.x * BACKDROP || size.y > engine::FIELD_SIZE.y * BACKDROP;
}

// What the eye takes for part of a thing: a picture of some size, shown and opaque enough. Glows, shadows
// and casts go with the thing but are not aimed at.
bool DrawnPiece(Player& player, const std::string& name) {
  const Object object = player.Drive().GetEngine().scene[name];
  const auto kind = object.GetKind();
  if (!kind || (*kind != engine::Kind::SPRITE && *kind != engine::Kind::ANIM)) return false;
  if (object->res.empty() || object->blend == engine::Blend::ADD) return false;
  // A use's own play, such as the tool that turns in the lock, is not what the use is aimed at.
  if (name.find("_use_") != std::string::npos) return false;
  for (const char* aside : {"_shadow", "_cast", "_light", "_glow"}) {
    if (name.ends_with(aside) || object->res.ends_with(aside + 1)) return false;
  }
  const Vec2 size = object.DrawnSize();
  const Vec2 scale = object->scale;
  if (size.x * std::abs(scale.x) < LEAST_SIZE || size.y * std::abs(scale.y) < LEAST_SIZE) return false;
  return player.Sees(name) && player.ShownAlpha(name) >= FAINT && !Backdrop(size);
}

// The drawn pieces at or under an object, leaving out what takes presses of its own under it.
void Pieces(Player& player, const std::string& name, const std::string& own, Names& pieces) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  if (name != own && scene[name].TakesInput() && scene[name].GetHandler(engine::Event::PRESS)) return;
  if (DrawnPiece(player, name)) pieces.push_back(name);
  for (const std::string& child : scene[name].Children()) Pieces(player, child, own, pieces);
}

// A thing that draws nothing itself, such as a place, is aimed at through the pictures about it that
// hold its middle: the pot that it is the place of.
Names DrawnFor(Player& player, const std::string& target) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  Names pieces;
  Pieces(player, target, target, pieces);
  if (!pieces.empty() || scene[target]->res.size() > 0) return pieces;
  const auto area = scene[target].ScreenBounds();
  if (!area) return pieces;
  for (const std::string& sibling : scene[scene[target].Parent()].Children()) {
    if (sibling == target || scene[sibling].TakesInput()) continue;
    Names near;
    Pieces(player, sibling, sibling, near);
    for (const std::string& piece : near) {
      const Object object = scene[piece];
      const Vec2 size = object.DrawnSize();
      if (size.x > HOLDER || size.y > HOLDER) continue;  // what the place is on, not what it is
      const Vec2 local = object.ToScreen().Inverse()(area->Center()) - object->draw_offset;
      if (std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2) pieces.push_back(piece);
    }
  }
  return pieces;
}

// The object that a press there reaches, climbed up to the one of `taker`'s line that takes it, or "".
bool Reaches(Player& player, const std::string& picked, const std::string& taker) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  for (std::string up = picked; !up.empty(); up = scene[up].Parent()) {
    if (up == taker) return true;
  }
  return false;
}

// What takes the press meant for a target: the target, or the nearest of its holders that takes input.
std::string Taker(Player& player, const std::string& target) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  for (std::string up = target; !up.empty(); up = scene[up].Parent()) {
    if (scene[up].TakesInput() && scene[up]->input) return up;
  }
  return target;
}

// Places that share one drawing, such as the hollows of a setting that each take their own shard from
// anywhere on it, may take one another's presses there.
// So do the parts of a composite item in its close-up, which are taken as one.
bool Shares(Player& player, const std::string& picked, const std::string& taker, const std::string& piece) {
  if (picked.empty()) return false;
  engine::Scene& scene = player.Drive().GetEngine().scene;
  const std::string other = Taker(player, picked);
  const bool places = other.find("_use_") != std::string::npos && taker.find("_use_") != std::string::npos;
  if (places && scene[other].Parent() == scene[taker].Parent()) return true;
  if (taker.starts_with("spr_deploy_inv_") && other.starts_with(taker.substr(0, taker.find_last_of('_') + 1)))
    return true;
  return std::ranges::count(DrawnFor(player, other), piece) > 0;
}

bool InLevel(Player& player, const std::string& object) {
  return Reaches(player, object, engine::LEVEL_ROOT) || object.find("deploy_inv") != std::string::npos;
}

// Watches every aim of the player, and tries each target at the points of every piece drawn for it, at every
// aim and not only the first: a cover that takes presses all over at first may have something left over it
// after a few lifts and misses. Each target and piece that a press misses is told once.
class AimWatch {
 public:
  explicit AimWatch(Player& player) : player_(player) {
    player.on_aim = [this](const std::string& target) { Aimed(target); };
  }
  ~AimWatch() { player_.on_aim = {}; }

  int Tried() const { return static_cast<int>(tried_.size()); }
  const std::map<std::string, std::string>& Faults() const { return faults_; }

 private:
  void Aimed(const std::string& target) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    if (!scene[target].InTree() || !InLevel(player_, target) || Moving(player_, target)) return;
    const std::string taker = Taker(player_, target);
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    for (const std::string& piece : DrawnFor(player_, target)) {
      const std::string key = target + " on " + piece;
      if (faults_.contains(key)) continue;
      tried_.insert(key);
      const Object object = scene[piece];
      const Vec2 size = object.DrawnSize();
      for (const Vec2 share : POINTS) {
        const Vec2 point = object.ToScreen()(object->draw_offset + Vec2{share.x * size.x, share.y * size.y});
        if (!field.Contains(point)) continue;  // what lies off the screen is not aimed at
        const std::string picked = scene.Pick(point);
        // The HUD's banners and buttons come and go over the scene, and keep apart by rules of their own.
        if (!picked.empty() && !InLevel(player_, picked)) continue;
        if (Reaches(player_, picked, taker) || Shares(player_, picked, taker, piece)) continue;
        faults_[key] = engine::Format("at {:.0f} {:.0f} ({} {}) takes {}", point.x, point.y, share.x, share.y,
                                      picked.empty() ? "nothing" : picked);
        break;
      }
    }
  }

  Player& player_;
  std::set<std::string> tried_;
  std::map<std::string, std::string> faults_;
};

// Looks, between steps, over the room or close-up in sight for anything else that takes a press, such as a
// piece of the scenery that says a word, lying over what is there to be taken, over a place that wants an
// item now, or over the zone that holds either: a press on what is drawn there is meant for the thing. Each
// is told once.
class CoverWatch {
 public:
  CoverWatch(Player& player, const std::vector<Treasure>& treasures)
      : player_(player), treasures_(treasures) {}

  int Looked() const { return static_cast<int>(looked_.size()); }
  const std::map<std::string, std::string>& Faults() const { return faults_; }

  void Look() {
    const Names zones = player_.Zones();
    const std::string view = zones.empty() ? player_.Room() : zones.back();
    Names things;
    for (const std::string& step : OpenSteps(player_)) {
      const Hint hint = HintOf(player_, step);
      if (hint.type != "get" && hint.target.find("_use_") == std::string::npos) continue;
      // And the gates of the zones that hold it, which lead there.
      for (const std::string& thing : {hint.target, hint.zz_gate, hint.subzz_gate}) {
        if (!thing.empty()) things.push_back(thing);
      }
    }
    for (const Treasure& treasure : treasures_) {
      if (player_.Done(treasure.reachable_after)) things.push_back(treasure.object);
    }
    for (const std::string& thing : things) Try(thing, view, things);
  }

 private:
  // Another thing to take or use may lie over it: that one goes first.
  void Try(const std::string& thing, const std::string& view, const Names& things) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    if (!scene[thing].InTree() || !scene[thing]->input || !Reaches(player_, thing, view) ||
        Moving(player_, thing))
      return;
    const std::string taker = Taker(player_, thing);
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    for (const std::string& piece : DrawnFor(player_, thing)) {
      if (!looked_.insert(thing + " on " + piece).second) continue;
      const Object object = scene[piece];
      const Vec2 size = object.DrawnSize();
      for (const Vec2 share : POINTS) {
        const Vec2 point = object.ToScreen()(object->draw_offset + Vec2{share.x * size.x, share.y * size.y});
        if (!field.Contains(point)) continue;
        const std::string picked = scene.Pick(point);
        if (picked.empty() || !InLevel(player_, picked)) continue;
        if (Reaches(player_, picked, taker) || Shares(player_, picked, taker, piece)) continue;
        const std::string other = Taker(player_, picked);
        if (std::ranges::any_of(things, [&](const std::string& one) { return Reaches(player_, one, other); }))
          continue;
        faults_.try_emplace(thing, engine::Format("{} takes the press at {:.0f} {:.0f} on {} in {}", other,
                                                  point.x, point.y, piece, view));
        break;
      }
    }
  }

  Player& player_;
  const std::vector<Treasure>& treasures_;
  std::set<std::string> looked_;
  std::map<std::string, std::string> faults_;
};

// Looks, between steps, over the room or close-up in sight for a press area, such as one on a piece of the
// scenery that says a word, that is shown and takes input of its own, yet lies inside a picture that takes
// none: a press there cannot reach it, and the thing stays silent. A group that takes none is a switch that
// a step turns on, and is left alone. Each is told once.
class ReachWatch {
 public:
  explicit ReachWatch(Player& player) : player_(player) {}

  int Looked() const { return looked_; }
  const std::map<std::string, std::string>& Faults() const { return faults_; }

  void Look() {
    const Names zones = player_.Zones();
    const std::string view = zones.empty() ? player_.Room() : zones.back();
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    if (scene[view].TakesInput()) Walk(view, "");
  }

 private:
  // `deaf` is the nearest holder that takes no input, or "".
  void Walk(const std::string& name, const std::string& deaf) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    const Object object = scene[name];
    if (!object->visible || !object->active || object->alpha <= 0) return;  // nothing there to be seen
    const auto kind = object.GetKind();
    if (!object->input && kind != engine::Kind::SPRITE && kind != engine::Kind::ANIM) return;
    const std::string held_by = deaf.empty() && !object->input ? name : deaf;
    if (kind == engine::Kind::GROUP && object->input && object.GetHandler(engine::Event::PRESS) &&
        !Moving(player_, name)) {
      ++looked_;
      if (!deaf.empty()) faults_.try_emplace(name, deaf + " takes no input, so no press reaches it");
    }
    for (const std::string& child : object.Children()) Walk(child, held_by);
  }

  Player& player_;
  int looked_ = 0;
  std::map<std::string, std::string> faults_;
};

// Looks, between steps, over the room or close-up in sight for a drawn thing that a press reaches and that
// answers it with nothing: what the press lands on takes input, yet has no press, release or drag of its
// own, so the press is swallowed in silence, as the empty frame of a broken amulet once did. Each is told
// once.
class MuteWatch {
 public:
  explicit MuteWatch(Player& player) : player_(player) {}

  int Looked() const { return static_cast<int>(looked_.size()); }
  const std::map<std::string, std::string>& Faults() const { return faults_; }

  void Look() {
    const Names zones = player_.Zones();
    const std::string view = zones.empty() ? player_.Room() : zones.back();
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    if (player_.Locked() || !scene[view].TakesInput()) return;
    Names pieces;
    Pieces(player_, view, view, pieces);
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    for (const std::string& piece : pieces) {
      if (Moving(player_, piece)) continue;
      const Object object = scene[piece];
      const Vec2 middle = object.ToScreen()(object->draw_offset);
      if (!field.Contains(middle)) continue;
      const std::string picked = scene.Pick(middle);
      if (picked.empty() || picked == view || !Reaches(player_, picked, view)) continue;
      if (!looked_.insert(picked).second) continue;
      const Object taker = scene[picked];
      if (taker->draggable) continue;
      using engine::Event;
      if (taker.GetHandler(Event::PRESS) || taker.GetHandler(Event::RELEASE) ||
          taker.GetHandler(Event::DRAG_START))
        continue;
      faults_.try_emplace(picked,
                          engine::Format("takes the press on {} in {} and answers nothing", piece, view));
    }
  }

 private:
  Player& player_;
  std::set<std::string> looked_;
  std::map<std::string, std::string> faults_;
};

// Does each use of an item from the bar by letting it go on a point of the drawn thing away from the middle,
// a different point and piece each time from where it starts, or every third time by a press on the item and
// one on the point. Tells each use whose item was not taken there, after trying a few points more.
class DropWatch {
 public:
  DropWatch(Player& player, std::size_t start) : player_(player), turn_(start) {}

  int Tried() const { return tried_; }
  const std::map<std::string, std::string>& Faults() const { return faults_; }

  void Try(const std::string& step) {
    Approach(player_, step);
    if (player_.Done(step)) return;
    const Hint hint = HintOf(player_, step);
    if (!hint.item.starts_with("inv_") || hint.target.find("_use") == std::string::npos) return;
    // Some uses are brought by a press on the item and one on the place, as a player may.
    const bool by_presses = ++uses_ % BY_PRESSES == 0;
    std::string faults;
    // A point that is refused must leave the step as it was, and the next point is tried.
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
      Approach(player_, step);
      if (player_.Done(step)) break;
      ShowItem(player_, hint.item);
      const auto point = Aim(hint.target);
      if (!point) break;
      if (player_.on_aim) player_.on_aim(hint.target);
      ++tried_;
      by_presses ? player_.Bring(hint.item, point->first) : player_.DragTo(hint.item, point->first);
      player_.Settle();
      if (player_.Done(step) || player_.Await([&] { return player_.Done(step); }, 2)) break;
      const std::string said = Shown(player_);
      faults += engine::Format("{}{} {} at {:.0f} {:.0f} on {} ({}): {}", faults.empty() ? "" : "; ",
                               by_presses ? "brought" : "dropped", hint.item, point->first.x, point->first.y,
                               point->second, player_.Drive().GetEngine().scene[point->second]->res,
                               said.empty() ? "nothing" : said);
      if (std::ranges::count(player_.Inventory(), hint.item) == 0) {
        faults += ", and the item is gone";
        break;
      }
    }
    if (!faults.empty()) faults_[step] = faults;
  }

 private:
  // The next point, away from the middle, of the next piece drawn for the place that lies in sight.
  std::optional<std::pair<Vec2, std::string>> Aim(const std::string& target) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    if (!scene[target].InTree() || Moving(player_, target)) return {};
    const Names pieces = DrawnFor(player_, target);
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    constexpr int AWAY = std::size(POINTS) - 1;
    for (std::size_t i = 0; i < pieces.size() * AWAY; ++i, ++turn_) {
      const std::string& piece = pieces[turn_ % pieces.size()];
      const Vec2 share = POINTS[1 + turn_ % AWAY];
      const Object object = scene[piece];
      const Vec2 size = object.DrawnSize();
      const Vec2 point = object.ToScreen()(object->draw_offset + Vec2{share.x * size.x, share.y * size.y});
      const std::string picked = scene.Pick(point);
      if (!field.Contains(point) || (!picked.empty() && !InLevel(player_, picked))) continue;
      ++turn_;
      return std::pair{point, piece};
    }
    return {};
  }

  Player& player_;
  std::size_t turn_;
  int uses_ = 0;
  int tried_ = 0;
  std::map<std::string, std::string> faults_;
};

class Targets : public testing::TestWithParam<ChapterInWidth> {};

// Plays the chapter through, with everything that lies about, and tries each target as it is aimed at, and
// what lies open to be taken or used wherever the player stands between steps.
TEST_P(Targets, ThePressAndTheDropCountAllOverWhatIsDrawnForThem) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  AimWatch watch(player);
  // The two widths let go at other points of the same things.
  constexpr std::size_t ACROSS = std::size(POINTS) / 2;
  DropWatch drops(player, GetParam().width == engine::FIELD_SIZE.x ? 0 : ACROSS);
  CoverWatch covers(player, chapter.treasures);
  ReachWatch reaches(player);
  MuteWatch mutes(player);
  std::vector<Treasure> lying = chapter.treasures;
  while (player.Settle(), !Finished(player, chapter)) {
    covers.Look();
    reaches.Look();
    mutes.Look();
    std::erase_if(lying, [&](const Treasure& treasure) {
      if (!player.Done(treasure.reachable_after)) return false;
      if (player.Room() == treasure.room) covers.Look();  // before it is taken
      Collect(player, treasure.object, treasure.room);
      return true;
    });
    const std::string step = NextStep(player);
    drops.Try(step);
    DoStep(player, step);
    player.Settle();
    covers.Look();
    reaches.Look();
    mutes.Look();
  }
  EXPECT_GT(watch.Tried(), 40);
  EXPECT_GT(drops.Tried(), 5);
  for (const auto& [target, fault] : watch.Faults()) ADD_FAILURE() << target << ": " << fault;
  for (const auto& [step, fault] : drops.Faults()) ADD_FAILURE() << step << " refused " << fault;
  EXPECT_GT(covers.Looked(), 40);
  for (const auto& [thing, fault] : covers.Faults()) ADD_FAILURE() << thing << ": " << fault;
  EXPECT_GT(reaches.Looked(), 40);
  for (const auto& [thing, fault] : reaches.Faults()) ADD_FAILURE() << thing << ": " << fault;
  EXPECT_GT(mutes.Looked(), 40);
  for (const auto& [thing, fault] : mutes.Faults()) ADD_FAILURE() << thing << ": " << fault;
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Targets, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
