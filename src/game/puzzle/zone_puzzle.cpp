#include "game/puzzle/zone_puzzle.h"

#include "engine/strings.h"
#include "game/kernel/progress.h"
#include "game/rules/achievements.h"
#include "game/rules/hints.h"
#include "game/rules/mini_game_frame.h"
#include "game/rules/remarks.h"
#include "game/services/cursor.h"

namespace game {

ZonePuzzle::ZonePuzzle(Level& level, Steps& room, std::string word, Names needs)
    : Module(level), Stagecraft(level), room_(room), word_(std::move(word)), needs_(std::move(needs)) {}

void ZonePuzzle::Init(Zone zone, Callback loc) {
  zone_ = zone;
  // It needs no target: in its view the puzzle's buttons stand in the hint's place.
  level.hints.Add(WinStep(), room_.PlaceOf(zone).hint).type = HintType::CLICK;
  room_.OnDone(WinStep(), zone, std::move(loc), [this] { ShowWon(); });
  if (!zone) room_.HostInRoom(*this);
  InitPuzzle();
}

void ZonePuzzle::PreOpen() {
  if (!Done(WinStep()) && !unrecorded_) Restore();
  if (zone_) Begin();
}

void ZonePuzzle::Open() {
  if (!zone_) Begin();
}

void ZonePuzzle::PreClose() {
  StopOwnActions();
  if (InPlay()) level.mini_game_frame.MiniGameHide(word_);
}

void ZonePuzzle::Begin() {
  if (InPlay()) level.mini_game_frame.MiniGameShow(word_);
}

void ZonePuzzle::Win(const Action& finale, Callback then) {
  WinUnrecorded(finale, [this, then] {
    RecordWin();
    engine::Run(then);
    // The heroine's word on what the solved puzzle has given, where she has one.
    const std::string solved = "bbt_" + word_ + "_solved";
    if (level.engine.strings.Has(solved)) level.remarks.ShowBbt(solved);
  });
}

void ZonePuzzle::WinUnrecorded(const Action& finale, Callback then) {
  // Solved, it has nothing left to explain, reset or skip: the frame's buttons go before the finale plays.
  level.mini_game_frame.MiniGameHide(word_);
  Locked(finale, [this, then] {
    unrecorded_ = true;
    level.achievements.PassingMgWin(word_);
    engine::Run(then);
  });
}

void ZonePuzzle::RecordWin() { room_.Complete(WinStep()); }

void ZonePuzzle::OnPress(const std::string& object, Callback press) const {
  level.cursor.SetOnHover(scene[object].OnPress(std::move(press)), CURSOR_HAND);
}

const Value& ZonePuzzle::Record() const { return level.progress.Record(WinStep()); }

Value& ZonePuzzle::EditRecord() { return level.progress.EditRecord(WinStep()); }

}  // namespace game
