// The console's names and colours, shared by its parts.
#pragma once

#include "engine/geometry.h"

namespace game {

inline constexpr char CHEATER_ROOT[] = "cheater";
inline constexpr char CHEATER_BACK[] = "assets/shared/cheater/editor_back";
inline constexpr engine::Color PANEL_OPEN{1, 1, 0};
inline constexpr engine::Color PANEL_CLOSED{1, 1, 1};
inline constexpr int LINE_MAX_COUNT = 35;
inline constexpr int COLUMN_MAX_COUNT = 5;
inline constexpr double RECORD_WIDTH = 160;
inline constexpr double ROW_PITCH = 20;

}  // namespace game
