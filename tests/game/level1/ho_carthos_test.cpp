/*
 * Lifts covers in the carriage's pair game and compares what is drawn with the saved record. The
 * fixture starts each test in the settled scene; a restart in the middle of a pick shows whether
 * panel and record still agree.
 */
#include <gtest/gtest.h>

#include "support/player.h"
#include "support/saved_game.h"

namespace play {
namespace {

class Carriage : public testing::Test {
 protected:
  Carriage() { player.Settle(); }

  void Lift(const std::string& half) { player.Click("spr_carthos_overlap_" + half); }
  Value Saved(const char* field) { return player.Record("win_carthos").Get(field); }
  // Nothing is waited for before the restart, so the lift just made is still under way when the
  // game closes.
  void RestartAtOnce() {
    player.Restart();
    player.Settle();
  }

  Player player{SavedBefore("win_carthos", "ho_carthos"), "level1"};
};

TEST_F(Carriage, AMissCoversBothAgain) {
  const Vec2 cover = player.Center("spr_carthos_overlap_cup_2");
  const Vec2 letter = player.Center("spr_carthos_letter_2");
  Lift("cup_2");
  Lift("letter_2");
  player.Wait(0.5);
  player.Look("carthos-miss");
  player.Settle();

  // The places are compared exactly, so a miss may not leave a cover or a letter even slightly
  // shifted.
  EXPECT_EQ(player.Center("spr_carthos_overlap_cup_2"), cover);
  EXPECT_EQ(player.Center("spr_carthos_letter_2"), letter);
  EXPECT_TRUE(player.CanPress("spr_carthos_overlap_cup_2"));
  EXPECT_TRUE(player.CanPress("spr_carthos_overlap_letter_2"));
  // A miss takes nothing off the count, which still stands at six pairs.
  EXPECT_EQ(Saved("couples_count").Int(), 6);
}

TEST_F(Carriage, PanelAndHintAgreeWhenTheGameIsClosedInMidPick) {
  Lift("cup_1");
  RestartAtOnce();
  EXPECT_EQ(Saved("choose").Text(), "cup");
  EXPECT_TRUE(player.Sees("spr_carthos_silhouette_cup_1"));
  EXPECT_FALSE(player.CanPress("spr_carthos_overlap_cup_1"));

  Lift("cup_2");
  RestartAtOnce();
  EXPECT_EQ(Saved("choose").Text(), "");
  // The second cup completes the pair, so the count goes from 6 to 5 although its animation was
  // cut short.
  EXPECT_EQ(Saved("couples_count").Int(), 5);
  EXPECT_FALSE(player.Sees("spr_carthos_silhouette_cup_1"));

  Lift("rake_1");
  Lift("spoon_1");
  RestartAtOnce();
  // Rake and spoon do not match. The record holds no open pick, and the rake is covered again.
  EXPECT_EQ(Saved("choose").Text(), "");
  EXPECT_TRUE(player.CanPress("spr_carthos_overlap_rake_1"));
}

}  // namespace
}  // namespace play
