// Loading a level from a saved profile, whatever that holds, and leaving it.
#include <filesystem>

#include "engine/files.h"
#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/kernel_fixture.h"
#include "game/kernel/progress.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Checks that a level is built from the profile on disk, and what becomes of that profile when the
// level is left, cannot be loaded or cannot be saved. The tests play through the shared driver,
// start the game again with Launch, and compare the journal, the log, the open message box and the
// table on disk. Tests that damage or edit the file do so between two steps of the game, so the
// order of calls decides which load or save meets the change. The key from the desk serves as the
// mark of kept progress.
class LevelLoaderTest : public KernelTest {
 protected:
  void TakeTheKey() {
    StartNewGame();
    Click("obj_hall_desk");
    Click("obj_desk_key");
    ClickAt(OUTSIDE_ZONES);
  }

  bool HasKey() { return Running().progress.IsEventDone("get_key"); }
};

TEST_F(LevelLoaderTest, AReloadReplaysProgressToEachPlaceWhenItIsFirstShown) {
  TakeTheKey();
  Click("obj_hall_yard");
  Launch();
  journal.clear();
  // The journal was cleared after the launch, so it holds only what continuing tells. Both rooms
  // are loaded, but get_key reaches only rm_yard, the room being shown, and does so before its
  // PreOpen.
  ContinueGame();
  EXPECT_THAT(journal, ElementsAre("instant get_key", "rm_hall Load", "rm_yard Load", "rm_yard get_key",
                                   "rm_yard PreOpen", "rm_yard Open"));
  journal.clear();
  Click("obj_yard_hall");
  Click("obj_hall_desk");
  // The hall and the desk get the step now, each before its own PreOpen. The hall gets it even
  // before the yard begins to close.
  EXPECT_THAT(journal, ElementsAre("rm_hall get_key", "rm_yard PreClose", "rm_yard Close", "rm_hall PreOpen",
                                   "rm_hall Open", "zz_desk get_key", "zz_desk PreOpen", "zz_desk Open"));
  EXPECT_THAT(log, Contains(HasSubstr("rm_unbuilt")));
}

TEST_F(LevelLoaderTest, TheHintsRechargeGoesOnAfterTheWindowIsClosed) {
  StartNewGame();
  Running().interface.Recharge(Recharger::HINT, 1);
  driver->Wait(2);
  const double left = Running().interface.RechargeLeft(Recharger::HINT);
  Launch();
  ContinueGame();
  // The two bounds together rule out a recharge that was dropped and one that began again from
  // full.
  EXPECT_GT(Running().interface.RechargeLeft(Recharger::HINT), 0);
  EXPECT_LT(Running().interface.RechargeLeft(Recharger::HINT), left);
}

TEST_F(LevelLoaderTest, ASavedPlaceThatIsNotOfTheStoryBecomesItsStart) {
  StartNewGame();
  // A place of another type is damage, which is kept aside and told: see the start-up's tests.
  const std::pair<Value, Value> places[] = {
      {"level1');Quit('", "../../rm_hall"}, {"menu", "rm_credits"}, {"level1", "rm_unbuilt"}};
  for (const auto& [chapter, room] : places) {
    // The game is closed before its file is edited, so that no save at closing can write over the
    // table stored here.
    driver->Quit();
    Value table = Stored();
    StoryOf(table)["chapter"] = chapter;
    StoryOf(table)["currentroom"] = room;
    Store(table);
    Launch();
    ContinueGame();
    EXPECT_EQ(State("level") + " " + State("room"), "level1 rm_hall") << table.ToJson();
  }
}

TEST_F(LevelLoaderTest, AProfileThatCannotBeLoadedLeadsToTheMenuAndIsReported) {
  StartNewGame();
  Launch();
  // This goes to the level directly, not through the menu. The file is torn after the switch is
  // asked for and before Settle lets it happen, so the load itself meets the damage.
  driver->GetEngine().SwitchLevel({.level = "level1"});
  engine::ReplaceFile(ProfileFile(), "{ torn");
  journal.clear();
  Settle();
  EXPECT_THAT(log, Contains("FATAL ERROR!!! Save doesn't exist!"));
  EXPECT_THAT(journal, testing::IsEmpty());
  EXPECT_EQ(State("room"), "rm_menu");
  EXPECT_EQ(Message(), "corrupt");
}

TEST_F(LevelLoaderTest, ALevelThatTheGameLacksLeadsToTheMenuWithTheProgressSaved) {
  TakeTheKey();
  Click("obj_hall_onward");
  EXPECT_EQ(State("room"), "rm_menu");
  EXPECT_THAT(log, Contains(HasSubstr("level2")));
  // Read while the game still runs, so the key was saved on the way out of the level and not at
  // closing.
  EXPECT_TRUE(Stored().Get("progress").Get("std").Get("get_key").Get("done").IsSet());

  // A level name that is unknown from the outset ends at the menu too, and continuing from there
  // still finds the key.
  driver->Start("nonsense");
  Settle();
  EXPECT_EQ(State("room"), "rm_menu");
  ContinueGame();
  EXPECT_TRUE(HasKey());
}

// A player's file that is damaged leads to the menu; without a menu nothing is shown and nothing loops.
TEST_F(LevelLoaderTest, WithoutAMenuNothingIsShownAndNothingLoops) {
  StartNewGame();
  catalogue.levels.erase("menu");
  Launch();
  engine::ReplaceFile(ProfileFile(), "{ torn");
  driver->Start("level1");
  Settle();
  // The first failure may write to the log. Clearing it and waiting again shows that nothing keeps
  // trying.
  log.clear();
  Settle();
  EXPECT_EQ(State("room"), "");
  EXPECT_THAT(log, testing::IsEmpty());
}

// With no profile at all, as a level key may start it, a level is played from its start room on the defaults,
// and nothing of it is saved.
TEST_F(LevelLoaderTest, WithoutAProfileALevelIsPlayedFromItsStartAndSavesNothing) {
  Launch();
  driver->Start("level1");
  Settle();
  EXPECT_THAT(log, Contains("FATAL ERROR!!! Save doesn't exist!"));
  EXPECT_EQ(State("level") + " " + State("room"), "level1 rm_hall");
  Click("obj_hall_desk");
  Click("obj_desk_key");
  EXPECT_TRUE(HasKey());
  // Launch first closes the running game, which gives it a last chance to save, so the file must
  // be absent even after that.
  Launch();
  EXPECT_FALSE(std::filesystem::exists(ProfileFile()));
}

TEST_F(LevelLoaderTest, FunctionKeysRestartAChapterInDeveloperBuildsOnly) {
  TakeTheKey();
  // The restart is asked for in two ways, by the key itself and by the notice sent straight to the
  // bus. The key from the desk must survive both.
  driver->Key(engine::KEY_F1);
  driver->GetEngine().bus.Send(engine::LevelKeyNotice{engine::KEY_F1});
  Settle();
  EXPECT_TRUE(HasKey());

  options.facts.developer_build = true;
  Launch();
  driver->Key(engine::KEY_F1);
  Settle();
  EXPECT_EQ(State("level"), "level1");
  EXPECT_FALSE(HasKey());
}

TEST_F(LevelLoaderTest, AFailedSaveIsToldOnceALevel) {
  StartNewGame();
  std::filesystem::remove(ProfileFile());
  // A directory that is not empty takes the profile's name, so a file cannot be put in its place
  // and the save fails.
  std::filesystem::create_directories(ProfileFile() + "/in_the_way");
  Click("obj_hall_yard");
  Settle();
  EXPECT_EQ(Message(), "savefailed");
  Click("dialog_common_button_center");
  Click("obj_yard_hall");
  Settle();
  // Going back saves again and fails again, but the message type joined to the room is empty this
  // time, so no second box has opened.
  EXPECT_EQ(State("room") + Message(), "rm_hall");
}

}  // namespace
}  // namespace game
