#include "game/kernel/zoom_zones.h"

#include <algorithm>
#include <ranges>

#include "engine/log.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"

namespace game {
namespace {

constexpr char HUB[] = "subroom";
constexpr const char* CATCHER = ZoomZones::CATCHER;
constexpr char DARKENING[] = "spr_subroom_black_screen";

constexpr double ZOOM_TIME = ZoomZones::ZOOM_TIME;
constexpr double BOUNCE_TIME = 0.1;
constexpr double BOUNCE_SCALE = 1.1;
constexpr double DARK_ALPHA = 0.8;
constexpr double GONE_AT = 0.75;  // of the zoom's time, when a closing zone, shrunk small, leaves at once
constexpr double CUT = 1e-3;      // seconds: no tick falls in it, so no frame shows it half clear
constexpr Vec2 DEFAULT_END{512, 364};

}  // namespace

void ZoomZones::Init() {
  scene[HUB].AttachTo(engine::LEVEL_ROOT);
  scene[CATCHER].OnPress([this] { CloseSubRoom(); });
}

std::optional<std::string> ZoomZones::GetCurrentSubRoom() const {
  if (list_zz_.empty()) return {};
  return list_zz_.back();
}

Names ZoomZones::View() const {
  Names view = list_zz_;
  view.push_back(level.room_switcher.GetCurrent());
  return view;
}

void ZoomZones::GotoSubRoom(const std::string& zone, const ZoneView& view) {
  if (!scene[zone].Exists()) return level.engine.log.Miss("zone", zone);
  if (std::ranges::count(list_zz_, zone) > 0) return;
  // A zone that is still zooming out ends that visit first.
  if (std::ranges::count(shown_, zone, &Shown::zone) > 0) ZoomedOut(zone);

  const Shown shown{zone, view.start.value_or(level.engine.pointer.Position()),
                    view.end.value_or(DEFAULT_END)};
  list_zz_.push_back(zone);
  level.engine.bus.Send(engine::ZoomResetCommand{});
  level.engine.bus.Send(ZoneNotice{.phase = ZonePhase::GOING, .zone = zone});
  level.event_queue.CallRoomEventHandlers(zone);
  Open(shown, view);
}

void ZoomZones::Open(const Shown& shown, const ZoneView& view) {
  shown_.push_back(shown);
  level.room_switcher.SetCurrentRoomActive(false);
  level.room_switcher.SetCurrentRoomInput(false);
  scene[HUB].SetEnabled(true).SetInput(true);
  scene[DARKENING].AttachTo(HUB);
  const Object zone = scene[shown.zone];
  zone.SetInput(false).AttachTo(HUB).SetInputRect(Rect::Centered(zone.DrawnSize()));
  Restack();
  ZoomIn(shown);

  level.engine.bus.Send(ZoneNotice{.phase = ZonePhase::FRAMING, .zone = shown.zone, .frame = view.frame});
  Call(shown.zone, &ZoneOperations::PreOpen);
  level.engine.bus.Send(ZoneNotice{.phase = ZonePhase::OPENING,
                                   .zone = shown.zone,
                                   .frame = view.frame,
                                   .size = zone.DrawnSize(),
                                   .close_button = CloseButton(shown.zone, view.frame)});
  zone.SetCached(true);
}

// It stands at the frame's corner, on the frame, whatever the zone's layout says.
std::optional<Vec2> ZoomZones::CloseButton(const std::string&, ZoneFrame) const { return {}; }

void ZoomZones::ZoomIn(const Shown& shown) {
  SetZooming(true, shown.zone, true);
  // A close-up grows from its place whole, its frame with it: drawn half clear over the room, it read as a
  // stray panel left there rather than as a way in.
  scene[shown.zone]
      .Animate(Track::ALPHA, {{0, LINEAR, 1}, {ZOOM_TIME, LINEAR, 1}},
               [this, zone = shown.zone] { ZoomedIn(zone); })
      .Animate(Track::POS, {{0, LINEAR, shown.start}, {ZOOM_TIME, EASE_IN, shown.end}})
      .Animate(Track::SCALE,
               {{0, LINEAR, 0}, {ZOOM_TIME - BOUNCE_TIME, SMOOTH, BOUNCE_SCALE}, {ZOOM_TIME, SMOOTH, 1}});
  scene[DARKENING].FadeTo(DARK_ALPHA, ZOOM_TIME);
}

void ZoomZones::ZoomedIn(const std::string& zone) {
  SetZooming(false, zone);
  scene[zone].SetCached(false).SetInput(true);
  Call(zone, &ZoneOperations::Open);
}

void ZoomZones::CloseSubRoom() {
  level.engine.bus.Send(ZoneNotice{.phase = ZonePhase::CLOSING, .zone = GetCurrentSubRoom().value_or("")});
  const std::optional<std::string> top = GetCurrentSubRoom();
  CloseTop();
  if (top) std::erase(list_zz_, *top);
}

void ZoomZones::CloseSubRoomAll() {
  while (CloseTop()) {
  }
  list_zz_.clear();
}

// What a zone's closing starts belongs to its room, and must start while that room is still the one on show,
// to be stopped with its visit; a zoom-out that ended after the room was gone would start it unseen.
void ZoomZones::EndZoomOuts() {
  Names closing;
  for (const Shown& shown : shown_) {
    if (shown.closing) closing.push_back(shown.zone);
  }
  for (const auto& zone : std::views::reverse(closing)) {
    scene[zone].Stop(Track::ALPHA).Stop(Track::POS).Stop(Track::SCALE);
    ZoomedOut(zone);
  }
}

// Starts the zoom-out of the topmost zone that is not closing yet. False when there is none.
bool ZoomZones::CloseTop() {
  const auto top = std::ranges::find(shown_.rbegin(), shown_.rend(), false, &Shown::closing);
  if (top == shown_.rend()) return false;
  top->closing = true;
  const Shown shown = *top;
  scene[shown.zone].SetInput(false);
  Restack();
  Call(shown.zone, &ZoneOperations::PreClose);
  scene[shown.zone].SetCached(true);
  ZoomOut(shown, std::ranges::all_of(shown_, &Shown::closing));
  return true;
}

void ZoomZones::ZoomOut(const Shown& shown, bool last) {
  SetZooming(true, shown.zone, false);
  scene[shown.zone]
      // Whole or gone, as it came: it shrinks back towards its place and leaves at once while still small,
      // never hanging half clear over the room.
      .Animate(Track::ALPHA,
               {{0, LINEAR, 1},
                {GONE_AT * ZOOM_TIME, LINEAR, 1},
                {GONE_AT * ZOOM_TIME + CUT, LINEAR, 0},
                {ZOOM_TIME, LINEAR, 0}},
               [this, zone = shown.zone] { ZoomedOut(zone); })
      .Animate(Track::POS, {{0, LINEAR, shown.end}, {ZOOM_TIME, LINEAR, shown.start}})
      .Animate(Track::SCALE, {{0, LINEAR, 1}, {BOUNCE_TIME, SMOOTH, BOUNCE_SCALE}, {ZOOM_TIME, SMOOTH, 0}});
  if (!last) return;
  scene[DARKENING].FadeTo(0, ZOOM_TIME);
  // The room is the player's again as soon as the last zone starts to go: a press made while it zooms out
  // counts there, and is not caught by the zone on its way.
  scene[HUB].SetInput(false);
  level.room_switcher.SetCurrentRoomActive(true);
  level.room_switcher.SetCurrentRoomInput(true);
}

void ZoomZones::ZoomedOut(const std::string& zone) {
  // The frame widget knows the last frame shown, which is another zone's if one has opened meanwhile.
  if (shown_.back().zone == zone)
    level.engine.bus.Send(ZoneNotice{.phase = ZonePhase::UNFRAMED, .zone = zone});
  SetZooming(false, zone);
  std::erase_if(shown_, [&zone](const Shown& shown) { return shown.zone == zone; });
  scene[zone].SetCached(false);
  Call(zone, &ZoneOperations::Close);
  if (std::ranges::count(shown_, zone, &Shown::zone) == 0) scene[zone].Detach();
  if (!level.kernel.IsPC()) level.engine.ReleasePictures();
  Restack();
  if (!shown_.empty()) return;

  scene[HUB].SetEnabled(false);
  scene[DARKENING].Stop(Track::ALPHA).SetAlpha(0).Detach();
  level.room_switcher.SetCurrentRoomActive(true);
  level.room_switcher.SetCurrentRoomInput(true);
}

// The catcher lies directly under the top zone that is still open, so a press anywhere else reaches it. One
// that zooms out away over it takes no presses, and a press there reaches the zone that it goes back to.
void ZoomZones::Restack() {
  double depth = 0;
  double open_depth = 0;
  for (const Shown& shown : shown_) {
    scene[shown.zone].SetDepth(++depth);
    if (!shown.closing) open_depth = depth;
  }
  scene[CATCHER].SetDepth(open_depth - 0.5);
}

void ZoomZones::SetZooming(bool on, const std::string& zone, bool in) {
  is_anim_ = on;
  level.engine.bus.Send(
      ZoneNotice{.phase = on ? ZonePhase::ZOOMING : ZonePhase::ZOOMED, .zone = zone, .zoom_in = in});
}

void ZoomZones::Call(const std::string& zone, Callback ZoneOperations::*operation) {
  if (const auto found = operations_.find(zone); found != operations_.end())
    engine::Run(found->second.*operation);
}

}  // namespace game
