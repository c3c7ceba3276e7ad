// A fixture that plays each test of a puzzle twice: in the story, and in the puzzle's replay.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/format.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {

// Its parameter is the puzzle's word: "finalmg" or "finalmg_scr".
class VariantTest : public testing::TestWithParam<std::string> {
 protected:
  // `kind` is "ho" or "mg".
  explicit VariantTest(const std::string& kind) : room(kind + "_" + word) {}

  bool InStory() const { return !word.ends_with("_scr"); }
  std::string LevelName() const { return InStory() ? Story().level : "levelscr"; }
  const Chapter& Story() const { return ChapterOfStep(win); }

  // Games saved in the puzzle's room.
  drive::DriverOptions Unplayed() const {
    return InStory() ? SavedBefore(Story(), win, room) : SavedInReplay(room);
  }
  drive::DriverOptions SavedWith(Value record) const {
    drive::DriverOptions saved = Unplayed();
    (*saved.profile)["progress"][InStory() ? Story().progress : "scr"][win] = std::move(record);
    return saved;
  }

  // Name("spr", "key") is "spr_<word>_key".
  std::string Name(std::string_view prefix, std::string_view rest) const {
    return engine::Format("{}_{}_{}", prefix, word, rest);
  }

  const std::string word = GetParam();
  const std::string win = "win_" + word;
  const std::string room;
};

}  // namespace play

#define PLAY_IN_STORY_AND_REPLAY(Suite, word)                               \
  INSTANTIATE_TEST_SUITE_P(Both, Suite, testing::Values(word, word "_scr"), \
                           [](const auto& test) { return test.param; })
