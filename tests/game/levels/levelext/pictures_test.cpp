// What the game's pictures must not do, for the renderer to draw them as written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/content/element.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/pictures.h"

namespace play {
namespace {

// Reads the commands and numbers of a path's `d`.
class PathReader {
 public:
  explicit PathReader(std::string_view d) : d_(d) {}

  bool Done() {
    SkipSpace();
    return at_ >= d_.size();
  }
  std::optional<char> Command() {
    SkipSpace();
    const char c = d_[at_];
    if (!std::isalpha(static_cast<unsigned char>(c)) || c == 'e' || c == 'E') return std::nullopt;
    ++at_;
    return c;
  }
  std::optional<double> Number() {
    SkipSpace();
    const std::string rest(d_.substr(at_, 32));
    char* after = nullptr;
    const double value = std::strtod(rest.c_str(), &after);
    if (after == rest.c_str()) return std::nullopt;
    at_ += after - rest.c_str();
    return value;
  }
  // An arc's flags are single digits that need no space between them.
  bool Flag() {
    SkipSpace();
    return at_ < d_.size() && (d_[at_] == '0' || d_[at_] == '1') && ++at_;
  }

 private:
  void SkipSpace() {
    while (at_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[at_])) || d_[at_] == ',')) ++at_;
  }
  std::string_view d_;
  std::size_t at_ = 0;
};

// Whether the box of a path has no width or no height: then a paint, which is laid over the box, draws
// nothing. The control points of curves count towards the box; a curve that leaves the line does too.
bool IsFlat(std::string_view d) {
  PathReader reader(d);
  double x = 0, y = 0, start_x = 0, start_y = 0;
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  int points = 0;
  const auto touch = [&](double at_x, double at_y) {
    left = std::min(left, at_x), right = std::max(right, at_x);
    top = std::min(top, at_y), bottom = std::max(bottom, at_y);
    ++points;
  };
  char command = 0;
  while (!reader.Done()) {
    if (const auto next = reader.Command()) command = *next;
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    if (kind == 'Z') {
      x = start_x, y = start_y;
      continue;
    }
    // The numbers each kind of step takes, of which the last two (or the one of H and V) are where it ends.
    const int count = std::string_view("MLTHVCSQA").find(kind) == std::string_view::npos ? -1
                      : kind == 'H' || kind == 'V'                                       ? 1
                      : kind == 'C'                                                      ? 6
                      : kind == 'S' || kind == 'Q'                                       ? 4
                      : kind == 'A'                                                      ? 7
                                                                                         : 2;
    if (count < 0) return false;  // not a path this can read
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
      if (kind == 'A' && (i == 3 || i == 4)) {
        if (!reader.Flag()) return false;
        numbers.push_back(0);
        continue;
      }
      const auto number = reader.Number();
      if (!number) return false;
      numbers.push_back(*number);
    }
    const double from_x = relative ? x : 0, from_y = relative ? y : 0;
    if (kind == 'H') {
      x = from_x + numbers[0];
    } else if (kind == 'V') {
      y = from_y + numbers[0];
    } else if (kind == 'A') {
      if (numbers[0] != 0 && numbers[1] != 0) return false;  // a true arc bulges out of its chord
      x = from_x + numbers[5], y = from_y + numbers[6];
    } else {
      for (int i = 0; i + 3 < count; i += 2) touch(from_x + numbers[i], from_y + numbers[i + 1]);
      x = from_x + numbers[count - 2], y = from_y + numbers[count - 1];
    }
    touch(x, y);
    if (kind == 'M') {
      start_x = x, start_y = y;
      command = relative ? 'l' : 'L';  // further pairs after a move are lines
    }
  }
  return points > 1 && (left == right || top == bottom);
}

TEST(GamePictures, FlatPathsAreToldApart) {
  for (const std::string_view flat :
       {"M-70 54H70", "M-36-12V38", "M10 5h20h-4", "M0 0L0 10M0 20V30", "m4 4 10 0", "M-40 4L40 4Z"})
    EXPECT_TRUE(IsFlat(flat)) << flat;
  for (const std::string_view standing :
       {"M-96 6H96M-96 50H96", "M-36-12V38M36-12V38", "M0 0L14-12", "M-6-14Q0-4 6-14", "M0 0a5 5 0 0110 0",
        "M4 4h10v2", "M-20 300C300 280 800 200 1400 120", "M5 5", ""})
    EXPECT_FALSE(IsFlat(standing)) << standing;
}

// A paint runs from the top of a shape's box to its bottom. A single level (or upright) path or line has a
// box without height (or width), so a paint on it draws nothing: a ladder's rungs, a rod or a gilt band would
// simply be missing. Each picture is read as it is written out for the renderer, templates and repeats
// worked out.
TEST(GamePictures, NoLevelLineIsStrokedWithAPaint) {
  namespace fs = std::filesystem;
  const fs::path root = desktop::GameRoot();
  std::vector<std::string> said;
  engine::Log log([&said](std::string_view line) { said.emplace_back(line); });
  engine::Assets assets(root.string(), desktop::IconFile(root.string()));
  engine::Pictures pictures(assets, log);
  const std::regex named(R"re(<(?:picture|pose) name="([\w/]+)")re");
  int read = 0;
  for (const auto& file : fs::recursive_directory_iterator(root / "assets")) {
    if (file.path().filename() != "pictures.xml") continue;
    const std::string recipes = *engine::ReadFile(file.path());
    const fs::path folder = file.path().parent_path().lexically_relative(root);
    for (std::sregex_iterator match(recipes.begin(), recipes.end(), named), end; match != end; ++match) {
      const std::string res = (folder / (*match)[1].str()).string();
      const engine::Element svg = engine::ParseXml(pictures.Source(res).svg, res);
      ++read;
      // Paints laid over the picture's own space rather than a shape's box draw on anything.
      std::set<std::string> over_the_picture;
      const auto find_paints = [&](const auto& self, const engine::Element& element) -> void {
        if (element.Get("gradientUnits") == "userSpaceOnUse") over_the_picture.insert(element.Get("id"));
        for (const engine::Element& child : element.children) self(self, child);
      };
      find_paints(find_paints, svg);
      std::set<std::string> flat;
      const auto scan = [&](const auto& self, const engine::Element& element, std::string stroke) -> void {
        if (const std::string* own = element.Find("stroke")) stroke = *own;
        const bool painted =
            stroke.starts_with("url(#") && !over_the_picture.contains(stroke.substr(5, stroke.find(')') - 5));
        if (element.tag == "path" && painted && IsFlat(element.Get("d"))) flat.insert(element.Get("d"));
        if (element.tag == "line" && painted) {
          const auto at = [&](const char* name) {
            const std::string* value = element.Find(name);
            return value ? std::stod(*value) : 0.0;
          };
          if (at("x1") == at("x2") || at("y1") == at("y2"))
            flat.insert(engine::Format("line {},{} {},{}", at("x1"), at("y1"), at("x2"), at("y2")));
        }
        for (const engine::Element& child : element.children) self(self, child, stroke);
      };
      scan(scan, svg, "");
      if (!flat.empty()) ADD_FAILURE() << res << ": " << testing::PrintToString(flat);
    }
  }
  EXPECT_GT(read, 1000);
  EXPECT_THAT(said, testing::IsEmpty());
}

}  // namespace
}  // namespace play
