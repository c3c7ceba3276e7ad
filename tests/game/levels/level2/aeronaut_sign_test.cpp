// The aeronaut sign, with chapter 2's composite items, on a pier of its own until the chapter's pier is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/catalogue.h"
#include "game/levels/level2/level2_inv.h"
#include "game/levels/level2/progress_graph.h"
#include "game/story/chapter_level.h"
#include "game/story/chapter_room.h"
#include "support/moves.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace game {
namespace {

constexpr char WIN[] = "win_aeronautsign";
constexpr char PANEL[] = "deploy_inv_aeronautsign";

class Pier : public ChapterRoom {
 public:
  explicit Pier(Level& level) : ChapterRoom(level, {.name = "pier", .on_map = false}) {}

 private:
  void InitSteps() override {
    scene.Create(Kind::GROUP, Name());
    for (const auto& [item, x] : {std::pair{"aeronautsign", 300}, std::pair{"airshipsymbol", 600}}) {
      scene.Create(Kind::SPRITE, Format("spr_pier_{}", item), Name())
          .SetRes(Format("assets/items/{}", item))
          .SetPos({double(x), 400})
          .SetInput(true);
    }
    Get({.item = "aeronautsign", .composite = true});
    Get({.item = "airshipsymbol"});
  }
  Layout GetLayout(const std::string&) const override { return {}; }
};

struct PierContent {
  PierContent() {
    const RoomList rooms{{"rm_pier", [](Level& level) { return std::make_unique<Pier>(level); }}};
    catalogue.levels["pier"] = MakeChapter({.name = "pier",
                                            .start_room = "rm_pier",
                                            .room_names = catalogue.AddRooms(rooms),
                                            .progress_names_room = level2::ProgressGraph()},
                                           level2::MakeCompositeItems);
  }
  Catalogue catalogue;
};

class AeronautSign : public PierContent, public play::Player, public testing::Test {
 protected:
  AeronautSign() : Player(play::SavedInOwnLevel(catalogue, "pier", "rm_pier"), "pier") {
    Settle();
    Click("spr_pier_aeronautsign");
    Click("spr_pier_airshipsymbol");
    Settle();
  }

  void OpenSign() {
    Click("inv_aeronautsign");
    Settle();
  }
  void PlaceSymbol() {
    Drag("inv_airshipsymbol", "obj_deploy_inv_aeronautsign_use_airshipsymbol");
    Settle();
  }
  bool FrameShown() { return Sees("obj_int_button_reset_impl"); }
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
  Click("obj_int_button_reset_impl");
  WaitUntilFree();
  EXPECT_EQ(Record(WIN).Get("state"), start);

  Wait(31);  // the skip recharges
  Click("obj_int_button_skip_impl");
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
  EXPECT_FALSE(FrameShown());
  EXPECT_FALSE(Sees(PANEL));
}

}  // namespace
}  // namespace game
