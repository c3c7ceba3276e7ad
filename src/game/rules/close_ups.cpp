/*
 * Opens and closes the panel of a composite item and clears away what would lie over or under it.
 * Layouts reach it through the two functions defined in Init. Whether a panel is open is read from
 * the interface each time, so no state is kept here that could disagree with it.
 */
#include "game/rules/close_ups.h"

#include "engine/layouts.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/hints.h"
#include "game/rules/mini_game_frame.h"

namespace game {
namespace {

constexpr std::string_view PANEL_PREFIX = "deploy_inv_";

}  // namespace

void CloseUps::Init() {
  level.engine.layouts.Define("common_impl.ShowDeployInv", [this](auto& call) {
    ShowDeployInv(call.arguments.empty() ? call.sender : call.Text(0));
  });
  level.engine.layouts.Define("common_impl.HideDeployInv", [this](auto&) { HideDeployInv(); });
}

void CloseUps::ShowDeployInv(const std::string& inv_obj) {
  // Any open panel turns the click into a close, even a click on another item, which then needs a
  // second one.
  if (OpenKey()) return HideDeployInv();
  level.hints.DeleteHintFx();
  level.interface.HideRemark();  // it was said of the room or close-up that the item's close-up now covers
  level.event_queue.CallRoomEventHandlers(inv_obj);
  level.interface.DeployInvShow(inv_obj);
  level.zoom_zones.CloseSubRoomAll();
  level.interface.DialogHintHide();
}

void CloseUps::HideDeployInv() {
  // Read before the panel is hidden, since the key comes from the open panel's name:
  // "deploy_inv_lamp" gives "lamp".
  const auto key = OpenKey();
  if (!key) return;
  level.interface.DeployInvHide();
  if (CompositeItemModule* items = level.level_loader.CompositeItems()) items->PanelClosed(*key);
}

std::optional<std::string> CloseUps::OpenKey() const {
  const std::string panel = level.interface.GetCurrentInv();
  if (!panel.starts_with(PANEL_PREFIX)) return {};
  return panel.substr(PANEL_PREFIX.size());
}

// The panel's puzzle is named like its item, or its puzzles' names begin so.
void CloseUps::LeavePuzzle(const std::string& key) {
  const std::string win = "win_" + key;
  if (level.progress.HasRecord(win)) {
    level.mini_game_frame.MiniGameHide(key);
    return;
  }
  // Without a record under the item's own name, each step containing it is tried: "box" also finds
  // "win_box_1".
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    if (Contains(row.name, win)) level.mini_game_frame.MiniGameHide(GetObjectName(row.name));
  }
}

}  // namespace game
