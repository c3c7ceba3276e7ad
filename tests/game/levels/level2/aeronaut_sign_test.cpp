// The aeronaut sign, the pier's composite item whose close-up holds a puzzle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/moves.h"
#include "support/player.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace game {
using engine::Value;
namespace {

constexpr char WIN[] = "win_aeronautsign";
constexpr char PANEL[] = "deploy_inv_aeronautsign";

// On the pier, with the sign and its last piece in the bar.
class AeronautSign : public play::Player, public testing::Test {
 protected:
  AeronautSign()
      : Player(play::SavedAfter(play::CHAPTER_2, {"get_aeronautsign", "get_airshipsymbol"}, "rm_pier"),
               "level2") {
    Settle();
  }

  void OpenSign() {
    play::ShowItem(*this, "inv_aeronautsign");
    Click("inv_aeronautsign");
    Settle();
  }
  void PlaceSymbol() {
    play::ShowItem(*this, "inv_airshipsymbol");
    Drag("inv_airshipsymbol", "obj_deploy_inv_aeronautsign_use_airshipsymbol");
    Settle();
  }
  bool FrameShown() { return Sees(Player::RESET_BUTTON); }
};

TEST_F(AeronautSign, TheSymbolStartsThePuzzleWhichIsWonAndGivesTheEmblem) {
  OpenSign();
  EXPECT_FALSE(FrameShown());
  Look("aeronautsign-without-symbol");
  PlaceSymbol();
  EXPECT_TRUE(Done("use_airshipsymbol"));
  EXPECT_TRUE(FrameShown());
  Look("aeronautsign-in-play");

  play::MakeMove(*this, "aeronautsign");
  const Value played = Record(WIN).Get("state");
  Restart();
  Settle();
  OpenSign();
  EXPECT_EQ(Record(WIN).Get("state"), played);
  EXPECT_TRUE(FrameShown());

  play::Solve(*this, "aeronautsign");
  Settle();
  Look("aeronautsign-won");
  EXPECT_FALSE(FrameShown());
  Click("spr_deploy_inv_aeronautsign");
  Settle();
  EXPECT_THAT(Inventory(), testing::Contains("inv_aeronautemblem"));
  EXPECT_THAT(Inventory(), testing::Not(testing::Contains("inv_aeronautsign")));
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

TEST_F(AeronautSign, AResetPutsThePiecesBackAndTheSkipMakesTheSignWhole) {
  OpenSign();
  PlaceSymbol();
  const Value start = Record(WIN).Get("state");
  play::MakeMove(*this, "aeronautsign");
  ASSERT_NE(Record(WIN).Get("state"), start);
  Reset();
  WaitUntilFree();
  EXPECT_EQ(Record(WIN).Get("state"), start);

  WaitForTheSkip();
  Skip();
  Settle();
  EXPECT_TRUE(Done(WIN));
  EXPECT_EQ(Record(WIN).Get("state"), *Value::FromJson("[1, 2, 3, 4, 5, 6, 7, 8, 9]"));
  EXPECT_TRUE(CanPress("spr_deploy_inv_aeronautsign"));
}

// However the panel closes, the frame goes with it; and its buttons do nothing under another panel.
TEST_F(AeronautSign, TheFrameLeavesWithThePanel) {
  OpenSign();
  PlaceSymbol();
  Click("obj_int_button_map_button");
  Settle();
  // Its buttons take no press as they fade away with it.
  EXPECT_FALSE(CanPress(Player::SKIP_BUTTON) || CanPress(Player::RESET_BUTTON));
  EXPECT_TRUE(Await([this] { return !FrameShown() && !Sees(PANEL); }, 1));
  Click("obj_map_btn_close");
  Settle();
  EXPECT_FALSE(FrameShown());
  EXPECT_FALSE(CanPress(Player::SKIP_BUTTON));
  EXPECT_TRUE(CanPress("obj_int_button_hint_button"));
  EXPECT_FALSE(Locked());

  // Back in the panel, the puzzle's buttons are there again and work.
  OpenSign();
  EXPECT_TRUE(FrameShown());
  WaitForTheSkip();
  Skip();
  Settle();
  EXPECT_TRUE(Done(WIN));
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace game
