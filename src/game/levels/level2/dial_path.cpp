/*
 * Holds each dial's quarter turns and the dragonfly's place, and works out what a press does.
 * Press turns what Turned lists, and Walk must follow it to move the dragonfly over dials that
 * have locked. A dial is locked when its turns are among its wins, so no separate flag is kept or
 * saved.
 */
#include "game/levels/level2/dial_path.h"

#include <algorithm>
#include <cmath>

namespace game::level2 {

using engine::Value;

namespace {

constexpr int QUARTERS = 4;

// In DialPath's methods the name DIALS means the count of 12; in DialOf it is the table below.
struct Dial {
  std::vector<int> wins;  // in quarter turns, the first one first
  std::vector<int> links;
};

// clang-format off
const std::array<Dial, DialPath::DIALS> DIALS{{
    {{0}, {2, 3}}, {{0, 2}, {5, 10}}, {{0, 2}, {7}}, {{1}, {8, 5}}, {{2}, {3, 1}}, {{0, 2}, {4, 9}},
    {{0, 2}, {2, 11}}, {{0}, {1, 6}}, {{3}, {6, 8}}, {{0, 2}, {9}}, {{0, 2}, {1, 4}}, {{3}, {}}}};
// clang-format on

const Dial& DialOf(int dial) { return DIALS[dial - 1]; }

}  // namespace

// Zero is set apart because the product would give a negative zero; rounding keeps two decimals.
double DialPath::Angle(int turns) { return turns == 0 ? 0 : std::round(-QUARTER * turns * 100) / 100; }

DialPath DialPath::Read(const Value& record) {
  DialPath path;
  const Value& angles = record.Get("state");
  if (angles.Items().size() != DIALS) return {};
  for (int dial = 1; dial <= DIALS; ++dial) {
    const auto angle = angles.At(dial - 1).Number();
    if (!angle) return {};
    const double turns = -*angle / QUARTER;
    const int whole = static_cast<int>(std::lround(turns));
    // -3.14 gives 2 quarters; -1.5 gives about 0.955, too far from 1, and -6.28 gives 4, out of
    // range.
    if (std::abs(turns - whole) > 0.01 || whole < 0 || whole >= QUARTERS) return {};
    path.turns_[dial - 1] = whole;
  }
  const auto dragonfly = record.Get("dragonfly_pos").Int(1, DIALS - 1);
  if (!dragonfly) return {};
  path.dragonfly_ = *dragonfly;
  // The first and the last dial never turn; the dragonfly has walked over every locked dial up to an open
  // one.
  const DialPath start;
  if (path.turns_.front() != start.turns_.front() || path.turns_.back() != start.turns_.back()) return start;
  for (int dial = 2; dial <= path.dragonfly_; ++dial) {
    if (!path.Locked(dial)) return start;
  }
  // Walk would have stepped onto a locked next dial. A saved 11 therefore gives the start too, as
  // dial 12 is locked from the beginning.
  return path.Locked(path.dragonfly_ + 1) ? start : path;
}

void DialPath::Write(Value& record) const {
  Value angles;
  for (const int turns : turns_) angles.Append(Angle(turns));
  record["state"] = std::move(angles);
  record["dragonfly_pos"] = dragonfly_;
}

bool DialPath::Locked(int dial) const { return std::ranges::count(DialOf(dial).wins, Turns(dial)) > 0; }

std::vector<int> DialPath::Turned(int dial) const {
  std::vector<int> turned;
  std::ranges::copy_if(DialOf(dial).links, std::back_inserter(turned),
                       [this](int link) { return !Locked(link); });
  // The dial itself is added without a test, so callers must not press a locked one.
  turned.push_back(dial);
  return turned;
}

void DialPath::Press(int dial) {
  // Turned is evaluated once, before the loop. At the start, pressing dial 2 turns 5, 10 and 2 to
  // 2, 0 and 0, and all three lock.
  for (const int turned : Turned(dial)) turns_[turned - 1] = (turns_[turned - 1] + 1) % QUARTERS;
}

std::vector<int> DialPath::Walk() {
  std::vector<int> steps;
  while (dragonfly_ < DIALS && Locked(dragonfly_ + 1)) steps.push_back(++dragonfly_);
  // Dial 12 is no resting place: the extra step to 13 is what BoxOpen tests.
  if (dragonfly_ == DIALS) ++dragonfly_;
  return steps;
}

void DialPath::Solve() {
  for (int dial = 1; dial <= DIALS; ++dial) {
    // Dial 2 standing at 2 is left there, while at 3 it goes to 0.
    if (!Locked(dial)) turns_[dial - 1] = DialOf(dial).wins.front();
  }
}

void DialPath::Reset() {
  const DialPath start;
  std::copy(start.turns_.begin() + 1, start.turns_.end(), turns_.begin() + 1);
  dragonfly_ = 1;
}

}  // namespace game::level2
