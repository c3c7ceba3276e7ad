// The console's quick functions: a list of ten developer actions under the console's main button.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Level;

class QuickMenu {
 public:
  explicit QuickMenu(Level& level);

  void ListShow();       // shows the list, or hides it
  bool Call(int place);  // 1 to 10; false when there is none
  const std::vector<std::string>& Names() const { return names_; }

  void FpsLower();
  void TimeWarp();
  void ChangeFontForScreenObjs();
  void DisableFx(bool all);
  void ShowCount(const std::string& counter, const std::string& label);
  void TakeAll(const std::vector<std::string>& steps, const std::function<void(const std::string&)>& take);

  // The sound overlay: rows of the latest developer events, newest first.
  void Record(const std::string& row, const std::string& text);
  void BbtPrg(const std::string& text) { Record("UsePlace", text); }
  std::string Line(const std::string& row, int line) const;  // "" when there is none

 private:
  void Add(const std::string& name, const std::string& description, std::function<void()> action);
  void LoadStep();
  void Walk(const std::string& name, const std::function<void(const std::string&)>& visit) const;
  void BuildSoundHelper();
  struct Row {
    std::string name;
    int lines;
    int number;
  };
  std::string LineName(const Row& row, int line) const;
  const Row* FindRow(const std::string& name) const;

  Level& level;
  std::vector<std::string> names_;
  std::vector<std::function<void()>> actions_;
  bool fps_lower_ = false;
  bool time_warp_ = false;
  std::optional<std::map<std::string, std::string>> font_view_;
  std::vector<Row> rows_;
  // The event queue outlives the console: its subscribers ask after this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
