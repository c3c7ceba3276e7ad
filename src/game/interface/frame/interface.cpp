#include "game/interface/frame/interface.h"

#include "engine/layouts.h"
#include "engine/notices.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/sized_frame.h"
#include "game/interface/frame/widget_table.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/object_names.h"
#include "game/kernel/profile.h"
#include "game/services/cursor.h"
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
    object.Stop(Track::ALPHA).SetVisible(visible).SetAlpha(alpha);
  }
}

constexpr WidgetId PLAY_HUD[] = {WidgetId::INVENTORY, WidgetId::BTN_HINT, WidgetId::BTN_MAP, WidgetId::PET,
                                 WidgetId::BTN_GUIDE};

std::string FocusOf(const std::string& sender, const std::string& focus) {
  return focus.empty() ? Format("spr_{}_focus", GetObjectName(sender)) : focus;
}

}  // namespace

void Interface::Init() {
  scene.Create(Kind::GROUP, INT_TOP, engine::INTERFACE_LAYER).SetDepth(INT_TOP_DEPTH);
  Listen<engine::ScreenChangeNotice>([this](const auto&) {
    for (const auto& [id, widget] : widgets_) widget->WideScreenUpdate();
  });
  Listen<LockNotice>([this](const LockNotice& lock) {
    if (auto* widget = Find<InputLock>())
      lock.name.empty() ? widget->Set(lock.on) : widget->Set(lock.on, lock.name);
    if (cheater_) cheater_->SetLock(lock.on);
  });
}

void Interface::WidgetAdd(WidgetId id, std::optional<double> z) {
  const WidgetRow* row = FindWidgetRow(id);
  if (!row) return;
  ++widgets_added_;
  const double depth = z.value_or(row->depth.value_or(widgets_added_));
  if (Find(id)) {
    WidgetRoot(id).SetDepth(depth);
    return;
  }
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
    if (collectors || !row.collectors_only) WidgetAdd(row.id, row.z);
  }
}

void Interface::WidgetRemove(WidgetId id) {
  WidgetRoot(id).Delete();
  widgets_.erase(id);
}

Widget* Interface::Find(WidgetId id) const {
  const auto found = widgets_.find(id);
  return found == widgets_.end() ? nullptr : found->second.get();
}

Object Interface::WidgetRoot(WidgetId id) const {
  const Widget* widget = Find(id);
  return scene[widget ? widget->Name() : ""];
}

void Interface::WidgetSetInput(WidgetId id, bool on) { WidgetRoot(id).SetInput(on); }

void Interface::WidgetSetVisible(WidgetId id, bool visible, bool fade, double time) {
  SetShown(WidgetRoot(id), visible, fade, time);
}

void Interface::ShowHud(double fade, bool menu) {
  for (const WidgetId id : PLAY_HUD) WidgetSetVisible(id, true, fade > 0, fade);
  if (menu) WidgetSetVisible(WidgetId::BTN_MENU, true, fade > 0, fade);
}

void Interface::HideHud(double fade, bool menu) {
  for (const WidgetId id : PLAY_HUD) WidgetSetVisible(id, false, fade > 0, fade);
  if (menu) WidgetSetVisible(WidgetId::BTN_MENU, false, fade > 0, fade);
}

void Interface::InterfaceSetInput(bool on) {
  const Object root = scene[engine::WIDGET_ROOT].SetInput(on);
  WidgetRoot(WidgetId::PAUSE)
      .AttachTo(on ? engine::WIDGET_ROOT : engine::INTERFACE_LAYER)
      .SetScale(on ? Vec2{1, 1} : root->scale);
}

void Interface::InterfaceSetVisible(bool visible, bool fade) {
  SetShown(scene[engine::INTERFACE_LAYER], visible, fade, WIDGET_FADE_TIME);
}

void Interface::AddIntToList(const std::string& name) {
  if (!name.empty()) modal_list_.push_back(name);
}

void Interface::RemoveIntFromList() {
  if (!modal_list_.empty()) modal_list_.pop_back();
}

std::optional<std::string> Interface::GetIntShown() const {
  if (modal_list_.empty()) return {};
  return modal_list_.back();
}

std::optional<std::string> Interface::HideInt() {
  const auto top = GetIntShown();
  for (const auto& [id, widget] : widgets_) {
    if (widget->Name() == top) widget->Dismiss();
  }
  return top;
}

std::string Interface::GetGameModeDesc() const {
  const GameMode mode = level.profile.GetGameMode();
  return mode == GameMode::CASUAL || mode == GameMode::ADVANCED ? "casual" : "adv";
}

double Interface::GetGlobalVector(const std::string& first, const std::string& last) const {
  return (scene[first].ScreenPos() - scene[last].ScreenPos()).Length();
}

void Interface::FrameGridSet(const std::string& grid_name, Vec2 size) {
  SizedFrame(scene, grid_name).Resize(size);
}

void Interface::ButtonMouseEnterAnim(const std::string& sender, const std::string& focus) {
  level.cursor.Show(CURSOR_HAND);
  HoverGlow::FadeIn(scene[FocusOf(sender, focus)], EASE_OUT);
}

void Interface::ButtonMouseLeaveAnim(const std::string& sender, const std::string& focus) {
  level.cursor.Show(CURSOR_DEFAULT);
  HoverGlow::FadeOut(scene[FocusOf(sender, focus)], EASE_IN);
}

void Interface::EnableHoZoom(const std::string& object, bool on, bool only_object) {
  if (only_object) level.engine.bus.Send(engine::PinchZoomCommand{false});
  if (level.engine.facts.IsPhone() && scene[object].Exists()) {
    level.engine.bus.Send(engine::ObjectZoomCommand{object, on});
  }
}

void Interface::EnableZoom(bool on) {
  const auto& facts = level.engine.facts;
  if (!facts.IsPhone() || facts.tablet) level.engine.bus.Send(engine::PinchZoomCommand{on});
}

// ---- The developer tools' hooks

void Interface::CheaterReset() {
  cheater_.reset();
  const auto& make = level.game.GetCatalogue().developer_console;
  if (level.engine.facts.developer_build && make) cheater_ = make(level);
}

void Interface::CheaterStep() {
  if (cheater_) cheater_->Step();
}

void Interface::CheaterUpdateRoom(const std::string& room) {
  if (cheater_) cheater_->UpdateRoom(room);
}

void Interface::CheaterUpdateSubroom(const std::string& zone) {
  if (cheater_) cheater_->StartUpdateSubroom(zone);
}

}  // namespace game
