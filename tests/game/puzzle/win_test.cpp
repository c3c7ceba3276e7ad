// How a mini-game's win ends, in the story and in the replay: on a game of one press, beside a bare room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/profile_store.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/level_plan.h"
#include "game/kernel/profile.h"
#include "game/puzzle/mini_game.h"
#include "game/story/chapter_level.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char ANY_PICTURE[] = "assets/levels/common/fx/dot";
constexpr char WIN_SOUND[] = "aud_win_tick";
constexpr double FINALE = 1;

class Bare : public Room {
 public:
  Bare(Level& level, std::string name) : Room(level, std::move(name)) { scene.Create(Kind::GROUP, Name()); }

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {}
};

// A press on "spr_tick_press" wins it, with a finale.
class Tick : public MiniGame {
 public:
  Tick(Level& level, Variant variant, WinOrder replay_win, Names& log)
      : MiniGame(level,
                 {.chapter = "level1",
                  .word = "tick",
                  .host = "grove",
                  .win_sound = WIN_SOUND,
                  .replay_win = replay_win},
                 variant),
        log_(log) {
    scene.Create(Kind::GROUP, Name());
  }

  Layout GetLayout(const std::string&) const override { return {}; }

 private:
  void InitPuzzle() override {
    scene.Create(Kind::SPRITE, Own("spr_tick_press"), Name())
        .SetRes(ANY_PICTURE)
        .SetPos(engine::FIELD_CENTER)
        .SetInput(true)
        .OnPress([this] { Win(Waits(FINALE)); });
  }
  void StartOver() override {}
  void Restore() override {}
  // It notes whether the win was counted by then.
  void ShowWon() override {
    const Value& counts = level.profile.Table().Get("achievements").Get("count");
    log_.push_back(counts.Get(InStory() ? "win_mg" : "secret").IsSet() ? "won look, counted" : "won look");
  }

  Names& log_;
};

class Menu : public LevelModule {
 public:
  Menu(Level& level, Names& starts) : LevelModule(level), starts_(starts) {}

  // As every level does, it reads the profile that the last one handed over.
  void Start(const std::optional<std::string>& param) override {
    level.engine.profiles.Load();
    if (param) starts_.push_back(*param);
  }

 private:
  Names& starts_;
};

struct Case {
  const char* name;
  Variant variant;
  WinOrder replay_win;
  Names won_look;     // what the win step's handlers did
  Names menu_starts;  // where the menu level started, if it did
  const char* room;   // where it ended, in its own level

  friend void PrintTo(const Case& tested, std::ostream* out) { *out << tested.name; }
};

const Case CASES[] = {
    {"Story", Variant::STORY, REPLAY_WIN, {"won look, counted"}, {}, "rm_grove"},
    {"Replay", Variant::REPLAY, REPLAY_WIN, {"won look"}, {"mysteryroom"}, nullptr},
    {"ReplayCountedFirst",
     Variant::REPLAY,
     {.counts_first = true},
     {"won look, counted"},
     {"mysteryroom"},
     nullptr},
    {"ReplayWithoutHandlers",
     Variant::REPLAY,
     {.counts_first = true, .runs_handlers = false},
     {},
     {"mysteryroom"},
     nullptr},
};

struct Content {
  explicit Content(const Case& tested) {
    const bool story = tested.variant == Variant::STORY;
    const std::string tick = story ? "mg_tick" : "mg_tick_scr";
    const RoomFactory make = [&tested, this](Level& level) {
      return std::make_unique<Tick>(level, tested.variant, tested.replay_win, looks);
    };
    const RoomFactory grove = [](Level& level) { return std::make_unique<Bare>(level, "rm_grove"); };
    catalogue.levels[story ? "level1" : "levelscr"] =
        MakeChapter({.name = story ? "level1" : "levelscr",
                     .type = story ? ProgressType::STD : ProgressType::SCR,
                     .start_room = tick,
                     .room_names = catalogue.AddRooms({{"rm_grove", grove}, {tick, make}}),
                     .progress_names_room = {{"win_" + GetObjectName(tick)}}},
                    {});
    catalogue.levels["menu"] = [this](Level& level) { return std::make_unique<Menu>(level, menu_starts); };
  }

  Names looks;
  Names menu_starts;
  Catalogue catalogue;
};

drive::DriverOptions StartIn(const Case& tested, Content& content) {
  const bool story = tested.variant == Variant::STORY;
  drive::DriverOptions options = story ? play::SavedAfter({}, "mg_tick") : play::SavedInReplay("mg_tick_scr");
  options.catalogue = &content.catalogue;
  return options;
}

class Wins : public testing::TestWithParam<Case>, protected Content, protected play::Player {
 protected:
  Wins()
      : Content(GetParam()),
        Player(StartIn(GetParam(), *this), GetParam().variant == Variant::STORY ? "level1" : "levelscr") {
    Wait(1);
  }

  Value Counts() { return Drive().Profile().Get("achievements").Get("count"); }
  bool Won() {
    const bool story = GetParam().variant == Variant::STORY;
    return Drive()
        .Profile()
        .Get("progress")
        .Get(story ? "std" : "scr")
        .Get(story ? "win_tick" : "win_tick_scr")
        .Get("done")
        .IsSet();
  }
};

TEST_P(Wins, TheFinalePlaysBeforeTheWinStepsInTheVariantsOrder) {
  const bool story = GetParam().variant == Variant::STORY;
  const std::string sound = story ? WIN_SOUND : Format("{}_scr", WIN_SOUND);
  ASSERT_TRUE(CanPress("int_button_reset"));
  Click(story ? "spr_tick_press" : "spr_tick_scr_press");
  Wait(FINALE / 2);
  EXPECT_FALSE(Won());
  EXPECT_FALSE(CanPress("int_button_reset")) << "the buttons leave as the finale begins";
  EXPECT_THAT(looks, IsEmpty());
  Names sounds;
  for (const auto& played : Drive().Audio().played) {
    if (played.path.find("aud_win_") != std::string::npos) sounds.push_back(played.path);
  }
  EXPECT_THAT(sounds, ElementsAre(testing::EndsWith(sound)));

  Wait(FINALE);
  EXPECT_TRUE(Won());
  EXPECT_THAT(looks, testing::ContainerEq(GetParam().won_look));
  EXPECT_THAT(menu_starts, testing::ContainerEq(GetParam().menu_starts));
  EXPECT_EQ(Counts().Get(story ? "win_mg" : "secret").Int(), 1);
  EXPECT_FALSE(Counts().Get(story ? "secret" : "win_mg").IsSet()) << "it counts in its own variant only";
  if (GetParam().room) {
    EXPECT_EQ(Room(), GetParam().room);
  }
}

INSTANTIATE_TEST_SUITE_P(All, Wins, testing::ValuesIn(CASES),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace game
