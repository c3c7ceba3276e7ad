/*
 * Plays the bas-relief scene, in the story and in its replay, by dragging loose pieces to their
 * places and then reading both the objects on screen and the saved record. Three of the things to
 * find start broken: the amethyst needs three shards, the sun and the canoe one piece each, and
 * none can be pressed until it is mended. Some tests play from a fresh start, while others load a
 * record written by hand or restart halfway, to see that the pieces and their places come back in
 * step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level3/chapter3.h"
#include "support/scene_test.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Format;

class Basrelief : public SceneTest {
 protected:
  Basrelief() : SceneTest(level3::WithItsScenes) {}

  std::string Thing(int number) const { return Sprite(Format("obj_{}", number)); }
  // A shard has three objects: the loose sprite, the hollow that takes it and the sprite of it set
  // in place. Shards run from 1 to 3, but the set sprites go up to 4, and the fourth serves here
  // as the setting itself.
  std::string Shard(int shard) const { return Sprite(Format("obj_4_drag{}", shard)); }
  std::string Hollow(int shard) const { return Name("obj", Format("use_amethyst{}", shard)); }
  std::string ShardIn(int shard) const { return Sprite(Format("obj_4_part{}", shard)); }
  // One flag for each shard, in order, so [true, false, true] means that only the second is loose.
  // The record's key is spelt use_ametyst, unlike the hollows' use_amethyst, so the two cannot
  // share a string.
  std::vector<bool> ShardsSaved() {
    std::vector<bool> saved;
    const Value entries = Saved("use_ametyst");
    for (const Value& entry : entries.Items()) saved.push_back(entry.IsSet());
    return saved;
  }
  void DragHome(const std::string& piece, const std::string& place) {
    player.Drag(piece, place);
    player.Settle();
  }
};

PLAY_IN_STORY_AND_REPLAY(Basrelief, "basreliefhos");

// A shard let fall anywhere on the setting, even over another's hollow, finds its own.
TEST_P(Basrelief, EachShardGoesHomeFromAnywhereOnTheSettingAndTheThirdRevealsTheAmethyst) {
  EXPECT_FALSE(player.Sees(Thing(4)));
  EXPECT_FALSE(player.CanPress(Thing(4)));
  EXPECT_THAT(ShardsSaved(), testing::ElementsAre(false, false, false));

  // Read before the drag: dropped on the sun, the shard must be back at this centre with nothing
  // recorded.
  const Vec2 lying = player.Center(Shard(1));
  DragHome(Shard(1), Name("obj", "use_sun"));
  EXPECT_EQ(player.Center(Shard(1)), lying) << "a shard stays where it was let fall";
  EXPECT_THAT(ShardsSaved(), testing::ElementsAre(false, false, false));

  // The two drops fall on opposite sides of the setting's centre and out of order, shard 2 up and
  // to the left, then shard 1 down and to the right. The flags must follow the shard's number, not
  // the order of the drops.
  const Vec2 setting = player.Center(ShardIn(4));
  for (const auto& [shard, at] : {std::pair{2, Vec2{-50, -60}}, std::pair{1, Vec2{50, 60}}}) {
    player.DragTo(Shard(shard), setting + at);
    player.Settle();
    EXPECT_FALSE(player.Exists(Shard(shard)));
    EXPECT_FALSE(player.Exists(Hollow(shard)));
    EXPECT_TRUE(player.Sees(ShardIn(shard)));
  }
  EXPECT_THAT(ShardsSaved(), testing::ElementsAre(true, true, false));
  EXPECT_FALSE(player.CanPress(Thing(4))) << "found with a shard still loose";
  player.Look(word + "-two-shards");

  DragHome(Shard(3), Hollow(3));
  EXPECT_TRUE(player.Sees(Thing(4)));
  // The whole amethyst takes the place of its parts, the fourth included, so none may be left
  // beneath it.
  for (int part = 1; part <= 4; ++part) EXPECT_FALSE(player.Exists(ShardIn(part)));
  player.Click(Thing(4));
  player.Settle();
  // Three shards make a single find, entered when the amethyst is pressed and not when a shard
  // goes in.
  EXPECT_EQ(Saved("found").Items().size(), 1u);
}

// A loose piece taken up by a click, as by a drag, says where it belongs; let go where it lay, it stays.
TEST_P(Basrelief, ALoosePieceTakenUpSaysWhereItBelongs) {
  for (const auto& [piece, line] : {std::pair{Shard(2), "shard"}, std::pair{Sprite("obj_5_drag"), "ray"},
                                    std::pair{Sprite("obj_7_drag"), "prow"}}) {
    const Vec2 lying = player.Center(piece);
    EXPECT_EQ(Answer(player, [&] { player.Click(piece); }), Format("bbt_basreliefhos_{}_lifted", line));
    // The second click, at the spot where the piece lay, puts it down again, so the next piece is
    // taken up with nothing in hand.
    player.ClickAt(lying);
    player.Settle();
    EXPECT_EQ(player.Center(piece), lying);
  }
}

TEST_P(Basrelief, TheSunAndTheCanoeAreMendedByOnePieceEach) {
  // The two differ before they are mended: the sun is not seen at all, while the canoe is seen
  // broken but cannot be pressed.
  EXPECT_FALSE(player.Sees(Thing(5)));
  EXPECT_TRUE(player.Sees(Thing(7)));
  EXPECT_FALSE(player.CanPress(Thing(7))) << "the broken canoe can be found";
  EXPECT_FALSE(player.Sees(Sprite("obj_7_part")));

  // The prow dropped on the sun's place mends nothing, so a place takes only its own piece.
  DragHome(Sprite("obj_7_drag"), Name("obj", "use_sun"));
  EXPECT_FALSE(player.CanPress(Thing(7)));

  DragHome(Sprite("obj_5_drag"), Name("obj", "use_sun"));
  DragHome(Sprite("obj_7_drag"), Name("obj", "use_canoe"));
  // Mending the sun also removes its obj_5_part1, whereas the canoe keeps its picture and gains
  // obj_7_part.
  for (const char* gone : {"obj_5_drag", "obj_5_part1", "obj_7_drag"})
    EXPECT_FALSE(player.Exists(Sprite(gone)));
  EXPECT_FALSE(player.Exists(Name("obj", "use_sun")));
  EXPECT_FALSE(player.Exists(Name("obj", "use_canoe")));
  EXPECT_TRUE(player.CanPress(Thing(5)));
  EXPECT_TRUE(player.CanPress(Thing(7)));
  EXPECT_TRUE(player.Sees(Sprite("obj_7_part")));
}

// The hollows of the shards that are in go with them after a load, or the hint would stay on one for ever.
TEST_P(Basrelief, ARestartKeepsTheShardsThatAreInAndTheirHollowsGone) {
  DragHome(Shard(1), Hollow(1));
  DragHome(Shard(3), Hollow(3));
  DragHome(Sprite("obj_5_drag"), Name("obj", "use_sun"));
  Restart();

  // Shards 1 and 3 went in before the restart, which leaves a gap in the middle: a load that only
  // counted the shards would bring back the wrong ones.
  for (const int shard : {1, 3}) {
    EXPECT_FALSE(player.Exists(Shard(shard))) << shard;
    EXPECT_FALSE(player.Exists(Hollow(shard))) << shard;
    EXPECT_TRUE(player.Sees(ShardIn(shard))) << shard;
  }
  EXPECT_TRUE(player.CanPress(Shard(2)));
  EXPECT_FALSE(player.Sees(ShardIn(2)));
  EXPECT_FALSE(player.Sees(Thing(4)));
  EXPECT_TRUE(player.CanPress(Thing(5)));
  EXPECT_FALSE(player.CanPress(Thing(7)));

  // The last shard completes the amethyst only if the two from before the restart still count.
  DragHome(Shard(2), Hollow(2));
  EXPECT_TRUE(player.CanPress(Thing(4)));
}

TEST_P(Basrelief, ASpoiledRecordLeavesEveryShardLoose) {
  // The shard list is replaced by a plain string, as a damaged save might hold it. The scene must
  // still load, with all three shards and hollows in place.
  drive::DriverOptions saved =
      SavedWith(Value::Table{{"start", 1}, {"done", 0}, {"found", Value::List{}}, {"use_ametyst", "broken"}});
  (*saved.profile)["progress"][InStory() ? "std" : "scr"]["opn_" + word] = Value::Table{{"done", 1}};
  Player spoiled(level3::WithItsScenes(saved), LevelName());
  spoiled.Settle();
  for (int shard = 1; shard <= 3; ++shard) {
    EXPECT_TRUE(spoiled.CanPress(Shard(shard))) << shard;
    EXPECT_TRUE(spoiled.Exists(Hollow(shard))) << shard;
  }
  // The record itself is put right too, back to three unset flags, and does not keep the string.
  EXPECT_EQ(spoiled.Record(win).Get("use_ametyst").ToJson(), "[false,false,false]");
}

TEST_P(Basrelief, IsWonByFollowingItsListAndGivesTheJar) {
  // Plays on until the room changes. The replay ends in the mystery room, so the jar and the glade
  // are looked for in the story alone.
  PlayUntil([this] { return player.Room() != room; });
  player.Settle();
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Done(win));
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_jar"));
  EXPECT_EQ(player.Room(), "rm_forestglade");
}

// Left with the amethyst alone, two of its shards in: after a load the hint shows the loose shard and its
// hollow, and never a hollow that is already filled.
TEST_P(Basrelief, AfterALoadTheHintShowsOnlyTheShardStillLoose) {
  Value finds = Value::List{};
  // Eleven of the twelve things are entered as found, all but the amethyst, so the hint has
  // nothing else to point at.
  for (int number = 1; number <= 12; ++number) {
    if (number != 4)
      finds.Append(Value::Table{{"task", Format("obj_{}", number)}, {"object", Thing(number)}});
  }
  // The sun and the canoe are marked as mended, in keeping with their being found; only the
  // amethyst is still open.
  const Value unmark = Value::Table{{"obj_4", Value::Table{{"done", 0}}},
                                    {"obj_5", Value::Table{{"done", 1}}},
                                    {"obj_7", Value::Table{{"done", 1}}}};
  // Flags 1 and 3 are set, which leaves shard 2 and its hollow as the one pair to show.
  drive::DriverOptions saved = SavedWith(Value::Table{{"start", 1},
                                                      {"done", 0},
                                                      {"found", finds},
                                                      {"unmark", unmark},
                                                      {"use_ametyst", Value::List{true, false, true}}});
  (*saved.profile)["progress"][InStory() ? "std" : "scr"]["opn_" + word] = Value::Table{{"done", 1}};
  Player resumed(level3::WithItsScenes(saved), LevelName());
  resumed.Settle();
  resumed.Click("obj_int_button_hint_button");
  // Looks from the application's root for hint effects by the start of their name; the rest of the
  // name is the object pointed at.
  const auto shown = [&] { return resumed.Find(engine::APPLICATION_ROOT, "anm_int_effects_ho_hint_"); };
  ASSERT_TRUE(resumed.Await([&] { return !shown().empty(); }, 3)) << "the hint shows nothing";
  // The match is exact, so an effect on hollow 1 or 3 would fail it as surely as a missing one.
  EXPECT_THAT(shown(), testing::UnorderedElementsAre("anm_int_effects_ho_hint_" + Shard(2),
                                                     "anm_int_effects_ho_hint_" + Hollow(2)));
}

}  // namespace
}  // namespace play
