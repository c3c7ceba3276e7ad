// Chapter 2 as its room tests see it: a player saved in one of its rooms.
#pragma once

#include <string>

#include "drive/driver.h"
#include "support/player.h"

namespace play {

// A player who begins in one room of chapter 2, from a game saved with these steps done.
class RoomPlayer : public Player {
 public:
  RoomPlayer(const std::string& word, const Names& done, int width);

  // A picture of the room, or of one of its zones, for whoever looks over the tests' shots. A zone that it
  // opens is closed again.
  void LookAt(const std::string& name, const std::string& zone = {});
  void CloseZones();
  std::string Remark();
  void Do(const Names& steps);

 private:
  std::string word_;
  int width_;
};

}  // namespace play
