// A fixture that plays each test of a hidden-object scene twice: in the story, and in the scene's replay.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/format.h"
#include "support/moves.h"
#include "support/saved_game.h"

namespace play {

// Its parameter is the scene's word: "magichos" or "magichos_scr".
class SceneTest : public testing::TestWithParam<std::string> {
 protected:
  SceneTest() { player.Settle(); }

  bool InStory() const { return !word.ends_with("_scr"); }
  drive::DriverOptions Unplayed() const {
    return InStory() ? SavedBefore("win_" + word, "ho_" + word) : SavedInReplay("ho_" + word);
  }
  std::string LevelName() const { return InStory() ? "level1" : "levelscr"; }

  // Name("spr", "key") is "spr_<word>_key".
  std::string Name(std::string_view prefix, std::string_view rest) const {
    return engine::Format("{}_{}_{}", prefix, word, rest);
  }
  std::string Sprite(std::string_view rest) const { return Name("spr", rest); }
  Value Saved(const char* field) { return player.Record("win_" + word).Get(field); }

  void PlayUntil(const std::function<bool()>& reached) {
    constexpr int MOST_MOVES = 30;
    for (int moves = 0; !reached(); ++moves) {
      if (moves == MOST_MOVES) player.GiveUp("the scene does not get there");
      MakeMove(player, word);
    }
  }
  void Restart() {
    player.Restart();
    player.Settle();
  }

  const std::string word = GetParam();
  Player player{Unplayed(), LevelName()};
};

}  // namespace play

#define PLAY_IN_STORY_AND_REPLAY(Suite, word)                               \
  INSTANTIATE_TEST_SUITE_P(Both, Suite, testing::Values(word, word "_scr"), \
                           [](const auto& test) { return test.param; })
