// The hint button: chooses the step to help with, and points at it or at the way there.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/kernel/module.h"
#include "game/rules/hint_effects.h"
#include "game/rules/hint_record.h"

namespace game {

class Hints : public Module {
 public:
  explicit Hints(Level& level) : Module(level), effects_(level) {}

  // The reference stays good for the level, so a room may rewrite fields in play.
  HintRecord& Add(const std::string& step, HintRecord record);
  HintRecord& Edit(const std::string& step) { return records_[step]; }
  // What the hint of a get or a use points at from now on.
  void PointAt(const std::string& step, const std::string& object);
  bool Has(std::string_view step) const { return records_.contains(step); }
  // The record as it reads now.
  std::optional<HintRecord> Find(std::string_view step) const;

  void ButtonHintClick(bool hint_state);
  // The earliest step that can be done now, unless a later one lies nearer.
  std::optional<std::string> HintFoundPrgName() const;

  void DeleteHintFx() { effects_.DeleteHintFx(); }
  void DeleteAllHintFx() { effects_.RemoveAll(); }
  // A zone is about to open: an effect left on its close button goes too.
  void DeleteCloseButtonFx(const std::string& zone);

  // The step for which the teleport dialog is open. The dialog clears it.
  const std::optional<std::string>& DialogStep() const { return dialog_step_; }
  void ClearDialogStep() { dialog_step_.reset(); }

 private:
  void MarkHintUsed();
  bool ShownSceneListsTasks() const;
  void ShowStep(const std::string& step);
  void ShowInRoom(const std::string& step, const HintRecord& record);
  void LeaveCloseUpFor(const std::string& step);
  void ShowInCloseUp(const HintRecord& record);
  void OfferTeleport(const std::string& step, const std::string& room);
  void CheckHintType(const HintRecord& record, bool deploy = false);
  void SayWhereItLeads(const std::string& exit);
  // The name of an item in the bar that a step in `room` wants now, or once the room has been entered.
  std::optional<std::string> ItemWantedIn(const std::string& room) const;
  void Recharge();

  std::map<std::string, HintRecord, std::less<>> records_;
  HintEffects effects_;
  std::optional<std::string> dialog_step_;
};

}  // namespace game
