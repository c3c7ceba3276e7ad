// What the system dialogs share: a window, three bottom buttons, and one entry for every press.
#pragma once

#include <string>
#include <string_view>

#include "game/kernel/module.h"

namespace game {

class SystemDialog : public Module {
 public:
  SystemDialog(Level& level, std::string name) : Module(level), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  std::string Window() const { return "wnd_dialog_" + name_; }

  virtual void DefineOperations() {}
  // `button` and `param` are the words that the layout passes.
  virtual void ButtonMouseDown(const std::string& button, const std::string& param) = 0;
  // Closes without a button, as the back key does.
  virtual void Close() { DialogWindowHide(); }

 protected:
  enum class Buttons { CENTER, LEFT_AND_RIGHT };

  // A frame that grows with its text.
  struct FrameLimits {
    double width;
    double min_height;
    double max_height;
  };

  // `open` runs as the window starts to show. Nothing happens in a level without the window stack.
  void DialogWindowShow(Callback open);
  void DialogWindowHide();
  void ButtonsSet(Buttons row) const;
  void FitFrameToText(const FrameLimits& limits) const;

  // Part("spr", "std") is "spr_dialog_<name>_std"; Control("button_left") is "dialog_<name>_button_left".
  Object Part(std::string_view prefix, std::string_view part) const;
  Object Control(std::string_view part) const;

 private:
  std::string name_;
};

}  // namespace game
