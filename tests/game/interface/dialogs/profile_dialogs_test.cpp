/*
 * Plays through entering, choosing and deleting player names in the profile dialogs, with the
 * on-screen keys and a real keyboard. Names go in through Tap or Enter and are checked in the
 * field, in the rows of the list and in the engine's profile store. Several cases launch again to
 * see what was kept.
 */
#include "engine/notices.h"
#include "engine/profile_store.h"
#include "game/kernel/kernel_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;

class ProfileDialogsTest : public KernelTest {
 protected:
  void Tap(const Names& keys) {
    for (const std::string& key : keys) Click("wnd_dialog_addprofile_" + key);
  }
  void Enter(const std::string& name) {
    driver->Type(name);
    driver->Key(engine::KEY_ENTER);
    Settle();
  }
  void AddFromList(const std::string& name) {
    Click("dialog_profile_button_center");
    Enter(name);
  }
  // Slots count from 1 in the order of the list, and those after the deleted one move up.
  void Delete(int slot) {
    Click(Format("txt_dialog_profile_names_{}", slot));
    Click("dialog_profile_button_right");
    Click("dialog_common_button_left");
  }
  std::string Field() { return Get("ted_dialog_addprofile").ShownText(); }
  engine::ProfileStore& Profiles() { return driver->GetEngine().profiles; }
};

TEST_F(ProfileDialogsTest, TheOnScreenKeyboardReplacesTheDefaultNameAndStopsAtTenLetters) {
  Launch();
  EXPECT_EQ(Field(), "PLAYER");
  // The first key replaces the default name. Ten letters are the limit here, so the 5 is dropped;
  // the space left at the end is not stored.
  Tap({"a", "n", "n", "space", "l", "e", "e", "2", "3", "4", "5"});
  EXPECT_EQ(Field(), "Ann lee234");
  Tap({"backspace", "backspace", "backspace", "space"});
  Click("dialog_addprofile_button_center");
  EXPECT_THAT(Profiles().List(), ElementsAre("Ann lee"));
}

// A platform that tells only of the keys pressed, as a driver may, types the name as well as one that tells
// of the letters typed too.
TEST_F(ProfileDialogsTest, LetterKeysTypeTheNameWhetherOrNotTheirLettersAreToldToo) {
  Launch();
  for (const int key : {'M', 'I', 'R', 'A'}) driver->Key(key);
  EXPECT_EQ(Field(), "Mira");
  driver->Key(engine::KEY_BACKSPACE);
  for (const char letter : std::string("Ida")) {
    driver->Key(letter & ~0x20);
    driver->Type(std::string(1, letter));
  }
  EXPECT_EQ(Field(), "MirIda");
}

TEST_F(ProfileDialogsTest, BackspaceTakesAWholeLetterAndANameIsShownAsItStands) {
  Launch();
  // The last two letters take two and three bytes in UTF-8, so removing single bytes would leave
  // broken text.
  driver->Type("Zoë€");
  Tap({"backspace"});
  EXPECT_EQ(Field(), "Zoë");
  Tap({"backspace", "backspace", "backspace"});
  Enter("str_common_yes");
  Click("obj_menu_profile");
  AddFromList("[color 1 0 0]{0}");
  EXPECT_EQ(Get("txt_dialog_profile_names_1").ShownText(), "str_common_yes");
  EXPECT_EQ(Get("txt_dialog_profile_names_2").ShownText(), "[color 1 0 0]{0}");
}

TEST_F(ProfileDialogsTest, ALongNameFromARealKeyboardIsKeptAndFitsItsRow) {
  const std::string name = "Wilhelmina Maximiliana von Wammelwood";
  Launch();
  // Typed names are not held to the ten letters of the on-screen keys; the row has to make the
  // name fit instead.
  Enter(name);
  Click("obj_menu_profile");
  EXPECT_EQ(Get("txt_dialog_profile_names_1").ShownText(), name);
  EXPECT_LT(Get("txt_dialog_profile_names_1").DrawnSize().x, 480);
}

TEST_F(ProfileDialogsTest, AnEmptyOrTakenNameIsRefusedAndEnterTakesTheRefusal) {
  Launch();
  Enter("Ann");
  Click("obj_menu_profile");
  // Spaces alone count as empty, and " aNN " is taken for "Ann": outer spaces and case make no new
  // name.
  for (const auto& [name, refusal] : {std::pair{"   ", "emptyfield"}, {" aNN ", "existprofile"}}) {
    AddFromList(name);
    EXPECT_EQ(Message(), refusal);
    Enter("");  // answers the notice, and does not send the name again
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(IsOpen("addprofile"));
    Click("dialog_addprofile_button_right");
  }
  EXPECT_THAT(Profiles().List(), ElementsAre("Ann"));
}

TEST_F(ProfileDialogsTest, EachPlayerKeepsTheirOwnGame) {
  StartNewGame();
  Click("obj_hall_yard");
  Launch();
  Click("obj_menu_profile");
  AddFromList("Bea");
  Click("dialog_profile_button_left");
  Click("obj_menu_play");
  EXPECT_TRUE(IsOpen("gamemode"));

  Launch();
  EXPECT_EQ(Profiles().Current(), "Bea");
  Click("obj_menu_profile");
  Click("txt_dialog_profile_names_1");
  Click("dialog_profile_button_left");
  ContinueGame();
  EXPECT_EQ(State("room"), "rm_yard");
}

TEST_F(ProfileDialogsTest, DeletingKeepsOrReplacesTheCurrentPlayerAndTheLastMustBeReplaced) {
  Launch();
  Enter("A");
  Click("obj_menu_profile");
  for (const char* name : {"B", "C", "D", "E", "F"}) AddFromList(name);
  EXPECT_FALSE(driver->Point("dialog_profile_button_center"));

  // Six players fill the list. Deleting B leaves F, the last added, as the current one; F is then
  // fifth, and deleting it makes A current.
  Delete(2);
  EXPECT_EQ(Profiles().Current(), "F");
  EXPECT_TRUE(driver->Point("dialog_profile_button_center"));
  Delete(5);
  EXPECT_EQ(Profiles().Current(), "A");

  for (int left = 4; left > 0; --left) Delete(1);
  EXPECT_FALSE(driver->Point("dialog_addprofile_button_right"));
  Enter("G");
  Launch();
  EXPECT_THAT(Profiles().List(), ElementsAre("G"));
}

}  // namespace
}  // namespace game
