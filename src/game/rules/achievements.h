// Earning achievements: the counters, the stopwatches of scenes and mini-games, and the queue of banners.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/kernel/click_messages.h"
#include "game/kernel/module.h"

namespace game {

class Achievements : public Module {
 public:
  // Absent: the shown room's name after its prefix.
  using MiniGameName = std::optional<std::string>;

  using Module::Module;

  // Puts a fresh record into the live profile table.
  void AchievementsInit();
  bool IsDone(std::string_view name) const;

  void CountGetCollect() { Count("get_collect"); }
  void CountGetCollect2() { Count("get_collect2"); }
  void CountGetMorphCollect() { Count("get_morph_collect"); }
  void CountHardMode(GameMode mode);

  // The shown hidden-object scene.
  void PassingHoStart();
  void PassingHoStop();
  void PassingHoCheck();  // after each find
  void PassingHoWin();

  void PassingMgStart(const MiniGameName& mg = {});
  void PassingMgStop(const MiniGameName& mg = {});
  void PassingMgWin(const MiniGameName& mg = {});  // absent: the open mini-game first
  void PassingSuperPuzzleWin(const MiniGameName& mg = {});

  // As the game closes: the time of the shown scene or the open puzzle is kept, as its stop would keep it.
  void KeepPassingTimes();

  void PassingSecretWin();    // a replayed scene
  void PassingHardCoreWin();  // the end of the bonus chapter

  int GetCount(std::string_view counter) const;  // 0 while it has not counted

 private:
  Value& Stored() const;
  Value& Counters() const;
  int Raise(std::string_view counter);
  void Count(std::string_view counter);
  void GiveAchiev(std::string_view name);
  void CheckAnimAchiev();

  std::string ShownWord() const;
  bool Marked(const std::string& word, std::string_view mark) const;
  Object Stopwatch(const std::string& word) const;
  Object FindStopwatch(const std::string& word, int find) const;
  void StartStopwatch(const std::string& word);
  void StopStopwatch(const std::string& word);
  void RunStopwatches(const std::string& word, bool running) const;

  std::deque<std::string> queue_;
  std::map<std::string, int> find_counts_;  // by scene word
};

}  // namespace game
