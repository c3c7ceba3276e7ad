// The 24 achievements: what earns each, and where its plaque, picture and texts are found.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

inline constexpr int ACHIEVEMENT_COUNT = 24;

struct Achievement {
  std::string_view name;
  std::string_view counter;  // empty for one that has a rule of its own
  int threshold;
  int position;  // of its plaque, from 1

  std::string Icon() const;  // 128 by 128
  std::string NameText() const;
  std::string DescriptionText() const;
};

std::span<const Achievement> AchievementList();
const Achievement* FindAchievement(std::string_view name);

int GetPosAchiev(std::string_view name);  // -1 for an unknown name
std::optional<std::string_view> GetNameAchiev(int position);

}  // namespace game
