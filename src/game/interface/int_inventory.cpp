#include "game/interface/int_inventory.h"

#include <algorithm>

#include "engine/flights.h"
#include "engine/pointer.h"
#include "engine/settings.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/object_names.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr char BACK[] = "spr_int_inventory";
constexpr double ITEMS_POSITION_START = -190;
constexpr double ITEMS_OFFSET = 95;
constexpr double ITEM_POSITION_BEGIN = -303;
constexpr double ITEM_POSITION_END = 303;
constexpr double ITEM_POSITION_Y = 2;
constexpr double ITEM_SCALE = 0.8;
constexpr double ITEM_SCALE_FOCUS = 0.9;  // under the pointer or in the hand, still inside its slot
constexpr double ITEM_MOVE_ANIM_TIME = 0.3;
constexpr double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
constexpr double MORPH_TIME = 0.3;
constexpr double UNSEEN_PULSE = 1.2;  // one swell and ebb of an arrow's glow
constexpr double UNSEEN_SWELL = 1.4;
// The glow ebbs but never goes out, so that a glance at any moment sees the arrow still waiting.
constexpr double UNSEEN_EBB = 0.6;

// Three groups hold an item. The hub moves from slot to slot, the sub is where flights end, and the itm is
// what leaves with the pointer. So neither a scroll nor a flight can disturb the other.
std::string Hub(const std::string& item) { return "hub_int_inventory_" + GetObjectName(item); }
std::string Sub(const std::string& item) { return "sub_int_inventory_" + GetObjectName(item); }
std::string Itm(const std::string& item) { return "itm_int_inventory_" + GetObjectName(item); }

std::string Flight(const std::string& item, int number) {
  return Format("fly_int_inventory_{}_{}", GetObjectName(item), number);
}

double SlotX(int slot, int slots) {
  if (slot < 0) return ITEM_POSITION_BEGIN;
  return slot < slots ? ITEMS_POSITION_START + ITEMS_OFFSET * slot : ITEM_POSITION_END;
}

struct Arrow {
  const char* side;
  int step;
};
constexpr Arrow ARROWS[] = {{"left", -1}, {"right", 1}};

}  // namespace

Inventory::Inventory(Level& level)
    : Widget(level, "int_inventory", FullHand::KEEPS),
      list_(level.engine.config.inventory_slots),
      drawer_(level, [this] { return dragged_ || Flying(); }) {}

void Inventory::Init() {
  drawer_.Init();
  for (const auto& [side, step] : ARROWS) BindArrow(side, step);
  Listen<CommandInventoryIncreaseZ>([this](auto&) { Root().SetDepth(Root()->depth + 1); });
  Listen<CommandInventoryDecreaseZ>([this](auto&) { Root().SetDepth(Root()->depth - 1); });
}

void Inventory::SetFreeze(bool frozen) { scene["spr_int_inventory_freeze"].SetVisible(frozen); }

Names Inventory::Items() const {
  Names items;
  for (const auto& entry : list_.Entries()) {
    if (!entry.name.empty()) items.push_back(entry.name);
  }
  return items;
}

bool Inventory::Has(const std::string& item) const { return list_.Find(item) != nullptr; }

int Inventory::Count(const std::string& item) const { return Has(item) ? list_.Find(item)->count : 0; }

bool Inventory::Flying() const {
  return flying_in_ > 0 || std::ranges::any_of(list_.Entries(), &InventoryEntry::returning);
}

// ---- Entries and slots

void Inventory::AddObject(const std::string& item, const std::string& object, Callback func,
                          const std::string& res) {
  AddInto({}, item, object, std::move(func), res);
}

// The old one goes first, so that the new one is built just as a pick-up builds it.
void Inventory::ReplaceObject(const std::string& item, const std::string& by, const std::string& object) {
  const std::vector<InventoryEntry>& entries = list_.Entries();
  const auto at = std::ranges::find(entries, item, &InventoryEntry::name);
  // The slot it leaves is the one that the new item takes, whatever lies around it: out of view, where the
  // old one's entry goes whole, the next one moves into that index.
  const std::optional<int> slot =
      at == entries.end() ? std::nullopt : std::optional<int>(static_cast<int>(at - entries.begin()));
  DeleteObject(item);
  AddInto(slot, by, object, {}, {});
}

void Inventory::AddInto(std::optional<int> at, const std::string& item, const std::string& object,
                        Callback func, const std::string& res) {
  if (level.engine.Loading()) scene[object].Delete();
  // The item flies to a free slot in view, or else to the right arrow: the bar does not slide to it.
  InventoryEntry& added = at ? list_.AddAt(item, *at) : list_.Add(item);
  // A game that loads shows the bar as it was left, with the last items taken in view.
  if (level.engine.Loading()) list_.ScrollTo(added);
  InventoryEntry& entry = *list_.Find(item);
  entry.func = std::move(func);
  if (entry.count == 1) {
    TakeOver(entry);
    BuildHolders(entry);
  }
  scene[object].Exists() ? FlyIn(entry, object, res) : Land(item);
  drawer_.ItemAdded();
  MoveObjects();
}

void Inventory::DeleteObject(const std::string& item) {
  if (dragged_ == item) {
    LetGo();
    level.engine.pointer.EndDrag();
  }
  const InventoryEntry* entry = list_.Find(item);
  if (!entry) return;
  if (!entry->landed || entry->returning) drawer_.CheckHide();
  level.interface.PopupHide();  // its name, from the press that picked it up
  HandBack(*entry);
  level.engine.flights.Stop(Itm(item));
  scene[item].AttachTo("int_inventory_items_hub");
  scene.Delete({Itm(item), Hub(item)});
  // Its slot stays empty, so that what lies beside it is still where the player last saw it.
  list_.Remove(*entry, level.engine.Loading());
  MoveObjects();
}

void Inventory::PutBack(const std::string& item) {
  if (dragged_ != item) return;
  LetGo();
  level.engine.pointer.EndDrag();
  level.interface.PopupHide();
  FlyBack(*list_.Find(item));
}

void Inventory::ShowObject(const std::string& item) {
  const InventoryEntry* entry = list_.Find(item);
  if (entry && list_.ScrollTo(*entry)) MoveObjects();
}

void Inventory::TakeOver(InventoryEntry& entry) {
  const Object object = scene[entry.name];
  entry.own = {object.GetHandler(Event::DRAG_START), object.GetHandler(Event::DROP),
               object.GetHandler(Event::ENTER), object.GetHandler(Event::LEAVE)};
  object.SetDraggable(true)
      .On(Event::DRAG_START, [this](const std::string& item) { StartDrag(item); })
      .On(Event::DROP, [this](const std::string& item) { StopDrag(item); })
      .OnHover([this](const std::string& item) { Hover(item, true); },
               [this](const std::string& item) { Hover(item, false); });
}

void Inventory::HandBack(const InventoryEntry& entry) {
  scene[entry.name]
      .On(Event::DRAG_START, entry.own.drag_start)
      .On(Event::DROP, entry.own.drop)
      .OnHover(entry.own.enter, entry.own.leave);
}

// The hub starts one slot short of its own, and slides into it.
void Inventory::BuildHolders(const InventoryEntry& entry) {
  const std::string& item = entry.name;
  scene.Create(Kind::GROUP, Hub(item), "obj_int_inventory")
      .SetPos({SlotX(list_.SlotOf(entry), list_.Slots()) - ITEMS_OFFSET, ITEM_POSITION_Y});
  scene.Create(Kind::GROUP, Sub(item), Hub(item));
  scene.Create(Kind::GROUP, Itm(item), Sub(item)).SetScale(ITEM_SCALE);
  scene[item].AttachTo(Itm(item)).SetPos({}).SetInput(true);
}

void Inventory::BindArrow(const std::string& side, int step) {
  const Object arrow = scene["obj_int_inventory_btn_" + side];
  arrow.OnPress([this, step] { ArrowClick(step); });
  level.hover_glow.BindButton(arrow, "int_inventory_arrow_" + side);
}

void Inventory::ArrowClick(int step) {
  level.audio.PlaySfx("aud_inv_next_stuff");
  // A press while the bar still slides counts too: it slides on from where it is.
  list_.Scroll(step);
  MoveObjects();
}

void Inventory::MoveObjects() {
  list_.SeeWindow();
  for (const auto& entry : list_.Entries()) {
    if (entry.name.empty()) continue;
    const int slot = list_.SlotOf(entry);
    const bool in_view = slot >= 0 && slot < list_.Slots();
    const engine::Ease ease = in_view ? EASE_IN : EASE_OUT;
    scene[Hub(entry.name)]
        .SetInput(in_view)
        .MoveTo({SlotX(slot, list_.Slots()), ITEM_POSITION_Y}, ITEM_MOVE_ANIM_TIME, SMOOTH)
        .ScaleTo(in_view ? 1 : 0, ITEM_MOVE_ANIM_TIME, ease)
        .FadeTo(in_view ? 1 : 0, ITEM_MOVE_ANIM_TIME, ease);
  }
  for (const auto& [side, step] : ARROWS) {
    scene[Format("obj_int_inventory_btn_{}", side)].SetInput(list_.CanScroll(step));
    scene[Format("spr_int_inventory_btn_{}_na", side)].SetVisible(!list_.CanScroll(step));
  }
  ShowEmptySlots();
  ShowUnseen();
}

// An arrow beyond which lies an item that landed out of view glows, and wears a badge, until the bar has
// shown it.
void Inventory::ShowUnseen() {
  for (const auto& [side, step] : ARROWS) {
    const bool waits = std::ranges::any_of(list_.Entries(), [this, step](const InventoryEntry& entry) {
      return entry.unseen && (list_.SlotOf(entry) < 0) == (step < 0);
    });
    // The glow draws the eye, but caught at its ebb it is pale beside an arrow at rest: the badge says it
    // plainly.
    scene[Format("spr_int_inventory_arrow_{}_badge", side)].SetVisible(waits);
    const Object glow = scene[Format("spr_int_inventory_arrow_{}_new", side)];
    if (waits == glow.Animating(Track::ALPHA)) continue;
    if (waits) {
      glow.Loop(
              Track::ALPHA,
              {{0, SMOOTH, UNSEEN_EBB}, {UNSEEN_PULSE / 2, SMOOTH, 1.0}, {UNSEEN_PULSE, SMOOTH, UNSEEN_EBB}})
          .Loop(Track::SCALE,
                {{0, SMOOTH, 1.0}, {UNSEEN_PULSE / 2, SMOOTH, UNSEEN_SWELL}, {UNSEEN_PULSE, SMOOTH, 1.0}});
    } else {
      glow.Stop(Track::ALPHA).Stop(Track::SCALE).SetAlpha(0).SetScale(1);
    }
  }
}

void Inventory::ShowEmptySlots() {
  const auto mark = [this](int slot) { return scene[Format("spr_int_inventory_slot{}", slot + 1)]; };
  for (int slot = 0; slot < list_.Slots(); ++slot) mark(slot).SetVisible(true);
  for (const auto& entry : list_.Entries()) {
    const int slot = list_.SlotOf(entry);
    if (entry.landed && slot >= 0 && slot < list_.Slots()) mark(slot).SetVisible(false);
  }
}

// ---- The pick-up: the scene object shrinks while the item grows in its place, and then that flies.

void Inventory::FlyIn(const InventoryEntry& entry, const std::string& object, const std::string& res) {
  const std::string item = entry.name;
  const bool first = entry.count == 1;
  // The count alone is not enough: an item may be removed and added again while it still flies.
  int number = entry.count;
  while (scene[Flight(item, number)].Exists()) ++number;
  const Object group = scene.Create(Kind::GROUP, Flight(item, number), INT_TOP)
                           .SetInput(false)
                           .SetPos(scene[object].PosIn(INT_TOP))
                           .SetScale(scene[engine::WIDGET_ROOT]->scale);
  const Object morph = MakeMorph(item, res, number);
  scene[object].SetInput(false).AttachInPlace(group.Name()).ScaleTo(0, MORPH_TIME);
  if (first) scene[Sub(item)].SetScale(0);
  ++flying_in_;

  const auto burst = [this, group](const char* layer, const char* effect, double depth) {
    scene.Create(Kind::PARTICLES, Format("fx_{}_{}", GetObjectName(group.Name()), layer), group.Name())
        .SetRes(Format("assets/levels/common/fx/inv/{}", effect))
        .SetDepth(depth)
        .Play();
  };
  const auto arrived = [this, item, group] {
    group.Delete();
    --flying_in_;
    Land(item);
    drawer_.CheckHide();
  };
  burst("top", "fx_flash", 1001);
  morph.SetDepth(1000).Animate(Track::SCALE, {{0, LINEAR, 0.0}, {MORPH_TIME, LINEAR, morph->scale}},
                               [=, this] {
                                 burst("bot", "fx_smoke", 0);
                                 level.engine.flights.FlyTo(group.Name(), Sub(item), arrived, first);
                               });
}

Object Inventory::MakeMorph(const std::string& item, const std::string& res, int number) const {
  const std::string group = Flight(item, number);
  const std::string suffix = number == 1 ? "_morph" : Format("_morph{}", number);
  // An item that no layout has still flies, unseen, so that its pick-up ends.
  if (!res.empty() || !scene[item].Exists()) {
    return scene.Create(Kind::SPRITE, item + suffix, group).SetRes(res);
  }
  const Object morph = scene[item].CloneTree(suffix, group).SetActive(true);
  scene[Format("spr_{}_plus{}", GetObjectName(item), suffix)].Delete();
  return morph;
}

void Inventory::Land(const std::string& item) {
  InventoryEntry* entry = list_.Find(item);
  if (!entry) return;
  entry->landed = true;
  // What a load puts back is no news.
  const int slot = list_.SlotOf(*entry);
  entry->unseen = !level.engine.Loading() && (slot < 0 || slot >= list_.Slots());
  ShowEmptySlots();
  ShowUnseen();
  engine::Run(entry->func);
}

// ---- Carrying

void Inventory::Hover(const std::string& item, bool over) {
  const InventoryEntry* entry = list_.Find(item);
  if (!entry) return;
  if (dragged_ != item && !entry->returning) {
    scene[Itm(item)].ScaleTo(over ? ITEM_SCALE_FOCUS : ITEM_SCALE, ITEM_MOUSE_OVER_ANIM_TIME, SMOOTH);
    if (!over) drawer_.ItemLeft();
  }
  (over ? entry->own.enter : entry->own.leave)(item);
}

void Inventory::StartDrag(const std::string& item) {
  const InventoryEntry* entry = list_.Find(item);
  if (!entry) return;
  dragged_ = item;
  scene[item].SetInput(false);
  scene[Itm(item)].Stop(Track::SCALE).SetScale(ITEM_SCALE_FOCUS);
  level.cursor.Show(CURSOR_NULL);
  level.engine.flights.FlyToCursor(Itm(item), [this, item] { scene[item].SetInput(true); });
  entry->own.drag_start(item);
}

// The item's own handler uses it up by removing it. Whatever else it does, the item flies back.
void Inventory::StopDrag(const std::string& item) {
  if (dragged_ != item) return;
  level.engine.flights.Stop(Itm(item));
  scene[item].SetInput(false);
  if (MayDrop()) {
    const auto& drop = list_.Find(item)->own.drop;
    if (drop) {
      drop(item);
    } else {
      level.engine.bus.Send(StrayDropNotice{item});
    }
  } else if (auto* lock = level.interface.Find<InputLock>(); lock && lock->IsLocked()) {
    level.engine.bus.Send(BusyDropNotice{item});
    lock->LetGoUnderLock(item);
  }
  if (dragged_ != item) return;
  LetGo();
  level.interface.PopupHide();  // the pointer that would take it away no longer reaches the item
  FlyBack(*list_.Find(item));
}

// A cut-scene may have begun while the item was in the hand.
bool Inventory::MayDrop() const {
  const auto* lock = level.interface.Find<InputLock>();
  return Root()->input && scene[engine::WIDGET_ROOT]->input && !(lock && lock->IsLocked());
}

void Inventory::LetGo() {
  dragged_.reset();
  level.cursor.Show(CURSOR_DEFAULT);
  drawer_.Close();
}

void Inventory::FlyBack(InventoryEntry& entry) {
  const std::string item = entry.name;
  entry.returning = true;
  level.engine.flights.FlyBack(Itm(item), Sub(item), ITEM_SCALE, [this, item] {
    list_.Find(item)->returning = false;  // a removal would have stopped the flight
    scene[item].SetInput(true);
    drawer_.Close();
  });
}

}  // namespace game
