// What the test player did, tick by tick. Played back, it costs none of the player's thinking.
#pragma once

#include <cstdint>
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

// From an empty data folder, with every scene watched, through every chapter that is built. Leaves the game
// as it stood before the last step in `late_save_dir`.
Recording RecordGame(const std::string& late_save_dir);
// From the start of the application into the story that is saved in the folder, which stays as it is.
Recording RecordContinuing(const std::string& save_dir);

// So that it can be played in a process that holds nothing else. Reading throws on a file that this did not
// write.
void WriteRecording(const Recording& recording, const std::string& file);
Recording ReadRecording(const std::string& file);

// Throws unless a playback has ended where the recording did.
void CheckEnd(const Recording& recording, engine::Engine& engine);

}  // namespace benchmark
