// Everything that lives for one level. A level switch destroys it and builds the next.
// Each concern is a small class of its own, and reaches the others through here. The kernel declares it; the
// assembly above every layer builds it and starts its modules in order (game/assembly/level.cpp).
#pragma once

#include <memory>

namespace engine {
class Engine;
class Scene;
struct StartTrigger;
}  // namespace engine

namespace game {

class Achievements;
class Audio;
class BonusRooms;
class CloseUps;
class Collections;
class Cursor;
class Dialogue;
class Effects;
class EventQueue;
class Game;
class GameModeRules;
class Gates;
class Hints;
class HoFrame;
class HoverGlow;
class Interface;
class ItemDrops;
class Kernel;
class KeyTasks;
class LevelLoader;
class Locks;
class MapFlags;
class MenuOperations;
class MiniGameFrame;
class Notes;
class Handheld;
class Profile;
class Progress;
class Remarks;
class RoomSwitcher;
class StartupChecks;
class StepTable;
class Rules;
class SystemDialogs;
class Tutorial;
class ZoomZones;

class Level {
 public:
  Level(Game& game, engine::Engine& engine);
  ~Level();

  // Starts the shared modules in their order, then the level's own.
  void Start(const engine::StartTrigger& trigger);

  Game& game;
  engine::Engine& engine;
  engine::Scene& scene;

 private:
  struct Modules;
  std::unique_ptr<Modules> modules_;

 public:
  // The kernel: game/kernel.
  Kernel& kernel;
  Profile& profile;
  Progress& progress;
  EventQueue& event_queue;
  LevelLoader& level_loader;
  RoomSwitcher& room_switcher;
  ZoomZones& zoom_zones;
  StepTable& step_table;

  // The widgets, their facades, the system dialogs and the menu's operations: game/interface.
  Interface& interface;
  KeyTasks& key_tasks;
  SystemDialogs& system_dialogs;
  MenuOperations& menu_operations;
  StartupChecks& startup_checks;

  // The services and rules that every room relies on: game/services and game/rules.
  Rules& rules;
  Audio& audio;
  Cursor& cursor;
  Locks& locks;
  Gates& gates;
  Notes& notes;
  HoverGlow& hover_glow;
  Effects& effects;
  Hints& hints;
  HoFrame& ho_frame;
  MiniGameFrame& mini_game_frame;
  CloseUps& close_ups;
  ItemDrops& item_drops;
  MapFlags& map_flags;
  GameModeRules& game_mode_rules;
  Tutorial& tutorial;
  Remarks& remarks;
  Dialogue& dialogue;
  Achievements& achievements;
  Collections& collections;
  BonusRooms& bonus_rooms;
  Handheld& handheld;
};

}  // namespace game
