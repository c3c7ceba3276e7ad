// The bar at the top of the screen that shows one remark beside its speaker's portrait, until it is clicked.
#pragma once

#include <optional>
#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class BlackBarText : public Widget {
 public:
  explicit BlackBarText(Level& level) : Widget(level, "int_blackbartext") {}

  void Init() override;

  // A remark that is up slides out first; the same one comes back counted, as "×2", "×3". A `line` made up
  // in play, as one that names a room, is shown in place of the text that the id stands for.
  void Show(const std::string& text, const std::string& line = {});
  void Hide();
  // The text id of the remark that is up or on its way, or "" when none is.
  const std::string& Shown() const { return shown_; }

 private:
  struct Remark {
    std::string text, line;
  };
  void SlideIn(const Remark& remark);
  void SlideOut(std::optional<Remark> next);
  void Slide(double y, double alpha, double time, Callback done);
  void ShowPortrait(const std::string& portrait);

  bool isalreadyshow_ = false;
  std::string shown_;
  int times_ = 1;  // that the remark up has been said in a row
};

}  // namespace game
