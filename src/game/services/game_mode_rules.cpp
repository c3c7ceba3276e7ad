/*
 * Decides which kinds of help the profile's mode permits and carries each change to the rooms as
 * named events. ApplyProfileMode goes through ApplyToRooms, whose events end in ApplyToRoom, and
 * that asks Allows which glows to show. Performance mode takes a second, separate event per room:
 * AddDecorations subscribes to it and UpdatePerformanceMode raises it.
 */
#include "game/services/game_mode_rules.h"

#include "game/kernel/event_queue.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/services/effects.h"

namespace game {

void GameModeRules::ApplyProfileMode() {
  // Custom mode is announced as casual in the first field, while the second keeps the real mode.
  // The rooms are told before the notice goes out.
  const GameMode mode = level.profile.GetGameMode();
  ApplyToRooms();
  level.engine.bus.Send(GameModeNotice{mode == GameMode::CUSTOM ? GameMode::CASUAL : mode, mode});
}
namespace {

constexpr const char* MENU_ROOMS[] = {"rm_intro",        "rm_menu",         "rm_extra",
                                      "rm_moregames",    "rm_achievements", "rm_collectibles2",
                                      "rm_collectibles", "rm_credits",      "rm_mysteryroom"};

bool SwitchedOn(const CustomSettings& custom, Aid aid) {
  switch (aid) {
    case Aid::HINT: return custom.hint;
    case Aid::SKIP: return custom.skip;
    case Aid::CURSOR: return custom.cursor;
    case Aid::PLUS_INV: return custom.plus_inv;
    case Aid::SPARKLE_AREA: return custom.sparkle_area;
    case Aid::SPARKLE_HO: return custom.sparkle_ho;
    case Aid::TASKS: return custom.tasks;
    case Aid::TEXT: return custom.text;
    case Aid::TUTORIAL: break;
  }
  return custom.tutorial;
}

std::string GameModeEvent(const std::string& room) { return "update_game_mode_" + GetObjectName(room); }

}  // namespace

// The profile's own switches are read in custom mode only, so in the other modes they have no
// effect.
bool GameModeRules::Allows(Aid aid) const {
  switch (level.profile.GetGameMode()) {
    case GameMode::CASUAL: return true;
    case GameMode::ADVANCED: return aid != Aid::TUTORIAL;
    case GameMode::HARDCORE:
      return aid == Aid::SPARKLE_AREA || aid == Aid::SPARKLE_HO || aid == Aid::PLUS_INV;
    case GameMode::CUSTOM: break;
  }
  return SwitchedOn(level.profile.Custom(), aid);
}

void GameModeRules::ApplyToRooms() {
  const Names& rooms = level.level_loader.Plan().room_names;
  // Subscribing once keeps a later change of mode from adding a second handler per room. With an
  // empty plan the flag stays false, so a later call tries again.
  if (!subscribed_) {
    for (const std::string& room : rooms) {
      level.event_queue.AddSubscriber(
          GameModeEvent(room), [this, room] { ApplyToRoom(room); }, room);
    }
    subscribed_ = !rooms.empty();
  }
  for (const std::string& room : rooms) level.event_queue.CallEventHandler(GameModeEvent(room));
  level.event_queue.CallEventHandler("update_game_mode_inv_deploy");
}

// A hidden gate still takes presses: it only loses its highlight.
void GameModeRules::ApplyToRoom(const std::string& room) {
  const std::string word = GetObjectName(room);
  const Names gates = scene[Format("obj_{}_gates", word)].Children();
  // A room without gates leaves here, so its sparkles are not switched either.
  if (gates.empty()) return;

  // With the word "hall", a gate "gzz_hall_box" adds the parent "zz_box", so the sparkles inside
  // that zone are switched along with the room's own.
  const std::string zone_gate_prefix = Format("gzz_{}_", word);
  Names sparkle_parents{room};
  for (const std::string& gate : gates) {
    const std::string kind = GetObjectPrefix(gate);
    // A "grm" gate keeps its visibility in every mode. A "gho" gate follows the hidden-object
    // sparkle, and other kinds follow the area sparkle.
    if (kind != "grm") scene[gate].SetVisible(Allows(kind == "gho" ? Aid::SPARKLE_HO : Aid::SPARKLE_AREA));
    if (gate.starts_with(zone_gate_prefix))
      sparkle_parents.push_back("zz_" + gate.substr(zone_gate_prefix.size()));
  }
  level.effects.TurnChildGfx(sparkle_parents, room, Allows(Aid::SPARKLE_HO));
}

void GameModeRules::UpdatePerformanceMode() {
  // Without a current room the menu's rooms are told instead of the level's.
  const Names rooms = level.room_switcher.GetCurrentRoom() ? level.level_loader.Plan().room_names
                                                           : Names(MENU_ROOMS, std::end(MENU_ROOMS));
  for (const std::string& room : rooms)
    level.event_queue.CallEventHandler("update_performance_mode_" + GetObjectName(room));
}

void GameModeRules::AddDecorations(const std::string& room, Names objects) {
  // The performance mode is read when the event arrives, not when the objects are registered.
  const auto apply = [this, objects = std::move(objects)] {
    for (const std::string& object : objects) scene[object].SetActive(!level.engine.ReducedPerformance());
  };
  level.event_queue.AddSubscriber("update_performance_mode_" + GetObjectName(room), apply, room);
}

}  // namespace game
