// The icon set's shapes by name. Its file is large, so it is indexed at first use and never parsed whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Log;

class IconSet {
 public:
  static constexpr double BOX = 512;  // every icon is drawn in a square of this side

  IconSet(std::string file, Log& log) : file_(std::move(file)), log_(log) {}
  IconSet(const IconSet&) = delete;

  // An unknown icon is a miss.
  bool Require(const std::string& name);
  // SVG elements that take their fill and stroke from their parent. A ring for an unknown icon.
  std::string Shape(const std::string& name);

 private:
  void Index();

  std::string file_;
  Log& log_;
  std::optional<std::string> json_;
  std::unordered_map<std::string_view, std::string_view> bodies_;  // into json_, still escaped
};

}  // namespace engine
