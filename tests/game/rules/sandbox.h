// A tiny chapter with the whole HUD, for trying the shared rules apart from the story.
//
//   rm_grove         spr_apple, obj_tree, and gates to all that follows
//     zz_log         spr_axe, the note spr_log_note, and the inner zone zz_hollow with spr_nut
//     zz_well        empty
//   rm_wintercastle  spr_icicle
//   ho_chesthos      the tasks "wolf" and "owl"
//   mg_entrymg       a puzzle that only the skip button wins
//   inv_torch        a composite item with spr_wick and the puzzle "torch"; inv_saw is a plain item
#pragma once

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/kernel/catalogue.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/level_plan.h"
#include "game/rules/hint_record.h"
#include "support/player.h"

namespace game {

struct SandboxSetup {
  struct Step {
    std::string name;
    HintRecord hint;
    Names needs;
  };

  std::vector<Step> steps;  // they begin the progress graph
  GameMode mode = GameMode::CASUAL;
  engine::PlatformFacts facts;
  std::string phone_language = "en";
};

// What the game asked of the sandbox's modules, and of the phone.
struct SandboxLog {
  Names calls;  // "mg_entrymg.Reset(win_entrymg)"
  Names phone;  // "LogEvent 5 mg_entrymg"
};

struct SandboxContent {
  explicit SandboxContent(const SandboxSetup& setup);

  SandboxLog log;
  Catalogue catalogue;
};

// The content is a base, so that it outlives the game that the player runs.
class Sandbox : public SandboxContent, public play::Player {
 public:
  explicit Sandbox(const SandboxSetup& setup = {});

  game::Level& Modules();
  Object operator[](const std::string& name) { return Modules().scene[name]; }

  // Clicks, and waits until what that started is over.
  void Go(const std::string& object);
  // The id of the text dialog's message, or "" when it is not shown.
  std::string Message();
};

// The keys of the game's texts, in both string folders, that `keys` matches: its first group, at a line's
// start.
std::vector<std::string> TextKeys(const std::regex& keys);

}  // namespace game
