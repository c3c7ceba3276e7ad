#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/notices.h"
#include "engine/scene.h"
#include "game/devtools/cheater.h"
#include "game/devtools/developer_catalogue.h"
#include "game/devtools/review_mode.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "support/chapters.h"
#include "support/player.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr int KEY_PAGE_UP = 33;
constexpr int KEY_PAGE_DOWN = 34;
constexpr int KEY_F12 = 123;
constexpr int KEY_NUMPAD_PLUS = 107;

struct Console {
  explicit Console(drive::DriverOptions options,
                   const game::Catalogue& catalogue = game::DeveloperCatalogue())
      : player((Prepare(options, catalogue), options), "level1") {
    player.Wait(2);
  }

  void Prepare(drive::DriverOptions& options, const game::Catalogue& catalogue) {
    options.catalogue = &catalogue;
    options.facts.developer_build = true;
    options.log_sink = [this](std::string_view line) { log.emplace_back(line); };
  }

  game::Cheater& Cheater() {
    return *static_cast<game::Cheater*>(player.Drive().GetGame().RunningLevel()->interface.Cheater());
  }
  void Toggle() {
    player.Drive().GetEngine().ToggleConsole();  // what the window does for Alt+F1
    player.Settle();
  }
  void Open(const std::string& panel) {
    if (!Cheater().OnScreen()) Toggle();
    player.Click("spr_cheater_" + panel + "_back");
  }
  // The row that names the step, in the progress panel.
  std::string RowOf(const std::string& step) {
    for (int n = 1; player.Exists("txt_cheater_progress_" + std::to_string(n)); ++n) {
      const std::string row = "txt_cheater_progress_" + std::to_string(n);
      const std::string text = player.Drive().Object(row).Get("text").Text().value_or("");
      if (text.ends_with(step) && player.Sees(row)) return "spr_cheater_progress_" + std::to_string(n);
    }
    return "";
  }
  bool Logged(const std::string& text) const {
    return std::ranges::any_of(log,
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  void TypeLine(const std::string& text) {
    if (!player.Sees("ted_cheater_execute")) Open("execute");
    player.Click("ted_cheater_execute");
    player.Drive().Type(text);
    player.Drive().Key(engine::KEY_ENTER);
    player.Settle();
  }

  std::vector<std::string> log;
  Player player;
};

drive::DriverOptions InGrove(const Names& done = {}) { return SavedAfter(CHAPTER_1, done, "rm_grove"); }

TEST(Console, AltF1ShowsAndHidesItOverTheRoom) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    drive::DriverOptions options = InGrove({"clk_map"});
    options.width = width;
    Console console(options);
    EXPECT_FALSE(console.player.Sees("txt_cheater_current_room"));
    console.Toggle();
    EXPECT_TRUE(console.player.Sees("txt_cheater_current_room"));
    console.player.Look("console-open-" + std::to_string(width));
    console.Open("progress");
    console.player.Look("console-progress-" + std::to_string(width));
    console.Toggle();
    EXPECT_FALSE(console.player.Sees("txt_cheater_current_room"));
  }
}

// A row completes every open step up to it, with its stages and items, the item without a flight.
TEST(Console, ARowCompletesTheStoryUpToItAndTwoRowsAboveTakesItBack) {
  Console console(InGrove({"clk_map"}));
  console.Open("progress");
  const std::string row = console.RowOf("get_torch");
  ASSERT_FALSE(row.empty());
  console.player.Click(row);
  EXPECT_TRUE(console.player.Done("get_torch"));
  EXPECT_THAT(console.player.Inventory(), Contains("inv_torch"));
  EXPECT_FALSE(console.player.Exists("spr_grove_torch"));

  // With the done rows shown, a row two above the first open step takes back the one between, and the level
  // starts again without it.
  console.Open("progress");
  console.player.Click("spr_cheater_progress_check_back");
  const std::string back = console.RowOf("clk_map");
  ASSERT_FALSE(back.empty());
  console.player.Click(back);
  console.player.Wait(3);
  EXPECT_FALSE(console.player.Done("get_torch"));
  EXPECT_TRUE(console.player.Done("clk_map"));
  EXPECT_EQ(console.player.Level(), "level1");
  EXPECT_THAT(console.player.Inventory(), Not(Contains("inv_torch")));
}

// With done steps between open ones, the rows that hide them leave no gaps: each row is the next open step.
TEST(Console, HiddenDoneRowsAreLeftOutBeforeThePage) {
  Console console(InGrove({"get_dragonsymbol1"}));
  console.Open("progress");
  std::vector<std::string> open;
  for (const game::GraphRow& row : CHAPTER_1.graph) {
    if (!console.player.Done(row.name)) open.push_back(row.name);
  }
  for (std::size_t n = 1; n <= std::min<std::size_t>(open.size(), 12); ++n) {
    const auto text = console.player.Drive().Object("txt_cheater_progress_" + std::to_string(n)).Get("text");
    EXPECT_THAT(text.Text().value_or(""), testing::EndsWith(open[n - 1])) << n;
  }
  // A page on, the next row is the next open step too.
  ASSERT_GE(open.size(), 176u);
  console.player.Click("obj_cheater_progress_arrow_right");
  const auto text = console.player.Drive().Object("txt_cheater_progress_176").Get("text");
  EXPECT_THAT(text.Text().value_or(""), testing::EndsWith(open[175]));
  EXPECT_TRUE(console.player.Sees("txt_cheater_progress_176"));
}

TEST(Console, TheScriptLineRunsOperationsAndNothingElse) {
  Console console(InGrove({"clk_map"}));
  console.TypeLine("cheater.Step()");
  EXPECT_TRUE(console.player.Done("get_torch"));

  for (const std::string line :
       {"os.execute('rm -rf /')", "cheater.Step(); dofile('x')", "cheater.Step(", "print 1"}) {
    SCOPED_TRACE(line);
    console.player.Click("spr_cheater_console_clear");
    console.TypeLine(line);
    if (line == "print 1") console.player.Look("console-script");
    EXPECT_TRUE(console.Logged("ERROR console can't execute '" + line + "'"));
  }
  EXPECT_FALSE(console.player.Done("get_bagpart1"));
}

TEST(Console, HotKeysStepOnAndBackButNotWhileTyping) {
  Console console(InGrove({"clk_map"}));
  console.player.Drive().Key('Q');
  console.player.Settle();
  EXPECT_TRUE(console.player.Done("get_torch"));

  console.Open("execute");
  console.player.Click("ted_cheater_execute");
  console.player.Drive().Key('Q');
  console.player.Settle();
  EXPECT_FALSE(console.player.Done("get_bagpart1"));
}

// The layout keys answer to a marker of the width that the settings give, in an editor build.
game::Catalogue WithLayoutKeys() {
  game::Catalogue catalogue = game::DeveloperCatalogue();
  catalogue.developer_console = [](game::Level& level) {
    return std::make_unique<game::Cheater>(level, game::CheaterSettings{.layout_marker_width = 0});
  };
  return catalogue;
}

TEST(Console, PageKeysExecuteOneStepAndTakeTheLastBack) {
  const game::Catalogue catalogue = WithLayoutKeys();
  drive::DriverOptions options = InGrove({"clk_map"});
  options.facts.editor_build = true;
  Console console(options, catalogue);
  console.player.Drive().Key(KEY_PAGE_DOWN);
  console.player.Settle();
  EXPECT_TRUE(console.player.Done("get_torch"));
  console.player.Drive().Key(KEY_PAGE_UP);
  console.player.Settle();
  EXPECT_FALSE(console.player.Done("get_torch"));
  EXPECT_TRUE(console.Logged("set progress get_torch done = 0"));

  // Without the editor build the same keys do nothing.
  Console plain(InGrove({"clk_map"}), catalogue);
  plain.player.Drive().Key(KEY_PAGE_DOWN);
  plain.player.Settle();
  EXPECT_FALSE(plain.player.Done("get_torch"));
}

TEST(Console, ReviewModeFreezesNumbersANoteAndSavesTheScreen) {
  Console console(InGrove());
  console.player.Drive().Key(KEY_F12);
  console.player.Settle();
  EXPECT_FALSE(console.player.Drive().Object(engine::LEVEL_LAYER).Get("active").IsSet());
  console.player.ClickAt({300, 400});
  console.player.Drive().Type("the log is too dark");
  console.player.Drive().Key(engine::KEY_ENTER);
  console.player.Settle();
  EXPECT_TRUE(console.player.Sees("txt_cheater_review_field_text_1"));
  console.player.Look("review-note");
  console.player.Drive().Key(KEY_F12);
  console.player.Settle();
  EXPECT_TRUE(console.Logged("saved"));
  EXPECT_TRUE(std::filesystem::exists(console.player.Drive().DataDir() + "/screenshots/shot_1.png"));
  EXPECT_FALSE(console.player.Exists("obj_cheater_review_field"));
  EXPECT_TRUE(console.player.Drive().Object(engine::LEVEL_LAYER).Get("active").IsSet());
}

// A finished note's mark and backing stay where they are dropped, the link and the text with them; a mark is
// enlarged or shrunk by a tenth of its size while it is dragged.
TEST(Console, AReviewNoteHoldsTogetherWhereItIsDropped) {
  Console console(InGrove());
  Player& player = console.player;
  player.Drive().Key(KEY_F12);
  player.Settle();
  player.ClickAt({300, 400});
  player.Drive().Type("the log is too dark");
  player.Drive().Key(engine::KEY_ENTER);
  player.Settle();
  const std::string mark = "spr_cheater_review_field_mark_1", back = "spr_cheater_review_field_back_1";
  const std::string text = "txt_cheater_review_field_text_1", link = "grd_cheater_review_field_link_1";
  engine::Scene& scene = player.Drive().GetEngine().scene;
  const auto width = [&] { return scene[mark].DrawnSize().x * scene[mark]->scale.x; };
  EXPECT_DOUBLE_EQ(width(), 64);

  const Vec2 link_before = player.Center(link);
  player.DragTo(mark, {250, 250});
  EXPECT_LT((player.Center(mark) - Vec2{250, 250}).Length(), 2);
  EXPECT_GT((player.Center(link) - link_before).Length(), 20);

  const Vec2 text_offset = player.Center(text) - player.Center(back);
  player.DragTo(back, {600, 550});
  EXPECT_LT((player.Center(back) - Vec2{600, 550}).Length(), 2);
  EXPECT_LT((player.Center(text) - player.Center(back) - text_offset).Length(), 2);

  const Vec2 at = player.Center(mark);
  player.Drive().Press(at);
  player.Drive().Move(at + Vec2{0, -30});
  player.Drive().Key(KEY_NUMPAD_PLUS);
  EXPECT_DOUBLE_EQ(width(), 64 * 1.1);
  player.Drive().Release(at + Vec2{0, -30});
}

// A level switch in review mode brings the game back running.
TEST(Console, ALevelSwitchEndsReviewMode) {
  Console console(InGrove());
  console.player.Drive().Key(KEY_F12);
  console.player.Drive().Key(engine::KEY_F1);  // the level key that starts chapter 1 again
  console.player.Wait(3);
  EXPECT_TRUE(console.player.Drive().Object(engine::LEVEL_LAYER).Get("active").IsSet());
  EXPECT_FALSE(console.Cheater().ReviewOn());
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// A scene whose opening the console marked done, never having been played into, starts as a fresh one.
TEST(Console, ASceneOpenedByTheConsoleStartsFresh) {
  Console console(InGrove({"clk_chest"}));
  console.Open("progress");
  console.player.Click(console.RowOf("opn_chesthos"));
  ASSERT_TRUE(console.player.Done("opn_chesthos"));
  console.Open("room");
  for (int n = 1; console.player.Exists("txt_cheater_room_" + std::to_string(n)); ++n) {
    const auto text =
        console.player.Drive().Object("txt_cheater_room_" + std::to_string(n)).Get("text").Text();
    if (text == "ho_chesthos") console.player.Click("spr_cheater_room_" + std::to_string(n));
  }
  console.player.Wait(3);
  EXPECT_EQ(console.player.Room(), "ho_chesthos");
  EXPECT_FALSE(console.player.Drive().Tasks().IsNull());
  EXPECT_TRUE(console.player.Misses().empty());
  console.player.Look("scene-opened-by-console");
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// Space skips the open puzzle by its win step, also in a room that holds several.
TEST(Console, SpaceSkipsThePuzzleThatIsOpen) {
  const game::Catalogue catalogue = WithLayoutKeys();
  drive::DriverOptions options = SavedBefore(CHAPTER_1, "win_cage", "rm_wintercastle");
  options.facts.editor_build = true;
  Console console(options, catalogue);
  Approach(console.player, "win_cage");
  console.player.Drive().Key(engine::KEY_SPACE);
  console.player.Wait(8);
  EXPECT_TRUE(console.player.Done("win_cage"));
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(Console, QuickFunctionsTakeEveryCoinAndAltDigitReachesThem) {
  Console console(InGrove());
  console.Toggle();
  console.player.Click("spr_cheater_but");
  console.player.Look("quick-menu");
  console.player.Click("spr_cheater_but_quickmenu_Get_all_collectibles2");
  int coins = 0;
  for (int n = 1; n <= 32; ++n) coins += console.player.Done("get_collect2_obj_" + std::to_string(n)) ? 1 : 0;
  EXPECT_GT(coins, 0);
  // Taken once: a second use counts nothing twice.
  const engine::Value profile = console.player.Drive().Profile();
  console.player.Click("spr_cheater_but_quickmenu_Get_all_collectibles2");
  EXPECT_EQ(console.player.Drive().Profile().ToJson(), profile.ToJson());

  const game::Catalogue catalogue = WithLayoutKeys();
  drive::DriverOptions options = InGrove();
  options.facts.editor_build = true;
  Console keys(options, catalogue);
  const double before = keys.player.Drive().GetEngine().Time();
  keys.player.Drive().Key(18);  // Alt, then 2: the time warp
  keys.player.Drive().Key('2');
  keys.player.Wait(1);
  EXPECT_GT(keys.player.Drive().GetEngine().Time() - before, 2);
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// The console's own keyboard types a call into the script line, with a shift for one key and a sign layout,
// and its enter runs the line and goes away.
TEST(Console, TheConsoleKeyboardTypesAndRunsTheScriptLine) {
  Console console(InGrove({"clk_map"}));
  console.Open("execute");
  console.player.Click("spr_cheater_console_keyboard");
  const auto key = [&](const std::string& name) {
    console.player.Click("spr_cheater_console_keyboard_keys_" + name);
  };
  engine::Scene& scene = console.player.Drive().GetEngine().scene;
  const auto label = [&](const std::string& name) {
    return scene["txt_cheater_console_keyboard_keys_" + name].ShownText();
  };
  const auto line = [&] { return scene["ted_cheater_execute"].ShownText(); };
  for (const char* name : {"3_4", "2_6", "1_3", "2_1", "1_5", "1_3", "1_4", "4_4"}) key(name);  // cheater.
  key("3_1");  // shift, for the S only
  EXPECT_EQ(label("1_1"), "Q");
  key("2_2");
  EXPECT_EQ(label("1_1"), "q");
  for (const char* name : {"1_5", "1_3", "1_10"}) key(name);  // tep
  key("4_1");
  EXPECT_EQ(label("4_1"), "abc");
  key("3_1");  // in the signs, shift changes two keys alone
  EXPECT_EQ(label("2_2"), "\\");
  EXPECT_EQ(label("2_5"), "(");
  key("3_1");
  key("2_5");
  key("2_6");
  console.player.Look("console-keyboard");
  EXPECT_EQ(line(), "cheater.Step()");
  key("3_9");
  EXPECT_TRUE(console.player.Done("get_torch"));
  EXPECT_FALSE(console.player.Sees("spr_cheater_console_keyboard_keys_1_1"));
  EXPECT_EQ(line(), "cheater.Step()");
  // Shown again, it starts at the small letters; backspace takes one character.
  console.player.Click("spr_cheater_console_keyboard");
  EXPECT_EQ(label("1_1"), "q");
  key("1_11");
  EXPECT_EQ(line(), "cheater.Step(");
}

// Tall buttons open the panels lower; the option buttons start enabled, and a hover leaves a button's red
// at 0.9.
TEST(Console, TallButtonsAndHoverTints) {
  Console console(InGrove({"clk_map"}));
  console.Open("progress");
  engine::Scene& scene = console.player.Drive().GetEngine().scene;
  const double normal = scene["cheater_progress_list"]->pos.y;
  console.player.Click("spr_cheater_mode_back");
  console.player.Look("console-tall");
  const double tall = scene["cheater_progress_list"]->pos.y;
  EXPECT_EQ(tall - normal, 20);
  const auto red = [&](const std::string& object) { return scene[object]->tint.r; };
  EXPECT_EQ(red("spr_cheater_sound_back"), 1);  // enabled, and never hovered
  console.player.Drive().Move(console.player.Center("spr_cheater_room_back"));
  EXPECT_EQ(red("spr_cheater_room_back"), 0);
  console.player.Drive().Move({512, 600});
  EXPECT_EQ(red("spr_cheater_room_back"), 0.9);
  EXPECT_EQ(red("spr_cheater_mode_back"), 0.9);
}

}  // namespace
}  // namespace play
