#include "desktop/audio/score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace desktop {
namespace {

// Seconds: players are never quite together, and each one's sense of the beat wanders, a little at a time.
constexpr double TIMING_SPREAD = 0.007;  // of each note, as a deviation
constexpr double FARTHEST_OFF = 0.02;
constexpr double TIMING_DRIFT = 0.003;  // of each voice, from note to note
constexpr double FARTHEST_DRIFT = 0.015;
// The notes of a chord are struck from the lowest up, a plucked or struck one's more slowly.
constexpr double ROLL = 0.003;
constexpr double STRUCK_ROLL = 0.009;
constexpr double VELOCITY_SPREAD = 3.5;  // as a deviation
constexpr int FARTHEST_VELOCITY = 9;
// A held note of a wind, a voice or a bow ends a little early, as a player breathes or turns the bow.
constexpr double BREATH = 0.12;       // seconds at most
constexpr double BREATH_SHARE = 0.1;  // of the note, at most
constexpr double STACCATO = 0.45;     // of a note's length
constexpr double LEGATO = 1.08;
constexpr int ACCENT = 14;
constexpr int PHRASE_BARS = 4;
// A phrase grows towards its highest note and eases off after it, softest at its close; the accompaniment
// breathes with the tune, less far. The tune stands over the accompaniment, and each section of the form
// has a level of its own.
constexpr double PHRASE_RISE = 10;  // below the written loudness at the phrase's start
constexpr double PHRASE_PEAK = 10;  // above it at its highest note
constexpr double PHRASE_EASE = 13;  // below it at its close
constexpr double ACCOMPANIMENT_BREATH = 0.6;
constexpr int TUNE_OVER = 6;
constexpr int ACCOMPANIMENT_UNDER = 6;
constexpr int HIGH_POINT = 5;           // a note above both its neighbours
constexpr double MARKED_SECTION = 0.3;  // of the distance of each part's mark from the first loudness
constexpr int SECTION_LEVELS[] = {0, 6, -5, 3, -3, 5};  // by section, where the form gives no marks
constexpr double LONG_NOTE = 1;                         // beats: a note this long swells
constexpr int STEADY_EXPRESSION = 100;
constexpr int DEFAULT_VELOCITY = 80;
constexpr double ARPEGGIO_OVERLAP = 1.6;  // a harp lets its strings ring
// How far the tempo moves within a phrase: this much faster at its start, as much slower at its close.
constexpr double RUBATO = 0.02;

struct Chord {
  int root = 0;  // pitch class
  int bass = 0;
  std::vector<int> intervals;  // empty: no chord
};

// Keys hold the pedal; bowed, blown and sung notes swell (General MIDI programs, from 1).
bool IsKeys(int program) { return program <= 8; }
bool Swells(int program) { return (program >= 41 && program <= 80) || (program >= 89 && program <= 96); }
bool IsStruck(int program) { return program <= 40 || program == 47 || program == 106 || program == 108; }

struct Section {
  std::vector<std::vector<Chord>> bars;
  std::map<std::string, std::vector<std::string>> lines;  // of bars
  std::set<std::string> silent;
};

[[noreturn]] void Fail(int line, std::string_view what) {
  throw ScoreError("line " + std::to_string(line) + ": " + std::string(what));
}

std::vector<std::string> Words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> Bars(std::string_view text) {
  std::vector<std::string> bars;
  std::size_t start = 0;
  for (std::size_t bar; (bar = text.find('|', start)) != text.npos; start = bar + 1)
    bars.emplace_back(text.substr(start, bar - start));
  if (text.find_first_not_of(" \t", start) != text.npos) bars.emplace_back(text.substr(start));
  return bars;
}

int Number(int line, std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size())
    Fail(line, "not a number: " + std::string(word));
  return value;
}

double Decimal(int line, const std::string& word) {
  try {
    std::size_t used = 0;
    const double value = std::stod(word, &used);
    if (used == word.size()) return value;
  } catch (const std::exception&) {
  }
  Fail(line, "not a number: " + word);
}

std::optional<int> PitchClass(char letter) {
  constexpr int CLASSES[] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper < 'A' || upper > 'G') return {};
  return CLASSES[upper - 'A'];
}

// "F#m7", "Bb", "C/E", "-" for none.
Chord ReadChord(int line, std::string_view name) {
  if (name == "-") return {};
  const auto root = name.empty() ? std::nullopt : PitchClass(name[0]);
  if (!root || !std::isupper(static_cast<unsigned char>(name[0])))
    Fail(line, "not a chord: " + std::string(name));
  std::size_t at = 1;
  int shift = 0;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) shift = name[at++] == '#' ? 1 : -1;
  const std::size_t slash = name.find('/');
  const std::string_view quality = name.substr(at, slash == name.npos ? name.npos : slash - at);
  static const std::map<std::string_view, std::vector<int>> QUALITIES = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},       {"dim", {0, 3, 6}},   {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"dim7", {0, 3, 6, 9}}, {"5", {0, 7, 12}},    {"m7b5", {0, 3, 6, 10}}};
  const auto found = QUALITIES.find(quality);
  if (found == QUALITIES.end()) Fail(line, "not a chord: " + std::string(name));
  Chord chord{.root = (*root + shift + 12) % 12, .intervals = found->second};
  chord.bass = chord.root;
  if (slash != name.npos) {
    const Chord bass = ReadChord(line, name.substr(slash + 1));
    chord.bass = bass.root;
  }
  return chord;
}

double Length(int line, std::string_view text) {
  if (text.empty()) return 1;
  const std::size_t slash = text.find('/');
  const int over = slash == 0 ? 1 : Number(line, text.substr(0, slash));
  const int under =
      slash == text.npos ? 1 : (slash + 1 == text.size() ? 2 : Number(line, text.substr(slash + 1)));
  if (over <= 0 || under <= 0) Fail(line, "not a length: " + std::string(text));
  return 1.0 * over / under;
}

int Loudness(int line, std::string_view mark) {
  static const std::map<std::string_view, int> MARKS = {{"pp", 36}, {"p", 50}, {"mp", 64},
                                                        {"mf", 80}, {"f", 96}, {"ff", 112}};
  const auto found = MARKS.find(mark);
  if (found == MARKS.end()) Fail(line, "not a loudness: " + std::string(mark));
  return found->second;
}

class Reader {
 public:
  Reader(Score& score, std::mt19937& random) : score_(score), random_(random) {}

  void Read(std::string_view text) {
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      // A comment starts with a # of its own: F#m is a chord.
      for (std::size_t hash = 0; (hash = line.find('#', hash)) != line.npos; ++hash) {
        if (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))) {
          line.resize(hash);
          break;
        }
      }
      const std::vector<std::string> words = Words(line);
      if (!words.empty()) ReadLine(number, words, line);
    }
    if (form_.empty()) Fail(number, "no form");
    if (score_.voices.empty()) Fail(number, "no voice");
    for (ScoreVoice& voice : score_.voices) {
      if (voice.pedal < 0) voice.pedal = IsKeys(voice.program) ? 1 : 0;
      if (voice.swell < 0) voice.swell = Swells(voice.program) ? 1 : 0;
    }
    std::vector<double> starts;
    for (const auto& [name, line] : form_) {
      starts.push_back(score_.beats);
      Place(name, line);
    }
    Dynamics(starts, number);
    Phrase(starts);
    for (int voice = 0; voice < static_cast<int>(score_.voices.size()); ++voice) {
      if (score_.voices[voice].swell) Swell(voice);
      if (score_.voices[voice].pedal) Pedal(voice);
    }
    std::ranges::stable_sort(score_.notes, {}, &ScoreNote::beat);
    std::ranges::stable_sort(score_.controls, {}, &ScoreControl::beat);
  }

 private:
  void ReadLine(int line, const std::vector<std::string>& words, const std::string& text) {
    const std::string& key = words[0];
    const std::string rest = text.substr(text.find(key) + key.size());
    if (key == "tempo" && words.size() == 2) {
      score_.tempo = Decimal(line, words[1]);
      if (score_.tempo < 20 || score_.tempo > 300) Fail(line, "a tempo is from 20 to 300");
    } else if (key == "metre" && words.size() == 2) {
      score_.metre = Number(line, words[1]);
      if (score_.metre < 1 || score_.metre > 12) Fail(line, "a metre is from 1 to 12 beats");
    } else if (key == "loudness" && words.size() == 2) {
      score_.loudness = Decimal(line, words[1]);
    } else if (key == "once" && words.size() == 1) {
      score_.once = true;
    } else if (key == "dynamics") {
      for (std::size_t i = 1; i < words.size(); ++i) dynamics_.push_back(Loudness(line, words[i]));
    } else if (key == "reverb" || key == "chorus") {
      ReadRoom(line, words);
    } else if (key == "voice") {
      ReadVoice(line, words);
    } else if (key == "section" && words.size() == 2) {
      if (sections_.contains(words[1])) Fail(line, "a second section " + words[1]);
      section_ = &sections_[words[1]];
    } else if (key == "form") {
      for (std::size_t i = 1; i < words.size(); ++i) {
        if (!sections_.contains(words[i])) Fail(line, "no section " + words[i]);
        form_.emplace_back(words[i], line);
      }
    } else if (section_ && key == "chords") {
      for (const std::string& bar : Bars(rest)) {
        std::vector<Chord> chords;
        for (const std::string& name : Words(bar)) chords.push_back(ReadChord(line, name));
        if (chords.empty()) Fail(line, "an empty bar");
        section_->bars.push_back(chords);
      }
    } else if (section_ && VoiceIndex(key)) {
      if (words.size() == 2 && words[1] == "-") {
        section_->silent.insert(key);
      } else {
        auto& bars = section_->lines[key];
        for (std::string& bar : Bars(rest)) bars.push_back(std::to_string(line) + " " + bar);
      }
    } else {
      Fail(line, "cannot read: " + key);
    }
  }

  void ReadRoom(int line, const std::vector<std::string>& words) {
    if (words.size() % 2 != 1) Fail(line, "a room is pairs of words");
    ScoreRoom& room = score_.room;
    const bool chorus = words[0] == "chorus";
    for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
      const std::string& key = words[i];
      double* const field = chorus ? (key == "level"   ? &room.chorus_level
                                      : key == "depth" ? &room.chorus_depth
                                      : key == "speed" ? &room.chorus_speed
                                                       : nullptr)
                                   : (key == "size"      ? &room.size
                                      : key == "damping" ? &room.damping
                                      : key == "width"   ? &room.width
                                      : key == "level"   ? &room.level
                                                         : nullptr);
      if (!field) Fail(line, words[0] + " has no " + key);
      *field = Decimal(line, words[i + 1]);
    }
  }

  void ReadVoice(int line, const std::vector<std::string>& words) {
    if (words.size() < 2 || words.size() % 2 != 0) Fail(line, "a voice is a name and pairs of words");
    ScoreVoice voice{.name = words[1]};
    for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
      const std::string& key = words[i];
      const std::string& value = words[i + 1];
      if (key == "plays") {
        constexpr std::string_view PATTERNS[] = {"line",  "pad",   "arpeggio", "bass",
                                                 "waltz", "pulse", "broken",   "hits"};
        if (std::ranges::find(PATTERNS, value) == std::end(PATTERNS)) Fail(line, "no pattern " + value);
        voice.plays = value;
        continue;
      }
      int* const field = key == "program"  ? &voice.program
                         : key == "volume" ? &voice.volume
                         : key == "pan"    ? &voice.pan
                         : key == "reverb" ? &voice.reverb
                         : key == "chorus" ? &voice.chorus
                         : key == "octave" ? &voice.octave
                         : key == "pedal"  ? &voice.pedal
                         : key == "legato" ? &voice.legato
                         : key == "swell"  ? &voice.swell
                                           : nullptr;
      if (!field) Fail(line, "a voice has no " + key);
      *field = Number(line, value);
    }
    if (voice.program < 1 || voice.program > 128) Fail(line, "a program is from 1 to 128");
    if (VoiceIndex(voice.name)) Fail(line, "a second voice " + voice.name);
    if (score_.voices.size() == 15) Fail(line, "at most 15 voices");
    score_.voices.push_back(voice);
  }

  std::optional<int> VoiceIndex(std::string_view name) const {
    for (std::size_t i = 0; i < score_.voices.size(); ++i) {
      if (score_.voices[i].name == name) return static_cast<int>(i);
    }
    return {};
  }

  void Place(const std::string& name, int form_line) {
    const Section& section = sections_.at(name);
    std::size_t bars = section.bars.size();
    for (const auto& [voice, line] : section.lines) bars = std::max(bars, line.size());
    if (bars == 0) Fail(form_line, "section " + name + " is empty");
    for (int voice = 0; voice < static_cast<int>(score_.voices.size()); ++voice) {
      const ScoreVoice& v = score_.voices[voice];
      if (section.silent.contains(v.name)) continue;
      if (v.plays == "line") {
        const auto line = section.lines.find(v.name);
        if (line == section.lines.end()) continue;
        if (line->second.size() != bars)
          Fail(form_line, v.name + " in " + name + " is not as long as its chords");
        for (std::size_t bar = 0; bar < bars; ++bar) PlayBar(line->second[bar], voice, bar);
      } else {
        if (section.bars.size() != bars) Fail(form_line, "section " + name + " lacks chords for " + v.name);
        for (std::size_t bar = 0; bar < bars; ++bar) {
          const double share = 1.0 * score_.metre / section.bars[bar].size();
          for (std::size_t i = 0; i < section.bars[bar].size(); ++i) {
            Accompany(section.bars[bar][i], voice, score_.beats + bar * score_.metre + i * share, share);
          }
        }
      }
    }
    score_.beats += bars * score_.metre;
  }

  void Add(double beat, double beats, int pitch, int velocity, int voice) {
    std::normal_distribution<double> off(0, 1);
    const double beats_a_second = score_.tempo / 60;
    const auto spread = [&](double deviation, double farthest) {
      return std::clamp(off(random_) * deviation, -farthest, farthest);
    };
    double& drift = drift_[voice];
    drift = std::clamp(drift + spread(TIMING_DRIFT, 2 * TIMING_DRIFT), -FARTHEST_DRIFT, FARTHEST_DRIFT);
    // A chord's notes come in the order they are written, which is from the lowest up.
    auto& [last_beat, in_chord] = chord_[voice];
    in_chord = std::abs(beat - last_beat) < 1e-9 ? in_chord + 1 : 0;
    last_beat = beat;
    const double roll = in_chord * (IsStruck(score_.voices[voice].program) ? STRUCK_ROLL : ROLL);
    const double seconds_off = spread(TIMING_SPREAD, FARTHEST_OFF) + drift + roll;
    const double at = std::max(0.0, beat + (beat > 0 || in_chord > 0 ? seconds_off * beats_a_second : 0));
    const int louder = static_cast<int>(std::lround(spread(VELOCITY_SPREAD, FARTHEST_VELOCITY)));
    written_.push_back(beat);
    score_.notes.push_back({.beat = at,
                            .beats = beats,
                            .pitch = std::clamp(pitch, 0, 127),
                            .velocity = std::clamp(velocity + louder, 1, 127),
                            .voice = voice});
  }

  // A line leans: on the strong beats, towards its high notes, and into the middle of each phrase.
  int Shaped(int velocity, int voice, int pitch, double beat) {
    const int metre = score_.metre;
    const double in_bar = std::fmod(beat, metre);
    int lean = 0;
    if (std::abs(in_bar) < 1e-6) {
      lean += 7;
    } else if (metre % 2 == 0 && metre > 2 && std::abs(in_bar - metre / 2) < 1e-6) {
      lean += 3;
    } else if (std::abs(in_bar - std::round(in_bar)) > 1e-6) {
      lean -= 5;
    }
    double& heard = contour_.try_emplace(voice, pitch).first->second;
    lean += static_cast<int>(std::clamp((pitch - heard) * 1.6, -11.0, 11.0));
    heard = 0.75 * heard + 0.25 * pitch;
    return velocity + lean;
  }

  // The shape of the whole over each line's written loudness: phrases of PHRASE_BARS bars within each part
  // of the form, which rise to the tune's highest note and ease off to their close; the tune over the
  // accompaniment; each part at its level; and the line's high points leant on.
  void Phrase(const std::vector<double>& starts) {
    const int voices = static_cast<int>(score_.voices.size());
    std::vector<double> mean_pitch(voices, 0);
    std::vector<int> count(voices, 0);
    for (const ScoreNote& note : score_.notes) mean_pitch[note.voice] += note.pitch, ++count[note.voice];
    int tune = -1;  // the highest of the lines
    for (int voice = 0; voice < voices; ++voice) {
      if (count[voice] == 0 || score_.voices[voice].plays != "line") continue;
      mean_pitch[voice] /= count[voice];
      if (tune < 0 || mean_pitch[voice] > mean_pitch[tune]) tune = voice;
    }
    // Each part's level, and its phrases: where each begins, and where the tune is highest in it.
    std::vector<double> bounds;
    std::vector<double> part_level;
    std::map<std::string, int> section_level;
    for (std::size_t part = 0; part < starts.size(); ++part) {
      const double end = part + 1 < starts.size() ? starts[part + 1] : score_.beats;
      for (double at = starts[part]; at < end - 1e-6; at += PHRASE_BARS * score_.metre) bounds.push_back(at);
      double level = 0;
      if (!dynamics_.empty()) {
        level = MARKED_SECTION * (dynamics_[std::min(part, dynamics_.size() - 1)] - DEFAULT_VELOCITY);
      } else {
        const auto [known, _] = section_level.try_emplace(
            form_[part].first, SECTION_LEVELS[section_level.size() % std::size(SECTION_LEVELS)]);
        level = known->second;
      }
      part_level.push_back(level);
    }
    bounds.push_back(score_.beats);
    score_.phrases = bounds;
    const auto phrase_of = [&](double beat) {
      return static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), beat + 1e-6) -
                                      bounds.begin() - 1);
    };
    const auto part_of = [&](double beat) {
      return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), beat + 1e-6) -
                                      starts.begin() - 1);
    };
    // The peak of each phrase: the tune's highest note, the first of equals; without a tune, two thirds in.
    std::vector<double> peak(bounds.size() - 1, -1);
    std::vector<int> highest(bounds.size() - 1, -1);
    for (std::size_t i = 0; i < score_.notes.size(); ++i) {
      if (score_.notes[i].voice != tune) continue;
      const std::size_t phrase = std::min(phrase_of(written_[i]), peak.size() - 1);
      if (score_.notes[i].pitch > highest[phrase])
        highest[phrase] = score_.notes[i].pitch, peak[phrase] = written_[i];
    }
    const auto arc = [&](double beat) {
      const std::size_t phrase = std::min(phrase_of(beat), peak.size() - 1);
      const double from = bounds[phrase], to = bounds[phrase + 1];
      const double top = peak[phrase] >= 0 ? peak[phrase] : from + (to - from) * 2 / 3;
      const auto smooth = [](double x) { return x * x * (3 - 2 * x); };
      if (beat <= top && top > from)
        return std::lerp(-PHRASE_RISE, PHRASE_PEAK, smooth((beat - from) / (top - from)));
      return std::lerp(PHRASE_PEAK, -PHRASE_EASE, smooth(std::clamp((beat - top) / (to - top), 0.0, 1.0)));
    };
    // The high points of each line: a note above the one before it and the one after it.
    std::vector<std::vector<std::size_t>> lines(voices);
    for (std::size_t i = 0; i < score_.notes.size(); ++i) lines[score_.notes[i].voice].push_back(i);
    std::vector<int> lift(score_.notes.size(), 0);
    for (int voice = 0; voice < voices; ++voice) {
      if (score_.voices[voice].plays != "line") continue;
      const std::vector<std::size_t>& line = lines[voice];
      for (std::size_t k = 1; k + 1 < line.size(); ++k) {
        const int pitch = score_.notes[line[k]].pitch;
        if (pitch > score_.notes[line[k - 1]].pitch && pitch > score_.notes[line[k + 1]].pitch)
          lift[line[k]] = HIGH_POINT;
      }
    }
    for (std::size_t i = 0; i < score_.notes.size(); ++i) {
      ScoreNote& note = score_.notes[i];
      const bool accompanies = score_.voices[note.voice].plays != "line";
      const double shape = arc(written_[i]) * (accompanies ? ACCOMPANIMENT_BREATH : 1);
      const int role = note.voice == tune ? TUNE_OVER : accompanies ? -ACCOMPANIMENT_UNDER : 0;
      const double level = part_level[std::min(part_of(written_[i]), part_level.size() - 1)];
      note.velocity =
          std::clamp(static_cast<int>(std::lround(note.velocity + shape + role + level)) + lift[i], 1, 127);
    }
  }

  // Each part of the form at its own level: the volume moves there over the part's first bar.
  void Dynamics(const std::vector<double>& starts, int line) {
    if (dynamics_.empty()) return;
    if (dynamics_.size() > starts.size()) Fail(line, "more dynamics than parts of the form");
    constexpr int STEPS = 8;
    for (int voice = 0; voice < static_cast<int>(score_.voices.size()); ++voice) {
      const double full = score_.voices[voice].volume;
      const auto level = [&](std::size_t part) {
        const int mark = dynamics_[std::min(part, dynamics_.size() - 1)];
        return std::clamp(full * (0.45 + 0.55 * mark / 96.0), 1.0, 127.0);
      };
      double from = level(starts.size() - 1);  // as the loop comes round
      for (std::size_t part = 0; part < starts.size(); ++part) {
        const double to = level(part);
        for (int step = 0; step <= STEPS; ++step) {
          const double value = std::lerp(from, to, 1.0 * step / STEPS);
          score_.controls.push_back({starts[part] + 1.0 * score_.metre * step / STEPS, voice, 7,
                                     static_cast<int>(std::lround(value))});
        }
        from = to;
      }
    }
  }

  // Held notes swell to past their middle and ebb towards their end; short ones are played level.
  void Swell(int voice) {
    // The notes of a chord, which its players strike a little apart, start together.
    std::vector<std::pair<double, double>> notes;
    for (const ScoreNote& note : score_.notes) {
      if (note.voice == voice) notes.emplace_back(note.beat, note.beats);
    }
    std::ranges::sort(notes);
    std::map<double, double> onsets;  // beat, and the longest note that starts on it
    for (double chord = -1; const auto& [beat, beats] : notes) {
      if (beat - chord > 1.0 / 16) chord = beat;
      double& longest = onsets[chord];
      longest = std::max(longest, beats);
    }
    for (auto onset = onsets.begin(); onset != onsets.end(); ++onset) {
      const auto next = std::next(onset);
      const double until = next == onsets.end() ? onset->first + onset->second : next->first;
      const double length = std::min(onset->second, until - onset->first);
      if (length < LONG_NOTE) {
        score_.controls.push_back({onset->first, voice, 11, STEADY_EXPRESSION});
        continue;
      }
      // No two alike: a longer note swells further, and each crests a little sooner or later.
      std::normal_distribution<double> off(0, 1);
      const double depth = std::clamp(0.5 + 0.25 * length, 0.6, 1.4);
      const double crest = std::clamp(0.45 + 0.07 * off(random_), 0.3, 0.6);
      const std::pair<double, double> shape[] = {{0, -16},
                                                 {0.2 * crest / 0.45, -2},
                                                 {crest, 14},
                                                 {crest + 0.25 * (1 - crest) / 0.55, 4},
                                                 {0.95, -10}};
      for (const auto& [along, swell] : shape) {
        const double value = STEADY_EXPRESSION + depth * swell + std::clamp(2 * off(random_), -4.0, 4.0);
        score_.controls.push_back({onset->first + along * length, voice, 11,
                                   std::clamp(static_cast<int>(std::lround(value)), 1, 127)});
      }
    }
  }

  // Down just after each harmony begins, up just before the next, so that one never rings into the other.
  void Pedal(int voice) {
    std::set<double> changes;
    const ScoreVoice& v = score_.voices[voice];
    for (const double beat : harmonies_[voice]) changes.insert(beat);
    if (v.plays == "line") {
      for (double bar = 0; bar < score_.beats; bar += score_.metre) changes.insert(bar);
    }
    for (const double beat : changes) {
      if (beat > 0) score_.controls.push_back({beat - 0.04, voice, 64, 0});
      score_.controls.push_back({beat + 0.05, voice, 64, 127});
    }
    score_.controls.push_back({std::max(0.0, score_.beats - 0.04), voice, 64, 0});
  }

  // "12 d2 e" holds its line number first.
  void PlayBar(const std::string& bar, int voice, std::size_t index) {
    const std::size_t space = bar.find(' ');
    const int line = std::stoi(bar.substr(0, space));
    const std::string text = bar.substr(space + 1);
    double at = 0;
    const double start = score_.beats + index * score_.metre;
    std::size_t i = 0;
    const auto skip = [&] {
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    for (skip(); i < text.size(); skip()) {
      if (text[i] == '!') {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        velocity_[voice] = Loudness(line, std::string_view(text).substr(i + 1, end - i - 1));
        i = end;
        continue;
      }
      std::vector<int> pitches;
      if (text[i] == '[') {
        const std::size_t close = text.find(']', i);
        if (close == text.npos) Fail(line, "a chord without ]");
        for (std::size_t j = i + 1; j < close;) pitches.push_back(ReadPitch(line, text, j));
        i = close + 1;
      } else if (text[i] == 'z') {
        ++i;
      } else {
        pitches.push_back(ReadPitch(line, text, i));
      }
      const std::size_t end = text.find_first_not_of("0123456789/", i);
      const double beats = Length(line, std::string_view(text).substr(i, end - i));
      i = std::min(end, text.size());
      const ScoreVoice& playing = score_.voices[voice];
      double sounds = beats * (playing.legato ? LEGATO : 1);
      if (!playing.legato && playing.swell == 1 && beats >= LONG_NOTE)
        sounds -= std::min(BREATH * score_.tempo / 60, BREATH_SHARE * beats);
      int velocity = Velocity(voice);
      for (; i < text.size() && (text[i] == '.' || text[i] == '>'); ++i) {
        if (text[i] == '.') sounds = beats * STACCATO;
        if (text[i] == '>') velocity += ACCENT;
      }
      for (const int pitch : pitches)
        Add(start + at, sounds, pitch, Shaped(velocity, voice, pitch, index * score_.metre + at), voice);
      at += beats;
    }
    if (std::abs(at - score_.metre) > 1e-6) {
      std::ostringstream what;
      what << "a bar of " << score_.voices[voice].name << " lasts " << at << " beats, not " << score_.metre;
      Fail(line, what.str());
    }
  }

  int Velocity(int voice) { return velocity_.contains(voice) ? velocity_[voice] : DEFAULT_VELOCITY; }

  static int ReadPitch(int line, const std::string& text, std::size_t& i) {
    int shift = 0;
    for (; i < text.size() && (text[i] == '^' || text[i] == '_' || text[i] == '='); ++i)
      shift += text[i] == '^' ? 1 : text[i] == '_' ? -1 : 0;
    const auto pitch_class = i < text.size() ? PitchClass(text[i]) : std::nullopt;
    if (!pitch_class) Fail(line, "not a note: " + text.substr(i, 4));
    int pitch = 60 + *pitch_class + shift + (std::islower(static_cast<unsigned char>(text[i])) ? 12 : 0);
    for (++i; i < text.size() && (text[i] == '\'' || text[i] == ','); ++i)
      pitch += text[i] == '\'' ? 12 : -12;
    return pitch;
  }

  // The patterns, over one chord.
  void Accompany(const Chord& chord, int voice, double at, double beats) {
    if (chord.intervals.empty()) return;
    harmonies_[voice].push_back(at);
    const ScoreVoice& v = score_.voices[voice];
    const int low = 12 * (v.octave + 1);
    const int root = low + chord.root;
    const int bass = low + chord.bass - (chord.bass > chord.root ? 12 : 0);
    // Close position above the octave's C, so that the chords move little.
    std::vector<int> close;
    for (const int interval : chord.intervals)
      close.push_back(low + (chord.root + interval) % 12 + 12 * (interval / 12));
    std::ranges::sort(close);
    const auto each = [&](double step, auto&& play) {
      for (int k = 0; k * step < beats - 1e-6; ++k) play(k, at + k * step);
    };
    if (v.plays == "pad") {
      for (const int pitch : close) Add(at, beats, pitch, 58, voice);
    } else if (v.plays == "bass") {
      Add(at, beats, bass, 72, voice);
    } else if (v.plays == "hits") {
      Add(at, std::min(beats, 1.5), bass, 96, voice);
      Add(at, std::min(beats, 1.5), bass - 12, 84, voice);
    } else if (v.plays == "waltz") {
      each(1, [&](int k, double when) {
        if (k == 0) return Add(when, 1, bass, 74, voice);
        for (const int pitch : close) Add(when, 0.8, pitch + 12, 52, voice);
      });
    } else if (v.plays == "pulse") {
      each(0.5, [&](int k, double when) { Add(when, 0.45, bass, k % 2 ? 54 : 72, voice); });
    } else if (v.plays == "broken") {
      const int tones[] = {bass, root + 7, root + 12, root + 7};
      each(1, [&](int k, double when) { Add(when, 1.1, tones[k % 4], k % 4 ? 58 : 70, voice); });
    } else {  // arpeggio: up and down over two octaves
      std::vector<int> tones = {bass};
      for (const int pitch : close) tones.push_back(pitch + 12);
      tones.push_back(tones[1] + 12);
      std::vector<int> order;
      for (std::size_t k = 0; k < tones.size(); ++k) order.push_back(static_cast<int>(k));
      for (std::size_t k = tones.size() - 2; k > 0; --k) order.push_back(static_cast<int>(k));
      const double step = score_.tempo > 100 ? 1 : 0.5;
      each(step, [&](int k, double when) {
        Add(when, step * ARPEGGIO_OVERLAP, tones[order[k % order.size()]], k % 4 ? 56 : 66, voice);
      });
    }
  }

  Score& score_;
  std::mt19937& random_;
  std::map<std::string, Section> sections_;
  Section* section_ = nullptr;
  std::vector<std::pair<std::string, int>> form_;
  std::map<int, int> velocity_;
  std::vector<int> dynamics_;
  std::map<int, double> drift_;    // of each voice's timing
  std::map<int, double> contour_;  // the pitch that each line has lately dwelt on
  std::vector<double> written_;    // of each note, the beat it is written on
  std::map<int, std::pair<double, int>>
      chord_;  // of each voice: the beat of its last note, and its place in its chord
  std::map<int, std::vector<double>> harmonies_;  // where each accompanying voice's chords begin
};

}  // namespace

double Score::Heard(double beat) const {
  const auto next = std::upper_bound(phrases.begin(), phrases.end(), beat);
  if (next == phrases.begin() || next == phrases.end()) return beat;
  const double from = *std::prev(next), length = *next - from;
  // Each beat lasts 1 - RUBATO cos(pi u) of a written one, u going from 0 to 1 over the phrase.
  return beat - RUBATO * length * std::sin(std::numbers::pi * (beat - from) / length) / std::numbers::pi;
}

Score ReadScore(std::string_view text, std::uint32_t seed) {
  Score score;
  std::mt19937 random(seed);
  Reader(score, random).Read(text);
  return score;
}

}  // namespace desktop
