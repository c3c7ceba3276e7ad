#include "desktop/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/locations.h"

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

}  // namespace
}  // namespace desktop
