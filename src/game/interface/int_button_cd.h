// A pair of buttons that a mini-game can hang in its own scene, to let the player choose how hard it is.
#pragma once

#include <optional>
#include <string>

#include "game/interface/frame/interface.h"

namespace game {

// The choice for a mini-game's win step, kept in the progress set.
std::optional<Difficulty> GetDifficulty(Level& level, const std::string& event_name);
void SetDifficulty(Level& level, const std::string& event_name, Difficulty difficulty);

class DifficultyToggle : public Widget {
 public:
  explicit DifficultyToggle(Level& level) : Widget(level, "int_button_cd") {}
  void Init() override;

  void Show(const std::string& event_name, const std::string& attach_obj,
            std::optional<Difficulty> custom_dif = {});
  void Hide();

 private:
  void Choose(Difficulty difficulty);
  void ShowChoice();

  std::optional<std::string> event_name_;
};

}  // namespace game
