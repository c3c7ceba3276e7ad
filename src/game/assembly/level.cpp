// The composition root: the one place that knows every module of a level, builds them, and starts them in
// order.
#include "game/kernel/level.h"

#include "engine/cursors.h"
#include "engine/engine.h"
#include "game/assembly/inspection.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/menu_operations.h"
#include "game/interface/startup_checks.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/step_table.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/achievements.h"
#include "game/rules/bonus_rooms.h"
#include "game/rules/close_ups.h"
#include "game/rules/collections.h"
#include "game/rules/dialogue.h"
#include "game/rules/gates.h"
#include "game/rules/hints.h"
#include "game/rules/ho_frame.h"
#include "game/rules/hud_clicks.h"
#include "game/rules/item_drops.h"
#include "game/rules/kernel_reactions.h"
#include "game/rules/map_flags.h"
#include "game/rules/mini_game_frame.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"
#include "game/rules/rules.h"
#include "game/rules/tutorial.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"
#include "game/services/locks.h"

namespace game {

// Holds the modules by value in one block. They are built from top to bottom and destroyed from
// bottom to top, so a module whose constructor or destructor uses another must stand below it.
// Each gets the Level while that is still being constructed: Level's references to the modules are
// bound only after this whole struct is built, so a module's constructor may keep the reference
// but must not reach another module through it.
struct Level::Modules {
  explicit Modules(Level& owner) : level(owner) {}

  Level& level;
  Kernel kernel{level};
  Profile profile{level};
  Progress progress{level};
  EventQueue event_queue{level};
  LevelLoader level_loader{level};
  MenuOperations menu_operations{level};
  StartupChecks startup_checks{level};
  RoomSwitcher room_switcher{level};
  ZoomZones zoom_zones{level};
  SystemDialogs system_dialogs{level};
  StepTable step_table{level};
  Interface interface { level };
  KeyTasks key_tasks{level};
  Rules rules{level};
  Audio audio{level};
  Cursor cursor{level};
  Locks locks{level};
  Gates gates{level};
  Notes notes{level};
  HoverGlow hover_glow{level};
  Effects effects{level};
  Hints hints{level};
  HoFrame ho_frame{level};
  MiniGameFrame mini_game_frame{level};
  CloseUps close_ups{level};
  ItemDrops item_drops{level};
  MapFlags map_flags{level};
  GameModeRules game_mode_rules{level};
  Tutorial tutorial{level};
  Remarks remarks{level};
  Dialogue dialogue{level};
  Achievements achievements{level};
  Collections collections{level};
  BonusRooms bonus_rooms{level};
  Handheld handheld{level};
  // Level's constructor binds no reference to this module or the next, so Start reaches this one
  // through modules_.
  HudClicks hud_clicks{level};
  KernelReactions kernel_reactions{level};
};

// The references point into the block that modules_ owns and are valid only as long as it lives.
// Initialisation follows the order in which the class declares its members, not the order of this
// list, so modules_ must be declared before the references taken from it, and game, engine and
// scene before modules_ if a module's constructor is to use them.
Level::Level(Game& game, engine::Engine& engine)
    : game(game),
      engine(engine),
      scene(engine.scene),
      modules_(std::make_unique<Modules>(*this)),
      kernel(modules_->kernel),
      profile(modules_->profile),
      progress(modules_->progress),
      event_queue(modules_->event_queue),
      level_loader(modules_->level_loader),
      room_switcher(modules_->room_switcher),
      zoom_zones(modules_->zoom_zones),
      step_table(modules_->step_table),
      interface(modules_->interface),
      key_tasks(modules_->key_tasks),
      system_dialogs(modules_->system_dialogs),
      menu_operations(modules_->menu_operations),
      startup_checks(modules_->startup_checks),
      rules(modules_->rules),
      audio(modules_->audio),
      cursor(modules_->cursor),
      locks(modules_->locks),
      gates(modules_->gates),
      notes(modules_->notes),
      hover_glow(modules_->hover_glow),
      effects(modules_->effects),
      hints(modules_->hints),
      ho_frame(modules_->ho_frame),
      mini_game_frame(modules_->mini_game_frame),
      close_ups(modules_->close_ups),
      item_drops(modules_->item_drops),
      map_flags(modules_->map_flags),
      game_mode_rules(modules_->game_mode_rules),
      tutorial(modules_->tutorial),
      remarks(modules_->remarks),
      dialogue(modules_->dialogue),
      achievements(modules_->achievements),
      collections(modules_->collections),
      bonus_rooms(modules_->bonus_rooms),
      handheld(modules_->handheld) {}

// The cursors outlive the level, and must not ask it anything afterwards.
Level::~Level() { engine.cursors.ShowWhileBusy(CURSOR_NULL, {}); }

void Level::Start(const engine::StartTrigger& trigger) {
  // A refused trigger leaves here before anything is subscribed or initialised.
  if (!kernel.Prepare(trigger)) return;
  modules_->hud_clicks.Subscribe();
  system_dialogs.DefineOperations();
  zoom_zones.Init();
  cursor.ShowOnHover(scene[ZoomZones::CATCHER], CURSOR_DOWN);
  interface.Init();
  rules.Init();
  // The callback holds this level's address, which is why the destructor puts an empty one in its
  // place. PointerLocked is asked rather than InputLocked, so the busy cursor does not show over a
  // live control that lies above the lock.
  engine.cursors.ShowWhileBusy(CURSOR_BUSY, [this] { return PointerLocked(*this); });
  kernel.LogScreenSize();
  // Comes last, so that the subscriptions, the interface, the rules and both cursor rules are in
  // place before the level starts with the trigger's param.
  kernel.StartLevel(trigger.param);
}

}  // namespace game
