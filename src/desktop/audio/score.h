// A piece of music as we write it: a text of voices, chords and melodies, read into timed notes.
//
//   tempo 72             beats a minute
//   metre 3              beats in a bar
//   voice harp program 47 volume 90 pan -20 reverb 60 octave 3 plays arpeggio
//   voice flute program 74 volume 100 plays line
//   section A
//     chords Dm | Bb | F C | A7
//     flute  !mp d2 e | f3 | a3/2 g/2 f | e3
//   form A A
//
// Notes are letters: C to B from middle C, c to b the octave above, ' and , move an octave, ^ and _ are sharp
// and flat (= is natural, and changes nothing). A number after a note is its length in beats (2, /2, 3/2); z
// is a rest, [ceg] a chord, !p to !ff a loudness. Every bar must add up to the metre. A voice that `plays` a
// pattern follows the chords. A piece marked `once` is heard from its start to its end, as a scene's sound
// is; any other loops.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class ScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScoreVoice {
  std::string name;
  int program = 1;  // General MIDI, from 1
  int volume = 100;
  int pan = 0;  // -64 to 63
  int reverb = 50;
  int chorus = 0;
  int octave = 4;  // of a pattern's root
  std::string plays = "line";
};

struct ScoreNote {
  double beat;  // from the start of the piece
  double beats;
  int pitch;  // MIDI: 60 is middle C
  int velocity;
  int voice;  // index into Score::voices
};

struct Score {
  double tempo = 90;
  int metre = 4;
  double loudness = -16;  // LUFS that the rendering is brought to
  std::vector<ScoreVoice> voices;
  std::vector<ScoreNote> notes;  // in order of their beat
  double beats = 0;              // the whole form
  bool once = false;             // else it loops

  double Seconds() const { return beats * 60 / tempo; }
};

// Throws ScoreError with the line number.
Score ReadScore(std::string_view text, std::uint32_t seed);

}  // namespace desktop
