/*
 * Lets a mini-game borrow a pair of buttons for casual and hard, and keeps the choice for each
 * event in the progress set under "difficult". Show hangs the pair in the game's scene and
 * remembers the event. From then until Hide, a press or a change of game mode goes through Choose,
 * which saves the choice, redraws it and tells the current room. With no event remembered, Choose
 * does nothing.
 */
#include "game/interface/int_button_cd.h"

#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"

namespace game {
namespace {

constexpr char TOGGLE[] = "obj_int_button_cd";
constexpr std::array DIFFICULTIES{Difficulty::CASUAL, Difficulty::HARD};

// The word is both the saved value and a part of object names such as
// "spr_int_button_cd_hard_act". Changing it would make older saved choices unreadable and miss the
// layout's objects.
const char* Word(Difficulty difficulty) { return difficulty == Difficulty::CASUAL ? "casual" : "hard"; }

}  // namespace

std::optional<Difficulty> GetDifficulty(Level& level, const std::string& event_name) {
  const auto stored = level.progress.Set().Get("difficult").Get(event_name).Text();
  for (const Difficulty difficulty : DIFFICULTIES) {
    if (stored == Word(difficulty)) return difficulty;
  }
  // Empty means that nothing was chosen yet, or that the saved text is neither word; Show then
  // stores a starting value.
  return {};
}

void SetDifficulty(Level& level, const std::string& event_name, Difficulty difficulty) {
  level.progress.Set()["difficult"][event_name] = Word(difficulty);
}

void DifficultyToggle::Init() {
  for (const Difficulty difficulty : DIFFICULTIES) {
    scene[Format("obj_int_button_cd_button_{}", Word(difficulty))].OnPress(
        [this, difficulty] { Choose(difficulty); });
  }
  Listen<GameModeNotice>([this](const GameModeNotice& notice) {
    Choose(notice.realmode == GameMode::CASUAL ? Difficulty::CASUAL : Difficulty::HARD);
  });
}

void DifficultyToggle::Show(const std::string& event_name, const std::string& attach_obj,
                            std::optional<Difficulty> custom_dif) {
  event_name_ = event_name;
  // Only the first show sets a value: `custom_dif` if given, else the profile's mode. Later shows
  // keep what is stored, and `custom_dif` has no effect.
  if (!GetDifficulty(level, event_name)) {
    const bool casual = level.profile.GetGameMode() == GameMode::CASUAL;
    SetDifficulty(level, event_name, custom_dif.value_or(casual ? Difficulty::CASUAL : Difficulty::HARD));
  }
  scene[TOGGLE].AttachTo(attach_obj).SetEnabled(true);
  ShowChoice();
}

void DifficultyToggle::Hide() {
  scene[TOGGLE].AttachTo(Name()).SetEnabled(false);
  event_name_.reset();
}

void DifficultyToggle::Choose(Difficulty difficulty) {
  // Also stops a press on the choice already made, or a mode notice that agrees with it, from
  // making a sound and calling the room again.
  if (!event_name_ || GetDifficulty(level, *event_name_) == difficulty) return;
  level.audio.PlaySfx("aud_click_menu");
  // Saved before the room is told, so that GetDifficulty already gives the new choice inside
  // ChangeDifficult.
  SetDifficulty(level, *event_name_, difficulty);
  ShowChoice();
  if (Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrentRoom().value_or(""))) {
    room->ChangeDifficult(*event_name_);
  }
}

void DifficultyToggle::ShowChoice() {
  // Needs `event_name_` to be set: Show fills it before calling, and Choose returns early without
  // it.
  for (const Difficulty difficulty : DIFFICULTIES) {
    scene[Format("spr_int_button_cd_{}_act", Word(difficulty))].SetAlpha(
        GetDifficulty(level, *event_name_) == difficulty ? 1 : 0);
  }
}

}  // namespace game
