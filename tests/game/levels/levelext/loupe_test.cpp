// The loupe in the summer castle as it is built, the first of the rooms that hide a flower.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/chapter2.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/loupe.h"
#include "game/levels/levelext/rooms.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;

const game::Catalogue& Castle() {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {"rm_summercastle4", game::levelext::MakeSummerCastle4},
      {"rm_book4", StandIn("book4", "summercastle4", {"miraclemagnifier"})},
  });
  return catalogue;
}

// The loupe is taken by a press on the magnifier and ended by a press over the flower; a player who drags
// the magnifier there instead lets go over the flower, and that takes it as well, also from a hand that
// lets go at once, before the loupe has caught up.
TEST(LevelextLoupe, FindsTheSummerCastlesFlowerByPointer) {
  const game::levelext::HiddenFlower& flower = game::levelext::HIDDEN_FLOWERS[1];
  for (const char* way : {"pressed", "dragged", "flung"}) {
    for (const int width : {engine::NARROW_WIDTH, engine::WIDE_WIDTH}) {
      SCOPED_TRACE(engine::Format("{} at width {}", way, width));
      levelext::RoomPlayer player(Castle(), flower.room, {"get_miraclemagnifier"}, width);
      ASSERT_THAT(player.Inventory(), Contains("inv_miraclemagnifier"));
      player.LookAt("loupe-before");
      const Vec2 at = player.Center(flower.Hidden());
      if (way == std::string("dragged")) {
        player.DragTo("inv_miraclemagnifier", at);
      } else if (way == std::string("flung")) {
        const Vec2 from = player.Center("inv_miraclemagnifier");
        player.Drive().Move(from);
        player.Drive().Press(from);
        player.Drive().Move(at);
        player.Drive().Release(at);
      } else {
        // A hand that rests on the magnifier a moment before the press begins its name's label.
        player.Drive().Move(player.Center("inv_miraclemagnifier"));
        player.Wait(0.2);
        // The lens that follows the hand, and what it is for, is said.
        EXPECT_EQ(Answer(player, [&] { player.Click("inv_miraclemagnifier"); }),
                  "bbt_miraclemagnifier_taken");
        player.Drive().Move(at);
        player.Wait(0.6);
        EXPECT_EQ(player.Drive().Object(flower.Hidden()).Get("crop").At(2).Number(),
                  game::levelext::LOUPE_WINDOW)
            << "seen through the lens";
        EXPECT_FALSE(player.Sees("txt_int_popup")) << "the magnifier's name over the lens";
        player.Look(engine::Format("summercastle4-loupe-{}", width));
        player.ClickAt(at);
      }
      player.Settle();
      EXPECT_TRUE(player.Done(flower.Found()));
      EXPECT_TRUE(player.Done(flower.Taken()));
      EXPECT_THAT(player.Inventory(), Contains("inv_wonderfulflower2"));
      EXPECT_FALSE(player.Exists(flower.Hidden()));
      EXPECT_THAT(player.Misses(), testing::IsEmpty());
    }
  }
}

// Put away where the lens shows nothing, it says so, and whether the room still hides a flower.
TEST(LevelextLoupe, PutAwayWhereNothingShowsItSaysSo) {
  const game::levelext::HiddenFlower& flower = game::levelext::HIDDEN_FLOWERS[1];
  levelext::RoomPlayer player(Castle(), flower.room, {"get_miraclemagnifier"}, engine::NARROW_WIDTH);
  const auto looked = [&](Vec2 at) {
    return Answer(player, [&] {
      player.Click("inv_miraclemagnifier");
      player.Drive().Move(at);
      player.Wait(0.05);
      player.ClickAt(at);
      player.Settle();
    });
  };
  const Vec2 flower_at = player.Center(flower.Hidden());
  const Vec2 away{flower_at.x < 512 ? flower_at.x + 300 : flower_at.x - 300, 200};
  EXPECT_EQ(looked(away), "bbt_miraclemagnifier_nothing_yet");
  EXPECT_FALSE(player.Done(flower.Found()));
  // Dragged up from the bar by a hand quicker than the loupe, and let go, it is put down there all the same;
  // its lens never seen over the room, she says how to hold it up.
  EXPECT_EQ(Answer(player,
                   [&] {
                     const Vec2 from = player.Center("inv_miraclemagnifier");
                     player.Drive().Move(from);
                     player.Drive().Press(from);
                     player.Drive().Move(away);
                     player.Drive().Release(away);
                     player.Settle();
                   }),
            "bbt_miraclemagnifier_nothing_yet_unseen");
  EXPECT_FALSE(player.Sees("obj_levelext_inv_magnifier"));
  EXPECT_TRUE(player.CanPress("inv_miraclemagnifier"));
  looked(flower_at);
  ASSERT_TRUE(player.Done(flower.Found()));
  EXPECT_EQ(looked(away), "bbt_miraclemagnifier_nothing");
}

// A press that comes before the loupe has caught up with the hand, as from a quick hand that moves and
// presses at once, counts where it is: over the flower it takes it, elsewhere it says that nothing shows.
TEST(LevelextLoupe, APressAheadOfTheLoupeCountsWhereItIs) {
  const game::levelext::HiddenFlower& flower = game::levelext::HIDDEN_FLOWERS[1];
  levelext::RoomPlayer player(Castle(), flower.room, {"get_miraclemagnifier"}, engine::WIDE_WIDTH);
  const Vec2 flower_at = player.Center(flower.Hidden());
  const Vec2 away{flower_at.x < 512 ? flower_at.x + 300 : flower_at.x - 300, 200};
  const auto pressed_ahead = [&](Vec2 rest, Vec2 at) {
    return Answer(player, [&] {
      player.Click("inv_miraclemagnifier");
      player.Drive().Move(rest);
      player.Wait(0.5);
      ASSERT_TRUE(player.Sees("obj_levelext_inv_magnifier"));
      player.Drive().Press(at);
      player.Drive().Release(at);
      player.Settle();
    });
  };
  EXPECT_EQ(pressed_ahead(flower_at, away), "bbt_miraclemagnifier_nothing_yet");
  EXPECT_FALSE(player.Sees("obj_levelext_inv_magnifier")) << "the loupe is put down";
  EXPECT_FALSE(player.Done(flower.Found()));
  pressed_ahead(away, flower_at);
  EXPECT_TRUE(player.Done(flower.Taken()));
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A loupe left out over the room, its place in the bar empty, is led to the flower as it is.
TEST(LevelextLoupe, ALoupeLeftOutIsLedToTheFlower) {
  const game::levelext::HiddenFlower& flower = game::levelext::HIDDEN_FLOWERS[1];
  levelext::RoomPlayer player(Castle(), flower.room, {"get_miraclemagnifier"}, engine::NARROW_WIDTH);
  player.Click("inv_miraclemagnifier");
  player.Drive().Move({512, 100});
  player.Wait(0.5);
  ASSERT_TRUE(player.Sees("obj_levelext_inv_magnifier"));
  DoStep(player, flower.Found());
  player.Settle();
  EXPECT_TRUE(player.Done(flower.Taken()));
}

}  // namespace
}  // namespace play
