// The game's log, kept as a file for the player to send with a report of a fault.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace desktop {

class LogFile {
 public:
  // Begins "corvessa.log" in the folder, and keeps the last run's as "corvessa.log.old", or before this
  // run's where it cannot be moved. Where the folder cannot be written, or something other than a file
  // stands at the log's place, the lines go nowhere: the game does not stop for its log. While another copy
  // of the game writes the log there, it is left to that copy, and `Taken` tells so.
  explicit LogFile(const std::string& folder);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  // Safe to call from any thread. Each line reaches the file at once, so that a crash keeps the last ones.
  void Write(std::string_view line);
  const std::string& Path() const { return path_; }
  bool Taken() const { return taken_; }

 private:
  bool Hold(int descriptor);  // takes the file for this copy, or else closes it

  std::string path_;
  int descriptor_ = -1;
  bool taken_ = false;
  std::mutex mutex_;
};

}  // namespace desktop
