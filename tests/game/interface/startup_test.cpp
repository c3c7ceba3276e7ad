// The checks at the main menu's first opening, and the profile that they choose.
#include <sys/stat.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/phone_bridge.h"
#include "engine/settings.h"
#include "game/kernel/kernel_fixture.h"

namespace game {
namespace {

using StartupTest = KernelTest;

TEST_F(StartupTest, AFirstRunAsksForANameAndStoresTheDefaults) {
  Launch();
  // The right-hand button cannot be pressed on a first run; the player goes on by the centre one.
  EXPECT_FALSE(driver->Point("dialog_addprofile_button_right"));
  Click("dialog_addprofile_button_center");
  // Read back from the file, so this checks what was written and not what the game holds in
  // memory.
  const Value table = Stored();
  EXPECT_EQ(table.Get("gamemode").Int(), 0);
  EXPECT_EQ(table.Get("project").Get("version").Text(), driver->GetEngine().config.version);
  // The extra story's record is compared whole, so a default that is added, lost or changed fails
  // here. The records below need only be tables.
  EXPECT_EQ(table.Get("progress").Get("ext"), Value::FromJson(R"({"common": {
      "gamestart": false, "gamewin": false, "chapter": "levelext", "hinttimer": 0,
      "diary": {"pages": [], "current": 0, "max": 0}}})"));
  for (const char* record : {"achievements", "collectibles2", "morph", "collect", "gamemode_custom"}) {
    EXPECT_TRUE(table.Get(record).IsTable()) << record;
  }
  // Nothing was there, so nothing is damaged; and the log is read by whoever gets a report of a fault.
  EXPECT_THAT(log, testing::Each(testing::Not(testing::HasSubstr("damaged"))));
  // The bytes are taken as unsigned char because a signed one would make those from 0x80 up
  // negative, and they would pass the comparison.
  for (const std::string& line : log) {
    EXPECT_TRUE(std::ranges::all_of(line, [](unsigned char c) { return c < 0x80; })) << line;
  }
}

TEST_F(StartupTest, TheNoSoundNoticeNeverCostsTheProfileHoweverItIsLeft) {
  StartNewGame();
  driver->Quit();
  // Taken after the quit, so that whatever is written on leaving is part of the state to compare
  // with.
  const Value played = Stored();
  options.facts.sound_device = false;
  options.facts.device = engine::Device::ANDROID;

  // The notice is left standing, dismissed by the back key, or dismissed by its button. In the
  // first case the message is still up, so only the file is compared and not the profile in use.
  const Callback ways_out[] = {[] {}, [this] { PressBack(); },
                               [this] { Click("dialog_common_button_center"); }};
  for (const Callback& leave : ways_out) {
    Launch();
    ASSERT_EQ(Message(), "noaudio");
    leave();
    if (Message().empty()) {
      EXPECT_EQ(driver->Profile(), played);
    }
    driver->Quit();
    EXPECT_EQ(Stored(), played);
  }
}

TEST_F(StartupTest, TheNoticesComeOneAfterTheOther) {
  options.facts.fullscreen_forced = true;
  options.facts.sound_device = false;
  Launch();
  // An empty message means only that the common dialog is not open: the first notice has a dialog
  // of its own. The name is asked for after both notices are gone.
  EXPECT_EQ(Message(), "");
  Click("dialog_togglescreen_button_center");
  EXPECT_EQ(Message(), "noaudio");
  Click("dialog_common_button_center");
  EXPECT_TRUE(IsOpen("addprofile"));
}

// A torn list is rebuilt from the tables, which costs the player nothing; a torn table costs the story.
TEST_F(StartupTest, AnUnreadableProfileOrListIsKeptAsideAndTold) {
  StartNewGame();
  // The list comes first, while the profile is still whole, because the second round loses the
  // story for good.
  for (const std::string& file : {folder.Path() + "/profiles.json", ProfileFile()}) {
    driver->Quit();
    const Value played = Stored();
    // The file's path makes each torn text unique, so the search below cannot mistake one round's
    // file for the other's.
    const std::string torn = "{ torn " + file;
    engine::ReplaceFile(file, torn);
    Launch();
    EXPECT_EQ(Message(), file == ProfileFile() ? "corrupt" : "listrebuilt");
    Click("dialog_common_button_center");
    EXPECT_EQ(Message(), "");
    if (file != ProfileFile()) {
      EXPECT_EQ(driver->Profile(), played);
    }

    // The folder is searched by content, so the test does not depend on the name under which the
    // file was put aside.
    Names contents;
    for (const auto& kept : std::filesystem::directory_iterator(folder.Path())) {
      contents.push_back(engine::ReadFile(kept.path()).value_or(""));
    }
    EXPECT_THAT(contents, testing::Contains(torn));
  }
}

// The game writes none of these, and would read each as a step or a story not begun: the file is kept aside
// as it is, and the player told.
TEST_F(StartupTest, AStepOrAStoryOfAnotherTypeIsKeptAsideAndTold) {
  StartNewGame();
  Click("obj_hall_desk");
  Click("obj_desk_key");
  driver->Quit();
  const Value played = Stored();
  // If the step were not recorded here, indexing by its path would create it, and the damage would
  // be done to an entry that the game never wrote.
  ASSERT_TRUE(played.Get("progress").Get("std").Get("get_key").Get("done").IsSet());
  // Each pair is a path into the table and the raw JSON to put there. The rows go from a single
  // step through a story's flag and the whole story to the progress as a whole and the game mode.
  const std::pair<std::vector<std::string>, std::string> damages[] = {
      {{"progress", "std", "get_key"}, R"("done")"},
      {{"progress", "std", "get_key"}, "1"},
      {{"progress", "std", "get_key"}, "[]"},
      {{"progress", "std", "get_key"}, "null"},
      {{"progress", "std", "get_key"}, R"({"done":"1"})"},
      {{"progress", "std", "common", "gamestart"}, "2"},
      {{"progress", "std"}, "null"},
      {{"progress"}, "null"},
      {{"progress"}, "0"},
      {{"gamemode"}, R"("hardcore")"},
  };
  for (const auto& [path, json] : damages) {
    Value table = played;
    Value* field = &table;
    // Walks down a copy, so each round damages one place in an otherwise good profile.
    for (const std::string& key : path) field = &(*field)[key];
    *field = "@";
    std::string damaged = table.ToJson();
    // The field was set to the string "@", which is three characters in JSON with its quotes.
    // Replacing those three puts any raw text in place, so "get_key":"@" becomes "get_key":1.
    damaged.replace(damaged.find(R"("@")"), 3, json);
    engine::ReplaceFile(ProfileFile(), damaged);
    Launch();
    EXPECT_EQ(Message(), "corrupt") << damaged;
    Click("dialog_common_button_center");
    driver->Quit();
    EXPECT_EQ(engine::ReadFile(ProfileFile() + ".damaged"), damaged);
    // Removed so that each round has to produce its own copy.
    std::filesystem::remove(ProfileFile() + ".damaged");
  }
}

TEST_F(StartupTest, DamagedSettingsAreToldOnceBeforeTheProfileIsChosen) {
  StartNewGame();
  driver->Quit();
  engine::ReplaceFile(folder.Path() + "/settings.json", "{ torn");
  Launch();
  EXPECT_EQ(Message(), "settingskept");
  Click("dialog_common_button_center");
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(State("room"), "rm_menu");
  // Damaged settings must not touch the player: the profile in use is still the stored one.
  EXPECT_EQ(driver->Profile(), Stored());
  driver->Quit();
  // The second start is silent, so the notice was given once and the settings can be read again.
  Launch();
  EXPECT_EQ(Message(), "");
}

// A pipe stands for a file that cannot be read for a while: root reads any file whatever its permissions.
TEST_F(StartupTest, SettingsOrAListThatCannotBeReadAreToldAndThePlayerPlaysOn) {
  StartNewGame();
  driver->Quit();
  const Value played = Stored();
  for (const auto& [file, notice] : {std::pair{folder.Path() + "/settings.json", "settingsheld"},
                                     std::pair{folder.Path() + "/profiles.json", "listheld"}}) {
    // The file may not exist yet; it then reads as empty and is not put back below.
    const std::string original = engine::ReadFile(file).value_or("");
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    Launch();
    EXPECT_EQ(Message(), notice);
    Click("dialog_common_button_center");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(driver->Profile(), played);
    driver->Quit();
    // Still a pipe after the quit: the game has neither replaced the file nor moved it away,
    // though it ran a whole session without it.
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    std::filesystem::remove(file);
    if (!original.empty()) engine::ReplaceFile(file, original);
    // With the file back there is nothing to tell, so the trouble was not remembered from the run
    // before.
    Launch();
    EXPECT_EQ(Message(), "");
    driver->Quit();
  }
}

TEST_F(StartupTest, AProfileThatCannotBeReadIsToldAsSuchAndNeverWrittenOver) {
  StartNewGame();
  driver->Quit();
  const Value played = Stored();
  // Moved away and not deleted, because the same profile must come back whole at the end.
  std::filesystem::rename(ProfileFile(), ProfileFile() + ".away");
  ASSERT_EQ(mkfifo(ProfileFile().c_str(), 0644), 0);
  Launch();
  EXPECT_EQ(Message(), "unreadable");
  Click("dialog_common_button_center");
  EXPECT_EQ(Message(), "");
  driver->Quit();
  // A save would have put a regular file in the pipe's place.
  EXPECT_TRUE(std::filesystem::is_fifo(ProfileFile()));

  std::filesystem::remove(ProfileFile());
  std::filesystem::rename(ProfileFile() + ".away", ProfileFile());
  Launch();
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(driver->Profile(), played);
}

// A kill while a new player was being made leaves a name without a table: there is nothing to tell.
TEST_F(StartupTest, APlayerWithoutATableBeginsWithoutAWord) {
  StartNewGame();
  driver->Quit();
  std::filesystem::remove(ProfileFile());
  Launch();
  EXPECT_EQ(Message(), "");
  // Mode 0 is the default that a first run stores as well.
  EXPECT_EQ(Stored().Get("gamemode").Int(), 0);
}

TEST_F(StartupTest, ALostProfileIsStillReportedAfterARunThatEndedBeforeTheMenu) {
  StartNewGame();
  driver->Quit();
  engine::ReplaceFile(ProfileFile(), "{ torn");
  // This run quits as soon as it is made, without settling, so the player has seen nothing. The
  // loss must still be told by the next run, and by that one only.
  drive::Driver(options).Quit();
  Launch();
  EXPECT_EQ(Message(), "corrupt");
  Launch();
  EXPECT_EQ(Message(), "");
}

TEST_F(StartupTest, AndroidWaitsForItsExpansionFile) {
  // A bridge whose expansion file is forever being downloaded, which holds the game at the loading
  // screen.
  struct Downloading : engine::PhoneBridge {
    using PhoneBridge::PhoneBridge;
    engine::ExpansionState Expansion() const override { return engine::ExpansionState::DOWNLOAD; }
  };
  options.facts.device = engine::Device::ANDROID;
  options.make_phone_bridge = [](engine::Log& log) { return std::make_unique<Downloading>(log); };
  Launch();
  EXPECT_TRUE(driver->Point("spr_common_loading"));
  // No room has been opened, not even the menu's.
  EXPECT_EQ(State("room"), "");
}

}  // namespace
}  // namespace game
