// How a story step can be hinted: where it is done, the way there, and what to point at.
#pragma once

#include <functional>
#include <string>

namespace game {

enum class HintType { GET, USE, CLICK, WIN };

// Values of `room` for the steps that belong to no room.
inline constexpr char HINT_ROOM_CLOSE_UP[] = "int_deploy_inv";
inline constexpr char HINT_ROOM_PET[] = "int_pet";

// Every text is an object's name, or empty.
struct HintRecord {
  HintType type = HintType::GET;
  std::string room;
  std::string zz;  // the zoom zone, scene or close-up that must be open
  std::string zz_gate;
  std::string subzz;  // a zoom zone inside `zz`
  std::string subzz_gate;
  std::string get_obj;
  std::string inv_obj;
  std::string use_place;   // also what a click step clicks
  bool show_self = false;  // the effects hang under their targets
  // For a step whose targets change in play: amends a copy of the record each time that it is read.
  std::function<void(HintRecord&)> lookup;
};

}  // namespace game
