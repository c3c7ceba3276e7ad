// The player's own executable, in a real window, with a real pointer and keyboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "desktop/data_folder_lock.h"
#include "engine/files.h"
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

// What was taken since the last change of rooms is saved on these ways out too, and a hang-up or a window
// that another program destroys ends the game as its close button does.
TEST(RealWindow, AHangUpALostDisplayOrALostWindowSavesTheGame) {
  struct WayOut {
    std::function<void(VirtualDesktop&, WindowPlayer&)> take;
    std::optional<int> status;
  };
  const WayOut ways_out[] = {
      {[](VirtualDesktop&, WindowPlayer& player) { player.Game().Signal(SIGHUP); }, 0},
      {[](VirtualDesktop& desktop, WindowPlayer&) {  // the X server drops the game's connection
         desktop.Xdotool({"search", "--name", "Corvessa", "windowkill"});
       },
       std::nullopt},
      {[](VirtualDesktop& desktop, WindowPlayer&) {  // another program destroys the game's window
         desktop.Xdotool({"search", "--name", "Corvessa", "windowclose"});
       },
       0}};
  for (const auto& [take, status] : ways_out) {
    VirtualDesktop desktop;
    const desktop::TemporaryDir data_dir;
    WindowPlayer player(desktop, data_dir.Path());
    BeginStory(player);
    TakeFromZone(player, "roadsign", "bagpart1");
    take(desktop, player);
    const int ended = player.Game().Wait();
    EXPECT_THAT(SavedSteps(data_dir.Path()), ElementsAre("get_bagpart1"));
    if (status) {
      EXPECT_EQ(ended, *status);
    }
  }
}

// Waits a while for what the game does in its own time.
bool Within(double seconds, const std::function<bool()>& happened) {
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
       std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    if (happened()) return true;
  }
  return happened();
}

// A message box of the game's own: a window on the display with its title, and without the class that its
// game window has.
bool OwnMessageShown() {
  FILE* const windows = popen("xwininfo -root -children 2>/dev/null", "r");
  if (!windows) return false;
  std::string listed;
  for (int c; (c = std::fgetc(windows)) != EOF;) listed += static_cast<char>(c);
  pclose(windows);
  return listed.find("\"Corvessa\": ()") != std::string::npos;
}

// A last message waits for the player, but not beyond the game: a second request to end it, or a kill,
// takes the message away with it. The window's library shows it in a window of its own where the display
// has the fonts for one, else with the desktop's dialog program, for which a stand-in waits here, as a
// player who has not read it yet.
class LastMessage {
 public:
  LastMessage() : path_(std::getenv("PATH")) {
    std::ofstream(programs_.Path() + "/zenity") << "#!/bin/sh\necho $$ > " << shown_ << ".new\nmv " << shown_
                                                << ".new " << shown_ << "\nexec sleep 300\n";
    std::filesystem::permissions(programs_.Path() + "/zenity", std::filesystem::perms::owner_all);
    setenv("PATH", (programs_.Path() + ":" + path_).c_str(), true);
  }
  ~LastMessage() { setenv("PATH", path_.c_str(), true); }

  // Once the game shows its message, ends it with `signal`, and expects the message to go with it.
  void EndWhileShown(ChildProcess& game, int signal) {
    ASSERT_TRUE(Within(20, [&] { return std::filesystem::exists(shown_) || OwnMessageShown(); }))
        << "no message";
    const bool own = !std::filesystem::exists(shown_);
    const pid_t message = own ? 0 : std::stoi(engine::ReadFile(shown_).value_or("0"));
    game.Signal(signal);
    EXPECT_TRUE(Within(10, [&] { return !game.Running(); })) << "the game goes on";
    EXPECT_TRUE(Within(10, [&] { return own ? !OwnMessageShown() : kill(message, 0) != 0; }))
        << "the message stays";
    game.Signal(SIGKILL);
    if (!own) kill(message, SIGKILL);
    std::filesystem::remove(shown_);
  }

 private:
  const std::string path_;
  const desktop::TemporaryDir programs_;
  const std::string shown_ = programs_.Path() + "/shown";
};

TEST(RealWindow, TheMessageOfAFailedLastSaveEndsWithTheGame) {
  LastMessage message;
  for (const int second : {SIGTERM, SIGKILL}) {
    VirtualDesktop desktop;
    const desktop::TemporaryDir data_dir;
    WindowPlayer player(desktop, data_dir.Path());
    player.Type("Wren");
    player.Click("dialog_addprofile_button_center");
    std::filesystem::remove_all(data_dir.Path());
    std::ofstream(data_dir.Path()) << "a file where the folder was";

    player.Game().Signal(SIGTERM);
    message.EndWhileShown(player.Game(), second);
  }
}

// The copy that finds its saves in use by another says so, and its message ends with it.
TEST(RealWindow, TheMessageThatTheGameIsAlreadyRunningEndsWithTheCopyThatSaysIt) {
  LastMessage message;
  for (const int signal : {SIGTERM, SIGKILL}) {
    VirtualDesktop desktop;
    const desktop::TemporaryDir data_dir;
    const desktop::DataFolderLock first(data_dir.Path());
    ChildProcess second(GameCommand(data_dir.Path()));
    message.EndWhileShown(second, signal);
  }
}

}  // namespace
}  // namespace play
