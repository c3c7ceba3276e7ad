// The program that renders a piece apart for the game, as on a first start.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace desktop {

// Its peak in kB, or 0 when it did not render. Its own high-water mark, looked at as it runs: what the system
// keeps of it afterwards counts the test's own memory, which the child shared until it began.
inline long RenderingPeakKb(const std::string& piece, const std::string& cache, int rate) {
  const std::string program =
      std::filesystem::read_symlink("/proc/self/exe").replace_filename("corvessa-music");
  const std::string rate_word = std::to_string(rate);
  const char* command[] = {program.c_str(), "--render-music",  piece.c_str(),
                           cache.c_str(),   rate_word.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(command), environ) != 0)
    return 0;
  int status = 0;
  long peak_kb = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    std::ifstream in("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("VmHWM:")) peak_kb = std::max(peak_kb, std::atol(line.c_str() + 6));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak_kb : 0;
}

}  // namespace desktop
