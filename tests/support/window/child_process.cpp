/*
 * Forks and executes a command, then stores the child's exit status when it is reaped, so Wait and
 * Running can still be called after the end.
 */
#include "support/window/child_process.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <stdexcept>

namespace play {

ChildProcess::ChildProcess(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  id_ = fork();
  if (id_ < 0) throw std::runtime_error("cannot start " + command.front());
  if (id_ > 0) return;
  // Survives the exec, so the program gets SIGTERM even when the parent dies without running the
  // destructor.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  execvp(arguments.front(), arguments.data());
  // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied from
  // the parent.
  _exit(EXIT_FAILURE);
}

ChildProcess::~ChildProcess() {
  // Once reaped, the id may belong to another process, so it is signalled only while the child
  // runs.
  if (Running()) kill(id_, SIGTERM);
  Wait();
}

int ChildProcess::Wait() {
  while (!status_) Reap(0);
  return *status_;
}

bool ChildProcess::Running() {
  if (!status_) Reap(WNOHANG);
  return !status_;
}

void ChildProcess::Signal(int signal) const { kill(id_, signal); }

void ChildProcess::Reap(int options) {
  if (int status = 0; waitpid(id_, &status, options) == id_)
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double ChildProcess::CpuSeconds() const {
  clockid_t clock{};
  timespec used{};
  if (clock_getcpuclockid(id_, &clock) != 0 || clock_gettime(clock, &used) != 0)
    throw std::runtime_error("the process has ended");
  return used.tv_sec + used.tv_nsec * 1e-9;
}

}  // namespace play
