// The game may be closed at any moment, and nothing is lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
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

class AnyMomentSeeds : public testing::TestWithParam<Run> {};

TEST_P(AnyMomentSeeds, InsideAnimationsScenesAndPuzzles) {
  struct Closed {};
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
