// A small panel that slides in from the left with one notification after another.
#pragma once

#include <deque>
#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class PanelNotification : public Widget {
 public:
  explicit PanelNotification(Level& level) : Widget(level, "int_panel_notification") {}

  void Init() override;
  void WideScreenUpdate() override { Impl().SetX(-Margin()); }

  // The layout has the types "achievement" and "coin".
  void Show(const std::string& type, const std::string& text);
  void Hide();  // only when it has slid all the way in

 private:
  enum class State { HIDE, SHOWING, SHOW, HIDING };

  struct Notification {
    std::string type;
    std::string text;
  };

  void ServeQueue();
  void ShowEnd();
  void HideEnd();
  void MouseDown();
  Object Part(const char* prefix, const std::string& type) const;

  State state_ = State::HIDE;
  std::string type_;
  std::deque<Notification> queue_;
};

}  // namespace game
