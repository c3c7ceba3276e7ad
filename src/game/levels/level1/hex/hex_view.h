// What the views of the hex board share: the names of its objects, and how cells are drawn.
#pragma once

#include <string>
#include <string_view>

#include "game/levels/level1/hex/hex_grid.h"
#include "game/shared/module.h"

namespace game::level1 {

class HexView : public Module {
 public:
  // `word` is the story's or the replay's.
  HexView(Level& level, std::string word) : Module(level), word_(std::move(word)) {}

 protected:
  // Named("obj", "laser") is "obj_finalmg_laser".
  Object Named(std::string_view prefix, std::string_view name) const {
    return scene[Format("{}_{}_{}", prefix, word_, name)];
  }
  // The name of something that each cell has: "obj_finalmg_cell_3_2".
  static std::string AtCell(const std::string& stem, Cell cell) {
    return Format("{}_{}_{}", stem, cell.row, cell.Place());
  }

  static std::string Picture(std::string_view layer);
  // Adds a sprite to a group.
  Object Draw(const Object& group, std::string name, std::string_view layer, Vec2 pos) const;
  void Clear(const Object& group) const;
  // Makes these the only cells that shine in the group.
  void Light(const Object& group, const Cells& cells) const;

 private:
  std::string word_;
};

}  // namespace game::level1
