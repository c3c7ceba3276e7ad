// Chapter 3's rooms, scenes and mini-games. Each is defined in the file of its own name.
#pragma once

#include <memory>

namespace game {
class Level;
// A file that destroys a returned pointer needs Room's full definition, since unique_ptr deletes
// through it.
class Room;
// With no base given, an enum class is int underneath, so it can be passed by value here
// undefined; its definition must keep that type.
enum class Variant;
}  // namespace game

namespace game::level3 {

// The caller owns the room, whose callbacks go on using the level after this returns, so the level
// must outlive them.
std::unique_ptr<Room> MakeTimsRoom3(Level& level);
std::unique_ptr<Room> MakeTempleOfElements(Level& level);
std::unique_ptr<Room> MakeHouse3(Level& level);
std::unique_ptr<Room> MakeVillage3(Level& level);
std::unique_ptr<Room> MakeForestGlade(Level& level);
std::unique_ptr<Room> MakeCentralHall(Level& level);
std::unique_ptr<Room> MakeTreasury(Level& level);
std::unique_ptr<Room> MakeSanctuary(Level& level);
std::unique_ptr<Room> MakeStoneHall(Level& level);
std::unique_ptr<Room> MakeBasreliefHos(Level& level, Variant variant);
std::unique_ptr<Room> MakeCheckPassge(Level& level, Variant variant);
std::unique_ptr<Room> MakeChestHos3(Level& level, Variant variant);
std::unique_ptr<Room> MakeRescue(Level& level, Variant variant);

std::unique_ptr<Room> MakeMagicMg(Level& level, Variant variant);
std::unique_ptr<Room> MakeGrateMg(Level& level, Variant variant);
std::unique_ptr<Room> MakeDefence(Level& level, Variant variant);

}  // namespace game::level3
