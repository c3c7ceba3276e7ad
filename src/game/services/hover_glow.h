// The glow that fades in over a button, a switch or a gate while the pointer is on it.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

class HoverGlow : public Module {
 public:
  static constexpr double ANIM_TIME = 0.3;  // of a whole fade

  using Module::Module;

  void Init();

  // Fades run at a constant rate from the present alpha, so one that reverses halfway takes half the time.
  static void FadeIn(const Object& glow, engine::Ease ease = LINEAR);
  static void FadeOut(const Object& glow, engine::Ease ease = LINEAR, Callback done = {});

  // The pairs below also show the hand, and the default cursor again, in every game mode.
  // A button's glow is "spr_<but_name>_focus", and "anm_<but_name>_focus" if it has one.
  void DialogButtonMouseEnter(const std::string& but_name);
  void DialogButtonMouseLeave(const std::string& but_name);
  // Gives the object these two as its hover handlers.
  void BindButton(const Object& button, const std::string& but_name);

  void DialogCheckMouseEnter(const std::string& sender_name);
  void DialogCheckMouseLeave(const std::string& sender_name);
  void DialogScrollMouseEnter(const std::string& sender_name, const std::string& scroll_name);
  void DialogScrollMouseLeave(const std::string& sender_name, const std::string& scroll_name);
  void DialogProfileMouseEnter(int number);
  void DialogProfileMouseLeave();

 private:
  Names Twins(const std::string& control) const;
  void HoverCheck(const std::string& sender_name, bool over);
  void HoverScroll(const std::string& sender_name, const std::string& scroll_name, bool over);
  void HoverControl(const std::string& control, const std::string& label, bool over);
};

}  // namespace game
