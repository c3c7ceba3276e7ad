// The village once more, at the start of chapter 3: quiet now, the altar and the oak keep only what a
// collector may still find there, and the cat goes hunting by the house.
#include "game/levels/level3/revisited_room.h"
#include "game/levels/level3/rooms.h"
#include "game/services/audio.h"

namespace game::level3 {
namespace {

constexpr char CAT[] = "anm_village3_cat2";
constexpr char CAT_SOUND[] = "aud_cat_hunter";
constexpr double CAT_PAUSE = 70;

class Village3 : public RevisitedRoom {
 public:
  explicit Village3(Level& level)
      : RevisitedRoom(
            level, {.name = "village3", .ambience = "aud_village_env", .morph = "2_4", .collectible = "2_2"},
            {{"altar_village3", 14}, {"hollow_village3", 15, ZoneFrame::UNDER_FRAME}}) {}

 private:
  void InitAnimations() override {
    scene["spr_village3_lamp_door"].Loop(Track::ANGLE,
                                         {{0, SMOOTH, -0.4}, {2, SMOOTH, 0.4}, {4.1, SMOOTH, -0.4}});
    scene["spr_village3_lamp_door_light"].Loop(Track::ALPHA,
                                               {{0, SMOOTH, 1}, {4, SMOOTH, 0.5}, {8.1, SMOOTH, 1}});
  }

  // The cat goes by again a while after each of its runs, as long as the player stays.
  void Arrive() override { Run(Repeats(InOrder({Sounds(CAT_SOUND), Plays(CAT), Waits(CAT_PAUSE, Name())}))); }

  void Close() override { level.audio.StopAudio(Channel::SFX, SoundPath(CAT_SOUND)); }
};

}  // namespace

std::unique_ptr<Room> MakeVillage3(Level& level) { return std::make_unique<Village3>(level); }

}  // namespace game::level3
