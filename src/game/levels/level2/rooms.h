// Chapter 2's rooms, scenes and mini-games. Each is defined in the file of its own name.
#pragma once

#include <memory>

namespace game {
class Level;
class Room;
enum class Variant;
}  // namespace game

namespace game::level2 {

// The moment in each of the griffin's fetches when it takes up what it came for: until then, that still lies
// where it was.
constexpr double PET_TAKES = 1.2;

std::unique_ptr<Room> MakeRuins(Level& level);
std::unique_ptr<Room> MakePier(Level& level);
std::unique_ptr<Room> MakeAircraft(Level& level);
std::unique_ptr<Room> MakeVillage(Level& level);
std::unique_ptr<Room> MakeHouse(Level& level);
std::unique_ptr<Room> MakeTimsRoom(Level& level);

std::unique_ptr<Room> MakeTentRoom(Level& level, Variant variant);
std::unique_ptr<Room> MakeHoldRoom(Level& level, Variant variant);
std::unique_ptr<Room> MakeDoorRoom(Level& level, Variant variant);
std::unique_ptr<Room> MakeStorageRoom(Level& level, Variant variant);
std::unique_ptr<Room> MakeSuperFlight(Level& level, Variant variant);
std::unique_ptr<Room> MakeStatueHos(Level& level, Variant variant);
std::unique_ptr<Room> MakeFieldRemoval(Level& level, Variant variant);

}  // namespace game::level2
