// What widgets send when they are clicked, and what they and the kernel tell each other.
#pragma once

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
  TutorialButton button_id;
};
struct EventHoHintNoObjects {};
struct EventDialogHoShow {};
struct EventDialogHoHide {};
struct EventPanelNotificationClick {
  std::string notification_type;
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
