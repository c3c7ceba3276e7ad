/*
 * Runs the two tabs that decide whether the task list or the inventory bar lies in front. A press
 * reaches BringForward through MouseDown; it switches the inventory's input and the glows, and on
 * a real change sends each panel a message to move in depth. Show and Hide both begin by bringing
 * the tasks forward.
 */
#include "game/interface/int_taskheader.h"

#include "game/interface/frame/interface.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr double SHOWN_Y = 676;
constexpr double HIDDEN_Y = 854;
constexpr double SLIDE_TIME = 0.6;  // and it waits as long for the panels
constexpr TaskHeader::Tab TABS[] = {TaskHeader::Tab::TASKPANEL, TaskHeader::Tab::INVENTORY};

std::string TabName(TaskHeader::Tab tab) {
  return tab == TaskHeader::Tab::INVENTORY ? "int_taskheader_inventory" : "int_taskheader_taskpanel";
}

}  // namespace

void TaskHeader::Init() {
  // One step apart, so that a step of each swaps them.
  const double tasks_depth = level.interface.WidgetRoot(WidgetId::TASK_PANEL)->depth;
  level.interface.WidgetRoot(WidgetId::INVENTORY).SetDepth(tasks_depth - 1);
  for (const Tab tab : TABS) {
    const std::string name = TabName(tab);
    scene["obj_" + name]
        .OnPress([this, tab] { MouseDown(tab); })
        .OnHover(
            [this, tab, name] {
              if (tab != front_) level.hover_glow.DialogButtonMouseEnter(name);
            },
            [this, tab, name] {
              if (tab != front_) level.hover_glow.DialogButtonMouseLeave(name);
            });
  }
}

void TaskHeader::Show() {
  if (shown_) return;
  shown_ = true;
  BringForward(Tab::TASKPANEL);
  BeginShow();
  Impl().Animate(
      Track::POS_Y,
      {{0, EASE_OUT, HIDDEN_Y}, {SLIDE_TIME, EASE_OUT, HIDDEN_Y}, {2 * SLIDE_TIME, EASE_OUT, SHOWN_Y}},
      [this] { EndShow(); });
}

void TaskHeader::Hide() {
  if (!shown_) return;
  shown_ = false;
  BringForward(Tab::TASKPANEL);
  BeginHide();
  Impl().Animate(
      Track::POS_Y,
      {{0, EASE_IN, Impl()->pos.y}, {SLIDE_TIME, EASE_IN, HIDDEN_Y}, {2 * SLIDE_TIME, EASE_IN, HIDDEN_Y}},
      [this] {
        // BringForward has just taken the inventory's input away; without this the bar would stay
        // deaf once the tabs are gone.
        level.interface.SetWidgetInput(WidgetId::INVENTORY, true);
        EndHide();
      });
}

void TaskHeader::MouseDown(Tab tab) {
  // TaskPanel::CompleteTask calls this at finds whether or not the tabs are up, and hidden tabs
  // must not switch off the inventory's input.
  if (shown_) BringForward(tab);
}

void TaskHeader::BringForward(Tab tab) {
  level.interface.SetWidgetInput(WidgetId::INVENTORY, tab == Tab::INVENTORY);
  for (const Tab each : TABS) {
    const Object glow = scene[Format("spr_{}_focus", TabName(each))];
    each == tab ? HoverGlow::FadeIn(glow) : HoverGlow::FadeOut(glow);
  }
  // Input and glow are set even for the tab already in front, because Hide gives the input back
  // without changing front_. The depth messages are relative steps, so repeating them would push
  // the panels apart.
  if (tab == front_) return;
  front_ = tab;
  engine::MessageBus& bus = level.engine.bus;
  tab == Tab::INVENTORY ? bus.Send(CommandTaskPanelDecreaseZ{}) : bus.Send(CommandTaskPanelIncreaseZ{});
  tab == Tab::INVENTORY ? bus.Send(CommandInventoryIncreaseZ{}) : bus.Send(CommandInventoryDecreaseZ{});
}

}  // namespace game
