// A chapter of three small rooms under the whole HUD: a room with things to pick up, a scene and a puzzle.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drive/driver.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/catalogue.h"

namespace game {

inline constexpr Vec2 PLACE{300, 480};  // takes every item, and the pet
inline constexpr Vec2 GATE{700, 480};   // leaves the pet in the hand
inline constexpr Vec2 NOWHERE{512, 80};

// What the rooms have been through.
struct HudStory {
  Names used;  // the items, and "pet", that were dropped on "obj_place"
  int parts_skipped = 0;
  int puzzles_skipped = 0;
  int scenes_completed = 0;
};

class HudTest : public testing::Test {
 protected:
  void Start(drive::DriverOptions options = {}, GameMode mode = GameMode::ADVANCED);

  Level& Running();
  Object Get(const std::string& name) { return Running().scene[name]; }
  template <typename T>
  T& Hud() {
    return *Running().interface.Find<T>();
  }

  Vec2 PointOn(const std::string& name);
  void ClickAt(Vec2 at);
  void Click(const std::string& name) { ClickAt(PointOn(name)); }
  void Drag(const std::string& name, Vec2 to);
  void Wait(double seconds) { driver->Wait(seconds); }
  void Go(const std::string& gate);

  HudStory story;
  Catalogue catalogue;
  std::optional<drive::Driver> driver;
};

}  // namespace game
