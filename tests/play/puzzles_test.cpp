// Every hidden-object scene and puzzle, in the story and in its replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

struct Puzzle {
  std::string word;
  std::string room;  // where it is played; its replay, if it has one, is this with "_scr"
  bool has_replay = true;
  bool has_story = true;  // false while the story does not reach it yet
  int moves_before_restart = 3;
  int moves_before_reset = 0;  // up to the stage that a reset goes back to
  bool has_reset = true;
  bool saves_position = true;
  double lands_after = 0;  // seconds: what a move does is counted this long after it is made
  std::string leads_to;    // of a mini-game in the story
  std::string board;       // what holds its pictures, when it is played in a room but not in a zone of it
  int rounds = 1;          // a skip passes one of them
};

const Puzzle PUZZLES[] = {
    {.word = "chesthos", .room = "ho_chesthos", .moves_before_restart = 10},
    {.word = "cage", .room = "rm_wintercastle", .has_replay = false},
    {.word = "entrymg", .room = "mg_entrymg", .leads_to = "rm_wintercastle"},
    {.word = "picturehos", .room = "ho_picturehos", .moves_before_restart = 8},
    {.word = "timewarp1",
     .room = "mg_timewarp1",
     .has_replay = false,
     .moves_before_restart = 1,
     .has_reset = false,
     .leads_to = "rm_shore"},
    {.word = "pennant", .room = "rm_hall", .has_replay = false},
    {.word = "magichos", .room = "ho_magichos", .moves_before_restart = 17},
    {.word = "carthos", .room = "ho_carthos", .moves_before_restart = 5},
    {.word = "finalmg", .room = "mg_finalmg", .moves_before_restart = 5, .moves_before_reset = 2},
    {.word = "superpuzzle1",
     .room = "mg_superpuzzle1",
     .moves_before_restart = 4,
     .moves_before_reset = 3,
     .leads_to = "mg_superpuzzle1"},
    {.word = "tentroom", .room = "ho_tentroom", .moves_before_restart = 6},
    {.word = "timewarp2",
     .room = "mg_timewarp2",
     .has_replay = false,
     .moves_before_restart = 2,
     .saves_position = false,
     .leads_to = "rm_caverm"},
    {.word = "holdroom", .room = "ho_holdroom", .moves_before_restart = 5},
    {.word = "statue", .room = "ho_statue", .moves_before_restart = 7},
    {.word = "fieldremoval", .room = "ho_fieldremoval", .moves_before_restart = 5},
    {.word = "doorroom", .room = "mg_doorroom", .moves_before_restart = 5},
    {.word = "superflight",
     .room = "mg_superflight",
     .moves_before_restart = 20,
     .has_reset = false,  // it does, but another flight follows: see its own tests
     .saves_position = false},
    {.word = "storageroom", .room = "mg_storageroom", .moves_before_restart = 4},
    {.word = "magicmg",
     .room = "mg_magicmg",
     .moves_before_restart = 4,
     .has_reset = false},  // it deals a new picture, not the first again: see its own tests
    {.word = "basreliefhos", .room = "ho_basreliefhos", .moves_before_restart = 4},
    {.word = "checkpassge", .room = "ho_checkpassge", .moves_before_restart = 7},
    {.word = "chesthos3",
     .room = "ho_chesthos3",
     .moves_before_restart = 8},  // no pick is open: a pick is not saved
    // The objects trade places at every find, and stand at their layout places again after a load.
    {.word = "rescue", .room = "ho_rescue", .moves_before_restart = 5, .saves_position = false},
    {.word = "gratemg",
     .room = "mg_gratemg",
     .has_reset = false},  // it deals a new board, not the first again: see its own tests
    {.word = "defence",
     .room = "mg_defence",
     .moves_before_restart = 4,
     .has_reset = false,        // it draws new stances, not the first again: see its own tests
     .saves_position = false},  // a turn cut short is dropped, and the next draws new stances
    {.word = "arborho", .room = "ho_arborho", .moves_before_restart = 4},
    {.word = "alchemical", .room = "ho_alchemical", .moves_before_restart = 5},
    {.word = "miracletree",
     .room = "ho_miracletree",
     .moves_before_restart = 4,
     .lands_after = 2.2},  // a couple found shows a moment and its leaves go back
    {.word = "acquarium", .room = "ho_acquarium", .moves_before_restart = 6},
    // A move may only wait for the next demon. Each entry and each reset draws a new turn: its own tests
    // look at the lives and bars that stay.
    {.word = "shooter",
     .room = "mg_shooter",
     .moves_before_restart = 30,
     .has_reset = false,
     .saves_position = false,
     .lands_after = 2},  // the arrow's flight and the demon's wince
    // Played in the entry hall's zone.
    {.word = "bookshelf", .room = "rm_entryhall", .has_replay = false},
    {.word = "hatchroom", .room = "mg_hatchroom", .moves_before_restart = 4},
    {.word = "rootroom", .room = "mg_rootroom", .moves_before_restart = 5},
    // Fought in the lich's chamber; it has no replay.
    {.word = "battle",
     .room = "rm_privateroom",
     .has_replay = false,
     .board = "obj_privateroom_mg",
     .rounds = 2},
};

struct Case {
  Puzzle puzzle;
  bool replay;

  std::string Word() const { return replay ? puzzle.word + "_scr" : puzzle.word; }
  friend void PrintTo(const Case& tested, std::ostream* out) { *out << tested.Word(); }
};

std::vector<Case> Cases(bool (*wanted)(const Case&)) {
  std::vector<Case> cases;
  for (const Puzzle& puzzle : PUZZLES) {
    for (const bool replay : {false, true}) {
      if ((replay ? puzzle.has_replay : puzzle.has_story) && wanted({puzzle, replay}))
        cases.push_back({puzzle, replay});
    }
  }
  return cases;
}

// The record without its clocks.
Value Position(Player& player, const std::string& word) {
  Value record = player.Record("win_" + word);
  for (const char* clock : {"time_passing", "skiptimer", "puzzletimer"}) record.Erase(clock);
  return record;
}

// What the player sees of the pictures under an object, a line for each.
void AddPictures(Player& player, const std::string& name, std::set<std::string>& lines) {
  const Value object = player.Drive().Object(name);
  if (!object.Get("visible").IsSet() || object.Get("alpha").Number() == 0) return;
  if (name.starts_with("spr_") || name.starts_with("obj_")) {
    std::string line = name;
    for (const char* field : {"parent", "pos_x", "pos_y", "scale_x", "angle", "tint", "res"})
      line += " " + object.Get(field).ToJson();
    lines.insert(line);
  }
  for (const Value& child : object.Get("children").Items()) AddPictures(player, *child.Text(), lines);
}

class Puzzles : public testing::TestWithParam<Case> {
 protected:
  Puzzles()
      : player(GetParam().replay ? SavedInReplay(puzzle.room + "_scr")
                                 : SavedBefore(ChapterOfStep(win), win, puzzle.room),
               GetParam().replay ? "levelscr" : ChapterOfStep(win).level) {
    Enter();
    home_ = player.Room();
    // Its rules and reset buttons go with it: none is seen, not even sliding out, over the room that comes.
    player.on_tick = [this] {
      if (strayed_ || !(player.Sees(INFO) || player.Sees(Player::RESET_BUTTON))) return;
      if (const std::string room = player.Room(); room != home_) {
        strayed_ = true;
        ADD_FAILURE() << "its buttons are drawn over " << room;
      }
    };
  }

  void Enter() {
    player.Settle();
    if (!GetParam().replay) Approach(player, win);
  }

  // Of the room or zone where it is played, with the pointer out of the way.
  std::set<std::string> Pictures() {
    player.Drive().Move({1, 1});
    player.Wait(1);
    std::set<std::string> lines = Seen();
    EXPECT_THAT(lines, testing::Not(testing::IsEmpty())) << "nothing of it is seen";
    return lines;
  }
  // Without what sways by itself, since no save keeps where it is in its swing.
  std::set<std::string> StillPictures() {
    constexpr double STILL_FOR = 0.5;
    std::set<std::string> lines = Pictures();
    player.Wait(STILL_FOR);
    std::erase_if(lines, [later = Seen()](const std::string& line) { return !later.contains(line); });
    return lines;
  }
  std::set<std::string> Seen() {
    std::set<std::string> lines;
    AddPictures(player, ShownRoot(player), lines);
    return lines;
  }
  std::string ShownRoot(Player& shown) const {
    return !puzzle.board.empty()            ? puzzle.board
           : puzzle.room.starts_with("rm_") ? "zz_" + puzzle.word
                                            : shown.Room();
  }

  void ExpectWon() {
    player.Settle();
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
    if (!GetParam().replay) {
      EXPECT_TRUE(player.Done(win));
      EXPECT_TRUE(puzzle.leads_to.empty() || player.Room() == puzzle.leads_to) << player.Room();
      return;
    }
    EXPECT_EQ(player.Room(), "rm_mysteryroom");
    EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("secret").Int(), 1);
  }

  static constexpr char INFO[] = "obj_int_button_info_impl";

  const Puzzle puzzle = GetParam().puzzle;
  const std::string word = GetParam().Word();
  const std::string win = "win_" + word;
  Player player;
  std::string home_;  // where it is played
  bool strayed_ = false;
};

TEST_P(Puzzles, IsResumedAfterARestartAndWon) {
  player.Look(word + "-start");
  for (int i = 0; i < puzzle.moves_before_restart; ++i) MakeMove(player, word);
  player.Wait(puzzle.lands_after);
  player.Settle();
  player.Look(word + "-in-play");
  const Value before = Position(player, word);
  const Value tasks = player.Drive().Tasks();
  const auto pictures = StillPictures();

  player.Restart();
  Enter();
  player.Look(word + "-resumed");
  EXPECT_EQ(Position(player, word).ToJson(), before.ToJson());
  EXPECT_EQ(player.Drive().Tasks().ToJson(), tasks.ToJson());
  if (puzzle.saves_position) {
    EXPECT_THAT(StillPictures(), testing::ContainerEq(pictures));
  }

  Solve(player, word);
  ExpectWon();
}

INSTANTIATE_TEST_SUITE_P(All, Puzzles, testing::ValuesIn(Cases([](const Case&) { return true; })),
                         testing::PrintToStringParamName());

// The HUD's controls that stay up over a puzzle, by their input areas.
constexpr const char* HUD[] = {
    "obj_int_inventory",         "obj_int_button_menu",        "obj_int_button_guide",
    "spr_int_button_map_button", "obj_int_button_hint_button", "obj_int_button_skip_button",
    "obj_int_button_info_impl",  "obj_int_button_reset_impl",  "obj_int_pet_input_dummy"};
constexpr double REMARK_RESTS_AT = 38;  // the middle of the remark bar, while a remark is up
constexpr double REMARK_PORTRAIT = 60;  // the speaker's portrait, beyond the bar's left end
constexpr double CATCHES_STRAY = 0.5;   // of the field: a back that takes the presses that miss
constexpr double FIELD_HEIGHT = 768;

bool Meet(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What takes a press in the puzzle, but for its ways out. A piece may be drawn by nothing of its own, as a
// glow that rises under the pointer or a symbol that shows once it is found: its press area counts too.
void AddPieces(Player& player, const std::string& name,
               std::vector<std::pair<std::string, engine::Rect>>& found) {
  const engine::Object object = player.Drive().GetEngine().scene[name];
  if (!object.InTree() || !object->visible || object->scale.x == 0 || object->scale.y == 0) return;
  if (const auto area = object.ScreenBounds();
      area && object.TakesInput() && !name.starts_with("grm_") && area->w * area->h > 0 &&
      area->w * area->h < CATCHES_STRAY * engine::NARROW_WIDTH * FIELD_HEIGHT)
    found.emplace_back(name, *area);
  for (const std::string& child : object.Children()) AddPieces(player, child, found);
}

// A piece under a remark, a panel or a button of the HUD cannot be seen whole nor pressed there. Remarks come
// at any moment of play: a wrong item, a piece that will not move.
void ExpectClearOfTheHud(Player& player, const std::string& root) {
  player.Settle();
  engine::Scene& scene = player.Drive().GetEngine().scene;
  std::vector<std::pair<std::string, engine::Rect>> hud;
  for (const char* control : HUD) {
    if (const auto area = scene[control].ScreenBounds(); area && player.Sees(control))
      hud.emplace_back(control, *area);
  }
  if (auto bar = scene["obj_int_blackbartext_transpanent"].ScreenBounds()) {
    bar->y += REMARK_RESTS_AT - (bar->y + bar->h / 2);
    bar->x -= REMARK_PORTRAIT;
    bar->w += REMARK_PORTRAIT;
    hud.emplace_back("the remark bar", *bar);
  }
  std::vector<std::pair<std::string, engine::Rect>> pieces;
  AddPieces(player, root, pieces);
  EXPECT_THAT(pieces, testing::Not(testing::IsEmpty()));
  for (const auto& [piece, area] : pieces) {
    for (const auto& [control, rest] : hud) {
      EXPECT_FALSE(Meet(area, rest)) << piece << " lies under " << control << ": " << area.x << " " << area.y
                                     << " " << area.w << " " << area.h;
    }
  }
}

class Pieces : public Puzzles {};

TEST_P(Pieces, LieClearOfTheRemarksAndTheHud) {
  ExpectClearOfTheHud(player, ShownRoot(player));
  drive::DriverOptions narrow = GetParam().replay ? SavedInReplay(puzzle.room + "_scr")
                                                  : SavedBefore(ChapterOfStep(win), win, puzzle.room);
  narrow.width = engine::NARROW_WIDTH;
  Player other(narrow, GetParam().replay ? "levelscr" : ChapterOfStep(win).level);
  other.Settle();
  if (!GetParam().replay) Approach(other, win);
  SCOPED_TRACE("narrow");
  ExpectClearOfTheHud(other, ShownRoot(other));
}

// The shooter's crossbow aims wherever the field is pressed: it has no pieces of its own to press.
INSTANTIATE_TEST_SUITE_P(All, Pieces,
                         testing::ValuesIn(Cases([](const Case& c) { return c.puzzle.word != "shooter"; })),
                         testing::PrintToStringParamName());

class MiniGames : public Puzzles {};

TEST_P(MiniGames, IsWonAfterItsRulesAreReadAndItIsReset) {
  player.Click(INFO);
  player.Wait(1);
  player.Look(word + "-rules");
  // It stands still while they are read, as under the options.
  const auto under_rules = Seen();
  player.Wait(1);
  EXPECT_THAT(Seen(), testing::ContainerEq(under_rules));
  player.Click("obj_dialog_transpanent");
  player.Settle();

  for (int i = 0; i < puzzle.moves_before_reset; ++i) MakeMove(player, word);
  const Value start = Position(player, word);
  const auto pictures = Pictures();
  const auto still = StillPictures();  // to compare after the reset, without what sways by itself
  MakeMove(player, word);
  EXPECT_TRUE(Position(player, word) != start || Pictures() != pictures) << "the move changed nothing";

  if (puzzle.has_reset) {
    player.Reset();
    player.Settle();
    EXPECT_EQ(Position(player, word).ToJson(), start.ToJson());
    EXPECT_THAT(StillPictures(), testing::ContainerEq(still));
  }
  Solve(player, word);
  ExpectWon();
}

TEST_P(MiniGames, IsSkippedInTheStoryOnly) {
  constexpr double SKIP_RECHARGE = 31;
  MakeMove(player, word);
  player.Wait(SKIP_RECHARGE);
  ASSERT_EQ(player.CanPress(Player::SKIP_BUTTON), !GetParam().replay);
  if (GetParam().replay) return;

  const std::string said = Shown(player);
  player.Skip();
  EXPECT_TRUE(said.empty() || player.Await([&] { return Shown(player) != said; }, 1))
      << said << ", said of the play, outlives its skip";
  for (int round = 2; round <= puzzle.rounds; ++round) {
    player.Settle();
    EXPECT_FALSE(player.Done(win)) << "one skip passes one round";
    player.Wait(SKIP_RECHARGE);
    player.Skip();
  }
  ExpectWon();
  EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("win_mg").Int().value_or(0), 0);
}

INSTANTIATE_TEST_SUITE_P(All, MiniGames, testing::ValuesIn(Cases([](const Case& c) {
                           return !c.puzzle.room.starts_with("ho_");
                         })),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
