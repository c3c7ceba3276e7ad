// Chapter 2's rooms. Each is defined in the file of its own name.
#pragma once

#include <memory>

namespace game {
class Level;
class Room;
}  // namespace game

namespace game::level2 {

std::unique_ptr<Room> MakeRuins(Level& level);
std::unique_ptr<Room> MakePier(Level& level);

}  // namespace game::level2
