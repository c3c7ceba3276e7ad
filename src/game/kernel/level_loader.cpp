#include "game/kernel/level_loader.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <utility>

#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/profile_store.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/step_table.h"

namespace game {

bool LevelLoader::LevelLoad(LevelPlan plan, const std::optional<std::string>& param) {
  plan_ = std::move(plan);
  InitLevelModules(plan_.name, plan_.room_names);
  InitLevelModules(MENU_LEVEL, plan_.menu_moduls);
  level.step_table.Check(plan_.progress_names_room);

  const engine::ProfileLoad loaded = level.engine.profiles.Load();
  if (loaded == engine::ProfileLoad::EMPTY) {
    level.profile.ProfileSet(level.engine.profiles.Current(), true);
  } else if (loaded == engine::ProfileLoad::NO_PROFILE) {
    // A level key or the bot in a data folder without a player: the level is played all the same, on the
    // defaults, which are never saved.
    level.engine.log.Write("FATAL ERROR!!! Save doesn't exist!");
    level.profile.ProfileInit();
  } else if (loaded != engine::ProfileLoad::LOADED) {
    // A player's file that is damaged or cannot be read is kept as it is and told in the menu: a level played
    // on the defaults would hide it, and save nothing.
    level.engine.log.Write("FATAL ERROR!!! Save doesn't exist!");
    level.kernel.LevelSwitch(MENU_LEVEL, FROM_GAME);
    return false;
  }

  EnterChapter();
  if (param) JumpByCheatKey(*param);
  QueueProgress();
  // The game mode's dispatch runs the unscoped handlers, which rebuild the inventory.
  level.engine.bus.Send(ChapterNotice{ChapterPhase::QUEUED});
  LoadLevelModules();
  level.engine.bus.Send(ChapterNotice{ChapterPhase::MADE});
  level.room_switcher.SetAutosave(true);
  level.room_switcher.GotoStartRoom(plan_.start_room);
  level.engine.bus.Send(ChapterNotice{ChapterPhase::RUNNING});
  return true;
}

void LevelLoader::InitLevelModules(const std::string& level_name, const Names& modules) {
  for (const std::string& name : modules) InitRoom(level_name, name);
}

void LevelLoader::InitRoom(const std::string& level_name, const std::string& name) {
  const auto& factories = level.game.GetCatalogue().rooms;
  const auto factory = factories.find(name);
  if (factory == factories.end()) return level.engine.log.Write(Format("The game has no room < {} >.", name));

  Room& room = *rooms_.emplace_back(factory->second(level));
  room.DefineOperations();
  const Room::Layout layout = room.GetLayout(level_name);
  if (!layout.module.empty()) level.engine.layouts.Load(layout.module, layout.variables);
  level.room_switcher.Define(name);
  room.Init();
}

void LevelLoader::EnterChapter() {
  level.profile.SetCurrentProgress(plan_.type);
  level.progress.SetCurrent(plan_.type);
  Chapter state = level.profile.GetChapter(plan_.type);
  state.chapter = plan_.name;
  level.profile.SetChapter(plan_.type, state);
  level.engine.bus.Send(ChapterNotice{ChapterPhase::ENTERED, state.hinttimer});
}

void LevelLoader::JumpByCheatKey(const std::string& key_id) {
  const CheatKey* key = FindCheatKey(std::atoi(key_id.c_str()));
  if (!key || !level.engine.facts.developer_build) return;
  Chapter state = level.profile.GetChapter(plan_.type);
  state.currentroom = key->startroom;
  level.profile.SetChapter(plan_.type, state);

  int done = key->prg_elem ? 1 : 0;
  for (const GraphRow& row : plan_.progress_names_room) {
    if (row.name == key->prg_elem) done = 0;
    level.progress.EditRecord(row.name) = Value::Table{{"done", done}, {"start", done}};
  }
}

Names LevelLoader::CompleteNeeds(bool playing_only) {
  const auto row_of = [this](const std::string& step) {
    const auto row = std::ranges::find(plan_.progress_names_room, step, &GraphRow::name);
    return row == plan_.progress_names_room.end() ? nullptr : &*row;
  };
  Names completed;
  for (bool more = true; std::exchange(more, false);) {
    for (const GraphRow& row : plan_.progress_names_room) {
      if (!level.progress.IsEventDone(row.name)) continue;
      for (const std::string& need : row.needs) {
        const GraphRow* needed = row_of(need);
        // Only a step that was open can have been playing on, and one whose place is still there can still be
        // played. A puzzle or scene under way, which gives some of its finds before its end, resumes.
        const bool stranded =
            playing_only ? level.step_table.Playing(need) : level.step_table.PlaceGone(need);
        if (!needed || level.progress.IsEventDone(need) || !level.progress.AllDone(needed->needs) ||
            level.progress.IsEventStart(need) || !stranded)
          continue;
        level.progress.SetEventDone(need);
        completed.push_back(Format("{} for {}", need, row.name));
        more = true;
      }
    }
  }
  return completed;
}

void LevelLoader::QueueProgress() {
  // A game saved by an older build in the middle of a step, or a damaged file, may hold a step done before
  // one that it needs. The game goes on from where the later step left it.
  for (const std::string& mended : CompleteNeeds(false)) {
    level.engine.log.Write(
        Format("The saved game lacked a step that a done one needs: {} is set done.", mended));
  }
  for (const GraphRow& row : plan_.progress_names_room) {
    level.progress.EditRecord(row.name);  // makes the record that is missing
    if (level.progress.IsEventDone(row.name) || level.progress.IsEventStart(row.name)) {
      level.event_queue.AddSubscribersToQueue(row.name);
    }
  }
}

void LevelLoader::LoadLevelModules() {
  for (const std::string& name : plan_.room_names) {
    if (Room* room = FindRoom(name)) room->Load();
  }
}

Room* LevelLoader::FindRoom(std::string_view name) const {
  const auto found = std::ranges::find(rooms_, name, &Room::Name);
  return found == rooms_.end() ? nullptr : found->get();
}

void LevelLoader::SetCompositeItems(std::unique_ptr<CompositeItemModule> items) {
  composite_items_ = std::move(items);
  composite_items_->Init();
}

const LevelLoader::CheatKey* LevelLoader::FindCheatKey(int key_id) const {
  const auto found = cheat_keys_.find(key_id);
  return found == cheat_keys_.end() ? nullptr : &found->second;
}

}  // namespace game
