// Plays a recording back through the window's own engine, sound and drawing, and times every frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "memory.h"
#include "recording.h"

namespace benchmark {

struct Frame {
  double seconds;    // for the input, the ticks, drawing, and the display's taking the pixels
  double game_time;  // seconds since the start
  int ticks = 1;     // that it played
  std::string place;
  bool loads_level;
  bool black;         // between two rooms
  std::string costs;  // what a long frame's thread did
  int missed = 0;     // pictures that it showed without drawing them, as none was ready yet
};

// The memory of one stay in a level, taken as it is left.
struct Stay {
  std::string level;
  double peak_mb;          // resident, at most, since the stay began
  std::string peak_place;  // where the game was in the frame that reached it
  double resident_mb;      // at its end
  // The game with the helpers that it started, at the frame's end that had the most of the two together: the
  // game's resident then and each live child's own peak so far; and the children's share. As the sum is at
  // no moment less than the game alone, the stay's figure is the higher of that and peak_mb.
  double with_children_mb = 0;
  double children_mb = 0;
  double children_own_mb = 0;  // of their share, at most, what was their own anonymous memory
  std::string with_children_place;
  // At the end of the frame that had the most resident: what the heap held then, and the pictures' share.
  double fullest_mb = 0;
  double heap_mb = 0;
  double heap_free_mb = 0;
  double pictures_mb = 0;
  double pictures_idle_mb = 0;  // of them, neither drawn nor made ready in that frame
  double rasterising_mb = 0;    // the pictures under way, as they will be when done
  double sounds_mb = 0;         // held whole
  // Of them, by the channel that they play on: effects, ambience, music and voices.
  std::array<double, 4> sounds_by_channel_mb{};
  ResidentParts resident_parts;  // what was resident then
  std::string fullest_place;     // and where the game was then
  // The heap but for pictures and sounds, at the first frame a second into the stay that had no picture
  // under way: what the level holds, and what earlier levels left. Negative if there was none.
  double settled_mb = -1;
};

struct Playback {
  std::vector<Frame> frames;
  std::vector<Stay> stays;
};

// A frame is long when it takes longer than this: its costs are kept.
constexpr double COSTED_FRAME = 0.025;  // seconds

// Of every so many ticks, the first few are drawn a frame each, which times the frames; the rest a frame for
// several ticks, as a machine that falls behind draws them, which plays the game faster and still shows
// every place, picture and text to the memory and the longest frame.
struct Pacing {
  int timed_frames = 30;
  int ticks_between = 150;  // after those, before the next are timed
  int ticks_a_frame = 5;    // there: the most that the game's own loop plays in one frame
};

// It needs a display. A frame follows the last at once, except among the timed ones while pictures are
// rasterised in the background: these get the time that they would have in play, and no more, and the frame
// after follows as soon as they are done. The recording is read as it is played, and the figures are written
// to `file` as they are taken, for ReadPlayback in another process.
void PlayInWindow(RecordingReader& recording, const std::string& data_dir, const std::string& file,
                  const Pacing& pacing = {});

// Throws on a file that PlayInWindow did not write.
Playback ReadPlayback(const std::string& file);

}  // namespace benchmark
