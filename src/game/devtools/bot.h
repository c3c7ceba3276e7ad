// The auto-play bot of the developer console: it walks the level's graph, goes to each open step's place
// through the gates, and does the step as a player would, by injected pointer and keys. What it cannot do it
// completes, and says so in its log. Key T starts and stops it; `bot.start` in the project's configuration
// starts it by itself and quits the game when it stops.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "game/rules/hint_record.h"

namespace game {

class Level;
using engine::Vec2;

struct BotSettings {
  bool no_hint_skip = true;
  double step_wait = 1.0;
  int clicks_before_fake = 4;
  int clicks_before_stop = 6;
  int game_lock_check_max = 100;
  int progress_repeats = 50;
  int use_place_clicks = 1;
  bool allow_skip = true;
  int screenshot_steps_wait = 1;
  bool hint_on_step = false;
  double hint_screenshot_time = 0.75;
  int all_objs_touch = 1;
  double speed = 5;
  double start = 0;

  // `text` gives the configuration's text of a key, "" when it has none.
  static BotSettings Read(const std::function<std::string(std::string_view key)>& text);
};

// How a run ended, or that it still goes on.
enum class BotOutcome {
  IDLE,  // not started yet
  RUNNING,
  ENDED,    // the credits, or the chapter played out
  STOPPED,  // by T
  LOCKED,   // the game stayed locked past its limit
  GAVE_UP,  // a step it could not do, with completion forbidden
  FAILED,   // the chapter ran out of steps with some left undone, or a step of a kind it cannot do
};

// What a run did that a player would not have, told on the engine's bus as it happens, so that whoever
// watches (the tests) keeps it across the level switches that the bot itself survives only in its settings.
enum class BotDeed {
  COMPLETED,   // a step it completed itself
  ITEM_GIVEN,  // an item it put into the bar itself
  STUCK,       // a step it kept coming back to
};
struct BotDeedNotice {
  BotDeed deed;
  std::string what;
};
struct BotEndNotice {
  BotOutcome outcome;
};

// What a bot handler does for one step: true when it acted, and the bot waits a step.
using BotHandler = std::function<bool()>;

class Bot {
 public:
  static constexpr char LOG_PREFIX[] = "BotLog: ";
  static constexpr char LOCK_NAME[] = "bot_lock_now";
  static constexpr double DRAG_TIME = 0.65;

  explicit Bot(Level& level);
  ~Bot();  // puts back what a run changed in the engine

  const BotSettings& Settings() const { return settings_; }
  bool Running() const { return start_now_; }
  BotOutcome Outcome() const { return outcome_; }

  // ---- Start, stop and the step loop
  void KeyT();
  void Start();
  void Stop();
  void Step();
  void StepSkip(const std::string& entry);
  void StepWait();
  void Lock(bool on);
  void Log(const std::string& text) const;
  std::optional<std::string> GetNextProgresName() const;
  bool IsGameLocked();
  bool IsStepChainLocked(const std::optional<std::string>& entry);
  // The hook for a title's exceptions to the moves: this game needs none.
  bool ExceptionHandler(const std::string& /*caller*/, const std::string& /*value*/) { return false; }
  void RestartCurrentLevel();

  // ---- Navigation
  std::string GetCurrentPlace() const;
  void MakeGateConnections();
  void MakeZzGateConnections(const std::string& zone);
  bool IsRoomChild(const std::string& a, const std::string& b) const;
  std::optional<std::string> GetConnectedZRM(const std::string& current, const std::string& target);
  bool TryGoTo(const std::string& target);
  bool InvObjShow(const std::string& item);
  void InvComplexClose();
  void ZzClose();

  // ---- Actions and input
  bool TryObjClick(const std::string& object, bool fake = false, const std::string& error = {});
  void TryObjClickFindClickablePoint(const std::string& object);
  bool TryUsePlaceClick(const std::string& place);
  bool TryObjUse(const std::string& item, const std::string& place);
  bool TryPetUse(const std::string& pet, const std::string& place);
  void TryObjDragDrop(const std::string& dragged, const std::string& place);
  bool TryTouch();
  std::vector<std::string> ToucherGetObjs(const std::string& root) const;
  void StepHo();
  bool TryHint();
  bool TrySkipMg(const std::optional<std::string>& entry = {});
  void MakeScreenshot();
  bool TryMakeScreenshot();
  bool IsAnyObjDraging() const;
  bool IsObjDragNow(const std::string& object) const;

  void MouseDown(Vec2 at);
  void MouseUp(Vec2 at);
  void MouseClick(Vec2 at);
  void MouseMove(Vec2 at);
  void MouseLeave(Vec2 at);

  // ---- Handlers
  void AddActionHandler(const std::string& name, BotHandler handler) { action_[name] = std::move(handler); }
  bool ExecuteForceHandler(const std::string& name);
  bool ExecuteActionHandler(const std::string& name);
  bool ExecuteStackHandler(const std::string& name);
  bool ExecuteLockHandler(const std::string& name);

 private:
  struct Node {
    std::vector<std::string> childs;
    std::optional<std::string> parent;
  };

  void AutoStart();
  // The stop of a run that the bot ended itself; a failure quits an unattended run with a non-zero status.
  void StopAfter(BotOutcome outcome);
  void Finish(BotOutcome outcome);
  void Tell(BotDeed deed, const std::string& what) const;
  void DoEntry(const std::string& entry);
  void DoAtPlace(const std::string& entry, const HintRecord& record);
  void WinDialogClick();
  std::optional<HintRecord> Record(const std::string& entry) const;
  std::string ShownRoom() const;
  std::string GateName(const std::string& from, const std::string& to) const;
  std::optional<std::string> Search(const std::string& node, const std::string& current,
                                    std::set<std::string>& visited);
  bool IsParentOf(const std::string& place, const std::string& other) const;
  int ClickLogger(const std::string& object);
  void PlainClick(const std::string& object);
  void FakeClick(const std::string& object);
  Vec2 ClickPoint(const std::string& object) const;
  bool Reaches(const std::string& object) const;  // a press at its click point would reach it
  bool TryForcedUse(const std::string& item, const std::string& place, bool pet);
  void Delay(double seconds, std::function<void()> func);
  std::string PreviousText() const { return previous_.value_or("nil"); }

  Level& level;
  BotSettings settings_;

  bool start_now_ = false;
  BotOutcome outcome_ = BotOutcome::IDLE;
  bool step_now_ = false;
  bool step_now_ended_ = true;
  bool swapped_ = false;  // the engine's drop refusal and script drags are off
  std::optional<double> scale_before_;
  std::optional<std::string> previous_;
  std::map<std::string, Node> gates_;
  std::vector<std::string> click_chain_;
  std::vector<std::string> step_chain_log_;
  std::optional<std::string> inv_obj_showed_;
  std::optional<std::string> shown_for_;  // the item scrolled into view for its next drag
  int locked_count_ = 0;
  int use_place_clicks_ = 0;
  int carried_steps_ = 0;
  int screenshot_counter_ = 0;
  std::map<std::string, int> touched_;
  std::map<std::string, int> activator_;
  std::optional<std::string> hint_last_place_;
  std::optional<std::string> hint_last_prg_;
  std::set<std::string> no_hint_skips_;
  int delays_ = 0;

  std::map<std::string, BotHandler> force_;
  std::map<std::string, BotHandler> action_;
  std::map<std::string, BotHandler> stack_;
  std::map<std::string, BotHandler> lock_;
  std::set<std::string> clicker_logged_;
};

// The handlers that this game's steps need.
void RegisterBotHandlers(Level& level, Bot& bot);

}  // namespace game
