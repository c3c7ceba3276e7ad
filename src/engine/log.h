// The engine log, and the record of content that was asked for and not found.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Safe to use from any thread: pictures are written out in the background too.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  explicit Log(Sink sink) : sink_(std::move(sink)) {}

  void Write(std::string_view line) const;

  // Logged once each, as "<kind> <name>": "picture assets/levels/level1/rm_grove/back".
  void Miss(std::string_view kind, std::string_view name);
  std::vector<std::string> Misses() const;

 private:
  Sink sink_;
  mutable std::mutex sink_mutex_;
  mutable std::mutex misses_mutex_;
  std::set<std::string> misses_;
};

}  // namespace engine
