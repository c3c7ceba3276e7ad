// Asks the player a yes-or-no question, or tells of a condition.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/interface/dialogs/system_dialog.h"

namespace game {

class MessageBox : public SystemDialog {
 public:
  struct Button {
    std::string text;  // "yes" is labelled "str_common_yes"
    Callback func;     // runs once the box has begun to close; may be empty
  };
  struct Type {
    std::optional<Button> left;
    std::optional<Button> center;
    std::optional<Button> right;
    Callback dismissed;  // after a close without a button
  };

  // One button, "ok". Every way of closing the box goes on with `then`.
  static Type Notice(const Callback& then = {});
  // "yes" on the left, "no" on the right.
  static Type Question(Callback yes);

  explicit MessageBox(Level& level);

  // A type's text is "str_dialog_common_<type>". Rooms may add types of their own.
  void AddType(const std::string& type, Type buttons) { types_[type] = std::move(buttons); }
  void Show(const std::string& type);
  bool IsShown() const { return current_.has_value(); }

  void ButtonMouseDown(const std::string& button, const std::string& param) override;
  void Close() override;
  // The Enter key: presses "ok", or else "yes", once the box takes input.
  void PressDefault();

 private:
  void Open(const std::string& type);
  void CloseAndRun(Callback func);
  void Corrupt();
  void Quit();

  std::map<std::string, Type> types_;
  std::optional<std::string> current_;
};

}  // namespace game
