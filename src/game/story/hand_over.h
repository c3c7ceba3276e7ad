// The end of a chapter's stretch: the story goes on in another room, or in the next chapter.
#pragma once

#include <optional>
#include <string>

#include "game/story/cut_scene.h"

namespace game {

struct NextPlace {
  std::optional<CutScene> video;  // played first
  std::string room;               // "rm_summercastle"; with a chapter, the room that it starts in
  std::string chapter;            // "level2": the chapter state points there, and the level switches, unsaved
  // What the arrival brings.
  int diary_page = 0;
  std::string music;  // a piece before the playlist
  std::string remark;
  std::optional<std::string> key_task;  // the current one is done, and this one follows unless it is ""
};

void HandOver(Level& level, NextPlace next);

}  // namespace game
