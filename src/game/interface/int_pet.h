// The companion on the HUD, which the player carries onto places in the scene like an item.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/interface/frame/widget.h"

namespace game {

enum class PetKind { GRIFON, CAT };
enum class PetStyle { NORMAL, LOCK, NONE };  // usable, not yet freed, away

class Pet : public Widget {
 public:
  explicit Pet(Level& level) : Widget(level, "int_pet", FullHand::KEEPS) {}
  void Init() override;
  void WideScreenUpdate() override;

  static std::string GetUseObj() { return "obj_int_pet_use"; }      // what the drop tests compare
  static constexpr char INPUT_DUMMY[] = "obj_int_pet_input_dummy";  // takes the presses while it has none
  static std::string GetHintObj(PetKind pet);

  void AddPet(PetKind pet, PetStyle style);
  void SetStyle(PetKind pet, PetStyle style);
  std::optional<PetKind> GetCurrentPet() const { return current_; }
  bool IsGetPet() const { return doing_ == Doing::CARRIED; }
  // It calls or comes back, and takes a press again once that is over.
  bool Busy() const { return doing_ == Doing::INTERLUDE; }

  void Input(bool on);
  void SetFreeze(bool frozen);
  void SetCustomFunc(PetKind pet, PetStyle style, Callback func);
  void SetDefFunc(PetKind pet, PetStyle style);

  // `func_use` hears of every drop, and answers it with PetFly, DoNotDrop or PetWrongUse.
  void FuncUse(Callback func_use);
  void PetFly(Callback endfunc);
  void DoNotDrop();
  void PetWrongUse();
  // A place has said why not yet: the pet only comes back, with no word of its own.
  void PetRefused();
  void PetReturn(Callback func_after = {});

  void PetSignal(std::optional<PetKind> pet = {});
  // `func_after` runs only if the signal was played to its end: a press on the calling pet picks it up at
  // once, and the call is cut short.
  void PetDisturbed(PetKind pet, Callback func_after = {});

 private:
  // During a return the panel takes no input; during a signal it does.
  enum class Doing { REST, CARRIED, AWAY, INTERLUDE };

  PetStyle StyleOf(PetKind pet) const { return styles_[static_cast<std::size_t>(pet)]; }
  Object Animation(PetKind pet, std::string_view sequence) const;
  void StopAnimations(PetKind pet);
  void Act(PetKind pet, std::string_view sequence, Callback done = {});
  void Interlude(PetKind pet, std::string_view sequence, Callback func_after, bool takes_press = false);
  std::string Sound(std::string_view name) const;

  void PickUp(PetKind pet);
  void PutOnCursor();
  void Drop();
  void Settle();
  void Focus(bool on);

  std::optional<PetKind> current_;
  std::array<PetStyle, 2> styles_{PetStyle::NONE, PetStyle::NONE};
  Callback func_use_;
  Doing doing_ = Doing::REST;
};

}  // namespace game
