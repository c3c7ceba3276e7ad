// The chiffonier's dials in a house of their own, until the chapter's house is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/catalogue.h"
#include "game/levels/level2/chiffonier_puzzle.h"
#include "game/levels/level2/dial_path.h"
#include "game/story/chapter_level.h"
#include "game/story/chapter_room.h"
#include "support/moves.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace game {
namespace {

using level2::DialPath;

constexpr char WIN[] = "win_chiffonier";
const Names GEARS{"use_gear1", "use_gear2", "use_gear3"};

class House : public ChapterRoom {
 public:
  explicit House(Level& level) : ChapterRoom(level, {.name = "house", .on_map = false}), box_(level, *this) {}

 private:
  void InitSteps() override {
    scene.Create(Kind::GROUP, Name());
    scene.Create(Kind::SPRITE, "gzz_house_chiffonier_box", Name())
        .SetRes("assets/levels/common/fx/dot")
        .SetPos({500, 400})
        .SetInput(true);
    // The zone takes the puzzle's address and Init needs the zone that AddZone returns, hence this
    // order. The puzzle is a member, so it lives as long as the room.
    const Zone box = AddZone({.name = "chiffonier_box", .puzzle = &box_});
    box_.Init(box, [] {});
  }
  Layout GetLayout(const std::string&) const override {
    return {"assets/levels/level2/rm_house/zz_chiffonier_box", {}};
  }

  level2::ChiffonierPuzzle box_;
};

// A chapter of one room, whose graph lets the three gears be used in any order and puts the win
// after all of them.
struct HouseContent {
  HouseContent() {
    std::vector<GraphRow> graph;
    for (const std::string& gear : GEARS) graph.push_back({gear, "rm_house"});
    graph.push_back({WIN, "rm_house", GEARS});
    const RoomList rooms{{"rm_house", [](Level& level) { return std::make_unique<House>(level); }}};
    catalogue.levels["house"] = MakeChapter({.name = "house",
                                             .start_room = "rm_house",
                                             .room_names = catalogue.AddRooms(rooms),
                                             .progress_names_room = graph},
                                            {});
  }
  Catalogue catalogue;
};

// HouseContent must stay the first base: bases are constructed in the order they are listed, and
// Player's constructor already needs the finished catalogue.
class Chiffonier : public HouseContent, public play::Player, public testing::Test {
 protected:
  // The gears are saved as done, which leaves the win as the one step still open.
  Chiffonier() : Player(play::SavedInOwnLevel(catalogue, "house", "rm_house", GEARS), "house") { OpenBox(); }

  void OpenBox() {
    Settle();
    Click("gzz_house_chiffonier_box");
    Settle();
  }
  std::string Dial(int n) { return Format("spr_chiffonier_box_button{}", n); }
  // No dial stands at 99, so a missing angle fails the comparison instead of passing for 0.
  double Angle(int n) { return Drive().Object(Dial(n)).Get("angle").Number().value_or(99); }
  DialPath Saved() { return DialPath::Read(Record(WIN)); }
};

TEST_F(Chiffonier, APressTurnsTheOpenLinkedDialsAndTheDragonflyFliesOverTheJoinedOnes) {
  EXPECT_FALSE(CanPress(Dial(1)));
  EXPECT_FALSE(CanPress(Dial(12)));
  EXPECT_NEAR(Angle(2), -4.71, 1e-9);
  Look("chiffonier-start");

  // Each press is one quarter turn: dial 5 goes from -1.57 to -3.14 and stays open, while dial 10
  // goes from -4.71 round to 0 and locks. The dragonfly still stops at 2, because dial 3 beyond it
  // is open.
  Click(Dial(2));  // dial 2 comes round to 0, and turns 5 and 10 with it
  WaitUntilFree();
  EXPECT_DOUBLE_EQ(Angle(2), 0);
  EXPECT_NEAR(Angle(5), -3.14, 1e-9);
  EXPECT_DOUBLE_EQ(Angle(10), 0);
  EXPECT_FALSE(CanPress(Dial(2)));
  EXPECT_EQ(Saved().Dragonfly(), 2);
  EXPECT_EQ(Center("spr_chiffonier_box_dragonfly"), Center(Dial(2)));

  Restart();
  OpenBox();
  EXPECT_EQ(Saved().Dragonfly(), 2);
  EXPECT_NEAR(Angle(5), -3.14, 1e-9);
  EXPECT_FALSE(CanPress(Dial(10)));
  EXPECT_EQ(Center("spr_chiffonier_box_dragonfly"), Center(Dial(2)));

  play::Solve(*this, "chiffonier");
  Look("chiffonier-won");
  EXPECT_TRUE(Done(WIN));
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

// The reset has to undo the linked dials too, so dial 10, locked at 0 by the press on dial 2, can
// be pressed again. Dial 3 then stands at -1.57, which is no win angle, and the skip brings it to
// 0; had it stood at its other win angle, -3.14, the skip would have left it there.
TEST_F(Chiffonier, AResetTurnsTheDialsBackAndASkipOpensTheBox) {
  Click(Dial(2));
  WaitUntilFree();
  Reset();
  WaitUntilFree();
  EXPECT_NEAR(Angle(2), -4.71, 1e-9);
  EXPECT_EQ(Saved().Dragonfly(), 1);
  EXPECT_TRUE(CanPress(Dial(10)));

  WaitForTheSkip();
  Skip();
  Settle();
  EXPECT_TRUE(Done(WIN));
  EXPECT_DOUBLE_EQ(Angle(3), 0);
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace game
