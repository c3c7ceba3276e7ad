/*
 * Blocks taps, times tooltips, makes exits blink and passes requests on to the phone bridge. The
 * tap blocker keeps its state in the scene: the catcher's input flag says whether it blocks, its
 * shape says where, and one timer ends it. Tooltips have a timer of their own. What play has
 * changed about exits, and which scenes were already reported, is remembered in this object's
 * maps.
 */
#include "game/services/handheld.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/notices.h"
#include "engine/phone_bridge.h"
#include "engine/pointer.h"
#include "engine/random.h"
#include "game/kernel/kernel.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "game/services/gate_lists.h"
#include "game/services/video_resize_list.h"

namespace game {
namespace {

constexpr char TAP_TIMER[] = "tmr_port_tap_down";
constexpr char POPUP_TIMER[] = "tmr_port_show_popup";

constexpr std::string_view LANG_ARRAY[] = {"en", "ja", "ru", "de", "fr"};
constexpr double POPUP_TIME = 2;
constexpr double POPUP_TIME_IN_SCENE = 0.5;
constexpr double MIN_BLINK_TIME = 1.5;
constexpr double BLINK_OFF_TIME = 0.1;

// A plain enum, so that its values convert to the integer that LogEvent takes.
enum AnalyticsCode { MG_OPENED = 5, MG_WON = 6, MG_SKIPPED = 7, HO_OPENED = 12, HO_CLOSED = 13 };

// Scales are compared to their first decimal: 1.34 is the listed 1.333.
int Tenths(double scale) { return static_cast<int>(std::floor(scale * 10 + 1e-9)); }

std::string GlowOf(const ListedGate& exit) { return Format("{}_focus", exit.gate); }

// Each row is compared by its glow name, built on the spot, so the tables need to store only the
// gate.
bool IsListedGlow(std::span<const ListedGate> exits, const std::string& glow) {
  return std::ranges::find(exits, glow, GlowOf) != exits.end();
}

}  // namespace

void Handheld::Init() {
  for (const char* object : {TAP_CATCHER, TAP_TIMER, POPUP_TIMER})
    scene[object].AttachTo(engine::LEVEL_LAYER);
}

bool Handheld::IsTablet() const { return level.engine.facts.tablet; }

bool Handheld::IsPhone() const { return level.engine.facts.IsPhone(); }

void Handheld::ReleasePicturesOnPhone() {
  if (IsPhone()) level.engine.ReleasePictures();
}

// Screen y grows downwards, so subtracting the lift moves the point up. A touch at (400, 300)
// gives (400, 200) on Android, (400, 225) on an iOS phone and (400, 250) on an iOS tablet.
Vec2 Handheld::DropPoint() const {
  constexpr Vec2 ANDROID_LIFT{0, 100}, IOS_PHONE_LIFT{0, 75}, IOS_TABLET_LIFT{0, 50};
  const Vec2 pointer = level.engine.pointer.Position();
  const engine::Device device = level.engine.facts.device;
  if (device == engine::Device::ANDROID) return pointer - ANDROID_LIFT;
  if (device == engine::Device::IOS) return pointer - (IsTablet() ? IOS_TABLET_LIFT : IOS_PHONE_LIFT);
  return pointer;
}

std::string Handheld::Language() const {
  const std::string language = IsPhone() ? level.engine.phone.Language() : "en";
  // A phone set to a language that is not listed, such as "es", gets "en".
  return std::ranges::find(LANG_ARRAY, language) != std::end(LANG_ARRAY) ? language : "en";
}

void Handheld::TapDown(double time) { TapDownTimer(time, {}); }

void Handheld::TapDownOver(const std::vector<Rect>& areas, double time) {
  const Object catcher = scene[TAP_CATCHER];
  const Vec2 middle = catcher.ScreenPos();
  std::vector<engine::Polygon> shape;
  for (const Rect& area : areas) {
    // The shape is relative to the catcher's own position. With the catcher at (512, 384), an area
    // at (300, 200) of 50 by 40 runs from (-212, -184) to (-162, -144).
    const Vec2 at = Vec2{area.x, area.y} - middle;
    shape.push_back({at, at + Vec2{area.w, 0}, at + Vec2{area.w, area.h}, at + Vec2{0, area.h}});
  }
  // An empty shape stands for the whole scene, so an empty list must stop here or it would block
  // everything. A block already pending is left as it was.
  if (shape.empty()) return;
  TapDownTimer(time, {});
  // This must follow TapDownTimer, which resets the shape to the whole scene.
  catcher.SetShape(std::move(shape));
}

// Lifts the block but leaves the timer running, so a pending callback still comes.
// StopTapDownTimer is the way to drop both.
void Handheld::TapDownEnd() {
  TapDownLocker(false);
  scene[TAP_CATCHER].SetShape({});
}

void Handheld::TapDownTimer(double time, Callback func) {
  scene[TAP_CATCHER].SetShape({});  // the whole scene
  TapDownTimerNoLock(time, std::move(func));
  TapDownLocker(true);
}

// It replaces the timer of any pending block, so its end lifts that block too.
void Handheld::TapDownTimerNoLock(double time, Callback func) {
  // The block is lifted before the callback runs, so a callback may start a new block without
  // losing it straight away.
  scene[TAP_TIMER].StartTimer(time, [this, func = std::move(func)] {
    TapDownEnd();
    engine::Run(func);
  });
}

// The callback of the stopped timer is not run.
void Handheld::StopTapDownTimer() {
  scene[TAP_TIMER].StopPlaying();
  TapDownEnd();
}

void Handheld::TapDownLocker(bool on) { scene[TAP_CATCHER].SetInput(on); }

bool Handheld::TapBlocked() const { return scene[TAP_CATCHER]->input; }

void Handheld::VideoResizeInRoom(const std::string& name) {
  const std::string room_key = name.ends_with("_inv") ? name : GetObjectName(name);
  for (const ListedVideo& listed : VideoResizeList()) {
    if (listed.room_key != room_key) continue;
    const Object video = scene[std::string(listed.video)];
    // This check is what makes the doubling happen once. A video at 1.333 has 13 tenths and
    // matches its row; doubled to 2.666 it has 26, so a second call passes it by.
    if (Tenths(video->scale.x) != Tenths(listed.scale)) continue;
    // Halving the offset while the scale doubles keeps their product the same.
    video.SetScale(video->scale * 2).SetDrawOffset(video->draw_offset / 2);
  }
}

void Handheld::Report(int event, std::string_view detail) { level.engine.phone.LogEvent(event, detail); }

void Handheld::ReportMilestone(std::string_view name) { level.engine.phone.ReportMilestone(name); }

void Handheld::AskForRating() { level.engine.phone.AskForRating(); }

void Handheld::Show(PhonePage page) {
  engine::PhoneBridge& phone = level.engine.phone;
  switch (page) {
    case PhonePage::FEEDBACK: return phone.ShowFeedback();
    case PhonePage::FORUM: return phone.ShowForum();
    case PhonePage::MORE_GAMES: return phone.ShowMoreGames();
    case PhonePage::COMPANION_GUIDE: return phone.ShowCompanionGuide();
    case PhonePage::TERMS: return phone.ShowTerms();
    case PhonePage::SUPPORT: return phone.ShowSupport();
    case PhonePage::PRIVACY: return phone.ShowPrivacy();
    case PhonePage::PROMOTION: return phone.ShowPromotion();
    case PhonePage::PERFORMANCE_WARNING: return phone.ShowPerformanceWarning();
  }
}

void Handheld::OpenLink(std::string_view url) { level.engine.phone.OpenLink(url); }

void Handheld::OpenGuide() { OpenLink(level.engine.phone.GuideLink()); }

void Handheld::SetTouchDrag(bool on) { level.engine.phone.SetTouchDrag(on); }

void Handheld::KeepAwake(bool on) {
  if (level.engine.facts.device == engine::Device::ANDROID) level.engine.phone.SetKeepAwake(on);
}

bool Handheld::InstallScreensaver(std::string_view file) {
  return level.engine.phone.InstallScreensaver(file);
}

void Handheld::Exit() { level.engine.phone.Exit(); }

bool Handheld::Online() const { return level.engine.phone.Online(); }

bool Handheld::Rated() const { return level.engine.phone.Rated(); }

bool Handheld::PromotionUsed() const { return level.engine.phone.PromotionUsed(); }

bool Handheld::ReadyToStart() const { return level.engine.phone.ReadyToStart(); }

engine::ExpansionState Handheld::Expansion() const { return level.engine.phone.Expansion(); }

void Handheld::ReportScene(const std::string& event, SceneStatus status) {
  // The pair is remembered even when nothing is sent below, and a repeat leaves before it can use
  // up `skip_mg`.
  if (!logevent_array_.emplace(event, status).second) return;
  const std::string name = GetObjectName(event);
  // The kind comes from where the player is now, not from the event's name. In a "ho" scene, every
  // status but OPEN is sent as HO_CLOSED; in "mg" and "rm", CLOSE sends nothing.
  const std::string kind = GetObjectPrefix(level.room_switcher.GetCurrent());
  engine::PhoneBridge& phone = level.engine.phone;

  if (kind == "ho") {
    phone.LogEvent(status == SceneStatus::OPEN ? HO_OPENED : HO_CLOSED, "ho_" + name);
  } else if (kind == "mg" || kind == "rm") {
    if (status == SceneStatus::OPEN) phone.LogEvent(MG_OPENED, "mg_" + name);
    // Reading the flag also clears it: one skipped puzzle sends MG_SKIPPED, and the next one won
    // sends MG_WON.
    if (status == SceneStatus::WIN)
      phone.LogEvent(std::exchange(skip_mg, false) ? MG_SKIPPED : MG_WON, "mg_" + name);
  }
}

// Only arms the timer and shows no text itself, unlike ShowPopUpHO. Without a current room the
// longer time applies.
void Handheld::ShowPopUp() {
  const bool in_scene = level.room_switcher.GetCurrentRoom().value_or("").starts_with("ho_");
  ArmPopupTimer(in_scene ? POPUP_TIME_IN_SCENE : POPUP_TIME);
}

void Handheld::ShowPopUpHO(const std::string& text_id) {
  ArmPopupTimer(POPUP_TIME);
  level.engine.bus.Send(TooltipNotice{text_id});
}

// Sends nothing when no tooltip timer is waiting.
void Handheld::HideWaitingPopup() {
  if (std::exchange(active_popup, false)) level.engine.bus.Send(TooltipNotice{});
}

void Handheld::ArmPopupTimer(double time) {
  active_popup = true;
  scene[POPUP_TIMER].StartTimer(time, [this] {
    active_popup = false;
    level.engine.bus.Send(TooltipNotice{});
  });
}

void Handheld::InventoryPopupInit(const std::string& parent) {
  for (const std::string& child : scene[parent].Children()) FoldHoverIntoPress(scene[child]);
}

void Handheld::InventoryPopupItem(const std::string& object) {
  // Folding clears the enter handler, so a second call for the same object does not wrap its press
  // again.
  if (scene[object].GetHandler(Event::ENTER)) FoldHoverIntoPress(scene[object]);
}

void Handheld::FoldHoverIntoPress(const Object& object) {
  // Both handlers are taken before the object is changed, because the next step clears the hover
  // and replaces the press.
  const engine::Handler enter = object.GetHandler(Event::ENTER);
  const engine::Handler press = object.GetHandler(Event::PRESS);
  object.OnHover({}, {}).OnPress([enter, press](const std::string& sender) {
    enter(sender);
    press(sender);
  });
}

void Handheld::GrmLightOn(const std::string& room) {
  for (const ListedGate& exit : GetCurListGates(level.kernel.LevelName())) {
    if (exit.room != room) continue;
    const Object glow = scene[GlowOf(exit)];
    const auto changed = blink_flags_.find(glow.Name());
    // What play has done outweighs the table. A waiting exit that was opened blinks on every later
    // entry, and one that was closed stays dark even if its row says it always blinks.
    if (changed == blink_flags_.end() ? exit.always_blinks : changed->second) {
      Blink(glow.SetActive(true).SetVisible(true));
    }
    // The gate loses its hover even when its glow is not blinking yet.
    scene[std::string(exit.gate)].OnHover({}, {});
  }
}

void Handheld::GrmEventLightOn(const std::string& glow) {
  // A glow that is not in this level's table is ignored and leaves no flag.
  if (!IsListedGlow(GetCurListGates(level.kernel.LevelName()), glow)) return;
  blink_flags_[glow] = true;
  Blink(scene[glow]);
}

void Handheld::GrmEventLightOff(const std::string& glow) {
  if (!IsListedGlow(GetCurListGates(level.kernel.LevelName()), glow)) return;
  blink_flags_[glow] = false;
  scene[glow].OnHover({}, {}).FadeTo(0, BLINK_OFF_TIME);
}

// Each blink has a pace of its own, so that a room's exits pulse out of step.
void Handheld::Blink(const Object& glow) {
  // A draw of 0.5 gives d = 2: the glow rises for 1 second, stays full until 2, fades out by 3 and
  // rests dark until 3.6, when the loop starts again.
  const double d = MIN_BLINK_TIME + level.engine.random.Unit();
  glow.OnHover({}, {}).Loop(Track::ALPHA, {{0, LINEAR, 0.0},
                                           {d / 2, LINEAR, 1.0},
                                           {d, LINEAR, 1.0},
                                           {1.5 * d, LINEAR, 0.0},
                                           {1.8 * d, LINEAR, 0.0}});
}

void Handheld::Scale(bool enable, const std::string& room) {
  const std::string place = room.empty() ? level.room_switcher.GetCurrentRoom().value_or("") : room;
  // Enabling outside a "ho_" room sends false, so it switches zoom and multi-touch off rather than
  // leaving them as they were.
  const bool zoom = enable && place.starts_with("ho_");
  level.engine.bus.Send(engine::PinchZoomCommand{zoom});
  level.engine.phone.SetMultiTouch(zoom);
}

void Handheld::DebugEndTimer() { level.engine.log.Write("DebugEndTimer"); }

void Handheld::RunTest() {
  const Object timer = scene["test_timer_1"];
  const Object text = scene["test_text_1"];
  // The two objects are created on the first pass and reused by the later ones.
  if (!timer.Exists()) {
    scene.Create(Kind::TIMER, timer.Name(), engine::LEVEL_ROOT);
    scene.Create(Kind::TEXT, text.Name(), engine::LEVEL_ROOT)
        .SetPos({200, 200})
        .SetDepth(99)
        .SetStyle({.outline = 2});
  }
  level.engine.ReleasePictures();
  text.SetRawText(GetRandomText());
  // The next pass comes through the timer, so the calls do not nest.
  timer.StartTimer(0, [this] { RunTest(); });
}

std::string Handheld::GetRandomText() {
  const auto draw = [this] { return level.engine.random.Int(1, 100); };
  return Format("{}_{}__{}___{}", draw(), draw(), draw(), draw());
}

}  // namespace game
