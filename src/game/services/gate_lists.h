// Each chapter's exits whose glows blink, since a finger cannot hover to find them.
#pragma once

#include <span>
#include <string_view>

namespace game {

struct ListedGate {
  std::string_view room;
  std::string_view gate;  // its glow is "<gate>_focus"
  bool always_blinks;     // or only once a step has opened it
};

std::span<const ListedGate> GetCurListGates(std::string_view level_name);

}  // namespace game
