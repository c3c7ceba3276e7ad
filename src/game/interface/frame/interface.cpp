/*
 * Owns the level's widgets by id, and builds each from its row in the widget table. Init must run
 * before the widgets are added, because it makes the group that some of them attach to in their
 * own Init. From then on bus notices are handed to the lock, the tooltip and the developer
 * console, and the pointer asks here whether a press from a full hand belongs to a widget. Showing
 * and hiding go through one helper, which either fades or sets the end state at once. The modal
 * list holds names only, and the widgets themselves add and remove them.
 */
#include "game/interface/frame/interface.h"

#include "engine/layouts.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/sized_frame.h"
#include "game/interface/frame/widget_table.h"
#include "game/interface/int_pet.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/object_names.h"
#include "game/kernel/profile.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr double INT_TOP_DEPTH = 665;

// A fading object stays visible until its fade has ended.
void SetShown(const Object& object, bool visible, bool fade, double time) {
  const double alpha = visible ? 1 : 0;
  if (fade) {
    object.SetVisible(true).FadeTo(alpha, time, LINEAR, [object, visible] { object.SetVisible(visible); });
  } else {
    // A fade still under way is stopped first, or it would go on changing the alpha set here.
    object.Stop(Track::ALPHA).SetVisible(visible).SetAlpha(alpha);
  }
}

constexpr WidgetId PLAY_HUD[] = {WidgetId::INVENTORY, WidgetId::BTN_HINT, WidgetId::BTN_MAP, WidgetId::PET,
                                 WidgetId::BTN_GUIDE};

}  // namespace

// Both handlers hold `this`, so the pointer must let go of them before the interface is gone.
Interface::~Interface() {
  level.engine.pointer.SetPressesPanel(nullptr);
  level.engine.pointer.SetUnanswered(nullptr);
}

void Interface::Init() {
  scene.Create(Kind::GROUP, INT_TOP, engine::INTERFACE_LAYER).SetDepth(INT_TOP_DEPTH);
  level.engine.pointer.SetPressesPanel([this] { return PressAnswersFullHand(); });
  level.engine.pointer.SetUnanswered([this](Vec2 at) { level.engine.bus.Send(UnansweredPressNotice{at}); });
  Listen<engine::ScreenChangeNotice>([this](const auto&) {
    for (const auto& [id, widget] : widgets_) widget->WideScreenUpdate();
  });
  Listen<LockNotice>([this](const LockNotice& lock) {
    if (auto* widget = Find<InputLock>())
      lock.name.empty() ? widget->Set(lock.on) : widget->Set(lock.on, lock.name, lock.keeps);
    // The console hears of named locks and the main one alike, even in a level without the lock
    // widget.
    if (cheater_) cheater_->SetLock(lock.on);
  });
  Listen<TooltipNotice>(
      [this](const TooltipNotice& tip) { tip.text_id.empty() ? PopupHide() : PopupShow(tip.text_id); });
  // The developer console follows the player's way.
  Listen<RoomNotice>([this](const RoomNotice& notice) {
    if (cheater_ && notice.phase == RoomPhase::GOING) cheater_->UpdateRoom(notice.room);
  });
  Listen<ZoneNotice>([this](const ZoneNotice& notice) {
    if (cheater_ && notice.phase == ZonePhase::GOING) cheater_->StartUpdateSubroom(notice.zone);
  });
  Listen<EventFrameSubroomClick>([this](const auto&) {
    if (cheater_) cheater_->StartUpdateSubroom("");
  });
}

void Interface::WidgetAdd(WidgetId id, std::optional<double> z) {
  const WidgetRow* row = FindWidgetRow(id);
  if (!row) return;
  // Counted before the check for a widget that is already there, so adding one again uses up a
  // number too.
  ++widgets_added_;
  // The caller's depth wins, then the table's, then the count. A third call with neither gets 3.
  const double depth = z.value_or(row->depth.value_or(widgets_added_));
  if (Find(id)) {
    WidgetRoot(id).SetDepth(depth);
    return;
  }
  // The order matters. The widget is registered first, so WidgetRoot can find it by id; its layout
  // is loaded before its root is placed and before Init reaches for the objects in it.
  Widget& widget = *(widgets_[id] = row->make(level));
  widget.DefineOperations();
  level.engine.layouts.Load("assets/interface/" + widget.Name());
  WidgetRoot(id).AttachTo(engine::WIDGET_ROOT).SetDepth(depth);
  widget.Init();
  widget.WideScreenUpdate();
}

void Interface::WidgetsAdd(const HudTable& table) {
  const bool collectors = level.engine.facts.collectors_edition;
  for (const HudRow& row : table.rows) {
    // A skipped row takes no number. If three rows have no depth and the second is for collectors
    // only, the third gets 3 in that edition and 2 in the other.
    if (collectors || !row.collectors_only) WidgetAdd(row.id, row.z);
  }
}

// A press from a hand that carries an item of the bar or the pet belongs to the widget under it that answers
// one, which drops the item first: a page, a remark, a card or a button of the HUD never uses an item. What a
// puzzle carries keeps its own rules.
bool Interface::PressAnswersFullHand() const {
  const engine::Pointer& pointer = level.engine.pointer;
  const std::string carried = pointer.Dragged();
  if (!carried.starts_with("inv_") && carried != Pet::GetUseObj()) return false;
  // Climbs from the object under the pointer through its parents. The first one that is a widget's
  // root decides, and a climb that meets none leaves the press to the usual rules.
  for (std::string name = scene.Pick(pointer.Position(), carried); !name.empty();
       name = scene[name].Parent()) {
    for (const auto& [id, widget] : widgets_) {
      if (widget->Name() == name) return widget->AnswersFullHand();
    }
  }
  return false;
}

Widget* Interface::Find(WidgetId id) const {
  const auto found = widgets_.find(id);
  return found == widgets_.end() ? nullptr : found->second.get();
}

Object Interface::WidgetRoot(WidgetId id) const {
  const Widget* widget = Find(id);
  return scene[widget ? widget->Name() : ""];
}

void Interface::SetWidgetInput(WidgetId id, bool on) { WidgetRoot(id).SetInput(on); }

void Interface::ShowWidget(WidgetId id, bool shown, double fade) {
  SetShown(WidgetRoot(id), shown, fade > 0, fade);
}

void Interface::ShowHud(bool shown, double fade, bool menu) {
  for (const WidgetId id : PLAY_HUD) ShowWidget(id, shown, fade);
  if (menu) ShowWidget(WidgetId::BTN_MENU, shown, fade);
}

std::vector<WidgetId> Interface::HideHudInSight(double fade) {
  std::vector<WidgetId> hidden;
  for (const WidgetId id : PLAY_HUD) {
    const Object root = WidgetRoot(id);
    // Widgets already out of sight are left off the list, so ShowHudAgain does not bring up what
    // was hidden before.
    if (!root.Exists() || !root->visible || root->alpha <= 0) continue;
    hidden.push_back(id);
    ShowWidget(id, false, fade);
  }
  return hidden;
}

void Interface::ShowHudAgain(const std::vector<WidgetId>& hidden, double fade) {
  for (const WidgetId id : hidden) ShowWidget(id, true, fade);
}

void Interface::SetHudInput(bool on) {
  // The pause overlay moves out of the root while the root's input is off, and takes over the
  // root's scale to keep its size. With a root at 0.8 it gets 0.8 outside, and 1 again once it is
  // back under the root.
  const Object root = scene[engine::WIDGET_ROOT].SetInput(on);
  WidgetRoot(WidgetId::PAUSE)
      .AttachTo(on ? engine::WIDGET_ROOT : engine::INTERFACE_LAYER)
      .SetScale(on ? Vec2{1, 1} : root->scale);
}

void Interface::ShowWholeHud(bool visible, bool fade) {
  SetShown(scene[engine::INTERFACE_LAYER], visible, fade, WIDGET_FADE_TIME);
}

void Interface::OpenModal(const std::string& name) {
  // Names may repeat: two open windows make two equal entries, and each CloseModal takes one off
  // the end.
  if (!name.empty()) modal_list_.push_back(name);
}

void Interface::CloseModal() {
  if (!modal_list_.empty()) modal_list_.pop_back();
}

std::optional<std::string> Interface::TopModal() const {
  if (modal_list_.empty()) return {};
  return modal_list_.back();
}

std::optional<std::string> Interface::DismissTopModal() {
  // Copied before the dismissal, which may shorten the list. With an empty list no name matches,
  // so nothing is dismissed and the result is empty.
  const auto top = TopModal();
  for (const auto& [id, widget] : widgets_) {
    if (widget->Name() == top) widget->Dismiss();
  }
  return top;
}

void Interface::FrameGridSet(const std::string& grid_name, Vec2 size) {
  SizedFrame(scene, grid_name).Resize(size);
}

// ---- The developer tools' hooks

void Interface::CheaterReset() {
  // The old console goes before the new one is made, so two never listen side by side. Outside a
  // developer build, or without a maker in the catalogue, there is none afterwards.
  cheater_.reset();
  const auto& make = level.game.GetCatalogue().developer_console;
  if (level.engine.facts.developer_build && make) cheater_ = make(level);
}

}  // namespace game
