/*
 * Passes the story's map changes to the HUD's map and writes the diary's page numbers into the
 * chapter's progress state. MapSetTask works its flags out afresh from the level plan and the step
 * records, so new progress shows on the map only after another call.
 */
#include "game/rules/map_flags.h"

#include <algorithm>
#include <map>

#include "game/interface/frame/interface.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/rules/hints.h"
#include "game/services/game_mode_rules.h"

namespace game {

void MapFlags::VisitMapRoom(const std::string& room) { level.interface.VisitOnMap(room); }

void MapFlags::UpdateMapTime(Season season) { level.interface.SeasonOnMap(MapPart::SCREEN, season); }

void MapFlags::UpdateMapBack(Season season) { level.interface.SeasonOnMap(MapPart::HANDS, season); }

void MapFlags::LockMapRooms(const Names& rooms, bool lock) {
  for (const std::string& room : rooms) level.interface.MarkOnMap(room, MapMark::LOCKED, lock);
}

void MapFlags::MapSetTask() {
  // Hardcore keeps its flags: it is the map that hides them.
  const bool flag_tasks =
      level.game_mode_rules.Allows(Aid::TASKS) || level.profile.GetGameMode() == GameMode::HARDCORE;

  // The rows of one room are joined with OR, so one open step is enough to flag it. A room whose
  // rows are all closed keeps an entry of false, which is still sent to the map.
  std::map<std::string, bool> has_task;
  std::map<std::string, bool> has_coin;
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    const bool open = !level.progress.IsEventDone(row.name);
    const std::string room = GetObjectName(row.room);
    if (Contains(row.name, "get_collect2_obj_")) has_coin[room] |= open;
    if (level.hints.Has(row.name)) has_task[room] |= flag_tasks && open && level.progress.AllDone(row.needs);
  }
  for (const auto& [room, flag] : has_task) level.interface.MarkOnMap(room, MapMark::TASK, flag);
  for (const auto& [room, flag] : has_coin) level.interface.MarkOnMap(room, MapMark::COIN, flag);
}

void MapFlags::AddPageDiary(int page) {
  Value& diary = level.progress.ChapterState()["diary"];
  const int max = diary.Get("max").Int().value_or(0);
  level.kernel.LogTrace(Format("max = {}, new = {}", max, page));
  // Finding page 2 after page 5 leaves max at 5, while current goes to page 2's spread, which is
  // 1.
  diary["max"] = std::max(max, page);
  diary["current"] = page % 2 == 1 ? page : page - 1;  // the left page of its spread
}

}  // namespace game
