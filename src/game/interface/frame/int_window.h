// The stack of modal windows. The first darkens the game, and each further one dims the window below it.
#pragma once

#include <string>
#include <vector>

#include "game/interface/frame/widget.h"

namespace game {

class Map;

class WindowStack : public Widget {
 public:
  explicit WindowStack(Level& level) : Widget(level, "int_window") {}

  void Show(const std::string& window, Vec2 pos_beg, Vec2 pos_end);
  void Hide(const std::string& window);
  void Dismiss() override;
  bool IsOpen(const std::string& window) const;

  // The back key: closes the topmost open thing of the game. False when nothing was open.
  bool TopModal();

 private:
  struct Window {
    std::string name;
    Vec2 opened_from;
  };

  void CoverWhatIsBelow();
  void UncoverWhatIsBelow();
  void GiveInputIfOnTop(const std::string& window);
  void CloseTopWindow();
  bool CloseTopPanel();
  void CloseTopOfMap(Map& map);

  std::vector<Window> windows_;
};

}  // namespace game
