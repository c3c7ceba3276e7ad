// A seeded random source that gives the same numbers on every machine.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // From 0 up to, but not including, 1.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  double Real(double min, double max) { return min + (max - min) * Unit(); }
  // Both ends included.
  int Int(int min, int max) { return min + static_cast<int>(Unit() * (max - min + 1.0)); }

  // The list must not be empty.
  template <typename List>
  auto Pick(const List& list) {
    return list[Int(0, static_cast<int>(list.size()) - 1)];
  }

  template <typename List>
  void Shuffle(List& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[Int(0, i)]);
  }

 private:
  // SplitMix64.
  std::uint64_t Next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

}  // namespace engine
