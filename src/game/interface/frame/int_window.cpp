/*
 * Keeps a stack of modal windows, the last entry being the one on top, and answers the back key.
 * Opening a window covers what lies below before the window joins the stack, and closing takes it
 * off before uncovering, so both helpers can read the last entry as the window below. Each open
 * window also holds one entry in the interface's modal list. A window gets its input only when an
 * animation ends, and only if it is then on top. With no window open, the back key tries the
 * panels in a fixed order.
 */
#include "game/interface/frame/int_window.h"

#include <algorithm>

#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/frame/int_tutorial.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_deploy_inv.h"
#include "game/interface/int_dialog_hint.h"
#include "game/interface/int_dialog_video.h"
#include "game/interface/int_diary.h"
#include "game/interface/int_map.h"
#include "game/interface/int_strategy_guide.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"

namespace game {
namespace {

constexpr char HUB[] = "int_window_hub";
constexpr char BACK[] = "spr_int_window_blackback";

constexpr double ANIM_TIME = 0.3;
constexpr double BACK_ALPHA = 0.6;
// The red, green and blue of a covered window's tint. White takes it off again.
constexpr double SHADE = 0.5;

}  // namespace

void WindowStack::Show(const std::string& window, Vec2 pos_beg, Vec2 pos_end) {
  // A second entry for the same window would outlive its Hide, which takes away just one.
  if (IsOpen(window)) return;
  level.interface.OpenModal(Name());
  CoverWhatIsBelow();
  windows_.push_back({window, pos_beg});

  level.audio.PlaySfx("aud_dialogwindow_open");
  // A window that was hidden from under another still has its shade, so the tint starts again at
  // white. The alpha stays at 0 until 0.15 and reaches 1 at 0.3, so the first half of the growth
  // is not seen.
  scene[window]
      .SetInput(false)
      .AttachTo(HUB)
      .Stop(Track::TINT)
      .SetTint(engine::WHITE)
      .Animate(Track::POS, {{0, LINEAR, pos_beg}, {ANIM_TIME, LINEAR, pos_end}},
               [this, window] { GiveInputIfOnTop(window); })
      .Animate(Track::SCALE, {{0, LINEAR, 0}, {ANIM_TIME, LINEAR, 1}})
      .Animate(Track::ALPHA, {{0, EASE_OUT, 0}, {ANIM_TIME / 2, EASE_OUT, 0}, {ANIM_TIME, EASE_OUT, 1}});
}

void WindowStack::Hide(const std::string& window) {
  // An unknown name must leave before CloseModal, which would take away an entry that belongs to
  // something else.
  const auto open = std::ranges::find(windows_, window, &Window::name);
  if (open == windows_.end()) return;
  level.interface.CloseModal();

  level.audio.PlaySfx("aud_dialogwindow_close");
  const Object object = scene[window];
  // The object stays attached until its move ends, but its entry goes at once, so IsOpen is false
  // while the window still shrinks.
  object.SetInput(false)
      .MoveTo(open->opened_from, ANIM_TIME, LINEAR, [object] { object.Detach(); })
      .ScaleTo(0, ANIM_TIME)
      .FadeTo(0, ANIM_TIME / 2, EASE_IN);

  windows_.erase(open);
  UncoverWhatIsBelow();
}

void WindowStack::Dismiss() {
  // A copy, because Hide erases the entry that holds the name.
  if (!windows_.empty()) Hide(std::string(windows_.back().name));
}

bool WindowStack::IsOpen(const std::string& window) const {
  return std::ranges::find(windows_, window, &Window::name) != windows_.end();
}

// The first window takes down the remark too, whose bar lies above every window.
void WindowStack::CoverWhatIsBelow() {
  if (windows_.empty()) {
    level.interface.HideRemark();
    scene[BACK].SetEnabled(true).FadeTo(BACK_ALPHA, ANIM_TIME);
  } else {
    scene[windows_.back().name].SetInput(false).TintTo({SHADE, SHADE, SHADE}, ANIM_TIME);
  }
}

void WindowStack::UncoverWhatIsBelow() {
  if (windows_.empty()) {
    scene[BACK].FadeTo(0, ANIM_TIME, LINEAR, [this] { scene[BACK].SetEnabled(false); });
  } else {
    // The callback keeps its own copy of the name, since this entry may be gone when the tint
    // ends.
    const std::string top = windows_.back().name;
    scene[top].TintTo(engine::WHITE, ANIM_TIME, LINEAR, [this, top] { GiveInputIfOnTop(top); });
  }
}

// Another window may have opened over it while it was on its way.
void WindowStack::GiveInputIfOnTop(const std::string& window) {
  if (!windows_.empty() && windows_.back().name == window) scene[window].SetInput(true);
}

bool WindowStack::TopModal() {
  if (windows_.empty()) return CloseTopPanel();
  CloseTopWindow();
  return true;
}

void WindowStack::CloseTopWindow() {
  const std::string top = windows_.back().name;
  // The system dialogs are asked first, and Hide runs only when they return false.
  if (!level.system_dialogs.CloseWindow(top)) Hide(top);
  // With two windows open, the first press leaves the pause as it is and the second lifts it.
  if (windows_.empty()) level.engine.PauseLevel(false);
}

bool WindowStack::CloseTopPanel() {
  Interface& interface = level.interface;
  // Under a cut scene the panel stays for the story that goes on in it once the picture ends.
  if (const auto* video = interface.Find<DialogVideo>(); video && video->GetDialogVideoActive()) return false;
  if (auto* panel = interface.Find<DeployInv>(); panel && panel->IsOnScreen()) {
    // A phone's back key only hides the panel. A desktop's Escape shuts it as its close button does, which
    // hands out an item built in it: hidden, the item would stay unfinished in the bar though it looks whole.
    if (level.engine.facts.device != engine::Device::ANDROID) level.engine.bus.Send(CommandCloseDeployInv{});
    // Asked again, since the command may already have taken the panel away.
    if (panel->IsOnScreen()) panel->Hide();
  } else if (auto* guide = interface.Find<StrategyGuide>(); guide && guide->IsActive()) {
    guide->Hide();
  } else if (auto* map = interface.Find<Map>(); map && map->IsInMap()) {
    CloseTopOfMap(*map);
  } else if (auto* hint = interface.Find<DialogHint>(); hint && hint->Offering()) {
    hint->Hide();
  } else {
    // The tip comes last and answers only when fully shown. While it fades in or out this returns
    // false, as if nothing had been open.
    auto* box = interface.Find<TutorialBox>();
    return box && box->GetTutorialActive();
  }
  return true;
}

void WindowStack::CloseTopOfMap(Map& map) {
  // One press takes one layer: a collection room, else the diary, else the map. The cast gives
  // null for any other room, and for none.
  if (auto* room =
          dynamic_cast<CollectionRoom*>(level.level_loader.FindRoom(level.room_switcher.GetCurrent()))) {
    room->Hide();
  } else if (auto* diary = level.interface.Find<Diary>(); diary && diary->Showing()) {
    diary->Hide();
  } else {
    map.Close();
  }
}

}  // namespace game
