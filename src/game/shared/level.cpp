/*
 * Builds a level together with all the modules that serve it, and takes them down with it. The
 * modules live by value in one private struct, and Level shows each of them through a reference,
 * so that one module reaches another as level.audio or level.room. Users of level.h therefore need
 * a module's own header only when they use that module.
 */
#include "game/shared/level.h"

#include "game/levels/common/achievements.h"
#include "game/levels/common/audio.h"
#include "game/levels/common/bonus_rooms.h"
#include "game/levels/common/close_ups.h"
#include "game/levels/common/collections.h"
#include "game/levels/common/cursor.h"
#include "game/levels/common/dialogue.h"
#include "game/levels/common/effects.h"
#include "game/levels/common/game_mode_rules.h"
#include "game/levels/common/gates.h"
#include "game/levels/common/hints.h"
#include "game/levels/common/ho_frame.h"
#include "game/levels/common/hover_glow.h"
#include "game/levels/common/item_drops.h"
#include "game/levels/common/locks.h"
#include "game/levels/common/map_flags.h"
#include "game/levels/common/mini_game_frame.h"
#include "game/levels/common/notes.h"
#include "game/levels/common/port.h"
#include "game/levels/common/remarks.h"
#include "game/levels/common/rules.h"
#include "game/levels/common/tutorial.h"
#include "game/shared/dialogs/system_dialogs.h"
#include "game/shared/event_queue.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/key_tasks.h"
#include "game/shared/kernel.h"
#include "game/shared/level_loader.h"
#include "game/shared/menu_operations.h"
#include "game/shared/profile.h"
#include "game/shared/progress.h"
#include "game/shared/room_switcher.h"
#include "game/shared/zoom_zones.h"

namespace game {

// The members are built from top to bottom and destroyed from bottom to top, so Kernel is the
// first module made and the last to go. A new module needs a member here, a reference in Level and
// an initializer in Level's constructor.
struct Level::Modules {
  explicit Modules(Level& owner) : level(owner) {}

  // Has to stay the first member, as the initializers of all the others read it.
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

// The modules are built while the references to them are still unbound, so a module's constructor
// may keep the Level& but must not reach another module through it. Members are initialized in the
// order in which the class declares them, not in the order of this list, so modules_ has to be
// declared before the references that read it.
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

// Defined here because Modules is a complete type only in this file, and destroying it needs the
// whole type.
Level::~Level() = default;

}  // namespace game
