// The live profile table: its typed fields, and how it is built, reset, chosen and checked.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/kernel/click_messages.h"
#include "game/kernel/level_plan.h"
#include "game/kernel/module.h"

namespace game {

inline constexpr std::array GAME_MODES{GameMode::CASUAL, GameMode::ADVANCED, GameMode::HARDCORE,
                                       GameMode::CUSTOM};
inline constexpr std::array PROGRESS_TYPES{ProgressType::STD, ProgressType::EXT, ProgressType::SCR};

std::string_view ToString(GameMode mode);  // "casual", "advanced", "hardcore", "custom"

// The help that the custom mode gives. It counts in that mode only.
struct CustomSettings {
  static constexpr double MIN_RECHARGE = 15;
  static constexpr double MAX_RECHARGE = 90;

  bool skip = true;
  bool hint = true;
  bool cursor = true;
  bool plus_inv = true;
  bool sparkle_area = true;
  bool tutorial = true;
  bool tasks = true;
  bool text = true;
  bool sparkle_ho = true;
  double hint_value = 60;  // seconds
  double skip_value = 60;

  struct Switch {
    std::string_view name;
    bool CustomSettings::*on;
  };
  static const std::array<Switch, 9> SWITCHES;
};

// Where one story stands. The record "common" of its progress set, which also holds the diary.
struct Chapter {
  bool gamestart = false;
  bool gamewin = false;
  std::string chapter;  // always a level of this story
  std::optional<std::string> currentroom;
  double hinttimer = 0;  // the share of the hint's recharge still to run
};

struct Catalogue;

// Whether a stored table has the shape that the game keeps its progress in, with the steps of the stories
// in the catalogue. One of another shape would read as a story begun afresh, and be saved so.
bool ProfileTableFits(const Value& table, const Catalogue& catalogue);

class Profile : public Module {
 public:
  explicit Profile(Level& level);

  // A profile load replaces the table: keep no reference into it.
  Value& Table();
  const Value& Table() const;
  Value& ProgressSet(ProgressType type);

  GameMode GetGameMode() const;
  void SetGameMode(GameMode mode);
  CustomSettings Custom() const;
  void SetCustom(const CustomSettings& settings);
  bool InventoryAutohide() const;
  void SetInventoryAutohide(bool on);
  // The story last made current, also in the menu level.
  ProgressType CurrentProgress() const;
  void SetCurrentProgress(ProgressType type);
  Chapter GetChapter(ProgressType type) const;
  void SetChapter(ProgressType type, const Chapter& state);
  std::string Version() const;

  // The engine tells of a failure with a SaveFailedNotice.
  void Save();

  // Rebuilds the live table from defaults, which are not saved until a profile takes them.
  void ProfileInit();
  // Starts a story afresh. A restart keeps that it was once won.
  void ProgressReset(ProgressType type, bool restart = false);
  // Makes a profile the current one, loads and checks it, and saves. A fresh one gets the defaults unchecked.
  void ProfileSet(const std::optional<std::string>& name, bool fresh = false);
  // Loads the current profile, or else the defaults. These are saved only by the check that tells the player.
  bool LoadOrDefault();

 private:
  void StoreDefaults();
  void ProfileCheck();
  void AskForFirstProfile();
};

}  // namespace game
