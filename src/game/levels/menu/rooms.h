// The factories of the front end's rooms.
#pragma once

#include <memory>

#include "game/kernel/room.h"

namespace game::menu {

// Every edition.
std::unique_ptr<Room> MakeIntro(Level& level);
std::unique_ptr<Room> MakeObb(Level& level);
std::unique_ptr<Room> MakeMainMenu(Level& level);
std::unique_ptr<Room> MakeMoreGames(Level& level);
std::unique_ptr<Room> MakeCredits(Level& level);
std::unique_ptr<Room> MakeSequel(Level& level);

// The collector's edition.
std::unique_ptr<Room> MakeExtra(Level& level);
std::unique_ptr<Room> MakeAchievements(Level& level);
std::unique_ptr<Room> MakeCollectibles2(Level& level);
std::unique_ptr<Room> MakeCollectibles(Level& level);
std::unique_ptr<Room> MakeMysteryRoom(Level& level);

}  // namespace game::menu
