#include "game/rules/hints.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/strings.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/step_table.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

constexpr char NOTHING_TO_SHOW[] = "bbt_hint_nothing";

// How near a step lies to the player, nearest first.
// Going out by an exit comes after all that is left to do in the room.
enum class Rank {
  IN_SCENE,
  IN_PLAIN_VIEW,
  OPEN_ZONE,
  OPEN_CLOSE_UP,
  CLOSED_ZONE,
  SHOWN_ROOM,
  WAY_OUT,
  ELSEWHERE,
  // A film elsewhere that no step waits for, as a balloon drifting past a deck that the story has flown
  // from: a journey for it comes only when nothing else is left, so that the hint does not send the player
  // across the map to watch while the story waits nearer.
  ASIDE
};

struct Whereabouts {
  std::string room;
  std::optional<std::string> zone;
  std::string close_up;
};

Rank RankOf(const HintRecord& record, const Whereabouts& player) {
  const bool in_room = record.room == player.room;
  // A scene's own steps come before all others: one that waits for them may have no way out.
  const bool in_scene = record.zz == player.room || (in_room && record.zz.empty());
  if (GetObjectPrefix(player.room) == "ho" && in_scene) return Rank::IN_SCENE;
  const bool zoned = Contains(record.zz, "zz");
  if (in_room && record.zz.empty() && GetObjectPrefix(record.use_place + record.get_obj) == "grm")
    return Rank::WAY_OUT;
  if (record.zz.empty() && !player.zone && in_room) return Rank::IN_PLAIN_VIEW;
  if (zoned && (player.zone == record.zz || player.zone == record.subzz)) return Rank::OPEN_ZONE;
  if (Contains(record.zz, "inv") && record.zz == player.close_up) return Rank::OPEN_CLOSE_UP;
  if (!in_room) return Rank::ELSEWHERE;
  return zoned ? Rank::CLOSED_ZONE : Rank::SHOWN_ROOM;
}

constexpr double CLOSE_UP_GONE = 0.05;  // after its zoom-out, while the room takes input again

std::string CloseButtonOf(const std::string& zone) { return "obj_int_frame_subroom_button_" + zone; }
std::string WinStepOf(const std::string& room) { return "win_" + GetObjectName(room); }

// The lines that tell where a way out leads, and what may be wanted there.
constexpr char WAY[] = "hnt_way";
constexpr char WAY_ITEM[] = "hnt_way_item";
constexpr char WAY_NEW[] = "hnt_way_new";
constexpr char WAY_NEW_ITEM[] = "hnt_way_new_item";
constexpr char TRAVEL_ITEM[] = "hnt_travel_item";

// "grm_<from>_<to>" leads to the room "rm_<to>".
std::string WordBeyond(const std::string& exit) { return exit.substr(exit.rfind('_') + 1); }

// A name from the bar as it reads inside a line: "Fishing rod" becomes "fishing rod", but "Tim's" stays.
std::string InLine(std::string name) {
  const bool proper = name.starts_with("Tim");
  if (name.size() > 1 && !proper && std::isupper(static_cast<unsigned char>(name[0])) &&
      std::islower(static_cast<unsigned char>(name[1])))
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

std::string Fill(std::string text, const std::string& room, const std::string& item) {
  for (const auto& [mark, value] : {std::pair{"{0}", room}, std::pair{"{1}", item}}) {
    if (const auto at = text.find(mark); at != text.npos) text.replace(at, 3, value);
  }
  return text;
}

}  // namespace

HintRecord& Hints::Add(const std::string& step, HintRecord record) {
  return records_[step] = std::move(record);
}

std::optional<HintRecord> Hints::Find(std::string_view step) const {
  const auto found = records_.find(step);
  if (found == records_.end()) return {};
  HintRecord record = found->second;
  if (found->second.lookup) found->second.lookup(record);
  return record;
}

std::optional<std::string> Hints::HintFoundPrgName() const {
  const Whereabouts player{level.room_switcher.GetCurrent(), level.zoom_zones.GetCurrentSubRoom(),
                           level.interface.DeployInvShownName()};
  const std::vector<GraphRow>& graph = level.level_loader.Plan().progress_names_room;
  std::set<std::string, std::less<>> awaited;
  for (const GraphRow& row : graph) awaited.insert(row.needs.begin(), row.needs.end());

  std::optional<std::string> chosen;
  Rank chosen_rank = Rank::ASIDE;
  for (const GraphRow& row : graph) {
    // A step playing out after its press, as a scene after its film, has nothing left to press.
    if (!Has(row.name) || level.progress.IsEventDone(row.name) || !level.progress.AllDone(row.needs) ||
        level.step_table.Playing(row.name))
      continue;
    Rank rank = RankOf(*Find(row.name), player);
    if (rank == Rank::ELSEWHERE && GetObjectPrefix(row.name) == "see" && !awaited.contains(row.name))
      rank = Rank::ASIDE;
    // A step in plain view counts only when the story has come to it, or when the one chosen lies out of
    // the room.
    const bool counts = rank != Rank::IN_PLAIN_VIEW || chosen_rank >= Rank::WAY_OUT;
    if (!chosen || (rank < chosen_rank && counts)) {
      chosen = row.name;
      chosen_rank = rank;
    }
  }
  return chosen;
}

void Hints::ButtonHintClick(bool hint_state) {
  if (!level.game_mode_rules.Allows(Aid::HINT)) return level.interface.DialogShow("hnt_hardcore");
  if (!hint_state) return level.interface.DialogShow("hnt_not_ready");
  level.audio.PlaySfx("aud_teleport");
  MarkHintUsed();

  if (ShownSceneListsTasks()) {
    level.interface.PointAtTask();
    Recharge();
  } else if (const auto step = HintFoundPrgName()) {
    level.kernel.LogTrace(LogType::MESSAGE, Format("[ H ] Hint show for < {} >. ", *step));
    ShowStep(*step);
  } else {
    level.kernel.LogTrace("[common_impl][ButtonHint_Click] : Last progress name or error.");
    level.remarks.ShowBbt(NOTHING_TO_SHOW);
  }
}

void Hints::MarkHintUsed() {
  const std::string win = WinStepOf(level.room_switcher.GetCurrent());
  if (level.progress.HasRecord(win)) level.progress.EditRecord(win)["hint_clk"] = true;
  if (level.progress.Current() == ProgressType::SCR) level.progress.Set()["hint_clk"] = true;
}

bool Hints::ShownSceneListsTasks() const {
  const std::string& room = level.room_switcher.GetCurrent();
  return GetObjectPrefix(room) == "ho" && !level.progress.Record(WinStepOf(room)).Get("use_object").IsSet();
}

void Hints::ShowStep(const std::string& step) {
  const HintRecord record = *Find(step);
  const std::string& room = level.room_switcher.GetCurrent();
  if (room == record.room || room == record.zz) {
    ShowInRoom(step, record);
    level.interface.DeployInvHide();
  } else if (record.room == HINT_ROOM_CLOSE_UP) {
    ShowInCloseUp(record);
  } else if (record.room == HINT_ROOM_PET) {
    CheckHintType(record);
  } else {
    OfferTeleport(step, record.room);
  }
}

// Points at the step itself if it is in view, else at the next thing to press on the way there.
void Hints::ShowInRoom(const std::string& step, const HintRecord& record) {
  const std::string& room = level.room_switcher.GetCurrent();
  if (scene[room]->input) {
    const bool in_view = record.zz.empty() || room.starts_with("mg_") || room.starts_with("ho_");
    if (in_view) return CheckHintType(record);
    effects_.HintShowAnim(record.zz_gate);
    if (GetObjectPrefix(record.zz_gate) == "grm") SayWhereItLeads(record.zz_gate);
    return;
  }

  const auto zone = level.zoom_zones.GetCurrentSubRoom();
  if (!zone) return level.remarks.ShowBbt(NOTHING_TO_SHOW);
  if (zone == record.zz && !record.subzz.empty()) return effects_.HintShowAnim(record.subzz_gate);
  if (zone == record.zz || zone == record.subzz) return CheckHintType(record);
  LeaveCloseUpFor(step);
}

// Nothing is left to do in the open close-up: it makes way, and the hint points in the room as it would
// there, so that one press shows where to go.
void Hints::LeaveCloseUpFor(const std::string& step) {
  level.zoom_zones.CloseSubRoomAll();
  const auto show = [this, step] {
    if (!level.zoom_zones.IsInSubRoom() && !level.progress.IsEventDone(step)) ShowStep(step);
  };
  level.effects.DelayFunc(ZoomZones::ZOOM_TIME + CLOSE_UP_GONE, show, CMN_TIMERS, "tmr_hint_after_close_up");
}

void Hints::ShowInCloseUp(const HintRecord& record) {
  if (level.interface.GetCurrentInv() == record.zz) return CheckHintType(record, true);
  level.interface.DeployInvHide();
  effects_.HintShowAnim(record.zz_gate);  // which opens the bar
}

void Hints::OfferTeleport(const std::string& step, const std::string& room) {
  if (dialog_step_) return;
  dialog_step_ = step;
  level.interface.DeployInvHide();
  level.zoom_zones.CloseSubRoomAll();
  level.interface.DialogHintShow(room);
  // The card names the room; the line says what the player carries for it, when the story knows.
  if (const auto item = ItemWantedIn(room))
    level.remarks.Say(TRAVEL_ITEM, Fill(level.engine.strings.Get(TRAVEL_ITEM), "", *item));
}

void Hints::CheckHintType(const HintRecord& record, bool deploy) {
  effects_.ShowTargets(record, deploy);
  if (GetObjectPrefix(record.use_place) == "grm") SayWhereItLeads(record.use_place);
  Recharge();
}

// A light on a way out alone does not say which of a room's ways it is, nor why: the line names the room,
// and an item that the player carries for it.
void Hints::SayWhereItLeads(const std::string& exit) {
  const engine::Strings& strings = level.engine.strings;
  const std::string word = WordBeyond(exit);
  const std::string name = strings.Get("pop_" + word);
  const auto item = ItemWantedIn("rm_" + word);
  const char* key =
      level.progress.IsEventDone("opn_" + word) ? (item ? WAY_ITEM : WAY) : (item ? WAY_NEW_ITEM : WAY_NEW);
  level.remarks.Say(key, Fill(strings.Get(key), name, item.value_or("")));
}

std::optional<std::string> Hints::ItemWantedIn(const std::string& room) const {
  const std::string visit = "opn_" + GetObjectName(room);
  const Names carried = level.interface.InventoryItems();
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    if (!Has(row.name) || level.progress.IsEventDone(row.name)) continue;
    const bool open = std::ranges::all_of(row.needs, [&](const std::string& need) {
      return need == visit || level.progress.IsEventDone(need);
    });
    const HintRecord record = *Find(row.name);
    if (!open || (record.room != room && record.zz != room) || record.type != HintType::USE ||
        std::ranges::count(carried, record.inv_obj) == 0)
      continue;
    const std::string key = "pop_" + record.inv_obj;
    if (level.engine.strings.Has(key)) return InLine(level.engine.strings.Get(key));
  }
  return std::nullopt;
}

void Hints::Recharge() { level.interface.Discharge(Recharger::HINT); }

void Hints::PointAt(const std::string& step, const std::string& object) {
  HintRecord& hint = Edit(step);
  (GetObjectPrefix(step) == "get" ? hint.get_obj : hint.use_place) = object;
}

void Hints::DeleteCloseButtonFx(const std::string& zone) { effects_.Remove(CloseButtonOf(zone)); }

}  // namespace game
