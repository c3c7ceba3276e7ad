// What the frame's own thread spends its time on, by kind, so that a frame that runs long can say why. Only
// a thread that keeps a ledger counts: the renderer's and the mixer's workers do not.
#pragma once

#include <array>
#include <chrono>
#include <string>

namespace engine {

enum class Cost {
  INPUT,         // the pointer's and keys' events, with all that they do
  TICK,          // the game's steps, with all that they do
  LAYOUT,        // layouts built
  RECIPE,        // pictures read or measured: their files or recipes, written out
  PICTURE_LOCK,  // waiting for the pictures while another thread writes one out
  FILE,          // files read whole
  DRAW_LIST,     // the scene flattened for drawing
  PICTURE_WAIT,  // waiting for pictures being rasterised
  TEXT,          // texts set or measured
  COMPOSE,       // the screen painted
  PRESENT,       // the pixels handed to the display
  LOOK_AHEAD,    // the pictures of what may come next listed, and their rasterising planned
  SOUND,         // the mixer told what the tick did
  COUNT
};

// Counts for the thread that makes it, until it goes; another made inside it counts instead while it lasts.
class FrameCosts {
 public:
  FrameCosts();
  ~FrameCosts();
  FrameCosts(const FrameCosts&) = delete;
  FrameCosts& operator=(const FrameCosts&) = delete;

  void Restart();
  double Seconds(Cost cost) const { return seconds_[static_cast<int>(cost)]; }
  int Count(Cost cost) const { return counts_[static_cast<int>(cost)]; }
  // The kinds that took time, the costliest first: "tick 31.2 ms (2), of which layout 20.1 ms (1), ...".
  std::string Describe() const;

  // The ledger of this thread, if it keeps one.
  static FrameCosts* Current();
  void Add(Cost cost, std::chrono::steady_clock::duration spent);

 private:
  std::array<double, static_cast<int>(Cost::COUNT)> seconds_{};
  std::array<int, static_cast<int>(Cost::COUNT)> counts_{};
  FrameCosts* outer_;
};

// Adds its own life to this thread's ledger under one kind. Inner kinds count in their outer ones too.
class Costing {
 public:
  explicit Costing(Cost cost)
      : costs_(FrameCosts::Current()),
        cost_(cost),
        start_(costs_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{}) {}
  ~Costing() {
    if (costs_) costs_->Add(cost_, std::chrono::steady_clock::now() - start_);
  }
  Costing(const Costing&) = delete;
  Costing& operator=(const Costing&) = delete;

 private:
  FrameCosts* costs_;
  Cost cost_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
