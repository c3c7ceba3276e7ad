/*
 * Marks the targets of a hint with copies of one model effect, which fade away by themselves.
 * ShowTargets picks the targets by the hint's type, and HintShowAnim skips those that are missing
 * or already marked, then treats inventory items and scene objects differently. Each copy is named
 * after its target, so EffectOn finds it by name and no handle is kept. Whether an effect runs out
 * or is taken away early, it goes through Remove.
 */
#include "game/rules/hint_effects.h"

#include "game/interface/frame/interface.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/services/effects.h"

namespace game {
namespace {

// The model in the rules' layout. A copy of it is named after its target: "obj_hint_<target>".
constexpr char MODEL[] = "obj_hint";
constexpr char INVENTORY_RING[] = "assets/interface/resources/fx/hint/anm_hint_inventory";

constexpr double TIME_FLY = 1.0;
constexpr double TIME_FLY_ZZ = 0.8;
constexpr double TIME_CIRCLING = 1.5;
constexpr double FADE_TIME = 0.4;
constexpr double INVENTORY_HOLD = 2.5;
constexpr double INVENTORY_TIME = 2.8;
constexpr double INVENTORY_SCALE = 0.75;
constexpr double ARROW_HEADROOM = 165;  // nearer the top than this, the arrow points up from below

bool IsInventoryItem(const std::string& object) { return object.starts_with("inv_"); }
bool IsCloseButton(const std::string& object) { return Contains(object, "frame_subroom_button"); }

}  // namespace

void HintEffects::ShowTargets(const HintRecord& record, bool deploy) {
  switch (record.type) {
    case HintType::USE:
      level.interface.tip_opened_bar = false;
      HintShowAnim(record.inv_obj, deploy, &record);
      HintShowAnim(record.use_place, deploy, &record);
      break;
    case HintType::GET: HintShowAnim(record.get_obj, deploy); break;
    case HintType::CLICK:
      HintShowAnim(record.use_place, deploy, &record);
      HintShowAnim(record.inv_obj, deploy, &record);
      break;
    case HintType::WIN: HintShowAnim(record.use_place, deploy); break;
  }
}

void HintEffects::HintShowAnim(const std::string& target, bool deploy, const HintRecord* record) {
  if (!scene[target].Exists() || EffectOn(target).Exists()) return;
  // A use step calls this twice, so with both targets newly marked the place is remembered last,
  // and DeleteHintFx leaves the item's effect standing.
  last_target_ = target;
  targets_.insert(target);
  if (IsInventoryItem(target)) return CreateInvHintPartSys(target);
  CreateHintObj(target, ChooseHolder(target, deploy, record));
}

std::string HintEffects::ChooseHolder(const std::string& target, bool deploy,
                                      const HintRecord* record) const {
  const std::string room = level.room_switcher.GetCurrentRoom().value_or("");
  const std::string zone = level.zoom_zones.GetCurrentSubRoom().value_or("");

  // Tested before `deploy`, so a close button's effect hangs under the zone in either case.
  if (IsCloseButton(target)) return zone;
  if (deploy || (record && record->show_self)) return target;
  if (target == level.interface.PetGetHintObj("grifon") || target == level.interface.PetGetHintObj("cat")) {
    return "obj_int_pet";
  }
  // The room is without input while the zone has it: a zoom zone is open. The effect goes there
  // unless the record belongs to another room.
  if (!scene[room]->input && scene[zone]->input) return record && record->room != room ? record->room : zone;
  if (!record) return room;
  return Contains(record->zz, "mg") || Contains(record->zz, "ho") ? record->zz : record->room;
}

void HintEffects::CreateHintObj(const std::string& target, const std::string& holder) {
  const bool in_zone = GetObjectPrefix(holder) == "zz" && !IsCloseButton(target);
  // In a zone this gives 0.8 + 1.5 = 2.3 s, and the effect is gone at 2.7; elsewhere it gives 2.5
  // and 2.9.
  const double hold = (in_zone ? TIME_FLY_ZZ : TIME_FLY) + TIME_CIRCLING;

  const Object effect = CreateGroup(target, holder);
  // The effect is a child of the holder, so the target's position is needed in the holder's
  // coordinates.
  effect.SetPos(scene[target].PosIn(holder));
  if (scene[target].ScreenPos().y < ARROW_HEADROOM) effect.SetAngle(engine::PI);
  effect.Animate(
      Track::ALPHA,
      {{0, LINEAR, 0.0}, {FADE_TIME, LINEAR, 1.0}, {hold, LINEAR, 1.0}, {hold + FADE_TIME, LINEAR, 0.0}},
      [this, target] { Remove(target); });
}

void HintEffects::CreateInvHintPartSys(const std::string& target) {
  level.interface.InventoryOpen();
  level.interface.InventoryShowObject(target);

  const Object effect = CreateGroup(target, target);
  scene["anm_hint_" + target].SetRes(INVENTORY_RING);
  effect.SetScale(INVENTORY_SCALE);
  effect.Animate(Track::ALPHA,
                 {{0, LINEAR, 1.0}, {INVENTORY_HOLD, LINEAR, 1.0}, {INVENTORY_TIME, LINEAR, 0.0}});

  // The item may be scrolled away or used up meanwhile, so the end does not hang on it.
  const auto end = [this, target] {
    level.interface.tip_opened_bar = false;
    Remove(target);
  };
  // Named after the target so that Remove can delete it too; a timer left over would cut short a
  // newer effect on the same item.
  level.effects.DelayFunc(INVENTORY_TIME, end, INT_TOP, "tmr_inv_" + target);
}

Object HintEffects::CreateGroup(const std::string& target, const std::string& parent) {
  const Object effect = scene[MODEL].CloneTree("_" + target, parent);
  for (const std::string& part : effect.Children()) scene[part].Play();
  return effect;
}

void HintEffects::DeleteHintFx() {
  if (!last_target_.empty()) Remove(std::exchange(last_target_, {}));
}

void HintEffects::Remove(const std::string& target) {
  targets_.erase(target);
  EffectOn(target).Delete();
  scene["tmr_inv_" + target].Delete();
}

void HintEffects::RemoveAll() {
  // Walks a copy, because Remove erases from targets_ and would invalidate the loop's iterator.
  for (const std::string& target : std::set(targets_)) Remove(target);
  last_target_.clear();
}

Object HintEffects::EffectOn(const std::string& target) const {
  return scene[Format("{}_{}", MODEL, target)];
}

}  // namespace game
