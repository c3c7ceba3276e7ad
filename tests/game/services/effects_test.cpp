/*
 * Runs the effects service in a sandbox game and checks named delays, the pick-up effect and typed
 * text by letting game time pass and then looking at the scene. Each test builds its own game, so
 * no timer or object carries over.
 */
#include "game/services/effects.h"

#include <gmock/gmock.h>

#include "game/rules/sandbox.h"

namespace game {
namespace {

TEST(Effects, ANamedDelayIsReplacedAndWaitsWithItsParent) {
  Sandbox game;
  Effects& effects = game.Modules().effects;
  Names ran;
  effects.DelayFunc(
      1, [&] { ran.push_back("first"); }, "rm_grove", "tmr_shot");
  effects.DelayFunc(
      2, [&] { ran.push_back("second"); }, "rm_grove", "tmr_shot");
  // The 3 s spent away are longer than the 2 s delay, so an empty list there shows that the timer
  // rests with rm_grove.
  game.Go("grm_grove_wintercastle");
  game.Wait(3);
  EXPECT_THAT(ran, testing::IsEmpty());
  game.Go("grm_wintercastle_grove");
  game.Wait(2);
  EXPECT_THAT(ran, testing::ElementsAre("second"));
  EXPECT_FALSE(game.Exists("tmr_shot"));
}

TEST(Effects, ThePickUpDissolvesInPlaceAndOutlivesItsObject) {
  Sandbox game;
  game.Go("gzz_grove_log");
  const Vec2 place = game["spr_axe"].ScreenPos();
  bool done = false;
  game.Modules().effects.PlayEffectHO("spr_axe", [&] { done = true; });
  game["spr_axe"].Delete();
  game.Wait(0.15);
  game.Look("pick_up");
  EXPECT_TRUE(game.Sees("spr_axe_effect"));
  EXPECT_EQ(game["spr_axe_effect"].ScreenPos(), place);
  game.Wait(0.2);
  EXPECT_TRUE(done);
  EXPECT_FALSE(game.Exists("spr_axe_effect") || game.Exists("pfx_effect_ho_spr_axe"));
}

TEST(Effects, TheTypewriterTypesWholeLettersInItsTimeAndEndsOnce) {
  Sandbox game;
  Effects& effects = game.Modules().effects;
  const Object line = game.Modules().scene.Create(Kind::TEXT, "txt_line", "rm_grove");
  std::string text;
  // The letter takes two bytes in UTF-8, so the text is 302 bytes long and an odd size would mean
  // a letter cut in half.
  for (int i = 0; i < 151; ++i) text += "ж";
  int ends = 0;
  effects.PrintText("txt_line", text, 1, [&] { ++ends; });
  // At 60 ticks a second the last check comes after 57 ticks, 0.95 s into the 1 s of typing, when
  // some text must still be lacking.
  for (int tick = 0; tick < 58; ++tick) {
    EXPECT_EQ(line.ShownText().size() % 2, 0);
    EXPECT_LT(line.ShownText().size(), text.size());
    game.Drive().GetEngine().Tick();
  }
  game.Wait(0.1);
  EXPECT_EQ(line.ShownText(), text);
  // Showing a text that has already ended must not call its end again.
  effects.ShowText("txt_line");
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace game
