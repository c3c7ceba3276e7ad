// The player's own executable, in a real window, with a real pointer and keyboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "engine/profile_store.h"
#include "game/kernel/profile.h"
#include "support/window/window_player.h"

namespace play {
namespace {

using testing::ElementsAre;

void BeginStory(WindowPlayer& player) {
  player.Type("Wren");
  player.Click("dialog_addprofile_button_center");
  player.Click("menu_but_play");
  player.Click("dialog_gamemode_hardcore_check");
  player.Click("dialog_gamemode_button_center");
  player.SkipVideo();
  player.Click("obj_grove_clk_actionincastle");
  player.Click("obj_int_dialog_task");
  for (const char* letter : {"spr_grove_map", "obj_grove_letter", "obj_grove_letter"}) player.Click(letter);
}

void TakeFromZone(WindowPlayer& player, const std::string& zone, const std::string& item) {
  player.Click("gzz_grove_" + zone);
  player.Click("spr_" + zone + "_" + item);
  player.Click("obj_int_frame_subroom_button_zz_" + zone);
}

// The steps with the satchel's two clasps that the saved profile has as done.
Names SavedSteps(const std::string& data_dir) {
  Player reader({.data_dir = data_dir});
  EXPECT_THAT(reader.Drive().GetEngine().profiles.List(), ElementsAre("Wren"));
  EXPECT_EQ(reader.Drive().Profile().Get("gamemode"), Value(static_cast<int>(game::GameMode::HARDCORE)));
  Names steps{"get_bagpart1", "use_bagpart1", "get_bagpart2", "use_bagpart2"};
  std::erase_if(steps, [&](const std::string& step) { return !reader.Done(step); });
  return steps;
}

TEST(RealWindow, AGameIsBegunClosedAndContinued) {
  VirtualDesktop desktop;
  const desktop::TemporaryDir data_dir;

  WindowPlayer first(desktop, data_dir.Path());
  BeginStory(first);
  TakeFromZone(first, "roadsign", "bagpart1");
  TakeFromZone(first, "tree", "bagpart2");
  first.Click("gzz_grove_skeleton");
  first.Drag("inv_bagpart1", "obj_skeleton_use_bagpart1");
  ASSERT_EQ(first.Close(), 0);
  ASSERT_THAT(SavedSteps(data_dir.Path()), ElementsAre("get_bagpart1", "use_bagpart1", "get_bagpart2"));

  WindowPlayer second(desktop, data_dir.Path());
  second.Click("menu_but_play");
  second.Click("btn_dialog_playchoice_std_button_play");
  second.Click("gzz_grove_skeleton");
  second.Carry("inv_bagpart2", "obj_skeleton_use_bagpart2");
  ASSERT_EQ(second.Close(), 0);
  EXPECT_THAT(SavedSteps(data_dir.Path()),
              ElementsAre("get_bagpart1", "use_bagpart1", "get_bagpart2", "use_bagpart2"));
}

// What was taken since the last change of rooms is saved on these ways out too.
TEST(RealWindow, AHangUpOrALostDisplaySavesTheGame) {
  const std::function<void(VirtualDesktop&, WindowPlayer&)> ways_out[] = {
      [](VirtualDesktop&, WindowPlayer& player) { player.Game().Signal(SIGHUP); },
      [](VirtualDesktop& desktop, WindowPlayer&) {  // the X server drops the game's connection
        desktop.Xdotool({"search", "--name", "Corvessa", "windowkill"});
      }};
  for (const auto& way_out : ways_out) {
    VirtualDesktop desktop;
    const desktop::TemporaryDir data_dir;
    WindowPlayer player(desktop, data_dir.Path());
    BeginStory(player);
    TakeFromZone(player, "roadsign", "bagpart1");
    way_out(desktop, player);
    player.Game().Wait();
    EXPECT_THAT(SavedSteps(data_dir.Path()), ElementsAre("get_bagpart1"));
  }
}

}  // namespace
}  // namespace play
