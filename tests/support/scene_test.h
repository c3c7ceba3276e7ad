// The fixture of the hidden-object scenes: a player stands in the scene, in the story or in its replay.
#pragma once

#include <functional>
#include <string>

#include "support/moves.h"
#include "support/variant_test.h"

namespace play {

class SceneTest : public VariantTest {
 protected:
  // `offered` adds what the game does not offer yet, as a chapter that is still being built.
  explicit SceneTest(drive::DriverOptions (*offered)(drive::DriverOptions) = nullptr)
      : VariantTest("ho"), player(offered ? offered(Unplayed()) : Unplayed(), LevelName()) {
    player.Settle();
  }

  std::string Sprite(std::string_view rest) const { return Name("spr", rest); }
  Value Saved(const char* field) { return player.Record(win).Get(field); }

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

  Player player;
};

}  // namespace play
