// A player for the tests, who has nothing but the pointer, the keys, and eyes.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/locations.h"
#include "drive/driver.h"

namespace play {

using engine::Value;
using engine::Vec2;
using Names = std::vector<std::string>;

// The player cannot go on. Its text says why, and where the screenshot is.
class Stuck : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Player {
 public:
  // Starts the game, and then this level if one is named. Without a data folder it keeps a temporary one.
  explicit Player(drive::DriverOptions options = {}, const std::string& level = {});
  virtual ~Player();  // room players are held as players

  drive::Driver& Drive() { return *driver_; }
  // Closes the window, starts the game again and goes back into the level.
  void Restart();
  // Closes the window and starts the game again, which opens on its intro as it does for anyone.
  void Relaunch();
  // The game dies where it stands, saving nothing more, and is started again in that level.
  void Crash(const std::string& level);

  // Hands. What cannot be pressed is waited for, for a while; then the player is stuck.
  void Click(const std::string& object);
  void ClickAt(Vec2 point);
  void Drag(const std::string& object, const std::string& target);  // held, to the target's middle
  void DragTo(const std::string& object, Vec2 point);
  void Carry(const std::string& object, const std::string& target);  // a click on each
  void Bring(const std::string& object, Vec2 point);                 // a click on it, and one there
  void Wait(double seconds);
  void WaitUntilFree();  // no lock is on
  // The puzzle frame's skip and reset. A story's skip takes its recharge after the puzzle is entered.
  static constexpr char SKIP_BUTTON[] = "obj_int_button_skip_impl";
  static constexpr char RESET_BUTTON[] = "obj_int_button_reset_impl";
  void Skip() { Click(SKIP_BUTTON); }
  void Reset() { Click(RESET_BUTTON); }
  void WaitForTheSkip();  // its recharge, the longest of any mode's
  // Waits until the game is the player's again, on the way answering dialogs and watching or skipping scenes.
  void Settle();
  // Waits until it holds, in game time. False when that takes too long.
  bool Await(const std::function<bool()>& condition, double patience = 10);
  bool skips_scenes = true;
  // The story's items are brought to their places by a press on each, not dragged.
  bool brings_items = false;
  // Runs after every tick. It may throw, to pull the player away from the game.
  std::function<void()> on_tick;
  // Runs as the player aims at an object, to press it or to drop something on it, before the hand moves.
  std::function<void(const std::string& object)> on_aim;

  // Eyes.
  bool CanPress(const std::string& object) { return driver_->Point(object).has_value(); }
  bool Exists(const std::string& object) { return !driver_->Object(object).IsNull(); }
  bool Sees(const std::string& object);          // on the screen, visible and not transparent
  double ShownAlpha(const std::string& object);  // with the alpha of everything that carries it
  Vec2 Center(const std::string& object);
  std::string Level();
  std::string Room();
  Names Zones();
  // Closes the open zones by their close buttons, the innermost first.
  void CloseZones();
  // The objects at or under `root` whose names begin so, outermost ones only.
  Names Find(const std::string& root, std::string_view prefix);
  Names Inventory();
  Names Misses();
  bool Locked();
  // Of the running level's story or, in the menu, of the one played last.
  Value Record(const std::string& step);
  bool Done(const std::string& step) { return Record(step).Get("done").IsSet(); }

  // Writes "<name>.png" into the folder that CORVESSA_SHOTS names, if it names one.
  void Look(const std::string& name);
  // The latest of these notes go into the report of a player who is stuck.
  void Note(const std::string& action, Vec2 at);
  [[noreturn]] void GiveUp(const std::string& why);

 private:
  Vec2 Reach(const std::string& object);
  void CarryTo(Vec2 from, Vec2 to);
  bool AnswerDialog();
  bool InScene();

  drive::DriverOptions options_;
  std::optional<desktop::TemporaryDir> own_data_dir_;
  std::unique_ptr<drive::Driver> driver_;
  double clock_ = 0;
  std::deque<std::string> notes_;
};

}  // namespace play
