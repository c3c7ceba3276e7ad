// What a game level is made of: its HUD, its rooms and its progress graph.
#pragma once

#include <string>
#include <vector>

#include "game/interface/frame/hud_table.h"

namespace game {

// The three progress sets of a profile, stored as "std", "ext" and "scr".
enum class ProgressType { STD, EXT, SCR };

// A step, the room it belongs to ("" for none), and the steps that must all be done first.
struct GraphRow {
  std::string name;
  std::string room;
  std::vector<std::string> needs;
};

struct LevelPlan {
  std::string name;
  ProgressType type = ProgressType::STD;
  std::string start_room;
  std::vector<std::string> room_names;
  // The order of the rows is the order of a load's replay and of the hint's choice.
  std::vector<GraphRow> progress_names_room;
  std::vector<std::string> menu_moduls;
  HudTable hud;  // a chapter's is the story's when it is empty
};

}  // namespace game
