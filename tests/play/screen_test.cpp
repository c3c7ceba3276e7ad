// What the player sees over the whole chapter: what can be taken, and what lies over what.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "desktop/drawing/viewport.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Rect;

constexpr char ITEMS[] = "assets/items/";
constexpr char PAGE[] = "grd_int_tutorial";
constexpr char PAGE_BUTTON[] = "obj_int_tutorial_buttons_left";
constexpr char REMARK_BAR[] = "grd_int_blackbartext";
// The overlays that come and go by themselves, by the object that is their outline; and the controls that
// they must leave free: the HUD's round buttons, which share a place, and a close-up's close button.
constexpr const char* OVERLAYS[] = {PAGE,
                                    REMARK_BAR,
                                    "spr_int_achievements_back",
                                    "spr_int_button_collectibles_back",
                                    "spr_int_button_collectibles2_back",
                                    "spr_int_button_morph_back",
                                    "obj_int_dialog_character",
                                    "obj_int_button_hint_button",
                                    "obj_int_button_skip_button"};
constexpr const char* BANNERS[] = {"spr_int_achievements_back", "spr_int_button_collectibles_back",
                                   "spr_int_button_collectibles2_back", "spr_int_button_morph_back"};
// A close-up's own close button, by the close-up; and that of an item's close-up.
constexpr char CLOSE_BUTTON[] = "obj_int_frame_subroom_button_";
constexpr char ITEM_CLOSE_BUTTON[] = "spr_int_deploy_inv_close";
constexpr char ARROW[] = "spr_int_tutorial_arrow_";
constexpr int COINS = 32;  // in the whole game

// The copy is drawn in the room as part of the zone whose gate takes it, as its name says: another item of
// the same picture may lie in that zone.
bool GateOf(Player& player, std::string object, const std::string& copy) {
  for (; !object.empty(); object = player.Drive().GetEngine().scene[object].Parent()) {
    if (!object.starts_with("gzz_")) continue;
    const std::string zone = object.substr(object.find('_', 4));
    return copy.find(zone + "_") != std::string::npos;
  }
  return false;
}

std::optional<Rect> Bounds(Player& player, const std::string& object) {
  if (!player.Sees(object)) return std::nullopt;
  return player.Drive().GetEngine().scene[object].ScreenBounds();
}

bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A grid of points over the middle of an object's picture, where any item's picture is solid.
std::vector<Vec2> Middle(Player& player, const std::string& name) {
  constexpr double SPAN = 0.6;
  const engine::Object object = player.Drive().GetEngine().scene[name];
  const Vec2 size = object.DrawnSize();
  std::vector<Vec2> points;
  for (const double u : {-0.5, 0.0, 0.5}) {
    for (const double v : {-0.5, 0.0, 0.5})
      points.push_back(object.ToScreen()(Vec2{u * size.x, v * size.y} * SPAN));
  }
  return points;
}

// The gate of the zone, or something in it: not another zone's gate that lies over the copy.
bool InGate(Player& player, std::string object, const std::string& gate) {
  for (; !object.empty(); object = player.Drive().GetEngine().scene[object].Parent()) {
    if (object == gate) return true;
  }
  return false;
}

// The visible objects at or under `root` that show this picture.
Names Showing(Player& player, const std::string& root, const std::string& res) {
  Names found;
  engine::Object object = player.Drive().GetEngine().scene[root];
  if (object->res == res && player.Sees(root)) found.push_back(root);
  for (const std::string& child : object.Children()) {
    for (std::string& name : Showing(player, child, res)) found.push_back(std::move(name));
  }
  return found;
}

// Shadows that lie loose in the shown room or zone, apart from their items.
Names Shadows(Player& player, const std::string& root) {
  Names found;
  engine::Object object = player.Drive().GetEngine().scene[root];
  if (object->res.ends_with("common_res/shadow") && player.Sees(root)) found.push_back(root);
  for (const std::string& child : object.Children()) {
    for (std::string& name : Shadows(player, child)) found.push_back(std::move(name));
  }
  return found;
}

std::string ShownPlace(Player& player) {
  const Names zones = player.Zones();
  return zones.empty() ? player.Room() : zones.back();
}

// Plays the chapter, and looks before and after each step that takes an item.
void EachGet(const Chapter& chapter,
             const std::function<void(Player&, const std::string& step, const Hint& hint)>& before,
             const std::function<void(Player&, const std::string& step)>& after = {}) {
  const auto get = [](const std::string& step, const Hint& hint) {
    return step.starts_with("get_") && !hint.item.starts_with("pet");
  };
  Names misses;
  PlayEachStep(
      chapter,
      [&](Player& player, const std::string& step, const Hint& hint) {
        if (get(step, hint)) before(player, step, hint);
      },
      [&](Player& player, const std::string& step, const Hint& hint) {
        if (get(step, hint) && after) after(player, step);
        misses = player.Misses();
      });
  EXPECT_THAT(misses, testing::IsEmpty());
}

class TheScreen : public testing::TestWithParam<const Chapter*> {};

TEST_P(TheScreen, AnItemTakesAPressAllOverItsPicture) {
  EachGet(*GetParam(), [](Player& player, const std::string& step, const Hint& hint) {
    const std::string res = player.Drive().GetEngine().scene[hint.target]->res;
    if (!res.starts_with(ITEMS) || hint.type != "get") return;
    // In the room, its copy behind a zone opens the zone from anywhere on it.
    if (hint.zz.starts_with("zz_")) {
      GoTo(player, hint.room);
      player.Settle();
      for (const std::string& copy : Showing(player, hint.room, res)) {
        // An unnamed copy cannot tell its zone from another of the same picture.
        if (copy.ends_with("_cast") || copy.starts_with("scenery#")) continue;
        for (const Vec2 point : Middle(player, copy)) {
          const std::string pressed = player.Drive().GetEngine().scene.Pick(point);
          EXPECT_TRUE(pressed == copy || InGate(player, pressed, hint.zz_gate) ||
                      GateOf(player, pressed, copy))
              << copy << " at " << point.x << " " << point.y << " is covered by " << pressed;
        }
      }
    }
    Approach(player, step);
    if (!player.CanPress(hint.target)) return;
    // A finished composite item is taken by a press on any of its parts, which share its name's stem.
    const std::string whole = hint.room == "int_deploy_inv"
                                  ? hint.target.substr(0, hint.target.find_last_of('_') + 1)
                                  : hint.target;
    for (const Vec2 point : Middle(player, hint.target)) {
      const std::string pressed = player.Drive().GetEngine().scene.Pick(point);
      EXPECT_TRUE(pressed.starts_with(whole)) << pressed << " at " << point.x << " " << point.y;
    }
  });
}

TEST_P(TheScreen, ATakenItemLeavesNoShadowBehind) {
  std::optional<Rect> taken;
  std::string place;
  EachGet(
      *GetParam(),
      [&](Player& player, const std::string& step, const Hint& hint) {
        Approach(player, step);
        taken = hint.room == "int_deploy_inv" ? std::nullopt : Bounds(player, hint.target);
        place = ShownPlace(player);
      },
      [&](Player& player, const std::string&) {
        if (!taken || ShownPlace(player) != place) return;
        // Where the item lay, or on the ground just below it.
        const Rect under{taken->x, taken->y, taken->w, taken->h * 1.5};
        for (const std::string& shadow : Shadows(player, place)) {
          EXPECT_FALSE(under.Contains(Bounds(player, shadow)->Center())) << shadow << " stays in " << place;
        }
      });
}

// The lights at or under `root` that are in sight.
Names Lights(Player& player, const std::string& root) {
  constexpr char LIGHT[] = "assets/levels/common/common_res/light";
  Names found;
  engine::Object object = player.Drive().GetEngine().scene[root];
  if (object->res.starts_with(LIGHT) && player.Sees(root) && player.ShownAlpha(root) > 0.2)
    found.push_back(root);
  for (const std::string& child : object.Children()) {
    for (std::string& name : Lights(player, child)) found.push_back(std::move(name));
  }
  return found;
}

class Glows : public testing::TestWithParam<const Chapter*> {};

// A scene or puzzle that is done leaves nothing shining where its gate stood. A room's own glow, half the
// screen wide, may stay.
TEST_P(Glows, AFinishedSceneLeavesNoLightWhereItsGateWas) {
  std::optional<Rect> gate;
  PlayEachStep(
      *GetParam(),
      [&](Player& player, const std::string& step, const Hint& hint) {
        const bool gated = step.starts_with("win_") && hint.room.starts_with("rm_") &&
                           (hint.zz_gate.starts_with("gho_") || hint.zz_gate.starts_with("gmg_"));
        // Where its gate lies in its room, whichever room is shown.
        const engine::Object object = player.Drive().GetEngine().scene[hint.zz_gate];
        gate = gated && object.Exists() ? object.ScreenBounds() : std::nullopt;
      },
      [&](Player& player, const std::string&, const Hint& hint) {
        if (!gate || player.Room() != hint.room) return;
        for (const std::string& light : Lights(player, hint.room)) {
          if (Bounds(player, light)->w > engine::FIELD_SIZE.x / 2) continue;
          EXPECT_FALSE(gate->Contains(Bounds(player, light)->Center()))
              << light << " still shines in " << hint.room;
        }
      });
}

INSTANTIATE_TEST_SUITE_P(Chapters, Glows, testing::ValuesIn(Chapters()), ChapterName());

INSTANTIATE_TEST_SUITE_P(Chapters, TheScreen, testing::ValuesIn(Chapters()), ChapterName());

// A coin, collectible or morphing object that lies in its room, not in a zone, lies clear of the room's ways
// out: a press on it must not leave the room. Nor does a gate or anything else over it take a press on its
// middle, which would open a close-up or a scene in its stead.
void ExpectClearOfExits(Player& player, const Treasure& treasure) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  std::string place = treasure.object;
  while (!place.empty() && !place.starts_with("rm_") && !place.starts_with("zz_"))
    place = scene[place].Parent();
  if (!place.starts_with("rm_")) return;
  const auto lies = scene[treasure.object].ScreenBounds();
  if (!lies) return;
  for (const std::string& exit : player.Find(place, engine::Format("grm_{}_", game::GetObjectName(place)))) {
    const auto area = scene[exit].ScreenBounds();
    EXPECT_FALSE(area && Meet(*area, *lies)) << treasure.object << " lies in the way out " << exit;
  }
  // With a close-up open over the room, the close-up takes the press, and is shut first.
  if (!player.Zones().empty()) return;
  const std::string over = scene.Pick(player.Center(treasure.object), "int_lock");
  bool reached = false;
  for (std::string name = over; !name.empty() && !reached; name = scene[name].Parent())
    reached = name == treasure.object;
  EXPECT_TRUE(reached) << treasure.object << " lies under " << over;
}

class Overlays : public testing::TestWithParam<const Chapter*> {};

// Plays the chapter in casual mode, with all the tutorial pages, and checks every tick.
TEST_P(Overlays, NoneCoversAnotherNorAPageWhatIsToBeDone) {
  const Chapter& chapter = *GetParam();
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    SCOPED_TRACE(width);
    drive::DriverOptions options = NewGame(chapter, 1);
    options.width = width;
    options.facts.collectors_edition = true;  // with its banners
    Player player(options, chapter.level);
    player.skips_scenes = false;  // every talk, with its speech banner
    std::set<std::string> reported;
    std::set<std::string> seen_pages;
    FilmWatch films;
    player.on_tick = [&] {
      std::vector<std::pair<std::string, Rect>> shown;
      Names overlays(std::begin(OVERLAYS), std::end(OVERLAYS));
      for (const std::string& zone : player.Zones()) overlays.push_back(CLOSE_BUTTON + zone);
      if (player.Sees("obj_int_deploy_inv")) overlays.push_back(ITEM_CLOSE_BUTTON);
      for (const std::string& overlay : overlays) {
        if (const auto bounds = Bounds(player, overlay); bounds && player.ShownAlpha(overlay) > 0.5)
          shown.emplace_back(overlay, *bounds);
      }
      // What the HUD holds at rest lies inside the screen, and its banners come one at a time.
      const Rect screen = desktop::VisibleField(width);
      int banners = 0;
      for (const std::string& overlay : overlays) {
        const auto bounds = Bounds(player, overlay);
        if (!bounds) continue;
        banners += std::ranges::count(BANNERS, overlay);
        const bool inside = bounds->x >= screen.x - 1 && bounds->y >= screen.y - 1 &&
                            bounds->x + bounds->w <= screen.x + screen.w + 1 &&
                            bounds->y + bounds->h <= screen.y + screen.h + 1;
        // Wholly off the screen is put away; partly is cut off.
        if (!inside && Meet(*bounds, screen) && !Moving(player, overlay, false) &&
            reported.insert("outside " + overlay).second) {
          player.Look("outside-" + overlay);
          ADD_FAILURE() << overlay << " lies past the screen's edge in " << ShownPlace(player) << ": "
                        << bounds->x << " " << bounds->y << " " << bounds->w << " " << bounds->h;
        }
      }
      for (const std::string& part : films.Over(player)) {
        if (!reported.insert("film " + part).second) continue;
        player.Look("over-film-" + part);
        ADD_FAILURE() << part << " is drawn over a film in " << ShownPlace(player);
      }
      if (banners > 1 && reported.insert("banners").second) {
        player.Look("banners");
        ADD_FAILURE() << banners << " banners at once in " << ShownPlace(player);
      }
      // Once a page is fully shown, it leaves in sight what the player can do next there.
      const engine::Object page = player.Drive().GetEngine().scene["int_tutorial_impl"];
      const std::string text = player.Drive().GetEngine().scene["txt_int_tutorial"]->lettering->text;
      if (page->visible && page->alpha == 1 && seen_pages.insert(text).second) {
        player.Look(engine::Format("page-{}-{}-{}", chapter.level, width, text));
        for (const std::string& step : OpenSteps(player)) {
          const Hint hint = HintOf(player, step);
          const auto target = Bounds(player, hint.target);
          if (target && Meet(*Bounds(player, PAGE), *target)) {
            ADD_FAILURE() << text << " covers " << hint.target << " in " << ShownPlace(player);
          }
        }
      }
      // A page's arrows point at what it describes, which the page leaves in sight.
      for (int n = 1; n <= 3 && Bounds(player, PAGE); ++n) {
        const std::string arrow = engine::Format("{}{}", ARROW, n);
        const auto subject = Bounds(player, player.Drive().GetEngine().scene[arrow].Parent());
        const auto pointer = Bounds(player, arrow);
        for (const auto& covered : {subject, pointer}) {
          const std::string what = player.Drive().GetEngine().scene[arrow].Parent();
          if (pointer && covered && Meet(*Bounds(player, PAGE), *covered) && reported.insert(what).second) {
            player.Look("covered-" + what);
            ADD_FAILURE() << "a page covers " << what << " in " << ShownPlace(player);
          }
        }
      }
      for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
          const std::string pair = shown[i].first + " and " + shown[j].first;
          // A close button is covered by what rests over it, not by what passes: its own zoom, or a banner
          // that makes way.
          const auto closes = [](const std::string& name) {
            return name.starts_with(CLOSE_BUTTON) || name == ITEM_CLOSE_BUTTON;
          };
          const bool control = closes(shown[i].first) || closes(shown[j].first);
          if (control && (Moving(player, shown[i].first) || Moving(player, shown[j].first))) continue;
          if (Meet(shown[i].second, shown[j].second) && reported.insert(pair).second) {
            player.Look("overlap-" + pair);
            const auto [a, b] = std::pair(shown[i].second, shown[j].second);
            ADD_FAILURE() << pair << " overlap in " << ShownPlace(player) << ": " << a.x << " " << a.y << " "
                          << a.w << " " << a.h << " and " << b.x << " " << b.y << " " << b.w << " " << b.h;
          }
        }
      }
    };
    PlayGathering(player, chapter, [&](const Treasure& treasure) { ExpectClearOfExits(player, treasure); });
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, Overlays, testing::ValuesIn(Chapters()), ChapterName());

// What can be taken now: the things that the open get steps and the open scene's list name, and the coins,
// collectibles and morphing objects.
std::set<std::string> Takeable(Player& player, const Chapter& chapter) {
  std::set<std::string> things;
  for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
    const Value hint = row.Get("hint");
    if (!row.Get("name").Text()->starts_with("get_") || row.Get("done").IsSet() || hint.IsNull()) continue;
    if (hint.Get("inv_obj").Text().value_or("").starts_with("pet")) continue;  // the pet fetches it
    things.insert(hint.Get("get_obj").Text().value_or(""));
  }
  // A task's hint leads to its find, through the zone that it may lie in: the last of its groups names it.
  for (const Value tasks = player.Drive().Tasks(); const Value& task : tasks.Items()) {
    const auto groups = task.Get("hint").Items();
    if (groups.empty()) continue;
    for (const Value& object : groups.back().Items()) {
      if (!object.Text().value_or("zz_").starts_with("zz_")) things.insert(*object.Text());
    }
  }
  for (const Treasure& treasure : chapter.treasures) things.insert(treasure.object);
  return things;
}

// The pixels of a region that differ, to the eye, between two frames.
std::int64_t Changed(const desktop::Bitmap& was, const desktop::Bitmap& is, const desktop::PixelRect& region,
                     int unlike) {
  const auto channel = [](desktop::Pixel pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
  };
  std::int64_t changed = 0;
  for (int y = region.top; y < region.bottom; ++y) {
    const desktop::Pixel* before = was.Row(y);
    const desktop::Pixel* after = is.Row(y);
    for (int x = region.left; x < region.right; ++x) {
      int most = 0;
      for (const int shift : {0, 8, 16})
        most = std::max(most, std::abs(channel(before[x], shift) - channel(after[x], shift)));
      changed += most > unlike;
    }
  }
  return changed;
}

// Watches every press that takes something, and compares the screen where the thing lay just before the
// press with the screen a second after it. A thing drawn under another picture, or not at all, changes
// nothing there; one that is taken leaves, or lights up where its scene keeps it.
class TakesWatch {
 public:
  TakesWatch(Player& player, const Chapter& chapter) : player_(player), chapter_(chapter) {
    player.Drive().on_input = [this](const drive::Input& input) {
      if (input.kind == drive::Input::Kind::PRESS) Pressed(input.point);
      if (input.kind == drive::Input::Kind::RELEASE) Released(input.point);
    };
    player.on_tick = [this] { Tick(); };
  }
  ~TakesWatch() {
    player_.Drive().on_input = {};
    player_.on_tick = {};
  }

  int Watched() const { return watched_; }

 private:
  static constexpr int LOOK = 60;              // ticks after the press: it has flown off, or lit up
  static constexpr int UNLIKE = 40;            // of 255, in one colour: where it was and is no more
  static constexpr int LIT = 10;               // where it is still, lit
  static constexpr double LEAST_SHARE = 0.01;  // of the pixels where it lay
  static constexpr double STILL = 8;           // field units: a release further from the press ends a drag

  struct Take {
    std::string thing, place;
    desktop::PixelRect region;
    Rect bounds;
    desktop::Bitmap before;
    int ticks = 0;
  };

  void Pressed(Vec2 point) {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    const std::set<std::string> takeable = Takeable(player_, chapter_);
    std::string thing = scene.Pick(point);
    while (!thing.empty() && !takeable.contains(thing)) thing = scene[thing].Parent();
    if (thing.empty()) return;
    const std::optional<Rect> bounds = scene[thing].ScreenBounds();
    if (!bounds) return;
    const Rect field = desktop::VisibleField(player_.Drive().GetEngine().Width());
    desktop::Bitmap before = player_.Drive().Frame();
    const desktop::PixelRect region =
        desktop::PixelRect{static_cast<int>(std::floor(bounds->x - field.x)),
                           static_cast<int>(std::floor(bounds->y)),
                           static_cast<int>(std::ceil(bounds->x + bounds->w - field.x)),
                           static_cast<int>(std::ceil(bounds->y + bounds->h))} &
        desktop::PixelRect{0, 0, before.Width(), before.Height()};
    const std::string place = ShownPlace(player_);
    if (region.Empty()) {
      ADD_FAILURE() << thing << " in " << place << " is taken off the screen";
      return;
    }
    takes_.push_back({thing, place, region, *bounds, std::move(before)});
    pressed_at_ = point;
  }

  // What is dragged away is carried to a place, not taken.
  void Released(Vec2 point) {
    if (pressed_at_ && (point - *pressed_at_).Length() > STILL) takes_.pop_back();
    pressed_at_.reset();
  }

  void Tick() {
    for (Take& take : takes_) {
      if (++take.ticks == LOOK) Judge(take);
    }
    std::erase_if(takes_, [](const Take& take) { return take.ticks >= LOOK; });
  }

  void Judge(const Take& take) {
    const desktop::Bitmap after = player_.Drive().Frame();
    if (after.Width() != take.before.Width()) return;  // the window changed its width
    ++watched_;
    const auto now = player_.Drive().GetEngine().scene[take.thing].ScreenBounds();
    const bool stays = player_.Sees(take.thing) && now && *now == take.bounds;
    const std::int64_t changed = Changed(take.before, after, take.region, stays ? LIT : UNLIKE);
    const double share = static_cast<double>(changed) / static_cast<double>(take.region.Area());
    if (share >= LEAST_SHARE) return;
    const auto shot = [&](const desktop::Bitmap& frame, const char* when) {
      const auto file = std::filesystem::temp_directory_path() /
                        engine::Format("corvessa-take-{}-{}.png", take.thing, when);
      frame.WritePng(file.string());
      return file.string();
    };
    ADD_FAILURE() << take.thing << " in " << take.place << " is taken with " << changed << " of "
                  << take.region.Area() << " pixels changed where it lay: it cannot be seen ("
                  << shot(take.before, "before") << ", " << shot(after, "after") << ")";
  }

  Player& player_;
  const Chapter& chapter_;
  std::vector<Take> takes_;
  std::optional<Vec2> pressed_at_;  // of the latest take, until its release
  int watched_ = 0;
};

class Takes : public testing::TestWithParam<ChapterInWidth> {};

// Plays the chapter with everything that lies about, and watches each thing as it is taken.
TEST_P(Takes, EveryThingTakenChangesTheScreenWhereItLay) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  TakesWatch watch(player, chapter);
  PlayGathering(player, chapter);
  player.Wait(1);
  EXPECT_GT(watch.Watched(), 20);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Takes, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

// The coins taken, by the profile's record of each.
int CoinsTaken(Player& player) {
  int taken = 0;
  const Value record = player.Drive().Profile().Get("collectibles2");
  for (int n = 1; n <= COINS; ++n)
    taken += record.Get(engine::Format("get_collect2_obj_{}", n)).Get("done").IsSet();
  return taken;
}

std::string CounterShows(Player& player) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  return scene["txt_int_button_collectibles2_num_coins_scores"]->lettering->text +
         scene["txt_int_button_collectibles2_num_coins_unit"]->lettering->text;
}

// Plays the chapter through in a collector's edition, taking each treasure whose object ends with `ending` as
// soon as it can be reached, and showing it to `taken`; `before` sees each step before it is played.
void PlayTakingTreasures(const Chapter& chapter, std::string_view ending,
                         const std::function<void(Player&, const Treasure&)>& taken,
                         const std::function<void(Player&, const std::string&)>& before = {}) {
  drive::DriverOptions options = NewGame(chapter, 1);
  options.facts.collectors_edition = true;
  Player player(options, chapter.level);
  std::vector<Treasure> lying = chapter.treasures;
  std::erase_if(lying, [&](const Treasure& treasure) { return !treasure.object.ends_with(ending); });
  ASSERT_FALSE(lying.empty());
  while (player.Settle(), !Finished(player, chapter)) {
    std::erase_if(lying, [&](const Treasure& treasure) {
      if (!player.Done(treasure.reachable_after)) return false;
      Collect(player, treasure.object, treasure.room);
      taken(player, treasure);
      return true;
    });
    const std::string step = NextStep(player);
    if (before) before(player, step);
    DoStep(player, step);
  }
  EXPECT_THAT(lying, testing::IsEmpty());
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

class Coins : public testing::TestWithParam<const Chapter*> {};

// The banner rolls up to the coins taken after each, and the map's tree bears as many.
TEST_P(Coins, TheBannerAndTheTreeCountTheCoinsTaken) {
  const Chapter& chapter = *GetParam();
  const auto told = [](Player& player, const Treasure& treasure) {
    // The banner may wait its turn behind another, and the first, whose tip is still to come, waits for the
    // room; then its digits roll.
    const std::string taken = engine::Format("{:02}", CoinsTaken(player));
    const auto shown = [&] { return CounterShows(player) == taken; };
    if (!player.Await(shown, 4)) {
      // A medal's banner that came first stays while the hand rests on it.
      GoTo(player, player.Room());
      player.Drive().Move(engine::FIELD_CENTER);
      player.Wait(2);
      player.Settle();  // its tip comes with it
    }
    EXPECT_TRUE(player.Await(shown, 20))
        << treasure.object << " shows " << CounterShows(player) << ", taken " << taken;
  };
  const auto borne_on_the_tree = [&chapter](Player& player, const std::string& step) {
    if (step != chapter.last_step) return;
    GoTo(player, player.Room());
    player.Click("obj_int_button_map_button");
    player.Click("obj_map_btn_collectibles2");
    ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_collectibles2"; }));
    player.Settle();
    int borne = 0;
    for (int n = 1; n <= COINS; ++n) borne += player.Sees(engine::Format("spr_collectibles_2_collect{}", n));
    EXPECT_EQ(borne, CoinsTaken(player));
    player.Click("obj_collectibles2_btn_exit");
    player.Settle();
  };
  PlayTakingTreasures(chapter, "_collect", told, borne_on_the_tree);
}

INSTANTIATE_TEST_SUITE_P(Chapters, Coins, testing::ValuesIn(Chapters()), ChapterName());

// A point of the room where a press meets nothing that answers it.
Vec2 BareGround(Player& player) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  for (double y = 120; y < 600; y += 40) {
    for (double x = 60; x < 1000; x += 40) {
      bool answers = false;
      for (std::string name = scene.Pick({x, y}); !name.empty() && !answers; name = scene[name].Parent())
        answers = static_cast<bool>(scene[name].GetHandler(engine::Event::PRESS));
      if (!answers) return {x, y};
    }
  }
  player.GiveUp("no bare ground in " + player.Room());
}

class LeftLying : public testing::TestWithParam<const Chapter*> {};

// Played through leaving every treasure where it lies: no close-up that holds one shuts for good over it. A
// close-up whose way in was there once the treasure could be reached keeps it while the treasure lies there.
TEST_P(LeftLying, NoCloseUpShutsForGoodOverATreasure) {
  const Chapter& chapter = *GetParam();
  drive::DriverOptions options = NewGame(chapter, 1);
  options.facts.collectors_edition = true;
  Player player(options, chapter.level);
  engine::Scene& scene = player.Drive().GetEngine().scene;
  std::map<std::string, std::string> ways_in;  // of each treasure in a close-up, once it could be reached
  std::string last = "the start";
  while (player.Settle(), !Finished(player, chapter)) {
    for (const Treasure& treasure : chapter.treasures) {
      if (!player.Done(treasure.reachable_after) || !player.Exists(treasure.object)) continue;
      std::string zone = treasure.object;
      while (!zone.empty() && !zone.starts_with("zz_")) zone = scene[zone].Parent();
      if (zone.empty()) continue;
      const std::string gate =
          engine::Format("gzz_{}_{}", game::GetObjectName(treasure.room), zone.substr(3));
      if (!ways_in.contains(treasure.object)) {
        if (player.Exists(gate)) ways_in[treasure.object] = gate;
        continue;
      }
      EXPECT_TRUE(player.Exists(gate))
          << treasure.object << " is left in " << zone << ", shut after " << last;
    }
    last = NextStep(player);
    DoStep(player, last);
  }
  EXPECT_FALSE(ways_in.empty());
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, LeftLying, testing::ValuesIn(Chapters()), ChapterName());

class Signs : public testing::TestWithParam<const Chapter*> {};

// Each sign of the zodiac found is told by its banner wherever it lies, and the banner stays until the next
// press.
TEST_P(Signs, EachSignFoundIsToldByItsBanner) {
  constexpr char SIGN_BANNER[] = "spr_int_button_collectibles_back";
  constexpr char TIP_ANSWER[] = "obj_int_tutorial_buttons_left";
  PlayTakingTreasures(*GetParam(), "_collect_item", [&](Player& player, const Treasure& treasure) {
    EXPECT_TRUE(player.Await([&] { return player.Sees(SIGN_BANNER); }, 6))
        << treasure.object << " was taken with no banner";
    // A player who looks about before the next press still finds it there; that press sends it off, or the
    // first sign's answer to its tip.
    player.Wait(6);
    EXPECT_TRUE(player.Sees(SIGN_BANNER)) << treasure.object << ": its banner left unseen";
    player.Sees(TIP_ANSWER) ? player.Click(TIP_ANSWER) : player.ClickAt(BareGround(player));
    EXPECT_TRUE(player.Await([&] { return !player.Sees(SIGN_BANNER); }, 5))
        << treasure.object << ": its banner stays after a press";
    player.Settle();
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, Signs, testing::ValuesIn(Chapters()), ChapterName());

class Told : public testing::TestWithParam<ChapterInWidth> {};

// Every coin, keepsake and changeling of the chapter, taken where it lies, in a room or a close-up, is told
// by its banner within a second, the coins and changelings with their new count, and with no further press.
TEST_P(Told, EachTreasureTakenIsToldAtOnce) {
  const Chapter* chapter = GetParam().chapter;
  Player player(NewGame(GetParam()), chapter->level);
  int changelings = 0;
  std::vector<Treasure> lying = chapter->treasures;
  while (player.Settle(), !Finished(player, *chapter)) {
    std::erase_if(lying, [&](const Treasure& treasure) {
      if (!player.Done(treasure.reachable_after)) return false;
      // Taken as soon as the hand gets there, while the last find's banner, or its medal's, may still be up.
      ComeTo(player, treasure.object, treasure.room);
      player.Settle();
      const int coins = CoinsTaken(player);
      player.Click(treasure.object);
      std::function<bool()> told;
      std::string banner = "spr_int_button_collectibles_back";
      if (treasure.object.ends_with("_collect")) {
        banner = "spr_int_button_collectibles2_back";
        const std::string count = engine::Format("{:02}", coins + 1);
        told = [&, count] {
          return player.Sees("spr_int_button_collectibles2_back") && CounterShows(player) == count;
        };
      } else if (treasure.object.ends_with("_collect_morph_item")) {
        banner = "spr_int_button_morph_back";
        const std::string count = std::to_string(++changelings % 10);
        told = [&, count] {
          return player.Sees("spr_int_button_morph_back") &&
                 player.Drive().GetEngine().scene["txt_int_button_morph_num_coins_unit"]->lettering->text ==
                     count;
        };
      } else {
        told = [&] { return player.Sees("spr_int_button_collectibles_back"); };
      }
      EXPECT_TRUE(player.Await(told, 1))
          << treasure.object << " in " << treasure.room << " was not told at once";
      // Told in a close-up, it leaves its close button clear.
      const auto banner_area = Bounds(player, banner);
      for (const std::string& zone : player.Zones()) {
        const auto button = Bounds(player, CLOSE_BUTTON + zone);
        EXPECT_FALSE(banner_area && button && Meet(*banner_area, *button))
            << treasure.object << ": its banner covers the close button of " << zone;
      }
      player.Look(engine::Format("told-{}-{}", treasure.object, GetParam().width));
      return true;
    });
    DoStep(player, NextStep(player));
  }
  EXPECT_THAT(lying, testing::IsEmpty());
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Told, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

// The first coin's banner brings the coins' page, which never covers a close-up: a coin found in one is told
// at its find, and its page is left for a later find in a room, not brought over the next close-up.
TEST(CoinPage, TheFirstCoinFoundInAZoneLeavesItsPageForLater) {
  constexpr int COINS_PAGE = 16;
  constexpr char COIN_BANNER[] = "spr_int_button_collectibles2_back";
  drive::DriverOptions saved = SavedAfter(CHAPTER_EXT, {"see_danger"}, "rm_summercastle4");
  saved.facts.collectors_edition = true;
  Value& tutorial = (*saved.profile)["see_tutorial"];
  tutorial["start"] = 1;
  tutorial["state"]["no"] = 0;
  for (int page = 1; page <= 22; ++page)
    tutorial["state"]["pages"][engine::Format("tutorial_page_{}", page)]["shown"] = int{page != COINS_PAGE};
  Player player(saved, "levelext");
  Collect(player, "spr_fountain_collect");
  ASSERT_TRUE(player.Await([&] { return player.Sees(COIN_BANNER); }, 2))
      << "the coin was not told at its find";
  ASSERT_FALSE(player.Sees(PAGE)) << "the page came over the fountain";
  player.Click(CLOSE_BUTTON + std::string("zz_fountain"));
  player.Settle();
  player.Click("gzz_summercastle4_wheelbarrow");
  for (double waited = 0; waited < 3; waited += 0.1) {
    player.Wait(0.1);
    ASSERT_FALSE(player.Sees(PAGE)) << "the page came over the wheelbarrow at " << waited << " s";
  }
}

}  // namespace
}  // namespace play
