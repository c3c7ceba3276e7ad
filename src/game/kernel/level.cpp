/*
 * Builds the modules of one level together in a single heap block and binds the level's public
 * references to them. Each module gets the Level itself and reaches its neighbours through those
 * references, which are bound only after the whole block has been built. The block belongs to the
 * level, so the modules live and die with it.
 */
#include "game/kernel/level.h"

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/dialogs/system_dialogs.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/menu_operations.h"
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
#include "game/rules/item_drops.h"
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
#include "game/services/hover_glow.h"
#include "game/services/locks.h"
#include "game/services/port.h"

namespace game {

// Defined here so that the header needs only forward declarations of the module classes. Members
// are built from top to bottom and destroyed from bottom to top, so moving a line changes both
// orders.
struct Level::Modules {
  explicit Modules(Level& owner) : level(owner) {}

  // Must stay first: the initializers below read this member, and they run in the order of
  // declaration.
  Level& level;
  Kernel common{level};
  Profile profile{level};
  Progress progress{level};
  EventQueue events{level};
  LevelLoader loader{level};
  MenuOperations menu{level};
  RoomSwitcher room{level};
  ZoomZones subroom{level};
  SystemDialogs dialog{level};
  StepTable steps{level};
  Interface interface { level };
  KeyTasks key_tasks{level};
  Rules common_impl{level};
  Audio audio{level};
  Cursor cursor{level};
  Locks locks{level};
  Gates gates{level};
  Notes notes{level};
  HoverGlow glow{level};
  Effects effects{level};
  Hints hints{level};
  HoFrame ho{level};
  MiniGameFrame minigame{level};
  CloseUps closeups{level};
  ItemDrops drops{level};
  MapFlags map{level};
  GameModeRules modes{level};
  Tutorial tutorial{level};
  Remarks remarks{level};
  Dialogue dialogue{level};
  Achievements achievements{level};
  Collections collections{level};
  BonusRooms bonus{level};
  Port port{level};
};

// While the block is being built, only game, engine and scene are bound. A module's constructor
// may keep the Level and use those three, but must not reach another module through it; such work
// belongs in a later start call. The block must also be declared before the references, since they
// are bound to its members.
Level::Level(Game& game, engine::Engine& engine)
    : game(game),
      engine(engine),
      scene(engine.scene),
      modules_(std::make_unique<Modules>(*this)),
      common(modules_->common),
      profile(modules_->profile),
      progress(modules_->progress),
      events(modules_->events),
      loader(modules_->loader),
      menu(modules_->menu),
      room(modules_->room),
      subroom(modules_->subroom),
      dialog(modules_->dialog),
      steps(modules_->steps),
      interface(modules_->interface),
      key_tasks(modules_->key_tasks),
      common_impl(modules_->common_impl),
      audio(modules_->audio),
      cursor(modules_->cursor),
      locks(modules_->locks),
      gates(modules_->gates),
      notes(modules_->notes),
      glow(modules_->glow),
      effects(modules_->effects),
      hints(modules_->hints),
      ho(modules_->ho),
      minigame(modules_->minigame),
      closeups(modules_->closeups),
      drops(modules_->drops),
      map(modules_->map),
      modes(modules_->modes),
      tutorial(modules_->tutorial),
      remarks(modules_->remarks),
      dialogue(modules_->dialogue),
      achievements(modules_->achievements),
      collections(modules_->collections),
      bonus(modules_->bonus),
      port(modules_->port) {}

// Stands here because destroying the unique_ptr needs the full definition of Modules, which the
// header only declares. A module's destructor may run after the modules declared below it are
// gone.
Level::~Level() = default;

}  // namespace game
