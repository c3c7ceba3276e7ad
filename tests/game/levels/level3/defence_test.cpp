// The duel in the stone hall, in the story (whose win leads back to the hall, a stand-in here) and in its
// replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/event_queue.h"
#include "game/kernel/level.h"
#include "game/kernel/room.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/rooms.h"
#include "game/levels/menu/menu_fixture.h"
#include "game/puzzle/variant.h"
#include "support/interruptions.h"
#include "support/moves.h"
#include "support/variant_test.h"

namespace play {
namespace {

// The stone hall until it is built: a gate into the duel, which the win takes away.
class HallStandIn : public game::Room {
 public:
  explicit HallStandIn(game::Level& level) : Room(level, "rm_stonehall") {
    scene.Create(game::Kind::GROUP, Name());
  }

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {
    scene.Create(game::Kind::SPRITE, "gmg_stonehall_defence", Name())
        .SetRes("assets/levels/common/common_res/arrow")
        .SetPos({512, 400})
        .SetInput(true)
        .OnPress([this] { level.room_switcher.GotoRoom("mg_defence"); });
    level.event_queue.AddSubscriber(
        "win_defence", [this] { scene["gmg_stonehall_defence"].Delete(); }, Name());
  }
};

const game::Catalogue& WithStoneHall() {
  static const game::Catalogue catalogue = level3::Chapter3Of(
      {{"mg_defence", game::InStory(game::level3::MakeDefence)},
       {"rm_stonehall", [](game::Level& level) { return std::make_unique<HallStandIn>(level); }}});
  return catalogue;
}

constexpr double HEALTH_WIDTH = 240;
constexpr double FIGHT_SWELL = 1.3;  // of the answer in the slot of the guard being fought

class Defence : public VariantTest {
 protected:
  Defence() : VariantTest("mg") {}

  drive::DriverOptions Here(drive::DriverOptions options) const {
    if (InStory()) options.catalogue = &WithStoneHall();
    return options;
  }
  drive::DriverOptions WithState(std::vector<int> lives, int wounds) const {
    Value record;
    record["start"] = 1;
    record["guards_life"] = Value::ListOf(lives);
    record["player_damage"] = wounds;
    return Here(SavedWith(std::move(record)));
  }

  static std::vector<int> Lives(Player& player, const std::string& win) {
    return player.Record(win).Get("guards_life").Ints(0, 2).value_or(std::vector<int>{});
  }
  static int Wounds(Player& player, const std::string& win) {
    return player.Record(win).Get("player_damage").Int().value_or(-1);
  }
  double Alpha(Player& player, const std::string& object) const {
    return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
  }
  // The guard whose answer is awaited, or 0.
  int Lit(Player& player) const {
    for (int guard = 1; guard <= 3; ++guard) {
      if (Alpha(player, Name("spr", engine::Format("light_{}", guard))) == 1) return guard;
    }
    return 0;
  }
  int AwaitLit(Player& player) const {
    int guard = 0;
    EXPECT_TRUE(player.Await([&] { return (guard = Lit(player)) != 0 && !player.Locked(); }, 30));
    return guard;
  }
  // Raising its sword, or holding it up: the stance is answered as soon as it shows.
  bool Raised(Player& player, int guard) const {
    return player.Sees(Name("anm", engine::Format("guard_{}_getsword", guard))) ||
           player.Sees(Name("anm", engine::Format("guard_{}_getsword_static", guard)));
  }
  void Answer(Player& player, const char* answer) const {
    player.Click(Name("obj", engine::Format("button_{}", answer)));
  }
  // A turn's three stances, each answered by the shield as it is lit.
  void ShieldEachInTurn(Player& player) const {
    for (int guard = 1; guard <= 3; ++guard) {
      EXPECT_EQ(AwaitLit(player), guard);
      Answer(player, "shield");
    }
  }
  double HealthWindow(Player& player) const {
    return player.Drive().Object(Name("spr", "health")).Get("crop").At(0).Number().value_or(0);
  }
  // Where that window stands before the plate: the hearts slide under it, and it stays put.
  double HealthShown(Player& player) const {
    const Value bar = player.Drive().Object(Name("spr", "health"));
    return bar.Get("pos_x").Number().value_or(0) + bar.Get("crop").At(0).Number().value_or(0);
  }
  bool ShieldWhole(Player& player, int guard) const {
    return player.Drive()
        .Object(Name("spr", engine::Format("guard_{}_part1_1", guard)))
        .Get("visible")
        .IsSet();
  }
  // A stance taken, a blow struck, or the player's part of an exchange.
  static bool OfTheDuel(const std::string& path) {
    for (const char* who : {"golem", "tim"}) {
      for (const char* what : {"rise_sword", "hides", "attack", "protect"}) {
        if (path.ends_with(engine::Format("/aud_{}_{}", who, what))) return true;
      }
    }
    return path.ends_with("/aud_attacking") || path.ends_with("/aud_protecting");
  }
  static int DuelSounds(Player& player) {
    const auto& played = player.Drive().Audio().played;
    return static_cast<int>(
        std::ranges::count_if(played, [](const auto& sound) { return OfTheDuel(sound.path); }));
  }
  void ExpectWon(Player& player) const {
    player.Settle();
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
    if (InStory()) {
      EXPECT_TRUE(player.Done(win));
      EXPECT_EQ(player.Room(), "rm_stonehall");
    } else {
      BackInMysteryRoom(player);
      EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("secret").Int(), 1);
    }
    EXPECT_FALSE(player.Locked());
  }
};

PLAY_IN_STORY_AND_REPLAY(Defence, "defence");

// By the buttons alone, the story on the wide screen and the replay on the narrow one, with a restart once a
// guard is hurt: the lives come back as the last exchange saved them, and a fresh turn begins.
TEST_P(Defence, IsWonByItsButtonsAndResumedAfterARestart) {
  const int width = InStory() ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
  drive::DriverOptions options = Here(Unplayed());
  options.width = width;
  Player player(options, LevelName());
  player.Settle();
  EXPECT_EQ(player.Room(), room);
  EXPECT_EQ(AwaitLit(player), 1);
  player.Look(engine::Format("{}-start-{}", word, width));
  EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
  EXPECT_EQ(Wounds(player, win), 0);

  while (Lives(player, win) == std::vector{2, 2, 2}) MakeMove(player, word);
  player.Look(engine::Format("{}-in-play-{}", word, width));
  const std::vector<int> played = Lives(player, win);
  const int wounds = Wounds(player, win);
  player.Wait(1);
  EXPECT_DOUBLE_EQ(HealthShown(player), -HEALTH_WIDTH / 2) << "the hearts stay in their plate";

  player.Restart();
  player.Settle();
  EXPECT_EQ(player.Room(), room);
  EXPECT_EQ(AwaitLit(player), played[0] > 0 ? 1 : 2);
  EXPECT_EQ(Lives(player, win), played);
  for (int guard = 1; guard <= 3; ++guard) EXPECT_EQ(ShieldWhole(player, guard), played[guard - 1] == 2);
  EXPECT_DOUBLE_EQ(HealthWindow(player), -HEALTH_WIDTH * (0.5 + wounds / 3.0));

  Solve(player, word);
  if (InStory()) player.Look(engine::Format("{}-won-{}", word, width));
  ExpectWon(player);
  // The last blow plays out under the victory, and nothing of the duel follows it.
  if (InStory()) {
    const auto& played = player.Drive().Audio().played;
    const auto victory = std::ranges::find_if(
        played, [](const auto& sound) { return sound.path.ends_with("/aud_stonehall_victory"); });
    ASSERT_NE(victory, played.end());
    EXPECT_TRUE(std::none_of(victory, played.end(), [](const auto& sound) { return OfTheDuel(sound.path); }));
  }
}

// While the blows are struck, one foe after the other, the answer in the slot of the foe being fought swells
// and the player's sword and shield face it; then they turn back to the middle for the next turn's stances.
// No slot's ring lights meanwhile, and the buttons are dimmed: they take no answer then.
TEST_P(Defence, EachExchangeShowsWhichFoeItIsFoughtWith) {
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  for (int guard = 1; guard <= 3; ++guard) {
    AwaitLit(player);
    Answer(player, "shield");
  }
  const auto x_of = [&](const std::string& object) {
    return player.Drive().Object(object).Get("pos_x").Number().value_or(0);
  };
  std::vector<int> fought;
  const auto last_fought = [&] { return fought.size() == 3 && Alpha(player, Name("spr", "light_3")) == 0; };
  for (int tick = 0; tick < 400 && !last_fought(); ++tick) {
    player.Wait(0.05);
    for (int guard = 1; guard <= 3; ++guard) {
      if (!fought.empty()) {
        EXPECT_DOUBLE_EQ(Alpha(player, Name("spr", engine::Format("light_{}", guard))), 0) << guard;
        EXPECT_LT(Alpha(player, Name("obj", "button_sword")), 1)
            << "the buttons look ready while the blows fall";
      }
      const Value icon = player.Drive().Object(Name("spr", engine::Format("ico_{}", guard)));
      if (std::abs(icon.Get("scale_x").Number().value_or(1) - FIGHT_SWELL) > 0.01) continue;
      if (fought.empty() || fought.back() != guard) fought.push_back(guard);
      EXPECT_NEAR(x_of(Name("obj", "player")), x_of(Name("obj", engine::Format("guard_{}", guard))), 60)
          << "the stroke is not aimed at guard " << guard;
    }
  }
  EXPECT_EQ(fought, (std::vector{1, 2, 3}));
  EXPECT_EQ(AwaitLit(player), 1);
  for (const char* answer : {"sword", "shield"})
    EXPECT_DOUBLE_EQ(Alpha(player, Name("obj", engine::Format("button_{}", answer))), 1) << answer;
  EXPECT_EQ(x_of(Name("obj", "player")), x_of(Name("obj", "guard_2")));
}

// A stance is answered as soon as it shows: a press while the guard still raises its sword or shield, before
// its slot is fully lit, is taken, and the next guard is served.
TEST_P(Defence, AStanceIsAnsweredAsSoonAsItShows) {
  Player player(Here(Unplayed()), LevelName());
  const auto taking = [&](int guard) {
    return player.Sees(Name("anm", engine::Format("guard_{}_getsword", guard))) ||
           player.Sees(Name("anm", engine::Format("guard_{}_getshield", guard)));
  };
  // The first stance is taken under the puzzle's opening.
  EXPECT_EQ(AwaitLit(player), 1);
  Answer(player, "shield");
  for (int guard = 2; guard <= 3; ++guard) {
    for (int tick = 0; tick < 100 && (player.Locked() || !taking(guard)); ++tick) player.Wait(0.05);
    ASSERT_TRUE(!player.Locked() && taking(guard)) << guard;
    EXPECT_LT(Alpha(player, Name("spr", engine::Format("light_{}", guard))), 1);
    Answer(player, "shield");
  }
  player.Wait(0.5);
  for (int guard = 1; guard <= 3; ++guard) {
    EXPECT_DOUBLE_EQ(Alpha(player, Name("spr", engine::Format("ico_{}", guard))), 1) << guard;
    EXPECT_DOUBLE_EQ(Alpha(player, Name("spr", engine::Format("light_{}", guard))), 0) << guard;
  }
  EXPECT_EQ(AwaitLit(player), 1);
  EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A press on a button while the blows are struck is lost, not kept to answer the next stance the moment it
// shows, before it could be seen.
TEST_P(Defence, APressWhileTheBlowsFallAnswersNothingAfterwards) {
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  ShieldEachInTurn(player);
  player.Wait(1);
  ASSERT_TRUE(player.Locked());
  const Vec2 button = player.Center(Name("obj", "button_sword"));
  for (int tick = 0; tick < 400 && player.Locked(); ++tick) {
    if (tick % 10 == 0) player.ClickAt(button);
    player.Wait(0.05);
  }
  ASSERT_FALSE(player.Locked());
  player.Wait(1);
  EXPECT_DOUBLE_EQ(Alpha(player, Name("spr", "ico_1")), 0) << "a press under the blows answered the next foe";
  EXPECT_EQ(AwaitLit(player), 1);
}

// One turn of shields changes nothing; one of swords wounds every golem, spares Tim behind the field, and
// costs a wound for each raised sword, or the whole duel at the third.
TEST_P(Defence, TheAnswersWoundAsTheStancesSay) {
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  ShieldEachInTurn(player);
  EXPECT_EQ(AwaitLit(player), 1);
  EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
  EXPECT_EQ(Wounds(player, win), 0);
  EXPECT_DOUBLE_EQ(HealthWindow(player), -HEALTH_WIDTH / 2);

  int raised = 0;
  for (int guard = 1; guard <= 3; ++guard) {
    EXPECT_EQ(AwaitLit(player), guard);
    raised += Raised(player, guard) ? 1 : 0;
    Answer(player, "sword");
  }
  EXPECT_EQ(AwaitLit(player), 1);
  if (raised == 3) {
    EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
    EXPECT_EQ(Wounds(player, win), 0);
    EXPECT_TRUE(ShieldWhole(player, 1));
  } else {
    EXPECT_EQ(Lives(player, win), (std::vector{1, 2, 1}));
    EXPECT_EQ(Wounds(player, win), raised);
    EXPECT_DOUBLE_EQ(HealthWindow(player), -HEALTH_WIDTH * (0.5 + raised / 3.0));
    EXPECT_FALSE(ShieldWhole(player, 1));
    EXPECT_TRUE(ShieldWhole(player, 2));
    EXPECT_DOUBLE_EQ(Alpha(player, Name("anm", "guard_2_forcefield")), 1);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A saved duel comes back with its crosses, cracked shields, field and hearts, and the first guard standing
// is served; fallen guards take no answer.
TEST_P(Defence, ARestoreShowsTheFallenAndServesTheFirstStanding) {
  struct Case {
    std::vector<int> lives;
    int wounds;
    double field;
    int first;
  };
  const Case cases[] = {{{0, 2, 1}, 1, 0.5, 2}, {{0, 1, 0}, 2, 0, 2}, {{1, 2, 0}, 0, 0.5, 1}};
  for (const Case& saved : cases) {
    Player player(WithState(saved.lives, saved.wounds), LevelName());
    player.Settle();
    EXPECT_EQ(AwaitLit(player), saved.first);
    EXPECT_DOUBLE_EQ(Alpha(player, Name("anm", "guard_2_forcefield")), saved.field);
    EXPECT_DOUBLE_EQ(HealthWindow(player), -HEALTH_WIDTH * (0.5 + saved.wounds / 3.0));
    EXPECT_DOUBLE_EQ(HealthShown(player), -HEALTH_WIDTH / 2) << "the hearts stay in their plate";
    for (int guard = 1; guard <= 3; ++guard) {
      if (saved.lives[guard - 1] == 0) {
        const Value icon = player.Drive().Object(Name("spr", engine::Format("ico_{}", guard)));
        EXPECT_EQ(icon.Get("res").Text(), "assets/levels/level3/mg_defence/layers/cross");
        EXPECT_DOUBLE_EQ(icon.Get("alpha").Number().value_or(0), 1);
      }
      EXPECT_EQ(ShieldWhole(player, guard), saved.lives[guard - 1] == 2);
    }
    // Only the standing are lit, in order; then the blows, and the next turn begins as this one did.
    const auto standing = std::ranges::count_if(saved.lives, [](int lives) { return lives > 0; });
    int last = 0;
    for (int i = 0; i < standing; ++i) {
      const int guard = AwaitLit(player);
      EXPECT_GT(guard, last);
      EXPECT_NE(saved.lives[guard - 1], 0) << guard;
      last = guard;
      Answer(player, "shield");
    }
    EXPECT_EQ(AwaitLit(player), saved.first);
    EXPECT_EQ(Lives(player, win), saved.lives);
  }
}

// The third wound starts the duel again, with every lock let go; and a record saved as that exchange began,
// three wounds and all, is a lost duel that a restore starts again too.
TEST_P(Defence, TheThirdWoundStartsAgainAndSoDoesItsSavedRecord) {
  {
    Player player(WithState({1, 2, 2}, 2), LevelName());
    player.Settle();
    // Answer a raised sword with the sword, and shield the rest, until one comes.
    int guard = 0;
    for (int answers = 0; answers < 60; ++answers) {
      guard = AwaitLit(player);
      ASSERT_NE(guard, 0);
      if (Wounds(player, win) != 2) break;
      Answer(player, Raised(player, guard) ? "sword" : "shield");
    }
    EXPECT_EQ(guard, 1);
    EXPECT_EQ(Wounds(player, win), 0);
    EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
    EXPECT_FALSE(player.Locked());
    EXPECT_DOUBLE_EQ(HealthWindow(player), -HEALTH_WIDTH / 2);
    for (int guard = 1; guard <= 3; ++guard) EXPECT_TRUE(ShieldWhole(player, guard));
    EXPECT_DOUBLE_EQ(Alpha(player, Name("anm", "guard_2_forcefield")), 1);
    EXPECT_TRUE(player.Sees(Name("anm", "guard_3")) || player.Sees(Name("anm", "guard_3_getsword")) ||
                player.Sees(Name("anm", "guard_3_getshield")));
  }
  {
    Player player(WithState({0, 2, 1}, 3), LevelName());
    player.Settle();
    EXPECT_EQ(AwaitLit(player), 1);
    EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
    EXPECT_EQ(Wounds(player, win), 0);
    EXPECT_DOUBLE_EQ(HealthWindow(player), -HEALTH_WIDTH / 2);
    EXPECT_DOUBLE_EQ(Alpha(player, Name("anm", "guard_2_forcefield")), 1);
  }
}

// The reset button stands everyone up again; the story's skip wins at once, with the victory's film.
TEST_P(Defence, AResetStandsEveryoneUpAndASkipWins) {
  Player player(WithState({0, 2, 1}, 1), LevelName());
  player.Settle();
  EXPECT_EQ(AwaitLit(player), 2);
  player.Reset();
  EXPECT_EQ(AwaitLit(player), 1);
  EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
  EXPECT_EQ(Wounds(player, win), 0);
  EXPECT_TRUE(player.Sees(Name("anm", "guard_1_getsword")) || player.Sees(Name("anm", "guard_1_getshield")) ||
              player.Sees(Name("anm", "guard_1_getsword_static")) ||
              player.Sees(Name("anm", "guard_1_getshield_static")));
  EXPECT_DOUBLE_EQ(Alpha(player, Name("spr", "ico_1")), 0);
  if (!InStory()) return;  // the replay offers no skip

  player.WaitForTheSkip();
  player.Skip();
  player.Wait(1.5);
  player.Look("defence-victory");
  player.Settle();
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_stonehall_victory"), 1);
  ExpectWon(player);
}

// Leaving, Skip and Reset at any moment of a turn (the player takes them at the first moment that no lock is
// on), with every guard answered by the shield as it is lit: nothing that the duel had set going calls back
// afterwards. After a reset guard 1 alone takes its stance; away from the duel none is taken and no blow is
// struck, and coming back finds it as it was left; a skip wins once, and nothing of the duel follows it.
TEST_P(Defence, LeavingSkipAndResetAtAnyMomentLeaveNothingRunning) {
  // The replay has neither the gate nor the skip.
  const std::vector<Way> ways =
      InStory() ? std::vector{Way::RESET, Way::LEAVE, Way::SKIP} : std::vector{Way::RESET};
  AtEveryMoment(ways, 12, 1, [&](Way way, double moment) {
    Player player(Here(Unplayed()), LevelName());
    player.Settle();
    ReadyFor(player, way);
    for (double waited = 0; waited < moment; waited += 0.25) {
      if (!player.Locked() && Lit(player) != 0) Answer(player, "shield");
      player.Wait(0.25);
    }
    player.WaitUntilFree();
    switch (way) {
      case Way::RESET: {
        const int before = DuelSounds(player);
        player.Reset();
        player.Wait(5);
        EXPECT_EQ(DuelSounds(player), before + 1) << "one stance, and no blow";
        EXPECT_EQ(Lit(player), 1);
        EXPECT_EQ(Lives(player, win), (std::vector{2, 2, 2}));
        EXPECT_EQ(Wounds(player, win), 0);
        for (int guard = 1; guard <= 3; ++guard)
          EXPECT_DOUBLE_EQ(Alpha(player, Name("spr", engine::Format("ico_{}", guard))), 0);
        break;
      }
      case Way::LEAVE: {
        // Left as a guard still takes its stance, the duel comes back with that guard's stance taken and
        // its answer awaited.
        int lit = Lit(player);
        for (int guard = 1; guard <= 3 && lit == 0; ++guard) {
          for (const char* stance : {"sword", "shield"}) {
            if (player.Sees(Name("anm", engine::Format("guard_{}_get{}", guard, stance)))) lit = guard;
          }
        }
        ASSERT_NE(lit, 0);
        player.Click("grm_defence_stonehall");
        player.Settle();
        ASSERT_EQ(player.Room(), "rm_stonehall");
        const int before = DuelSounds(player);
        player.Wait(5);
        EXPECT_EQ(DuelSounds(player), before) << "the duel went on away from it";
        player.Click("gmg_stonehall_defence");
        player.Settle();
        EXPECT_EQ(Lit(player), lit);
        EXPECT_EQ(DuelSounds(player), before);
        break;
      }
      case Way::SKIP: {
        player.Skip();
        const int before = DuelSounds(player);
        player.Settle();
        player.Wait(5);
        EXPECT_EQ(DuelSounds(player), before) << "the duel went on after the skip";
        EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_stonehall_victory"), 1);
        ExpectWon(player);
        break;
      }
    }
    EXPECT_FALSE(player.Locked());
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  });
}

// In the story the duel is entered from the hall, may be left mid-turn and taken up where it stood, and its
// win leads back into the hall, which no longer leads to it.
TEST(DefenceInTheHall, IsLeftMidTurnTakenUpAgainAndWonBackIntoTheHall) {
  drive::DriverOptions options = SavedBefore(ChapterOfStep("win_defence"), "win_defence", "rm_stonehall");
  options.catalogue = &WithStoneHall();
  Player player(options, ChapterOfStep("win_defence").level);
  player.Settle();
  ASSERT_EQ(player.Room(), "rm_stonehall");
  player.Click("gmg_stonehall_defence");
  player.Settle();
  EXPECT_EQ(player.Room(), "mg_defence");
  EXPECT_TRUE(player.Await([&] {
    return !player.Locked() && player.Drive().Object("spr_defence_light_1").Get("alpha").Number() == 1;
  }));
  player.Click("obj_defence_button_shield");
  EXPECT_TRUE(player.Await([&] {
    return !player.Locked() && player.Drive().Object("spr_defence_light_2").Get("alpha").Number() == 1;
  }));

  player.Click("grm_defence_stonehall");
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_stonehall");
  player.Click("gmg_stonehall_defence");
  player.Settle();
  EXPECT_EQ(player.Room(), "mg_defence");
  EXPECT_EQ(player.Drive().Object("spr_defence_light_2").Get("alpha").Number(), 1);
  EXPECT_EQ(player.Drive().Object("spr_defence_ico_1").Get("res").Text(),
            "assets/levels/level3/mg_defence/layers/icoshield");

  Solve(player, "defence");
  player.Settle();
  EXPECT_TRUE(player.Done("win_defence"));
  EXPECT_EQ(player.Room(), "rm_stonehall");
  EXPECT_FALSE(player.Exists("gmg_stonehall_defence"));
  EXPECT_FALSE(player.Locked());
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// The mystery room offers the duel first among its puzzles; a win leads back there and counts as clean.
TEST(DefenceReplay, IsOfferedByTheMysteryRoomAndLeadsBackThere) {
  Player player(WithBothStoriesWon());
  ReachExtras(player);
  Enter(player, "btn_extra_secretroom", "rm_mysteryroom");
  player.Click("obj_mysteryroom_button_mg");
  player.WaitUntilFree();
  Enter(player, "obj_mysteryroom_button_play", "mg_defence_scr");
  EXPECT_FALSE(player.Exists(Player::SKIP_BUTTON) && player.Sees(Player::SKIP_BUTTON));
  Solve(player, "defence_scr");
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_mysteryroom");
  EXPECT_EQ(player.Record("mysteryroom").Get("state").ToJson(), R"(["mg_defence_scr"])");
  EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("secret").Int(), 1);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
