#include "game/levels/levelext/loupe.h"
#include "game/rules/item_drops.h"

#include <numbers>
#include <utility>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/step_table.h"
#include "game/rules/hints.h"
#include "game/services/audio.h"

namespace game::levelext {
namespace {

constexpr char LOUPE[] = "obj_levelext_inv_magnifier";
constexpr char LENS[] = "anm_levelext_inv_magnifier";
constexpr char TURNING[] = "spr_levelext_inv_magnifier_add";
constexpr char TIMER[] = "tmr_levelext_inv_drag";
constexpr char MAGNIFIER[] = "inv_miraclemagnifier";
constexpr char HUM[] = "aud_miraclemagnifier_env";
constexpr Rect NOTHING{-1000, -1000, 1, 1};

}  // namespace

void Loupe::Init() {
  scene[TURNING].Loop(Track::ANGLE, {{0, LINEAR, 0.0}, {9.9, LINEAR, 2 * std::numbers::pi}});
  // A player who drags the magnifier to the flower lets go over it: that ends the loupe as a press does.
  // The loupe takes input only above the bar, so the release of the press that took it passes it by.
  for (const Event event : {Event::PRESS, Event::RELEASE}) scene[LOUPE].On(event, [this] { ClickLoupe(); });
  scene[MAGNIFIER].OnPress([this] {
    scene[MAGNIFIER].SetDraggable(false);  // it is not carried: it becomes the loupe
    GetLoupe();
  });

  const auto all_found = [this] {
    Names found;
    for (const HiddenFlower& flower : HIDDEN_FLOWERS) found.push_back(flower.Found());
    return AllDone(found);
  };
  for (const HiddenFlower& flower : HIDDEN_FLOWERS) {
    const std::string room = "rm_" + flower.room;
    level.hints.Add(
        flower.Found(),
        {.type = HintType::USE, .room = room, .inv_obj = MAGNIFIER, .use_place = flower.Picture()});
    level.event_queue.AddSubscriber(flower.Found(), [this, all_found] {
      if (all_found()) level.interface.InventoryItemRemove(MAGNIFIER);
    });
    level.event_queue.AddSubscriber(
        flower.Found(), [this, flower] { scene[flower.Picture()].SetInput(true).SetActive(true); }, room);
  }
}

void Loupe::GetLoupe() {
  // The flowers' pictures are left without input: unseen until found, they would take presses meant for
  // what lies under them once the loupe is put away.
  const std::string room = level.room_switcher.GetCurrentRoom().value_or("");
  if (room.empty()) return;
  // A fade from the last press, whose end would take the loupe away, is given up.
  LetGoOwnActions();
  scene[LOUPE].Stop(Track::ALPHA).SetAlpha(1).SetInput(true).SetDepth(1e6).AttachTo(room);
  // The timer runs outside the room, so that it sees the room go.
  scene[TIMER].AttachTo(engine::LEVEL_ROOT);
  room_ = room;
  over_bar_ = true;
  seen_ = false;
  level.audio.PlayAudio(Channel::ENV, SoundPath(HUM), true);
  // The lens that follows the hand is no item carried to a place: she says what it does.
  Remark("bbt_miraclemagnifier_taken");
  DragLoupe();
}

void Loupe::DragLoupe() {
  // Left while it was out, by a press that came before the loupe could follow, the room takes it along;
  // it goes back to the bar.
  if (level.room_switcher.GetCurrent() != room_) return PutAway();
  scene[TIMER].StartTimer(LOUPE_STEP, [this] { DragLoupe(); });
  const bool over_bar = Follow();
  // The magnifier's name, begun by the hand over it in the bar, would hang over the lens.
  if (std::exchange(over_bar_, over_bar) && !over_bar) level.interface.PopupHide();
  // Parked over the bar it is not seen, but still takes what comes above the bar: a hand that drags the
  // magnifier up faster than the loupe's step lets go over the room, and is answered there.
  scene[LOUPE].SetVisible(!over_bar).SetInput(true);
  if (!over_bar) seen_ = true;
  ShowInBar(over_bar);
}

bool Loupe::Follow() const {
  const Vec2 pointer = level.engine.pointer.Position();
  const Object loupe = scene[LOUPE];
  loupe.SetScreenPos(pointer);
  // A press anywhere above the bar puts the loupe down there, also one that comes before the loupe has
  // caught up with the pointer: between two of its steps the hand may have moved on.
  loupe.SetInputRect(Rect{-engine::WIDE_MARGIN - pointer.x, -pointer.y, engine::WIDE_WIDTH, BAR_TOP});
  const bool over_bar = pointer.y > BAR_TOP;
  for (const HiddenFlower& flower : HIDDEN_FLOWERS) {
    const Object hidden = scene[flower.Hidden()];
    if (over_bar || !Reveals(flower)) {
      hidden.SetCrop(NOTHING);
      continue;
    }
    const Vec2 lens = scene[LENS].PosIn(flower.Hidden());
    constexpr double HALF = LOUPE_WINDOW / 2;
    hidden.SetCrop(Rect{lens.x - HALF, lens.y - HALF, LOUPE_WINDOW, LOUPE_WINDOW});
  }
  return over_bar;
}

void Loupe::ClickLoupe() {
  // What the lens shows is judged where the press is, with the loupe out there: a quick hand that drags the
  // magnifier up lets go before the loupe, hidden while over the bar, has come out over the room.
  Follow();
  scene[LOUPE].SetVisible(true);
  bool found = false;
  bool hides_here = false;  // a flower still to be found in this room
  const std::string room = level.room_switcher.GetCurrentRoom().value_or("");
  for (const HiddenFlower& flower : HIDDEN_FLOWERS) {
    if (room == "rm_" + flower.room && !Done(flower.Found())) hides_here = true;
    // Only the room that hides the flower hands it out.
    if (!Reveals(flower) || !level.step_table.CanStart(flower.Taken())) continue;
    // A find takes down what an earlier miss said, before the flower's own word.
    level.interface.HideRemark();
    level.progress.SetEventDone(flower.Found());
    level.event_queue.CallEventHandler(flower.Found());
    level.step_table.Start(flower.Taken());
    found = true;
  }
  // Put away where it showed nothing, it says so, and whether this room is still worth a look; let go before
  // its lens was ever seen over the room, as by a quick drag, she says too how it is held up to look.
  if (!found && hides_here && !seen_) {
    Remark("bbt_miraclemagnifier_nothing_yet_unseen");
  } else if (!found) {
    Remark(hides_here ? "bbt_miraclemagnifier_nothing_yet" : "bbt_miraclemagnifier_nothing");
  }
  level.audio.StopAudio(Channel::ENV, SoundPath(HUM));
  scene[TIMER].StopPlaying().SetTime(LOUPE_STEP);
  scene[LOUPE].SetInput(false);
  Run(Finishes(InOrder({Animates(LOUPE, Track::ALPHA, {{0, LINEAR, 1.0}, {0.2, LINEAR, 0.0}}), Sets([this] {
                          scene[LOUPE].Detach();
                          scene[TIMER].Detach();
                        })})));
  ShowInBar(true);
}

void Loupe::PutAway() {
  level.audio.StopAudio(Channel::ENV, SoundPath(HUM));
  scene[TIMER].StopPlaying().SetTime(LOUPE_STEP).Detach();
  scene[LOUPE].Stop(Track::ALPHA).SetInput(false).Detach();
  ShowInBar(true);
}

bool Loupe::Reveals(const HiddenFlower& flower) const {
  const std::string room = level.room_switcher.GetCurrentRoom().value_or("");
  return room == "rm_" + flower.room && level.item_drops.ApplyObj(flower.Hidden(), LENS, DropPlace::ROOM);
}

void Loupe::ShowInBar(bool on) const { scene[MAGNIFIER].SetVisible(on).SetInput(on); }

}  // namespace game::levelext
