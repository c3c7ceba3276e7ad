/*
 * Plays a sandbox game by presses, keys and waits, and checks what the handheld service and the
 * back key do to the scene, the open zones and the log of requests to the phone. The device is
 * fixed as the game is built, and the key that counts as back follows from it. One test runs a
 * chapter from a saved game instead, since it must send the key at the very tick at which a
 * blocker comes on.
 */
#include "game/services/handheld.h"

#include <gmock/gmock.h>

#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/progress.h"
#include "game/rules/sandbox.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace game {
namespace {

using engine::Device;
using testing::ElementsAre;

// Filters a copy of the log by prefix and keeps its order, so the game's own log stays whole for
// later calls. A caller that takes back() needs at least one match.
Names Requests(const Sandbox& game, std::string_view kind) {
  Names requests = game.log.phone;
  std::erase_if(requests, [&](const std::string& request) { return !request.starts_with(kind); });
  return requests;
}

// Android's back key, and Esc on a computer.
struct BackKeyCase {
  Device device;
  int key;
};
constexpr BackKeyCase BACK_KEYS[] = {{Device::ANDROID, engine::KEY_BROWSER_BACK},
                                     {Device::PC, engine::KEY_ESCAPE}};

// Any device but Android gets Esc. The wait gives what the key closes or opens time to finish
// before the caller looks.
void Back(Sandbox& game) {
  game.Drive().Key(game.Drive().GetEngine().facts.device == Device::ANDROID ? engine::KEY_BROWSER_BACK
                                                                            : engine::KEY_ESCAPE);
  game.Wait(1.5);
}

TEST(Handheld, TheTapBlockerCoversTheSceneButNotTheHudAndNeverSticks) {
  Sandbox game;
  Handheld& handheld = game.Modules().handheld;
  int calls = 0;
  handheld.TapDownTimer(1, [&] { ++calls; });
  EXPECT_FALSE(game.CanPress("spr_apple"));
  EXPECT_TRUE(game.CanPress("int_button_hint"));

  handheld.TapDownTimerNoLock(0.5, [&] { calls += 10; });
  // Both delays, 1 s and 0.5 s, would be over by now: a count of 10 and not 11 shows that the
  // second timer took the place of the first.
  game.Wait(2);
  EXPECT_EQ(calls, 10);
  EXPECT_TRUE(game.CanPress("spr_apple"));
}

TEST(Handheld, AnExitBlinksOnceOpenedAndAVideoIsEnlargedOnce) {
  Sandbox game;
  const Object glow = game["grm_grove_wintercastle_focus"];
  EXPECT_FALSE(glow.Animating(Track::ALPHA));
  game.Modules().handheld.GrmEventLightOn(glow.Name());
  // With the blink stopped here, the one seen after the way out and back must have been started by
  // the return.
  glow.Stop(Track::ALPHA);

  game.Go("grm_grove_wintercastle");
  game.Go("grm_wintercastle_grove");
  EXPECT_TRUE(glow.Animating(Track::ALPHA));
  EXPECT_DOUBLE_EQ(game["vid_grove_intro"]->scale.x, 2.68);
}

TEST(Handheld, ReportsEachSceneOnceAndAllowsPinchZoomOnlyInScenes) {
  Sandbox game;
  game.Go("gho_grove_chesthos");
  EXPECT_EQ(Requests(game, "SetMultiTouch").back(), "SetMultiTouch on");
  game.Go("grm_chesthos_grove");
  EXPECT_EQ(Requests(game, "SetMultiTouch").back(), "SetMultiTouch off");

  // The puzzle is entered twice, yet the list below has its LogEvent 5 line once.
  game.Go("gmg_grove_entrymg");
  game.Go("grm_entrymg_grove");
  game.Go("gmg_grove_entrymg");
  game.Wait(20);
  game.Go("int_button_skip");
  EXPECT_THAT(Requests(game, "LogEvent"),
              ElementsAre("LogEvent 12 ho_chesthos", "LogEvent 5 mg_entrymg", "LogEvent 7 mg_entrymg"));
}

// The same "de" is taken up on iOS and passed over on a PC, and a phone set to "es" falls back to
// "en".
TEST(Handheld, SpeaksThePhonesLanguageIfItCan) {
  const std::tuple<Device, std::string, std::string> cases[] = {
      {Device::PC, "de", "en"}, {Device::IOS, "de", "de"}, {Device::ANDROID, "es", "en"}};
  for (const auto& [device, language, spoken] : cases) {
    Sandbox game({.facts = {.device = device}, .phone_language = language});
    EXPECT_EQ(game.Modules().handheld.Language(), spoken);
  }
}

TEST(BackKey, LeavesOneThingAtATime) {
  for (const auto& [device, key] : BACK_KEYS) {
    SCOPED_TRACE(key);
    Sandbox game({.facts = {.device = device}});
    game.Go("gho_grove_chesthos");
    Back(game);
    EXPECT_EQ(game.Room(), "rm_grove");

    game.Go("gzz_grove_log");
    // The options now lie over the open zone, so the first Back must take away the options alone
    // and the second the zone.
    game.Go("int_button_menu");
    Back(game);
    EXPECT_FALSE(game.Sees("wnd_dialog_options"));
    EXPECT_THAT(game.Zones(), ElementsAre("zz_log"));
    Back(game);
    EXPECT_THAT(game.Zones(), ElementsAre());
    // With nothing left to leave, the key opens the options instead.
    Back(game);
    EXPECT_TRUE(game.CanPress("wnd_dialog_options"));
  }
}

TEST(BackKey, IsEscOnAComputerAndNothingOnAnIphone) {
  for (const auto& [device, closes] : {std::pair{Device::MAC, true}, {Device::IOS, false}}) {
    Sandbox game({.facts = {.device = device}});
    game.Go("gzz_grove_log");
    // This key comes first and must leave the zone open on both devices, so that a zone found
    // closed at the end was closed by Esc.
    game.Drive().Key(engine::KEY_BROWSER_BACK);
    game.Wait(1.5);
    EXPECT_THAT(game.Zones(), ElementsAre("zz_log"));
    game.Drive().Key(engine::KEY_ESCAPE);
    game.Wait(1.5);
    EXPECT_EQ(game.Zones().empty(), closes);
  }
}

TEST(BackKey, LeavesAWonSceneByItsWinDialogAndSoWithThePrize) {
  Sandbox game;
  game.Go("gho_grove_chesthos");
  game.Go("spr_wolf");
  game.Go("spr_owl");
  ASSERT_TRUE(game.Sees("int_dialog_ho"));
  Back(game);
  // One reward is logged though the dialog itself was never pressed: the key leaves through the
  // dialog and does not pass it by.
  EXPECT_THAT(game.log.calls, ElementsAre("reward"));
  EXPECT_EQ(game.Room(), "rm_grove");
}

TEST(BackKey, WaitsForAStepThatPlaysAndForARoomThatOpens) {
  play::Player player(play::SavedAfter(play::CHAPTER_1, {"get_shovel"}, "rm_grove"), "level1");
  bool pressed = false;
  // Esc comes at the first tick at which the blocker is on.
  const auto back_while = [&](std::string blocker) {
    pressed = false;
    // The blocker's name is captured by value because the hook runs at later ticks, when this call
    // and its parameter are gone.
    player.on_tick = [&, blocker] {
      if (pressed || !player.Drive().GetEngine().scene[blocker]->input) return;
      pressed = true;
      player.Drive().Key(engine::KEY_ESCAPE);
    };
  };

  play::Approach(player, "use_shovel1");
  back_while("obj_int_lock");
  play::DoStep(player, "use_shovel1");
  // Without this check the test would also pass if the blocker never came on and no key was sent.
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(player.Done("use_shovel1"));

  back_while("obj_int_lock_room");
  player.Click("int_button_map");
  player.Click("obj_map_btn_achiev");
  player.Settle();
  ASSERT_TRUE(pressed);
  player.on_tick = {};
  EXPECT_EQ(player.Room(), "rm_achievements");
  // The Esc sent while the room was opening did not leave it; the same key, once all has settled,
  // does.
  player.Drive().Key(engine::KEY_ESCAPE);
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_grove");
}

TEST(BackKey, ClosesTheGuideAndTheDiaryBeforeTheMapUnderIt) {
  Sandbox game({.facts = {.device = Device::PC}});
  game.Modules().progress.SetEventDone("get_int_diary");
  const Interface& interface = game.Modules().interface;
  const Names ways_in[] = {{"int_button_guide"}, {"int_button_map", "obj_map_btn_diary"}};
  for (const Names& buttons : ways_in) {
    // Holds what was on top before each press, to be uncovered again in reverse. For the diary
    // that is the state before the map and then the map, so the first Back must show the map and
    // the second what was there before it.
    std::vector<std::optional<std::string>> below;
    for (const std::string& button : buttons) {
      below.push_back(interface.TopModal());
      game.Go(button);
      game.Wait(1);
      ASSERT_NE(interface.TopModal(), below.back()) << button;
    }
    for (; !below.empty(); below.pop_back()) {
      Back(game);
      game.Wait(1);
      EXPECT_EQ(interface.TopModal(), below.back());
    }
  }
}

}  // namespace
}  // namespace game
