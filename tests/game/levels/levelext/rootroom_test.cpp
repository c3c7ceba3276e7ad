// The tower under the roots, in the story (whose fork leads back to the ghost forest, a stand-in here) and in
// its replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "game/levels/levelext/tower_board.h"
#include "game/puzzle/variant.h"
#include "support/moves.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::levelext::TowerBoard;
using testing::Contains;
using testing::IsEmpty;

constexpr double SKIP_RECHARGE = 31;
constexpr Vec2 PLACES[4][3]{
    {{284, 208}, {736, 212}, {511, 602}},
    {{334, 237}, {689, 239}, {511, 545}},
    {{383, 265}, {639, 267}, {511, 488}},
    {{433, 293}, {589, 294}, {511, 431}},
};
constexpr Vec2 MIDDLE{512, 341};

const game::Catalogue& WithTheForest() {
  static const game::Catalogue catalogue =
      levelext::ChapterExtOf({{"mg_rootroom", game::InStory(game::levelext::MakeRootRoom)},
                              {"rm_ghostforest", levelext::HostStandIn("ghostforest", {}, {})}});
  return catalogue;
}

TowerBoard BoardOf(std::initializer_list<int> posts) {
  TowerBoard board;
  int chip = 0;
  for (const int post : posts) board.Move(++chip, post);
  return board;
}

class RootRoom : public VariantTest {
 protected:
  RootRoom() : VariantTest("mg") {}

  drive::DriverOptions Here(drive::DriverOptions options, int width = engine::NARROW_WIDTH) const {
    if (InStory()) options.catalogue = &WithTheForest();
    options.width = width;
    return options;
  }
  drive::DriverOptions With(const TowerBoard& board) const {
    Value record;
    record["start"] = 1;
    record["state"] = board.Write();
    return Here(SavedWith(std::move(record)));
  }

  std::string Chip(int n) const { return Name("spr", engine::Format("chip_{}", n)); }
  std::string Target(int n, int post) const { return Name("obj", engine::Format("but_{}_{}", n, post)); }
  double Alpha(Player& player, const std::string& name) const {
    return player.Drive().Object(name).Get("alpha").Number().value_or(-1);
  }
  TowerBoard Board(Player& player) const { return TowerBoard::Read(player.Record(win).Get("state")); }
  void Press(Player& player, const std::string& name) const {
    player.Click(name);
    player.Settle();
  }
  std::vector<int> Pressable(Player& player) const {
    std::vector<int> chips;
    for (int n = 1; n <= 4; ++n) {
      if (player.CanPress(Chip(n))) chips.push_back(n);
    }
    return chips;
  }
  std::vector<std::pair<int, int>> Targets(Player& player) const {
    std::vector<std::pair<int, int>> targets;
    for (int n = 1; n <= 4; ++n) {
      for (int post = 1; post <= 3; ++post) {
        if (player.CanPress(Target(n, post))) targets.emplace_back(n, post);
      }
    }
    return targets;
  }
  // The chips at their places on their posts, none selected, and those that can move take presses.
  void ExpectShows(Player& player, const TowerBoard& board) const {
    const Vec2 middle = player.Center(Name("spr", "door"));
    std::vector<int> movable;
    for (int n = 1; n <= 4; ++n) {
      const Vec2 at = player.Center(Chip(n)) - middle, place = PLACES[n - 1][board.PostOf(n) - 1] - MIDDLE;
      EXPECT_NEAR(at.x, place.x, 0.01) << n;
      EXPECT_NEAR(at.y, place.y, 0.01) << n;
      EXPECT_EQ(Alpha(player, Chip(n) + "_focus"), 0) << n;
      if (board.Movable(n)) movable.push_back(n);
    }
    EXPECT_EQ(Pressable(player), movable);
    EXPECT_THAT(Targets(player), IsEmpty());
  }

  // The story stays at the open hollow until the fork is taken, which leads back to the forest; the replay
  // goes back to the mystery room.
  void ExpectWon(Player& player, int width) const {
    player.Settle();
    EXPECT_THAT(player.Misses(), IsEmpty());
    EXPECT_FALSE(player.Locked());
    if (BackInMysteryRoom(player)) return;
    EXPECT_TRUE(player.Done(win));
    EXPECT_EQ(player.Room(), room);
    EXPECT_FALSE(player.Exists(Name("spr", "door")));
    EXPECT_FALSE(player.CanPress(Player::SKIP_BUTTON));
    ASSERT_TRUE(player.CanPress(Name("spr", "fork")));
    player.Look(engine::Format("{}-won-{}", word, width));
    player.Click(Name("spr", "fork"));
    player.Settle();
    EXPECT_TRUE(player.Done("get_fork"));
    EXPECT_THAT(player.Inventory(), Contains("inv_fork"));
    EXPECT_EQ(player.Room(), "rm_ghostforest");
  }
};

PLAY_IN_STORY_AND_REPLAY(RootRoom, "rootroom");

// By pointer alone, in 15 moves, with a restart during a selection: the chips come back on their saved posts,
// with nothing selected.
TEST_P(RootRoom, IsWonByPointerAndResumedAfterARestart) {
  const int width = InStory() ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
  Player player(Here(Unplayed(), width), LevelName());
  player.Settle();
  ExpectShows(player, TowerBoard());
  player.Look(word + "-start-" + std::to_string(width));
  for (int move = 0; move < 5; ++move) MakeMove(player, word);
  player.Settle();
  const TowerBoard saved = Board(player);
  Press(player, Chip(3));
  player.Look(word + "-selected-" + std::to_string(width));
  player.Restart();
  player.Settle();
  EXPECT_EQ(Board(player).Write().ToJson(), saved.Write().ToJson());
  ExpectShows(player, saved);

  int moves = 5;
  for (; !player.Done(win) && player.Room() == room && moves < 20; ++moves) MakeMove(player, word);
  EXPECT_EQ(moves, 15);
  ExpectWon(player, width);
}

// A chip goes only where no smaller one lies, through the middle at an even pace, to the place that glowed
// when it was chosen; another chip may be chosen while it is on its way. A press on the selected chip lets it
// go, one on another movable chip selects that one.
TEST_P(RootRoom, ChipsMoveByTheTowersRule) {
  using Places = std::vector<std::pair<int, int>>;
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  EXPECT_EQ(Pressable(player), std::vector{4});
  player.Click(Chip(4));
  EXPECT_EQ(Targets(player), (Places{{4, 2}, {4, 3}})) << "at once";
  player.Wait(0.35);
  // Where it may land glows before the pointer comes near, and nowhere else.
  for (int n = 1; n <= 4; ++n) {
    for (int post = 1; post <= 3; ++post) {
      const double glow = Alpha(player, Name("spr", engine::Format("but_{}_{}_focus", n, post)));
      if (n == 4 && post > 1)
        EXPECT_GT(glow, 0.3) << post;
      else
        EXPECT_EQ(glow, 0) << n << post;
    }
  }

  // Post 1 to post 2: 92.4 units in, 90.2 out, and chip 3 may be chosen on the way.
  player.Click(Target(4, 2));  // the press itself takes a moment
  player.Wait(0.15);
  const Vec2 middle = player.Center(Name("spr", "door"));
  EXPECT_NEAR(player.Center(Chip(4)).x, middle.x, 5) << "through the middle";
  EXPECT_FALSE(player.Locked());
  EXPECT_EQ(Pressable(player), std::vector{3});
  EXPECT_EQ(player.Record(win).Get("state").ToJson(), BoardOf({1, 1, 1, 2}).Write().ToJson());
  player.Click(Chip(3));
  EXPECT_EQ(Targets(player), (Places{{3, 3}}));
  player.Wait(0.5);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_chip_placing"), 1);
  Press(player, Chip(3));
  ExpectShows(player, BoardOf({1, 1, 1, 2}));

  Press(player, Chip(3));
  EXPECT_EQ(Targets(player), (Places{{3, 3}}));
  Press(player, Chip(4));
  EXPECT_EQ(Alpha(player, Chip(3) + "_focus"), 0);
  EXPECT_EQ(Alpha(player, Chip(4) + "_focus"), 1);
  EXPECT_EQ(Targets(player), (Places{{4, 1}, {4, 3}}));
  Press(player, Chip(4));
  EXPECT_THAT(Targets(player), IsEmpty());
  ExpectShows(player, BoardOf({1, 1, 1, 2}));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The longest move, from the far end of one post to the far end of another, is over within the second a
// player waits after a press: a chip still gliding then looks as if it had gone to the wrong place.
TEST_P(RootRoom, TheLongestMoveLandsWithinASecond) {
  Player player(With(BoardOf({1, 3, 3, 3})), LevelName());
  player.Settle();
  Press(player, Chip(1));
  player.Click(Target(1, 2));
  player.Wait(0.4);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_chip_placing"), 0) << "it glides, and is seen to";
  player.Wait(0.4);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_chip_placing"), 1);
  ExpectShows(player, BoardOf({2, 3, 3, 3}));
}

// A reset during a selection puts every chip back on post 1 at once.
TEST_P(RootRoom, TheResetPutsTheChipsBack) {
  Player player(With(BoardOf({1, 2, 2, 3})), LevelName());
  player.Settle();
  ExpectShows(player, BoardOf({1, 2, 2, 3}));
  Press(player, Chip(3));
  player.Reset();
  player.Wait(0.05);
  EXPECT_EQ(Board(player).Write().ToJson(), TowerBoard().Write().ToJson());
  ExpectShows(player, TowerBoard());
}

// The story's skip sets the chips on post 3 at once; the door spins 0.5 s later and is gone 2 s after that.
TEST_P(RootRoom, TheSkipOpensTheDoor) {
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  player.Wait(SKIP_RECHARGE);
  ASSERT_EQ(player.CanPress(Player::SKIP_BUTTON), InStory());
  if (!InStory()) return;
  player.Skip();
  player.Wait(0.05);
  const Vec2 middle = player.Center(Name("spr", "door"));
  for (int n = 1; n <= 4; ++n)
    EXPECT_NEAR(player.Center(Chip(n)).y - middle.y, PLACES[n - 1][2].y - MIDDLE.y, 0.01);
  EXPECT_THAT(Pressable(player), IsEmpty());
  player.Wait(0.4);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_win_rootroom"), 0);
  player.Wait(0.1);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_win_rootroom"), 1);
  player.Wait(1.9);
  EXPECT_FALSE(player.Done(win));
  ExpectWon(player, engine::NARROW_WIDTH);
}

// A game saved as won in its room shows no door and no frame, and the fork until it is taken.
TEST_P(RootRoom, AWonGameSavedInItsRoomShowsTheOpenHollow) {
  ExpectWonGamesSaved([&](drive::DriverOptions options) { return Here(std::move(options)); }, "get_fork",
                      [&](Player& player, bool taken) {
                        EXPECT_FALSE(player.Exists(Name("spr", "door")));
                        EXPECT_EQ(player.CanPress(Name("spr", "fork")), !taken);
                      });
}

TEST(TowerBoard, KeepsTheRuleAndReadsOnlyLawfulPosts) {
  const TowerBoard board = BoardOf({1, 1, 1, 2});
  EXPECT_TRUE(board.CanMove(3, 3));
  EXPECT_FALSE(board.CanMove(3, 2)) << "onto a smaller chip";
  EXPECT_FALSE(board.CanMove(2, 3)) << "from under a smaller chip";
  EXPECT_FALSE(board.CanMove(4, 2)) << "to its own post";
  EXPECT_FALSE(board.Movable(1));
  EXPECT_EQ(TowerBoard::Read(board.Write()).Write().ToJson(), board.Write().ToJson());
  for (const Value& bad : {Value(), BoardOf({3, 3, 3, 3}).Write(), Value::ListOf(std::vector{1, 4, 1, 1}),
                           Value::ListOf(std::vector{1, 1, 1})})
    EXPECT_EQ(TowerBoard::Read(bad).Write().ToJson(), TowerBoard().Write().ToJson()) << bad.ToJson();
}

}  // namespace
}  // namespace play
