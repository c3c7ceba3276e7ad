/*
 * Builds one Sequence in which stills fade in, move and hide each other, with subtitles over them.
 * AddStill must be called from the lowest still to the highest, because a covering one ends all
 * those added before it that are still showing. Each addition may lengthen the sequence, and
 * Finish settles the length and gives the result away.
 */
#include "engine/content/film.h"

#include <algorithm>

#include "engine/content/attributes.h"
#include "engine/content/sequence_reader.h"

namespace engine {
namespace {

constexpr double STILL_FADE_TIME = 0.8;

struct Span {
  double from;
  double to;
};

Span ReadSpan(Attributes& attributes) {
  attributes.Required("time");
  const auto times = *attributes.Numbers("time", 2, 2);
  // A stretch of no length is allowed.
  if (times[0] < 0 || times[1] < times[0]) attributes.Reject("time", "is not a stretch of time");
  return {times[0], times[1]};
}

}  // namespace

void Film::AddStill(const std::string& object, Attributes& attributes, bool covers) {
  const Span span = ReadSpan(attributes);
  sequence_.length = std::max(sequence_.length, span.to);
  auto& moves = sequence_.moves;

  // The opening still is there at once: a video hides what changes behind it.
  const double faded_in = span.from == 0 ? 0 : std::min(span.from + STILL_FADE_TIME, span.to);
  // Those below stay until this still is opaque, then drop from 1 to 0 at one instant. A still
  // from 5 to 10 hides them at 5.8, or later if one has a later last key, which keeps its keys in
  // order.
  if (covers) {
    for (const std::size_t covered : std::exchange(shown_, {})) {
      Keys& alpha = moves[covered].keys;
      const double time = std::max(faded_in, alpha.back().time);
      alpha.insert(alpha.end(), {{time, LINEAR, 1.0}, {time, LINEAR, 0.0}});
    }
  }
  // An index, because `moves` grows; taken before the push, it names the alpha move added next.
  shown_.push_back(moves.size());
  moves.push_back(
      {object, Track::ALPHA, {{span.from, LINEAR, span.from == 0 ? 1.0 : 0.0}, {faded_in, SMOOTH, 1.0}}});

  const auto first = attributes.Numbers("from", 3, 3);
  const auto last = attributes.Numbers("to", 3, 3);
  if (!first && !last) return;
  // The numbers are x, y and scale. Without `to` the still rests at `from`.
  const std::vector<double> from = first.value_or(std::vector<double>{0, 0, 1});
  const std::vector<double> to = last.value_or(from);
  moves.push_back({object,
                   Track::POS,
                   {{span.from, LINEAR, Vec2{from[0], from[1]}}, {span.to, LINEAR, Vec2{to[0], to[1]}}}});
  moves.push_back({object, Track::SCALE, {{span.from, LINEAR, from[2]}, {span.to, LINEAR, to[2]}}});
}

void Film::AddSubtitle(const Element& subtitle) {
  Attributes attributes(subtitle);
  const Span span = ReadSpan(attributes);
  sequence_.length = std::max(sequence_.length, span.to);
  sequence_.subtitles.push_back({attributes.Required("text"), span.from, span.to});
  attributes.RejectUnread();
}

Sequence Film::Finish(std::optional<double> length) && {
  // A given length may cut the sequence short; a negative one becomes 0.
  sequence_.length = std::max(0.0, length.value_or(sequence_.length));
  sequence_.frames = FramesIn(sequence_.length);
  return std::move(sequence_);
}

}  // namespace engine
