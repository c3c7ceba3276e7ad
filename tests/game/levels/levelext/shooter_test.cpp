// The two demons at the palaces, in the story (entered from a stand-in of the palaces, with the bow from the
// ghost forest) and in the replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/event_queue.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/demon_lives.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_room.h"
#include "support/interruptions.h"
#include "support/story.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::levelext::DemonLives;

// The rules alone: turns alternate while both stand, a fallen demon's turn goes to the other, and what a
// record cannot hold reads as the start.
TEST(DemonLivesTest, TurnsPassOverTheFallenAndBadRecordsReadAsTheStart) {
  DemonLives lives;
  bool first = true;
  EXPECT_EQ(lives.NextDemon(first), 1);
  EXPECT_EQ(lives.NextDemon(first), 2);
  EXPECT_EQ(lives.NextDemon(first), 1);
  lives.Hit(1);
  lives.Hit(1);
  lives.Hit(1);
  EXPECT_EQ(lives.Lives(1), 0);
  for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(lives.NextDemon(first), 2);

  Value record;
  lives.Write(record);
  EXPECT_EQ(DemonLives::Read(record), lives);
  const Value bad[] = {Value(), Value::ListOf(std::vector{0, 0}), Value::ListOf(std::vector{3, 1}),
                       Value::ListOf(std::vector{1}), Value("2 2")};
  for (const Value& life : bad) {
    record["life"] = life;
    EXPECT_EQ(DemonLives::Read(record), DemonLives{}) << life.ToJson();
  }
}

// The palaces until they are built: a gate leads into the game.
class PalacesStandIn : public game::ChapterRoom {
 public:
  explicit PalacesStandIn(game::Level& level) : ChapterRoom(level, {.name = "palaces", .on_map = false}) {}

 private:
  void InitSteps() override {
    scene.Create(game::Kind::GROUP, Name());
    scene.Create(game::Kind::SPRITE, "gmg_palaces_shooter", Name())
        .SetRes("assets/levels/common/common_res/arrow")
        .SetPos({700, 400})
        .SetInput(true)
        .OnPress([this] { level.room_switcher.GotoRoom("mg_shooter"); });
    level.event_queue.AddSubscriber(
        "win_shooter", [this] { scene["gmg_palaces_shooter"].Delete(); }, Name());
  }
  Layout GetLayout(const std::string&) const override { return {}; }
};

const game::Catalogue& WithPalaces() {
  static const game::Catalogue catalogue = levelext::ChapterExtOf(
      {{"rm_summercastle4", game::levelext::MakeSummerCastle4},
       {"rm_ghostforest", game::levelext::MakeGhostForest},
       {"rm_palaces", [](game::Level& level) { return std::make_unique<PalacesStandIn>(level); }},
       {"mg_shooter", game::InStory(game::levelext::MakeShooter)}});
  return catalogue;
}

constexpr double BAR_WIDTH = 200;

class Shooter : public VariantTest {
 protected:
  Shooter() : VariantTest("mg") {}

  // The story from the palaces with the danger seen, and the bow from the forest in the bar; the replay in
  // its room.
  std::unique_ptr<Player> Begin(int width = engine::NARROW_WIDTH) {
    std::unique_ptr<Player> player;
    if (InStory()) {
      player = std::make_unique<levelext::RoomPlayer>(WithPalaces(), "palaces", Names{"see_corvessa_danger"},
                                                      width);
    } else {
      drive::DriverOptions options = SavedInReplay(room);
      options.width = width;
      player = std::make_unique<Player>(options, LevelName());
    }
    player->Settle();
    return player;
  }
  // Enters and draws the bow; the replay's game runs at once.
  void Arm(Player& player) const {
    if (!InStory()) return;
    player.Click("gmg_palaces_shooter");
    player.Settle();
    ShowItem(player, "inv_bowandarrows");
    player.Drag("inv_bowandarrows", "obj_shooter_use_bowandarrows");
    player.Settle();
  }

  std::string Target(Player& player) const {
    for (int d = 1; d <= 2; ++d) {
      const std::string area = Name("obj", engine::Format("demon{}_shot", d));
      if (player.CanPress(area)) return area;
      for (int b = 1; b <= 2; ++b) {
        const std::string bone = Name("spr", engine::Format("demon{}_bone{}", d, b));
        if (player.CanPress(bone)) return bone;
      }
    }
    return {};
  }
  // Waits for something to shoot, and shoots it.
  std::string Shoot(Player& player) const {
    std::string target;
    EXPECT_TRUE(player.Await([&] { return !(target = Target(player)).empty(); }, 15));
    if (!target.empty()) player.Click(target);
    return target;
  }
  std::vector<int> Lives(Player& player) const {
    return player.Record(win).Get("life").Ints(0, 2).value_or(std::vector<int>{});
  }
  double Bar(Player& player, int d) const {
    return player.Drive()
        .Object(Name("spr", engine::Format("demon{}_life_bar", d)))
        .Get("crop")
        .At(0)
        .Number()
        .value_or(0);
  }
  // The turns under way: leaps, drops and bones in flight.
  int Turns(Player& player) const {
    int turns = 0;
    for (int d = 1; d <= 2; ++d) {
      for (const char* what : {"jump", "out", "bone1", "bone2"})
        turns += player.Sees(Name("anm", engine::Format("demon{}_{}", d, what)));
    }
    return turns;
  }
  // Watches every tick from now on that no two turns run together.
  void WatchTurns(Player& player, int& most) const {
    player.on_tick = [this, &player, &most] { most = std::max(most, Turns(player)); };
  }
  // Shoots until a hit lands: the lives in the record drop.
  void HitOnce(Player& player) const {
    const auto before = Lives(player);
    const int left = before.empty() ? 4 : before[0] + before[1];
    for (int shot = 0; shot < 12; ++shot) {
      Shoot(player);
      if (player.Await(
              [&] {
                const auto now = Lives(player);
                return player.Room() != room || player.Done(win) ||
                       (now.size() == 2 && now[0] + now[1] < left);
              },
              3))
        return;
    }
    ADD_FAILURE() << "no hit";
  }
};

PLAY_IN_STORY_AND_REPLAY(Shooter, "shooter");

// By pointer alone, the story on the wide screen: a hit costs its demon half its bar, a restart brings the
// lives back with one fresh turn, and the fourth hit wins, back at the palaces or the mystery room.
TEST_P(Shooter, IsWonByPointerAndResumedAfterARestart) {
  auto player = Begin(InStory() ? engine::WIDE_WIDTH : engine::NARROW_WIDTH);
  Arm(*player);
  ASSERT_EQ(player->Room(), room);
  EXPECT_TRUE(player->Sees(Name("spr", "aim")));
  player->Look(word + "-start");
  int most = 0;
  WatchTurns(*player, most);
  HitOnce(*player);
  const auto lives = Lives(*player);
  ASSERT_EQ(lives.size(), 2u);
  EXPECT_EQ(lives[0] + lives[1], 3);
  const int hurt = lives[0] == 1 ? 1 : 2;
  player->Wait(0.5);
  EXPECT_DOUBLE_EQ(Bar(*player, hurt), -BAR_WIDTH);
  EXPECT_DOUBLE_EQ(Bar(*player, 3 - hurt), -BAR_WIDTH / 2);
  player->Look(word + "-hit");

  player->on_tick = {};
  player->Restart();
  player->Settle();
  EXPECT_EQ(player->Room(), room);
  EXPECT_EQ(Lives(*player), lives);
  EXPECT_DOUBLE_EQ(Bar(*player, hurt), -BAR_WIDTH);
  most = 0;
  WatchTurns(*player, most);
  while (!player->Done(win) && player->Room() == room) HitOnce(*player);
  player->on_tick = {};
  player->Settle();
  EXPECT_LE(most, 1) << "two turns ran together";
  EXPECT_EQ(player->Room(), WonRoom("rm_palaces"));
  if (InStory()) {
    EXPECT_TRUE(player->Done(win));
    EXPECT_FALSE(player->Exists("gmg_palaces_shooter"));
  }
  EXPECT_FALSE(player->Locked());
  EXPECT_THAT(player->Misses(), testing::IsEmpty());
}

// Resting on a demon, the sight turns green only while a press there looses an arrow: never green over a
// demon that is out of reach, so no press under it is lost.
TEST_P(Shooter, AGreenSightAlwaysShoots) {
  auto player = Begin();
  Arm(*player);
  const Vec2 at = player->Center(Name("obj", "demon1_shot"));
  player->Drive().Move(at);
  const auto green = [&] {
    return player->Drive().Object(Name("spr", "aim")).Get("res").Text().value_or("").ends_with("aim_green");
  };
  const std::string arrow = Name("anm", "arrow");
  int shots = 0;
  for (double waited = 0; waited < 30 && shots < 3 && player->Room() == room;
       waited += engine::Engine::STEP) {
    player->Wait(engine::Engine::STEP);
    if (!green() || player->Sees(arrow)) continue;
    player->Drive().Press(at);
    player->Drive().Release(at);
    player->Wait(engine::Engine::STEP);
    EXPECT_TRUE(player->Sees(arrow)) << "a green sight shot nothing";
    ++shots;
    player->Wait(2);
  }
  EXPECT_GT(shots, 0);
}

// Every press over the game is answered. One that nothing can take looses an arrow that lands where the
// sight stands, is heard to miss and drops away, and costs nobody a life; a hit on a demon is heard, and so
// is a bone shot down.
TEST_P(Shooter, EveryShotIsSeenAndHeard) {
  auto player = Begin();
  Arm(*player);
  const drive::RecordingAudio& audio = player->Drive().Audio();
  const std::string miss = Name("anm", "miss");
  const Vec2 at{512, 200};  // in the arch, above where the demons hang
  player->Drive().Move(at);
  ASSERT_TRUE(
      player->Await([&] { return player->Drive().GetEngine().scene.Pick(at) == Name("obj", "miss"); }));
  player->Drive().Press(at);
  player->Drive().Release(at);
  player->Wait(0.1);
  ASSERT_TRUE(player->Sees(miss)) << "a press off every target showed nothing";
  EXPECT_EQ(player->Center(miss), (at - Vec2{0, 100}));
  player->Wait(0.4);
  EXPECT_EQ(audio.TimesPlayed("aud_demon_arrow_miss"), 1);
  player->Wait(1);
  EXPECT_FALSE(player->Sees(miss)) << "the missed arrow stays";
  EXPECT_EQ(Lives(*player), (std::vector{2, 2}));

  int bones = 0;
  player->on_aim = [&](const std::string& target) { bones += target.find("_bone") != std::string::npos; };
  HitOnce(*player);
  player->on_aim = {};
  player->Wait(1);
  EXPECT_EQ(audio.TimesPlayed("aud_demon_hit_attack"), 1);
  EXPECT_EQ(audio.TimesPlayed("aud_demon_bone_crash_click"), bones);
  EXPECT_EQ(audio.TimesPlayed("aud_demon_arrow_miss"), 1) << "a shot that struck was heard to miss";
}

// A reset while an arrow flies takes no life, lets no late arrow land and runs one turn; a bone shot in
// the last frames of its flight ends its turn once.
TEST_P(Shooter, AResetOrALateShotLeavesOneTurn) {
  auto player = Begin();
  Arm(*player);
  int most = 0;
  WatchTurns(*player, most);
  Shoot(*player);
  player->Reset();
  player->Wait(2);
  EXPECT_EQ(Lives(*player), (std::vector{2, 2}));
  EXPECT_DOUBLE_EQ(Bar(*player, 1), -BAR_WIDTH / 2);
  EXPECT_DOUBLE_EQ(Bar(*player, 2), -BAR_WIDTH / 2);
  EXPECT_FALSE(player->Sees(Name("anm", "arrow")));
  EXPECT_EQ(Turns(*player), 1);

  // A bone caught just before it reaches the player.
  std::string bone;
  EXPECT_TRUE(player->Await(
      [&] {
        for (int d = 1; d <= 2; ++d) {
          for (int b = 1; b <= 2; ++b) {
            const std::string flight = Name("anm", engine::Format("demon{}_bone{}", d, b));
            if (player->Drive().Object(flight).Get("frame").Int().value_or(0) >= 95 &&
                player->CanPress(Name("spr", engine::Format("demon{}_bone{}", d, b))))
              bone = Name("spr", engine::Format("demon{}_bone{}", d, b));
          }
        }
        return !bone.empty();
      },
      60));
  if (!bone.empty()) player->Click(bone);
  player->Wait(3);
  player->on_tick = {};
  EXPECT_LE(most, 1) << "two turns ran together";
  EXPECT_EQ(Turns(*player), 1);
}

// Leaving, Skip and Reset at any moment of the turns, with an arrow on its way wherever something can be
// shot: nothing that the game had set going calls back afterwards. After a reset one turn runs and no life is
// lost; away from the game no demon moves and none is heard; a skip wins once, with no turn heard after it.
TEST_P(Shooter, LeavingSkipAndResetAtAnyMomentLeaveNothingRunning) {
  struct Case {
    Way way;
    double step;  // between the moments, from 0 to 8 s into the game
  };
  const Case cases[] = {{Way::RESET, 0.5}, {Way::LEAVE, 0.5}, {Way::SKIP, 2}};
  const auto heard = [](Player& player) {
    int played = 0;
    for (const char* sound : {"jump", "land", "throws_bone", "shooting"})
      played += player.Drive().Audio().TimesPlayed(engine::Format("aud_demon_{}", sound));
    return played;
  };
  for (const Case& c : cases) {
    if (c.way != Way::RESET && !InStory()) continue;  // the replay has neither the map nor the skip
    AtEveryMoment({c.way}, 8, c.step, [&](Way way, double moment) {
      auto player = Begin();
      Arm(*player);
      ReadyFor(*player, way);
      player->Wait(moment);
      if (const std::string target = Target(*player); !target.empty()) player->Click(target);
      int most = 0;
      WatchTurns(*player, most);
      switch (way) {
        case Way::RESET: {
          player->Reset();
          player->Wait(5);
          EXPECT_EQ(Lives(*player), (std::vector{2, 2}));
          EXPECT_LE(most, 1) << "two turns ran together";
          EXPECT_EQ(Turns(*player), 1);
          // The sight still follows the pointer, above it, and its tether reaches down to the pointer.
          player->Drive().Move({500, 500});
          player->Wait(0.1);
          const Vec2 sight = player->Center(Name("spr", "aim"));
          EXPECT_NEAR(sight.x, 500, 1);
          EXPECT_NEAR(sight.y, 400, 1);
          const auto drawn = player->Drive().GetEngine().scene[Name("spr", "aim")].ScreenBounds();
          ASSERT_TRUE(drawn.has_value());
          EXPECT_GT(drawn->y + drawn->h, 505) << "nothing ties the sight to the pointer under it";
          break;
        }
        case Way::LEAVE: {
          player->Click("obj_int_button_map_button");
          player->Click("obj_map_screen_4_summercastle4_marker");
          player->Settle();
          ASSERT_EQ(player->Room(), "rm_summercastle4");
          const int before = heard(*player);
          const auto left_with = Lives(*player);
          player->Wait(5);
          EXPECT_EQ(heard(*player), before) << "a turn went on away from the game";
          EXPECT_EQ(Lives(*player), left_with);
          EXPECT_FALSE(player->Drive().Object(Name("spr", "aim")).Get("visible").IsSet())
              << "the sight follows";
          for (int d = 1; d <= 2; ++d) {
            for (const char* what : {"jump", "out", "attack", "bone1", "bone2"}) {
              const std::string anim = Name("anm", engine::Format("demon{}_{}", d, what));
              EXPECT_FALSE(player->Drive().Object(anim).Get("playing").IsSet()) << anim;
            }
          }
          break;
        }
        case Way::SKIP: {
          player->Skip();
          const int before = heard(*player);
          player->Settle();
          player->Wait(5);
          EXPECT_TRUE(player->Done(win));
          EXPECT_EQ(player->Room(), "rm_palaces");
          EXPECT_EQ(heard(*player), before) << "a turn went on after the skip";
          break;
        }
      }
      player->on_tick = {};
      EXPECT_FALSE(player->Locked());
      EXPECT_THAT(player->Misses(), testing::IsEmpty());
    });
  }
}

// A bone's crash cut short by a reset or by leaving is gone at once: the game keeps no crash behind.
TEST_P(Shooter, ABonesCrashCutShortLeavesNoneBehind) {
  for (const bool leave : {false, true}) {
    if (leave && !InStory()) continue;  // the replay has no map
    SCOPED_TRACE(leave ? "left" : "reset");
    auto player = Begin();
    Arm(*player);
    const auto crashes = [&] { return player->Find(room, Name("anm", "bonecrash_")); };
    for (int shot = 0; shot < 8 && crashes().empty(); ++shot) {
      std::string bone;
      ASSERT_TRUE(
          player->Await([&] { return (bone = Target(*player)).find("bone") != std::string::npos; }, 20));
      player->Click(bone);
      player->Await([&] { return !crashes().empty(); }, 2);
    }
    ASSERT_THAT(crashes(), testing::Not(testing::IsEmpty()));
    if (leave) {
      player->Click("obj_int_button_map_button");
      player->Click("obj_map_screen_4_summercastle4_marker");
      player->Settle();
      ASSERT_EQ(player->Room(), "rm_summercastle4");
    } else {
      player->Reset();
    }
    EXPECT_THAT(crashes(), testing::IsEmpty());
  }
}

// Before the bow is drawn nothing runs: no frame, no sight and no demon; the game waits for it.
TEST_P(Shooter, WaitsForTheBow) {
  if (!InStory()) GTEST_SKIP() << "the replay has no bow";
  auto player = Begin();
  player->Click("gmg_palaces_shooter");
  player->Settle();
  ASSERT_EQ(player->Room(), room);
  player->Wait(5);
  EXPECT_FALSE(player->Sees(Name("spr", "aim")));
  EXPECT_FALSE(player->CanPress(Player::SKIP_BUTTON));
  EXPECT_FALSE(player->CanPress(Player::RESET_BUTTON));
  EXPECT_EQ(Turns(*player), 0);
  EXPECT_TRUE(player->Sees("anm_shooter_demon1_idle"));
  player->Look("shooter-waiting");
  // The bow's outline, pressed, says what it wants.
  player->Click("obj_shooter_use_bowandarrows");
  player->Settle();
  EXPECT_EQ(player->Drive().Object("txt_int_blackbartext").Get("text").Text(),
            "bbt_shooter_use_bowandarrows");
  EXPECT_EQ(Turns(*player), 0);
}

// The map holds the rooms behind the game shut only while the bow is drawn, and lets them go when the
// player leaves by it, so that the forest and the way back to the demons stay open. The sight keeps to the
// game and is not drawn over the map.
TEST_P(Shooter, HoldsTheMapOnlyWhileTheBowIsDrawn) {
  if (!InStory()) GTEST_SKIP() << "the replay has no map";
  auto player = Begin();
  const auto held = [&player] {
    Names blocked;
    player->Click("obj_int_button_map_button");
    player->Settle();
    for (const char* room : {"palaces", "lichstronghold", "ghostforest"}) {
      // Set on each room, whether its marker shows yet or not.
      const std::string badge = engine::Format("spr_map_screen_4_{}_marker_blocked", room);
      if (player->Drive().Object(badge).Get("visible").IsSet()) blocked.push_back(room);
    }
    return blocked;
  };
  const auto close_map = [&player] {
    player->Click("obj_map_btn_close");
    player->Settle();
  };
  player->Click("gmg_palaces_shooter");
  player->Settle();
  EXPECT_THAT(held(), testing::IsEmpty()) << "the bow still waits";
  close_map();

  ShowItem(*player, "inv_bowandarrows");
  player->Drag("inv_bowandarrows", "obj_shooter_use_bowandarrows");
  player->Settle();
  // The stronghold's marker is held too, but a room that was never visited shows none.
  EXPECT_THAT(held(), testing::ElementsAre("palaces", "ghostforest"));
  player->Wait(0.5);
  EXPECT_FALSE(player->Sees(Name("spr", "aim"))) << "the sight is drawn over the map";
  player->Look("shooter-map-held");
  player->Click("obj_map_screen_4_summercastle4_marker");
  player->Settle();
  ASSERT_EQ(player->Room(), "rm_summercastle4");
  EXPECT_THAT(held(), testing::IsEmpty());
  close_map();
  EXPECT_FALSE(player->Sees(Name("spr", "aim")));
  EXPECT_FALSE(player->Locked());
  EXPECT_THAT(player->Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
