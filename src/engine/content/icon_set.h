// The icon set's shapes by name. Its file is large, so it is indexed at first use and never parsed whole, and
// only the shapes in use are kept.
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
  // Where a shape lies in the file, still escaped.
  struct Place {
    std::size_t offset = 0;
    std::size_t length = 0;
  };

  void Index();

  std::string file_;
  Log& log_;
  std::optional<std::unordered_map<std::string, Place>> places_;
  std::unordered_map<std::string, std::string> shapes_;  // read so far
};

}  // namespace engine
