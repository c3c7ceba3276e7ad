// What the kernel tells on the level's message bus as rooms, zones, chapters and profiles change, so that the
// layers above it can follow without the kernel knowing them. `KernelReactions` in the rules is who listens.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "game/kernel/zone_view.h"

namespace game {

// The room switcher, in the order of one switch.
enum class RoomPhase {
  GOING,     // a way to the room begins; the room being left is still on screen
  ENTERING,  // the screen is black, and the room has been put in place
  SHOWN,     // the black has gone; the room's own Open comes next
};
struct RoomNotice {
  RoomPhase phase;
  std::string room;
};

// The zoom zones, in the order of one visit.
enum class ZonePhase {
  GOING,     // a zone is asked for
  FRAMING,   // its frame is to be shown, before the zone's own PreOpen
  OPENING,   // after PreOpen: the frame is built around the zone's size
  ZOOMING,   // a zoom in or out begins
  ZOOMED,    // the zoom has ended
  CLOSING,   // the topmost zone is asked to close
  UNFRAMED,  // the last zone shown has zoomed out
};
struct ZoneNotice {
  ZonePhase phase;
  std::string zone;
  ZoneFrame frame = ZoneFrame::OVER_FRAME;
  Vec2 size{};
  std::optional<Vec2> close_button;
  bool zoom_in = false;
};

// A step of the story has been set done, in play or as a saved game is loaded.
struct StepDoneNotice {
  std::string step;
};

// The level loader, as a chapter starts.
enum class ChapterPhase {
  ENTERED,  // the profile names the chapter: its saved hint timer is `hint_time`
  QUEUED,   // all finished steps are queued: the game mode applies
  MADE,     // the rooms are made
  RUNNING,  // the start room is on its way
};
struct ChapterNotice {
  ChapterPhase phase;
  double hint_time = 0;
};

// The profile.
enum class ProfileEvent {
  BUILT,         // the default table was made: the counters of the shared rules start afresh
  CHECKED,       // a profile was chosen and read: its modes apply
  DAMAGED,       // it could not be read and was kept aside
  UNREADABLE,    // it could not be read just now, and is left as it is
  NONE_YET,      // no player exists: the first is to be asked for
  LIST_DAMAGED,  // no player could be chosen because the list of them is damaged
};
struct ProfileNotice {
  ProfileEvent event;
};

}  // namespace game
