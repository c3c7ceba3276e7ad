/*
 * Reads sequences from a full element or from the short form, and turns their moves into tracks of
 * timed keys. Both forms can use a named motion, which Motion looks up in a table that is read on
 * first use and then kept. A motion's keys are stored as fractions of its length and scaled for
 * each use, while the keys of a sequence's own moves stay in the times they were written in.
 */
#include "engine/content/sequence_reader.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/content/attributes.h"
#include "engine/content/expander.h"
#include "engine/content/palette.h"
#include "engine/content/words.h"
#include "engine/format.h"

namespace engine {
namespace {

constexpr double DEFAULT_MOTION_LENGTH = 1;
constexpr double MAX_FRAMES = 1e6;

std::optional<Ease> EaseNamed(std::string_view word) {
  if (word == "linear") return LINEAR;
  if (word == "in") return EASE_IN;
  if (word == "out") return EASE_OUT;
  if (word == "smooth") return SMOOTH;
  return std::nullopt;
}

// The length of a sequence that does not state one.
double ImpliedLength(const Sequence& sequence) {
  // Long enough for the frames, for the pictures at one per frame, and for the last key of each
  // move. The last key is also the latest, because ReadMove refuses empty and unsorted lists.
  double length = std::max<double>(sequence.frames, sequence.pictures.size()) / FRAMES_PER_SECOND;
  for (const Move& move : sequence.moves) length = std::max(length, move.keys.back().time);
  return length;
}

}  // namespace

int FramesIn(double seconds) {
  // The clamp works on the double, before the cast, because converting a number beyond the range
  // of int is undefined. Even a length of zero has one frame.
  return static_cast<int>(std::clamp(std::round(seconds * FRAMES_PER_SECOND), 1.0, MAX_FRAMES));
}

// A key is a time, a value and perhaps an ease. In "0.5 10 20 out" the last word is the ease, so
// the value runs from word 1 to word 2, "10 20", and a pos track gets Vec2{10, 20}. Without an
// ease the value runs to the last word, and the ease is LINEAR.
Key SequenceReader::ReadKey(std::string_view text, Track track, const Element& move) const {
  const auto words = Split(text);
  const auto ease = EaseNamed(words.back());
  const auto time = ParseNumber(words.front());
  if (time && words.size() > (ease ? 2u : 1u)) {
    // The words are views into the same text, so one view can span from the start of the first to
    // the end of the last, with whatever separates them.
    const std::string_view value(words[1].begin(), words[words.size() - (ease ? 2 : 1)].end());
    const auto numbers = ParseNumbers(value).value_or(std::vector<double>());
    // Only a tint reads its value as a colour, and it does so before trying numbers, since a
    // colour may be three of them or a name.
    const auto color = track == Track::TINT ? palette_.ParseColor(value) : std::nullopt;
    if (color) return {*time, ease.value_or(LINEAR), *color};
    if (numbers.size() == 1) return {*time, ease.value_or(LINEAR), numbers[0]};
    if (numbers.size() == 2 && (track == Track::POS || track == Track::SCALE)) {
      return {*time, ease.value_or(LINEAR), Vec2{numbers[0], numbers[1]}};
    }
  }
  // Every mismatch ends here: a bad time, no value, or a count of numbers that the track does not
  // take.
  move.Fail(Format("'{}' is not a key of this track", text));
}

Move SequenceReader::ReadMove(const Element& element) const {
  if (element.tag != "move") element.Fail(Format("expected <move>, not <{}>", element.tag));
  Attributes attributes(element);
  // Makes sure that the track is there, so that the choice below has a value to dereference.
  attributes.Required("track");
  Move move{.object = attributes.Text("object").value_or(""),
            .track = *attributes.Choice<Track>("track", {{"pos", Track::POS},
                                                         {"pos_x", Track::POS_X},
                                                         {"pos_y", Track::POS_Y},
                                                         {"scale", Track::SCALE},
                                                         {"scale_x", Track::SCALE_X},
                                                         {"scale_y", Track::SCALE_Y},
                                                         {"angle", Track::ANGLE},
                                                         {"alpha", Track::ALPHA},
                                                         {"tint", Track::TINT},
                                                         {"depth", Track::DEPTH},
                                                         {"crop_x", Track::CROP_X},
                                                         {"crop_w", Track::CROP_W}})};
  const std::string keys = attributes.Required("keys");
  for (const std::string_view key : Split(keys, ";")) move.keys.push_back(ReadKey(key, move.track, element));
  // Keys may share a time, but none may go back. ImpliedLength depends on both checks.
  if (move.keys.empty() || !std::ranges::is_sorted(move.keys, {}, &Key::time)) {
    attributes.Reject("keys", "needs keys in the order of their times");
  }
  // Has to come after the last read, or it would reject attributes that are in use.
  attributes.RejectUnread();
  return move;
}

SequenceReader::Motions SequenceReader::ReadMotions() const {
  Motions motions;
  // Without the file the table is empty, and every motion is then unknown.
  const Element root = expander_.Expand("assets/motions.xml").value_or(Element());
  for (const Element& motion : root.children) {
    auto& moves = motions[Attributes(motion).Required("name")];
    for (const Element& move : motion.children) moves.push_back(ReadMove(move));
  }
  return motions;
}

// Scales a copy, so that the stored keys keep their fractions for the next use. A key at 0.5 in a
// motion of length 1.6 lands at 0.8.
std::optional<std::vector<Move>> SequenceReader::Motion(std::string_view name, double length) {
  if (!motions_) motions_ = ReadMotions();
  const auto found = motions_->find(name);
  if (found == motions_->end()) return std::nullopt;
  std::vector<Move> moves = found->second;
  for (Move& move : moves) {
    for (Key& key : move.keys) key.time *= length;
  }
  return moves;
}

Sequence SequenceReader::Read(const Element& element) {
  Attributes attributes(element);
  Sequence sequence{.name = attributes.Required("name"),
                    .frames = attributes.Count("frames").value_or(0),
                    .loop = attributes.Flag("loop").value_or(false)};
  const std::string pictures = attributes.Text("pictures").value_or("");
  for (const auto picture : Split(pictures))
    sequence.pictures.push_back(ResolvePath(*element.folder, picture));
  for (const Element& move : element.children) sequence.moves.push_back(ReadMove(move));

  const auto motion = attributes.Text("motion");
  // The pictures and moves have to be read by now, since the implied length is measured from them.
  // A motion's keys would only give fractions, so with a motion the default is a fixed length.
  sequence.length =
      attributes.Number("length").value_or(motion ? DEFAULT_MOTION_LENGTH : ImpliedLength(sequence));
  if (sequence.length < 0) attributes.Reject("length", "is negative");
  // Zero stands for a count that was not stated.
  if (sequence.frames == 0) sequence.frames = FramesIn(sequence.length);
  if (motion) {
    const auto moves = Motion(*motion, sequence.length);
    if (!moves) attributes.Reject("motion", "is not a known motion");
    // The motion's moves go in front of the element's own.
    sequence.moves.insert(sequence.moves.begin(), moves->begin(), moves->end());
  }
  attributes.RejectUnread();
  return sequence;
}

// "saw 1.6" is the motion saw stretched to 1.6 seconds; "saw" alone takes the default length. A
// second word that is no number becomes -1 and is turned down with the negative lengths, so a
// value of another form gives nothing instead of an error.
std::optional<Sequence> SequenceReader::ReadShort(const std::string& name, const std::string& value) {
  const auto words = Split(value);
  if (words.empty() || words.size() > 2) return std::nullopt;
  const double length = words.size() == 2 ? ParseNumber(words[1]).value_or(-1) : DEFAULT_MOTION_LENGTH;
  auto moves = Motion(words[0], length);
  if (!moves || length < 0) return std::nullopt;
  return Sequence{.name = name, .length = length, .frames = FramesIn(length), .moves = std::move(*moves)};
}

}  // namespace engine
