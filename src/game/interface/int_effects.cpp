/*
 * Answers each hint command with a short-lived particle object per target, which is placed over
 * the target, fades and then deletes itself.
 */
#include "game/interface/int_effects.h"

namespace game {
namespace {

constexpr char SPARKLE[] = "assets/levels/common/fx/hint_swirl";
constexpr double SPARKLE_SCALE = 1.1;
constexpr double SPARKLE_TIME = 3;
constexpr double FADE_TIME = 0.4;

}  // namespace

void HintSparkles::Init() {
  Listen<CommandEffectShowHoHint>([this](const auto& command) {
    for (const HintTarget& target : command.hint) Sparkle(target);
  });
}

// A second hint on a target starts its one sparkle afresh.
void HintSparkles::Sparkle(const HintTarget& target) {
  // The target's name is part of the sparkle's, which is how a repeated hint finds the one still
  // playing.
  const Object sparkle = scene["anm_int_effects_ho_hint_" + target.obj_name];
  if (!sparkle.Exists()) {
    scene.Create(Kind::PARTICLES, sparkle.Name(), Inner().Name())
        .SetRes(SPARKLE)
        .SetPos(Inner().ToScreen().Inverse()(target.pos))
        .SetScale(SPARKLE_SCALE);
  }
  // Alpha holds at 1 until 3 - 0.4 = 2.6 seconds, then falls to 0 at 3.
  sparkle.Play().Animate(Track::ALPHA,
                         {{0, LINEAR, 1}, {SPARKLE_TIME - FADE_TIME, LINEAR, 1}, {SPARKLE_TIME, LINEAR, 0}},
                         [sparkle] { sparkle.Delete(); });
}

}  // namespace game
