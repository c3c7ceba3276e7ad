/*
 * Presses keys and types a command in a running chapter, and checks that no console appears and
 * that the story stands where it was.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/notices.h"
#include "engine/scene.h"
#include "support/chapters.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {
namespace {

// The player's game has no console: not even when the machine calls itself a developer's.
TEST(PlayerBuild, HasNoConsoleAndItsKeysDoNothing) {
  for (const bool developer_machine : {false, true}) {
    SCOPED_TRACE(developer_machine ? "developer machine" : "player's machine");
    drive::DriverOptions options = SavedAfter(CHAPTER_1, {"clk_map"}, "rm_grove");
    options.facts.developer_build = developer_machine;
    Player player(options, "level1");
    player.Wait(2);
    player.Drive().GetEngine().ToggleConsole();
    // The keys go in before the typed command, so a console opened by one of them would receive
    // the text.
    for (const int key : {int{'Q'}, 19, 123, 33, 34, 35, 46}) player.Drive().Key(key);
    player.Drive().Type("cheater.Step()");
    player.Drive().Key(engine::KEY_ENTER);
    player.Wait(2);
    EXPECT_EQ(player.Level(), "level1");
    // Had the typed call been run as a command, the story could have moved on to this step.
    EXPECT_FALSE(player.Done("get_torch"));
    for (const char* object : {"cheater", "ted_cheater_execute", "obj_cheater_review_field"}) {
      EXPECT_FALSE(player.Exists(object)) << object;
    }
    // The level's layer must still be active, so the keys have not halted play either.
    EXPECT_TRUE(player.Drive().Object(engine::LEVEL_LAYER).Get("active").IsSet());
  }
}

}  // namespace
}  // namespace play
