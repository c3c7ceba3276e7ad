#include "game/levels/level2/flight.h"

#include <algorithm>
#include <cmath>

namespace game::level2 {
namespace {

constexpr double TRAVEL_TIME = 12;
constexpr double QUARTER_TIME = 6;
constexpr double LANE_WIDTH = 75;
constexpr double SWING = 1000;
constexpr double SWING_DEPTH = 628;  // from the vanishing point to the foot of the screen
// Above the hit area: a rock swung in from there meets the airship within two or three seconds of the turn's
// end, before a player sees it and swings it out again.
constexpr double NEARLY_LEVEL = 120;
constexpr double SURE_STRIKE = 15;  // of a rock's way inside the hit area: longer than it takes between looks

// clang-format off
const std::deque<RockRow> FIRST_FLIGHT{
    {0, 1, 1}, {2, 2, 2}, {3, 3, 1}, {4, 3, 3}, {5, 2, 1}, {10, 4, 3}, {12, 1, 2}, {14, 2, 2}, {15, 4, 1},
    {16, 5, 3}, {20, 3, 3}, {22, 2, 2}, {27, 1, 1}, {28, 2, 2}, {35, 3, 2}, {40, 1, 3}, {45, 1, 1}, {47, 2, 2},
    {48, 3, 1}, {49, 3, 3}, {50, 2, 1}, {55, 3, 3}};
const std::deque<RockRow> RETRY{
    {1, 1, 1}, {2, 2, 2}, {10, 3, 3}, {21, 4, 1}, {22, 5, 3}, {30, 3, 3}, {32, 2, 2}, {37, 4, 2}, {45, 1, 1},
    {47, 2, 2}};
// clang-format on

constexpr double QUARTER_Y = SPAWN_Y + (END_Y - SPAWN_Y) / 4;

// The point of the line from the vanishing point through `through` at the height y.
Vec2 OnLine(Vec2 through, double y) {
  const double depth = through.y - VANISHING_POINT.y;
  if (through.x == VANISHING_POINT.x || depth <= 0) return {through.x, y};
  return {VANISHING_POINT.x + (through.x - VANISHING_POINT.x) * (y - VANISHING_POINT.y) / depth, y};
}

}  // namespace

Flight::Flight() : schedule_(FIRST_FLIGHT) {}

std::optional<RockRow> Flight::Due(double clock) {
  const auto row = std::ranges::find_if(schedule_, [clock](const RockRow& row) { return row.time < clock; });
  if (row == schedule_.end()) return {};
  const RockRow due = *row;
  schedule_.erase(row);
  return due;
}

int Flight::Hit() {
  lives_ = std::max(0, lives_ - 1);
  return lives_;
}

void Flight::Retry() {
  schedule_ = RETRY;
  lives_ = LIVES;
}

Vec2 SpawnPoint(int lane) { return {VANISHING_POINT.x + LANE_WIDTH * (lane - 2), SPAWN_Y}; }

Approach ApproachFrom(Vec2 at) {
  const Vec2 begin = OnLine(at, SPAWN_Y);
  const Vec2 end = OnLine(at, END_Y);
  const double time = TRAVEL_TIME * std::max(0.0, END_Y - at.y) / (END_Y - SPAWN_Y);
  Approach approach{.end = {time, end}};
  if (at.y < QUARTER_Y) {
    approach.quarter = {
        {QUARTER_TIME * (QUARTER_Y - at.y) / (QUARTER_Y - SPAWN_Y), begin + (end - begin) / 4}};
  }
  return approach;
}

double SwingShift(double y) { return SWING * (y - VANISHING_POINT.y) / SWING_DEPTH; }

bool Strikes(Vec2 at, const engine::Rect& area) {
  if (area.Contains(at)) return true;
  double top = std::max(at.y, area.y);
  double bottom = std::min(area.y + area.h, END_Y);
  // Where the way runs inside the area's sides.
  if (at.x != VANISHING_POINT.x) {
    const double slope = (at.x - VANISHING_POINT.x) / (at.y - VANISHING_POINT.y);
    const double at_left = VANISHING_POINT.y + (area.x - VANISHING_POINT.x) / slope;
    const double at_right = VANISHING_POINT.y + (area.x + area.w - VANISHING_POINT.x) / slope;
    top = std::max(top, std::min(at_left, at_right));
    bottom = std::min(bottom, std::max(at_left, at_right));
  } else if (at.x < area.x || at.x >= area.x + area.w) {
    return false;
  }
  // The rocks are looked at every little while: one that only cuts a corner of the area may pass unhit.
  return bottom - top >= SURE_STRIKE;
}

bool ThrownIn(Vec2 at, int direction, const engine::Rect& area) {
  return at.y >= area.y - NEARLY_LEVEL && Strikes(Swung(at, direction), area);
}

Threat ThreatOf(Vec2 at, const engine::Rect& area) {
  return {.strikes_near = at.y >= area.y - NEARLY_LEVEL && Strikes(at, area),
          .thrown_left = ThrownIn(at, 1, area),
          .thrown_right = ThrownIn(at, -1, area)};
}

int SideToFree(const std::vector<Threat>& rocks) {
  if (std::ranges::none_of(rocks, &Threat::strikes_near)) return 0;
  const auto left = std::ranges::count_if(rocks, &Threat::thrown_left);
  const auto right = std::ranges::count_if(rocks, &Threat::thrown_right);
  if (left == 0 || right == 0) return 0;
  return left <= right ? 1 : -1;
}

bool Strayed(const engine::Rect& drawn) { return drawn.x < 0 || drawn.x + drawn.w > engine::FIELD_SIZE.x; }

std::optional<double> StraysAfter(const engine::Rect& drawn, double shift, double time) {
  if (Strayed(drawn)) return 0.0;
  const double room = shift < 0 ? drawn.x : engine::FIELD_SIZE.x - drawn.x - drawn.w;
  if (std::abs(shift) <= room) return std::nullopt;
  return time * room / std::abs(shift);
}

}  // namespace game::level2
