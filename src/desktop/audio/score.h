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
//
// It is played as players would: each line leans into its phrase, louder towards its high notes and on the
// strong beats; held notes of winds and strings swell and ebb (expression, CC 11); keys hold their pedal
// through each harmony (CC 64); `dynamics p mf f mp` gives each part of the form its level, which the volume
// (CC 7) moves to over a bar. After a note's length, `.` is staccato and `>` an accent; a voice marked
// `legato 1` joins its notes. `reverb size 0.8 damping 0.4 width 0.9 level 0.5` and `chorus level 1.5 depth 6
// speed 0.3` set the room of the piece.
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
  int pedal = -1;  // 1: holds the sustain pedal through each harmony; -1: as the program is, keys do
  int legato = 0;  // 1: each note runs into the next
  int swell = -1;  // 1: held notes swell and ebb; -1: as the program is, winds and strings do
};

// A controller's value from a beat on: CC 7 for the volume, 11 for expression, 64 for the pedal.
struct ScoreControl {
  double beat;
  int voice;
  int number;
  int value;
};

// The room the piece is played in, and how much its voices are doubled by a chorus.
struct ScoreRoom {
  double size = 0.7, damping = 0.4, width = 0.9, level = 0.6;
  double chorus_level = 1.2, chorus_depth = 8, chorus_speed = 0.3;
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
  std::vector<ScoreNote> notes;        // in order of their beat
  std::vector<ScoreControl> controls;  // in order of their beat
  ScoreRoom room;
  double beats = 0;   // the whole form
  bool once = false;  // else it loops
  // Where each phrase begins, and the end of the whole: the tempo moves within each phrase, a little ahead
  // from its start and broadening towards its close, and comes back to the written beat where the next one
  // begins, so that the whole lasts as long as written.
  std::vector<double> phrases;

  double Seconds() const { return beats * 60 / tempo; }
  // The beat of the written tempo at which a written beat is heard.
  double Heard(double beat) const;
};

// Throws ScoreError with the line number.
Score ReadScore(std::string_view text, std::uint32_t seed);

}  // namespace desktop
