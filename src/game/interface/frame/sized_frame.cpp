/*
 * Works out a frame's outer size from its content, stretches the grid to a size and moves the
 * anchor points to the new edges.
 */
#include "game/interface/frame/sized_frame.h"

#include <algorithm>

namespace game {
namespace {

using engine::Vec2;

constexpr double MIN_MIDDLE = 2;

struct Anchor {
  const char* name;
  Vec2 side;
};

constexpr Anchor ANCHORS[] = {
    {"lft_top", {-1, -1}}, {"top", {0, -1}}, {"rgt_top", {1, -1}},  //
    {"lft", {-1, 0}},      {"mid", {0, 0}},  {"rgt", {1, 0}},       //
    {"lft_bot", {-1, 1}},  {"bot", {0, 1}},  {"rgt_bot", {1, 1}},
};

}  // namespace

Vec2 FrameSizing::Fit(Vec2 content) const {
  // With a border of 40 and a minimum of 200, content 100 wide gives 140, raised to 200; content
  // 300 wide gives 340.
  return {std::clamp(content.x + border.x, min.x, max.x), std::clamp(content.y + border.y, min.y, max.y)};
}

void SizedFrame::Resize(Vec2 size) const {
  const Vec2 corner = Grid()->corner;
  size = {std::max(size.x, 2 * corner.x + MIN_MIDDLE), std::max(size.y, 2 * corner.y + MIN_MIDDLE)};
  Grid().SetSize(size).SetInputRect(engine::Rect::Centered(size));
  // `side` counts half sizes from the centre: at 400 by 200, "rgt_top" lands on (200, -100).
  for (const auto& [name, side] : ANCHORS) Point(name).SetPos({side.x * size.x / 2, side.y * size.y / 2});
}

}  // namespace game
