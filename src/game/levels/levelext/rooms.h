// The bonus chapter's rooms, scenes and mini-games. Each is defined in the file of its own name.
#pragma once

#include <memory>

namespace game {
class Level;
class Room;
enum class Variant;
}  // namespace game

namespace game::levelext {

std::unique_ptr<Room> MakeSummerCastle4(Level& level);

}  // namespace game::levelext
