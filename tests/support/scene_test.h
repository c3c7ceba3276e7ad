// The fixture of the hidden-object scenes: a player stands in the scene, in the story or in its replay.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/format.h"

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
  // The numbered objects of a strip or a list: Numbered("obj_", 4) is "spr_<word>_obj_4".
  std::string Numbered(std::string_view stem, int n) const { return Sprite(engine::Format("{}{}", stem, n)); }
  // Those of 1 to `count` that can be pressed now.
  std::vector<int> PressableNumbers(std::string_view stem, int count = 12) {
    std::vector<int> numbers;
    for (int n = 1; n <= count; ++n) {
      if (player.CanPress(Numbered(stem, n))) numbers.push_back(n);
    }
    return numbers;
  }
  // Presses each in turn, closer together than the task panel's animations.
  void PressQuickly(std::string_view stem, std::initializer_list<int> numbers) {
    for (const int n : numbers) {
      player.Click(Numbered(stem, n));
      player.Wait(0.1);
    }
  }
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
