// Scene objects are named "<kind prefix>_<rest>": "gzz_grove_log" has the prefix "gzz".
#pragma once

#include <string>
#include <string_view>

namespace game {

// The group in front of the HUD for what belongs to no widget: flying copies, effects, timers.
inline constexpr char INT_TOP[] = "int_top";

// Both give "" for a name without an underscore.
inline std::string GetObjectPrefix(std::string_view object) {
  const auto split = object.find('_');
  return std::string(split == object.npos ? "" : object.substr(0, split));
}

inline std::string GetObjectName(std::string_view object) {
  const auto split = object.find('_');
  return std::string(split == object.npos ? "" : object.substr(split + 1));
}

// A replayed scene is named after the one that it copies, and shares that one's texts.
inline constexpr std::string_view REPLAY_SUFFIX = "_scr";

inline std::string_view WithoutReplaySuffix(std::string_view word) {
  if (word.ends_with(REPLAY_SUFFIX)) word.remove_suffix(REPLAY_SUFFIX.size());
  return word;
}

inline bool Contains(std::string_view name, std::string_view part) { return name.find(part) != name.npos; }

}  // namespace game
