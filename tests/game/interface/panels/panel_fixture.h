// A chapter of bare rooms under the whole HUD, for the tests of the story panels and the collections.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/locations.h"
#include "drive/driver.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"

namespace game {

// The chapter has the rooms rm_grove (the start), rm_hall, ho_chest, mg_rings and the coins' bonus room.
// In the grove a press takes coin 1, collectible 1_1 and morphing object 1_1.
class PanelTest : public testing::Test {
 protected:
  PanelTest();
  // A new profile, without the tutorial. CORVESSA_NARROW chooses the narrow screen.
  void Begin(bool collectors_edition = true);
  void RestartLevel();

  Level& level() { return *driver_->GetGame().RunningLevel(); }
  drive::Driver& driver() { return *driver_; }
  Object Find(const std::string& name) { return level().scene[name]; }
  std::string TextId(const std::string& name) { return Find(name)->lettering->text; }
  bool CanPress(const std::string& name) { return driver_->Point(name).has_value(); }
  bool Sees(const std::string& name);

  void Wait(double seconds) { driver_->Wait(seconds); }
  void Click(const std::string& name, double then_wait = 1.2);
  void GoTo(const std::string& room);
  // Writes a screenshot into the folder that CORVESSA_SHOTS names, if it names one.
  void Look(const std::string& name);

 private:
  desktop::TemporaryDir asset_root_;
  Catalogue catalogue_;
  std::unique_ptr<drive::Driver> driver_;
};

}  // namespace game
