// What the test player did, tick by tick. Played back, it costs none of the player's thinking.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "drive/driver.h"

namespace benchmark {

struct Recording {
  static constexpr std::uint64_t SEED = 1;

  std::vector<std::vector<drive::Input>> ticks;  // what the player did before each
  engine::Value last_progress;

  friend bool operator==(const Recording&, const Recording&) = default;
};

// From an empty data folder, with every scene watched, through every chapter that is built, the bonus chapter
// from the menu after the won story. Leaves the game as it stood before the last chapter's last step in
// `late_save_dir`, and tells which story that chapter belongs to ("std" or "ext").
Recording RecordGame(const std::string& late_save_dir, std::string& late_progress);
// From the start of the application into the story of that name that is saved in the folder, which stays as
// it is.
Recording RecordContinuing(const std::string& save_dir, const std::string& progress);

// So that it can be played in a process that holds nothing else.
void WriteRecording(const Recording& recording, const std::string& file);

// Reads a written recording a tick at a time, so that a playback holds none of it but the tick it plays.
// Throws on a file that WriteRecording did not write.
class RecordingReader {
 public:
  explicit RecordingReader(const std::string& file);

  // False after the last tick.
  bool Next(std::vector<drive::Input>& inputs);
  std::size_t Ticks() const { return ticks_; }
  const engine::Value& LastProgress() const { return last_progress_; }

 private:
  std::ifstream in_;
  std::size_t ticks_ = 0;
  engine::Value last_progress_;
  std::string line_;
};

// Throw unless a playback has ended where the recording did.
void CheckEnd(const engine::Value& last_progress, engine::Engine& engine);

}  // namespace benchmark
