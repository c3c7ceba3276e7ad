// The base of a mini-game's own tests, each of which is played in the story and in the replay:
//   INSTANTIATE_TEST_SUITE_P(Both, Rings, StoryAndReplay("entrymg"), testing::PrintToStringParamName());
#pragma once

#include <gtest/gtest.h>

#include "engine/format.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {

struct MiniGameVariant {
  std::string story_word;
  bool replay = false;

  std::string Word() const { return replay ? story_word + "_scr" : story_word; }
  friend void PrintTo(const MiniGameVariant& variant, std::ostream* out) { *out << variant.Word(); }
};

inline auto StoryAndReplay(const std::string& word) {
  return testing::Values(MiniGameVariant{word, false}, MiniGameVariant{word, true});
}

class MiniGameTest : public testing::TestWithParam<MiniGameVariant> {
 protected:
  // A game saved in the puzzle's room, with this win record.
  drive::DriverOptions Saved(Value record = {}) const {
    const bool replay = GetParam().replay;
    drive::DriverOptions saved = replay ? SavedInReplay("mg_" + word) : SavedBefore(win, "mg_" + word);
    if (!record.IsNull()) (*saved.profile)["progress"][replay ? "scr" : "std"][win] = std::move(record);
    return saved;
  }
  // Own("spr_{}_btn_help")
  std::string Own(const char* pattern) const { return engine::Format(fmt::runtime(pattern), word); }

  const std::string word = GetParam().Word();
  const std::string win = "win_" + word;
  const std::string level = GetParam().replay ? "levelscr" : "level1";
};

}  // namespace play
