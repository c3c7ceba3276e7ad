// Who hears of it when an inventory item, or the pet, is dropped. Each step that takes an item adds itself
// here, so an item that is used in two rooms needs no list written by hand.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/kernel/module.h"

namespace game {

// Answers true when it took the drop.
using DropTaker = std::function<bool()>;
// The remark of a place that will not have the item dropped on it, or "" when it does not lie there.
using DropRefuser = std::function<std::string(const std::string& item)>;

// Where the target of a drop lies. A place in a room counts only while no zoom zone or close-up is open,
// a place in a zoom zone only while a zone is, and a place in a composite item's close-up only while that
// close-up is fully open.
enum class DropPlace { ROOM, ZONE, CLOSE_UP, ANYWHERE };

class ItemDrops : public Module {
 public:
  using Module::Module;

  // The game's one drop test. A close-up place names its close-up: "deploy_inv_torch".
  bool ApplyObj(const std::string& objname, const std::string& toobjname, DropPlace place,
                std::string_view close_up = {}) const;

  // Call these while the level's modules are initialised, before any item is in the bar.
  void Add(const std::string& item, DropTaker taker);
  void AddPetUse(DropTaker taker);
  // A place that says why it will not have an item. A drop that no step takes and no place refuses still
  // gets a word, unless it falls back on the bar.
  void AddRefuser(DropRefuser refuser);
  // A place that the companion is brought to, which says why not yet.
  void AddPetRefuser(DropRefuser refuser);
  // Another item of the bar, which says why the item put on it stays apart: a part is fitted in the
  // close-up of the thing it belongs to, not on its picture in the bar.
  void AddBarRefuser(std::function<std::string(const std::string& item, const std::string& onto)> refuser);

  // Offers the pet's drop to each pet use in turn. False when none took it.
  bool UsePet() const { return UseItem(pet_uses_); }
  // Where no pet use took it, the place it was brought to says why not yet; false when none has a word.
  bool RefusePet(const std::string& carried) const { return RefusedBy(pet_refusers_, carried); }
  // Says why the item is not wanted where it has been put.
  void Refuse(const std::string& item) const;
  // Asks the player to wait for what holds the input, unless the item fell back on the HUD.
  void RefuseWhileBusy() const;
  // Takes that word down again once the input is free.
  void BusyOver() const;
  // Says that an item kept through the wait is still in the bar, as the view changed before it could be used.
  void RefuseLapsed() const;

  // A drop is offered to the takers in rounds: first to the places that the pointer let it go on, then to
  // those that the item only covers, and last to the gates of zones, so that an item let go on a thing
  // that is a place and a gate alike is used there rather than opening the zone.
  bool PlacesNow() const { return round_ != Round::GATES; }
  bool GatesNow() const { return round_ == Round::GATES || round_ == Round::ANY; }

 private:
  // The first remark that a refuser of the story gives, shown; false when none has one.
  bool RefusedByStory(const std::string& item) const { return RefusedBy(refusers_, item); }
  struct Surroundings {
    Names things;
    std::string room;
  };
  Surroundings WhereLetGo(const std::string& under) const;
  std::string TogetherLine(const std::string& item, const std::string& other) const;
  bool RefusedBy(const std::vector<DropRefuser>& refusers, const std::string& item) const;
  enum class Round { ANY, UNDER_POINTER, COVERED, GATES };
  bool UseItem(const std::vector<DropTaker>& takers) const;
  bool OnCloseButton() const;  // the pointer lets go on a close-up's close button
  bool OnPlace(const std::string& objname, const std::string& toobjname) const;
  bool OverHud() const;
  mutable Round round_ = Round::ANY;

  std::vector<DropRefuser> refusers_;
  std::vector<DropRefuser> pet_refusers_;
  std::vector<std::function<std::string(const std::string&, const std::string&)>> bar_refusers_;

  std::map<std::string, std::vector<DropTaker>> takers_;
  std::vector<DropTaker> pet_uses_;
};

}  // namespace game
