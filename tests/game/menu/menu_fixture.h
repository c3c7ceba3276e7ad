// Profiles, and a phone, for the tests of the front end.
#pragma once

#include <gmock/gmock.h>

#include "engine/phone_bridge.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {

// What a phone answers, and what it has been asked to do: "OpenLink(https://...)".
struct Phone {
  bool online = false;
  bool rated = false;
  bool ready = true;
  engine::ExpansionState expansion = engine::ExpansionState::NONE;
  Names requests;
};

class FakeBridge : public engine::PhoneBridge {
 public:
  FakeBridge(engine::Log& log, Phone& phone) : PhoneBridge(log), phone_(phone) {}

  bool Online() const override { return phone_.online; }
  bool Rated() const override { return phone_.rated; }
  bool ReadyToStart() const override { return phone_.ready; }
  engine::ExpansionState Expansion() const override { return phone_.expansion; }

 private:
  bool Request(std::string_view name, std::string_view argument) override {
    phone_.requests.push_back(std::string(name) + "(" + std::string(argument) + ")");
    return true;
  }

  Phone& phone_;
};

inline drive::DriverOptions InTheGrove() { return SavedAfter({}, "rm_grove"); }

inline drive::DriverOptions OnDevice(engine::Device device, Phone& phone) {
  drive::DriverOptions options = InTheGrove();
  options.facts.device = device;
  options.make_phone_bridge = [&phone](engine::Log& log) { return std::make_unique<FakeBridge>(log, phone); };
  return options;
}

}  // namespace play
