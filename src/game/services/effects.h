// Small effects that every room may use: delays, the pick-up sparkle, the typewriter and parallax.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/module.h"

namespace game {

// A picture that drifts with the pointer: `k` is how far, and `shift` its move on a narrow screen.
struct ParallaxLayer {
  std::string object;
  Vec2 home;
  double k = 0;
  double shift = 0;
};

class Effects : public Module {
 public:
  static constexpr char SHARED_TIMER[] = "tmr_common_anm";  // the map and the guide pause it
  static constexpr char PICK_UP_PARTICLES[] = "assets/interface/resources/effects_ho";

  using Module::Module;

  // The delay waits while its parent is inactive. Deleting the timer, whose name it gives, cancels it; using
  // the name again replaces it.
  std::string DelayFunc(double time, Callback func, const std::string& parent = CMN_TIMERS,
                        std::string timer_name = {});
  // Locks input, and plays the animation after the delay. `func` must free the lock.
  void AnimDelay(const std::string& animation, double delay, Callback func);
  void PlayTimer(Callback func, double time = 0.3);
  void StopTimer();

  // A copy "<object>_effect" dissolves in the sparks "pfx_effect_ho_<object>". The object itself only loses
  // its input: hiding or deleting it is the caller's job.
  void PlayEffectHO(const std::string& object, Callback done = {}, double time = 0.3,
                    const std::string& particles = PICK_UP_PARTICLES);

  // Types a text out in `time` seconds, whatever its length. ShowText finishes it at once.
  void PrintText(const std::string& text_object, const std::string& text_id, double time = 3,
                 Callback done = {});
  void ShowText(const std::string& text_object);
  bool Typing(const std::string& text_object) const { return typewriters_.contains(text_object); }

  // Turns the sparkles ("gfx_" objects) under the parents on or off. They are collected once for each key.
  void TurnChildGfx(const Names& parents, const std::string& key, bool on);

  // One step of parallax. Pass the answer back as `drift` in the next.
  Vec2 AnimForCur(const std::vector<ParallaxLayer>& layers, Vec2 drift, double x_factor);

 private:
  struct Typewriter {
    std::string text_id;
    double time;
    Callback done;
  };

  void ShowLetters(const std::string& text_object, double elapsed);
  void GetAllGfx(const std::string& parent, Names& sparkles) const;

  int delay_count_ = 0;
  std::map<std::string, Typewriter> typewriters_;
  std::map<std::string, Names> sparkles_;
};

}  // namespace game
