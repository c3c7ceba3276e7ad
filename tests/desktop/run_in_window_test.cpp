#include "desktop/run_in_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/locations.h"
#include "engine/log.h"
#include "engine/message_bus.h"
#include "engine/notices.h"
#include "engine/profile_store.h"
#include "engine/value.h"

namespace desktop {
namespace {

// Plays a little, and is then ended by a signal, perhaps after its data folder has gone.
class Terminated : public engine::Application {
 public:
  // The notice sets the caller's flag through a reference, so the flag must outlive this object;
  // the fixture's member does. Holding the subscription as a member ties it to the application's
  // life.
  Terminated(engine::Engine& engine, bool& closing, int run, int signal, const std::function<void()>& mishap)
      : engine_(engine),
        run_(run),
        signal_(signal),
        mishap_(mishap),
        closing_(engine.bus.Subscribe<engine::ClosingNotice>([&closing](auto) { closing = true; })) {}
  void StartLevel(const engine::StartTrigger&) override {
    engine_.log.Write("run " + std::to_string(run_));
    engine::ProfileStore& store = engine_.profiles;
    store.Add("Wren");
    store.Choose("Wren");
    store.Load();
    // The mark that Played looks for. Nothing here asks for a save, so writing it out is left to
    // the game.
    store.Live()["played"] = true;
    // Comes after the profile has changed and before the signal, so that closing has something to
    // save and meets the damage. The check is needed because calling an empty function throws.
    if (mishap_) mishap_();
    // Raised in the test's own process: unless the game has its handler in place by now, the
    // default action ends the whole test program.
    std::raise(signal_);
  }
  void EndLevel() override {}

 private:
  engine::Engine& engine_;
  int run_;
  int signal_;
  std::function<void()> mishap_;
  engine::Subscription closing_;
};

// Presses keys in its window, and then closes it.
class PressesKeys : public engine::Application {
 public:
  explicit PressesKeys(std::vector<SDL_Keysym> keys) : keys_(std::move(keys)) {}
  void StartLevel(const engine::StartTrigger&) override {
    for (const SDL_Keysym& key : keys_) {
      SDL_Event event{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = key}};
      SDL_PushEvent(&event);
    }
    // Queued last, so the keys before it come off SDL's queue first.
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
  }
  void EndLevel() override {}

 private:
  std::vector<SDL_Keysym> keys_;
};

class RunInWindowTest : public testing::Test {
 protected:
  int Play(int signal = SIGTERM, const std::function<void()>& mishap = {}, const std::string& folder = "") {
    return Run(
        [&](engine::Engine& engine) {
          // The count goes up with each application made, so a test's runs write run 1, run 2 and
          // so on, whichever folder they use.
          return std::make_unique<Terminated>(engine, closing, ++runs, signal, mishap);
        },
        folder);
  }
  // An empty folder name means the fixture's own data folder.
  int Run(const ApplicationFactory& make_application, const std::string& folder = "") {
    const char* arguments[] = {"corvessa", "--data-dir",
                               folder.empty() ? data_dir.Path().c_str() : folder.c_str()};
    return RunInWindow(3, arguments, make_application);
  }
  std::string Settings() const {
    std::ostringstream text;
    text << std::ifstream(data_dir.Path() + "/settings.json").rdbuf();
    return text.str();
  }

  // Reads the profile back through a new store, so the answer comes from the folder and not from
  // the finished game's memory.
  bool Played() const {
    engine::Log log(nullptr);
    engine::ProfileStore store(data_dir.Path(), log);
    store.Choose("Wren");
    store.Load();
    return store.Live().Get("played").IsSet();
  }

  void SetUp() override { setenv("XDG_STATE_HOME", state_dir.Path().c_str(), true); }

  TemporaryDir data_dir;
  TemporaryDir state_dir;
  bool closing = false;
  int runs = 0;
};

TEST_F(RunInWindowTest, WithoutADisplayItSaysSoInOneLine) {
  // The environment outlasts a test, and others here choose the dummy driver, which needs no
  // display.
  for (const char* name : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}) unsetenv(name);
  for (const char* display : {"", ":4711"}) {
    setenv("DISPLAY", display, true);
    testing::internal::CaptureStderr();
    EXPECT_NE(Play(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    // The first line break must also be the last character, which makes it exactly one line.
    EXPECT_TRUE(said.starts_with("corvessa: there is no display") && said.find('\n') == said.size() - 1)
        << said;
  }
}

TEST_F(RunInWindowTest, TerminationOrAHangUpClosesTheGameProperlyEvenWithoutASoundDevice) {
  setenv("SDL_VIDEODRIVER", "dummy", true);
  setenv("SDL_AUDIODRIVER", "none", true);
  for (const int signal : {SIGTERM, SIGHUP}) {
    closing = false;
    EXPECT_EQ(Play(signal), 0);
    EXPECT_TRUE(closing);
    EXPECT_TRUE(Played());
    // Otherwise the SIGHUP round could pass on the save that the SIGTERM round left.
    std::filesystem::remove_all(data_dir.Path());
  }
}

// The window cannot show a message box here, so what it would say is all that there is to see.
TEST_F(RunInWindowTest, ASaveThatFailsAtClosingIsToldBeforeTheGameEnds) {
  setenv("SDL_VIDEODRIVER", "dummy", true);
  setenv("SDL_AUDIODRIVER", "none", true);
  unsetenv("DISPLAY");
  const std::string folder = data_dir.Path();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Play(SIGTERM,
                 [&folder] {
                   std::filesystem::remove_all(folder);
                   // A plain file at that path keeps the folder from simply being made again.
                   std::ofstream(folder) << "a file where the folder was";
                 }),
            1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("could not save your game as it closed"));
}

// Two copies on different saves may run at once: neither begins its log over the other's.
TEST_F(RunInWindowTest, EachFolderOfSavesKeepsItsOwnLogBesideTheOneOfTheRunBefore) {
  setenv("SDL_VIDEODRIVER", "dummy", true);
  setenv("SDL_AUDIODRIVER", "none", true);
  const TemporaryDir other_data_dir;
  const auto read = [](const std::string& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  };
  ASSERT_EQ(Play(), 0);
  ASSERT_EQ(Play(), 0);
  ASSERT_EQ(Play(SIGTERM, {}, other_data_dir.Path()), 0);
  const std::string log = data_dir.Path() + "/corvessa.log";
  // The second run has moved the first one's log to the .old name and begun a new one; the third,
  // in another folder, disturbs neither.
  EXPECT_EQ(read(log).find("run 1\n"), std::string::npos) << read(log);
  EXPECT_NE(read(log).find("run 2\n"), std::string::npos) << read(log);
  EXPECT_NE(read(log + ".old").find("run 1\n"), std::string::npos) << read(log + ".old");
  EXPECT_NE(read(other_data_dir.Path() + "/corvessa.log").find("run 3\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(state_dir.Path())) << "the usual saves' log is left alone";
}

TEST_F(RunInWindowTest, F11AndAltEnterSwitchFullScreenAndTheSettingFollows) {
  setenv("SDL_VIDEODRIVER", "dummy", true);
  setenv("SDL_AUDIODRIVER", "none", true);
  const SDL_Keysym f11{.sym = SDLK_F11}, alt_enter{.sym = SDLK_RETURN, .mod = KMOD_LALT},
      alt_pad_enter{.sym = SDLK_KP_ENTER, .mod = KMOD_RALT}, enter{.sym = SDLK_RETURN};
  // The order matters, as each run starts from the setting the last one saved: on, off, on, off.
  // In the third, the plain Enter after Alt+Enter must do nothing, or the setting would end as
  // false.
  const std::pair<std::vector<SDL_Keysym>, bool> cases[] = {
      {{f11}, true}, {{f11}, false}, {{alt_enter, enter}, true}, {{alt_pad_enter}, false}};
  for (const auto& [keys, fullscreen] : cases) {
    ASSERT_EQ(Run([&keys](engine::Engine&) { return std::make_unique<PressesKeys>(keys); }), 0);
    EXPECT_NE(Settings().find(fullscreen ? R"("fullscreen":true)" : R"("fullscreen":false)"),
              std::string::npos)
        << Settings();
  }
}

}  // namespace
}  // namespace desktop
