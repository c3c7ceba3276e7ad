// The HUD wears frost in the winter places of chapter 1. Every level starts without it.
#include <algorithm>
#include <string_view>

#include "game/interface/frame/interface.h"
#include "game/interface/int_button_hint.h"
#include "game/interface/int_inventory.h"
#include "game/interface/int_pet.h"
#include "game/interface/int_taskpanel.h"

namespace game {
namespace {

struct Place {
  std::string_view room;
  bool frozen;
};

// A place that is not listed keeps the look of the one that the player came from.
constexpr Place PLACES[] = {
    {"rm_grove", true},   {"rm_wintercastle", true},  {"mg_entrymg", true},  {"rm_hall", true},
    {"rm_chamber", true}, {"mg_superpuzzle1", true},  {"rm_book", true},     {"rm_shore", false},
    {"rm_caverm", false}, {"rm_summercastle", false}, {"mg_finalmg", false},
};

}  // namespace

void Interface::SetFreeze(const std::string& room) {
  const Place* place = std::ranges::find(PLACES, room, &Place::room);
  if (place == std::end(PLACES)) return;
  if (auto* inventory = Find<Inventory>()) inventory->SetFreeze(place->frozen);
  if (auto* pet = Find<Pet>()) pet->SetFreeze(place->frozen);
  if (auto* hint = Find<ButtonHint>()) hint->SetFreeze(place->frozen);
  if (auto* tasks = Find<TaskPanel>()) tasks->SetFreeze(place->frozen);
}

}  // namespace game
