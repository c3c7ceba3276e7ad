// Reads the sequences of frame animations, and the named motions of assets/motions.xml that they use.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/properties.h"

namespace engine {

class Expander;
class Palette;
struct Element;

// The frames that a sequence of this length has unless it says otherwise.
int FramesIn(double seconds);

// Its operations throw ContentError.
class SequenceReader {
 public:
  SequenceReader(Expander& expander, const Palette& palette) : expander_(expander), palette_(palette) {}

  Sequence Read(const Element& sequence);
  // The short form, DoAnim="saw 1.6". Nothing when the value is not of that form.
  std::optional<Sequence> ReadShort(const std::string& name, const std::string& value);

 private:
  using Motions = std::map<std::string, std::vector<Move>, std::less<>>;

  Move ReadMove(const Element& move) const;
  Key ReadKey(std::string_view text, Track track, const Element& move) const;
  std::optional<std::vector<Move>> Motion(std::string_view name, double length);
  Motions ReadMotions() const;

  Expander& expander_;
  const Palette& palette_;
  std::optional<Motions> motions_;
};

}  // namespace engine
