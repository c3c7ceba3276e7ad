// Gathers a video's stills and subtitles into the one sequence that plays it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/properties.h"

namespace engine {

class Attributes;
struct Element;

// Its operations throw ContentError.
class Film {
 public:
  // `covers`: the still fills the video, so those under it need not be drawn.
  void AddStill(const std::string& object, Attributes& attributes, bool covers);
  void AddSubtitle(const Element& subtitle);
  // Without a length it ends with its last still or subtitle.
  Sequence Finish(std::optional<double> length) &&;

 private:
  Sequence sequence_{.name = "video"};
  std::vector<std::size_t> shown_;  // the alpha moves of the stills that nothing covers yet
};

}  // namespace engine
