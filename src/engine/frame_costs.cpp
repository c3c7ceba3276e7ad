/*
 * Keeps a thread-local pointer to the innermost ledger of the thread. Making a ledger puts it
 * there and destroying it restores the one before, so ledgers must go in the reverse order of
 * their making. Costing adds its time to the current one, and Describe turns the sums into a line
 * of text.
 */
#include "engine/frame_costs.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/format.h"

namespace engine {
namespace {

thread_local FrameCosts* current = nullptr;

// One name for each kind, in the order of Cost, whose values index this array.
constexpr std::array<const char*, static_cast<int>(Cost::COUNT)> NAMES = {
    "input",          "tick",      "layouts",    "pictures read",
    "pictures' lock", "files",     "draw list",  "pictures awaited",
    "texts",          "composing", "presenting", "look-ahead",
    "sound"};

// Below this a kind is left out of a description.
constexpr double SHOWN_SECONDS = 0.0005;

}  // namespace

FrameCosts::FrameCosts() : outer_(std::exchange(current, this)) {}
FrameCosts::~FrameCosts() { current = outer_; }

FrameCosts* FrameCosts::Current() { return current; }

void FrameCosts::Restart() {
  seconds_.fill(0);
  counts_.fill(0);
}

void FrameCosts::Add(Cost cost, std::chrono::steady_clock::duration spent) {
  seconds_[static_cast<int>(cost)] += std::chrono::duration<double>(spent).count();
  ++counts_[static_cast<int>(cost)];
}

std::string FrameCosts::Describe() const {
  std::vector<int> kinds(seconds_.size());
  std::iota(kinds.begin(), kinds.end(), 0);
  std::erase_if(kinds, [&](int kind) { return seconds_[kind] < SHOWN_SECONDS; });
  // Stable, so that kinds with equal times keep the order of Cost.
  std::ranges::stable_sort(kinds, std::greater(), [&](int kind) { return seconds_[kind]; });
  std::string description;
  for (const int kind : kinds) {
    description += Format("{}{} {:.1f} ms ({})", description.empty() ? "" : ", ", NAMES[kind],
                          1000 * seconds_[kind], counts_[kind]);
  }
  return description.empty() ? "nothing counted" : description;
}

}  // namespace engine
