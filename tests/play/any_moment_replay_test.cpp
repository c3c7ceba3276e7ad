// A replay from the mystery room may be closed at any moment of its win: started again, the game shows the
// replay either won or not, never half of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/catalogue/full_catalogue.h"
#include "game/kernel/object_names.h"
#include "game/levels/menu/menu_fixture.h"
#include "game/levels/menu/replay_book.h"
#include "support/moves.h"

namespace play {
namespace {

using game::menu::ReplayBook;

constexpr char MYSTERY_ROOM[] = "rm_mysteryroom";
constexpr char PLAY[] = "obj_mysteryroom_button_play";
constexpr int TENTH = 6;  // ticks

struct Closed {};

Names Replays() {
  Names rooms;
  for (const auto& [room, factory] : game::FullCatalogue().rooms) {
    if (room.ends_with(game::REPLAY_SUFFIX)) rooms.push_back(room);
  }
  return rooms;
}

// A replay won before this one, clean, whose place in the mystery room's list must outlast anything.
std::string EarlierWin(const std::string& room) {
  return room == "ho_carthos_scr" ? "mg_entrymg_scr" : "ho_carthos_scr";
}

bool IsScene(const std::string& room) { return room.starts_with("ho_"); }

std::string CleanCount(const std::string& room) {
  return IsScene(room) ? "secret_without_hint" : "secret_without_skip";
}

// Both stories won, one replay won already, and the mystery room's book open at this one.
drive::DriverOptions BookOpenAt(const std::string& room) {
  drive::DriverOptions options = WithBothStoriesWon();
  ReplayBook book;
  for (const auto list : game::menu::REPLAY_LISTS) {
    book.Choose(list);
    for (int page = 0; page < book.Length() && book.Room() != room; ++page) book.Turn(1);
    if (book.Room() == room) break;
  }
  Value record = book.ToRecord();
  const std::string earlier = EarlierWin(room);
  record["state"] = Value::List{earlier};
  Value& table = *options.profile;
  table["progress"]["scr"]["mysteryroom"] = record;
  table["achievements"]["count"]["secret"] = 1;
  table["achievements"]["count"][CleanCount(earlier)]["win_" + game::GetObjectName(earlier)] = true;
  return options;
}

void ReachMysteryRoom(Player& player) {
  ReachExtras(player);
  Enter(player, "btn_extra_secretroom", MYSTERY_ROOM);
}

bool MysteryRoomTakesInput(Player& player) {
  return player.Room() == MYSTERY_ROOM && !player.Locked() && player.CanPress(PLAY);
}

// What a replay's win leaves behind: the mystery room's list of won replays, the clean wins counted, and the
// time that the replay took.
struct Result {
  Value won;
  Value clean_wins;
  bool counted_clean = false;
  double time = 0;

  // The time to a tick: a second start reads it back from the saved game.
  bool operator==(const Result& other) const {
    return won == other.won && clean_wins == other.clean_wins && counted_clean == other.counted_clean &&
           std::abs(time - other.time) < engine::Engine::STEP / 2;
  }
  friend void PrintTo(const Result& result, std::ostream* out) {
    *out << "won " << result.won.ToJson() << ", " << result.clean_wins.ToJson() << " clean"
         << (result.counted_clean ? " with this one" : " without this one") << ", " << result.time << " s";
  }
};

// As the saved game holds it in the mystery room, which notes the replays won as it opens.
Result ResultOf(Player& player, const std::string& room) {
  const Value profile = player.Drive().Profile();
  const std::string win = "win_" + game::GetObjectName(room);
  const Value& counts = profile.Get("achievements").Get("count");
  return {.won = profile.Get("progress").Get("scr").Get("mysteryroom").Get("state"),
          .clean_wins = counts.Get("secret"),
          .counted_clean = counts.Get(CleanCount(room)).Get(win).IsSet(),
          .time = profile.Get("progress").Get("scr").Get(win).Get("time_passing").Number().value_or(0)};
}

// Makes the replay's moves until the level is left for the mystery room, and waits until that takes input.
// Gives the tick at which the last move began, counted by `ticks`.
int WinReplay(Player& player, const std::string& room, const int& ticks) {
  const std::string word = game::GetObjectName(room);
  int last_move = ticks;
  while (player.Level() != "menu" && !player.Done("win_" + word)) {
    last_move = ticks;
    MakeMove(player, word);
  }
  if (!player.Await([&] { return MysteryRoomTakesInput(player); }, 60))
    player.GiveUp(room + " did not lead back to the mystery room");
  return last_move;
}

// From the mystery room, its Play into the replay.
void StartReplay(Player& player, const std::string& room) {
  player.Click(PLAY);
  if (!player.Await([&] { return player.Room() == room; }, 20)) player.GiveUp("Play did not open " + room);
  player.Settle();
}

// Each replay, from the press that starts its last move (the one that wins it) through the win's count and
// what plays after it, until the mystery room takes input again, is left at every tenth of a second. The
// game started again opens on its intro, and the player goes to the mystery room: there the replay is won, as
// a game that ran on shows it, or not won at all, and then Play takes it up where it was and it can be won.
// A replay won earlier stays won through it all. Each replay is a test of its own, and they run side by side.
class EveryMomentOfAReplaysWin : public testing::TestWithParam<std::string> {};

TEST_P(EveryMomentOfAReplaysWin, LeftAnyTenthOfASecondTheReplayIsWonOrNotNeverHalf) {
  const std::string room = GetParam();
  const drive::DriverOptions options = BookOpenAt(room);
  int ticks = 0;
  const auto in_replay = [&] {
    auto player = std::make_unique<Player>(options);
    ReachMysteryRoom(*player);
    const Result before = ResultOf(*player, room);
    StartReplay(*player, room);
    ticks = 0;
    player->on_tick = [&] { ++ticks; };
    return std::pair{std::move(player), before};
  };

  auto [ran_on, before] = in_replay();
  const int first = WinReplay(*ran_on, room, ticks);
  const int last = ticks;
  const Result after = ResultOf(*ran_on, room);
  ran_on.reset();
  ASSERT_THAT(after.won.Items(), testing::Contains(Value(EarlierWin(room))));
  ASSERT_THAT(after.won.Items(), testing::Contains(Value(room)));
  ASSERT_TRUE(after.counted_clean);

  for (int at = first + 1; at <= last; at += TENTH) {
    SCOPED_TRACE(testing::Message() << "left " << (at - first) / 60.0 << " s into the last move");
    const auto player = in_replay().first;
    player->on_tick = [&, at] {
      if (++ticks == at) throw Closed();
    };
    try {
      WinReplay(*player, room, ticks);
    } catch (const Closed&) {
    }
    player->on_tick = {};
    player->Relaunch();
    ReachMysteryRoom(*player);
    ASSERT_TRUE(player->Await([&] { return MysteryRoomTakesInput(*player); })) << "the mystery room is shut";
    const Result now = ResultOf(*player, room);
    if (now == after) continue;
    // Not won: as before the replay, but for the time it has run so far, which it goes on from.
    Result unwon = now;
    unwon.time = before.time;
    ASSERT_EQ(unwon, before) << "half won: " << testing::PrintToString(now)
                             << ", where a game that ran on has " << testing::PrintToString(after);
    StartReplay(*player, room);
    ticks = 0;
    WinReplay(*player, room, ticks);
    Result won = ResultOf(*player, room);
    EXPECT_GE(won.time, now.time) << "the replay's time started again";
    won.time = after.time;
    EXPECT_EQ(won, after);
    EXPECT_THAT(player->Misses(), testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, EveryMomentOfAReplaysWin, testing::ValuesIn(Replays()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace play
