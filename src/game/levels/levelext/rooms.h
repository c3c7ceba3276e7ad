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
std::unique_ptr<Room> MakeArborHo(Level& level, Variant variant);
std::unique_ptr<Room> MakeEntryHall(Level& level);
std::unique_ptr<Room> MakeShore4(Level& level);
std::unique_ptr<Room> MakeHall4(Level& level);
std::unique_ptr<Room> MakeAlchemical(Level& level, Variant variant);
std::unique_ptr<Room> MakeGhostForest(Level& level);
std::unique_ptr<Room> MakeBook4(Level& level);

}  // namespace game::levelext
