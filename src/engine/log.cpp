#include "engine/log.h"

#include "engine/format.h"

namespace engine {

void Log::Write(std::string_view line) const {
  if (sink_) sink_(line);
}

void Log::Miss(std::string_view kind, std::string_view name) {
  const auto [miss, added] = misses_.insert(Format("{} {}", kind, name));
  if (added) Write("miss: " + *miss);
}

std::vector<std::string> Log::Misses() const { return {misses_.begin(), misses_.end()}; }

}  // namespace engine
