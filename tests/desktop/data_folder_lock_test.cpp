/*
 * Checks the lock that keeps two running copies off one data folder, using real processes. A
 * forked child takes the lock and holds it while the parent tries for the same folder and expects
 * AlreadyRunning; once the child is killed, the parent must succeed. The later tests vary what
 * stands at the lock file's path, the route to the folder and its permissions. They tell apart a
 * lock held elsewhere, a refusal with CannotLock, and a lock that is built but reports a problem.
 */
#include "desktop/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "desktop/locations.h"
#include "desktop/run_in_window.h"

namespace desktop {
namespace {

// Another process that holds the folder until it is killed.
class FirstCopy {
 public:
  // Returns once the child holds the lock: the parent blocks in read until the child sends its
  // byte, which happens after the lock is built. Without this wait the parent could reach the
  // folder first.
  explicit FirstCopy(const std::string& folder) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    id_ = fork();
    if (id_ == 0) {
      const DataFolderLock lock(folder);
      (void)!write(ready[1], "!", 1);
      // Never leaving this loop keeps the lock in scope, so its destructor does not run in the
      // child.
      for (;;) pause();
    }
    char byte = 0;
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    close(ready[1]);
  }
  ~FirstCopy() { Kill(); }

  // As a crash would end it: nothing of the game's own runs.
  void Kill() {
    // Covers a failed fork (-1) and a child already ended (0). Passing either to kill would signal
    // a whole group of processes, the test's own included.
    if (id_ <= 0) return;
    kill(id_, SIGKILL);
    // Waiting makes sure the child is gone, and its descriptors closed, before the caller tries
    // the lock again. Setting id_ to 0 turns the destructor's later call into a no-op.
    waitpid(std::exchange(id_, 0), nullptr, 0);
  }

 private:
  pid_t id_ = 0;
};

TEST(DataFolderLock, ASecondCopyOnTheSameFolderSaysSoAndStopsUntilTheFirstHasEnded) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);  // no window to tell it in
  const TemporaryDir folder, state;
  setenv("XDG_STATE_HOME", state.Path().c_str(), true);
  FirstCopy first(folder.Path());

  const char* arguments[] = {"corvessa", "--data-dir", folder.Path().c_str()};
  testing::internal::CaptureStderr();
  // Reaching this callback would mean that the start went on in spite of the held lock.
  const int status = RunInWindow(3, arguments, [](engine::Engine&) -> std::unique_ptr<engine::Application> {
    ADD_FAILURE() << "the second copy began a game";
    return nullptr;
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_EQ(said, "corvessa: Corvessa is already running with the saves in " + folder.Path() +
                      ". Please go on playing in that window, or close it first.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/corvessa.log"))
      << "the first copy's log is left alone";
  EXPECT_THROW(DataFolderLock{folder.Path()}, AlreadyRunning);

  first.Kill();
  EXPECT_NO_THROW(DataFolderLock{folder.Path()});
  const TemporaryDir other;
  const DataFolderLock mine(other.Path());
  EXPECT_EQ(mine.Problem(), "");
}

// Whatever stands at the lock file's place, a second copy is kept away, and nothing outside the folder is
// touched.
TEST(DataFolderLock, AnOddFileAtTheLockFilesPlaceStillKeepsASecondCopyAway) {
  namespace fs = std::filesystem;
  const TemporaryDir outside;
  const std::string elsewhere = outside.Path() + "/elsewhere", missing = outside.Path() + "/missing";
  std::ofstream(elsewhere) << "someone else's";
  // In turn: a directory, a link to nothing, a link to a real file, and a FIFO, on which a plain
  // open can block until another process opens the other end.
  const std::function<void(const std::string& lock)> plant[] = {
      [](const std::string& lock) { fs::create_directory(lock); },
      [&](const std::string& lock) { fs::create_symlink(missing, lock); },
      [&](const std::string& lock) { fs::create_symlink(elsewhere, lock); },
      [](const std::string& lock) { mkfifo(lock.c_str(), 0600); },
  };
  for (const auto& odd_file : plant) {
    const TemporaryDir folder;
    odd_file(folder.Path() + "/.lock");
    FirstCopy first(folder.Path());
    EXPECT_THROW(DataFolderLock{folder.Path()}, AlreadyRunning);
    first.Kill();
    EXPECT_NO_THROW(DataFolderLock{folder.Path()});
  }
  // Opening the dangling link with permission to create would have made this file, and truncating
  // through the other link would have emptied elsewhere.
  EXPECT_FALSE(fs::exists(missing));
  std::ostringstream kept;
  kept << std::ifstream(elsewhere).rdbuf();
  EXPECT_EQ(kept.str(), "someone else's");
}

// Saves moved to another disk and linked back: whichever way each copy takes to them, they hold one lock.
TEST(DataFolderLock, AFolderReachedThroughALinkIsLockedWhereItLies) {
  namespace fs = std::filesystem;
  const TemporaryDir parent;
  const std::string real = parent.Path() + "/saves", link = parent.Path() + "/linked";
  // A directory at the lock file's path cannot be opened for writing, so these cases cannot rest
  // on an ordinary lock file.
  fs::create_directories(real + "/.lock");
  fs::create_symlink(real, link);
  const std::pair<std::string, std::string> ways[] = {{link, link}, {link, real}, {real, link}};
  for (const auto& [first_way, second_way] : ways) {
    // Destroyed at the end of each round, which kills the child and frees the folder for the next
    // pair.
    FirstCopy first(first_way);
    EXPECT_THROW(DataFolderLock{second_way}, AlreadyRunning) << first_way << " then " << second_way;
  }
}

// Neither the folder nor a file in it can be locked by a player who may not read the folder, and whose lock
// file is a folder.
TEST(DataFolderLock, AFolderThatCannotBeLockedAtAllIsRefused) {
  constexpr uid_t NOBODY = 65534;
  const TemporaryDir parent;
  const std::string folder = parent.Path() + "/saves";
  std::filesystem::create_directories(folder + "/.lock");
  // Lets the child pass through the parent directory after it has given up root.
  ASSERT_EQ(chmod(parent.Path().c_str(), 0755), 0);
  if (getuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), NOBODY, NOBODY), 0);
  }
  // The owner may write and enter but not read. Root would bypass these bits, hence the change of
  // owner above and of user in the child.
  ASSERT_EQ(chmod(folder.c_str(), 0300), 0);
  const pid_t player = fork();
  if (player == 0) {
    // The group goes first, since after setuid the process no longer has the right to change it.
    if (getuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(3);
    try {
      const DataFolderLock lock(folder);
      // Exit codes carry the result to the parent: 0 for a refusal that names the option, 1 for a
      // lock obtained, 2 for another message or exception, 3 for a failed change of user. _exit
      // keeps the child from running the test program's exit handlers.
      _exit(1);
    } catch (const CannotLock& refused) {
      const std::string said = refused.what();
      _exit(said.find("--data-dir") != std::string::npos ? 0 : 2);
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  waitpid(player, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A plain file stands where the folder should be, so no path below it can be opened. Here the
// constructor returns and Problem carries the reason, instead of an exception.
TEST(DataFolderLock, AFolderThatCannotBeLockedDoesNotStopTheGame) {
  const TemporaryDir parent;
  const std::string file = parent.Path() + "/plain";
  std::ofstream(file) << "not a folder";
  const DataFolderLock lock(file);
  EXPECT_NE(lock.Problem().find("cannot lock " + file + "/.lock"), std::string::npos) << lock.Problem();
}

}  // namespace
}  // namespace desktop
