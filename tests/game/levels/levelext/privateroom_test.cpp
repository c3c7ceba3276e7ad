#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/format.h"
#include "game/levels/levelext/battle_board.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play::levelext {
namespace {

using game::levelext::BattleBoard;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr double SIXTH = std::numbers::pi / 3;

// The record as the room and the test player read it: 1-based shapes, the round, angles in radians.
Value Saved(int level, std::vector<int> state, std::vector<double> sixths = {}) {
  Value record;
  record["level"] = level;
  record["state"] = Value::ListOf(state);
  if (!sixths.empty()) {
    Value::List angles;
    for (const double sixth : sixths) angles.emplace_back(sixth * SIXTH);
    record["ang"] = Value(std::move(angles));
  }
  return record;
}

std::vector<int> Shapes(const BattleBoard& board) {
  std::vector<int> shapes;
  for (int place = 1; place <= BattleBoard::PLACES; ++place) shapes.push_back(board.ShapeAt(place));
  return shapes;
}

TEST(BattleBoard, StartsEachRoundAsTheLichSetIt) {
  const BattleBoard first = BattleBoard::Start(1);
  EXPECT_THAT(Shapes(first), ElementsAre(2, 4, 3, 6, 1, 5));
  EXPECT_TRUE(first.Home(3)) << "place 3 starts home on the first round";
  EXPECT_TRUE(first.AnyHome());
  const BattleBoard second = BattleBoard::Start(2);
  EXPECT_THAT(Shapes(second), ElementsAre(2, 4, 6, 3, 5, 1));
  EXPECT_FALSE(second.Home(5)) << "shape 5 stands on its place, upside down";
  EXPECT_FALSE(second.AnyHome());
  EXPECT_DOUBLE_EQ(second.AngleAt(5), std::numbers::pi);
}

// On the second round a shape keeps its tilt when it moves, and six turns are a full circle.
TEST(BattleBoard, SwapsCarryTheTiltAndTurnsComeRoundToUpright) {
  BattleBoard board = BattleBoard::Start(2);
  board.Swap(1, 6);
  EXPECT_EQ(board.ShapeAt(1), 1);
  EXPECT_EQ(board.TurnsAt(6), 1) << "shape 2's tilt went with it";
  EXPECT_TRUE(board.Home(1));
  board.Swap(5, 5);
  for (int turn = 0; turn < 3; ++turn) board.Turn(5);
  EXPECT_TRUE(board.Home(5)) << "from pi, three turns stand it upright";
  for (int turn = 0; turn < 6; ++turn) board.Turn(5);
  EXPECT_TRUE(board.Home(5));
  // Turned back, an upright shape stands five sixths round, and a turn forward stands it up again.
  board.Turn(5, -1);
  EXPECT_EQ(board.TurnsAt(5), 5);
  board.Turn(5);
  EXPECT_TRUE(board.Home(5));
  EXPECT_FALSE(board.Won());
  board.Solve();
  EXPECT_TRUE(board.Won());
}

TEST(BattleBoard, ReadsWhatItWroteAndTheStartForAnythingElse) {
  BattleBoard board = BattleBoard::Start(2);
  board.Swap(2, 3);
  board.Turn(4);
  Value record;
  board.Write(record);
  EXPECT_EQ(record.Get("level").Int(), 2);
  EXPECT_NEAR(record.Get("ang").At(3).Number().value_or(0), SIXTH, 1e-9);
  const BattleBoard read = BattleBoard::Read(record);
  EXPECT_THAT(Shapes(read), ElementsAre(2, 6, 4, 3, 5, 1));
  EXPECT_EQ(read.TurnsAt(4), 1);

  const struct {
    const char* what;
    Value record;
    int level;
  } spoiled[] = {
      {"nothing", Value(), 1},
      {"a shape twice", Saved(1, {1, 1, 3, 4, 5, 6}), 1},
      {"too few places", Saved(1, {1, 2, 3, 4, 5}), 1},
      {"the second round without angles", Saved(2, {1, 2, 3, 4, 5, 6}), 2},
      {"an angle between the sixths", Saved(2, {1, 2, 3, 4, 5, 6}, {0, 0.5, 0, 0, 0, 0}), 2},
      {"a third round", Saved(3, {1, 2, 3, 4, 5, 6}), 1},
  };
  for (const auto& [what, saved, level] : spoiled) {
    SCOPED_TRACE(what);
    const BattleBoard start = BattleBoard::Read(saved);
    EXPECT_EQ(start.Level(), level);
    EXPECT_THAT(Shapes(start), testing::ElementsAreArray(Shapes(BattleBoard::Start(level))));
  }
}

// The room alone, entered from a game in which the palaces' mace has opened it.
const game::Catalogue& PrivateRoomCatalogue() {
  static const game::Catalogue catalogue = ChapterExtOf(
      {{"rm_hall4", game::levelext::MakeHall4}, {"rm_privateroom", game::levelext::MakePrivateRoom}});
  return catalogue;
}

const Names BEFORE{"see_timsdialog", "use_governorsmace"};

class Chamber : public RoomPlayer {
 public:
  explicit Chamber(const Names& done = BEFORE, int width = 1024)
      : RoomPlayer(PrivateRoomCatalogue(), "privateroom", done, width) {}

  Value Battle() { return Record("win_battle"); }
  std::string Picture(int level, int place) {
    return Drive()
        .Object(engine::Format("spr_privateroom_mg_level{}_polygon_{}_ico", level, place))
        .Get("res")
        .Text()
        .value_or("");
  }
};

std::vector<int> State(const Value& record) {
  std::vector<int> state;
  for (const Value& shape : record.Get("state").Items()) state.push_back(shape.Int().value_or(0));
  return state;
}

void MoveToRound(Chamber& chamber, int level) {
  for (int move = 0; move < 40 && chamber.Battle().Get("level").Int() != level; ++move)
    MakeMove(chamber, "battle");
}

// The lich speaks, watched or skipped; the chains bind him and the battle begins with the room closed. A
// first swap brings a shape home; the battle, left and resumed on either round, is won by pointer, and the
// beaten lich stays beaten after a reload.
TEST(PrivateRoom, TheBattleIsFoughtByPointerAndResumedOnEitherRound) {
  for (const bool skips : {false, true}) {
    SCOPED_TRACE(skips ? "skipped, wide" : "watched");
    Chamber chamber(BEFORE, skips ? 1366 : 1024);
    chamber.skips_scenes = skips;
    chamber.LookAt("before");
    EXPECT_TRUE(chamber.CanPress("grm_privateroom_palaces"));
    DoStep(chamber, "see_before_battle");
    EXPECT_EQ(chamber.Remark(), "bbt_privateroom_before_battle");
    EXPECT_EQ(
        chamber.Drive().Profile().Get("progress").Get("ext").Get("common").Get("diary").Get("max").Int(), 8);
    EXPECT_EQ(chamber.Drive().Audio().TimesPlayed("aud_chains_appearance"), 1) << "the scene ends once";
    EXPECT_FALSE(chamber.Exists("anm_privateroom_before_battle"));
    EXPECT_TRUE(chamber.Sees("anm_privateroom_lich2"));
    EXPECT_FALSE(chamber.CanPress("grm_privateroom_palaces")) << "no way out during the battle";
    EXPECT_TRUE(chamber.Sees(Player::SKIP_BUTTON)) << "the mini-game frame is up";
    EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 3, 6, 1, 5));
    EXPECT_THAT(chamber.Picture(1, 3), testing::EndsWith("1_fill3"));
    EXPECT_THAT(chamber.Picture(1, 7), testing::EndsWith("1_fill7"));
    chamber.LookAt("battle");
    // The fixed seal in the middle says that it is the lich's own, and selects nothing.
    chamber.Click("spr_privateroom_mg_level1_polygon_7");
    EXPECT_EQ(chamber.Remark(), "bbt_battle_centre");
    EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 3, 6, 1, 5));

    chamber.Click("spr_privateroom_mg_level1_polygon_1");
    chamber.WaitUntilFree();
    chamber.Click("spr_privateroom_mg_level1_polygon_5");
    chamber.WaitUntilFree();
    EXPECT_THAT(State(chamber.Battle()), ElementsAre(1, 4, 3, 6, 2, 5));
    EXPECT_EQ(chamber.Drive().Audio().TimesPlayed("aud_chip_shines4"), 1);
    EXPECT_THAT(chamber.Picture(1, 1), testing::EndsWith("1_fill1"));

    chamber.Restart();
    EXPECT_THAT(chamber.Picture(1, 1), testing::EndsWith("1_fill1")) << "the board comes back as it was left";
    EXPECT_FALSE(chamber.CanPress("grm_privateroom_palaces"));
    MoveToRound(chamber, 2);
    chamber.WaitUntilFree();
    EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 6, 3, 5, 1));
    chamber.Click("spr_privateroom_mg_level2_polygon_1");
    chamber.WaitUntilFree();
    chamber.Click("spr_privateroom_mg_level2_polygon_6");
    chamber.WaitUntilFree();
    chamber.LookAt("round2");
    chamber.Restart();
    EXPECT_TRUE(chamber.Sees("obj_privateroom_mg_level2")) << "a reload keeps the second round";
    EXPECT_FALSE(chamber.Sees("obj_privateroom_mg_level1"));
    EXPECT_THAT(State(chamber.Battle()), ElementsAre(1, 4, 6, 3, 5, 2));
    EXPECT_NEAR(
        chamber.Drive().Object("spr_privateroom_mg_level2_polygon_6").Get("angle").Number().value_or(0),
        SIXTH, 1e-6)
        << "shape 2 kept its tilt at its new place";

    Solve(chamber, "battle");
    chamber.Settle();
    EXPECT_TRUE(chamber.Done("win_battle"));
    EXPECT_FALSE(chamber.Exists("obj_privateroom_mg"));
    EXPECT_TRUE(chamber.Sees("anm_privateroom_lich3"));
    EXPECT_TRUE(chamber.CanPress("grm_privateroom_palaces"));
    EXPECT_FALSE(chamber.Sees(Player::SKIP_BUTTON));
    EXPECT_EQ(chamber.Remark(), "bbt_privateroom_use_lichamulet") << "the word before the battle is spent";
    chamber.LookAt("won");
    chamber.Restart();
    EXPECT_TRUE(chamber.Sees("anm_privateroom_lich3")) << "a reload shows the lich beaten";
    EXPECT_FALSE(chamber.Exists("anm_privateroom_lich2"));
    EXPECT_TRUE(chamber.Drive().Audio().IsLooping("aud_privateroom_env") ||
                chamber.Drive().Audio().TimesPlayed("aud_privateroom_env") > 0);
    EXPECT_GT(chamber.Drive().Audio().TimesPlayed("aud_lich_env"), 0);
    EXPECT_THAT(chamber.Misses(), IsEmpty());
  }
}

// The chains hold input until the battle is set up, so that nothing is pressed under them, and then the frame
// stands where the hint button stood.
TEST(PrivateRoom, TheChainsHoldInputUntilTheBattleBegins) {
  Chamber chamber;
  chamber.skips_scenes = true;
  chamber.Click("obj_privateroom_clk_before_battle");
  ASSERT_TRUE(chamber.Await([&] { return chamber.Sees("anm_privateroom_mg_start"); }, 30));
  EXPECT_TRUE(chamber.Locked()) << "the chains bind the lich";
  chamber.Settle();
  EXPECT_FALSE(chamber.Locked());
  EXPECT_TRUE(chamber.CanPress(Player::SKIP_BUTTON));
  EXPECT_FALSE(chamber.Sees("obj_int_button_hint_button"));
}

// A game whose record of the battle was lost after the chains bound the lich still fights it in its frame,
// from the first round, and wins it.
TEST(PrivateRoom, TheBattleTakesUpItsFrameWithoutARecord) {
  Names done = BEFORE;
  done.push_back("see_before_battle");
  Chamber chamber(done);
  EXPECT_TRUE(chamber.Sees(Player::SKIP_BUTTON)) << "the mini-game frame is up";
  EXPECT_FALSE(chamber.CanPress("grm_privateroom_palaces"));
  EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 3, 6, 1, 5));
  Solve(chamber, "battle");
  chamber.Settle();
  EXPECT_TRUE(chamber.Done("win_battle"));
  EXPECT_TRUE(chamber.CanPress("grm_privateroom_palaces"));
}

// A game saved during the battle, in the chamber, with this record of it.
class SavedBattle : public Player {
 public:
  explicit SavedBattle(const Value& record) : Player(SavedWith(record), CHAPTER_EXT.level) { Settle(); }

  Value Battle() { return Record("win_battle"); }
  // What a load brings back of the board: the round, its shapes and their tilts.
  Value Board() {
    const Value record = Battle();
    return Value::Table{
        {"level", record.Get("level")}, {"state", record.Get("state")}, {"ang", record.Get("ang")}};
  }
  double Alpha(const std::string& object) { return Drive().Object(object).Get("alpha").Number().value_or(0); }

  // In play on the round of the record, unselected, with nothing left over of a win.
  void ExpectTheRoundAsSaved() {
    const int round = Battle().Get("level").Int().value_or(0);
    EXPECT_TRUE(Sees(engine::Format("obj_privateroom_mg_level{}", round)));
    EXPECT_FALSE(Sees(engine::Format("obj_privateroom_mg_level{}", 3 - round)));
    for (int place = 1; place <= BattleBoard::PLACES; ++place)
      EXPECT_EQ(Alpha(engine::Format("spr_privateroom_mg_level{}_polygon_{}_focus", round, place)), 0)
          << place;
    EXPECT_EQ(Alpha("spr_privateroom_mg_btn_turn"), 0);
    EXPECT_TRUE(Sees("anm_privateroom_lich2"));
    EXPECT_TRUE(Sees("anm_privateroom_mg_back"));
    for (const char* left :
         {"anm_privateroom_mg_win1", "anm_privateroom_mg_win2", "anm_privateroom_lich1_damaged",
          "anm_privateroom_lich2_damaged", "anm_privateroom_player", "anm_privateroom_mg_start"})
      EXPECT_FALSE(Sees(left)) << left;
    EXPECT_TRUE(Sees(Player::SKIP_BUTTON));
    EXPECT_FALSE(CanPress("grm_privateroom_palaces"));
    EXPECT_FALSE(Locked());
  }

 private:
  static drive::DriverOptions SavedWith(const Value& record) {
    Names done = BEFORE;
    done.push_back("see_before_battle");
    drive::DriverOptions options = SavedAfter(CHAPTER_EXT, done, "rm_privateroom");
    options.catalogue = &PrivateRoomCatalogue();
    options.width = 1024;
    (*options.profile)["progress"]["ext"]["win_battle"] = record;
    return options;
  }
};

// Games saved by the version before this one, on either round with a polygon selected and turned: each comes
// back on its round with its shapes and tilts, unselected, and is won from there.
TEST(PrivateRoom, AGameSavedByTheLastVersionComesBackOnItsRound) {
  const struct {
    const char* saved;
    int round;
    std::vector<int> state;
    std::vector<int> sixths;
  } games[] = {
      {R"({"done":0,"level":1,"skiptimer":1,"start":1,"state":[1,4,3,6,2,5],"time_passing":0})",
       1,
       {1, 4, 3, 6, 2, 5},
       {0, 0, 0, 0, 0, 0}},
      {R"({"ang":[0,0,3.141592653589793,0,3.141592653589793,1.0471975511965976],"done":0,"level":2,)"
       R"("skiptimer":1,"start":1,"state":[1,4,6,3,5,2],"time_passing":0})",
       2,
       {1, 4, 6, 3, 5, 2},
       {0, 0, 3, 0, 3, 1}},
  };
  for (const auto& [saved, round, state, sixths] : games) {
    SCOPED_TRACE(round);
    const std::optional<Value> record = Value::FromJson(saved);
    ASSERT_TRUE(record);
    SavedBattle game(*record);
    game.ExpectTheRoundAsSaved();
    EXPECT_EQ(game.Battle().Get("level").Int(), round);
    EXPECT_THAT(State(game.Battle()), testing::ElementsAreArray(state));
    for (int place = 1; place <= BattleBoard::PLACES; ++place) {
      const std::string polygon = engine::Format("spr_privateroom_mg_level{}_polygon_{}", round, place);
      EXPECT_NEAR(game.Drive().Object(polygon).Get("angle").Number().value_or(-1), sixths[place - 1] * SIXTH,
                  1e-6);
      const bool home = state[place - 1] == place && sixths[place - 1] == 0;
      EXPECT_THAT(
          game.Drive().Object(polygon + "_ico").Get("res").Text().value_or(""),
          testing::EndsWith(engine::Format("{}_{}{}", round, home ? "fill" : "fig", state[place - 1])));
    }
    Solve(game, "battle");
    game.Settle();
    EXPECT_TRUE(game.Done("win_battle"));
    EXPECT_TRUE(game.Sees("anm_privateroom_lich3"));
  }
}

// A game closed at any moment of a round's winning move or of its skip, and of the win that follows, comes
// back as the last finished move left it: one move short of the win, unselected, with the frame up and input
// free, until the round's win has played out; and only then on the next round, or with the lich beaten.
TEST(PrivateRoom, ClosedAtAnyMomentOfARoundsWinItComesBackAsTheLastMoveLeftIt) {
  constexpr double SELECTED = 0.35;  // the winning move's first press has played
  enum class Way { MOVE, SKIP };
  for (const int round : {1, 2}) {
    for (const Way way : {Way::MOVE, Way::SKIP}) {
      SCOPED_TRACE(testing::Message() << "round " << round << (way == Way::SKIP ? ", skipped" : ", moved"));
      Value one_short =
          Saved(round, {1, 2, 3, 4, 6, 5}, round == 2 ? std::vector<double>(6, 0) : std::vector<double>{});
      one_short["start"] = true;
      SavedBattle game(one_short);
      const Value board = game.Board();
      const auto polygon = [round](int place) {
        return engine::Format("spr_privateroom_mg_level{}_polygon_{}", round, place);
      };
      bool recorded = false;
      for (int tenths = 0; !recorded; tenths += 2) {
        ASSERT_LT(tenths, 100) << "the win never came";
        const double moment = tenths / 10.0;
        SCOPED_TRACE(testing::Message() << "closed at " << moment << " s");
        bool moved = true;  // the winning press has come
        if (way == Way::SKIP) {
          game.WaitForTheSkip();
          game.Skip();
          game.Wait(moment);
        } else {
          game.Click(polygon(5));
          moved = moment >= SELECTED;
          game.Wait(std::min(moment, SELECTED));
          if (moved) {
            game.Click(polygon(6));
            game.Wait(moment - SELECTED);
          }
        }
        recorded = moved && !game.Locked();
        game.Restart();
        if (!recorded) {
          EXPECT_EQ(game.Board(), board);
          game.ExpectTheRoundAsSaved();
        } else if (round == 1) {
          EXPECT_EQ(game.Battle().Get("level").Int(), 2);
          EXPECT_THAT(State(game.Battle()), ElementsAre(2, 4, 6, 3, 5, 1));
          game.ExpectTheRoundAsSaved();
        } else {
          EXPECT_TRUE(game.Done("win_battle"));
          EXPECT_TRUE(game.Sees("anm_privateroom_lich3"));
          EXPECT_TRUE(game.CanPress("grm_privateroom_palaces"));
        }
      }
    }
  }
}

// While the battle runs the map holds the rooms about the chamber shut, but a player who leaves by the
// castle's half of it finds the way back to the battle, the board as it was left, a selection included.
TEST(PrivateRoom, TheMapLeadsBackToTheBattle) {
  Chamber chamber;
  DoStep(chamber, "see_before_battle");
  chamber.Click("spr_privateroom_mg_level1_polygon_1");
  chamber.WaitUntilFree();
  chamber.Click("spr_privateroom_mg_level1_polygon_5");
  chamber.WaitUntilFree();
  chamber.Click("spr_privateroom_mg_level1_polygon_3");  // and left selected
  chamber.WaitUntilFree();
  const auto marker = [](const char* room) { return engine::Format("obj_map_screen_4_{}_marker", room); };
  chamber.Click("obj_int_button_map_button");
  chamber.Settle();
  EXPECT_FALSE(chamber.CanPress(marker("palaces")));
  ASSERT_TRUE(chamber.CanPress(marker("hall4")));
  chamber.Click(marker("hall4"));
  chamber.Settle();
  ASSERT_EQ(chamber.Room(), "rm_hall4");

  chamber.Click("obj_int_button_map_button");
  chamber.Settle();
  ASSERT_TRUE(chamber.CanPress(marker("privateroom")));
  chamber.Click(marker("privateroom"));
  chamber.Settle();
  EXPECT_EQ(chamber.Room(), "rm_privateroom");
  EXPECT_THAT(State(chamber.Battle()), ElementsAre(1, 4, 3, 6, 2, 5));
  EXPECT_TRUE(chamber.Sees(Player::SKIP_BUTTON));
  EXPECT_FALSE(chamber.CanPress("grm_privateroom_palaces"));
  EXPECT_GT(
      chamber.Drive().Object("spr_privateroom_mg_level1_polygon_3_focus").Get("alpha").Number().value_or(0),
      0.5)
      << "still selected";
  chamber.Click("obj_int_button_map_button");
  chamber.Settle();
  EXPECT_FALSE(chamber.CanPress(marker("palaces"))) << "held again";
  chamber.Click("obj_map_btn_close");
  chamber.Settle();
  Solve(chamber, "battle");
  chamber.Settle();
  EXPECT_TRUE(chamber.Done("win_battle"));
}

// The frame's skip wins a round with a polygon selected, after its half second; the first round's skip
// leads into the second, which starts unselected. Reset puts a round back and never changes it.
TEST(PrivateRoom, SkipFinishesARoundAndResetRestartsIt) {
  Chamber chamber;
  DoStep(chamber, "see_before_battle");
  chamber.Click("spr_privateroom_mg_level1_polygon_2");
  chamber.WaitUntilFree();
  chamber.Reset();
  chamber.WaitUntilFree();
  EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 3, 6, 1, 5));
  chamber.Click("spr_privateroom_mg_level1_polygon_2");
  chamber.WaitUntilFree();
  chamber.WaitForTheSkip();
  chamber.Skip();
  chamber.Settle();
  ASSERT_TRUE(chamber.Await([&] { return chamber.Battle().Get("level").Int() == 2; }, 20));
  chamber.WaitUntilFree();
  EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 6, 3, 5, 1));
  EXPECT_DOUBLE_EQ(
      chamber.Drive().Object("spr_privateroom_mg_level2_polygon_2_focus").Get("alpha").Number().value_or(1),
      0);
  chamber.Click("spr_privateroom_mg_level2_polygon_1");
  chamber.WaitUntilFree();
  // The seal turns either way: back, and forward twice, it stands a sixth on from where it began.
  const double before = chamber.Battle().Get("ang").At(0).Number().value_or(0);
  chamber.Click("spr_privateroom_mg_btn_turn_back");
  chamber.WaitUntilFree();
  EXPECT_NEAR(std::remainder(chamber.Battle().Get("ang").At(0).Number().value_or(0) - before + SIXTH,
                             2 * std::numbers::pi),
              0, 1e-6);
  chamber.Click("spr_privateroom_mg_btn_turn");
  chamber.WaitUntilFree();
  chamber.Click("spr_privateroom_mg_btn_turn");
  chamber.WaitUntilFree();
  // After a turn, a press on another seal picks that one up; a press back on the first then swaps them.
  const auto focus = [&](int place) {
    return chamber.Drive()
        .Object(engine::Format("spr_privateroom_mg_level2_polygon_{}_focus", place))
        .Get("alpha")
        .Number()
        .value_or(0);
  };
  chamber.Click("spr_privateroom_mg_level2_polygon_3");
  chamber.WaitUntilFree();
  EXPECT_THAT(State(chamber.Battle()), ElementsAre(2, 4, 6, 3, 5, 1)) << "nothing swapped";
  EXPECT_DOUBLE_EQ(focus(1), 0);
  EXPECT_DOUBLE_EQ(focus(3), 1);
  chamber.Click("spr_privateroom_mg_level2_polygon_1");
  chamber.WaitUntilFree();
  EXPECT_THAT(State(chamber.Battle()), ElementsAre(6, 4, 2, 3, 5, 1));
  chamber.Reset();
  chamber.WaitUntilFree();
  EXPECT_EQ(chamber.Battle().Get("level").Int(), 2);
  EXPECT_NEAR(chamber.Battle().Get("ang").At(0).Number().value_or(0), SIXTH, 1e-6);
  EXPECT_DOUBLE_EQ(chamber.Drive().Object("spr_privateroom_mg_btn_turn").Get("alpha").Number().value_or(1),
                   0);
  EXPECT_FALSE(chamber.Done("win_battle"));
}

// The amulet flies back until the lich is beaten; then it ends him, watched or skipped, and the credits lead
// to the menu with the chapter won. A crash in the credits, after the save of the amulet's use, brings the
// credits back at the next start.
TEST(PrivateRoom, TheAmuletEndsTheChapterThroughTheCredits) {
  for (const bool skips : {false, true}) {
    SCOPED_TRACE(skips ? "skipped" : "watched");
    Chamber early;
    ShowItem(early, "inv_lichamulet");
    early.DragTo("inv_lichamulet", early.Center("anm_privateroom_lich1"));
    early.Settle();
    EXPECT_FALSE(early.Done("use_lichamulet"));
    EXPECT_THAT(early.Inventory(), Contains("inv_lichamulet"));

    Chamber chamber({"see_timsdialog", "use_governorsmace", "see_before_battle", "win_battle"});
    chamber.skips_scenes = skips;
    EXPECT_EQ(RemarkOn(chamber, "obj_privateroom_use_lichamulet"), "bbt_privateroom_use_lichamulet");
    chamber.LookAt("amulet");
    ShowItem(chamber, "inv_lichamulet");
    chamber.Drag("inv_lichamulet", "obj_privateroom_use_lichamulet");
    if (skips) chamber.Click("obj_int_dialog_video_skip");
    ASSERT_TRUE(chamber.Await([&] { return chamber.Room() == "rm_credits"; }, 30));
    EXPECT_TRUE(chamber.Done("use_lichamulet"));
    EXPECT_THAT(chamber.Inventory(), Not(Contains("inv_lichamulet")));
    EXPECT_EQ(chamber.Record("task_current").Text(), "none");
    EXPECT_EQ(chamber.Drive().Audio().TimesPlayed("aud_privateroom_outroext"), 1);
    chamber.Crash("levelext");  // the credits are the menu's
    EXPECT_TRUE(chamber.Await([&] { return chamber.Room() == "rm_credits"; }, 5))
        << "the credits come back after a crash in them";
    ASSERT_TRUE(chamber.Await([&] { return chamber.Room() == "rm_menu"; }, 200));
    chamber.Settle();
    const Value common = chamber.Drive().Profile().Get("progress").Get("ext").Get("common");
    EXPECT_TRUE(common.Get("gamewin").IsSet());
    EXPECT_FALSE(common.Get("gamestart").IsSet());
    EXPECT_TRUE(chamber.Drive().Profile().Get("secretunlock").IsSet()) << "the menu announces the replays";
  }
}

}  // namespace
}  // namespace play::levelext
