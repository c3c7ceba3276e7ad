/*
 * Tests the room where won scenes and puzzles are played again, and the book of pages behind it.
 * The tests turn the pages with the arrow and list buttons, enter a replay, solve it and come back
 * to the room. They then compare three things: the list of replays won in the room's record, the
 * count of clean wins under the achievements, and the gold frame, which needs the complete list.
 * The last test gives the book a broken record directly, without a player.
 */
#include "engine/profile_store.h"
#include "game/levels/menu/menu_fixture.h"
#include "game/levels/menu/replay_book.h"
#include "support/moves.h"
#include "support/replays.h"

namespace play {
namespace {

using game::menu::ReplayBook;
using testing::IsEmpty;

constexpr char COUNTER[] = "txt_mysteryroom_button_count";
constexpr char PLAY[] = "obj_mysteryroom_button_play";
constexpr char GOLD_FRAME[] = "spr_mysteryroom_over_gold";

void Press(Player& player, const std::string& key) {
  player.Click("obj_mysteryroom_button_" + key);
  player.WaitUntilFree();
}

void ReachMysteryRoom(Player& player) {
  ReachExtras(player);
  Enter(player, "btn_extra_secretroom", "rm_mysteryroom");
}

Value WonReplays(Player& player) { return player.Record("mysteryroom").Get("state"); }

int CleanWins(Player& player) {
  // A profile without a clean win may have no count yet, which is read as 0.
  return player.Drive().Profile().Get("achievements").Get("count").Get("secret").Int().value_or(0);
}

std::vector<std::string> AllReplays() {
  std::vector<std::string> rooms;
  ReplayBook book;
  for (const auto list : game::menu::REPLAY_LISTS) {
    book.Choose(list);
    // The book is turned one page after each name is taken, so Length() turns visit each page of
    // the chosen list once.
    for (int i = 0; i < book.Length(); ++i, book.Turn(1)) rooms.push_back(book.Room());
  }
  return rooms;
}

TEST(MysteryRoom, ShowsEveryReplayAndTellsOfThoseStillToCome) {
  drive::DriverOptions options = WithBothStoriesWon();
  options.width = engine::NARROW_WIDTH;
  Player player(options);
  ReachMysteryRoom(player);
  // The last puzzle of the book, the bonus chapter's, is still to come.
  Press(player, "arrow_left");
  Press(player, "arrow_left");
  player.Click(PLAY);
  EXPECT_EQ(TakeNotice(player), "replaytocome");
  Press(player, "arrow_right");
  Press(player, "arrow_right");
  for (const auto& [list, length] : {std::pair{"mg", 12}, {"ho", 16}}) {
    Press(player, list);
    // One step fewer than there are pages: from page 1 the left arrow wraps to 12 and goes down to
    // 2, which takes 11 steps. Each list therefore rests on its page 2, and the counters below
    // show that switching lists keeps both places.
    for (int i = 1; i < length; ++i) {
      Press(player, "arrow_left");
      Study(player, "spr_mysteryroom_screen");
      EXPECT_THAT(TextOf(player, "txt_mysteryroom_title"), testing::Not(testing::StartsWith("pop_")));
    }
  }
  player.Look("mystery-narrow");
  EXPECT_EQ(TextOf(player, COUNTER), "2 / 16");
  Press(player, "mg");
  EXPECT_EQ(TextOf(player, COUNTER), "2 / 12");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(MysteryRoom, NotesAWinOnceAndCountsItAsCleanOnlyWithoutAHint) {
  Player helped(WithBothStoriesWon());
  ReachMysteryRoom(helped);
  Press(helped, "ho");
  Press(helped, "arrow_right");
  Enter(helped, PLAY, "ho_chesthos_scr");
  helped.Click("obj_int_button_hint_button");
  ASSERT_TRUE(helped.Drive().Quit());

  // The first round resumes that replay, hint and all. The second starts afresh.
  Player player({.data_dir = helped.Drive().DataDir()});
  ReachMysteryRoom(player);
  // The book remembers its list and page across the restart, so the replay is entered without
  // turning to it. The round with the hint adds the replay to the list but leaves the count at 0;
  // the clean one raises the count to 1 and must not list the replay again.
  for (const int clean_wins : {0, 1}) {
    Enter(player, PLAY, "ho_chesthos_scr");
    Solve(player, "chesthos_scr");
    player.Settle();
    ASSERT_EQ(player.Room(), "rm_mysteryroom");
    EXPECT_EQ(WonReplays(player).ToJson(), R"(["ho_chesthos_scr"])");
    EXPECT_EQ(CleanWins(player), clean_wins);
  }
  EXPECT_FALSE(player.Sees(GOLD_FRAME));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Chapter 3's scenes, each played by pointer from its page and back, without a hint.
TEST(MysteryRoom, OffersChapterThreesScenesAndCountsTheirCleanWins) {
  Player player(WithBothStoriesWon());
  ReachMysteryRoom(player);
  Press(player, "ho");
  int clean_wins = 0;
  int open_page = 0;  // the book stays open where it was left
  for (const auto& [page, word] :
       {std::pair{4, "basreliefhos_scr"}, {5, "checkpassge_scr"}, {6, "chesthos3_scr"}}) {
    // Turns only the pages still missing: four for the first scene, then one for each of the
    // others.
    for (; open_page < page; ++open_page) Press(player, "arrow_right");
    Enter(player, PLAY, std::string("ho_") + word);
    Solve(player, word);
    player.Settle();
    ASSERT_EQ(player.Room(), "rm_mysteryroom") << word;
    EXPECT_EQ(CleanWins(player), ++clean_wins) << word;
  }
  EXPECT_EQ(WonReplays(player).ToJson(),
            R"(["ho_basreliefhos_scr","ho_checkpassge_scr","ho_chesthos3_scr"])");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Every replay that the room offers, played from its page and back, each won clean; the achievement and the
// gold frame wait for the last of all 28.
TEST(MysteryRoom, EveryReplayOfferedIsWonCleanByPointer) {
  Player player(WithBothStoriesWon());
  ReachMainMenu(player);
  const Names won = PlayEveryReplay(player);
  EXPECT_EQ(CleanWins(player), std::ssize(won));
  EXPECT_EQ(WonReplays(player).Items().size(), won.size());
  // The expectations follow the number of replays that could be played: with fewer than the whole
  // book, the frame and the achievement must both be absent.
  const bool all = won.size() == AllReplays().size();
  EXPECT_EQ(player.Sees(GOLD_FRAME), all);
  EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("win_secret_1").Get("done").IsSet(), all);
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(MysteryRoom, TheGoldFrameBelongsToTheProfileThatWonEveryReplay) {
  drive::DriverOptions options = WithBothStoriesWon();
  (*options.profile)["progress"]["scr"]["mysteryroom"]["state"] = Value::ListOf(AllReplays());
  Player player(options);
  ReachMysteryRoom(player);
  player.Look("mystery-gold");
  EXPECT_TRUE(player.Sees(GOLD_FRAME));
  EXPECT_FALSE(player.Sees("spr_mysteryroom_over"));

  Enter(player, "obj_mysteryroom_button_menu", "rm_extra");
  // The new profile has won nothing, and the room is closed to such a player, so its contents are
  // replaced before the room is entered.
  ChangeToNewProfile(player);
  // The second player has won both stories too, but no replay.
  player.Drive().GetEngine().profiles.Live() = *WithBothStoriesWon().profile;
  Enter(player, "btn_extra_secretroom", "rm_mysteryroom");
  EXPECT_FALSE(player.Sees(GOLD_FRAME));
  EXPECT_TRUE(player.Sees("spr_mysteryroom_over"));
}

TEST(ReplayBook, MakesSenseOfADamagedRecord) {
  Value record =
      *Value::FromJson(R"({"type": "ho", "current": {"ho": 17, "mg": "x"}, "state": [3, "rm_grove"]})");
  // The 28 copies equal the number of replays in the book, so a count that took in duplicates
  // would pass for a full set. They must shrink to one entry, while the number 3 and "rm_grove",
  // which is no replay, are dropped. Page 17 lies beyond the 16 of "ho" and "x" is no number, so
  // both places become 1.
  for (int i = 0; i < 28; ++i) record["state"].Append("mg_entrymg_scr");
  EXPECT_EQ(ReplayBook(record).ToRecord(),
            Value::FromJson(R"({"type": "ho", "current": {"ho": 1, "mg": 1}, "state": ["mg_entrymg_scr"]})"));
}

}  // namespace
}  // namespace play
