// A running particle effect. No particle is stored: each is a function of a seed and the time, worked out
// when it is drawn. So a tick only moves a clock, and a game without a screen pays nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

class Random;
struct Emitter;
struct ParticleEffect;

class ParticleSystem {
 public:
  // Where a particle is born, if the object and not the effect decides. Nothing: it is not born.
  using Birthplace = std::function<std::optional<Vec2>(Random&)>;

  // Opens or closes a spell of births. The living go on either way.
  void SetEmitting(bool on, Random& random);
  bool Emitting() const { return !spells_.empty() && !spells_.back().end; }
  void Advance(double seconds) { clock_ += seconds; }
  // Whether the first particles of the effect have all died.
  bool FirstBornGone(const ParticleEffect& effect) const;

  // `look` holds the transform, alpha, tint and clip of the object.
  void Draw(const ParticleEffect& effect, const DrawItem& look, const Birthplace& birthplace,
            DrawList& list) const;

 private:
  struct Spell {
    std::uint64_t seed;
    double start;
    std::optional<double> end;
  };

  // Calls `visit` with the number and age of each particle of a spell that may still be alive.
  template <typename Visit>
  void ForEachBorn(const Spell& spell, const Emitter& emitter, Visit visit) const;

  std::vector<Spell> spells_;
  double clock_ = 0;
};

}  // namespace engine
