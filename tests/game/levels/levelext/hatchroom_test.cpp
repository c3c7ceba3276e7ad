// The lock of the cellar hatch, in the story (whose bucket leads back to the entry hall, a stand-in here) and
// in its replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/hatch_graph.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "support/moves.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::Arrangement;
using game::levelext::HatchGraph;
using testing::Contains;
using testing::IsEmpty;

constexpr double SKIP_RECHARGE = 31;

const game::Catalogue& WithEntryHall() {
  static const game::Catalogue catalogue =
      levelext::ChapterExtOf({{"mg_hatchroom", game::InStory(game::levelext::MakeHatchRoom)},
                              {"rm_entryhall", levelext::HostStandIn("entryhall", {}, {})}});
  return catalogue;
}

// The start with pieces 13 and 17 exchanged: 17 is off its slot.
std::vector<int> SeventeenAway() {
  std::vector<int> slots;
  const Arrangement start = HatchGraph::Start();
  for (int piece = 1; piece <= HatchGraph::SIZE; ++piece) slots.push_back(start.SlotOf(piece));
  std::swap(slots[12], slots[16]);
  return slots;
}

class HatchRoom : public VariantTest {
 protected:
  HatchRoom() : VariantTest("mg") {}

  drive::DriverOptions Here(drive::DriverOptions options, int width = engine::NARROW_WIDTH) const {
    if (InStory()) options.catalogue = &WithEntryHall();
    options.width = width;
    return options;
  }
  drive::DriverOptions With(const std::vector<int>& slots) const {
    Value record;
    record["start"] = 1;
    record["state"] = Value::ListOf(slots);
    return Here(SavedWith(std::move(record)));
  }

  std::string Piece(int n) const { return Name("spr", engine::Format("object{}", n)); }
  double Alpha(Player& player, const std::string& name) const {
    return player.Drive().Object(name).Get("alpha").Number().value_or(-1);
  }
  Arrangement State(Player& player) const {
    return Arrangement::Read(player.Record(win).Get("state"), HatchGraph::Start());
  }
  int Shines(Player& player) const { return player.Drive().Audio().TimesPlayed("aud_shine_element1"); }
  void Press(Player& player, int piece) const {
    player.Click(Piece(piece));
    player.Settle();
  }

  // The links that are lit, as pairs of slots: those of the selected slot, or those of its way home.
  std::vector<std::pair<int, int>> LitLinks(Player& player, const char* mark = "link") const {
    std::vector<std::pair<int, int>> lit;
    for (const auto& [a, b] : HatchGraph::Links()) {
      if (Alpha(player, Name("spr", engine::Format("{}{}_{}", mark, a, b))) == 1) lit.emplace_back(a, b);
    }
    return lit;
  }
  std::vector<std::pair<int, int>> LitWay(Player& player) const { return LitLinks(player, "way"); }
  std::vector<int> Selected(Player& player) const {
    std::vector<int> selected;
    for (int n = 1; n <= HatchGraph::SIZE; ++n) {
      if (Alpha(player, Piece(n) + "_light_click") > 0) selected.push_back(n);
    }
    return selected;
  }
  // The slot that the gold ring marks as the selected piece's home, or 0 while it is out.
  int Goal(Player& player, const std::vector<Vec2>& slots) const {
    const std::string goal = Name("spr", "goal");
    if (Alpha(player, goal) != 1) return 0;
    const Vec2 at = player.Center(goal);
    for (int slot = 1; slot <= HatchGraph::SIZE; ++slot) {
      if (std::abs(at.x - slots[slot - 1].x) < 0.01 && std::abs(at.y - slots[slot - 1].y) < 0.01) return slot;
    }
    return -1;
  }
  // Each piece stands on its slot's place, wears its home light exactly when home and its green ring exactly
  // when one groove from home; the count over the plate says how many are home.
  void ExpectShows(Player& player, const Arrangement& state, const std::vector<Vec2>& slots) const {
    int home = 0;
    for (int n = 1; n <= HatchGraph::SIZE; ++n) {
      const Vec2 at = player.Center(Piece(n)), slot = slots[state.SlotOf(n) - 1];
      EXPECT_NEAR(at.x, slot.x, 0.01) << n;
      EXPECT_NEAR(at.y, slot.y, 0.01) << n;
      EXPECT_EQ(Alpha(player, Piece(n) + "_light"), state.SlotOf(n) == n ? 1 : 0) << n;
      EXPECT_EQ(Alpha(player, Piece(n) + "_light_near"), HatchGraph::Linked(state.SlotOf(n), n) ? 1 : 0) << n;
      home += state.SlotOf(n) == n;
    }
    EXPECT_TRUE(player.Sees(Name("txt", "home")));
    EXPECT_EQ(player.Drive().Object(Name("txt", "home")).Get("param0").Text(), engine::Format("{}", home));
  }
  std::vector<Vec2> Slots(Player& player) const {
    const Arrangement start = HatchGraph::Start();
    std::vector<Vec2> slots;
    for (int slot = 1; slot <= HatchGraph::SIZE; ++slot)
      slots.push_back(player.Center(Piece(start.PieceIn(slot))));
    return slots;
  }
  // The rules and the reset stand where every other puzzle has them. The menu level has neither.
  void ExpectButtonsAtHome(Player& player) const {
    for (const char* button : {"info", "reset"}) {
      if (!InStory()) continue;
      const Value impl = player.Drive().Object(engine::Format("obj_int_button_{}_impl", button));
      EXPECT_EQ(impl.Get("pos_x").Number(), 0) << button;
      EXPECT_EQ(impl.Get("pos_y").Number(), 0) << button;
      EXPECT_EQ(impl.Get("scale_x").Number(), 1) << button;
    }
  }

  // The story stays at the open cellar until the bucket is taken, which leads back to the hall; the replay
  // goes back to the mystery room. Either way the buttons are back in their places.
  void ExpectWon(Player& player, int width) const {
    player.Settle();
    EXPECT_THAT(player.Misses(), IsEmpty());
    EXPECT_FALSE(player.Locked());
    if (InStory()) {
      EXPECT_TRUE(player.Done(win));
      EXPECT_EQ(player.Room(), room);
      EXPECT_FALSE(player.Exists(Name("obj", "objects")));
      EXPECT_FALSE(player.CanPress(Player::SKIP_BUTTON));
      ASSERT_TRUE(player.CanPress(Name("spr", "bucket")));
      player.Look(engine::Format("{}-won-{}", word, width));
      player.Click(Name("spr", "bucket"));
      player.Settle();
      EXPECT_TRUE(player.Done("get_bucket"));
      EXPECT_THAT(player.Inventory(), Contains("inv_bucket"));
    }
    EXPECT_EQ(player.Room(), WonRoom("rm_entryhall"));
    ExpectButtonsAtHome(player);
  }
};

PLAY_IN_STORY_AND_REPLAY(HatchRoom, "hatchroom");

// By pointer alone, the story on the wide screen and the replay on the narrow one, with a restart during a
// selection: the pieces come back where they were saved, and nothing is selected.
TEST_P(HatchRoom, IsWonByPointerAndResumedAfterARestart) {
  const int width = InStory() ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
  Player player(Here(Unplayed(), width), LevelName());
  player.Settle();
  const std::vector<Vec2> slots = Slots(player);
  ExpectShows(player, HatchGraph::Start(), slots);
  EXPECT_EQ(Shines(player), 0) << "piece 17 is home from the start, quietly";
  EXPECT_EQ(player.Drive().Object("obj_int_button_info_impl").Get("scale_x").Number(), -1);
  player.Look(word + "-start-" + std::to_string(width));

  for (int move = 0; move < 4; ++move) MakeMove(player, word);
  player.Settle();
  const Arrangement saved = State(player);
  Press(player, 1);
  player.Look(word + "-selected-" + std::to_string(width));
  player.Restart();
  player.Settle();
  EXPECT_EQ(State(player).Write().ToJson(), saved.Write().ToJson());
  ExpectShows(player, saved, slots);
  EXPECT_THAT(Selected(player), IsEmpty());
  EXPECT_THAT(LitLinks(player), IsEmpty());

  Solve(player, word);
  ExpectWon(player, width);
}

// A piece whose slot is not linked to the selected one's takes the selection; a linked one changes places.
// The links of the selected piece's slot are lit, a gold ring marks its home, and a piece coming home chimes
// once a move.
TEST_P(HatchRoom, PiecesChangePlacesAlongLinksOnly) {
  using Links = std::vector<std::pair<int, int>>;
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  const Value start = player.Record(win).Get("state");
  const std::vector<Vec2> slots = Slots(player);

  Press(player, 6);  // on slot 18
  EXPECT_THAT(Selected(player), testing::ElementsAre(6));
  EXPECT_THAT(LitLinks(player),
              testing::UnorderedElementsAreArray(Links{{1, 18}, {6, 18}, {13, 18}, {18, 23}}));
  EXPECT_EQ(Goal(player, slots), 6) << "the ring marks where the selected piece belongs";
  EXPECT_THAT(LitWay(player), testing::ElementsAre(std::pair{6, 18}));
  Press(player, 1);  // on slot 4, which 18 does not reach
  EXPECT_THAT(Selected(player), testing::ElementsAre(1));
  EXPECT_THAT(LitLinks(player), testing::UnorderedElementsAreArray(Links{{4, 5}, {4, 17}}));
  EXPECT_EQ(Goal(player, slots), 1);
  EXPECT_THAT(LitWay(player),
              testing::UnorderedElementsAreArray(Links{{4, 17}, {17, 19}, {8, 19}, {6, 8}, {1, 6}}))
      << "the trail goes the whole way, through 17 where nothing goes round it";
  EXPECT_EQ(player.Record(win).Get("state").ToJson(), start.ToJson()) << "nothing moved";
  Press(player, 1);
  EXPECT_THAT(Selected(player), IsEmpty());
  EXPECT_THAT(LitLinks(player), IsEmpty());
  EXPECT_THAT(LitWay(player), IsEmpty());
  EXPECT_EQ(Goal(player, slots), 0);
  Press(player, 17);
  EXPECT_EQ(Goal(player, slots), 0) << "a piece at home needs no ring";
  EXPECT_THAT(LitWay(player), IsEmpty());
  Press(player, 17);

  // 6 and 18 stand on each other's slots.
  Press(player, 6);
  Press(player, 18);
  EXPECT_EQ(Goal(player, slots), 0) << "a swap ends the selection";
  EXPECT_THAT(LitWay(player), IsEmpty());
  EXPECT_EQ(State(player).SlotOf(6), 6);
  EXPECT_EQ(State(player).SlotOf(18), 18);
  EXPECT_EQ(Alpha(player, Piece(6) + "_light"), 1);
  EXPECT_EQ(Alpha(player, Piece(18) + "_light"), 1);
  EXPECT_EQ(Shines(player), 1) << "two pieces home, one chime";
  EXPECT_THAT(Selected(player), IsEmpty());
  EXPECT_THAT(LitLinks(player), IsEmpty());

  Press(player, 18);
  Press(player, 6);
  EXPECT_EQ(State(player).SlotOf(6), 18);
  EXPECT_EQ(Alpha(player, Piece(6) + "_light"), 0);
  EXPECT_EQ(Alpha(player, Piece(18) + "_light"), 0);
  EXPECT_EQ(Shines(player), 1) << "leaving home is silent";
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A reset puts the hatch back as it was found, at once, ending a selection; it chimes only when it brings
// piece 17 home.
TEST_P(HatchRoom, TheResetPutsThePiecesBack) {
  for (const bool away : {false, true}) {
    SCOPED_TRACE(away ? "17 away" : "17 home");
    Player player(away ? With(SeventeenAway()) : Here(Unplayed()), LevelName());
    player.Settle();
    std::vector<Vec2> slots = Slots(player);  // 13 and 17 have traded: their slots are 5 and 17
    if (away) std::swap(slots[4], slots[16]);
    Press(player, 2);
    const int shines = Shines(player);
    player.Reset();
    player.Wait(0.05);
    EXPECT_EQ(State(player).Write().ToJson(), HatchGraph::Start().Write().ToJson());
    ExpectShows(player, HatchGraph::Start(), slots);
    EXPECT_THAT(Selected(player), IsEmpty());
    EXPECT_THAT(LitLinks(player), IsEmpty());
    EXPECT_THAT(LitWay(player), IsEmpty());
    EXPECT_EQ(Goal(player, slots), 0);
    EXPECT_EQ(Shines(player), shines + (away ? 1 : 0));
  }
}

// The story's skip slides every piece home within 0.6 s, and the lock opens 1.5 s after the press.
TEST_P(HatchRoom, TheSkipSlidesThePiecesHome) {
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  const std::vector<Vec2> slots = Slots(player);
  player.Wait(SKIP_RECHARGE);
  ASSERT_EQ(player.CanPress(Player::SKIP_BUTTON), InStory());
  if (!InStory()) return;
  Press(player, 3);
  player.Skip();
  player.Wait(0.65);
  EXPECT_TRUE(player.Locked());
  EXPECT_THAT(Selected(player), IsEmpty());
  EXPECT_EQ(Goal(player, slots), 0);
  for (int n = 1; n <= HatchGraph::SIZE; ++n)
    EXPECT_NEAR(player.Center(Piece(n)).x, slots[n - 1].x, 0.01) << n;
  player.Wait(0.8);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_win_hatchroom"), 0) << "the pieces rest first";
  player.Wait(0.1);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_win_hatchroom"), 1);
  EXPECT_FALSE(player.Done(win));
  // The count is gone before the rising plate reaches it: none of it is drawn over the plate.
  ASSERT_TRUE(player.Await(
      [&] { return player.Drive().Object(Name("obj", "objects")).Get("pos_y").Number().value_or(0) < -40; }));
  EXPECT_EQ(player.ShownAlpha(Name("txt", "home")), 0);
  ExpectWon(player, engine::NARROW_WIDTH);
}

// A game saved as won in its room: the story shows the open cellar with the bucket, or without it once it is
// taken, and no frame; the replay leads back to the mystery room.
TEST_P(HatchRoom, AWonGameSavedInItsRoomShowsTheOpenCellar) {
  ExpectWonGamesSaved([&](drive::DriverOptions options) { return Here(std::move(options)); }, "get_bucket",
                      [&](Player& player, bool taken) {
                        EXPECT_FALSE(player.Exists(Name("obj", "objects")));
                        EXPECT_EQ(player.CanPress(Name("spr", "bucket")), !taken);
                      });
}

// Any order of the 23 that is not solved reads back as saved; anything else as the hatch was found.
TEST(HatchGraph, LinksBothWaysAndReadsOnlyOrders) {
  EXPECT_EQ(HatchGraph::Links().size(), 31u);
  for (const auto& [a, b] : HatchGraph::Links()) EXPECT_TRUE(HatchGraph::Linked(b, a)) << a << "-" << b;
  EXPECT_FALSE(HatchGraph::Linked(2, 3));
  EXPECT_FALSE(HatchGraph::Linked(0, 1));
  const Arrangement start = HatchGraph::Start();
  for (int n = 1; n <= HatchGraph::SIZE; ++n) EXPECT_EQ(start.SlotOf(n) == n, n == 17) << n;
  const Value away = Value::ListOf(SeventeenAway());
  EXPECT_EQ(Arrangement::Read(away, start).Write().ToJson(), away.ToJson());
  std::vector<int> twice = SeventeenAway();
  twice[0] = twice[1];
  std::vector<int> solved;
  for (int n = 1; n <= HatchGraph::SIZE; ++n) solved.push_back(n);
  for (const Value& bad :
       {Value(), Value::ListOf(twice), Value::ListOf(solved), Value::ListOf(std::vector{1, 2})})
    EXPECT_EQ(Arrangement::Read(bad, start).Write().ToJson(), start.Write().ToJson()) << bad.ToJson();
}

// The way home keeps off the slots of pieces at home where another way leads round them, even a longer one,
// and passes them only where nothing does. Followed swap by swap, the ways clear the whole plate.
TEST(HatchGraph, LeadsEachPieceHomeRoundThePiecesAtHome) {
  using Way = std::vector<int>;
  // 15 on 14, 14 on 19, 19 on 15; the rest, 21 among them, at home.
  std::vector<int> slots;
  for (int n = 1; n <= HatchGraph::SIZE; ++n) slots.push_back(n);
  slots[14] = 14, slots[13] = 19, slots[18] = 15;
  const Arrangement round(slots);
  EXPECT_EQ(HatchGraph::WayHome(round, 15), (Way{14, 19, 15})) << "not by 21, which is home";
  EXPECT_EQ(HatchGraph::WayHome(round, 14), (Way{19, 14}));
  EXPECT_EQ(HatchGraph::WayHome(round, 21), Way{});
  const Arrangement start = HatchGraph::Start();
  EXPECT_EQ(HatchGraph::WayHome(start, 2), (Way{22, 8, 19, 17, 5, 16, 9, 2})) << "17 is the only way across";

  // Always the lowest piece away from home, then always the highest: each plays out and ends solved.
  for (const bool lowest : {true, false}) {
    Arrangement now = start;
    int swaps = 0;
    while (!now.Solved() && swaps < 1000) {
      int piece = lowest ? 1 : HatchGraph::SIZE;
      while (now.SlotOf(piece) == piece) piece += lowest ? 1 : -1;
      const Way way = HatchGraph::WayHome(now, piece);
      ASSERT_GE(way.size(), 2u);
      for (std::size_t step = 1; step < way.size(); ++step, ++swaps) {
        ASSERT_TRUE(HatchGraph::Linked(way[step - 1], way[step]));
        now.Swap(piece, now.PieceIn(way[step]));
      }
      EXPECT_EQ(now.SlotOf(piece), piece);
    }
    EXPECT_TRUE(now.Solved()) << (lowest ? "lowest" : "highest") << " first, after " << swaps;
  }
}

}  // namespace
}  // namespace play
