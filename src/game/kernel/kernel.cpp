/*
 * Decides whether a level may start, then builds its module from the catalogue, and turns a switch
 * to an unknown level into one to the menu. Prepare comes first and must return true before
 * StartLevel, because it sets the level name that StartLevel looks up. The rest answers from the
 * engine's present state: what lies under the pointer, how the field maps to the screen, and what
 * goes to the log.
 */
#include "game/kernel/kernel.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/notices.h"
#include "engine/phone_bridge.h"
#include "engine/pointer.h"
#include "engine/settings.h"
#include "engine/strings.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"

namespace game {
namespace {

constexpr std::array STRING_TABLES{"assets/strings", "assets/strings_ce", "assets/strings_scr"};
// This table and the two after it are indexed by the value of an enum, so a change in the order of
// Device, ExpansionState or LogType must be made here too.
constexpr std::array DEVICE_NAMES{"pc", "mac", "ios", "android"};
constexpr std::array EXPANSION_STATES{"none", "download", "error", "ready"};
constexpr std::array LOG_PREFIXES{"[ cmn.UNKNOWN ]", "[ cmn.INFO ]   ", "[ cmn.MESSAGE ]", "[ cmn.WARNING ]",
                                  "[ cmn.ERROR ]  "};
constexpr std::size_t BANNER_WIDTH = 92;
// The parts of the interface that take drops themselves or frame a zone without hiding what it holds; and a
// character's talk, which may wait for an item in its picture.
constexpr std::array DROPS_PASS{"int_inventory",     "int_deploy_inv", "int_complex_inv",
                                "int_frame_subroom", "int_pet",        "int_dialog_character"};
}  // namespace

Kernel::Kernel(Level& level) : Module(level) {}

Kernel::~Kernel() = default;

bool Kernel::Prepare(const engine::StartTrigger& trigger) {
  // A trigger that names no level means the menu.
  level_name_ = trigger.level.value_or(MENU_LEVEL);
  for (const char* table : STRING_TABLES) level.engine.strings.Load(table);
  level.engine.layouts.Load("assets/shared/mod_common");
  if (!ExpansionReady()) return false;
  if (!trigger.level && !trigger.param) level.game.show_dialogs = false;  // until the main menu opens

  if (!HasLevel(level_name_)) {
    // A missing menu is only logged: LevelSwitch falls back on the menu, so it would ask for the
    // same missing level again.
    if (level_name_ == MENU_LEVEL) {
      level.engine.log.Write("The game has no menu: nothing to show.");
    } else {
      LevelSwitch(level_name_);
    }
    return false;
  }
  scene.Create(Kind::GROUP, CMN_TIMERS, engine::LEVEL_ROOT);
  return true;
}

void Kernel::StartLevel(const std::optional<std::string>& param) {
  // The lookup throws for a name that the catalogue lacks; the HasLevel check in Prepare rules
  // that out.
  level_module_ = level.game.GetCatalogue().levels.at(level_name_)(level);
  level_module_->Start(param);
}

bool Kernel::HasLevel(const std::string& level_name) const {
  return level.game.GetCatalogue().levels.contains(level_name);
}

// On Android the content comes as a download of its own. Until it is there only the loading picture shows.
bool Kernel::ExpansionReady() {
  if (level.engine.facts.device != engine::Device::ANDROID) return true;
  using enum engine::ExpansionState;
  const engine::ExpansionState state = level.engine.phone.Expansion();
  level.engine.log.Write(
      Format("public.Start need_download_obb = {}", EXPANSION_STATES[static_cast<int>(state)]));
  // Only a running or failed download holds the start back; the other states let it go on.
  if (state != DOWNLOAD && state != FAILED) return true;

  scene["spr_common_loading"].AttachTo(engine::LEVEL_ROOT).SetEnabled(true).SetAlpha(1);
  if (state == DOWNLOAD) {
    level.engine.phone.SetMultiTouch(false);
    level.engine.bus.Send(engine::PinchZoomCommand{false});
  }
  return false;
}

void Kernel::LogScreenSize() const {
  const engine::Log& log = level.engine.log;
  log.Write(Format("[SetScreenSize] {}", DEVICE_NAMES[static_cast<int>(level.engine.facts.device)]));
  log.Write(Format("[SetScreenSize] private.screenSize.w = {}", GetScreenSize().x));
  log.Write(Format("[SetScreenSize] private.screenSize.h = {}", GetScreenSize().y));
}

// The engine saves the profile at the switch.
void Kernel::LevelSwitch(const std::string& level_name, std::optional<std::string> param) {
  // Nothing in this class clears the flag: the next level comes with a Kernel of its own.
  switching_ = true;
  level.engine.bus.Send(engine::LoadingScreenCommand{true});
  // The parameter goes only to a level that exists. The fallback drops it and gives the menu
  // FROM_GAME instead.
  if (HasLevel(level_name)) return level.engine.SwitchLevel({level_name, std::move(param)});
  level.engine.log.Write(Format("The game has no level < {} >: going to the menu.", level_name));
  level.engine.SwitchLevel({MENU_LEVEL, FROM_GAME});
}

void Kernel::ProjectSet(bool log) {
  const bool collectors = level.engine.facts.collectors_edition;
  project_ = {level.engine.strings.Get(collectors ? "window_title_ce" : "window_title"),
              level.engine.config.version};
  if (log) ProjectVersion();
}

// Reads project_ without a check, so ProjectSet must have filled it before.
void Kernel::ProjectVersion() const {
  std::string labels;
  if (level.engine.facts.collectors_edition) labels += "COLLECTORS ";
  if (level.engine.facts.developer_build) labels += "CHEATER ";
  const std::string rule(BANNER_WIDTH, '*');
  level.engine.log.Write(rule);
  // Each label brings its own trailing space, which is why the pattern has none before the
  // bracket: both labels give "( COLLECTORS CHEATER )", and neither gives "( NONE )".
  level.engine.log.Write(Format("Project < {} > version: {} ( {}).", project_->name, project_->version,
                                labels.empty() ? "NONE " : labels));
  level.engine.log.Write(rule);
}

bool Kernel::PointerOnOverlay() const {
  const engine::Pointer& pointer = level.engine.pointer;
  // Climbs from the picked object through its parents until a name decides. The pass list is
  // tested at every step, so an object in "int_inventory" gives false even when that hangs under
  // the interface layer. An empty name, from a pick that hit nothing or from the top of the tree,
  // ends the walk with false.
  for (std::string name = scene.Pick(pointer.Position(), pointer.Dragged()); !name.empty();
       name = scene[name].Parent()) {
    if (std::ranges::find(DROPS_PASS, name) != DROPS_PASS.end()) return false;
    if (name == engine::INTERFACE_LAYER) return true;
  }
  return false;
}

void Kernel::LogTrace(LogType type, std::string_view text) const {
  const engine::PlatformFacts& facts = level.engine.facts;
  // INFO is dropped even in a developer's editor build, while UNKNOWN, the type of the short
  // overload, is written.
  if (!facts.developer_build || !facts.editor_build || type == LogType::INFO) return;
  level.engine.log.Write(Format("{} || {}", LOG_PREFIXES[static_cast<int>(type)], text));
}

void Kernel::LogStamped(std::string_view text) const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The sample text sets the size: 19 characters and the closing null. A longer format needs a
  // longer sample, or strftime will not fit.
  char stamp[sizeof "2000-01-01 00:00:00"] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  level.engine.log.Write(Format("{} {}", stamp, text));
}

double Kernel::GetInterfaceScale() const {
  const Vec2 scale = CorrectCoords({1, 1});
  // The smaller factor keeps the interface inside the screen on both axes: a screen 2 times the
  // field's width and 1.5 times its height gives 1.5.
  return std::min(scale.x, scale.y);
}

Vec2 Kernel::CorrectCoords(Vec2 field_pos) const {
  const Vec2 screen = GetScreenSize();
  // Each axis scales by itself, so the field's far corner lands on the screen's far corner, and
  // shapes stretch when the proportions differ.
  return {field_pos.x * screen.x / engine::FIELD_SIZE.x, field_pos.y * screen.y / engine::FIELD_SIZE.y};
}

}  // namespace game
