/*
 * Holds the fixed table that ties each achievement to its counter, threshold and plaque, and
 * answers look-ups by name or by position. The rows are constant data, so the span, pointers and
 * views handed out stay valid for the whole run.
 */
#include "game/rules/achievement_list.h"

#include <algorithm>
#include <array>

#include "engine/format.h"

namespace game {
namespace {

// A row with a counter is due when the count stands exactly on its threshold: the fifth "win_mg"
// matches only not_skip_mg_2. A row with an empty counter has threshold 0 and is given by name
// from its own rule. The positions cover 1 to 24 without a repeat, but not in row order.
constexpr std::array<Achievement, ACHIEVEMENT_COUNT> LIST{{
    {"not_skip_mg_1", "win_mg", 3, 12},
    {"not_skip_mg_2", "win_mg", 5, 13},
    {"not_skip_mg_3", "win_mg", 10, 14},
    {"not_skip_mg_4", "win_mg", 23, 15},
    {"not_skip_ho_1", "win_ho", 3, 2},
    {"not_skip_ho_2", "win_ho", 5, 1},
    {"not_skip_ho_3", "win_ho", 10, 3},
    {"not_skip_ho_4", "win_ho", 16, 4},
    {"ho_three_1", "ho_3", 3, 24},
    {"ho_three_2", "ho_3", 5, 23},
    {"ho_three_3", "ho_3", 10, 22},
    {"ho_three_obj_three", "", 0, 17},
    {"ho_five_obj_five", "", 0, 18},
    {"ho_ten_min", "", 0, 11},
    {"ho_one_min", "", 0, 10},
    {"mg_one_min_1", "win_mg_one_min", 1, 16},
    {"get_collect_1", "get_collect", 1, 6},
    {"get_collect_2", "get_collect", 12, 5},
    {"get_morph_collect", "get_morph_collect", 27, 7},
    {"get_collect2_1", "get_collect2", 1, 9},
    {"get_collect2_2", "get_collect2", 32, 8},
    {"win_secret_1", "", 0, 20},
    {"hard_mode", "", 0, 19},
    {"not_skip_superpuzzle", "", 0, 21},
}};

}  // namespace

std::string Achievement::Icon() const {
  // The picture goes by the position and the texts by the name, so moving a plaque also changes
  // its picture: not_skip_mg_1 shows achiev_12.
  return engine::Format("assets/levels/menu/rm_achievements/layers/icon/achiev_{}", position);
}

std::string Achievement::NameText() const { return engine::Format("str_achievements_name_{}", name); }

std::string Achievement::DescriptionText() const {
  return engine::Format("str_achievements_description_{}", name);
}

std::span<const Achievement> AchievementList() { return LIST; }

const Achievement* FindAchievement(std::string_view name) {
  const auto row = std::ranges::find(LIST, name, &Achievement::name);
  return row == LIST.end() ? nullptr : &*row;
}

int GetPosAchiev(std::string_view name) {
  const Achievement* achievement = FindAchievement(name);
  return achievement ? achievement->position : -1;
}

// Empty for a position that no row has, such as 0 or 25.
std::optional<std::string_view> GetNameAchiev(int position) {
  const auto row = std::ranges::find(LIST, position, &Achievement::position);
  if (row == LIST.end()) return {};
  return row->name;
}

}  // namespace game
