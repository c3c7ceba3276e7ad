// What widgets send when they are clicked or want something of the rules, and what they and the kernel tell
// each other. A widget shows; what follows from a press is the rules' to decide.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace game {

enum class GameMode { CASUAL, ADVANCED, HARDCORE, CUSTOM };
enum class TutorialButton { YES, NO, SKIPALL };

struct EventButtonGuideClick {};
struct EventButtonHintClick {
  bool hint_state;  // charged
};
struct EventButtonInfoClick {};
struct EventButtonResetClick {};
struct EventButtonSkipClick {
  bool skip_ready;
};
struct EventButtonLockClick {};
struct EventButtonMapClick {};
struct EventButtonMenuClick {};
struct EventFrameSubroomClick {};
struct EventTutorialClick {
  std::optional<TutorialButton> button_id;  // none for a press outside the tip
};
struct EventDialogHoShow {};
struct EventDialogHoHide {};
struct EventPanelNotificationClick {
  std::string notification_type;
};
struct EventTalkSkipClick {};
// A press in the field that reached only scenery.
struct UnansweredPressNotice {
  engine::Vec2 at;
};
// The player leaves the chapter for the main menu: what runs is stored first.
struct LeavingForMenuNotice {};
// A press that opens a bonus room: "rm_credits", "rm_achievements", "rm_collectibles". A banner may be
// pressed in a zoom zone: the zones close first, and the room opens once they have had `zones_close_time`.
struct EventBonusRoomClick {
  std::string room;
  std::optional<double> zones_close_time = {};
};
// The teleport of the hint's room dialog was pressed, and the dialog has gone.
struct EventDialogHintGo {};
struct EventDialogHintHide {};

// What a widget asks of the rules.
struct CommandRemark {
  std::string key;  // "bbt_hint_ready"
};
struct CommandWrongApply {};
struct CommandCloseDeployInv {};  // the open item's close-up closes, and hands the item out if finished
// An item that no step of the level ever takes has been put down: it has still been put somewhere.
struct StrayDropNotice {
  std::string item;
};
// An item was put down while a step's play or a film held the input: it goes home, with a word to wait.
struct BusyDropNotice {
  std::string item;
};
// An item put down while the input was held was not carried out once it was free, as what it was let go on
// had gone: it is still in the bar, and she says so, since the word to wait went with the wait.
struct LapsedDropNotice {
  std::string item;
};
// An item's close-up has closed, however it was: "aeronautsign".
struct DeployInvClosedNotice {
  std::string key;
};
// A small search has a next object for the hint to point at.
struct MiniHoNextNotice {
  std::string task;  // the step: "get_pair" or "use_..."
  std::string object;
};

struct HintTarget {
  engine::Vec2 pos;
  std::string obj_name;
};
struct CommandEffectShowHoHint {
  std::vector<HintTarget> hint;
};

struct CommandTaskPanelIncreaseZ {};
struct CommandTaskPanelDecreaseZ {};
struct CommandInventoryIncreaseZ {};
struct CommandInventoryDecreaseZ {};

struct GameModeNotice {
  GameMode mode;  // custom mode is sent as casual
  GameMode realmode;
};

}  // namespace game
