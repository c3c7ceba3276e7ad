// What the views of the hex board share: how cells are named and drawn.
#pragma once

#include <string>
#include <string_view>

#include "game/levels/level1/hex/hex_grid.h"
#include "game/puzzle/own_names.h"

namespace game::level1 {

class HexView : public Module, protected OwnNames {
 public:
  HexView(Level& level, const OwnNames& names) : Module(level), OwnNames(names) {}

 protected:
  // The name of something that each cell has: "obj_finalmg_cell_3_2".
  static std::string AtCell(const std::string& stem, Cell cell) {
    return Format("{}_{}_{}", stem, cell.row, cell.Place());
  }

  static std::string Picture(std::string_view layer);
  // Adds a sprite to a group.
  Object Draw(const Object& group, std::string name, std::string_view layer, Vec2 pos) const;
  void Clear(const Object& group) const;
  // Makes these the only cells that shine, in the picture of a layer.
  void Light(const Cells& cells, std::string_view layer = "celllight") const;
};

}  // namespace game::level1
