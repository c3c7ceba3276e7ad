// The touch devices' cheat panel: a window of big buttons that step the story on, jump to a chapter, list the
// rooms and the open steps with a search, and win the game. Nothing in the game loads it; a touch build may.
#pragma once

#include <optional>
#include <string>

namespace game {

class Level;

class CheaterIos {
 public:
  explicit CheaterIos(Level& level);

  void Init();
  void CheIosCheater(const std::string& command);
  int CheIosProgressFindPlace() const;  // from 1; the last when all are done
  void CheIosProgressExecute(int first, int last);
  void CheIosProgressUpdate();
  void CheIosRoomUpdate();
  void CheIosClk();
  void CheIosButtonTap(char character);
  void CheIosButtonFadeOn();
  void CheIosFps();

  const std::string& SearchText() const { return search_; }

 private:
  void Blink(const std::string& button);
  void RunRoomQueue();
  void Search();
  void SetScroll(int rows);
  void MoveThumb(double offset);

  Level& level;
  double scroll_factor_ = 0;
  std::optional<char> last_key_;
  std::string search_;
};

}  // namespace game
