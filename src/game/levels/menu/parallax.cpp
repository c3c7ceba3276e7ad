/*
 * Turns the pointer's horizontal position into a frame of the parallax animation, approaching it a
 * little with each tick.
 */
#include "game/levels/menu/parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/pointer.h"

namespace game::menu {
namespace {

constexpr double CATCH_UP = 0.04;  // of the remaining way, each tick

}  // namespace

Parallax::Parallax(Level& level, const std::string& word)
    : Module(level), views_(scene[Format("anm_{}_parallax", word)]) {}

Action Parallax::Follows(const Stagecraft& room) {
  return room.EachFrame([this] { CatchUp(); }, views_.Name());
}

void Parallax::CatchUp() {
  const double from_center = level.engine.pointer.Position().x - engine::FIELD_CENTER.x;
  // At a width of 1000, a pointer 250 right of the center aims at 0.75, and the first tick moves
  // view_ from 0.5 to 0.51. The clamp keeps the frame within the animation.
  view_ = std::lerp(view_, std::clamp(0.5 + from_center / level.engine.Width(), 0.0, 1.0), CATCH_UP);
  views_.SetFrame(static_cast<int>(std::lround(view_ * (views_.FrameCount() - 1))));
}

}  // namespace game::menu
