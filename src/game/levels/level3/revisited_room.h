// A room of chapter 2 walked into again in chapter 3. Nothing happens there any more; its zoom zones hold
// only the coins that a collector may have missed, each zone shut for good once its coin is taken.
#pragma once

#include <string>
#include <vector>

#include "game/story/chapter_room.h"

namespace game::level3 {

struct CoinZone {
  std::string name;  // "chiffonier_house3"
  int coin;
  ZoneFrame frame = ZoneFrame::OVER_FRAME;
};

class RevisitedRoom : public ChapterRoom {
 public:
  RevisitedRoom(Level& level, RoomDef def, std::vector<CoinZone> zones)
      : ChapterRoom(level, std::move(def)), zones_(std::move(zones)) {}

 protected:
  void InitSteps() override {
    for (const CoinZone& zone : zones_) {
      const std::string coin = Format("get_collect2_obj_{}", zone.coin);
      Coin(zone.coin, AddZone({.name = zone.name, .view = {.frame = zone.frame}, .emptied_when = {coin}}));
    }
    InitAnimations();
  }
  virtual void InitAnimations() {}

 private:
  std::vector<CoinZone> zones_;
};

}  // namespace game::level3
