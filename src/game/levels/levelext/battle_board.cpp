/*
 * Keeps a board as two arrays indexed by place: which shape stands there and how many sixths it is
 * turned. Start fills them from fixed layouts, Read from a record in the form that Write gives it,
 * and Swap, Turn and Solve change them. Home compares a place with the solved state, and AnyHome
 * and Won ask it place by place. Turns stay within 0 to 5, so upright is 0 alone.
 */
#include "game/levels/levelext/battle_board.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::levelext {
namespace {

constexpr std::array<int, BattleBoard::PLACES> LEVEL1{2, 4, 3, 6, 1, 5};
constexpr std::array<int, BattleBoard::PLACES> LEVEL2{2, 4, 6, 3, 5, 1};
// Shape 5 starts on place 5 but three sixths round, so no place is home when level 2 begins.
constexpr std::array<int, BattleBoard::PLACES> LEVEL2_TURNS{1, 0, 2, 0, 3, 0};

constexpr double SIXTH = std::numbers::pi / 3;

// Sorted, the shapes must read 1 to 6, so a duplicate fails; the size test comes first to keep the
// index in range.
bool IsPermutation(const std::vector<int>& shapes) {
  if (shapes.size() != BattleBoard::PLACES) return false;
  std::vector<int> sorted = shapes;
  std::ranges::sort(sorted);
  for (int i = 0; i < BattleBoard::PLACES; ++i)
    if (sorted[i] != i + 1) return false;
  return true;
}

// An angle in radians as whole sixths, when it is one.
std::optional<int> Sixths(const Value& angle) {
  const std::optional<double> radians = angle.Number();
  if (!radians) return {};
  const double sixths = *radians / SIXTH;
  const double whole = std::round(sixths);
  if (std::abs(sixths - whole) > 0.01) return {};
  const int turns = static_cast<int>(whole);
  // A C++ remainder keeps its sign, so -1 becomes 5 by way of -1 + 6, while 7 becomes 1.
  return ((turns % BattleBoard::TURNS) + BattleBoard::TURNS) % BattleBoard::TURNS;
}

}  // namespace

BattleBoard BattleBoard::Start(int level) {
  BattleBoard board;
  board.level_ = level == 2 ? 2 : 1;
  board.shapes_ = board.level_ == 2 ? LEVEL2 : LEVEL1;
  if (board.level_ == 2) board.turns_ = LEVEL2_TURNS;
  return board;
}

BattleBoard BattleBoard::Read(const Value& record) {
  const std::optional<int> round = record.Get("level").Int(1, 2);
  if (!round) return Start(1);
  const int level = *round;
  BattleBoard board = Start(level);
  const std::optional<std::vector<int>> shapes = record.Get("state").Ints(1, PLACES);
  if (!shapes || !IsPermutation(*shapes)) return board;
  std::array<int, PLACES> turns{};
  if (level == 2) {
    const Value& angles = record.Get("ang");
    if (!angles.IsList() || angles.Items().size() != PLACES) return board;
    for (int i = 0; i < PLACES; ++i) {
      const std::optional<int> sixths = Sixths(angles.At(i));
      if (!sixths) return board;
      turns[i] = *sixths;
    }
  }
  // Nothing is copied until every check has passed, so a bad record can't leave a half-read board.
  std::ranges::copy(*shapes, board.shapes_.begin());
  board.turns_ = turns;
  return board;
}

void BattleBoard::Write(Value& record) const {
  record["state"] = Value::ListOf(shapes_);
  record["level"] = level_;
  // On level 1 an `ang` already in the record stays there, and Read ignores it.
  if (level_ != 2) return;
  Value::List angles;
  for (int place = 1; place <= PLACES; ++place) angles.emplace_back(AngleAt(place));
  record["ang"] = Value(std::move(angles));
}

double BattleBoard::AngleAt(int place) const { return TurnsAt(place) * SIXTH; }

bool BattleBoard::Home(int place) const {
  return ShapeAt(place) == place && (level_ == 1 || TurnsAt(place) == 0);
}

bool BattleBoard::AnyHome() const {
  for (int place = 1; place <= PLACES; ++place)
    if (Home(place)) return true;
  return false;
}

bool BattleBoard::Won() const {
  for (int place = 1; place <= PLACES; ++place)
    if (!Home(place)) return false;
  return true;
}

void BattleBoard::Swap(int a, int b) {
  std::swap(shapes_[a - 1], shapes_[b - 1]);
  if (level_ == 2) std::swap(turns_[a - 1], turns_[b - 1]);
}

void BattleBoard::Turn(int place, int sixths) {
  turns_[place - 1] = ((turns_[place - 1] + sixths) % TURNS + TURNS) % TURNS;
}

void BattleBoard::Solve() {
  for (int i = 0; i < PLACES; ++i) shapes_[i] = i + 1;
  turns_ = {};
}

}  // namespace game::levelext
