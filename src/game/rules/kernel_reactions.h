// What the HUD, the services and the shared rules do when the kernel tells of a room, a zone, a chapter or
// the profile. The kernel only announces; the order in which things follow a switch or a zoom is written
// here.
#pragma once

#include "game/kernel/module.h"

namespace game {

struct ChapterNotice;
struct ProfileNotice;
struct RoomNotice;
struct ZoneNotice;

class KernelReactions : public Module {
 public:
  explicit KernelReactions(Level& level);

 private:
  void OnRoom(const RoomNotice& notice);
  void OnZone(const ZoneNotice& notice);
  void OnChapter(const ChapterNotice& notice);
  void OnProfile(const ProfileNotice& notice);
};

}  // namespace game
