// The player's settings for this machine, kept apart from the profiles, and the project's own configuration.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "engine/value.h"

namespace engine {

enum class PerformanceMode { NORMAL, REDUCED };

struct Settings {
  static constexpr double MIN_GAMMA = 0.5;
  static constexpr double MAX_GAMMA = 1.5;

  bool fullscreen = false;
  bool widescreen = true;
  bool system_cursor = false;
  double gamma = 1;
  PerformanceMode performance = PerformanceMode::NORMAL;
  std::array<double, 4> volumes{0.8, 0.6, 0.6, 1};  // by SoundChannel

  // Whatever is missing or impossible takes its default.
  static Settings Read(const Value& stored);
  // Whether all that is there has its type and range: if not, the file is damaged.
  static bool Fits(const Value& stored);
  Value Write() const;
};

// assets/project.json
struct ProjectConfig {
  std::string version;
  int inventory_slots = 5;
  Value table;

  static ProjectConfig Read(Value stored);

  // Seconds, by mode word: "casual" or "adv".
  std::optional<double> HintTime(std::string_view mode_word) const;
  std::optional<double> SkipTime(std::string_view mode_word) const;
  // A key's value as text: a number as it would be written, "" for a key that is absent or a table.
  std::string Text(std::string_view key) const;
};

}  // namespace engine
