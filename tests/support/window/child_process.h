// Another program, which does not outlive this object or this process.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace play {

class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> command);
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  // Waits for its end, and answers its exit status: -1 if a signal ended it.
  int Wait();
  bool Running();
  void Signal(int signal) const;
  double CpuSeconds() const;  // of all its threads so far

 private:
  void Reap(int options);

  pid_t id_;
  std::optional<int> status_;
};

}  // namespace play
