#include "game/story/composite_items.h"

#include <algorithm>

#include "engine/layouts.h"
#include "engine/pointer.h"
#include "engine/strings.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/rules/close_ups.h"
#include "game/rules/hints.h"
#include "game/rules/item_drops.h"
#include "game/services/effects.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr char PLUS[] = "assets/levels/common/common_res/plus";
constexpr char PLUS_NOACT[] = "assets/levels/common/common_res/plus_noact";
constexpr char PART_ON_ITEM[] = "bbt_refuse_part_on_item";

Object Badge(engine::Scene& scene, const std::string& key) { return scene[Format("spr_{}_plus", key)]; }

}  // namespace

CompositeItems::CompositeItems(Level& level, std::string chapter)
    : CompositeItemModule(level), Steps(level, {}), chapter_(std::move(chapter)) {}

void CompositeItems::Init() {
  level.engine.layouts.Load(Format("assets/levels/{0}/mod_{0}_inv", chapter_));
  InitItems();
  level.event_queue.AddSubscriber("update_game_mode_inv_deploy", [this] { ApplyGameMode(); });
  level.handheld.InventoryPopupInit(chapter_ + "_inv_hub");
  level.handheld.VideoResizeInRoom(chapter_ + "_inv");
  // A part put on its item in the bar says where it goes, rather than that the two do not go together.
  level.item_drops.AddBarRefuser([this](const std::string& carried, const std::string& onto) -> std::string {
    for (const auto& [key, item] : deploy_inventory_) {
      if (onto != "inv_" + key) continue;
      for (const auto& part : item.parts) {
        const auto hint = level.hints.Find(part.use);
        if (!Done(part.use) && hint && hint->inv_obj == carried) return PART_ON_ITEM;
      }
    }
    return {};
  });
}

Zone CompositeItems::AddItem(CompositeItem declared) {
  if (declared.object.empty()) declared.object = "spr_deploy_" + declared.result;
  if (declared.flies.empty()) declared.flies = declared.object;
  if (declared.hint_object.empty()) declared.hint_object = declared.object;
  if (declared.sparkle.empty()) declared.sparkle = "gfx_deploy_" + declared.result;
  const CompositeItem& item = deploy_inventory_[declared.key] = declared;

  const std::string in_bar = "inv_" + item.key;
  // A click opens its close-up; a drag carries it, as any item, and drops it where it lands.
  scene[in_bar].OnPress([this, in_bar, &item] {
    level.engine.pointer.AtRelease([this, in_bar, &item] {
      if (level.engine.pointer.Dragged() != in_bar) return;
      level.interface.InventoryPutBack(in_bar);
      level.close_ups.ShowDeployInv(in_bar);
      engine::Run(item.opened);
    });
  });
  const Zone close_up =
      AddPlace({.kind = Place::Kind::CLOSE_UP,
                .word = item.key,
                .scope = in_bar,
                .hint = {.room = HINT_ROOM_CLOSE_UP, .zz = "deploy_" + in_bar, .zz_gate = in_bar}});
  InitResult(item, close_up);
  InitBadge(item);
  return close_up;
}

Names CompositeItems::StepsOf(const CompositeItem& item) {
  Names steps = item.other_steps;
  for (const auto& part : item.parts) steps.push_back(part.use);
  return steps;
}

void CompositeItems::InitResult(const CompositeItem& item, Zone close_up) {
  // Finished, it says what it has become, where it has a line for that, while it waits to be taken.
  AddFinale({.steps = StepsOf(item),
             .zz =
                 [this, &item] {
                   Enable({item.object});
                   scene[item.sparkle].SetActive(true).SetVisible(true);
                 },
             .after =
                 [this, &item] {
                   if (const std::string made = Format("bbt_{}_made", item.result);
                       level.engine.strings.Has(made))
                     Remark(made);
                 }});

  const std::string step = "get_" + item.result;
  HintRecord hint = close_up->hint;
  hint.get_obj = item.hint_object;
  level.hints.Add(step, hint);
  for (const std::string& object : item.pressed_too) {
    scene[object].OnPress([this, &item] { TakeResult(item); });
  }
  scene[item.object].OnPress([this, &item] { TakeResult(item); });
  level.event_queue.AddSubscriber(step, [this, &item] {
    Delete({item.sparkle});
    // Handed out by the closing, the result is in the bar at once, to be taken up by the very next press,
    // rather than flying there out of a panel that fades.
    if (closing_) Delete({item.flies});
    level.interface.InventoryItemReplace("inv_" + item.key, "inv_" + item.result, item.flies);
  });
}

// The badge is lit while a part in hand fits, and stays lit once the last has been found. A finished item,
// which only waits to be taken out of its close-up, has none. A part counts as in from the moment it leaves
// the bar, so that the badge does not wait for its placing to play.
void CompositeItems::InitBadge(const CompositeItem& item) {
  const auto update = [this, &item] {
    const auto in = [this](const std::string& step) { return Done(step) || going_in_.contains(step); };
    const auto found = [this](const CompositeItem::Part& part) { return AllDone(part.fits_after); };
    const auto in_hand = [&](const CompositeItem::Part& part) { return found(part) && !in(part.use); };
    const bool lit = std::ranges::any_of(item.parts, in_hand) || std::ranges::all_of(item.parts, found);
    Badge(scene, item.key)
        .SetRes(lit ? PLUS : PLUS_NOACT)
        .SetAlpha(std::ranges::all_of(StepsOf(item), in) ? 0 : 1);
  };
  for (const auto& part : item.parts) {
    level.event_queue.AddStageSubscriber(part.use, StepStage::INV, [this, update, step = part.use] {
      going_in_.insert(step);
      update();
    });
    level.event_queue.AddStageSubscriber(part.use, StepStage::END, update);
    for (const auto& step : part.fits_after) level.event_queue.AddSubscriber(step, update);
  }
  for (const auto& step : StepsOf(item)) level.event_queue.AddSubscriber(step, update);
}

void CompositeItems::TakeResult(const CompositeItem& item) {
  const std::string step = "get_" + item.result;
  if (Done(step) || !AllDone(StepsOf(item))) return;
  Sfx("aud_get_inv_sfx");
  Complete(step);
  level.close_ups.HideDeployInv();
  Tell(step);
  engine::Run(item.taken);
}

void CompositeItems::PanelClosed(const std::string& key) {
  const auto row = deploy_inventory_.find(key);
  if (row == deploy_inventory_.end()) return;
  closing_ = true;
  TakeResult(row->second);
  closing_ = false;
}

bool CompositeItems::WaitsToBeTaken(const std::string& item) const {
  const auto row = deploy_inventory_.find(item.substr(std::min<std::size_t>(item.size(), 4)));
  if (!item.starts_with("inv_") || row == deploy_inventory_.end()) return false;
  return AllDone(StepsOf(row->second)) && !Done("get_" + row->second.result);
}

void CompositeItems::ApplyGameMode() {
  Names close_ups;
  for (const auto& [key, item] : deploy_inventory_) {
    close_ups.push_back("deploy_inv_" + key);
    Badge(scene, key).SetVisible(level.game_mode_rules.Allows(Aid::PLUS_INV));
  }
  level.effects.TurnChildGfx(close_ups, chapter_ + "_inv_deploy",
                             level.game_mode_rules.Allows(Aid::SPARKLE_HO));
}

}  // namespace game
