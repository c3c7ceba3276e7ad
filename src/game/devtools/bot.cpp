/*
 * Plays a level without a player, by pressing, dragging and sending keys as the progress graph and
 * its hint records direct. Step takes the first undone row of the graph, DoEntry walks to its
 * place, and DoAtPlace does what the record's type asks. A branch of a step ends by setting a
 * timer for the next Step or by stopping the run, so one action is tried at a time and its effect
 * is judged afresh on the next step. Failed attempts are noticed by counting repeats, of steps,
 * presses and locked checks, and these counters are cleared by Start. Start also changes the time
 * scale and two pointer rules, which Finish or the destructor must put back.
 */
#include "game/devtools/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_button_hint.h"
#include "game/interface/int_dialog_character.h"
#include "game/interface/int_dialog_video.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/step_table.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/dialogue.h"
#include "game/rules/hints.h"
#include "game/rules/mini_game_frame.h"
#include "game/services/locks.h"

namespace game {
namespace {

using engine::Event;
using engine::Kind;

// Delay makes its timers under this group, so the constructor must create it before anything asks
// for a delay.
constexpr char TIMERS[] = "bot_timers";
constexpr char PROBE[] = "bot_cache_obj";
constexpr char PET_USE[] = "obj_int_pet_use";
constexpr char CREDITS[] = "rm_credits";
constexpr char REPLAY_LEVEL[] = "levelscr";
constexpr Vec2 CENTRE{512, 384};
constexpr Vec2 OFF_SCREEN{9999, 9999};
// A carried object is dropped off the screen on the third step in a row that finds it in the hand.
constexpr int CARRIED_STEPS = 3;
// An object whose use is refused this many times has its input or draggable flag set on.
constexpr int REFUSALS_BEFORE_FORCE = 2;

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// "rm_grove": kind "rm", rest "grove". "zz_cenotaph_subzz": kind "zz", rest "cenotaph_subzz", second
// "cenotaph".
std::string KindOf(const std::string& name) { return name.substr(0, name.find('_')); }
// Gives "file_2" for "inv_file_2", and an empty string for a name without an underscore.
std::string RestOf(const std::string& name) {
  const auto cut = name.find('_');
  return cut == std::string::npos ? "" : name.substr(cut + 1);
}
// Gives "file" for "inv_file_2": the part between the first underscore and the second, or the end.
std::string SecondOf(const std::string& name) {
  const std::string rest = RestOf(name);
  return rest.substr(0, rest.find('_'));
}

// Accepts the text only if the whole of it is a finite number: "1.5" gives 1.5, while "1.5s" stops
// strtod before the end and gives nothing. "inf", "nan" and a number too large for a double are
// refused by isfinite.
std::optional<double> NumberIn(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Starts from the defaults of BotSettings and overwrites a field only when its key holds a usable
// text, so a missing key or a number that cannot be read leaves the default in force.
BotSettings BotSettings::Read(const std::function<std::string(std::string_view key)>& text) {
  BotSettings settings;
  const auto flag = [&](std::string_view key, bool& field) {
    const std::string value = text(key);
    // Any text but exactly "true" turns the flag off, "1" and "True" included; an empty text
    // leaves it as it was.
    if (!value.empty()) field = value == "true";
  };
  const auto number = [&](std::string_view key, double& field) {
    if (const auto value = NumberIn(text(key))) field = *value;
  };
  const auto count = [&](std::string_view key, int& field) {
    // The clamp comes before the cast, since casting a double beyond the range of int is
    // undefined. The fraction is cut off: "2.9" gives 2.
    if (const auto value = NumberIn(text(key))) field = static_cast<int>(std::clamp(*value, -1e9, 1e9));
  };
  flag("bot.no_hint_skip", settings.no_hint_skip);
  number("bot.step_wait", settings.step_wait);
  count("bot.clicks_before_fake", settings.clicks_before_fake);
  count("bot.clicks_before_stop", settings.clicks_before_stop);
  count("bot.game_lock_check_max", settings.game_lock_check_max);
  count("bot.game_prg_repiats_count", settings.progress_repeats);
  count("bot.use_place_clicks", settings.use_place_clicks);
  flag("bot.allow_skip", settings.allow_skip);
  count("bot.screenshot_steps_wait", settings.screenshot_steps_wait);
  flag("bot.hint_on_step", settings.hint_on_step);
  number("bot.hint_screenshot_time", settings.hint_screenshot_time);
  count("bot.all_objs_touch", settings.all_objs_touch);
  number("bot.speed", settings.speed);
  number("bot.start", settings.start);
  return settings;
}

Bot::Bot(Level& level) : level(level) {
  settings_ = BotSettings::Read([&level](std::string_view key) { return level.engine.config.Text(key); });
  level.scene.Create(Kind::GROUP, TIMERS, engine::APPLICATION_ROOT);
  RegisterBotHandlers(level, *this);
  if (settings_.start > 0) AutoStart();
}

// A level switch in the middle of a run ends it here: nothing of it stays in the engine.
Bot::~Bot() {
  // swapped_ is still set only when no Finish has run since Start, so a finished run is not undone
  // twice.
  if (swapped_) {
    level.engine.pointer.SetDropRefusal(true);
    level.engine.pointer.SetScriptDrags(true);
  }
  if (scale_before_) level.engine.SetTimeScale(*scale_before_);
  level.scene.Delete({TIMERS, PROBE});
  step_now_ = false;
}

// Runs func once after the given time; a negative time counts as 0. The counter gives each timer a
// name of its own, such as tmr_bot_1 and tmr_bot_2, so several delays can be pending together.
// Objects may vanish before func runs, so a callback should look them up by name again.
void Bot::Delay(double seconds, std::function<void()> func) {
  const engine::Object timer = level.scene.Create(Kind::TIMER, Format("tmr_bot_{}", ++delays_), TIMERS);
  timer.StartTimer(std::max(seconds, 0.0), [timer, func = std::move(func)] {
    timer.Delete();
    func();
  });
}

void Bot::Log(const std::string& text) const { level.engine.log.Write(LOG_PREFIX + text); }

void Bot::Lock(bool on) { level.locks.CustomLock(on, LOCK_NAME); }

void Bot::StepWait() {
  Delay(settings_.step_wait, [this] { Step(); });
}

// ---- Start and stop

void Bot::AutoStart() {
  Delay(0.5, [this] {
    if (!level.room_switcher.GetCurrentRoom()) {
      // With no room shown yet, a function key is pressed in place of Start: a setting of 1 gives
      // KEY_F1 and 3 gives KEY_F1 + 2. This branch begins no run itself.
      level.engine.Key(engine::KEY_F1 - 1 + static_cast<int>(settings_.start));
    } else {
      Start();
    }
  });
}

void Bot::KeyT() {
  // These flags together mean a Step that was entered and did not reach its end. Clearing both
  // makes the next line begin a new run, where it would otherwise only stop the broken one.
  if (start_now_ && step_now_ && !step_now_ended_) start_now_ = step_now_ = false;
  start_now_ ? Stop() : Start();
}

void Bot::Start() {
  // After a stop between two steps the timer of the next one is still pending, and step_now_ stays
  // true until it fires. Starting before then would leave two step loops running side by side, so
  // the call is ignored.
  if (start_now_ || step_now_) return;
  // The replay level's graph is a list of scenes to open, not a story to play.
  if (level.kernel.LevelName() == REPLAY_LEVEL) return Log("BotStart: not in the replay level");
  level.interface.InventoryAutoHideSet(false);
  // Rebuilt for each run from the scene's gates; zones join the graph later, when a walk first
  // needs them.
  MakeGateConnections();
  click_chain_.clear();
  step_chain_log_.clear();
  inv_obj_showed_.reset();
  shown_for_.reset();
  locked_count_ = use_place_clicks_ = carried_steps_ = screenshot_counter_ = 0;
  touched_.clear();
  activator_.clear();
  hint_last_place_.reset();
  hint_last_prg_.reset();
  no_hint_skips_.clear();
  start_now_ = true;
  outcome_ = BotOutcome::RUNNING;
  // An earlier value is kept, because a run begun again by KeyT without a Finish would otherwise
  // save the bot's own speed as the one to restore.
  if (!scale_before_) scale_before_ = level.engine.TimeScale();
  level.engine.SetTimeScale(settings_.speed);
  level.kernel.LogStamped(Format("BotStart speed {} room {}", settings_.speed,
                                 level.room_switcher.GetCurrentRoom().value_or("")));
  Log("BotStart");
  level.engine.pointer.SetDropRefusal(false);
  level.engine.pointer.SetScriptDrags(false);
  // Tells Finish and the destructor that the two pointer rules above have to be switched back on.
  swapped_ = true;
  Step();
}

void Bot::Stop() { Finish(BotOutcome::STOPPED); }

void Bot::StopAfter(BotOutcome outcome) { Finish(outcome); }

// The one way out of a run short of destroying the bot. It only lowers start_now_; a pending timer
// still calls Step once, which then sees the flag and clears step_now_.
void Bot::Finish(BotOutcome outcome) {
  Log("BotStop");
  start_now_ = false;
  outcome_ = outcome;
  level.engine.bus.Send(BotEndNotice{outcome});
  MakeScreenshot();
  if (swapped_) {
    level.engine.pointer.SetDropRefusal(true);
    level.engine.pointer.SetScriptDrags(true);
    swapped_ = false;
  }
  // With no saved scale the game goes back to 1. The reset lets the next Start save the scale
  // afresh.
  level.engine.SetTimeScale(scale_before_.value_or(1));
  scale_before_.reset();
  Lock(false);
  const bool failed = outcome != BotOutcome::ENDED && outcome != BotOutcome::STOPPED;
  // Only a run with bot.start set closes the program. ENDED and STOPPED give exit code 0, and the
  // other outcomes give 1, so a calling script can tell a failed run.
  if (settings_.start > 0) level.engine.RequestQuit(failed ? 1 : 0);
}

void Bot::Tell(BotDeed deed, const std::string& what) const {
  level.engine.bus.Send(BotDeedNotice{deed, what});
}

void Bot::RestartCurrentLevel() {
  // The chapter is read before the stop and the switch. Without a current profile type, or with an
  // empty chapter name, the run is stopped and no level is switched.
  const auto type = level.progress.Current();
  const std::string chapter = type ? level.profile.GetChapter(*type).chapter : "";
  Stop();
  if (!chapter.empty()) level.kernel.LevelSwitch(chapter);
}

// ---- The step loop

void Bot::Step() {
  // A timer left over from a stopped run ends here. Clearing step_now_ is what allows Start to be
  // accepted again.
  if (!start_now_) {
    step_now_ = false;
    return;
  }
  step_now_ended_ = false;
  step_now_ = true;
  const auto next = GetNextProgresName();
  // The lambda lets each branch return early and still reach the lines below it, which mark the
  // step as ended.
  [&] {
    if (level.room_switcher.GetCurrentRoom() == CREDITS || level.room_switcher.GetCurrent() == CREDITS) {
      Log(Format("BotStep: the game is over; the last step done was '{}'", PreviousText()));
      return StopAfter(BotOutcome::ENDED);
    }
    if (IsGameLocked()) {
      // IsGameLocked has already counted this step, so with a maximum of 5 the first five locked
      // steps wait and the sixth asks the lock handler of the last step done. While that handler
      // returns true the bot goes on waiting, and it is asked again on each further locked step.
      if (locked_count_ <= settings_.game_lock_check_max) return StepWait();
      if (previous_ && ExecuteLockHandler(*previous_)) return StepWait();
      Log(Format("BotStep: the game stays locked (BOT_GAME_LOCK_CHECK_MAX); the last step done was {}",
                 PreviousText()));
      return StopAfter(BotOutcome::LOCKED);
    }
    // The handler can hold the step back for as long as it returns true. It runs before the repeat
    // check, so this waiting does not count towards being stuck.
    if (next && ExecuteForceHandler(*next)) {
      Log(Format("BotStep: waiting for ExecuteForceHandler for step {}", *next));
      return StepWait();
    }
    if (TryHint()) return StepWait();
    // This call also records the step, so it must run once per Step. Waits for a lock, a force
    // handler or a hint return above it and are not counted; the waits for a play or a carried
    // object below it are.
    if (IsStepChainLocked(next)) {
      Log(Format("BotStep: stuck on a step (BOT_GAME_PRG_REPIATS_COUNT); the last step done was {}",
                 PreviousText()));
      Tell(BotDeed::STUCK, *next);
      return StepSkip(*next);
    }
    // The step's play runs on without a lock, as a scene's last moments after its film: its place takes no
    // press meanwhile, and a player watches it end.
    if (next && level.step_table.Playing(*next)) return StepWait();
    if (carried_steps_ < CARRIED_STEPS && IsAnyObjDraging()) {
      // Steps one and two only wait, for a drop that is still under way. Step three lets the
      // object go off the screen. Should a fourth find it still carried, the outer test fails, the
      // counter goes back to 0 and the step is tried anyway.
      if (++carried_steps_ == CARRIED_STEPS) {
        Log(Format("BotStep: still holding an item? The last step was {}", previous_.value_or("FALSE")));
        MouseMove(OFF_SCREEN);
        MouseUp(OFF_SCREEN);
      }
      return StepWait();
    }
    carried_steps_ = 0;
    if (!next) {
      Log(Format("BotStep: no step is left to do; the last step done was '{}'", PreviousText()));
      // Steps set aside for want of a hint are still open: the chapter was not played out.
      return StopAfter(no_hint_skips_.empty() ? BotOutcome::ENDED : BotOutcome::FAILED);
    }
    level.kernel.LogTrace(Format("BotStep: {} in {}", *next, GetCurrentPlace()));
    DoEntry(*next);
    // Set after the attempt, whatever came of it. The lock handler is looked up under this name
    // when the game stays locked afterwards.
    previous_ = *next;
  }();
  step_now_ended_ = true;
  // A stop from inside the step leaves nothing waiting: T may start the bot again.
  if (!start_now_) step_now_ = false;
}

// Makes one attempt at a step: walks one hop if it is elsewhere, otherwise acts. Without a hint
// record only a step whose name starts with "opn_" can be worked out, from the name itself.
void Bot::DoEntry(const std::string& entry) {
  if (const auto record = Record(entry)) {
    const auto zone = level.zoom_zones.GetCurrentSubRoom();
    std::string place = record->zz.empty() ? record->room : record->zz;
    // The inner zone is the goal only while its outer zone is open. With room rm_a, zz zz_b and
    // subzz zz_c, the bot heads for zz_b from the room and for zz_c from within zz_b. Once in zz_c
    // the goal reads zz_b again, and TryGoTo accepts that as having arrived.
    if (!record->subzz.empty() && zone == record->zz) place = record->subzz;
    // Has to come before the walk, since the dialog lies on top of the gates that a walk would
    // press.
    if (level.interface.TopModal() == "int_dialog_ho") return WinDialogClick();
    if (TryGoTo(place)) return StepWait();
    DoAtPlace(entry, *record);
    TryMakeScreenshot();
    return;
  }
  if (entry.starts_with("opn_")) {
    // "opn_grove" stands for reaching "rm_grove", or "ho_grove" where no such room exists in the
    // scene. TryGoTo is false when the bot is already there, so a step still open at that point
    // goes to StepSkip.
    std::string room = "rm_" + RestOf(entry);
    if (!level.scene[room].Exists()) room = "ho_" + RestOf(entry);
    if (TryGoTo(room)) return StepWait();
    Log(Format("BotStep: cannot get to {} ({})", room, entry));
    return StepSkip(entry);
  }
  Log(Format("BotStep: no hint found for {}", entry));
  // The step is set aside once and GetNextProgresName then passes over it, so the run goes on with
  // later steps. It stays undone, which makes the run end as FAILED even if all the others are
  // done.
  if (settings_.no_hint_skip && !no_hint_skips_.contains(entry)) {
    no_hint_skips_.insert(entry);
    return StepWait();
  }
  StepSkip(entry);
}

void Bot::DoAtPlace(const std::string& entry, const HintRecord& record) {
  // A handler registered for the step has the first say, then the optional touching of everything
  // in the place. Only when both decline is the hint record followed.
  if (ExecuteActionHandler(entry) || TryTouch()) return StepWait();
  switch (record.type) {
    case HintType::GET:
      if (TryObjClick(record.get_obj)) return StepWait();
      Log(Format("BotStep: could not pick up the item of step {}", entry));
      return StepSkip(entry);
    case HintType::USE:
      // The step's name, not its record, decides that the pet is the thing to carry; it needs no
      // place in the inventory bar.
      if (Has(entry, "pet")) {
        if (TryPetUse(record.inv_obj, record.use_place)) return StepWait();
      } else {
        // False means the item was only now put in the bar, so its use waits for the next step.
        if (!InvObjShow(record.inv_obj)) return StepWait();
        // The place is first pressed by itself a set number of times, and then the item is dragged
        // onto it. With use_place_clicks at 2 the steps go press, press, drag, and then begin
        // again.
        if (TryUsePlaceClick(record.use_place) || TryObjUse(record.inv_obj, record.use_place))
          return StepWait();
      }
      Log(Format("BotStep: could not use the item of step {}", entry));
      return StepSkip(entry);
    case HintType::CLICK:
      if (entry.starts_with("win_")) {
        // TrySkipMg is false while no puzzle is open; the press on the place is then what opens
        // it, and a later step skips it.
        if (TrySkipMg(entry) || TryObjClick(record.use_place)) return StepWait();
        Log(Format("BotStep: could not open or skip the puzzle, or its win takes too long: {}", entry));
        return StepSkip(entry);
      }
      if (TryObjClick(record.use_place)) return StepWait();
      Log(Format("BotStep: could not press the place of step {}", entry));
      return StepSkip(entry);
    case HintType::WIN:
      if (record.zz.starts_with("ho_")) {
        // The key comes first and the win dialog is closed after it, within the same step;
        // WinDialogClick asks for the next step itself.
        level.engine.Key(engine::KEY_SPACE);
        return WinDialogClick();
      }
      if (record.zz.starts_with("mg_")) {
        if (TrySkipMg()) return StepWait();
        Log(Format("BotStep: could not skip the puzzle {}", entry));
        return StepSkip(entry);
      }
      Log(Format("BotStep: a win hint outside a scene or a puzzle: {}", entry));
      level.interface.DialogShow(Format("BotStep: a win hint outside a scene or a puzzle: {}", entry));
      return StopAfter(BotOutcome::FAILED);
  }
}

// The win dialog of a scene goes with a click anywhere, once its show is over.
void Bot::WinDialogClick() {
  // The bot's own lock is on during the second of waiting and has to be lifted before the click,
  // or it would take that click. No Step runs in between, so the bot does not count its own lock.
  Lock(true);
  Delay(1, [this] {
    Lock(false);
    MouseClick(CENTRE);
    StepWait();
  });
}

// The last resort for a step that cannot be done by pressing. A stack handler may rescue it;
// failing that, allow_skip marks the step done and runs its event handler as if it had been
// played; without allow_skip the run ends as GAVE_UP.
void Bot::StepSkip(const std::string& entry) {
  if (ExecuteStackHandler(entry)) return StepWait();
  if (settings_.allow_skip) {
    level.progress.SetEventDone(entry);
    level.event_queue.CallEventHandler(entry);
    Log(Format("BotStepSkip: completing step {} itself", entry));
    Tell(BotDeed::COMPLETED, entry);
    return StepWait();
  }
  Log(Format("BotStepSkip: could not do '{}', and stops", entry));
  StopAfter(BotOutcome::GAVE_UP);
}

// The order of the plan's rows decides: the first row neither done nor set aside is the next step.
// An empty result means that nothing is left to try.
std::optional<std::string> Bot::GetNextProgresName() const {
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    if (!level.progress.IsEventDone(row.name) && !no_hint_skips_.contains(row.name)) return row.name;
  }
  return std::nullopt;
}

std::optional<HintRecord> Bot::Record(const std::string& entry) const { return level.hints.Find(entry); }

// More than a query: it also skips a film, presses on through a character's dialog, and keeps the
// count of locked steps in a row. Calling it twice in one step would count that step twice.
bool Bot::IsGameLocked() {
  bool locked = false;
  if (level.interface.Find(WidgetId::LOCK)) {
    locked = level.interface.LockOn();
  } else {
    // Without the lock widget the answer is read from the scene itself: one child of int_lock that
    // takes input is enough.
    for (const std::string& child : level.scene["int_lock"].Children())
      locked = locked || level.scene[child]->input;
  }
  const engine::Object video = level.scene["int_dialog_video"];
  const engine::Object character = level.scene["int_dialog_character"];
  if (!locked && video.Exists() && video->input) {
    locked = true;
    const engine::Object skip = level.scene["obj_int_dialog_video_skip"];
    if (skip.Exists() && skip->input) {
      level.interface.DialogVideoSkip();
    }
  } else if (!locked && character.Exists() && character->input) {
    locked = true;
    // locked_count_ still holds the count before this step. With progress_repeats at 10, counts 0
    // to 4 press on through the dialog line by line, and from 5 on the whole dialog is skipped.
    if (locked_count_ < settings_.progress_repeats / 2) {
      MouseClick(CENTRE);
    } else {
      level.dialogue.DialogCharacterSkipClick();
    }
  }
  // One unlocked step clears the count, so only an unbroken lock can reach the limit in Step.
  locked_count_ = locked ? locked_count_ + 1 : 0;
  return locked;
}

// Stuck once the log ends with the entry N + 2 times in a row, whatever came before the run.
bool Bot::IsStepChainLocked(const std::optional<std::string>& entry) {
  // Without an entry nothing is recorded, and callers may use the entry freely once this returns
  // true.
  if (!entry) return false;
  step_chain_log_.push_back(*entry);
  // Counts back from the newest record and stops at the first other name, so a step that gave way
  // to another and came back starts again from 1.
  int run = 0;
  for (auto it = step_chain_log_.rbegin(); it != step_chain_log_.rend() && *it == *entry; ++it) ++run;
  return run > settings_.progress_repeats + 1;
}

// ---- Navigation

std::string Bot::ShownRoom() const {
  const std::string& shown = level.room_switcher.GetCurrent();
  return shown.empty() ? level.room_switcher.GetCurrentRoom().value_or("") : shown;
}

std::string Bot::GetCurrentPlace() const {
  // The innermost place wins: an open inventory panel hides the zone, and a zone hides its room.
  if (std::string panel = level.interface.GetCurrentInv(); !panel.empty()) return panel;
  if (const auto zone = level.zoom_zones.GetCurrentSubRoom()) return *zone;
  return ShownRoom();
}

// Gates are named by their ends: from "rm_hall" to "zz_chest" the name is "gzz_hall_chest", with
// the kind taken from the target.
std::string Bot::GateName(const std::string& from, const std::string& to) const {
  return Format("g{}_{}_{}", KindOf(to), RestOf(from), RestOf(to));
}

// Tells which of two joined rooms is nearer the start: b is a child of a when the "opn_" step of a
// comes first in the graph. If neither has such a row the answer is false, and no link is made on
// that ground.
bool Bot::IsRoomChild(const std::string& a, const std::string& b) const {
  const std::string opens_a = "opn_" + SecondOf(a);
  const std::string opens_b = "opn_" + SecondOf(b);
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    if (row.name == opens_a) return true;
    if (row.name == opens_b) return false;
  }
  return false;
}

// Builds the tree that Search walks. A gate makes a link only when it leads from the room opened
// earlier to the one opened later; gates back are used for walking, not for the shape. Rooms of
// other kinds get no pass of their own but enter as children or parents of an "rm" room.
void Bot::MakeGateConnections() {
  gates_.clear();
  const auto& rooms = level.level_loader.Plan().room_names;
  for (const std::string& room : rooms) {
    if (KindOf(room) != "rm") continue;
    // Gives a room without gates a node too, and leaves alone a parent that an earlier pass has
    // already set.
    gates_.try_emplace(room);
    for (const std::string& other : rooms) {
      if (other == room) continue;
      if (level.scene[GateName(room, other)].Exists() && IsRoomChild(room, other)) {
        gates_[room].childs.push_back(other);
        gates_[other].parent = room;
      }
      if (level.scene[GateName(other, room)].Exists() && IsRoomChild(other, room))
        gates_[room].parent = other;
    }
  }
  std::string text = "BotMakeGateConnections:";
  for (const auto& [place, node] : gates_) {
    text += Format(" {} <{}> [", place, node.parent.value_or(""));
    for (const std::string& child : node.childs) text += " " + child;
    text += " ]";
  }
  level.kernel.LogTrace(text);
}

// Hangs a zone under the first room that has a gate to it. A zone already in the graph is left as
// it is, and one without a gate stays out, so that no way to it is found.
void Bot::MakeZzGateConnections(const std::string& zone) {
  if (!zone.starts_with("zz") || gates_.contains(zone)) return;
  for (const std::string& room : level.level_loader.Plan().room_names) {
    if (!room.starts_with("rm") || !level.scene[GateName(room, zone)].Exists()) continue;
    gates_[zone] = {.parent = room};
    auto& childs = gates_[room].childs;
    // Put in front, so the search tries the zone before the rooms beyond.
    childs.insert(childs.begin(), zone);
    return;
  }
}

// Gives the next place to enter on the way from current to target, or nothing if they are not
// joined. The search runs backwards, from the target, so the node that touches current is the
// first hop. In the chain rm_a, rm_b, rm_c with current rm_a and target rm_c, it goes from rm_c to
// rm_b, finds rm_a beside it, and returns rm_b.
std::optional<std::string> Bot::GetConnectedZRM(const std::string& current, const std::string& target) {
  if (target == current) return target;
  MakeZzGateConnections(current);
  MakeZzGateConnections(target);
  std::set<std::string> visited;
  return Search(target, current, visited);
}

std::optional<std::string> Bot::Search(const std::string& node, const std::string& current,
                                       std::set<std::string>& visited) {
  const auto found = gates_.find(node);
  if (found == gates_.end()) return std::nullopt;
  const Node here = found->second;  // the search may join zones to the graph
  for (const std::string& child : here.childs) {
    // A place is entered once only, which keeps links that run both ways, child to parent and
    // back, from looping for ever.
    if (!visited.insert(child).second) continue;
    if (child == current) return node;
    if (auto result = Search(child, current, visited)) return result;
  }
  if (here.parent && visited.insert(*here.parent).second) {
    if (*here.parent == current) return node;
    if (auto result = Search(*here.parent, current, visited)) return result;
  }
  return std::nullopt;
}

bool Bot::IsParentOf(const std::string& place, const std::string& other) const {
  const auto node = gates_.find(other);
  return node != gates_.end() && node->second.parent == place;
}

// Takes at most one hop towards the target. True means that something was tried and the caller
// must wait for the next step; false means the bot is already there and may act.
bool Bot::TryGoTo(const std::string& target) {
  if (ExceptionHandler("BotTryGoTo", target)) return true;
  const auto next = GetNextProgresName();
  const auto record = next ? Record(*next) : std::nullopt;
  const auto zone = level.zoom_zones.GetCurrentSubRoom();
  const std::string room = ShownRoom();
  const std::string panel = level.interface.GetCurrentInv();
  // An open panel covers the gates, so a wrong one is closed before anything else is tried.
  if (!panel.empty() && panel != target) return InvComplexClose(), true;
  // A close-up of an item opens over the room alone: an open zone goes first.
  if (zone && target.starts_with("deploy_")) return ZzClose(), true;
  if (zone) {
    if (record && !record->subzz.empty() && record->zz == *zone) {
      // Reached only in the outer zone of a step that has an inner one. Where the graph knows no
      // way, the gate straight to the target is tried.
      const std::string hop = GetConnectedZRM(*zone, target).value_or(target);
      TryObjClick(GateName(*zone, hop), IsParentOf(hop, *zone));
      return true;
    }
    // Being in the step's inner zone also counts as arrival, since the target may name the outer
    // one.
    if (*zone == target || (record && record->subzz == *zone)) return false;
    return ZzClose(), true;
  }
  if (room == target) return false;
  if (!panel.empty() && panel == target) return false;
  if (target.starts_with("deploy_")) {
    // "deploy_inv_box" opens by a press on the item "inv_box" in the bar, which must hold it and
    // be scrolled to it. If the item was only just added, the press waits for the next step.
    const std::string item = target.substr(std::string_view("deploy_").size());
    if (InvObjShow(item)) {
      level.interface.InventoryShowObject(item);
      TryObjClick(item);
    }
    return true;
  }
  const std::string hop = GetConnectedZRM(room, target).value_or(target);
  // The way back to a parent is a fake click, which calls the gate's handlers without the pointer.
  // The result is not looked at: true goes back even if the gate took no press, and the repeat
  // count in Step catches a walk that gets nowhere.
  TryObjClick(GateName(room, hop), IsParentOf(hop, room));
  return true;
}

// False only on the call that puts the item in the bar, so that the caller waits a step for it to
// appear. True covers an item in the hand, one with a hub in the bar, and one already given.
bool Bot::InvObjShow(const std::string& item) {
  if (IsObjDragNow(item)) return true;
  // The bar names a hub after the whole name: "inv_file_2" has "hub_int_inventory_file_2".
  const auto children = level.scene["obj_int_inventory"].Children();
  for (const std::string& hub :
       {"hub_int_inventory_" + SecondOf(item), "hub_int_inventory_" + RestOf(item)}) {
    if (std::ranges::find(children, hub) != children.end()) return true;
  }
  // Without this, an item whose hub is not found under either name would be added again on every
  // step.
  if (inv_obj_showed_ == item) return true;
  inv_obj_showed_ = item;
  Log(Format("BotInvObjShow: '{}' is not in the bar; putting it there", item));
  Tell(BotDeed::ITEM_GIVEN, item);
  level.interface.InventoryItemAdd(item);
  return false;
}

void Bot::InvComplexClose() { TryObjClick("spr_int_deploy_inv_close"); }

// The frame's button is the copy made for the open zone.
void Bot::ZzClose() {
  const auto zone = level.zoom_zones.GetCurrentSubRoom();
  TryObjClick("obj_int_frame_subroom_button" + (zone ? "_" + *zone : std::string()));
}

// ---- Actions and input

void Bot::MouseDown(Vec2 at) { level.engine.Press(at); }
void Bot::MouseUp(Vec2 at) { level.engine.Release(at); }
void Bot::MouseMove(Vec2 at) { level.engine.Move(at); }
void Bot::MouseLeave(Vec2 at) {
  level.engine.Move(at);
  level.engine.PointerLeft();
}
void Bot::MouseClick(Vec2 at) {
  MouseDown(at);
  MouseUp(at);
}

// Returns how many times in a row, just before now, this object was pressed: with a, b, b on
// record a press on b gives 2. A press on anything else starts the count again.
int Bot::ClickLogger(const std::string& object) {
  int count = 0;
  for (auto it = click_chain_.rbegin(); it != click_chain_.rend() && *it == object; ++it) ++count;
  click_chain_.push_back(object);
  return count;
}

// The origin, unless the input area leaves it out: then the area's middle.
Vec2 Bot::ClickPoint(const std::string& object) const {
  const engine::Object target = level.scene[object];
  const Vec2 origin = target.ScreenPos();
  const auto area = target.ScreenBounds();
  if (!area) return origin;
  const Vec2 centre = area->Center();
  const bool inside =
      std::abs(origin.x - centre.x) < area->w / 2 && std::abs(origin.y - centre.y) < area->h / 2;
  return inside ? origin : centre;
}

bool Bot::Reaches(const std::string& object) const {
  // A press on a child counts as reaching its parent, so the walk goes from the picked object
  // upwards.
  for (std::string name = level.scene.Pick(ClickPoint(object)); !name.empty();
       name = level.scene[name].Parent()) {
    if (name == object) return true;
  }
  return false;
}

void Bot::PlainClick(const std::string& object) {
  const Vec2 point = ClickPoint(object);
  // The move comes first so that the pointer is over the object before the press.
  MouseMove(point);
  MouseClick(point);
}

// Calls the handlers in the order a real click would, without the pointer, so an object that is
// covered or clear there still reacts. Each handler is looked up just before its turn, as the one
// before may have changed the object.
void Bot::FakeClick(const std::string& object) {
  for (const Event event : {Event::ENTER, Event::PRESS, Event::RELEASE, Event::LEAVE}) {
    const engine::Handler handler = level.scene[object].GetHandler(event);
    if (handler) handler(object);
  }
}

// Presses harder the longer the same object is tried in a row. With clicks_before_fake at 3 and
// clicks_before_stop at 6, presses 1 and 2 are plain, 3 goes to the "gfx_" twin if there is one, 4
// also looks for a point that reaches the object, 5 and 6 call its handlers, and from 7 on the
// answer is false until something else is pressed.
bool Bot::TryObjClick(const std::string& object, bool fake, const std::string& error) {
  const engine::Object target = level.scene[object];
  if (!target.Exists() || !target->input) {
    Log(Format("BotTryObjClick: '{}' does not exist or takes no input", object));
    return false;
  }
  const int n = ClickLogger(object);
  if (n >= settings_.clicks_before_stop) return false;
  std::string clicked = object;
  if (n == settings_.clicks_before_fake - 1) {
    const std::string twin = "gfx_" + RestOf(object);
    if (level.scene[twin].Exists()) clicked = twin;
  } else if (n == settings_.clicks_before_fake) {
    TryObjClickFindClickablePoint(object);
  } else if (n > settings_.clicks_before_fake) {
    const auto next = GetNextProgresName();
    Log(
        Format("BotTryObjClick: step '{}', object '{}': a plain press did not work (BOT_CLICKS_BEFORE_FAKE); "
               "it may be clear there or covered, so its handlers are called",
               next.value_or("nil"), object));
    if (!error.empty()) Log(error);
    fake = true;
  }
  fake ? FakeClick(object) : PlainClick(clicked);
  return true;
}

// Probes the object's area for a point where a press reaches it, and clicks there on the next tick.
void Bot::TryObjClickFindClickablePoint(const std::string& object) {
  engine::Scene& scene = level.scene;
  const engine::Object target = scene[object];
  if (!target.Exists()) return;
  // Without screen bounds the drawn size times the scale stands in for them; a mirrored object has
  // a negative scale, hence the absolute values below.
  const Vec2 size = target.ScreenBounds() ? Vec2{target.ScreenBounds()->w, target.ScreenBounds()->h}
                                          : Vec2{target.DrawnSize().x * target->scale.x,
                                                 target.DrawnSize().y * target->scale.y};
  const double width = std::abs(size.x);
  const double height = std::abs(size.y);
  // Nothing to probe in an object without an area.
  if (!(width >= 1) || !(height >= 1)) return;
  // The step is about a tenth of each side, rounded up so that it is at least 1. A side of 100
  // gives a step of 10, a half step of 5 and 10 steps.
  const int sx = static_cast<int>(std::ceil(width / 10));
  const int sy = static_cast<int>(std::ceil(height / 10));
  const int hx = (sx + 1) / 2;
  const int hy = (sy + 1) / 2;
  const int nx = static_cast<int>(width / sx);
  const int ny = static_cast<int>(height / sy);

  // The probe is a child of the object, so its position is given in the object's own coordinates
  // and ScreenPos turns it into a point to test. Its input is off, so that Pick does not find the
  // probe itself.
  const engine::Object probe = scene.Create(Kind::GROUP, PROBE, object).SetInput(false);
  int probes = 0;
  int hits = 0;
  std::optional<Vec2> found;
  const auto try_at = [&](double x, double y) {
    probe.SetPos({x, y});
    const Vec2 at = probe.ScreenPos();
    ++probes;
    // The object that a press there would reach, and everything above it.
    for (std::string name = scene.Pick(at); !name.empty(); name = scene[name].Parent()) {
      if (name != object) continue;
      ++hits;
      if (!found) found = at;
      break;
    }
  };
  // First a cross through the object's origin, reaching a full side each way because the origin
  // need not be in the middle. The loops below then fill the four quarters at half steps, out to
  // half a side. An object of 100 by 100 gets 21 + 21 + 400 = 442 points.
  for (int y = -ny; y <= ny; ++y) try_at(0, y * sy);
  for (int x = -nx; x <= nx; ++x) try_at(x * sx, 0);
  for (int j = 1; j <= ny; ++j) {
    for (int i = 1; i <= nx; ++i) {
      for (const int a : {-hx, sx - hx}) {
        for (const int b : {-hy, sy - hy}) try_at(i * a, j * b);
      }
    }
  }
  probe.Delete();
  if (!found) return;
  const Vec2 point = *found;
  // Put off to a timer so that the plain press which TryObjClick makes after this call goes first.
  // The values are copied, as this function has returned by then.
  Delay(0, [this, point, probes, hits, width, height] {
    level.kernel.LogStamped(
        Format("BOT: a point that takes the press was found.\nPoints tried: {} of {}\nPoints of the object "
               "that take it: {} ({:.1f} percent)",
               probes, width * height, hits, 100.0 * hits / probes));
    level.kernel.LogStamped(Format("BOT: point {} {} in {} by {}", point.x, point.y, width, height));
    MouseMove(point);
    MouseClick(point);
  });
}

bool Bot::TryUsePlaceClick(const std::string& place) {
  // Reaching the limit clears the count and says false once, which gives the drag its turn. A
  // setting of 0 means the place is not pressed by itself at all.
  if (use_place_clicks_ >= settings_.use_place_clicks) {
    use_place_clicks_ = 0;
    return false;
  }
  if (TryObjClick(place)) {
    ++use_place_clicks_;
    return true;
  }
  use_place_clicks_ = 0;
  return false;
}

// Gets the item ready and drags it to the place, over several steps if need be. True means the
// step is to be tried again later; false means that the item or place is missing, or that the item
// was tried too many times.
bool Bot::TryForcedUse(const std::string& item, const std::string& place, bool pet) {
  const engine::Object object = level.scene[item];
  const char* who = pet ? "BotTryPetUse" : "BotTryObjUse";
  if (!object.Exists()) {
    Log(Format("BotTryObjUse: '{}', the item to drag, does not exist or takes no input or drag", item));
    return false;
  }
  const auto force = [&](const char* what, auto set_on) {
    // The first steps only count, as the game may be about to switch the flag on itself. With the
    // constant at 2 the count goes 0, 1, 2, 3 over three steps, and the next one sets the flag.
    if (activator_[item] > REFUSALS_BEFORE_FORCE) {
      Log(Format("BotTryObjUse: '{}', the item to drag, has its {} off; turning it on", item, what));
      set_on();
    } else {
      ++activator_[item];
    }
    return true;
  };
  if (!object->input) return force("Input", [&] { object.SetInput(true); });
  if (!pet && !object->draggable) return force("Drag", [&] { object.SetDraggable(true); });
  if (!level.scene[place].Exists()) {
    Log(Format("{}: '{}', the place of use, does not exist", who, place));
    return false;
  }
  // An item that the bar has scrolled away is brought into view first, and taken on a later step.
  if (!pet && Has(item, "inv_") && shown_for_ != item && !Reaches(item)) {
    level.interface.InventoryShowObject(item);
    // The bar is scrolled once for an item, not on each step; if it is still covered next time,
    // the drag is tried all the same. The mark is cleared when a drag begins.
    shown_for_ = item;
    return true;
  }
  // Drags share the record of presses, so repeated tries with one item come to an end like
  // repeated presses.
  if (ClickLogger(item) >= settings_.clicks_before_stop) return false;
  shown_for_.reset();
  TryObjDragDrop(item, place);
  return true;
}

bool Bot::TryObjUse(const std::string& item, const std::string& place) {
  return TryForcedUse(item, place, false);
}

bool Bot::TryPetUse(const std::string& pet, const std::string& place) {
  return TryForcedUse(pet, place, true);
}

// A press on the object and a move to the place; 0.65 s later, when the object has come into the hand, it is
// put over the place and let go there. A pet is carried by a script, which a run has switched off, so its use
// object is handed to its drop handler over the place.
void Bot::TryObjDragDrop(const std::string& dragged, const std::string& place) {
  const bool pet = Has(place, "pet");
  const Vec2 take = ClickPoint(dragged);
  const engine::Object goal = level.scene[place];
  const Vec2 drop = goal.ScreenBounds() ? goal.ScreenBounds()->Center() : goal.ScreenPos();
  if (pet) level.scene[PET_USE].SetInput(true).SetDraggable(true);
  if (Has(dragged, "inv_")) level.interface.InventoryShowObject(dragged);
  MouseMove(take);
  MouseDown(take);
  MouseMove(drop);
  Delay(DRAG_TIME, [this, dragged, place, pet, drop] {
    engine::Pointer& pointer = level.engine.pointer;
    const std::string carried = pet ? PET_USE : dragged;
    const engine::Object object = level.scene[carried];
    // The object may be gone by the time the delay is over; then nothing is dropped.
    if (!object.Exists()) return;
    if (pointer.Dragged() == carried) {
      // Moved so that the object's own point lies over the place's.
      const engine::Object goal = level.scene[place];
      const Vec2 over = goal.ScreenBounds() ? goal.ScreenBounds()->Center() : goal.ScreenPos();
      const auto bounds = object.ScreenBounds();
      const Vec2 middle = bounds ? bounds->Center() : object.ScreenPos();
      // Shifts the pointer by the distance from the object's middle to the place's. With the
      // pointer at x 300, the object's middle at 290 and the place at 500, it goes to 510 and the
      // object lies at 500.
      const Vec2 at = pointer.Position() + over - middle;
      MouseMove(at);
      // If the button is still down, letting go drops the object; if the object is carried without
      // it, a full click is needed.
      pointer.Held() ? MouseUp(at) : MouseClick(at);
    } else if (pet) {
      const Vec2 home = object->pos;
      const std::string parent = object.Parent();
      // The place's position is first turned into the coordinates of the object's parent, since
      // SetPos works in those.
      object.SetPos(level.scene[place].PosIn(parent));
      if (const engine::Handler handler = object.GetHandler(Event::DROP)) handler(carried);
      // The drop handler may have deleted the object, so it is looked up again before going back
      // to where it was.
      if (level.scene[carried].Exists()) object.SetPos(home);
      level.scene[PET_USE].SetInput(false).SetDraggable(false);
      MouseUp(drop);
    }
  });
}

std::vector<std::string> Bot::ToucherGetObjs(const std::string& root) const {
  std::vector<std::string> found;
  const std::function<void(const std::string&)> walk = [&](const std::string& parent) {
    for (const std::string& child : level.scene[parent].Children()) {
      const engine::Object object = level.scene[child];
      // An object that takes no input is passed over together with all its children. Gates are
      // passed over too, so that touching does not lead out of the place.
      if (!object->input) continue;
      if (child.starts_with("gzz") || child.starts_with("grm") || child.starts_with("gho") ||
          child.starts_with("gmg"))
        continue;
      if (object.GetHandler(Event::PRESS)) found.push_back(child);
      walk(child);
    }
  };
  walk(root);
  return found;
}

bool Bot::TryTouch() {
  // One object is pressed per step, until each has had its full number of presses; 0 switches
  // touching off. A press that fails is not counted, and the next object is tried in its stead.
  if (settings_.all_objs_touch <= 0) return false;
  for (const std::string& object : ToucherGetObjs(GetCurrentPlace())) {
    if (touched_[object] >= settings_.all_objs_touch) continue;
    if (!TryObjClick(object, false, "BotTryTouch Error: >> " + object)) continue;
    ++touched_[object];
    return true;
  }
  return false;
}

void Bot::StepHo() {
  const auto targets = level.interface.TaskHintTargets();
  // Two targets with a first one that can be dragged mean an item and its place. Otherwise one or
  // two targets get a press on the first, and any other number does nothing.
  if (targets.size() == 2 && level.scene[targets[0].obj_name]->draggable) {
    return TryObjDragDrop(targets[0].obj_name, targets[1].obj_name);
  }
  if (targets.size() == 1 || targets.size() == 2) {
    MouseMove(targets[0].pos);
    MouseClick(targets[0].pos);
  }
}

bool Bot::TryHint() {
  if (!settings_.hint_on_step) return false;
  const std::string place = GetCurrentPlace();
  const auto next = GetNextProgresName();
  const engine::Object button = level.scene["int_button_hint"];
  if (!button.Exists() || !button->input) return false;
  const engine::Object dialog = level.scene["obj_int_dialog_hint_impl"];
  // The hint has offered to take the player elsewhere, and the bot accepts by calling the button's
  // handlers.
  if (dialog.Exists() && dialog->input) {
    FakeClick("obj_int_dialog_hint_teleport");
    return true;
  }
  // One hint for each pairing of place and step; without this the bot would ask for ever and not
  // go on to act.
  if (hint_last_place_ == place && hint_last_prg_ == next) return false;
  level.hints.DeleteHintFx();
  level.interface.Recharge(Recharger::HINT, 0);  // the bot does not wait for the recharge
  if (const engine::Handler press = level.scene["obj_int_button_hint_button"].GetHandler(Event::PRESS))
    press("obj_int_button_hint_button");
  hint_last_place_ = place;
  hint_last_prg_ = next;
  // A time of 0 takes the picture at once, a positive one takes it later, and a negative one takes
  // none.
  if (settings_.hint_screenshot_time == 0) MakeScreenshot();
  if (settings_.hint_screenshot_time > 0) Delay(settings_.hint_screenshot_time, [this] { MakeScreenshot(); });
  return true;
}

bool Bot::TrySkipMg(const std::optional<std::string>& entry) {
  const auto& mg = level.mini_game_frame.CurrentMg();
  if (!mg) return false;
  // Without a given step the event is named after the open puzzle: "doorroom" gives
  // "win_doorroom".
  const std::string event = entry.value_or("win_" + *mg);
  // With an inventory panel open the puzzle belongs to an item, so the skip goes to the chapter's
  // "_inv" room, or to the composite items if there is none. Otherwise the room on show gets it.
  if (!level.interface.GetCurrentInv().empty()) {
    const auto type = level.progress.Current();
    const std::string chapter = type ? level.profile.GetChapter(*type).chapter : "";
    if (Room* items = level.level_loader.FindRoom(chapter + "_inv")) {
      items->Skip(event);
    } else if (CompositeItemModule* composite = level.level_loader.CompositeItems()) {
      composite->Skip(event);
    }
    return true;
  }
  if (Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent())) {
    room->Skip(event);
    return true;
  }
  return false;
}

void Bot::MakeScreenshot() { level.engine.RequestScreenshot(); }

bool Bot::TryMakeScreenshot() {
  if (settings_.screenshot_steps_wait <= 0) return false;
  if (++screenshot_counter_ != settings_.screenshot_steps_wait) return false;
  MakeScreenshot();
  screenshot_counter_ = 0;
  return true;
}

bool Bot::IsAnyObjDraging() const { return !level.engine.pointer.Dragged().empty(); }

bool Bot::IsObjDragNow(const std::string& object) const {
  const std::string carried = level.engine.pointer.Dragged();
  if (carried.empty()) return false;
  // The item may be a child of the thing carried, so its parents are compared as well.
  for (std::string name = object; !name.empty(); name = level.scene[name].Parent()) {
    if (name == carried) return true;
  }
  return false;
}

// ---- Handlers

bool Bot::ExecuteForceHandler(const std::string& name) {
  const auto handler = force_.find(name);
  return handler != force_.end() && handler->second && handler->second();
}

bool Bot::ExecuteActionHandler(const std::string& name) {
  const std::string clicker = level.engine.config.Text("bot.clicker." + name);
  // A step with a "bot.clicker." text in the settings counts as handled: the text is logged once,
  // no further action follows here, and the bot waits. The repeat check in Step bounds that
  // waiting.
  if (!clicker.empty()) {
    if (clicker_logged_.insert(name).second) {
      Log("ExecuteActionHandler from config >> " + name);
      Log(clicker);
    }
    return true;
  }
  const auto handler = action_.find(name);
  // A name without a handler, or with an empty one, gives false, and the caller goes on to its
  // next means. The other three look-ups work in the same way.
  return handler != action_.end() && handler->second && handler->second();
}

bool Bot::ExecuteStackHandler(const std::string& name) {
  const auto handler = stack_.find(name);
  return handler != stack_.end() && handler->second && handler->second();
}

bool Bot::ExecuteLockHandler(const std::string& name) {
  const auto handler = lock_.find(name);
  return handler != lock_.end() && handler->second && handler->second();
}

// ---- The controller: what this game's steps need beyond their hint records.

void RegisterBotHandlers(Level& level, Bot& bot) {
  const auto skips = [&level](const std::string& room, const std::string& step) {
    return [&level, room, step] {
      Room* found = level.level_loader.FindRoom(room);
      // Applies only while its own room is on show; elsewhere it declines, and DoAtPlace goes on
      // with the hint record.
      if (!found || level.room_switcher.GetCurrent() != room) return false;
      found->Skip(step);
      return true;
    };
  };
  bot.AddActionHandler("win_finalmg", skips("mg_finalmg", "win_finalmg"));
  bot.AddActionHandler("win_doorroom", skips("mg_doorroom", "win_doorroom"));
  // These two steps are completed outright once the bot is at their place: the step is marked done
  // first and its event handler called after, in the same order as in StepSkip.
  for (const std::string step : {"use_deskpart_1", "use_deskpart_2"}) {
    bot.AddActionHandler(step, [&level, step] {
      level.progress.SetEventDone(step);
      level.event_queue.CallEventHandler(step);
      return true;
    });
  }
}

}  // namespace game
