/*
 * Turns stored tables into settings and back. `Read` judges field by field and keeps the struct's
 * default for one it cannot use, while `Fits` gives one verdict on the same keys. `Write` uses
 * these keys again, so a new setting has to be added to the three of them. `ProjectConfig` keeps
 * the whole table, and its lookups read from it later.
 */
#include "engine/settings.h"

#include <algorithm>

#include "engine/format.h"

namespace engine {
namespace {

// In the order of `volumes`: the index ties a stored name to its level.
constexpr const char* CHANNEL_NAMES[] = {"sfx", "env", "soundtrack", "voice"};
constexpr int MAX_INVENTORY_SLOTS = 20;

}  // namespace

Settings Settings::Read(const Value& stored) {
  Settings settings;
  settings.fullscreen = stored.Get("fullscreen").Bool().value_or(settings.fullscreen);
  settings.widescreen = stored.Get("widescreen").Bool().value_or(settings.widescreen);
  settings.system_cursor = stored.Get("system_cursor").Bool().value_or(settings.system_cursor);
  // Nothing is clamped: a stored 1.6 gives the default 1, not 1.5.
  settings.gamma = stored.Get("gamma").Number(MIN_GAMMA, MAX_GAMMA).value_or(settings.gamma);
  if (stored.Get("performance").IsSet()) settings.performance = PerformanceMode::REDUCED;
  for (std::size_t i = 0; i < settings.volumes.size(); ++i) {
    settings.volumes[i] =
        stored.Get("volumes").Get(CHANNEL_NAMES[i]).Number(0, 1).value_or(settings.volumes[i]);
  }
  return settings;
}

bool Settings::Fits(const Value& stored) {
  const auto fits = [&stored](std::string_view key, auto&& good) {
    const Value& field = stored.Get(key);
    return field.IsNull() || good(field);
  };
  // Asks whether a flag is there, not whether it is on: a stored false or 0 passes.
  const auto flag = [](const Value& field) { return field.Bool() || field.Int(0, 1); };
  const bool volumes = fits("volumes", [](const Value& field) {
    return field.IsTable() && std::ranges::all_of(CHANNEL_NAMES, [&field](const char* channel) {
             return field.Get(channel).IsNull() || field.Get(channel).Number(0, 1);
           });
  });
  return stored.IsTable() && volumes && fits("fullscreen", flag) && fits("widescreen", flag) &&
         fits("system_cursor", flag) && fits("performance", flag) &&
         fits("gamma", [](const Value& field) { return field.Number(MIN_GAMMA, MAX_GAMMA).has_value(); });
}

Value Settings::Write() const {
  Value stored;
  stored["fullscreen"] = fullscreen;
  stored["widescreen"] = widescreen;
  stored["system_cursor"] = system_cursor;
  stored["gamma"] = gamma;
  // Written as 0 or 1, which `Read` takes back through `IsSet`.
  stored["performance"] = static_cast<int>(performance);
  for (std::size_t i = 0; i < volumes.size(); ++i) stored["volumes"][CHANNEL_NAMES[i]] = volumes[i];
  return stored;
}

ProjectConfig ProjectConfig::Read(Value stored) {
  ProjectConfig config;
  config.version = stored.Get("version").Text().value_or("");
  // 0, 21 and 2.5 all leave the 5 slots of the default.
  config.inventory_slots =
      stored.Get("inventory_slots").Int(1, MAX_INVENTORY_SLOTS).value_or(config.inventory_slots);
  // Moved last, since the lines above still read from it.
  config.table = std::move(stored);
  return config;
}

std::optional<double> ProjectConfig::HintTime(std::string_view mode_word) const {
  return table.Get("hint_time").Get(mode_word).Number();
}

std::optional<double> ProjectConfig::SkipTime(std::string_view mode_word) const {
  return table.Get("skip_time").Get(mode_word).Number();
}

std::string ProjectConfig::Text(std::string_view key) const {
  const Value& value = table.Get(key);
  // A value has one type, so at most one of these answers; null, a list or a table falls through
  // to "".
  if (const auto text = value.Text()) return *text;
  if (const auto flag = value.Bool()) return *flag ? "true" : "false";
  if (const auto number = value.Number()) return Format("{}", *number);
  return "";
}

}  // namespace engine
