// The closet behind the chamber's painting: twelve objects, six at a time, and then the dagger.
#include "game/levels/level1/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/puzzle/icon_strip.h"

namespace game::level1 {
namespace {

constexpr int OBJECTS = 12;
constexpr char DAGGER[] = "dagger";

constexpr double RISE = 1024;
constexpr double RISE_TIME = 1.1;

std::string ObjectTask(int number) { return Format("obj_{}", number); }

class PictureHos : public HiddenObjectScene {
 public:
  PictureHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level1", .word = "picturehos", .host = "chamber"},
                           .reward = "dagger",
                           .own_panel = true},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Restore() override;

  void TaskComplete(int number);
  void PictureAnimation();
  void ShowDagger();

  IconStrip strip_{scene};
};

// Icons are added in the order 1 to 12, so an object's number is also its icon's number, on which
// Restore and TaskComplete rely.
void PictureHos::InitPuzzle() {
  for (int number = 1; number <= OBJECTS; ++number) {
    strip_.Add(Own("spr_picturehos_taskpanel_obj_{}", number), TaskObject(ObjectTask(number)));
    BindFind(ObjectTask(number), [=, this] { TaskComplete(number); });
  }
  BindFind(DAGGER);
}

// Gives thirteen tasks, obj_1 to obj_12 and then the dagger, under the same names that InitPuzzle
// binds.
HoTasks PictureHos::Tasks() const {
  HoTasks tasks;
  for (int number = 1; number <= OBJECTS; ++number) tasks.push_back(PlainTask(ObjectTask(number)));
  tasks.push_back(PlainTask(DAGGER));
  return tasks;
}

// Finds already recorded leave the strip without animation. With all twelve found, the picture's
// rise is skipped, so a game closed during it comes back with the dagger out.
void PictureHos::Restore() {
  for (int number = 1; number <= OBJECTS; ++number) {
    if (IsFound(ObjectTask(number))) strip_.RemoveAtOnce(number);
  }
  if (strip_.AllFound()) ShowDagger();
}

void PictureHos::TaskComplete(int number) {
  strip_.Remove(number, [this] { PictureAnimation(); });
  // Asked after Remove, since the strip must already count this find for the twelfth one to lock
  // the scene.
  if (strip_.AllFound()) Lock(true);
}

void PictureHos::PictureAnimation() {
  Sfx(Own("aud_win_picturehos"));
  Obj("anm_picturehos_dust").Play("DoAnim");
  // The picture's y track runs from 0 to -1024 in 1.1 seconds, and the dagger is laid out when it
  // ends.
  Locked(
      AnimatesBy(Own("spr_picturehos_picture"), Track::POS_Y, {{0, LINEAR, 0}, {RISE_TIME, EASE_OUT, -RISE}}),
      [this] { ShowDagger(); });
}

// Reached after the animation and also straight from Restore, so it sets the whole end state
// itself.
void PictureHos::ShowDagger() {
  Delete({Own("spr_picturehos_picture"), Own("obj_picturehos_taskpanel_objects")});
  Enable({TaskObject(DAGGER)});
  Reveal({Own("txt_picturehos_tsk_dagger")});
}

}  // namespace

std::unique_ptr<Room> MakePictureHos(Level& level, Variant variant) {
  return std::make_unique<PictureHos>(level, variant);
}

}  // namespace game::level1
