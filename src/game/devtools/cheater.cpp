/*
 * Runs the developer console of a level: it turns keys, panel buttons and typed script lines into
 * actions on the level, and shows the current room and lock state. A key notice from the engine's
 * bus reaches HotKey, which offers it to ChainA, ChainB and ChainC in that order; review mode and
 * the layout marker decide which of them see it. The buttons go through ButtonDown, which keeps at
 * most one of the three lists open. A typed line is read by the engine's layouts and can call the
 * operations registered in DefineOperations. The bot, the quick menu and review mode are owned
 * here and do their own work; the switches in this class are plain members that flip on each
 * press.
 */
#include "game/devtools/cheater.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/devtools/bot.h"
#include "game/devtools/console_keyboard.h"
#include "game/devtools/console_look.h"
#include "game/devtools/quick_menu.h"
#include "game/devtools/review_mode.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_video.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/mini_game_frame.h"
#include "game/services/cursor.h"

namespace game {

using engine::Kind;

Cheater::Cheater(Level& level, CheaterSettings settings) : level(level), settings_(settings) {
  review_ = std::make_unique<ReviewMode>(level, *this);
  Build();
  quick_ = std::make_unique<QuickMenu>(level);
  currentroom_ = level.room_switcher.GetCurrent();
  UpdateRoom(currentroom_);
  // This only stores callbacks, and they look up bot_ when called, so it can run before the bot is
  // made. The bot operations must not be called until the constructor is through.
  DefineOperations();
  bot_ = std::make_unique<Bot>(level);
  auto& bus = level.engine.bus;
  // The subscriptions come last, so that no key can reach HotKey while quick_ or bot_ is still
  // null.
  subscriptions_.push_back(
      bus.Subscribe<engine::ConsoleToggleNotice>([this](const auto&) { HandleAltF1(); }));
  subscriptions_.push_back(
      bus.Subscribe<engine::ConsoleKeyNotice>([this](const auto& notice) { HotKey(notice.key); }));
}

Cheater::~Cheater() {
  // The bot goes first, while the rest of the console still stands, because its destructor puts
  // back what a run changed in the engine.
  bot_.reset();
  review_->End();
  level.scene.Delete({CHEATER_ROOT});
}

// An empty name keeps the last known room on show; the subroom text is cleared in either case.
void Cheater::UpdateRoom(const std::string& room) {
  if (!room.empty()) currentroom_ = room;
  level.scene["txt_cheater_current_room"].SetRawText(currentroom_);
  level.scene["txt_cheater_current_subroom"].SetRawText("");
}

void Cheater::StartUpdateSubroom(const std::string& zone) {
  subroom_ = zone;
  // The callback reads subroom_ when it fires, not the zone of its own call, so after two quick
  // calls the text shows the later zone.
  level.scene["tmr_cheater_subroom"].StartTimer(
      0.625, [this] { level.scene["txt_cheater_current_subroom"].SetRawText(subroom_); });
}

void Cheater::SetLock(bool locked) {
  level.scene["spr_cheater_current_lock"].SetTint(locked ? engine::Color{1, 0, 0} : engine::Color{0, 1, 0});
}

// HotKey does not look at on_screen_, so hiding the console does not by itself switch off its
// keys.
void Cheater::HandleAltF1() {
  on_screen_ = !on_screen_;
  level.scene[CHEATER_ROOT].SetEnabled(on_screen_);
}

// The marker is looked at once in the console's life; a change counts from the next level.
bool Cheater::IsLdCheater() {
  if (!marker_width_) {
    // A missing marker is stored as width 0, which also counts as looked at. The width is compared
    // exactly, so the scaled size must equal the setting with no tolerance.
    const engine::Object marker = level.scene["editor_super_cheater"];
    marker_width_ = marker.Exists() ? marker.DrawnSize().x * marker->scale.x : 0;
  }
  return level.engine.facts.editor_build && *marker_width_ == settings_.layout_marker_width;
}

bool Cheater::ReviewOn() const { return review_->On(); }

// ---- Hot keys

void Cheater::HotKey(int code) {
  // Typing into the script line or a note is not a command.
  if (!level.engine.pointer.Focused().empty() && code != engine::KEY_PAUSE && code != engine::KEY_F12) return;
  // ChainA and ChainB are closed during review, and ChainB gets only what ChainA did not take.
  // ChainC comes last and sees each key that passed the focus check, so the key that toggles
  // review is still judged by the other two in the old mode.
  bool handled = false;
  if (!review_->On()) ChainA(code, handled);
  if (!handled && !review_->On() && IsLdCheater()) ChainB(code);
  ChainC(code);
}

void Cheater::ChainA(int code, bool& handled) {
  // Set up front so that each case can simply return; only a key without a case falls out of the
  // switch and is handed on. An 'S' that comes during the block, or a 'W' outside the intro,
  // therefore still counts as taken.
  handled = true;
  switch (code) {
    case 'T': return bot_->KeyT();
    case 'Q': return Step();
    case engine::KEY_ENTER: return bot_->StepHo();
    case 'S':
      if (skip_blocked_) return;
      SkipVideo();
      // One skip per 1.5 seconds, so that a repeated 'S' does not run through several videos in a
      // row.
      skip_blocked_ = true;
      level.scene["tmr_cheater_skip"].StartTimer(1.5, [this] { skip_blocked_ = false; });
      return;
    case 'W':
      if (level.engine.facts.editor_build && level.room_switcher.GetCurrent() == "rm_intro") {
        level.interface.DialogVideoHide();
        level.room_switcher.GotoRoom("rm_menu");
      }
      return;
  }
  handled = false;
}

void Cheater::ChainB(int code) {
  if (code == engine::KEY_ALT) {
    // Alt is a prefix, not a held key: Alt and then '3' calls quick entry 3, and a second Alt
    // cancels it. Whatever other key arrives here uses the prefix up and still goes through the
    // switch below, so Alt and then Space skips the puzzle. '0' calls nothing.
    alt_prefix_ = !alt_prefix_;
  } else if (std::exchange(alt_prefix_, false)) {
    if (code > '0' && code <= '9') quick_->Call(code - '0');
  }
  switch (code) {
    case engine::KEY_SPACE: return SkipPuzzle();
    case engine::KEY_PAGE_UP: return OneStepBack();
    case engine::KEY_PAGE_DOWN: return SingleExecute();
    case engine::KEY_DELETE: return RunUpToRoom();
    case engine::KEY_NUM_LOCK: return SlowMotion();
    case engine::KEY_END: return RestartLevel();
    case engine::KEY_HOME: return level.kernel.LevelSwitch("levelext");
    case engine::KEY_SCROLL_LOCK: return HudToggle();
    case 0: insert_fast_executer = !insert_fast_executer; return;
    case 'C':
      keycodes_logging_off_ = !keycodes_logging_off_;
      return level.kernel.LogStamped(keycodes_logging_off_ ? "keycodes_logging_off" : "keycodes_logging_on");
    case engine::KEY_SHIFT:
      // Shift is a switch too: one press makes the steps in Track ten times larger until the next
      // press.
      track_times_ten_ = !track_times_ten_;
      return level.kernel.LogStamped(track_times_ten_ ? "track_shift_on" : "track_shift_off");
    default: return Track(code);
  }
}

void Cheater::ChainC(int code) {
  switch (code) {
    case engine::KEY_PAUSE:
    case engine::KEY_F12: return review_->Toggle();
    case 107:
    case 187: return review_->MarkUp();
    case 109:
    case 189: return review_->MarkDown();
  }
}

// A room with several puzzles picks the one to skip by its win step.
void Cheater::SkipPuzzle() {
  const auto& mg = level.mini_game_frame.CurrentMg();
  if (!mg) return;
  const std::string panel = level.interface.GetCurrentInv();
  if (!panel.empty()) {
    // With an inventory panel open the puzzle belongs to the chapter's items room: for chapter
    // "ch1" and puzzle "x", room "ch1_inv" skips "win_x". The current room is not tried in that
    // case, even when no items room is found.
    const std::string chapter =
        level.progress.Current() ? level.profile.GetChapter(*level.progress.Current()).chapter : "";
    if (Room* items = level.level_loader.FindRoom(chapter + "_inv")) items->Skip("win_" + *mg);
    return;
  }
  if (Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent())) room->Skip("win_" + *mg);
}

void Cheater::RestartLevel() {
  if (!level.progress.Current()) return;
  level.kernel.LevelSwitch(level.profile.GetChapter(*level.progress.Current()).chapter);
}

void Cheater::SlowMotion() {
  // Unset counts as off, so the first press slows the game down. Switching off writes scale 1 and
  // does not bring back a scale set before.
  slow_motion_ = slow_motion_.value_or(0) == 1 ? 0 : 1;
  if (*slow_motion_ == 1) {
    level.engine.SetTimeScale(0.2);
    level.kernel.LogStamped("SlowMotion speed >> 0.2");
  } else {
    level.engine.SetTimeScale(1);
    level.kernel.LogStamped("SlowMotion disabled");
  }
}

void Cheater::HudToggle() {
  // The log tells the state before the toggle: the first press writes "HUD " with nothing after it
  // and hides the HUD, the second writes "HUD 0" and shows it.
  level.kernel.LogStamped(Format("HUD {}", hud_shown_ ? (*hud_shown_ ? "1" : "0") : ""));
  const bool show = !hud_shown_.value_or(true);
  level.interface.ShowWholeHud(show, true);
  level.scene["int_pause"].SetVisible(show);
  hud_shown_ = show;
}

void Cheater::Track(int code) {
  if (code == 'Z') {
    // The first 'Z' picks index 0 and later ones go round: with three names 0, 1, 2, 0. The list
    // must not be empty, since both the remainder and the lookup depend on it.
    tracked_ = tracked_ ? (*tracked_ + 1) % track_objs_.size() : 0;
    return LogTrackedObject(">>");
  }
  if (!tracked_) return;
  const engine::Object object = level.scene[track_objs_[*tracked_]];
  if (code == 'X' && level.engine.facts.editor_build && object.Exists()) return LogTrackedObject("||");
  if (!object.Exists()) return;
  // A press moves by 1 or turns by 0.01, or by 10 and 0.1 with the Shift switch on.
  const double times = track_times_ten_ ? 10 : 1;
  switch (code) {
    case 105: object.SetAngle(object->angle - 0.01 * times); break;
    case 99: object.SetAngle(object->angle + 0.01 * times); break;
    case 104: object.SetY(object->pos.y - times); break;
    case 98: object.SetY(object->pos.y + times); break;
    case 100: object.SetX(object->pos.x - times); break;
    case 102: object.SetX(object->pos.x + times); break;
  }
}

// Needs tracked_ to be set; Track sees to that before both calls. A name missing from the scene
// keeps its index, so the next 'Z' goes on to the following name.
void Cheater::LogTrackedObject(const std::string& first) const {
  const engine::Object object = level.scene[track_objs_[*tracked_]];
  if (!object.Exists()) {
    return level.kernel.LogStamped(Format("Error: no such object <{}> press Z again", object.Name()));
  }
  level.kernel.LogStamped(Format("{} {} @ {} pos_x: {} pos_y: {} ang: {:.2f}", first, object.Name(),
                                 object.Parent(), object->pos.x, object->pos.y, object->angle));
}

// ---- Buttons

void Cheater::SkipVideo() {
  if (level.scene["int_dialog_video"].TakesInput()) level.interface.DialogVideoSkip();
}

void Cheater::SoundOnOff() {
  sound_on_ = !sound_on_;
  for (const auto channel : {engine::SoundChannel::SFX, engine::SoundChannel::ENV,
                             engine::SoundChannel::SOUNDTRACK, engine::SoundChannel::VOICE}) {
    // Switching on writes 0.7 to the listed channels, whatever their volumes were before.
    level.engine.SetVolume(channel, sound_on_ ? 0.7 : 0);
  }
}

void Cheater::ButtonDown(const std::string& panel) {
  // Read before the loop, which changes the visibility it depends on. With "room" open, a press on
  // "progress" hides the first and shows the second; a second press on "progress" closes it.
  const bool open = !level.scene[Format("cheater_{}_list", panel)]->visible;
  for (const std::string name : {"room", "progress", "execute"}) {
    const bool now = name == panel && open;
    level.scene[Format("cheater_{}_list", name)].SetVisible(now).SetInput(now);
    // Blue tells the open panel; red is the hover's.
    const engine::Object back = level.scene[Format("spr_cheater_{}_back", name)];
    engine::Color tint = back->tint;
    tint.b = now ? PANEL_OPEN.b : PANEL_CLOSED.b;
    back.SetTint(tint);
  }
  level.scene["cheater_close"].SetInput(open);
  if (!open) return;
  if (panel == "room") ShowRooms();
  if (panel == "progress") ShowProgress();
  if (panel == "execute") level.kernel.LogStamped("ShowConsole");
}

void Cheater::ButtonMouseEnter(const std::string& part, const std::string& name) {
  const engine::Object picture = level.scene[Format("spr_cheater_{}_{}", part, name)];
  engine::Color tint = picture->tint;
  // Only red is changed, so the blue that marks an open panel survives the hover.
  tint.r = 0;
  picture.SetTint(tint);
  level.cursor.Show(CURSOR_HAND);
}

void Cheater::ButtonMouseLeave(const std::string& part, const std::string& name) {
  const engine::Object picture = level.scene[Format("spr_cheater_{}_{}", part, name)];
  engine::Color tint = picture->tint;
  // The resting red is written here, not remembered from the enter, so a change of the resting
  // tint has to be made here as well.
  tint.r = name == "back" ? 0.9 : 1;
  picture.SetTint(tint);
  level.cursor.Show(CURSOR_DEFAULT);
}

void Cheater::ControlButtons(const std::map<std::string, int>& options) {
  for (const auto& [option, value] : options) {
    // Value 0 gives grey 0.5 and value 1 gives full white; dividing by 2.0 keeps the half that
    // integer division would drop.
    const double grey = 0.5 + value / 2.0;
    level.scene[Format("spr_cheater_{}_back", option)].SetTint({grey, grey, grey});
  }
}

void Cheater::ChangeMode() {
  is_ipad_ = !is_ipad_;
  HeightChange();
}

void Cheater::ConsoleDown() {
  level.kernel.LogTrace("ConsoleDown");
  // Copied before the run, because the script may change the field and the log should show what
  // was typed.
  const std::string text = level.scene["ted_cheater_execute"].ShownText();
  ExecuteScriptLine();
  level.kernel.LogTrace(Format("Code executed: {}", text));
}

void Cheater::Close() {
  for (const std::string name : {"room", "progress", "execute"}) {
    // ButtonDown on a visible list closes it and also turns off the input of "cheater_close". One
    // call is enough, as no two lists are open together.
    if (level.scene[Format("cheater_{}_list", name)]->visible) return ButtonDown(name);
  }
}

// ---- The script line: calls of the operations that the layouts and the console define, nothing else.

void Cheater::ReviewTextEditingDone() {
  // The end of text editing serves both uses: a note under edit is finished, and otherwise the
  // text runs as a script.
  if (review_->Editing()) return review_->FinishNote();
  ExecuteScriptLine();
}

void Cheater::ExecuteScriptLine() {
  const std::string text = level.scene["ted_cheater_execute"].ShownText();
  const auto script = level.engine.layouts.ReadScript(text);
  // Text that cannot be read as a script is logged and nothing of it runs.
  if (!script) return level.kernel.LogStamped(Format("ERROR console can't execute '{}'", text));
  (*script)("ted_cheater_execute");
}

void Cheater::ConsoleClearDown() {
  level.scene["ted_cheater_execute"].SetRawText("");
  level.kernel.LogStamped("ConsoleClearDown");
}

// Layouts and typed lines call these by name, so renaming one breaks the scripts that use it.
void Cheater::DefineOperations() {
  engine::Layouts& layouts = level.engine.layouts;
  layouts.Define("cheater.Step", [this](const engine::OperationCall&) { Step(); });
  layouts.Define("cheater.InsertFastExecuterFunc",
                 [this](const engine::OperationCall& call) { InsertFastExecuterFunc(call.Text(0)); });
  layouts.Define("cheater.AddInGameDoneOrder",
                 [this](const engine::OperationCall& call) { AddInGameDoneOrder(call.Text(0)); });
  layouts.Define("cheater.LogTrace",
                 [this](const engine::OperationCall& call) { level.kernel.LogStamped(call.Text(0)); });
  layouts.Define("cheater.BbtPrg",
                 [this](const engine::OperationCall& call) { quick_->BbtPrg(call.Text(0)); });
  layouts.Define("cheater.BotStop", [this](const engine::OperationCall&) { bot_->Stop(); });
  layouts.Define("cheater.BotRestartCurrentLevel",
                 [this](const engine::OperationCall&) { bot_->RestartCurrentLevel(); });
  layouts.Define("cheater.GotoRoom",
                 [this](const engine::OperationCall& call) { level.room_switcher.GotoRoom(call.Text(0)); });
}

}  // namespace game
