// The widget contract: a piece of screen furniture with a layout, a root object and a depth.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

// What a press on a widget is worth to a hand that carries an item of the bar or the pet.
enum class FullHand {
  ANSWERS,  // the hand lets go first, and the widget answers: a button of the HUD, or a card or page over it
  KEEPS,    // the press stays the hand's: a widget that takes drops itself, frames a zone, or blocks input
};

// A widget "int_<name>" is one class and one layout, assets/interface/int_<name>.xml. The layout's top object
// is the root "int_<name>"; under it stand "int_<name>_impl" and the inner group "obj_int_<name>_impl" of a
// widget that has them. Its subscriptions end with it, at the level switch.
class Widget : public Module {
 public:
  Widget(Level& level, std::string name, FullHand full_hand = FullHand::ANSWERS)
      : Module(level), name_(std::move(name)), full_hand_(full_hand) {}

  const std::string& Name() const { return name_; }
  bool AnswersFullHand() const { return full_hand_ == FullHand::ANSWERS; }

  // The registry calls DefineOperations, loads the layout, hangs the root under the widget root at its depth,
  // and calls Init and then WideScreenUpdate. The last runs again whenever the screen's width changes.
  virtual void DefineOperations() {}
  virtual void Init() {}
  virtual void WideScreenUpdate() {}

  // The widget is on top of the modal list and is asked to go: it hides, or skips what it plays.
  virtual void Dismiss() {}

 protected:
  Object Root() const { return scene[name_]; }
  Object Impl() const { return scene[name_ + "_impl"]; }
  Object Inner() const { return scene["obj_" + name_ + "_impl"]; }

  // How far the screen reaches beyond either side of the field: 0, or 171 when it is wide.
  double Margin() const { return (level.engine.Width() - engine::FIELD_SIZE.x) / 2; }

  // The inner group is alive from the start of a show to the end of a hide, and takes input in between.
  void BeginShow() const { Inner().SetActive(true).SetVisible(true); }
  void EndShow() const { Inner().SetInput(true); }
  void BeginHide() const { Inner().SetInput(false); }
  void EndHide() const { Inner().SetActive(false).SetVisible(false); }

 private:
  std::string name_;
  FullHand full_hand_;
};

}  // namespace game
