// The panel in which a composite item is worked on. It borrows the item's close-up, and gives it back.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class DeployInv : public Widget {
 public:
  struct Hooks {
    Callback PreOpen, Open, PreClose, Close;
  };

  explicit DeployInv(Level& level) : Widget(level, "int_deploy_inv", FullHand::KEEPS) {}
  void Init() override;
  void WideScreenUpdate() override;
  void Dismiss() override { Hide(); }

  void Show(const std::string& item);  // "inv_torch"; does nothing while another close-up is on the panel
  void Hide();                         // only when it is open
  // "deploy_inv_torch" from the start of the fade-in to the end of the fade-out, else "".
  const std::string& GetCurrentName() const { return show_obj_; }
  bool IsOnScreen() const { return show_; }  // between the fades
  // Its close button, from the start of the fade-in to the end of the fade-out.
  std::optional<Object> CloseButton() const;
  Hooks& Define(const std::string& name) { return hooks_[name] = {}; }  // "torch"

 private:
  void Fade(double from, double to, Callback done);
  void RunHook(Callback Hooks::*hook);
  void Opened();
  void Closed();

  std::map<std::string, Hooks> hooks_;
  std::string show_obj_;
  std::string home_;  // where the close-up is parked
  bool show_ = false;
  bool closing_ = false;
};

}  // namespace game
