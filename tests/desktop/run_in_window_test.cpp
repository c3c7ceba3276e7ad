#include "desktop/run_in_window.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>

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
  Terminated(engine::Engine& engine, bool& closing, int signal, const std::function<void()>& mishap)
      : engine_(engine),
        signal_(signal),
        mishap_(mishap),
        closing_(engine.bus.Subscribe<engine::ClosingNotice>([&closing](auto) { closing = true; })) {}
  void StartLevel(const engine::StartTrigger&) override {
    engine::ProfileStore& store = engine_.profiles;
    store.Add("Wren");
    store.Choose("Wren");
    store.Load();
    store.Live()["played"] = true;
    if (mishap_) mishap_();
    std::raise(signal_);
  }
  void EndLevel() override {}

 private:
  engine::Engine& engine_;
  int signal_;
  std::function<void()> mishap_;
  engine::Subscription closing_;
};

class RunInWindowTest : public testing::Test {
 protected:
  int Play(int signal = SIGTERM, const std::function<void()>& mishap = {}) {
    const char* arguments[] = {"corvessa", "--data-dir", data_dir.Path().c_str()};
    return RunInWindow(3, arguments, [&](engine::Engine& engine) {
      return std::make_unique<Terminated>(engine, closing, signal, mishap);
    });
  }

  bool Played() const {
    engine::Log log(nullptr);
    engine::ProfileStore store(data_dir.Path(), log);
    store.Choose("Wren");
    store.Load();
    return store.Live().Get("played").IsSet();
  }

  TemporaryDir data_dir;
  bool closing = false;
};

TEST_F(RunInWindowTest, WithoutADisplayItSaysSoInOneLine) {
  for (const char* name : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}) unsetenv(name);
  for (const char* display : {"", ":4711"}) {
    setenv("DISPLAY", display, true);
    testing::internal::CaptureStderr();
    EXPECT_NE(Play(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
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
                   std::ofstream(folder) << "a file where the folder was";
                 }),
            1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("could not save your game as it closed"));
}

}  // namespace
}  // namespace desktop
