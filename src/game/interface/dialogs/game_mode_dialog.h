// The choice among the four game modes, before a new game or from the options.
#pragma once

#include "game/interface/dialogs/system_dialog.h"
#include "game/kernel/click_messages.h"

namespace game {

class GameModeDialog : public SystemDialog {
 public:
  // NEWGAME ends by starting the profile's current story.
  enum class Row { NEWGAME, OPTIONS };

  explicit GameModeDialog(Level& level) : SystemDialog(level, "gamemode") {}

  void Show(Row row);
  void ButtonMouseDown(const std::string& button, const std::string& param) override;
  void Close() override;

 private:
  void CheckDown(GameMode mode);

  Row row_ = Row::NEWGAME;
  GameMode chosen_ = GameMode::CASUAL;
};

}  // namespace game
