#include "game/levels/level3/airballoon_puzzle.h"

namespace game::level3 {

Action AirballoonPuzzle::Opens() const {
  return InOrder({Sounds("aud_win_airballoon"), Plays("anm_airballoon_mmg_open"),
                  Together({Fades("obj_airballoon_mmg", 0),
                            Sets([this] { scene["spr_airballoon_box_open"].SetVisible(true); }),
                            InOrder({Waits(0.3), Together({Fades("spr_airballoon_box_cover", 0),
                                                           Fades("spr_airballoon_umbrella", 1),
                                                           Fades("spr_airballoon_box_cover_open", 1)})})})});
}

void AirballoonPuzzle::Skip(const std::string&) { Win(Opens(), opened_); }

void AirballoonPuzzle::Reset(const std::string&) {
  Value::List rows;
  for (const auto& row : BALLOON_START) rows.push_back(Value::ListOf(row));
  EditRecord()["mas"] = Value(std::move(rows));
}

}  // namespace game::level3
