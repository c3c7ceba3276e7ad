// Hints never lie: a player who does only what the hint button shows, and skips every puzzle, gets through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets.h"
#include "engine/pictures.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/strings.h"
#include "support/chapters.h"
#include "support/moves.h"
#include "support/story.h"

namespace play {
namespace {

constexpr double HINT_RECHARGE = 11;
constexpr double SKIP_RECHARGE = 16;
constexpr int MOST_HINTS = 1500;

// What the hint's effects stand on. Each must really be over its target.
Names Shown(Player& player, const std::string& effect_prefix) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  Names targets;
  for (const auto& effect : player.Find(engine::APPLICATION_ROOT, effect_prefix)) {
    const std::string target = effect.substr(effect_prefix.size());
    const engine::Rect area = scene[target].ScreenBounds().value_or(engine::Rect{});
    const double reach = 30 + Vec2{area.w, area.h}.Length() / 2;
    if (!player.Sees(effect) || (scene[effect].ScreenPos() - player.Center(target)).Length() > reach) {
      player.GiveUp("the hint does not show on " + target);
    }
    targets.push_back(target);
  }
  return targets;
}

void Follow(Player& player, Names targets) {
  const auto carried = [&](const std::string& name) {
    // The griffin and the cat are carried like items; so is what the bar holds, even the magnifier, which
    // turns into a loupe under the hand instead.
    return name.starts_with("obj_grifon") || name.starts_with("obj_cat") || name.starts_with("inv_") ||
           player.Drive().Object(name).Get("draggable").IsSet();
  };
  std::ranges::stable_partition(targets, carried);
  if (targets.size() == 2 && carried(targets.front())) return player.Drag(targets.front(), targets.back());
  const std::string& target = targets.front();
  target.starts_with("gfx_") ? player.ClickAt(player.Center(target)) : player.Click(target);
}

// In a hidden-object scene the hint says where, but not always how: a piece must still be brought to the
// spot.
void FollowInScene(Player& player, const std::string& word) {
  const Names targets = Shown(player, "anm_int_effects_ho_hint_");
  if (targets.empty()) player.GiveUp("the hint shows nothing to find");
  const auto progress = [&] {
    return player.Record("win_" + word).ToJson() + Value::ListOf(player.Zones()).ToJson();
  };
  const std::string before = progress();
  const bool plain =
      player.CanPress(targets.front()) && !player.Drive().Object(targets.front()).Get("draggable").IsSet();
  if (plain && targets.size() == 1) player.Click(targets.front());
  player.Settle();
  if (progress() == before) MakeMove(player, word);
}

// A hint that points out of the room says where it leads: a light on an exit comes with a line that names
// the room beyond, and the offer to travel names the room on its card. Adds what goes unnamed to `unnamed`.
void ExpectTheWayNamed(Player& player, std::set<std::string>& unnamed) {
  const engine::Strings& strings = player.Drive().GetEngine().strings;
  constexpr std::string_view EXIT_LIT = "obj_hint_grm_";
  for (const std::string& effect : player.Find(engine::APPLICATION_ROOT, EXIT_LIT)) {
    const std::string key = "pop_" + effect.substr(effect.rfind('_') + 1);
    const auto named = [&] { return Shown(player).find(strings.Get(key)) != std::string::npos; };
    // A remark that is up makes way first.
    if (!strings.Has(key) || !player.Await(named, 1))
      unnamed.insert(player.Room() + ": " + effect.substr(EXIT_LIT.size() - 4));
  }
  if (player.Sees("obj_int_dialog_hint_impl")) {
    const auto id = player.Drive().Object("txt_int_dialog_hint_room_name").Get("text").Text().value_or("");
    if (!strings.Has(id)) unnamed.insert(player.Room() + " to " + id);
  }
}

class Hints : public testing::TestWithParam<const Chapter*> {};

TEST_P(Hints, LeadThroughTheChapter) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  // What the hint points at may start a film, which the hint's effects leave clear.
  std::set<std::string> over_film;
  FilmWatch films;
  player.on_tick = [&] {
    for (const std::string& part : films.Over(player)) {
      if (over_film.insert(part).second)
        ADD_FAILURE() << part << " is drawn over a film in " << player.Room();
    }
  };
  std::set<std::string> unnamed;
  for (int hints = 0; player.Settle(), !Finished(player, chapter); ++hints) {
    if (hints == MOST_HINTS) player.GiveUp("the hints go round in a circle");
    if (player.CanPress(Player::SKIP_BUTTON)) {
      player.Wait(SKIP_RECHARGE);
      player.Skip();
      continue;
    }

    player.Wait(HINT_RECHARGE);
    player.Click("obj_int_button_hint_button");
    player.Wait(0.7);
    ExpectTheWayNamed(player, unnamed);
    // A scene that waits for items not yet found sends the player elsewhere, as a room does.
    if (player.Sees("obj_int_dialog_hint_impl")) {
      player.Click("obj_int_dialog_hint_teleport_button");
    } else if (const std::string room = player.Room(); room.starts_with("ho_")) {
      // A scene that waits for a step of its own, such as an item to be used in it, shows that step's hint.
      const Names targets = Shown(player, "obj_hint_");
      targets.empty() ? FollowInScene(player, room.substr(3)) : Follow(player, targets);
    } else if (const Names targets = Shown(player, "obj_hint_"); !targets.empty()) {
      Follow(player, targets);
    } else {
      player.GiveUp("the hint shows nothing");
    }
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  EXPECT_THAT(unnamed, testing::IsEmpty());
}

// Presses the hint, once it has charged, and gives what it points at; a way elsewhere is taken, and gives
// the room it leads to after a "»".
Names PressTheHint(Player& player) {
  player.Wait(HINT_RECHARGE);
  player.Click("obj_int_button_hint_button");
  player.Wait(0.7);
  if (!player.Sees("obj_int_dialog_hint_impl")) return Shown(player, "obj_hint_");
  player.Click("obj_int_dialog_hint_teleport_button");
  player.Settle();
  return {"»" + player.Room()};
}

// The rooms that have an open step of their own, done in the room or in a zone of it, other than going out
// by an exit that the step opens.
std::set<std::string> RoomsWithSomethingToDo(Player& player) {
  std::set<std::string> rooms;
  for (const std::string& step : OpenSteps(player)) {
    const Hint hint = HintOf(player, step);
    if (!hint.target.starts_with("grm_")) rooms.insert(hint.room);
  }
  return rooms;
}

// A film that no step waits for, which a player may well pass by: the balloon drifting past the deck.
bool PassedBy(const Chapter& chapter, const std::string& step) {
  return step.starts_with("see_") && std::ranges::none_of(chapter.graph, [&](const game::GraphRow& row) {
           return std::ranges::count(row.needs, step) > 0;
         });
}

// Pressed wherever the player stands: a hint never lights a way out of a room that has something to do in
// it, and a hint that sends the player to a room, pressed there, points at something there; and it does not
// send the player to a room only for a film passed by while the story waits elsewhere. Adds what is wrong
// to the faults.
void CheckTheWay(Player& player, const Chapter& chapter, const std::string& step,
                 std::vector<std::string>& faults) {
  const std::string room = player.Room();
  if (!room.starts_with("rm_") || player.CanPress(Player::SKIP_BUTTON)) return;
  const bool busy = RoomsWithSomethingToDo(player).contains(room);
  const Names first = PressTheHint(player);
  const auto away = [](const Names& targets) {
    return std::ranges::any_of(targets, [](const std::string& target) {
      return target.starts_with("grm_") || target.starts_with("»");
    });
  };
  if (busy && away(first)) faults.push_back(step + ": in " + room + " the hint points at " + first.front());
  if (first.empty() || !first.front().starts_with("»")) return;
  const std::string there = first.front().substr(std::string("»").size());
  const Names open = OpenSteps(player);
  // A room not yet visited is reached from the room it is entered from: there the hint lights its way in.
  const auto into_new_room = [&](const std::string& target) {
    return target.starts_with("grm_") &&
           std::ranges::count(open, "opn_" + target.substr(target.rfind('_') + 1)) > 0;
  };
  const Names then = PressTheHint(player);
  if (away(then) && !into_new_room(then.front())) {
    faults.push_back(step + ": sent from " + room + " to " + there + ", where it points at " + then.front());
  }
  const auto passed_by = [&](const std::string& open_step) { return PassedBy(chapter, open_step); };
  const auto film = std::ranges::find_if(open, [&](const std::string& open_step) {
    return passed_by(open_step) && !then.empty() && HintOf(player, open_step).target == then.front();
  });
  const auto other_reason = [&](const std::string& open_step) {
    return !passed_by(open_step) && HintOf(player, open_step).room == there;
  };
  if (film != open.end() && !std::ranges::all_of(open, passed_by) &&
      std::ranges::none_of(open, other_reason)) {
    faults.push_back(step + ": sent from " + room + " to " + there + " for " + *film +
                     ", which nothing waits for");
  }
}

// At every step, pressed wherever the last step left the player, who leaves the films that nothing waits
// for until nothing else is left.
TEST_P(Hints, KeepThePlayerWhereThereIsSomethingToDo) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  std::vector<std::string> faults;
  while (player.Settle(), !Finished(player, chapter)) {
    Names open = OpenSteps(player);
    if (open.empty()) player.GiveUp("no step is open");
    std::ranges::stable_partition(open, [&](const std::string& step) { return !PassedBy(chapter, step); });
    SCOPED_TRACE(open.front());
    CheckTheWay(player, chapter, open.front(), faults);
    // A film whose press lies over the way on plays when the player presses there.
    const std::string first = FirstPress(player, open.front());
    for (const std::string& film : open) {
      if (!first.empty() && !player.CanPress(first) && PassedBy(chapter, film) &&
          HintOf(player, film).room == player.Room() && player.CanPress(HintOf(player, film).target)) {
        DoStep(player, film);
        break;
      }
    }
    if (player.Settle(); !player.Done(open.front())) DoStep(player, open.front());
  }
  EXPECT_THAT(faults, testing::IsEmpty());
}

// The same for a player who takes the open steps in any order, and leaves things lying on some seeds:
// wherever they stand, the hint leads on and never round between two rooms.
class HintsInAnyOrder : public testing::TestWithParam<Run> {};

TEST_P(HintsInAnyOrder, KeepThePlayerWhereThereIsSomethingToDo) {
  const auto [chapter_row, seed] = GetParam();
  const Chapter& chapter = *chapter_row;
  Player player(NewGame(chapter, seed), chapter.level);
  engine::Random random(seed);
  std::vector<std::string> faults;
  while (player.Settle(), !Finished(player, chapter)) {
    Names open = OpenSteps(player);
    if (open.empty()) player.GiveUp("no step is open");
    random.Shuffle(open);
    if (seed % 2 == 0)
      std::ranges::stable_partition(open, [](auto& step) { return !step.starts_with("get_"); });
    DoStep(player, open.front());
    if (player.Settle(), !Finished(player, chapter)) CheckTheWay(player, chapter, open.front(), faults);
  }
  EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, HintsInAnyOrder, testing::ValuesIn(Runs(2)),
                         testing::PrintToStringParamName());

// The way elsewhere, and the menu's choice of a game left there, show a small picture of the room, whichever
// room of the chapter it is.
TEST_P(Hints, ShowAPictureOfEveryRoomTheyLeadTo) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  engine::Engine& engine = player.Drive().GetEngine();
  const std::string chapter_folder = "assets/levels/" + chapter.level;
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::path(*engine.assets.Locate("assets/palette.xml")).parent_path() / "levels" / chapter.level;
  int rooms = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string room = entry.path().filename().string();
    if (!entry.is_directory() ||
        !(room.starts_with("rm_") || room.starts_with("ho_") || room.starts_with("mg_")))
      continue;
    ++rooms;
    EXPECT_TRUE(engine.pictures.Has(chapter_folder + "/" + room + "/miniback")) << room;
  }
  EXPECT_GT(rooms, 5);
}

INSTANTIATE_TEST_SUITE_P(Chapters, Hints, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
