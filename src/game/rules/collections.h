// Coins, collectibles and morphing objects: taking them, and remembering them beyond a new game.
#pragma once

#include <string>
#include <string_view>

#include "game/kernel/module.h"

namespace game {

inline constexpr int COIN_COUNT = 32;

class Collections : public Module {
 public:
  using Module::Module;

  // Each creates its record in the live profile table when there is none.
  void Collectibles2Init();
  void CollectInit();
  void MorphInit();

  // At a chapter's start: what was taken in any playthrough leaves the rooms.
  void Collectibles2Load();
  void SetCollectEventDone();
  void SetMorphEventDone();

  // Coins are numbered from 1. In the standard edition all of them count as taken.
  // A coin that does not count is taken and marked, but adds nothing to the count and its achievement.
  void GetCollect2(int number, const std::string& sprite = {}, bool counts = true);
  bool IsGetCollect2(int number) const;
  int CoinCount() const;

  // `step` is "get_collect_item_<key>", and a key is "<chapter>_<n>".
  void GetCollectItem(const std::string& step);

  // Starts the morph cycle of the stored room, if it has a morphing object.
  void MorphItemMorphing();
  void GetMorphItem(const std::string& step);  // "get_collect_morph_item_<key>"

 private:
  Names StoredKeys(std::string_view record) const;
  void Remember(std::string_view record, const std::string& key);
  void Replay(const std::string& step);
  void ReplayRemembered(std::string_view record, std::string_view step_prefix);
  void MorphCycle(const std::string& room);
  void MorphItemActive(const std::string& room);
  int CountCaught() const;
  std::string RoomWord() const;
};

}  // namespace game
