// A soundfont seen through the notes that a piece plays. Choosing an instrument reads in the samples of all
// its zones, the whole keyboard at every loudness; the view leaves out each zone that none of the notes can
// sound, so that only the samples heard are read in, and the notes sound exactly as through the whole
// soundfont.
#pragma once

#include <fluidsynth.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace desktop {

// The keys and velocities that each program plays, General MIDI programs from 0, in the first bank.
using PlayedNotes = std::map<int, std::set<std::pair<int, int>>>;

class PlayedFont {
 public:
  // Absent when the file cannot be read as a soundfont that can be seen through: load it whole.
  static std::optional<PlayedFont> Of(const std::string& soundfont, const PlayedNotes& notes);
  PlayedFont(PlayedFont&& other) noexcept;
  PlayedFont& operator=(PlayedFont&& other) noexcept;
  ~PlayedFont();

  // Loads the view into a synthesiser as fluid_synth_sfload loads a file: its id, or FLUID_FAILED. The view
  // must outlive the synthesiser, which reads samples again whenever a channel is given another instrument.
  int LoadInto(fluid_synth_t* synth) const;

  // Of the zones of every instrument, how many are kept.
  std::size_t ZonesKept() const { return kept_; }
  std::size_t Zones() const { return zones_; }

 private:
  PlayedFont(std::string name, std::size_t kept, std::size_t zones)
      : name_(std::move(name)), kept_(kept), zones_(zones) {}
  std::string name_;
  std::size_t kept_ = 0, zones_ = 0;
};

}  // namespace desktop
