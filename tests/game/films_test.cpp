// What the films show, read from the layouts themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "desktop/locations.h"
#include "engine/content/element.h"
#include "engine/files.h"
#include "engine/format.h"

namespace play {
namespace {

constexpr double SCREEN_W = 1366;
constexpr double SCREEN_H = 768;

std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> numbers;
  for (double number; in >> number;) numbers.push_back(number);
  return numbers;
}

// A still that fills the screen may drift and zoom, but never so far that the screen's edge shows past it.
// Its move is linear, so what holds at both ends holds all the way.
void ExpectStillsCoverTheScreen(const engine::Element& element, std::vector<std::string>& gaps) {
  if (element.tag == "video" && Numbers(element.Get("size")) == std::vector<double>{SCREEN_W, SCREEN_H}) {
    for (const engine::Element& still : element.children) {
      if (still.tag != "still") continue;
      for (const char* end : {"from", "to"}) {
        const std::vector<double> at = Numbers(still.Get(end));
        if (at.size() != 3) continue;
        const double spare_x = (at[2] - 1) * SCREEN_W / 2 - std::abs(at[0]);
        const double spare_y = (at[2] - 1) * SCREEN_H / 2 - std::abs(at[1]);
        if (spare_x < -0.5 || spare_y < -0.5)
          gaps.push_back(
              engine::Format("{}:{} {} at its {}", *still.file, still.line, still.Get("picture"), end));
      }
    }
  }
  for (const engine::Element& child : element.children) ExpectStillsCoverTheScreen(child, gaps);
}

TEST(Films, NoStillThatFillsTheScreenLetsItsEdgeShow) {
  namespace fs = std::filesystem;
  std::vector<std::string> gaps;
  int layouts = 0;
  for (const auto& file : fs::recursive_directory_iterator(fs::path(desktop::GameRoot()) / "assets")) {
    if (file.path().extension() != ".xml" || file.path().filename() == "pictures.xml") continue;
    const std::string text = *engine::ReadFile(file.path());
    if (text.find("<still") == std::string::npos) continue;
    ExpectStillsCoverTheScreen(engine::ParseXml(text, file.path().string()), gaps);
    ++layouts;
  }
  EXPECT_GT(layouts, 0);
  EXPECT_THAT(gaps, testing::IsEmpty());
}

}  // namespace
}  // namespace play
