#include "desktop/run_in_window.h"

#include <gtest/gtest.h>

#include <csignal>

#include "desktop/locations.h"
#include "engine/message_bus.h"
#include "engine/notices.h"

namespace desktop {
namespace {

// Is asked to terminate as soon as it starts.
class Terminated : public engine::Application {
 public:
  Terminated(engine::Engine& engine, bool& closing)
      : closing_(engine.bus.Subscribe<engine::ClosingNotice>([&closing](auto) { closing = true; })) {}
  void StartLevel(const engine::StartTrigger&) override { std::raise(SIGTERM); }
  void EndLevel() override {}

 private:
  engine::Subscription closing_;
};

class RunInWindowTest : public testing::Test {
 protected:
  int Play() {
    const char* arguments[] = {"corvessa", "--data-dir", data_dir.Path().c_str()};
    return RunInWindow(3, arguments, [this](engine::Engine& engine) {
      return std::make_unique<Terminated>(engine, closing);
    });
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

TEST_F(RunInWindowTest, TerminationClosesTheGameProperlyEvenWithoutASoundDevice) {
  setenv("SDL_VIDEODRIVER", "dummy", true);
  setenv("SDL_AUDIODRIVER", "none", true);
  EXPECT_EQ(Play(), 0);
  EXPECT_TRUE(closing);
}

}  // namespace
}  // namespace desktop
