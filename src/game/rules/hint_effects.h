// The swirl of light with which a hint points at an object, in the scene or in the inventory bar.
#pragma once

#include <set>
#include <string>

#include "game/kernel/module.h"
#include "game/rules/hint_record.h"

namespace game {

class HintEffects : public Module {
 public:
  using Module::Module;

  // Points at what the step itself needs. With `deploy` the effects hang under their targets.
  void ShowTargets(const HintRecord& record, bool deploy);
  // One effect. None for a target that is missing or has one. The record helps to choose the holder.
  void HintShowAnim(const std::string& target, bool deploy = false, const HintRecord* record = nullptr);

  // Removes the effect made last.
  void DeleteHintFx();
  void Remove(const std::string& target);
  void RemoveAll();

 private:
  std::string ChooseHolder(const std::string& target, bool deploy, const HintRecord* record) const;
  void CreateHintObj(const std::string& target, const std::string& holder);
  void CreateInvHintPartSys(const std::string& target);
  Object CreateGroup(const std::string& target, const std::string& parent);
  Object EffectOn(const std::string& target) const;

  std::string last_target_;
  std::set<std::string> targets_;  // of the effects that may still stand
};

}  // namespace game
