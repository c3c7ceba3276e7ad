#include "game/rules/item_drops.h"

#include <algorithm>
#include <array>

#include "engine/pointer.h"
#include "engine/strings.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"

namespace game {
namespace {

constexpr char REFUSAL[] = "bbt_refuse";  // "_1" to "_<REFUSALS>": nothing there wants it
constexpr int REFUSALS = 4;
// Another item of the bar, that it does not go with.
constexpr char REFUSED_BY_ITEM[] = "bbt_refuse_together";
constexpr char BUSY[] = "bbt_refuse_busy";
constexpr char LAPSED[] = "bbt_refuse_lapsed";  // a drag kept through the wait that could not be carried out
constexpr char UNTAKEN[] = "bbt_refuse_untaken";  // a composite item built and not yet taken out
constexpr char PET_PANEL[] = "obj_int_pet_";      // and the pet's word: "obj_int_pet_grifon"
constexpr std::array PETS{"grifon", "cat"};
constexpr char CLOSE_UP[] = "int_deploy_inv";  // a composite item's, whose places lie on the HUD
constexpr char CLOSE_BUTTON[] = "obj_int_frame_subroom_button";  // and the zone's word

}  // namespace

bool ItemDrops::ApplyObj(const std::string& objname, const std::string& toobjname, DropPlace place,
                         std::string_view open_close_up) const {
  if (place == DropPlace::CLOSE_UP) {
    return level.interface.GetCurrentInv() == open_close_up && OnPlace(objname, toobjname);
  }
  if (level.zoom_zones.IsAnim() || !level.notes.NoteIsClose()) return false;
  const bool in_zone = level.zoom_zones.IsInSubRoom();
  if (place == DropPlace::ZONE && !in_zone) return false;
  if (place == DropPlace::ROOM && (in_zone || !level.interface.GetCurrentInv().empty())) return false;
  return OnPlace(objname, toobjname);
}

// While a drop is offered, where the pointer let go counts on all of a place, and the item's picture over
// it counts in a later round, for a hand that aims a little short. Other tests of one thing over another
// go by their pictures alone.
bool ItemDrops::OnPlace(const std::string& objname, const std::string& toobjname) const {
  if (round_ == Round::ANY) return scene[objname].Overlaps(toobjname);
  const bool under_pointer = scene[toobjname].Holds(level.engine.pointer.Position());
  if (round_ == Round::UNDER_POINTER) return under_pointer;
  return under_pointer || scene[objname].Overlaps(toobjname);
}

// Let go on a close-up's close button, an item closes the close-up, even where its picture reaches into a
// place that would take it.
void ItemDrops::Add(const std::string& item, DropTaker taker) {
  takers_[item].push_back(std::move(taker));
  scene[item].On(Event::DROP, [this, item] {
    if (OnCloseButton() || !UseItem(takers_[item])) Refuse(item);
  });
}

bool ItemDrops::OnCloseButton() const {
  const engine::Pointer& pointer = level.engine.pointer;
  for (std::string name = scene.Pick(pointer.Position(), pointer.Dragged()); !name.empty();
       name = scene[name].Parent()) {
    if (name.starts_with(CLOSE_BUTTON)) return true;
  }
  return false;
}

void ItemDrops::AddPetUse(DropTaker taker) { pet_uses_.push_back(std::move(taker)); }

void ItemDrops::AddRefuser(DropRefuser refuser) { refusers_.push_back(std::move(refuser)); }

void ItemDrops::AddPetRefuser(DropRefuser refuser) { pet_refusers_.push_back(std::move(refuser)); }

void ItemDrops::AddBarRefuser(
    std::function<std::string(const std::string& item, const std::string& onto)> refuser) {
  bar_refusers_.push_back(std::move(refuser));
}

// Two items that go into a third, put on each other, may say where they go, in either order.
std::string ItemDrops::TogetherLine(const std::string& item, const std::string& other) const {
  for (const auto& [one, two] : {std::pair(item, other), std::pair(other, item)}) {
    const std::string pair = Format("{}_{}_{}", REFUSED_BY_ITEM, one.substr(4), two.substr(4));
    if (level.engine.strings.Has(pair)) return pair;
  }
  return REFUSED_BY_ITEM;
}

// What lies under the pointer says why not: the pet, another item of the bar, a place of the story, or the
// heroine herself. A drop back on the bar's own slot, or on a button of the HUD, only takes the item home.
void ItemDrops::Refuse(const std::string& item) const {
  const engine::Pointer& pointer = level.engine.pointer;
  const std::string under = scene.Pick(pointer.Position(), pointer.Dragged());
  for (std::string name = under; !name.empty(); name = scene[name].Parent()) {
    // A close-up's button closes it with an item in hand as without one; the item goes home.
    if (name.starts_with(CLOSE_BUTTON)) {
      return scene[name].GetHandler(Event::PRESS)(name);
    }
    for (const char* pet : PETS) {
      if (name != std::string(PET_PANEL) + pet) continue;
      // Still caught, the pet may say what holds it, and where it is to be freed.
      const std::string caught = Format("{}_{}_lock", REFUSAL, pet);
      if (scene.Shows(Format("obj_{}_lock", pet)) && level.engine.strings.Has(caught))
        return level.remarks.ShowBbt(caught);
      return level.remarks.ShowBbt(Format("{}_{}", REFUSAL, pet));
    }
    if (name == CLOSE_UP) break;
    if (name == "int_inventory" && under.starts_with("inv_") && under != item) {
      for (const auto& refuser : bar_refusers_) {
        if (const std::string remark = refuser(item, under); !remark.empty())
          return level.remarks.ShowBbt(remark);
      }
      return level.remarks.ShowBbt(TogetherLine(item, under));
    }
    if (name == "int_inventory") return;
    // Over the HUD only a place of the story, as a talk's open hand, says why not.
    if (name == engine::INTERFACE_LAYER) return (void)RefusedByStory(item);
  }
  // Built but left in its close-up, the item looks finished in the bar: she says where it still lies, rather
  // than what the place lacks.
  if (const CompositeItemModule* items = level.level_loader.CompositeItems();
      items && items->WaitsToBeTaken(item)) {
    return level.remarks.ShowBbt(UNTAKEN);
  }
  if (RefusedByStory(item)) return;
  const auto [things, room] = WhereLetGo(under);
  const engine::Strings& strings = level.engine.strings;
  const auto says = [&](const std::string& word, bool of_item) {
    const std::string line =
        of_item ? Format("bbt_{}_refuse_{}", word, item.substr(4)) : Format("bbt_{}_refuse", word);
    return strings.Has(line) ? line : "";
  };
  // Where nothing of the story answers, the thing drawn there that it was let go on, or the close-up, may say
  // why not, of this very item or of any: "bbt_ghostforest_pond_refuse_fishingrod", "bbt_carriage4_refuse";
  // then the room, of this very item: "bbt_ghostforest_refuse_bowandarrows".
  for (const std::string& thing : things) {
    for (const bool of_item : {true, false}) {
      if (const std::string line = says(thing, of_item); !line.empty()) return level.remarks.ShowBbt(line);
    }
  }
  if (const std::string line = says(room, true); !line.empty()) return level.remarks.ShowBbt(line);
  // An item that nothing in the chapter wants says so in its own words, not as if it might fit elsewhere.
  if (const std::string kept = Format("{}_kept_{}", REFUSAL, item.substr(4)); strings.Has(kept)) {
    return level.remarks.ShowBbt(kept);
  }
  // Or the room, of anything.
  if (const std::string line = says(room, false); !line.empty()) return level.remarks.ShowBbt(line);
  level.remarks.ShowBbt(REFUSAL, REFUSALS, true);
}

// The words of what lies round a drop, nearest first: the things drawn there that have lines of their own
// ("obj_ghostforest_pond" gives "ghostforest_pond", as its word is "bbt_ghostforest_pond"), the thing in the
// room whose close-up it opens ("gzz_ghostforest_carriage4" gives "carriage4") or the open close-up; and the
// room's. A place of the story answers for itself, as it knows what it still wants.
ItemDrops::Surroundings ItemDrops::WhereLetGo(const std::string& under) const {
  const std::string& shown = level.room_switcher.GetCurrent();
  const std::string gate = Format("gzz_{}_", GetObjectName(shown));
  const std::optional<std::string> zone = level.zoom_zones.GetCurrentSubRoom();
  Surroundings around{.room = GetObjectName(shown)};
  for (std::string name = under; !name.empty() && name != shown; name = scene[name].Parent()) {
    if (!zone && name.starts_with(gate)) {
      around.things.push_back(name.substr(gate.size()));
      break;
    }
    if (!name.starts_with("obj_") || Contains(name, "_use_")) continue;
    // What only says a word when pressed keeps the word's name: "obj_entryhall_clk_owl" has "entryhall_owl".
    std::string word = GetObjectName(name);
    if (const auto press = word.find("_clk_"); press != std::string::npos) word.erase(press, 4);
    around.things.push_back(word);
  }
  if (zone) around.things.push_back(GetObjectName(*zone));
  return around;
}

// The place that the pointer let go on answers before one that the item's picture only reaches into.
bool ItemDrops::RefusedBy(const std::vector<DropRefuser>& refusers, const std::string& item) const {
  for (const Round round : {Round::UNDER_POINTER, Round::ANY}) {
    round_ = round;
    for (const DropRefuser& refuser : refusers) {
      if (const std::string remark = refuser(item); !remark.empty()) {
        round_ = Round::ANY;
        level.remarks.ShowBbt(remark);
        return true;
      }
    }
  }
  return false;
}

// The bar or a button of the HUD, not a place in the scene or an item's close-up, lies under the pointer,
// under the blocker that holds the input.
bool ItemDrops::OverHud() const {
  for (std::string name = scene.Pick(level.engine.pointer.Position(), InputLock::BLOCKER); !name.empty();
       name = scene[name].Parent()) {
    if (name == CLOSE_UP) return false;
    if (name == "int_inventory" || name == engine::INTERFACE_LAYER) return true;
  }
  return false;
}

void ItemDrops::RefuseWhileBusy() const {
  if (!OverHud()) level.remarks.ShowBbt(BUSY);
}

void ItemDrops::BusyOver() const { level.remarks.Withdraw(BUSY); }

void ItemDrops::RefuseLapsed() const { level.remarks.ShowBbt(LAPSED); }

bool ItemDrops::UseItem(const std::vector<DropTaker>& takers) const {
  bool taken = false;
  for (const Round round : {Round::UNDER_POINTER, Round::COVERED, Round::GATES}) {
    round_ = round;
    taken = std::ranges::any_of(takers, [](const DropTaker& taker) { return taker(); });
    if (taken) break;
  }
  round_ = Round::ANY;
  return taken;
}

}  // namespace game
