// A small search inside a zoom zone: a corner panel counts the finds, and the last one completes a step.
#pragma once

#include <optional>
#include <string>

#include "game/interface/frame/widget.h"

namespace game {

struct MiniSearch {
  std::string task;                // the step that it completes; its record keeps the list `found`
  std::string scene;               // the zone, without "zz_"
  std::string picture;             // the object whose picture the panel shows
  Names objects;                   // in the order of the hint
  std::optional<Vec2> position{};  // absent: the zone's lower left corner
  bool no_dialog = false;
  Callback done{};
};

class MiniHo : public Widget {
 public:
  explicit MiniHo(Level& level) : Widget(level, "int_button_mini_ho") {}
  void Init() override;

  void Show(MiniSearch search);
  void Hide();
  // `location` is the object's picture in the room, if it has one.
  void MiniHoTaskFind(const std::string& object, const std::string& location = {});
  // Deletes the room's picture "<prefix>_<n>" of each found object, whose name ends in n.
  void UpdateLocation(const std::string& task, const std::string& prefix);

 private:
  Names Found(const std::string& task) const;
  void Refresh();
  bool Complete() const;
  void Win();
  void Finish();

  MiniSearch search_;
};

}  // namespace game
