// How a puzzle's win ends, in the story and in the replay: on a mini-game of one press and a scene of one
// find, each beside a bare room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/profile_store.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/level_plan.h"
#include "game/kernel/profile.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/puzzle/mini_game.h"
#include "game/story/chapter_level.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace game {
namespace {

using testing::ContainerEq;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests need a picture that exists, not what it shows, so every button shares this one.
constexpr char ANY_PICTURE[] = "assets/levels/common/fx/dot";
constexpr char WIN_SOUND[] = "aud_win_tick";
// In seconds. The mini-game test looks at half of it and again at one and a half, so both looks
// keep well clear of its end.
constexpr double FINALE = 1;

// A room with nothing in it but its own group, for the puzzle to lead back to.
class Bare : public Room {
 public:
  Bare(Level& level, std::string name) : Room(level, std::move(name)) { scene.Create(Kind::GROUP, Name()); }

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {}
};

// Makes a sprite that takes presses, at the centre of the field, and returns it so that the caller
// can add a handler.
Object Button(engine::Scene& scene, const std::string& name, const std::string& parent) {
  return scene.Create(Kind::SPRITE, name, parent)
      .SetRes(ANY_PICTURE)
      .SetPos(engine::FIELD_CENTER)
      .SetInput(true);
}

// A press on "spr_tick_press" wins it, with a finale.
class Tick : public MiniGame {
 public:
  // The order of the win steps in the replay comes in from the test's case. The log belongs to the
  // Yard and is only referred to here.
  Tick(Level& level, Variant variant, WinOrder replay_win, Names& log)
      : MiniGame(level,
                 {.chapter = "level1",
                  .word = "tick",
                  .host = "grove",
                  .win_sound = WIN_SOUND,
                  .replay_win = replay_win},
                 variant),
        log_(log) {
    // InitPuzzle hangs the button under this group by name, so the group is made first.
    scene.Create(Kind::GROUP, Name());
  }

  Layout GetLayout(const std::string&) const override { return {}; }

 private:
  void InitPuzzle() override {
    // Own puts the variant into the name: the button is "spr_tick_press" in the story and
    // "spr_tick_scr_press" in the replay. The win is given a wait of FINALE seconds, and its steps
    // must not run before that is over.
    Button(scene, Own("spr_tick_press"), Name()).OnPress([this] { Win(Waits(FINALE)); });
  }
  void StartOver() override {}
  void Restore() override {}
  // It notes whether the win was counted by then.
  void ShowWon() override {
    // The profile is read at the very moment the handler runs, so the log's words tell which of
    // the two came first. The story counts under "win_mg", the replay under "secret".
    const Value& counts = level.profile.Table().Get("achievements").Get("count");
    log_.push_back(counts.Get(InStory() ? "win_mg" : "secret").IsSet() ? "won look, counted" : "won look");
  }

  Names& log_;
};

// The one task "owl" is a press on "spr_owlhos_owl".
class Owl : public HiddenObjectScene {
 public:
  // The exit goes into the scene's def, and outro decides whether the scene claims an end of its
  // own.
  Owl(Level& level, Variant variant, std::string exit, bool outro, Names& log)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level1", .word = "owlhos", .host = "grove", .exit = exit}},
                          variant),
        outro_(outro),
        log_(log) {
    scene.Create(Kind::GROUP, Name());
  }

  Layout GetLayout(const std::string&) const override { return {}; }

 private:
  void InitPuzzle() override {
    // TaskObject makes the sprite's name from the task, "spr_owlhos_owl" in the story and
    // "spr_owlhos_scr_owl" in the replay.
    Button(scene, TaskObject("owl"), Name());
    BindFind("owl");
  }
  HoTasks Tasks() const override { return {PlainTask("owl")}; }
  void Reward() override { log_.push_back("reward"); }
  bool Outro() override {
    // Only an end that is taken is noted, so a scene that declines leaves "reward" alone in its
    // log.
    if (outro_) log_.push_back("outro");
    return outro_;
  }

  bool outro_;
  Names& log_;
};

// A menu level without rooms, which notes the parameter that it is started with. The replay's
// tests see from it that the player was sent to the mystery room.
class Menu : public LevelModule {
 public:
  Menu(Level& level, Names& starts) : LevelModule(level), starts_(starts) {}

  // As every level does, it reads the profile that the last one handed over.
  void Start(const std::optional<std::string>& param) override {
    level.engine.profiles.Load();
    // A start without a parameter leaves no note, so an empty list does not prove that the menu
    // never started.
    if (param) starts_.push_back(*param);
  }

 private:
  Names& starts_;
};

using MakePuzzle = std::function<std::unique_ptr<Room>(Level&, Names&)>;

// The puzzle's room in its level, a bare host beside it, and the menu.
struct Yard {
  // Builds a catalogue of two levels: one chapter with the puzzle's room and the grove, and the
  // menu. A replay's room takes "_scr" at its end, so "mg_tick" becomes "mg_tick_scr".
  Yard(Variant variant, const std::string& story_room, MakePuzzle make)
      : story(variant == Variant::STORY), room(story ? story_room : story_room + "_scr") {
    // The factories keep a pointer to this Yard and run later, when a level starts, so the Yard
    // must stay where it is for as long as the game runs.
    const RoomFactory puzzle = [this, make = std::move(make)](Level& level) { return make(level, log); };
    const RoomFactory grove = [](Level& level) { return std::make_unique<Bare>(level, "rm_grove"); };
    catalogue.levels[LevelName()] =
        MakeChapter({.name = LevelName(),
                     .type = story ? ProgressType::STD : ProgressType::SCR,
                     .start_room = room,
                     .room_names = catalogue.AddRooms({{"rm_grove", grove}, {room, puzzle}}),
                     .progress_names_room = {{"opn_" + GetObjectName(room)}, {Win()}}},
                    {});
    catalogue.levels["menu"] = [this](Level& level) { return std::make_unique<Menu>(level, menu_starts); };
  }

  std::string LevelName() const { return story ? "level1" : "levelscr"; }
  std::string Win() const { return "win_" + GetObjectName(room); }
  // The saved game starts in the puzzle's room. The options carry only a pointer to the catalogue,
  // which this Yard owns.
  drive::DriverOptions Options() {
    drive::DriverOptions options =
        story ? play::SavedAfter(play::CHAPTER_1, {}, room) : play::SavedInReplay(room);
    options.catalogue = &catalogue;
    return options;
  }

  // Members are set in the order of their declaration, and the value of room depends on story, so
  // story has to stand first.
  const bool story;
  const std::string room;
  Names log;  // what the puzzle did
  Names menu_starts;
  Catalogue catalogue;
};

// The content is a base, so that it outlives the game that the player runs.
template <typename Case>
class WinTest : public testing::TestWithParam<Case>, protected Yard, protected play::Player {
 protected:
  // Bases are built in the order listed, so Options and LevelName already find a finished Yard
  // when Player asks for them. GetParam needs "this" because its base depends on the template's
  // parameter.
  explicit WinTest(MakePuzzle make)
      : Yard(this->GetParam().variant, this->GetParam().room, std::move(make)),
        Player(Options(), LevelName()) {
    Wait(1);
  }

  Value Counts() { return Drive().Profile().Get("achievements").Get("count"); }
  // Gives the path of every sound played so far that contains the text, in the order played. A
  // sound played twice is there twice, so a test can also check the number.
  Names Played(std::string_view sound) {
    Names played;
    for (const auto& heard : Drive().Audio().played) {
      if (heard.path.find(sound) != std::string::npos) played.push_back(heard.path);
    }
    return played;
  }
  // The two variants keep their progress apart, the story under "std" and the replay under "scr".
  Value SavedRecord() { return Drive().Profile().Get("progress").Get(story ? "std" : "scr").Get(Win()); }
  bool Won() { return SavedRecord().Get("done").IsSet(); }
};

// One row of the mini-game's test: how the puzzle is set up, then what its log and the menu must
// hold at the end.
struct GameCase {
  const char* name;
  Variant variant;
  WinOrder replay_win;
  Names log;          // what the win step's handlers did
  Names menu_starts;  // where the menu level started, if it did
  // WinTest reads a room from whatever case it is given, so each case type carries one.
  const char* room = "mg_tick";

  // GoogleTest finds this by the argument's type and shows the case's name when a test fails.
  friend void PrintTo(const GameCase& tested, std::ostream* out) { *out << tested.name; }
};

// Only the replay rows vary the order. Counting first turns "won look" into "won look, counted";
// without handlers the log stays empty, but the win must still count and the menu still start.
const GameCase GAMES[] = {
    {"Story", Variant::STORY, REPLAY_WIN, {"won look, counted"}, {}},
    {"Replay", Variant::REPLAY, REPLAY_WIN, {"won look"}, {"mysteryroom"}},
    {"ReplayCountedFirst", Variant::REPLAY, {.counts_first = true}, {"won look, counted"}, {"mysteryroom"}},
    {"ReplayWithoutHandlers",
     Variant::REPLAY,
     {.counts_first = true, .runs_handlers = false},
     {},
     {"mysteryroom"}},
};

class MiniGameWin : public WinTest<GameCase> {
 protected:
  MiniGameWin()
      : WinTest(
            [variant = GetParam().variant, order = GetParam().replay_win](game::Level& level, Names& log) {
              return std::make_unique<Tick>(level, variant, order, log);
            }) {}
};

TEST_P(MiniGameWin, TheFinalePlaysBeforeTheWinStepsInTheVariantsOrder) {
  // Format fills in the replay's name of the sound, "aud_win_tick_scr".
  const std::string sound = story ? WIN_SOUND : Format("{}_scr", WIN_SOUND);
  ASSERT_TRUE(CanPress("int_button_reset"));
  Click(story ? "spr_tick_press" : "spr_tick_scr_press");
  // Half a second into the finale the sound has begun and the buttons are gone, but nothing is
  // recorded yet.
  Wait(FINALE / 2);
  EXPECT_FALSE(Won());
  EXPECT_FALSE(CanPress("int_button_reset")) << "the buttons leave as the finale begins";
  EXPECT_THAT(log, IsEmpty());
  // The search takes the win sounds of both variants, so a single match shows that the right one
  // played, and once.
  EXPECT_THAT(Played("aud_win_"), ElementsAre(testing::EndsWith(sound)));

  // This is 1.5 seconds after the press, with the finale over and the win steps run.
  Wait(FINALE);
  EXPECT_TRUE(Won());
  EXPECT_THAT(log, ContainerEq(GetParam().log));
  EXPECT_THAT(menu_starts, ContainerEq(GetParam().menu_starts));
  EXPECT_EQ(Counts().Get(story ? "win_mg" : "secret").Int(), 1);
  EXPECT_FALSE(Counts().Get(story ? "secret" : "win_mg").IsSet()) << "it counts in its own variant only";
  // A replay has gone over to the menu level by now, which has no room here to compare.
  if (story) {
    EXPECT_EQ(Room(), "rm_grove");
  }
}

INSTANTIATE_TEST_SUITE_P(All, MiniGameWin, testing::ValuesIn(GAMES),
                         [](const auto& test) { return test.param.name; });

// One row of the hidden-object scene's test, with the log expected once the end has played out.
struct SceneCase {
  const char* name;
  Variant variant;
  const char* exit;  // of its def
  bool outro;
  Names log;
  const char* saved_room;  // the current room from the last find on; a replay keeps its own
  const char* room = "ho_owlhos";

  friend void PrintTo(const SceneCase& tested, std::ostream* out) { *out << tested.name; }
};

// An end of its own takes the place of the reward. The replay has neither, although its row allows
// the outro.
const SceneCase SCENES[] = {
    {"Story", Variant::STORY, "", false, {"reward"}, "rm_grove"},
    {"StoryWithItsOwnEnd", Variant::STORY, "ho_owlhos", true, {"outro"}, "ho_owlhos"},
    {"Replay", Variant::REPLAY, "ho_owlhos", true, {}, "ho_owlhos_scr"},
};

class SceneWin : public WinTest<SceneCase> {
 protected:
  SceneWin()
      : WinTest([tested = GetParam()](game::Level& level, Names& log) {
          return std::make_unique<Owl>(level, tested.variant, tested.exit, tested.outro, log);
        }) {}
};

TEST_P(SceneWin, EndsWithTheWinDialogItsOwnEndOrTheMysteryRoom) {
  Click(story ? "spr_owlhos_owl" : "spr_owlhos_scr_owl");
  Wait(3);
  EXPECT_TRUE(Won());
  const std::string set = story ? "std" : "scr";
  // This is read while the win dialog may still be up: in the plain story the profile must name
  // the grove before the player has left the scene.
  EXPECT_EQ(Drive().Profile().Get("progress").Get(set).Get("common").Get("currentroom").Text(),
            GetParam().saved_room);
  EXPECT_EQ(Counts().Get(story ? "win_ho" : "secret").Int(), 1);

  const bool dialog = story && !GetParam().outro;
  EXPECT_EQ(Played("aud_ho_win").size(), dialog ? 1 : 0) << "the win dialog";
  // The dialog waits for a press, and the reward and the way back to the grove come after it.
  if (dialog) Click("int_dialog_ho");
  Wait(2);
  EXPECT_THAT(log, ContainerEq(GetParam().log));
  EXPECT_THAT(menu_starts, ContainerEq(story ? Names{} : Names{"mysteryroom"}));
  if (story) {
    EXPECT_EQ(Room(), dialog ? "rm_grove" : "ho_owlhos");
  }
}

INSTANTIATE_TEST_SUITE_P(All, SceneWin, testing::ValuesIn(SCENES),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace game
