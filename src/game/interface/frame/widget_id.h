// The widgets that a level can add.
#pragma once

namespace game {

enum class WidgetId {
  // Overlays.
  BLACK_BAR_TEXT,
  DIALOG,
  FRAME_SUBROOM,
  LOADING,
  LOCK,
  PANEL_NOTIFICATION,
  PAUSE,
  POPUP,
  TUTORIAL,
  WINDOW,

  // The play HUD.
  BTN_GUIDE,
  BTN_HINT,
  BTN_INFO,
  BTN_LOCK,
  BTN_MAP,
  BTN_MENU,
  BTN_RESET,
  BTN_SKIP,
  BUTTON_TASK,
  CHANGE_DIFFICULT,
  COMPLEX_INV,
  DEPLOY_INV,
  EFFECTS,
  INVENTORY,
  MINI_HO,
  PET,
  PUZZLE_HELP,
  TASK_HEADER,
  TASK_PANEL,

  // Story panels.
  DIALOG_CHARACTER,
  DIALOG_HINT,
  DIALOG_HO,
  DIALOG_TASK,
  DIALOG_VIDEO,
  DIARY,
  MAP,
  STRATEGY_GUIDE,

  // The collector's edition's banners.
  ACHIEVEMENTS,
  COLLECTIBLES,
  COLLECTIBLES2,
  MORPH,
};

}  // namespace game
