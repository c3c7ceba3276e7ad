// What the game does for a hand-held device, and its one way to the phone's own services. The touch layer
// runs on every device, since a mouse press is a tap too: the tap blocker, tooltips that hide themselves,
// hovers folded into presses, blinking exits, pinch zoom, enlarged videos and the drop point above the
// finger. What only a phone does, and every request to the phone and its store, goes through here; on a
// desktop the requests are logged and do nothing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/phone_bridge.h"
#include "game/kernel/module.h"

namespace game {

enum class SceneStatus { OPEN, CLOSE, WIN };
// The phone's own pages and dialogs.
enum class PhonePage {
  FEEDBACK,
  FORUM,
  MORE_GAMES,
  COMPANION_GUIDE,
  TERMS,
  SUPPORT,
  PRIVACY,
  PROMOTION,
  PERFORMANCE_WARNING
};

// The tooltip that the touch layer shows and hides; "" hides it.
struct TooltipNotice {
  std::string text_id;
};

class Handheld : public Module {
 public:
  // Takes every press while a tap is held off.
  static constexpr char TAP_CATCHER[] = "obj_port_tap_down";

  static constexpr double TAP_TIME = 0.7;

  using Module::Module;

  void Init();

  // ---- The device
  bool IsPhone() const;  // a phone or a tablet
  bool IsTablet() const;
  bool Hovers() const { return !IsPhone(); }  // a pointer that can rest over a button
  std::string Language() const;               // "en", "ja", "ru", "de" or "fr"; "en" off a phone
  // A phone has little memory: the pictures of what has just gone are let go at once.
  void ReleasePicturesOnPhone();

  // Where a dragged piece lands: at the pointer or, on a touch screen, above the finger that would hide it.
  Vec2 DropPoint() const;

  // The tap blocker covers the scene, not the HUD. All of these share one timer: a start replaces what is
  // pending.
  void TapDown(double time = TAP_TIME);
  // Holds off taps only on these parts of the screen; a tap anywhere else goes through.
  void TapDownOver(const std::vector<Rect>& areas, double time);
  void TapDownTimer(double time, Callback func);
  void TapDownTimerNoLock(double time, Callback func);
  void StopTapDownTimer();
  void TapDownLocker(bool on);
  void TapDownEnd();
  bool TapBlocked() const;

  // Doubles the listed videos of a room or composite-item module, once.
  void VideoResizeInRoom(const std::string& name);

  // ---- The phone's services
  void Report(int event, std::string_view detail = {});
  void ReportMilestone(std::string_view name);
  // Reports on the scene of a win step, once a level for each status.
  void ReportScene(const std::string& event, SceneStatus status);
  void AskForRating();
  void Show(PhonePage page);
  void OpenLink(std::string_view url);
  void OpenGuide();  // the strategy guide's page, in an edition without it
  void SetTouchDrag(bool on);
  void KeepAwake(bool on);  // on Android, while a film plays
  bool InstallScreensaver(std::string_view file);
  void Exit();
  bool Online() const;
  bool Rated() const;
  bool PromotionUsed() const;
  bool ReadyToStart() const;
  engine::ExpansionState Expansion() const;

  bool skip_mg = false;  // the skip button was pressed since the last won puzzle

  // Arms the timer that hides the tooltip.
  void ShowPopUp();
  void ShowPopUpHO(const std::string& text_id);
  void HideWaitingPopup();
  bool active_popup = false;  // that timer is waiting
  // A finger cannot hover: a press does first what entering would have done.
  void InventoryPopupInit(const std::string& parent);
  void InventoryPopupItem(const std::string& object);

  // The listed exits of the room blink, and no longer react to hovering.
  void GrmLightOn(const std::string& room);
  // An exit has opened, or closed. `glow` is "<gate>_focus".
  void GrmEventLightOn(const std::string& glow);
  void GrmEventLightOff(const std::string& glow);

  // Pinch zoom and multi-touch are for hidden-object scenes only. Without a room it is the stored one.
  void Scale(bool enable, const std::string& room = {});

  // For developers: redraws a text every frame, to stress the release of pictures.
  void RunTest();
  void DebugEndTimer();

 private:
  void ArmPopupTimer(double time);
  void FoldHoverIntoPress(const Object& object);
  void Blink(const Object& glow);
  std::string GetRandomText();

  std::set<std::pair<std::string, SceneStatus>> logevent_array_;
  std::map<std::string, bool> blink_flags_;  // by glow, where play has changed the listed one
};

}  // namespace game
