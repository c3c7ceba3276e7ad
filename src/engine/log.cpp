/*
 * Passes lines to the sink one at a time, and reports each distinct miss once.
 */
#include "engine/log.h"

#include "engine/format.h"

namespace engine {

void Log::Write(std::string_view line) const {
  const std::lock_guard guard(sink_mutex_);
  if (sink_) sink_(line);
}

void Log::Miss(std::string_view kind, std::string_view name) {
  std::string miss = Format("{} {}", kind, name);
  {
    // Released before Write, so a slow sink does not hold up Misses().
    const std::lock_guard guard(misses_mutex_);
    if (!misses_.insert(miss).second) return;
  }
  Write("miss: " + miss);
}

std::vector<std::string> Log::Misses() const {
  const std::lock_guard guard(misses_mutex_);
  return {misses_.begin(), misses_.end()};
}

}  // namespace engine
