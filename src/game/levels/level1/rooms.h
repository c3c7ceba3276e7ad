// Chapter 1's rooms, scenes and mini-games. Each is defined in the file of its own name.
#pragma once

#include <memory>

namespace game {
// Declares factory functions that build Room objects for a given Level and hand ownership to the
// caller, some of them taking a Variant as well.
class Level;
class Room;
// With no underlying type named, this enum is stored as an int, and its definition must agree.
enum class Variant;
}  // namespace game

namespace game::level1 {

// Room is incomplete here, so a file that destroys the returned pointer must include its
// definition.
std::unique_ptr<Room> MakeGrove(Level& level);
std::unique_ptr<Room> MakeWinterCastle(Level& level);
std::unique_ptr<Room> MakeHall(Level& level);
std::unique_ptr<Room> MakeBook(Level& level);
std::unique_ptr<Room> MakeChamber(Level& level);
std::unique_ptr<Room> MakeSummerCastle(Level& level);
std::unique_ptr<Room> MakeShore(Level& level);
std::unique_ptr<Room> MakeCaveRm(Level& level);

std::unique_ptr<Room> MakeChestHos(Level& level, Variant variant);
std::unique_ptr<Room> MakeMagicHos(Level& level, Variant variant);
std::unique_ptr<Room> MakePictureHos(Level& level, Variant variant);
std::unique_ptr<Room> MakeCartHos(Level& level, Variant variant);

std::unique_ptr<Room> MakeEntryMg(Level& level, Variant variant);
std::unique_ptr<Room> MakeSuperPuzzle1(Level& level, Variant variant);
std::unique_ptr<Room> MakeFinalMg(Level& level, Variant variant);
std::unique_ptr<Room> MakeTimeWarp1(Level& level);
std::unique_ptr<Room> MakeTimeWarp2(Level& level);

}  // namespace game::level1
