// A HUD button that must recharge after each use, for a time that the game mode sets.
#pragma once

#include <optional>
#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class RechargeButton : public Widget {
 public:
  void Init() override;
  void WideScreenUpdate() override;

  void Show();
  void Hide(bool at_once = false);  // at once where another button takes its place
  virtual void MouseDown() = 0;

  // A fraction is the part of the full time that is still to run: 1 starts afresh, 0 is charged.
  void Reload(double fraction);
  void RechangeReload() { Reload(GetTime()); }  // goes on under the present game mode
  double GetTime() const;
  double GetTimeRemain() const;
  std::optional<double> GetTimeFull() const { return full_time_; }
  bool Charging() const { return charging_; }

  void StartAnimReload();  // the discharge
  void SetHardcore(bool on);
  void StartPhrase(const std::string& id);

 protected:
  enum class Which { HINT, SKIP };
  RechargeButton(Level& level, Which which);

  // "obj", "reload" gives "obj_int_button_hint_reload".
  Object Part(std::string_view kind, std::string_view part) const;
  virtual void Charged() {}  // the charged look has come up
  virtual void RechargeEnded() {}

 private:
  struct Traits;
  static const Traits& TraitsOf(Which which);

  double FullTime() const;
  void UpdateGameMode();
  void SetCharging(bool on);
  void Poll();
  void Hover(bool over);
  void EndPhrase();

  const Traits& traits_;
  std::optional<double> full_time_;
  bool charging_ = false;
  bool play_phrase_ = false;
};

}  // namespace game
