/*
 * Runs the frame round a puzzle: entering opens its win record, shows the buttons and starts the
 * recharges from their stored shares, and leaving writes the shares back and hides the buttons. In
 * between, skip and reset reach the puzzle's host under its step name "win_<puzzle>". The name
 * given at entry stays in current_mg_ until the frame is closed, and MiniGameHide closes it only
 * for a win that has been started and is not yet done.
 */
#include "game/rules/mini_game_frame.h"

#include "game/interface/frame/interface.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/achievements.h"
#include "game/rules/remarks.h"
#include "game/rules/tutorial.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"

namespace game {
namespace {

// It has the puzzle help, with a recharge of its own.
bool IsSuperPuzzle(const std::string& name) { return Contains(name, "superpuzzle"); }

// The share of a recharge that is still to run.
double StoredShare(const Value& record, std::string_view field) {
  // Without a stored number the whole recharge, 1, is still to run.
  return record.Get(field).Number(0, 1).value_or(1);
}

}  // namespace

bool MiniGameFrame::MiniGameShow(const std::optional<std::string>& name) {
  const std::string puzzle = NameOr(name);
  const std::string win = "win_" + puzzle;
  level.achievements.PassingMgStart(puzzle);
  current_mg_ = puzzle;
  level.handheld.ReportScene(win, SceneStatus::OPEN);

  // Read before SetEventStart marks the step, as the answer is also what the method returns.
  const bool first_entry = !level.progress.IsEventStart(win);
  if (first_entry) {
    level.progress.SetEventStart(win);
    Value& record = level.progress.EditRecord(win);
    // The full share is written first because the Recharge calls below read it back from this
    // record.
    record["skiptimer"] = 1;
    if (IsSuperPuzzle(puzzle)) record["puzzletimer"] = 1;
  }

  level.audio.PlaySfx("aud_mgenter_sfx");
  Interface& hud = level.interface;
  hud.ShowPuzzleButtons(true);
  hud.Recharge(Recharger::SKIP, StoredShare(level.progress.Record(win), "skiptimer"));
  if (IsSuperPuzzle(puzzle))
    hud.Recharge(Recharger::PUZZLE_HELP, StoredShare(level.progress.Record(win), "puzzletimer"));
  return first_entry;
}

bool MiniGameFrame::MiniGameHide(const std::optional<std::string>& name) {
  const std::string puzzle = NameOr(name);
  const std::string win = "win_" + puzzle;
  level.achievements.PassingMgStop(puzzle);
  // A puzzle already won leaves here with its buttons up and current_mg_ still set; the
  // achievements have been told of the stop either way.
  if (!level.progress.IsEventStart(win) || level.progress.IsEventDone(win)) return false;

  SaveRecharge(puzzle);
  Interface& hud = level.interface;
  hud.ShowPuzzleButtons(false);
  current_mg_.reset();
  return true;
}

void MiniGameFrame::SaveRecharge(const std::string& name) {
  Value& record = level.progress.EditRecord("win_" + name);
  // A replay's skip is charged at every entry.
  const bool replay = level.progress.Current() == ProgressType::SCR;
  record["skiptimer"] = replay ? 0 : level.interface.RechargeLeft(Recharger::SKIP);
  if (IsSuperPuzzle(name)) record["puzzletimer"] = level.interface.RechargeLeft(Recharger::PUZZLE_HELP);
}

void MiniGameFrame::ButtonSkipClick(bool skip_ready) {
  // Both refusals return before anything is changed, so a press that is turned down costs no
  // recharge.
  if (!level.game_mode_rules.Allows(Aid::SKIP)) return level.interface.DialogShow("str_skip_hardcore");
  if (!skip_ready) return level.interface.DialogShow("hnt_not_ready");
  level.audio.PlaySfx("aud_skip_mg");

  const std::string win = "win_" + NameOr(current_mg_);
  if (level.progress.HasRecord(win)) level.progress.EditRecord(win)["skip_clk"] = true;
  level.remarks.Outlive(false);  // what was said of the play that is skipped
  if (PuzzleHost* host = Host()) {
    host->StopActions(win);
    host->Skip(win);
  }

  // This is reached without a host too, so the recharge is spent and the tutorial page marked in
  // that case as well.
  level.interface.Discharge(Recharger::SKIP);
  level.tutorial.TutorialSetShown(TutorialPage::SKIP_AND_RESET);
}

void MiniGameFrame::ButtonResetClick() {
  level.audio.PlaySfx("aud_reset_mg");
  if (PuzzleHost* host = Host()) {
    const std::string win = "win_" + NameOr(current_mg_);
    host->StopActions(win);
    host->Reset(win);
  }
}

void MiniGameFrame::ButtonInfoClick() {
  std::string puzzle = NameOr(current_mg_);
  const auto zone = level.zoom_zones.GetCurrentSubRoom();
  // A zone open over an ordinary room names the puzzle in place of current_mg_. In an "mg_" room
  // the stored name stands, even with a zone open.
  if (zone && !level.room_switcher.GetCurrentRoom().value_or("").starts_with("mg_"))
    puzzle = GetObjectName(*zone);

  Room* room = level.level_loader.FindRoom("mg_" + puzzle);
  const auto phase = room ? room->GetInfo() : std::nullopt;
  // The room above is looked up with any replay suffix still on, but the text drops it, so a
  // replay shares the rules of the first play. A phase p makes the key "ifo_<puzzle>_p"; no room
  // or no phase leaves "ifo_<puzzle>".
  const std::string rules = Format("ifo_{}", WithoutReplaySuffix(puzzle));

  level.interface.RulesShow(phase ? Format("{}_{}", rules, *phase) : rules);
  level.audio.PlaySfx("aud_info_mg");
  level.tutorial.TutorialSetShown(TutorialPage::INFO_BUTTON);
}

std::string MiniGameFrame::NameOr(const std::optional<std::string>& name) const {
  return name.value_or(GetObjectName(level.room_switcher.GetCurrent()));
}

PuzzleHost* MiniGameFrame::Host() const {
  // A current inventory item takes precedence over the room behind it. The result can be null, so
  // callers test it before use.
  if (!level.interface.GetCurrentInv().empty()) return level.level_loader.CompositeItems();
  return level.level_loader.FindRoom(level.room_switcher.GetCurrent());
}

}  // namespace game
