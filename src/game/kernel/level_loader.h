// Loads a level: its rooms, the profile, the replay of finished steps, and the first room.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kernel/level_plan.h"
#include "game/kernel/room.h"

namespace game {

class LevelLoader : public Module {
 public:
  // Where a developer's F key leads. Every step before the breakpoint `prg_elem` is marked done.
  struct CheatKey {
    std::string level;
    std::optional<std::string> prg_elem;
    std::string startroom;
  };

  using Module::Module;

  // `param` is the start trigger's. False when the player's profile is damaged or unreadable: the level is
  // then being left for the menu, and its Start must do nothing more.
  bool LevelLoad(LevelPlan plan, const std::optional<std::string>& param);
  void InitLevelModules(const std::string& level_name, const Names& modules);

  // Empty in the menu level. It stands from the rooms' Init on.
  const LevelPlan& Plan() const { return plan_; }

  // Sets done each open step that a done step needs and that nothing could reach any more: a play that sets a
  // later step done before its own end, left in between, would leave its own step so. As the game closes,
  // these are the steps that still play; at a load, those whose zone is gone. Gives what it set, as
  // "<need> for <step>".
  Names CompleteNeeds(bool playing_only);

  // Null when the level has no such room.
  Room* FindRoom(std::string_view name) const;
  template <typename T>
  T* FindRoom() const {
    for (const auto& room : rooms_) {
      if (auto* found = dynamic_cast<T*>(room.get())) return found;
    }
    return nullptr;
  }

  // Keeps the chapter's composite items and runs their Init. Call it before LevelLoad.
  void SetCompositeItems(std::unique_ptr<CompositeItemModule> items);
  CompositeItemModule* CompositeItems() const { return composite_items_.get(); }  // null without any

  void SetCheaterKeyF(int key_id, CheatKey key) { cheat_keys_[key_id] = std::move(key); }
  const CheatKey* FindCheatKey(int key_id) const;

 private:
  void InitRoom(const std::string& level_name, const std::string& name);
  void EnterChapter();
  void JumpByCheatKey(const std::string& key_id);
  void QueueProgress();
  void LoadLevelModules();

  LevelPlan plan_;
  std::vector<std::unique_ptr<Room>> rooms_;
  std::unique_ptr<CompositeItemModule> composite_items_;
  std::map<int, CheatKey> cheat_keys_;
};

}  // namespace game
