/*
 * Works out the particles of an effect afresh at each draw from a few spells of births, each a
 * seed with a start and perhaps an end on the system's clock. Draw gives each emitter its own
 * block of seeds, ForEachBorn lists the numbers and ages that may be alive, and AddParticle turns
 * each into a draw item or drops it. A particle keeps its look from one draw to the next only
 * because the same seed is rolled in the same order, so a roll added or moved in AddParticle
 * changes those after it.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>

#include "engine/particle_effect.h"
#include "engine/random.h"
#include "engine/scene/finite.h"

namespace engine {
namespace {

constexpr size_t MOST_SPELLS = 4;
constexpr std::int64_t MOST_PARTICLES = 1000;  // of one emitter's burst, and of its stream
constexpr double FADE_IN = 0.15;               // as parts of a life
constexpr double FADE_OUT = 0.45;

double Roll(Random& random, Range range) { return random.Real(range.min, range.max); }

// The sine is negated, so an angle of PI / 2 gives (0, -1), which is up where y grows downwards.
Vec2 Heading(double angle) { return {std::cos(angle), -std::sin(angle)}; }

Vec2 OwnBirthplace(const Emitter& emitter, Random& random) {
  if (emitter.ring > 0) return Heading(random.Real(0, 2 * PI)) * emitter.ring;
  return {emitter.area.x * random.Real(-0.5, 0.5), emitter.area.y * random.Real(-0.5, 0.5)};
}

// The particle of that age, if it is alive and can be placed.
void AddParticle(const Emitter& emitter, double age, Random random, const DrawItem& look,
                 const ParticleSystem::Birthplace& birthplace, DrawList& list) {
  const double lived = age / Roll(random, emitter.life);
  // Put as a negation so that a NaN, as from age 0 over life 0, is dropped too.
  if (!(lived > 0 && lived < 1)) return;

  const double size = Roll(random, emitter.size) * std::lerp(1.0, emitter.grow, lived);
  const Vec2 heading = Heading(Roll(random, emitter.direction));
  const Vec2 velocity = heading * Roll(random, emitter.speed);
  const double spin = Roll(random, emitter.spin);
  const double angle = spin == 0 ? 0 : random.Real(0, 2 * PI) + spin * age;
  const std::optional<Vec2> born = birthplace ? birthplace(random) : OwnBirthplace(emitter, random);
  if (!born || size <= 0) return;

  const Transform swirl = Transform::Place({}, emitter.swirl * age, {1, 1});
  // Gravity is added after the swirl, so its pull keeps one direction while the birthplace and the
  // flight are turned.
  const Vec2 pos = swirl(*born + velocity * age) + emitter.gravity * (age * age / 2);
  if (!IsFinite(pos) || !IsFinite(size + angle)) return;

  DrawItem& item = list.Add(look);
  item.transform = look.transform * Transform::Place(pos, angle, {1, 1});
  item.box = Rect::Centered({size, size});
  // Full strength lies between the two fades: a particle is at half alpha at 0.075 of its life and
  // again at 0.775.
  item.alpha *= emitter.alpha * std::min({1.0, lived / FADE_IN, (1 - lived) / FADE_OUT});
  item.tint = look.tint * emitter.tint;
  item.blend = emitter.blend;
  item.picture = emitter.picture;
}

}  // namespace

void ParticleSystem::SetEmitting(bool on, Random& random) {
  if (on == Emitting()) return;
  if (!on) {
    spells_.back().end = clock_;
    return;
  }
  // The oldest spell makes room, and any of its particles still alive vanish with it.
  if (spells_.size() == MOST_SPELLS) spells_.erase(spells_.begin());
  spells_.push_back({.seed = static_cast<std::uint64_t>(random.Unit() * 0x1p53), .start = clock_});
}

bool ParticleSystem::FirstBornGone(const ParticleEffect& effect) const {
  return std::ranges::all_of(effect.emitters,
                             [&](const Emitter& emitter) { return clock_ >= emitter.life.max; });
}

template <typename Visit>
void ParticleSystem::ForEachBorn(const Spell& spell, const Emitter& emitter, Visit visit) const {
  const double since_start = clock_ - spell.start;
  if (since_start < emitter.life.max) {
    for (std::int64_t i = 0; i < std::min<std::int64_t>(emitter.burst, MOST_PARTICLES); ++i) {
      // Burst particles count down from -1 and stream particles up from 0, so the two never share
      // a seed within an emitter.
      visit(-1 - i, since_start);
    }
  }

  // Prewarming acts as if births had begun one longest life earlier, so the stream is already full
  // at the start.
  const double lead = emitter.prewarm ? emitter.life.max : 0;
  const double run = since_start + lead;
  if (!(emitter.rate > 0) || !IsFinite(run * emitter.rate * emitter.life.max)) return;
  const double births_run = spell.end.value_or(clock_) - spell.start + lead;
  const auto last = static_cast<std::int64_t>(births_run * emitter.rate);
  // With a rate of 10, a longest life of 2 and no prewarming, 5 seconds into an open spell, last
  // is 50 and oldest is 30, for ages from 0 to 2. Once the spell is closed, last stands still
  // while oldest catches up.
  const auto oldest = static_cast<std::int64_t>(std::max(0.0, run - emitter.life.max) * emitter.rate);
  for (std::int64_t i = std::max(oldest, last - MOST_PARTICLES); i <= last; ++i) {
    visit(i, run - static_cast<double>(i) / emitter.rate);
  }
}

void ParticleSystem::Draw(const ParticleEffect& effect, const DrawItem& look, const Birthplace& birthplace,
                          DrawList& list) const {
  for (const Spell& spell : spells_) {
    std::uint64_t seed = spell.seed;
    for (const Emitter& emitter : effect.emitters) {
      seed += std::uint64_t{1} << 40;
      ForEachBorn(spell, emitter, [&](std::int64_t number, double age) {
        const Random random(seed + static_cast<std::uint64_t>(number));
        AddParticle(emitter, age, random, look, birthplace, list);
      });
    }
  }
}

}  // namespace engine
