// Plays a recording back through the window's own engine, sound and drawing, and times every frame.
#pragma once

#include <string>
#include <vector>

#include "recording.h"

namespace benchmark {

struct Frame {
  double seconds;    // for the input, the tick, drawing, and the display's taking the pixels
  double game_time;  // seconds since the start
  std::string place;
  bool loads_level;
  bool black;  // between two rooms
};

// It needs a display. A frame follows the last at once, except while pictures are rasterised in the
// background: these get the time that they would have in play, and no more.
std::vector<Frame> PlayInWindow(const Recording& recording, const std::string& data_dir);

}  // namespace benchmark
