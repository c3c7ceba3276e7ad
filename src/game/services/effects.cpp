/*
 * Runs the timed effects that rooms share: delayed calls, the fade of a picked-up object,
 * typed-out text, sparkles and parallax. DelayFunc makes a timer for each call, while PlayTimer
 * reuses a single one. PrintText records a typewriter, ShowLetters calls itself through a timer
 * until the time is up, and ShowText ends it and runs its callback.
 */
#include "game/services/effects.h"

#include "engine/pointer.h"
#include "engine/strings.h"
#include "game/kernel/object_names.h"
#include "game/services/audio.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char SPARKLES_ON[] = "assets/levels/common/fx/sparkle_effect";
constexpr char SPARKLES_OFF[] = "assets/levels/common/fx/sparkle_empty";
constexpr double PICK_UP_DEPTH = 10;
constexpr double PARALLAX_LAG = 16;  // steps in which the layers would catch up with the pointer

// The first `bytes` of a UTF-8 text, less a letter that they would cut.
std::string WholeLetters(const std::string& text, std::size_t bytes) {
  while (bytes > 0 && bytes < text.size() && (text[bytes] & 0xC0) == 0x80) --bytes;
  // In "aé", three bytes long, a cut at 2 would split the second letter, so the cut moves back to
  // 1 and leaves "a".
  return text.substr(0, bytes);
}

}  // namespace

std::string Effects::DelayFunc(double time, Callback func, const std::string& parent,
                               std::string timer_name) {
  // The count only grows, so generated timer names do not repeat.
  ++delay_count_;
  if (timer_name.empty()) timer_name = Format("tmr_delayfunc_timer_{}", delay_count_);
  const Object timer = scene.Create(Kind::TIMER, timer_name, parent);
  timer.StartTimer(time, [timer, func = std::move(func)] {
    // The timer goes before func runs, so func can set a new delay under the same name.
    timer.Delete();
    engine::Run(func);
  });
  return timer_name;
}

void Effects::AnimDelay(const std::string& animation, double delay, Callback func) {
  const Object anim = scene[animation];
  // Without the animation func does not run either. The return comes before Lock, as nothing in
  // this method releases the lock.
  if (!anim.Exists()) return;
  anim.SetActive(true);
  level.locks.Lock(true);
  DelayFunc(
      delay, [anim, func = std::move(func)] { anim.SetAlpha(1).Play(func); }, animation,
      "tmr_" + GetObjectName(animation));
}

// One timer serves all callers, so a new call takes the place of a callback still waiting.
void Effects::PlayTimer(Callback func, double time) {
  if (!scene[SHARED_TIMER].Exists()) scene.Create(Kind::TIMER, SHARED_TIMER, CMN_TIMERS);
  scene[SHARED_TIMER].StartTimer(time, std::move(func));
}

void Effects::StopTimer() { scene[SHARED_TIMER].SetPlaying(false); }

void Effects::PlayEffectHO(const std::string& object, Callback done, double time,
                           const std::string& particles) {
  // Matches "coin" anywhere in the object's name.
  if (Contains(object, "coin")) level.audio.PlaySfx("aud_get_coin");
  const Object found = scene[object];
  // Only the copy fades; the object itself merely stops taking clicks.
  found.SetInput(false);

  // The copy leaves its parents behind, so it takes their scale and turn along.
  const Object copy = found.Clone("_effect", found.Parent());
  copy.AttachInPlace(INT_TOP).SetActive(true).SetVisible(true);

  const Object sparks = scene.Create(Kind::PARTICLES, "pfx_effect_ho_" + object, INT_TOP);
  sparks.SetRes(particles).SetPos(found->draw_offset).SetDepth(PICK_UP_DEPTH).SetBlend(engine::Blend::ADD);
  // The copy serves as the mask, so the sparks keep to its shape.
  sparks.SetMask(copy.Name()).Play();
  sparks.Animate(Track::ALPHA, {{0, LINEAR, 1.0}, {time, EASE_IN, 0.0}});

  copy.SetAlpha(1).FadeTo(0, time, LINEAR, [copy, sparks, done = std::move(done)] {
    // The callback runs while copy and sparks still exist; both are deleted after it.
    engine::Run(done);
    sparks.Delete();
    copy.Delete();
  });
}

void Effects::PrintText(const std::string& text_object, const std::string& text_id, double time,
                        Callback done) {
  // A second text for the same object replaces the entry, and the first one's callback is then not
  // run.
  typewriters_[text_object] = {text_id, time, std::move(done)};
  scene.Create(Kind::TIMER, "tmr_" + text_object, text_object);
  ShowLetters(text_object, 0);
}

// Goes by the time elapsed: a long text has more letters than the time has ticks.
void Effects::ShowLetters(const std::string& text_object, double elapsed) {
  const Typewriter& typewriter = typewriters_.at(text_object);
  const std::string text = level.engine.strings.Get(typewriter.text_id);
  // A time of 0 ends here too, before the division below.
  if (text.empty() || elapsed >= typewriter.time) return ShowText(text_object);

  // Counts in bytes: 100 bytes over a time of 2 give 26 at 0.5. The added 1 lets the text begin at
  // the first step.
  const auto typed =
      static_cast<std::size_t>(static_cast<double>(text.size()) * elapsed / typewriter.time) + 1;
  scene[text_object].SetRawText(WholeLetters(text, typed));
  scene["tmr_" + text_object].StartTimer(
      0, [this, text_object, elapsed] { ShowLetters(text_object, elapsed + engine::Engine::STEP); });
}

void Effects::ShowText(const std::string& text_object) {
  // Taking the entry out first means the callback runs once, and may itself print to the same
  // object.
  auto entry = typewriters_.extract(text_object);
  if (!entry) return;
  scene["tmr_" + text_object].Delete();
  scene[text_object].SetText(entry.mapped().text_id);
  engine::Run(entry.mapped().done);
}

void Effects::TurnChildGfx(const Names& parents, const std::string& key, bool on) {
  // The sparkles are gathered on the first call for a key and reused afterwards, so a key must
  // stay with the same parents; children added later are not found.
  const auto [entry, is_new] = sparkles_.try_emplace(key);
  if (is_new) {
    for (const std::string& parent : parents) GetAllGfx(parent, entry->second);
  }
  for (const std::string& sparkle : entry->second) scene[sparkle].SetRes(on ? SPARKLES_ON : SPARKLES_OFF);
}

void Effects::GetAllGfx(const std::string& parent, Names& sparkles) const {
  for (const std::string& child : scene[parent].Children()) {
    if (GetObjectPrefix(child) == "gfx") sparkles.push_back(child);
    // Searches below a "gfx" child as well, since it may hold further ones.
    GetAllGfx(child, sparkles);
  }
}

// Keeps no state: the caller passes the returned drift in again at the next step.
Vec2 Effects::AnimForCur(const std::vector<ParallaxLayer>& layers, Vec2 drift, double x_factor) {
  const double width = level.engine.Width();
  const Vec2 from_center = level.engine.pointer.Position() - engine::FIELD_CENTER;
  const Vec2 goal{from_center.x / width, from_center.y / engine::FIELD_SIZE.y};
  // Covers a sixteenth of the remaining way: from 0 towards 0.32 it reaches 0.02, then 0.03875.
  drift = drift + (goal - drift) / PARALLAX_LAG;

  // Is 0 at the full wide width and 1 when both margins are gone.
  const double narrowness = (engine::WIDE_WIDTH - width) / (2 * engine::WIDE_MARGIN);
  for (const ParallaxLayer& layer : layers) {
    const Vec2 offset{layer.shift * narrowness + drift.x * layer.k * x_factor, drift.y * layer.k};
    // Set from the layer's home rather than its present place, so offsets do not add up over the
    // steps.
    scene[layer.object].SetPos(layer.home + offset);
  }
  return drift;
}

}  // namespace game
