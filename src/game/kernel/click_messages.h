// What widgets send when they are clicked, and what they and the kernel tell each other.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace game {

enum class GameMode { CASUAL, ADVANCED, HARDCORE, CUSTOM };
enum class TutorialButton { YES, NO, SKIPALL };

struct Event_ButtonGuide_Click {};
struct Event_ButtonHint_Click {
  bool hint_state;  // charged
};
struct Event_ButtonInfo_Click {};
struct Event_ButtonReset_Click {};
struct Event_ButtonSkip_Click {
  bool skip_ready;
};
struct Event_ButtonLock_Click {};
struct Event_ButtonMap_Click {};
struct Event_ButtonMenu_Click {};
struct Event_FrameSubroom_Click {};
struct Event_Tutorial_Click {
  TutorialButton button_id;
};
struct Event_HoHint_NoObjects {};
struct Event_DialogHo_Show {};
struct Event_DialogHo_Hide {};
struct Event_PanelNotification_Click {
  std::string notification_type;
};

struct HintTarget {
  engine::Vec2 pos;
  std::string obj_name;
};
struct Command_Effect_ShowHoHint {
  std::vector<HintTarget> hint;
};

struct Command_TaskPanel_IncreaseZ {};
struct Command_TaskPanel_DecreaseZ {};
struct Command_Inventory_IncreaseZ {};
struct Command_Inventory_DecreaseZ {};

struct GameModeNotice {
  GameMode mode;  // custom mode is sent as casual
  GameMode realmode;
};

}  // namespace game
