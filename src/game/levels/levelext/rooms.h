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
std::unique_ptr<Room> MakeMiracleTree(Level& level, Variant variant);
std::unique_ptr<Room> MakeAcquarium(Level& level, Variant variant);
std::unique_ptr<Room> MakeBook4(Level& level);
std::unique_ptr<Room> MakeLichStronghold(Level& level);
std::unique_ptr<Room> MakeHatchRoom(Level& level, Variant variant);
std::unique_ptr<Room> MakeRootRoom(Level& level, Variant variant);
std::unique_ptr<Room> MakeShooter(Level& level, Variant variant);
std::unique_ptr<Room> MakePalaces(Level& level);
std::unique_ptr<Room> MakePrivateRoom(Level& level);

}  // namespace game::levelext
