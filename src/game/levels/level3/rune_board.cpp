#include "game/levels/level3/rune_board.h"

#include <algorithm>
#include <cmath>

namespace game::level3 {

using engine::Value;
using engine::Vec2;

namespace {

// No slot lies near the line between two others: a ray passes a third stone well clear of its rim, so that it
// never seems to run into it.
constexpr std::array<Vec2, RuneBoard::STONES> SLOTS{
    {{3, 100}, {49, 10}, {159, -68}, {-150, -51}, {-102, 40}, {16, -88}, {153, 90}}};
const std::vector<RuneBoard::Ray> RAYS{{1, 5}, {1, 6}, {2, 4}, {2, 5}, {3, 4}, {5, 6}, {5, 7}, {6, 7}};
// The two slots whose stones each light asks to be joined: one light on each dotted line.
constexpr std::array<std::array<int, 2>, RuneBoard::LIGHTS> LIGHT_SLOTS{{{1, 7}, {1, 5}, {3, 6}, {3, 7}}};

}  // namespace

Vec2 RuneBoard::Slot(int slot) { return SLOTS[slot - 1]; }

const std::vector<RuneBoard::Ray>& RuneBoard::Rays() { return RAYS; }

std::vector<int> RuneBoard::RaysOf(int stone) {
  std::vector<int> rays;
  for (size_t ray = 0; ray < RAYS.size(); ++ray) {
    if (RAYS[ray].from == stone || RAYS[ray].to == stone) rays.push_back(static_cast<int>(ray) + 1);
  }
  return rays;
}

bool RuneBoard::Joined(int stone, int other) {
  return std::ranges::any_of(RAYS, [&](const Ray& ray) {
    return (ray.from == stone && ray.to == other) || (ray.from == other && ray.to == stone);
  });
}

int RuneBoard::SlotAt(Vec2 point) {
  int found = 0;
  for (int slot = 1; slot <= STONES; ++slot) {
    const Vec2 middle = Slot(slot);
    if (std::abs(point.x - middle.x) < SLOT_REACH && std::abs(point.y - middle.y) < SLOT_REACH) found = slot;
  }
  return found;
}

// Where the two lines meet, and then whether that point lies on both rays. A vertical ray takes the other's
// line at its x. Lines that never meet, or meet everywhere, give no finite point, and no comparison holds.
bool RuneBoard::Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double m_s = (c.y - d.y) / (c.x - d.x);
  const double c_s = c.y - c.x * m_s;
  const double m_r = (a.y - b.y) / (a.x - b.x);
  const double c_r = a.y - a.x * m_r;
  double x = (c_r - c_s) / (m_s - m_r);
  double y = m_s * x + c_s;
  if (c.x == d.x) {
    x = c.x;
    y = m_r * x + c_r;
  } else if (a.x == b.x) {
    x = a.x;
    y = m_s * x + c_s;
  }
  const auto within = [](double v, double p, double q) { return std::min(p, q) <= v && v <= std::max(p, q); };
  return within(x, c.x, d.x) && within(y, c.y, d.y) && within(x, a.x, b.x) && within(y, a.y, b.y);
}

std::vector<bool> RuneBoard::Crossed(const Positions& stones) {
  std::vector<bool> crossed(RAYS.size(), false);
  const auto at = [&](int stone) { return stones[stone - 1]; };
  for (size_t i = 0; i < RAYS.size(); ++i) {
    for (size_t j = i + 1; j < RAYS.size(); ++j) {
      const Ray& r = RAYS[i];
      const Ray& s = RAYS[j];
      if (r.from == s.from || r.from == s.to || r.to == s.from || r.to == s.to) continue;
      if (Crosses(at(r.from), at(r.to), at(s.from), at(s.to))) crossed[i] = crossed[j] = true;
    }
  }
  return crossed;
}

RuneBoard RuneBoard::Read(const Value& record) {
  const auto slots = record.Get("runes_save").Ints(1, STONES);
  if (!slots || slots->size() != STONES) return {};
  RuneBoard board;
  std::ranges::copy(*slots, board.slots_.begin());
  Arrangement sorted = board.slots_;
  std::ranges::sort(sorted);
  for (int slot = 1; slot <= STONES; ++slot) {
    if (sorted[slot - 1] != slot) return {};
  }
  return board;
}

void RuneBoard::Write(Value& record) const { record["runes_save"] = Value::ListOf(slots_); }

int RuneBoard::StoneOn(int slot) const {
  const auto found = std::ranges::find(slots_, slot);
  return found == slots_.end() ? 0 : static_cast<int>(found - slots_.begin()) + 1;
}

RuneBoard::Positions RuneBoard::Placed() const {
  Positions placed;
  for (int stone = 1; stone <= STONES; ++stone) placed[stone - 1] = Slot(SlotOf(stone));
  return placed;
}

bool RuneBoard::LightOn(int light) const {
  const auto [s, t] = LIGHT_SLOTS[light - 1];
  return Joined(StoneOn(s), StoneOn(t));
}

bool RuneBoard::Untangled() const {
  for (int light = 1; light <= LIGHTS; ++light) {
    if (!LightOn(light)) return false;
  }
  return std::ranges::none_of(Crossed(Placed()), [](bool crossed) { return crossed; });
}

int RuneBoard::MoveTo(int stone, int slot) {
  const int old = SlotOf(stone);
  if (slot < 1 || slot > STONES || slot == old) return 0;
  const int other = StoneOn(slot);
  slots_[other - 1] = old;
  slots_[stone - 1] = slot;
  return other;
}

}  // namespace game::level3
