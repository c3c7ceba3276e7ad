#include "game/rules/kernel_reactions.h"

#include "game/interface/dialogs/add_profile_dialog.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/frame/interface.h"
#include "game/interface/menu_operations.h"
#include "game/interface/startup_checks.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/achievements.h"
#include "game/rules/collections.h"
#include "game/rules/hints.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

// The input locks that a switch and a zoom hold while they run.
constexpr char ROOM_LOCK[] = "room";
constexpr char ZONE_LOCK[] = "subroom";
// A zone's close holds taps only for as long as a second tap of one that was doubled, which would land on
// the room behind the close button.
constexpr double CLOSE_TAP_GUARD = 0.2;

}  // namespace

KernelReactions::KernelReactions(Level& level) : Module(level) {
  Listen<RoomNotice>([this](const RoomNotice& notice) { OnRoom(notice); });
  Listen<ZoneNotice>([this](const ZoneNotice& notice) { OnZone(notice); });
  Listen<ChapterNotice>([this](const ChapterNotice& notice) { OnChapter(notice); });
  Listen<ProfileNotice>([this](const ProfileNotice& notice) { OnProfile(notice); });
  // A shrug at a thing let go where nothing wanted it, the heroine's or the companion's, is stale once the
  // story has moved on: it would stay up over what follows.
  Listen<StepDoneNotice>([this](const StepDoneNotice&) {
    for (const char* shrug : {"bbt_refuse", "bbt_wrongapply"}) this->level.remarks.Withdraw(shrug);
  });
}

void KernelReactions::OnRoom(const RoomNotice& notice) {
  switch (notice.phase) {
    case RoomPhase::GOING:
      level.handheld.GrmLightOn(notice.room);
      level.handheld.VideoResizeInRoom(notice.room);
      level.handheld.Scale(true, notice.room);
      level.handheld.HideWaitingPopup();
      level.interface.HideRemark();  // it was said about the room that is being left
      level.hints.DeleteHintFx();
      // What the HUD opened during the fade would belong to a room that is going, or freeze the one that
      // comes.
      level.locks.CustomLock(true, ROOM_LOCK);
      return;
    case RoomPhase::ENTERING:
      // The room that comes is in place under the black: a click on it as it shows through is kept for it.
      level.locks.CustomLock(true, ROOM_LOCK, /*keeps=*/true);
      // A puzzle's buttons leave with it, and are never seen sliding out over the room that comes.
      level.interface.PutAwayPuzzleButtons();
      return level.interface.SetFreeze(notice.room);
    case RoomPhase::SHOWN:
      level.locks.CustomLock(false, ROOM_LOCK);
      return level.menu_operations.RoomOpening(notice.room);
  }
}

void KernelReactions::OnZone(const ZoneNotice& notice) {
  switch (notice.phase) {
    case ZonePhase::GOING:
      level.handheld.TapDown(ZoomZones::ZOOM_TIME);
      level.handheld.Scale(false);
      level.handheld.HideWaitingPopup();
      level.remarks.Outlive(false);  // one said about the room or zone under it
      level.hints.DeleteHintFx();
      return level.hints.DeleteCloseButtonFx(notice.zone);
    case ZonePhase::FRAMING:
    case ZonePhase::OPENING: return;  // the zone's frame follows the notices itself
    case ZonePhase::ZOOMING:
      // Only the way in holds the player: a zone on its way out has given the room back already.
      if (notice.zoom_in) level.locks.CustomLock(true, ZONE_LOCK);
      return level.audio.PlaySfx(notice.zoom_in ? "aud_zoom_in_zz" : "aud_zoom_out_zz");
    case ZonePhase::ZOOMED: return level.locks.CustomLock(false, ZONE_LOCK);
    case ZonePhase::CLOSING:
      level.handheld.TapDown(CLOSE_TAP_GUARD);
      level.handheld.Scale(true);
      level.remarks.Outlive(true);  // one said about the zone that closes
      return level.handheld.HideWaitingPopup();
    case ZonePhase::UNFRAMED: return;
  }
}

void KernelReactions::OnChapter(const ChapterNotice& notice) {
  switch (notice.phase) {
    case ChapterPhase::ENTERED:
      level.interface.InventoryAutoHideLoad();
      return level.interface.Recharge(Recharger::HINT, notice.hint_time);
    case ChapterPhase::QUEUED: return level.game_mode_rules.ApplyProfileMode();
    case ChapterPhase::MADE: return level.cursor.Show(CURSOR_DEFAULT);
    case ChapterPhase::RUNNING: return level.interface.CheaterReset();
  }
}

void KernelReactions::OnProfile(const ProfileNotice& notice) {
  switch (notice.event) {
    case ProfileEvent::BUILT:
      level.achievements.AchievementsInit();
      level.collections.Collectibles2Init();
      level.collections.MorphInit();
      return level.collections.CollectInit();
    case ProfileEvent::CHECKED:
      level.game_mode_rules.ApplyProfileMode();
      level.game_mode_rules.UpdatePerformanceMode();
      return level.startup_checks.ScheduleFrameRateCheck();
    case ProfileEvent::DAMAGED:
    case ProfileEvent::LIST_DAMAGED: return level.system_dialogs.common.Show("corrupt");
    case ProfileEvent::UNREADABLE: return level.system_dialogs.common.Show("unreadable");
    case ProfileEvent::NONE_YET: return level.system_dialogs.addprofile.Show(AddProfileDialog::Row::NEW);
  }
}

}  // namespace game
