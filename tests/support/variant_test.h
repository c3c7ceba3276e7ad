// A fixture that plays each test of a puzzle twice: in the story, and in the puzzle's replay.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/format.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {

inline constexpr char MYSTERY_ROOM[] = "rm_mysteryroom";

// Its parameter is the puzzle's word: "finalmg" or "finalmg_scr".
class VariantTest : public testing::TestWithParam<std::string> {
 protected:
  // `kind` is "ho" or "mg".
  explicit VariantTest(const std::string& kind) : room(kind + "_" + word) {}

  bool InStory() const { return !word.ends_with("_scr"); }
  // Where the win leads: the story goes on in `story_room`, and a replay goes back to the mystery room.
  std::string WonRoom(const std::string& story_room) const { return InStory() ? story_room : MYSTERY_ROOM; }
  // In a replay, that the win has led back to the mystery room; the rest of a test of the win is the story's.
  bool BackInMysteryRoom(Player& player) const {
    if (InStory()) return false;
    player.Settle();
    EXPECT_EQ(player.Room(), MYSTERY_ROOM);
    return true;
  }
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

  // A game saved as won in the puzzle's room, once as the win left it and once with the story's step `taking`
  // done too, the one that takes what the win left behind. The replay's leads back to the mystery room. The
  // story's stays in the room with input free and no frame, and `shows(player, taken)` looks at the rest.
  // `here` makes the saved game's options into those that the suite plays in.
  template <typename Here, typename Shows>
  void ExpectWonGamesSaved(const Here& here, const std::string& taking, const Shows& shows) const {
    Value record;
    record["start"] = 1;
    record["done"] = 1;
    for (const bool taken : {false, true}) {
      drive::DriverOptions options = here(SavedWith(record));
      if (taken) (*options.profile)["progress"][Story().progress][taking]["done"] = 1;
      Player player(options, LevelName());
      player.Settle();
      EXPECT_FALSE(player.Locked());
      EXPECT_THAT(player.Misses(), testing::IsEmpty());
      if (BackInMysteryRoom(player)) return;
      EXPECT_EQ(player.Room(), room);
      EXPECT_FALSE(player.CanPress(Player::RESET_BUTTON));
      shows(player, taken);
    }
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
