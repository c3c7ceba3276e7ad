// The developer console: an overlay with the room, the lock and the version, the progress and room lists, a
// script line, the hot keys that step the story on and back, and the review mode. Developer builds only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/handler.h"
#include "engine/message_bus.h"
#include "game/kernel/developer_console.h"

namespace engine {
class Object;
}

namespace game {

class Bot;
class ConsoleKeyboard;
class Level;
class QuickMenu;
class ReviewMode;

struct CheaterSettings {
  // The drawn width of "editor_super_cheater" that switches on the layout keys, in an editor build.
  double layout_marker_width = 947;
  // Of the sound marker: nothing in the game asks for it.
  double sound_marker_width = 948;
};

class Cheater final : public DeveloperConsole {
 public:
  explicit Cheater(Level& level, CheaterSettings settings = {});
  ~Cheater() override;  // takes the console away, and ends review mode

  void UpdateRoom(const std::string& room) override;
  void StartUpdateSubroom(const std::string& zone) override;
  void SetLock(bool locked) override;
  void Step() override { ProgressStep(); }
  bool ExecutingProgress() const override { return executing_; }

  void HandleAltF1();
  void HotKey(int code);
  bool OnScreen() const { return on_screen_; }
  bool IsLdCheater();

  // ---- The story's steps. Entries count from 1, in the order of the level's graph.
  std::vector<std::string> GetProgressNames() const;
  int ProgressFind() const;  // the first not done, or the last when all are
  void ProgressStep();
  void ProgressExecute(int first, int last);
  void InsertFastExecuterFunc(const std::string& name);
  void AddInGameDoneOrder(const std::string& name);
  void OneStepBack();    // PageUp
  void SingleExecute();  // PageDown
  void RunUpToRoom();    // Delete
  bool insert_fast_executer = false;

  // ---- The panels and the script line.
  void ButtonDown(const std::string& panel);  // "progress", "room" or "execute"
  void Close();
  void ShowProgress(std::optional<int> shift = {});
  void ShowRooms(std::optional<int> shift = {});
  void MoveList(const std::string& side, const std::string& type);
  void ProgressCheckDown();
  void ProgressRowClick(int index);
  void ReviewTextEditingDone();
  void ExecuteScriptLine();
  void ConsoleClearDown();
  void SoundOnOff();
  void SkipVideo();
  // Tall buttons, for a finger.
  void ChangeMode();
  // 1 enables an option button, 0 greys it: for "mode", "skip" and "sound".
  void ControlButtons(const std::map<std::string, int>& options);
  void ButtonMouseEnter(const std::string& part, const std::string& name);
  void ButtonMouseLeave(const std::string& part, const std::string& name);
  void ConsoleDown();  // the console keyboard's enter: runs the line
  bool ReviewOn() const;
  ReviewMode& Review() { return *review_; }
  QuickMenu& Quick() { return *quick_; }
  Bot& GetBot() { return *bot_; }

 private:
  void Build();
  void BuildPanels();
  void HeightChange();
  void DefineOperations();
  void RunQueuedHandlers();
  void RestartAfterRollBack();
  void SetRecordUndone(const std::string& name, bool drop_state);
  bool LevelTablesExist() const;
  bool IsDone(const std::string& name) const;
  void ChainA(int code, bool& handled);
  void ChainB(int code);
  void ChainC(int code);
  void SkipPuzzle();
  void RestartLevel();
  void SlowMotion();
  void HudToggle();
  void Track(int code);
  void LogTrackedObject(const std::string& first) const;
  void ShowFps();
  void PlaceRow(const std::string& type, int n, int c, const std::string& text, engine::Color back,
                engine::Color label, engine::Handler press);
  void ReadyColumn(const std::string& type, int c);
  void SetArrow(const std::string& side, const std::string& type, bool on);
  std::string Marks(const std::string& name, int& count) const;

  Level& level;
  CheaterSettings settings_;
  std::vector<engine::Subscription> subscriptions_;
  std::unique_ptr<ReviewMode> review_;
  std::unique_ptr<QuickMenu> quick_;
  std::unique_ptr<Bot> bot_;
  std::unique_ptr<ConsoleKeyboard> keyboard_;
  bool is_ipad_ = false;
  std::string currentroom_;
  std::string subroom_;
  bool executing_ = false;
  bool on_screen_ = false;
  bool is_show_done_ = false;
  bool sound_on_ = true;
  struct Column {
    int room = 0;
    int progress = 0;
    int done_amount = 0;
  } column_;
  std::vector<std::string> in_game_done_order_;
  bool alt_prefix_ = false;
  std::optional<int> slow_motion_;
  std::optional<bool> hud_shown_;
  bool keycodes_logging_off_ = false;
  std::optional<std::size_t> tracked_;
  bool track_times_ten_ = false;
  bool skip_blocked_ = false;
  std::optional<double> marker_width_;
  std::vector<std::string> track_objs_{"int_tutorial_impl", "spr_int_tutorial_arrow_1",
                                       "spr_int_tutorial_arrow_2"};
};

}  // namespace game
