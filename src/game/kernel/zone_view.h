// How a zoom zone opens: its frame and its flight. Its layout may place its close button.
#pragma once

#include <optional>
#include <string_view>

#include "engine/geometry.h"

namespace game {

// What a zone asks of its frame. The frame now lies over every zone's picture alike, so that nothing in a
// zone is drawn past it.
enum class ZoneFrame { OVER_FRAME, UNDER_FRAME, NOT_FRAME };

// From a layout's word. Any other word is "over_frame".
inline ZoneFrame ParseZoneFrame(std::string_view word) {
  if (word == "under_frame") return ZoneFrame::UNDER_FRAME;
  return word == "not_frame" ? ZoneFrame::NOT_FRAME : ZoneFrame::OVER_FRAME;
}

struct ZoneView {
  ZoneFrame frame = ZoneFrame::OVER_FRAME;
  std::optional<engine::Vec2> start;  // absent: the pointer
  std::optional<engine::Vec2> end;    // absent: a little above the field's centre
};

}  // namespace game
