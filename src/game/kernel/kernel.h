// Prepares a level's start, starts its own module, leaves the level, and holds the services that everybody
// uses. The order in which the shared modules start is the level's own: see `Level::Start`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/kernel/module.h"

namespace game {

class LevelModule;

// Timers that must outlive a room hang under this group.
inline constexpr char CMN_TIMERS[] = "cmn_timers";

inline constexpr char MENU_LEVEL[] = "menu";
// The menu level's start parameters: back from a game level, and back from a replay.
inline constexpr char FROM_GAME[] = "game";
inline constexpr char FROM_REPLAY[] = "mysteryroom";

enum class LogType { UNKNOWN, INFO, MESSAGE, WARNING, ERROR };

struct Project {
  std::string name;
  std::string version;
};

class Kernel : public Module {
 public:
  explicit Kernel(Level& level);
  ~Kernel() override;

  // Loads the strings and the shared layouts. False when the level is not to start here: its content is still
  // on its way, or the game lacks it (and then a switch to the menu is asked for).
  bool Prepare(const engine::StartTrigger& trigger);
  // Builds the level's own module and starts it, once the shared modules have started.
  void StartLevel(const std::optional<std::string>& param);
  const std::string& LevelName() const { return level_name_; }
  // Takes effect at the end of the tick. A level that the game lacks leads to the menu.
  void LevelSwitch(const std::string& level_name, std::optional<std::string> param = {});
  bool HasLevel(const std::string& level_name) const;
  bool Switching() const { return switching_; }

  // Names the game and its version from the strings and the engine's configuration; `log` writes them out.
  void ProjectSet(bool log);
  const std::optional<Project>& GetProject() const { return project_; }

  // A press here is meant for a page, a remark, a banner or a button: nothing is dropped through it.
  bool PointerOnOverlay() const;

  // The levelled log, which only a developer build in the editor writes.
  void LogTrace(std::string_view text) const { LogTrace(LogType::UNKNOWN, text); }
  void LogTrace(LogType type, std::string_view text) const;
  // Always written, after the date and time.
  void LogStamped(std::string_view text) const;

  bool IsPC() const { return !level.engine.facts.IsPhone(); }
  Vec2 GetScreenSize() const { return level.engine.facts.screen_size; }
  static Vec2 GetGameFieldSize() { return engine::FIELD_SIZE; }
  double GetInterfaceScale() const;
  Vec2 CorrectCoords(Vec2 field_pos) const;  // from the field to the screen
  void LogScreenSize() const;

 private:
  bool ExpansionReady();
  void ProjectVersion() const;

  std::string level_name_;
  bool switching_ = false;
  std::optional<Project> project_;
  std::unique_ptr<LevelModule> level_module_;
};

}  // namespace game
