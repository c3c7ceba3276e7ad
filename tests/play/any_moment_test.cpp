// The game may be closed at any moment, and nothing is lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/random.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/leaving.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using Facts = std::set<std::string>;

// What comes and goes by itself, or with the pointer.
bool Flickers(const engine::Object& object) {
  const std::string& name = object.Name();
  return object.Animating(engine::Track::ALPHA) || name.ends_with("_focus") || name.ends_with("_morph") ||
         name.starts_with("fx_") || game::Contains(name, "frame_subroom") || name.ends_with("_anim");
}

void Describe(Player& player, const engine::Object& object, const Names& unsaved, Facts& facts) {
  if (Flickers(object) || !object.Exists()) return;
  const std::string& name = object.Name();
  if (std::ranges::count(unsaved, name) > 0) return;
  if (name.starts_with("spr_") && !object->res.empty() && player.Sees(name)) facts.insert("shows " + name);
  if (object.ScreenBounds() && object.TakesInput()) facts.insert("offers " + name);
  for (const auto& child : object.Children())
    Describe(player, player.Drive().GetEngine().scene[child], unsaved, facts);
}

// What the room, its open zone or close-up, and the bar show and offer. Puzzles have tests of their own.
Facts Survey(Player& player) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  Facts facts;
  Names places = player.Zones();
  if (player.Room().starts_with("rm_")) places.push_back(player.Room());
  for (const auto& close_up : player.Find(engine::WIDGET_ROOT, "deploy_inv_")) places.push_back(close_up);
  const Names& unsaved = ChapterOfLevel(player.Level()).unsaved;
  for (const auto& place : places) Describe(player, scene[place], unsaved, facts);

  for (const auto& item : player.Inventory()) {
    std::string look = "holds " + item + " as " + scene[item]->res;
    for (const auto& part : scene[item].Children()) {
      if (scene[part]->visible) look += " " + scene[part]->res + scene[part].ShownText();
    }
    facts.insert(look);
  }
  return facts;
}

Facts DoneSteps(Player& player) {
  Facts done;
  for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
    if (row.Get("done").IsSet()) done.insert(*row.Get("name").Text());
  }
  return done;
}

void RestartAndKeepSteps(Player& player, const Chapter& chapter) {
  const Facts before = DoneSteps(player);
  player.Restart();
  if (!Finished(player, chapter)) {
    EXPECT_THAT(DoneSteps(player), testing::IsSupersetOf(before));
  }
}

// One player never leaves the game. The other does after every step, and must find all as the first does.
class AnyMoment : public testing::TestWithParam<const Chapter*> {};

TEST_P(AnyMoment, AfterEveryStepALoadedGameEqualsOneThatRanOn) {
  const Chapter& chapter = *GetParam();
  Player steady(NewGame(chapter, 1), chapter.level);
  Player restless(NewGame(chapter, 1), chapter.level);
  Facts reported;
  const auto compare = [&](const std::string& when) {
    for (Player* player : {&steady, &restless}) player->Wait(2);
    const Facts live = Survey(steady);
    const Facts loaded = Survey(restless);
    Names odd;
    std::ranges::set_symmetric_difference(live, loaded, std::back_inserter(odd));
    for (const auto& fact : odd) {
      if (reported.insert(fact).second) {
        ADD_FAILURE() << when
                      << (live.contains(fact) ? ", only the running game " : ", only the loaded game ")
                      << fact;
      }
    }
  };

  while (steady.Settle(), !Finished(steady, chapter)) {
    const std::string step = NextStep(steady);
    for (Player* player : {&steady, &restless}) Approach(*player, step);
    compare("before " + step);
    for (Player* player : {&steady, &restless}) DoStep(*player, step);
    if (Finished(steady, chapter)) break;

    const Names zones = steady.Zones();
    RestartAndKeepSteps(restless, chapter);
    restless.Settle();
    if (!zones.empty()) OpenZone(restless, zones.back());
    if (restless.Find(engine::WIDGET_ROOT, "deploy_inv_") ==
        steady.Find(engine::WIDGET_ROOT, "deploy_inv_")) {
      compare("after " + step);
    }
  }
  EXPECT_TRUE(Finished(restless, chapter));
}

INSTANTIATE_TEST_SUITE_P(Chapters, AnyMoment, testing::ValuesIn(Chapters()), ChapterName());

// The poker rakes under the fountain's stone, and the wheel comes up while it still does, closing the zone
// behind it once the book and the coin are taken. Left at any moment of that, the game comes back with the
// fountain whole: no step done before the one it needs, and the wheel's way on still open.
TEST(AnyMomentFountain, LeftWhileThePokerRakesTheChapterStillGoesOn) {
  const Chapter& chapter = CHAPTER_EXT;
  const auto log = std::make_shared<Names>();
  const auto ready = [&] {
    drive::DriverOptions saved = SavedBefore(chapter, "use_poker", "rm_summercastle4");
    saved.log_sink = [log](std::string_view line) { log->emplace_back(line); };
    auto player = std::make_unique<Player>(std::move(saved), chapter.level);
    player->Settle();
    PlayThrough(*player, "get_book1");
    Collect(*player, "spr_fountain_collect", "rm_summercastle4");
    OpenZone(*player, "zz_fountain");
    ShowItem(*player, "inv_poker");
    player->Drag("inv_poker", "obj_fountain_use_poker");
    return player;
  };
  double raking = 0;  // from the drop until the room is the player's again
  {
    const auto player = ready();
    const double dropped = player->Drive().GetEngine().Time();
    player->WaitUntilFree();
    raking = player->Drive().GetEngine().Time() - dropped;
  }
  ASSERT_GT(raking, 1.5) << "the wheel comes up while the poker rakes";
  for (int tenths = 0; tenths <= raking * 10 + 1; ++tenths) {
    SCOPED_TRACE(testing::Message() << "left " << tenths / 10.0 << " s after the drop");
    const auto player = ready();
    player->Wait(tenths / 10.0);
    log->clear();
    player->Restart();
    player->Settle();
    EXPECT_THAT(*log, testing::Not(testing::Contains(testing::HasSubstr("lacked")))) << "saved apart";
    EXPECT_THAT(Stranded(*player), testing::IsEmpty());
    EXPECT_THAT(Unreachable(*player), testing::IsEmpty());
    PlayThrough(*player, "use_wheel");
    EXPECT_TRUE(player->Done("use_poker"));
    EXPECT_THAT(player->Misses(), testing::IsEmpty());
  }
}

// A game saved with the wheel taken and the poker's raking not done, as an older build saved it when left in
// the middle. With the book and the coin taken too, the fountain is gone: the load sets the poker's step done
// and says so. With the coin still there, the fountain still opens and the poker can rake again: nothing is
// set. Either way the chapter goes on.
TEST(AnyMomentFountain, AGameSavedWithAStepDoneBeforeItsNeedIsMendedAtTheLoadWhenNothingReachesIt) {
  const Chapter& chapter = CHAPTER_EXT;
  for (const bool coin_taken : {true, false}) {
    SCOPED_TRACE(coin_taken ? "the fountain emptied" : "the coin still there");
    Names taken{"get_book1", "get_wheel"};
    if (coin_taken) taken.push_back("get_collect2_obj_29");
    drive::DriverOptions saved = SavedAfter(chapter, taken, "rm_summercastle4");
    (*saved.profile)["progress"][chapter.progress]["use_poker"] = Value::Table{{"done", 0}, {"start", 0}};
    const auto log = std::make_shared<Names>();
    saved.log_sink = [log](std::string_view line) { log->emplace_back(line); };
    Player player(std::move(saved), chapter.level);
    player.Settle();
    EXPECT_EQ(std::ranges::count_if(*log,
                                    [](const std::string& line) {
                                      return game::Contains(line, "use_poker for get_wheel is set done");
                                    }),
              coin_taken ? 1 : 0);
    EXPECT_EQ(player.Done("use_poker"), coin_taken);
    EXPECT_THAT(Unreachable(player), testing::IsEmpty());
    PlayThrough(player, "use_wheel");
    EXPECT_TRUE(player.Done("use_poker"));
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  }
}

// Every step of a chapter, left at every tenth of a second of its play, from the press or the drop until the
// game is the player's again, comes back whole: no step is done before one that it needs, the first press on
// the way to each open step finds something that takes it, and the screen is the one that a game which ran on
// shows, before the step or after it. A puzzle's moves have tests of their own: its last seconds are left at,
// where the win plays. The chapters' steps are dealt out over shards, which run side by side.
struct Shard {
  const Chapter* chapter;
  int index;

  friend void PrintTo(const Shard& shard, std::ostream* out) {
    *out << shard.chapter->level << "_" << shard.index;
  }
};

constexpr int SHARDS = 6;  // of each chapter
constexpr int TENTH = 6;   // ticks
constexpr int PUZZLE_ENDING = 180;

std::vector<Shard> Shards() {
  std::vector<Shard> shards;
  for (const Chapter* chapter : Chapters()) {
    for (int index = 0; index < SHARDS; ++index) shards.push_back({chapter, index});
  }
  return shards;
}

struct Closed {};

bool IsPuzzleStep(const std::string& step) { return step.starts_with("win_"); }

// The room as it stands with nothing opened over it.
Facts RoomView(Player& player) {
  player.Settle();
  player.CloseZones();
  if (ItemCloseUpOpen(player)) player.Click("spr_int_deploy_inv_close");
  // One on its way out holds nothing up, and is let fade away before the room is looked at.
  player.Await([&player] { return !player.Sees("obj_int_deploy_inv"); });
  player.Settle();
  return Survey(player);
}

// The open steps whose first press, from the room with nothing open over it, finds nothing that takes it:
// an exit, a gate or a target that is gone, off the screen, under something else or shut to input.
Names Unpressable(Player& player) {
  constexpr double APPEARING = 2;  // seconds, for something that fades in or slides into its place
  Names unpressable;
  for (const std::string& step : OpenSteps(player)) {
    try {
      const std::string press = FirstPress(player, step);
      if (press.empty() || player.CanPress(press) ||
          player.Await([&] { return player.CanPress(press); }, APPEARING))
        continue;
      unpressable.push_back(step + ": " + press + (player.Exists(press) ? " takes no press" : " is gone"));
    } catch (const Stuck& stuck) {
      const std::string why = stuck.what();
      unpressable.push_back(step + ": " + why.substr(0, why.find('\n')));
    }
  }
  return unpressable;
}

class EveryMoment : public testing::TestWithParam<Shard> {};

TEST_P(EveryMoment, LeftAtEveryTenthOfAStepsPlayTheGameComesBackWhole) {
  const Chapter& chapter = *GetParam().chapter;
  Player steady(NewGame(chapter, 1), chapter.level);
  std::set<std::string> reported;
  const auto report = [&](const std::string& what, const std::string& when) {
    if (reported.insert(what).second) ADD_FAILURE() << what << " (first left at " << when << " s)";
  };

  for (int index = 0; steady.Settle(), !Finished(steady, chapter); ++index) {
    const std::string step = NextStep(steady);
    if (index % SHARDS != GetParam().index || step == chapter.last_step) {
      DoStep(steady, step);
      continue;
    }
    Approach(steady, step);
    drive::DriverOptions here = NewGame(chapter, 1);
    here.profile = steady.Drive().Profile();
    // Closing what is open may hand out more here too: the steps are read after it.
    const Facts before = RoomView(steady);
    const Facts done_before = DoneSteps(steady);
    const auto fresh = [&](int leave_at) {
      auto player = std::make_unique<Player>(here, chapter.level);
      player->Settle();
      Approach(*player, step);
      int tick = 0;
      player->on_tick = [&, leave_at] {
        if (++tick == leave_at) throw Closed();
      };
      return player;
    };

    // A game that runs on gives the step's window, and what shows after it.
    int ticks = 0;
    int locked_at = -1;
    auto ran_on = fresh(-1);
    ran_on->on_tick = [&] {
      ++ticks;
      if (locked_at < 0 && ran_on->Locked()) locked_at = ticks;
    };
    DoStep(*ran_on, step);
    ran_on->on_tick = {};
    const int freed_at = ticks;
    // Closing what is open may hand out more, as a composite item's result: the steps are read after it.
    const Facts after = RoomView(*ran_on);
    const Facts done_after = DoneSteps(*ran_on);
    ran_on.reset();

    const int first = IsPuzzleStep(step) ? std::max(1, freed_at - PUZZLE_ENDING) : std::max(1, locked_at);
    for (int at = first; at <= freed_at; at += TENTH) {
      const std::string when = testing::PrintToString(at * engine::Engine::STEP);
      const auto player = fresh(at);
      try {
        DoStep(*player, step);
      } catch (const Closed&) {
      }
      player->on_tick = {};
      player->Restart();
      player->Settle();
      for (const auto& stranded : Stranded(*player)) report(step + ": " + stranded, when);
      const Facts done = DoneSteps(*player);
      const Facts view = RoomView(*player);
      for (const auto& unpressable : Unpressable(*player)) report(step + ": " + unpressable, when);
      // Between the two, as a composite item's part put in while its result is still to be taken, stands a
      // state that no game which runs on keeps for long: what it must hold is checked above.
      // A puzzle left before its win is under way, and looks so; its own tests take it up.
      if ((done != done_before && done != done_after) || (IsPuzzleStep(step) && !done.contains(step)))
        continue;
      Names odd;
      std::ranges::set_symmetric_difference(view, done == done_after ? after : before,
                                            std::back_inserter(odd));
      for (const auto& fact : odd) report(step + ": the screen differs in " + fact, when);
    }
    DoStep(steady, step);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryMoment, testing::ValuesIn(Shards()), testing::PrintToStringParamName());

class AnyMomentSeeds : public testing::TestWithParam<Run> {};

TEST_P(AnyMomentSeeds, InsideAnimationsScenesAndPuzzles) {
  constexpr int MOST_TICKS = 1500;
  constexpr int MOST_RESTARTS = 1000;
  const auto [chapter_row, seed] = GetParam();
  const Chapter& chapter = *chapter_row;
  Player player(NewGame(chapter, seed), chapter.level);
  engine::Random random(seed);
  player.skips_scenes = seed % 2;

  for (int restarts = 0; !Finished(player, chapter); ++restarts) {
    if (restarts == MOST_RESTARTS) player.GiveUp("the story does not get on");
    // Most closings come within a step or two; a few leave time for the longest scene.
    int ticks_left = random.Int(1, restarts % 8 ? MOST_TICKS : 5 * MOST_TICKS);
    player.on_tick = [&] {
      if (--ticks_left == 0) throw Closed();
    };
    try {
      while (player.Settle(), !Finished(player, chapter)) {
        const std::string step = NextStep(player);
        if (step == chapter.last_step) {
          EXPECT_THAT(player.Inventory(), testing::UnorderedElementsAreArray(chapter.leftovers));
        }
        DoStep(player, step);
      }
    } catch (const Closed&) {
      player.on_tick = {};
      if (!Finished(player, chapter)) RestartAndKeepSteps(player, chapter);
    }
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnyMomentSeeds, testing::ValuesIn(Runs(3)),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
