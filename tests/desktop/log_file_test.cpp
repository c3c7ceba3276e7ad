#include "desktop/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/locations.h"
#include "engine/files.h"

namespace desktop {
namespace {

// Opening a pipe to write waits for a reader that never comes, so the log is begun in a process of its own,
// which a timer ends if it hangs.
TEST(LogFile, APipeAtTheLogsPlaceIsLeftOutAndHoldsNothingUp) {
  const TemporaryDir folder;
  const std::string log = folder.Path() + "/corvessa.log";
  ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    LogFile file(folder.Path());
    file.Write("a line for no one");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the log's opening waited for a reader";
  EXPECT_EQ(std::filesystem::symlink_status(log).type(), std::filesystem::file_type::fifo);
  EXPECT_FALSE(std::filesystem::exists(log + ".old"));
}

// Two copies of the game on other saves, or a folder at the place of the last run's log: neither costs the
// log that is being written, nor the one of the run before.
TEST(LogFile, TheLogOfAnotherCopyAndTheOneOfTheRunBeforeAreKept) {
  const TemporaryDir folder;
  const std::string log = folder.Path() + "/corvessa.log";
  const auto read = [](const std::string& file) { return engine::ReadFile(file).value_or("(none)"); };
  {
    LogFile before(folder.Path());
    before.Write("the run before");
  }
  {
    LogFile first(folder.Path());
    first.Write("the first copy");
    const LogFile second(folder.Path());
    EXPECT_TRUE(second.Taken());
    EXPECT_FALSE(first.Taken());
    first.Write("goes on");
    EXPECT_EQ(read(log), "the first copy\ngoes on\n");
    EXPECT_EQ(read(log + ".old"), "the run before\n");
  }

  std::filesystem::remove(log + ".old");
  std::filesystem::create_directories(log + ".old/something");
  LogFile(folder.Path()).Write("the next run");
  EXPECT_EQ(read(log), "the first copy\ngoes on\nthe next run\n");
}

}  // namespace
}  // namespace desktop
