// The airship's hold: three painted boards lie broken among the cargo. Each piece found flies to its slot on
// the panel, a board whose four pieces are in lights up, and the three together call up the bellows.
#include "game/levels/level2/rooms.h"
#include "game/puzzle/hidden_object_scene.h"

namespace game::level2 {
namespace {

constexpr int PICTURES = 3;
constexpr int PIECES = 4;
constexpr int ALL_PIECES = PICTURES * PIECES;
constexpr char BELLOWS[] = "bellows";

constexpr double COVER_FADE = 0.3;
constexpr double BELLOWS_FADE = 0.9;  // short, or it reads as a ghost of the bellows left behind

std::string PieceTask(int picture, int piece) { return Format("obj_{}_{}", picture, piece); }

class HoldRoom : public HiddenObjectScene {
 public:
  HoldRoom(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level2",
                                      .word = "holdroom",
                                      .host = "aircraft",
                                      .ambience = "aud_aircraft_env"},
                           .reward = BELLOWS,
                           .own_panel = true},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Restore() override;

  void TaskComplete(int picture, int piece);
  void PieceArrived(int picture, int piece);
  void AnimWinObject();
  void FindBellows();
  void ShowBellows() const;
  bool IsGetObjectsDone(int picture) const;

  Object Slot(int picture, int piece) const { return Obj("spr_holdroom_taskpanel_{}_{}", picture, piece); }
  Object Lit(int picture) const { return Obj("spr_holdroom_taskpanel_{}", picture); }
  Object Bellows() const { return scene[TaskObject(BELLOWS)]; }
};

void HoldRoom::InitPuzzle() {
  for (int picture = 1; picture <= PICTURES; ++picture) {
    for (int piece = 1; piece <= PIECES; ++piece) {
      scene[TaskObject(PieceTask(picture, piece))].OnPress([=, this] { TaskComplete(picture, piece); });
    }
  }
  // Only a resumed scene waits for a press on the bellows; in play it is found as its fade-in ends.
  Bellows().OnPress([this] { FindBellows(); });
}

HoTasks HoldRoom::Tasks() const {
  HoTasks tasks{PlainTask(BELLOWS)};
  for (int picture = 1; picture <= PICTURES; ++picture) {
    for (int piece = 1; piece <= PIECES; ++piece) tasks.push_back(PlainTask(PieceTask(picture, piece)));
  }
  return tasks;
}

void HoldRoom::Restore() {
  for (int picture = 1; picture <= PICTURES; ++picture) {
    for (int piece = 1; piece <= PIECES; ++piece) {
      if (IsFound(PieceTask(picture, piece))) Slot(picture, piece).SetAlpha(0);
    }
  }
  const bool all_in = FoundCount() >= ALL_PIECES;
  for (int picture = 1; picture <= PICTURES; ++picture)
    Lit(picture).SetAlpha(!all_in && IsGetObjectsDone(picture) ? 1 : 0);
  if (all_in) ShowBellows();
}

void HoldRoom::TaskComplete(int picture, int piece) {
  const std::string task = PieceTask(picture, piece);
  if (IsFound(task)) return;
  // The spark leaves from where the piece lay, before the find takes it away.
  const Object from = scene[TaskObject(task)];
  Find(task, from.Name());
  // Nothing may leave or press now until the bellows has been found.
  if (FoundCount() >= ALL_PIECES) Lock(true);
  SendSpark(from, Slot(picture, piece), [=, this] { PieceArrived(picture, piece); });
}

void HoldRoom::PieceArrived(int picture, int piece) {
  Run(Finishes(Fades(Slot(picture, piece).Name(), 0, COVER_FADE)), [this] {
    // Only the fade of the last spark to land calls the bellows; the closing's own sparks keep it from a
    // second.
    if (FoundCount() >= ALL_PIECES && SparksInFlight() == 0 && !Bellows()->visible) AnimWinObject();
  });
  if (IsGetObjectsDone(picture)) Lit(picture).FadeTo(1, COVER_FADE);
}

void HoldRoom::AnimWinObject() {
  for (int picture = 1; picture <= PICTURES; ++picture) {
    SendSpark(Lit(picture), Obj("spr_holdroom_bellows_fly"));
    Lit(picture).FadeTo(0, COVER_FADE);
  }
  Sfx("aud_chimes");
  Lock(true);
  ShowBellows();
  Bellows().SetAlpha(0);
  Locked(Fades(Bellows().Name(), 1, BELLOWS_FADE), [this] { FindBellows(); });
}

void HoldRoom::FindBellows() {
  if (FoundCount() >= ALL_PIECES) Find(BELLOWS, Bellows().Name());
}

void HoldRoom::ShowBellows() const { Bellows().SetVisible(true).SetInput(true); }

bool HoldRoom::IsGetObjectsDone(int picture) const {
  int found = 0;
  for (int piece = 1; piece <= PIECES; ++piece) found += IsFound(PieceTask(picture, piece));
  return found == PIECES;
}

}  // namespace

std::unique_ptr<Room> MakeHoldRoom(Level& level, Variant variant) {
  return std::make_unique<HoldRoom>(level, variant);
}

}  // namespace game::level2
