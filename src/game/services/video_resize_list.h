// The videos that are shown at twice their layout's scale, provided that it is the scale listed here.
#pragma once

#include <span>
#include <string_view>

namespace game {

struct ListedVideo {
  std::string_view room_key;  // a room without its prefix, or a composite-item module
  std::string_view video;
  double scale;
};

std::span<const ListedVideo> VideoResizeList();

}  // namespace game
