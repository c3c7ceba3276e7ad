// Starts a level's shared modules in order, leaves the level, and holds the services that everybody uses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/kernel/module.h"

namespace game {

class HudClicks;
class LevelModule;
class StartupChecks;

// Timers that must outlive a room hang under this group.
inline constexpr char CMN_TIMERS[] = "cmn_timers";

inline constexpr char MENU_LEVEL[] = "menu";
// The menu level's start parameters: back from a game level, and back from a replay.
inline constexpr char FROM_GAME[] = "game";
inline constexpr char FROM_REPLAY[] = "mysteryroom";

enum class LogType { UNKNOWN, INFO, MESSAGE, WARNING, ERROR };

// Where the target of a drop lies. A place in a room counts only while no zoom zone or close-up is open,
// a place in a zoom zone only while a zone is, and a place in a composite item's close-up only while that
// close-up is fully open.
enum class DropPlace { ROOM, ZONE, CLOSE_UP, ANYWHERE };

struct Project {
  std::string name;
  std::string version;
};

class Kernel : public Module {
 public:
  explicit Kernel(Level& level);
  ~Kernel() override;

  void Start(const engine::StartTrigger& trigger);
  const std::string& LevelName() const { return level_name_; }
  // Takes effect at the end of the tick. A level that the game lacks leads to the menu.
  void LevelSwitch(const std::string& level_name, std::optional<std::string> param = {});
  bool HasLevel(const std::string& level_name) const;
  bool Switching() const { return switching_; }

  void ProjectSet();
  const std::optional<Project>& GetProject() const { return project_; }
  StartupChecks& Checks() { return *checks_; }

  // Applies the profile's game mode to the rules and the widgets.
  void UpdateGameMode();
  void UpdatePerformanceMode();
  // Stores the running recharges in the profile table and ends the ducking of the volumes.
  void ApplicationClose();

  // The game's one drop test. A close-up place names its close-up: "deploy_inv_torch".
  bool ApplyObj(const std::string& objname, const std::string& toobjname, DropPlace place,
                std::string_view close_up = {}) const;
  // A press here is meant for a page, a remark, a banner or a button: nothing is dropped through it.
  bool PointerOnOverlay() const;

  // The levelled log, which only a developer build in the editor writes.
  void LogTrace(std::string_view text) const { LogTrace(LogType::UNKNOWN, text); }
  void LogTrace(LogType type, std::string_view text) const;
  // Always written, after the date and time.
  void LogStamped(std::string_view text) const;

  // Nothing to do: Port decides on multi-touch.
  void SetMultiTouch(const std::string& /*room*/) {}

  bool IsPC() const { return !level.engine.facts.IsPhone(); }
  Vec2 GetScreenSize() const { return level.engine.facts.screen_size; }
  static Vec2 GetGameFieldSize() { return engine::FIELD_SIZE; }
  double GetInterfaceScale() const;
  Vec2 CorrectCoords(Vec2 field_pos) const;  // from the field to the screen

 private:
  bool ExpansionReady();
  void Init();
  void LogScreenSize() const;
  void ProjectVersion() const;
  void SaveInterfaceTimers();

  std::string level_name_;
  bool switching_ = false;
  std::optional<Project> project_;
  std::unique_ptr<HudClicks> hud_clicks_;
  std::unique_ptr<StartupChecks> checks_;
  std::unique_ptr<LevelModule> level_module_;
};

}  // namespace game
