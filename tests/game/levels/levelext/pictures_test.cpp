// What the pictures of every level must not do, for the renderer to draw them as written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/locations.h"
#include "engine/content/element.h"
#include "engine/files.h"

namespace play {
namespace {

// One coordinate of a path as written: a number, or the text of a brace the picture works out later. Two
// braces with the same text give the same number, so `M{x} 20H{x}` is as upright as `M4 20H4`.
struct Coordinate {
  std::optional<double> number;
  std::string brace;
  bool operator==(const Coordinate&) const = default;
};

// Reads the numbers and commands of a path's `d`, braces included.
class PathReader {
 public:
  explicit PathReader(std::string_view d) : d_(d) {}

  std::optional<char> Command() {
    SkipSpace();
    if (at_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[at_])) && d_[at_] != 'e' &&
        d_[at_] != 'E')
      return d_[at_++];
    return std::nullopt;
  }
  bool HasNumber() {
    SkipSpace();
    return at_ < d_.size() && (d_[at_] == '{' || d_[at_] == '-' || d_[at_] == '+' || d_[at_] == '.' ||
                               std::isdigit(static_cast<unsigned char>(d_[at_])));
  }
  bool Done() {
    SkipSpace();
    return at_ >= d_.size();
  }
  Coordinate Number() {
    SkipSpace();
    if (d_[at_] == '{') {
      const std::size_t start = at_;
      for (int depth = 0; at_ < d_.size();) {
        const char c = d_[at_++];
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) break;
      }
      return {std::nullopt, std::string(d_.substr(start, at_ - start))};
    }
    std::size_t used = 0;
    const double value = std::stod(std::string(d_.substr(at_, 32)), &used);
    at_ += used;
    return {value, ""};
  }
  // An arc's flags are single digits that need no space between them.
  void Flag() {
    SkipSpace();
    ++at_;
  }

 private:
  void SkipSpace() {
    while (at_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[at_])) || d_[at_] == ',')) ++at_;
  }
  std::string_view d_;
  std::size_t at_ = 0;
};

// Whether the box of a path has no width or no height: then a paint, which is laid over the box, draws
// nothing.
bool IsFlat(std::string_view d) {
  PathReader reader(d);
  std::vector<Coordinate> xs, ys;
  Coordinate x{0.0, ""}, y{0.0, ""}, start_x = x, start_y = y;
  int unknown = 0;  // each relative step from a brace lands somewhere new
  const auto moved = [&](const Coordinate& from, const Coordinate& by) -> Coordinate {
    if (by.number && *by.number == 0) return from;
    if (from.number && by.number) return {*from.number + *by.number, ""};
    return {std::nullopt, "?" + std::to_string(++unknown)};
  };
  const auto go = [&](Coordinate to_x, Coordinate to_y) {
    x = to_x, y = to_y;
    xs.push_back(x), ys.push_back(y);
  };
  char command = 0;
  while (!reader.Done()) {
    if (auto next = reader.Command()) command = *next;
    if (!reader.HasNumber() && command != 'Z' && command != 'z') return false;  // not a path we can read
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const auto point = [&] {
      const Coordinate a = reader.Number(), b = reader.Number();
      return relative ? std::pair{moved(x, a), moved(y, b)} : std::pair{a, b};
    };
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M': {
        const auto [to_x, to_y] = point();
        go(to_x, to_y);
        start_x = x, start_y = y;
        if (command == 'M') command = 'L';
        if (command == 'm') command = 'l';
        break;
      }
      case 'L':
      case 'T': {
        const auto [to_x, to_y] = point();
        go(to_x, to_y);
        break;
      }
      case 'H': {
        const Coordinate a = reader.Number();
        go(relative ? moved(x, a) : a, y);
        break;
      }
      case 'V': {
        const Coordinate a = reader.Number();
        go(x, relative ? moved(y, a) : a);
        break;
      }
      case 'C':
      case 'S':
      case 'Q': {
        const int points = command == 'C' || command == 'c' ? 3 : 2;
        const Coordinate from_x = x, from_y = y;
        for (int i = 0; i < points; ++i) {
          const Coordinate a = reader.Number(), b = reader.Number();
          xs.push_back(relative ? moved(from_x, a) : a), ys.push_back(relative ? moved(from_y, b) : b);
        }
        x = xs.back(), y = ys.back();
        break;
      }
      case 'A': {
        for (int i = 0; i < 3; ++i) reader.Number();
        reader.Flag(), reader.Flag();
        const auto [to_x, to_y] = point();
        go(to_x, to_y);
        // An arc bulges out of the line between its ends.
        xs.push_back({std::nullopt, "?" + std::to_string(++unknown)});
        ys.push_back({std::nullopt, "?" + std::to_string(++unknown)});
        break;
      }
      case 'Z': x = start_x, y = start_y; break;
      default: return false;
    }
  }
  const auto all_same = [](const std::vector<Coordinate>& values) {
    return std::all_of(values.begin(), values.end(),
                       [&](const Coordinate& v) { return v == values.front(); });
  };
  return xs.size() > 1 && (all_same(xs) || all_same(ys));
}

TEST(LevelPictures, FlatPathsAreToldApart) {
  for (const std::string_view flat : {"M-70 54H70", "M{x - 50} 240H{x + 50}", "M-36-12V38", "M10 5h20h-4",
                                      "M0 0L0 10M0 20V30", "M{x} 4L{x} {y}", "m4 4 10 0"})
    EXPECT_TRUE(IsFlat(flat)) << flat;
  for (const std::string_view standing :
       {"M-96 6H96M-96 50H96", "M-36-12V38M36-12V38", "M0 0L14-12", "M-6-14Q0-4 6-14", "M{x} 4H{x + 2}V{y}",
        "M0 0a5 5 0 0110 0", "M4 4h10v2", "M-20 300C300 280 800 200 1400 120"})
    EXPECT_FALSE(IsFlat(standing)) << standing;
}

// A paint runs from the top of a shape's box to its bottom. A single level (or upright) stroke has a box
// without height (or width), so a paint on it draws nothing: a ladder's rungs, a rod or a gilt band would
// simply be missing.
TEST(LevelPictures, NoLevelLineIsStrokedWithAPaint) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(desktop::GameRoot()) / "assets/levels";
  int files = 0;
  for (const auto& file : fs::recursive_directory_iterator(folder)) {
    if (file.path().filename() != "pictures.xml") continue;
    ++files;
    const std::string name = file.path().lexically_relative(folder).string();
    const engine::Element root = engine::ParseXml(*engine::ReadFile(file.path()), name);
    const auto scan = [&](const auto& self, const engine::Element& element, std::string stroke) -> void {
      if (const std::string* own = element.Find("stroke")) stroke = *own;
      if (element.tag == "path" && stroke.starts_with("url(#") && IsFlat(element.Get("d")))
        ADD_FAILURE() << name << ":" << element.line << ": " << element.Get("d") << " stroked " << stroke;
      for (const engine::Element& child : element.children) self(self, child, stroke);
    };
    scan(scan, root, "");
  }
  EXPECT_GT(files, 60);
}

}  // namespace
}  // namespace play
