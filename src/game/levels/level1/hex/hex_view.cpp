/*
 * Draws by adding named sprites to a group and wipes by deleting the group's children.
 */
#include "game/levels/level1/hex/hex_view.h"

namespace game::level1 {

std::string HexView::Picture(std::string_view layer) {
  return Format("assets/levels/level1/mg_finalmg/layers/{}", layer);
}

Object HexView::Draw(const Object& group, std::string name, std::string_view layer, Vec2 pos) const {
  return scene.Create(Kind::SPRITE, std::move(name), group.Name()).SetRes(Picture(layer)).SetPos(pos);
}

void HexView::Clear(const Object& group) const {
  for (const std::string& child : group.Children()) scene[child].Delete();
}

void HexView::Light(const Cells& cells, std::string_view layer) const {
  const Object lights = Obj("obj_finalmg_lights");
  // Lights are named after their cells, so the old ones go before a cell that stays lit is drawn
  // again under the same name. An empty list just puts them all out.
  Clear(lights);
  for (const Cell cell : cells)
    Draw(lights, AtCell(Own("spr_finalmg_cell_light"), cell), layer, cell.Center());
}

}  // namespace game::level1
