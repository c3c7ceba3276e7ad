#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/levelext/chapterext.h"
#include "support/scene_test.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

std::string TextOf(Player& player, const std::string& name) {
  return player.Drive().Object(name).Get("text").Text().value_or("");
}

// The strip phase, in the story after the potion and in the replay from the start.
class AlchemicalTable : public SceneTest {
 protected:
  AlchemicalTable() : SceneTest(levelext::WithItsScenes) {}

  std::string Sought(int n) const { return Numbered("object", n); }
  std::string Icon(int n) const { return Numbered("taskpanel_obj_", n); }
  double Alpha(const std::string& name) {
    return player.Drive().Object(name).Get("alpha").Number().value_or(-1);
  }

  std::vector<int> Findable() { return PressableNumbers("object"); }
  void FindQuickly(std::initializer_list<int> numbers) { PressQuickly("object", numbers); }
};

PLAY_IN_STORY_AND_REPLAY(AlchemicalTable, "alchemical");

// Found things stay lit on the table and are ticked off, and quick finds leave the next six findable, also
// after a load.
TEST_P(AlchemicalTable, FoundThingsStayTickedOffAndTheStripStaysPacked) {
  EXPECT_THAT(Findable(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_LT(Alpha(Sought(7)), 1) << "unfound things are dim";
  EXPECT_FALSE(player.Sees(Sought(7) + "_tick"));
  EXPECT_FALSE(player.CanPress(Sprite("rune1")));
  EXPECT_FALSE(player.CanPress(Sprite("knowledgeamulet")));
  player.Look(word + "-strip");

  FindQuickly({3, 1, 2});
  player.Wait(1.5);
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_THAT(Findable(), ElementsAre(4, 5, 6, 7, 8, 9));
    for (const int n : {1, 2, 3}) {
      EXPECT_EQ(Alpha(Sought(n)), 1) << n;
      EXPECT_TRUE(player.Sees(Sought(n) + "_tick")) << n;
      EXPECT_FALSE(player.CanPress(Sought(n))) << n;
      EXPECT_FALSE(player.Exists(Icon(n))) << n;
    }
    const auto x = [&](int n) { return player.Center(Icon(n)).x; };
    EXPECT_NEAR(x(10) - x(4), 6 * 90, 0.01);
  }
  player.Look(word + "-resumed");
}

// The last find plays the closing video at once; skipped, it ends once, in the ghost forest, where the
// chapter's tense music goes on and the playlist waits.
TEST_P(AlchemicalTable, TheLastFindFliesToTheGhostForestOnce) {
  for (int n = 1; n <= 12; ++n) {
    player.Click(Sought(n));
    player.Wait(0.8);
  }
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Sees("vid_alchemical_transformation_and_flying")) << "at once";
  player.Settle();  // skips the video
  player.Wait(12);  // past its end
  EXPECT_EQ(player.Room(), "rm_ghostforest");
  EXPECT_TRUE(player.Done(win));
  EXPECT_EQ(TextOf(player, "txt_int_blackbartext"), "bbt_alchemical_transformation_and_flying");
  auto& audio = player.Drive().Audio();
  EXPECT_EQ(audio.TimesPlayed("aud_tention4_mus"), 1);
  const auto tense = std::ranges::find_if(
      audio.played, [](const auto& sound) { return sound.path.ends_with("aud_tention4_mus"); });
  ASSERT_NE(tense, audio.played.end());
  EXPECT_TRUE(std::none_of(tense + 1, audio.played.end(), [](const auto& sound) {
    return sound.path.find("mus_env") != std::string::npos;
  }));
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A game closed during the closing video shows it again, and goes on to the forest.
TEST_P(AlchemicalTable, AGameClosedDuringTheVideoShowsItAgain) {
  if (!InStory()) GTEST_SKIP() << "the replay has no closing video";
  drive::DriverOptions saved = levelext::WithItsScenes(Unplayed());
  Value& set = (*saved.profile)["progress"]["ext"];
  set["common"]["currentroom"] = room;
  set[win] = Value::Table{{"done", 1}, {"start", 1}};
  Player resumed(saved, LevelName());
  resumed.skips_scenes = false;
  resumed.Wait(1);
  EXPECT_TRUE(resumed.Sees("vid_alchemical_transformation_and_flying"));
  resumed.skips_scenes = true;
  resumed.Settle();
  resumed.Wait(1);
  EXPECT_EQ(resumed.Room(), "rm_ghostforest");
}

// Bringing the ingredients, by pointer, from the hall.
class Ingredients : public testing::Test {
 protected:
  Ingredients()
      : player(levelext::ScenesCatalogue(), "hall4",
               {"get_recipe", "get_wonderfulflower1", "get_wonderfulflower2", "get_wonderfulflower3",
                "get_magicpotion"},
               1024) {}

  void DropOn(const std::string& item, const std::string& place) {
    player.Drag("inv_" + item, place);
    player.Settle();
  }
  std::string Remark() { return player.Remark(); }

  levelext::RoomPlayer player;
};

// The spirit greets the first visit; the rune and the amulet lie on the table to be taken, and each says what
// it is as it is taken.
TEST(AlchemicalFirstVisit, GreetsAndOffersTheRuneAndTheAmulet) {
  levelext::RoomPlayer player(levelext::ScenesCatalogue(), "hall4", {"see_timsdialog"}, 1024);
  player.Click("gho_hall4_alchemical");
  player.Wait(1);
  ASSERT_EQ(player.Room(), "ho_alchemical");
  EXPECT_TRUE(player.Done("opn_alchemical"));
  EXPECT_TRUE(player.Record("win_alchemical").Get("use_object").IsSet());
  EXPECT_EQ(TextOf(player, "txt_int_blackbartext"), "bbt_alchemical_firstopen");
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_altar_spirit_voc"), 1);
  player.Settle();
  player.LookAt("first");

  // Each says what it is as it goes into the bar.
  player.Click("spr_alchemical_rune1");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_get_rune1_done");
  player.Click("spr_alchemical_knowledgeamulet");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_get_knowledgeamulet_done");
  EXPECT_THAT(player.Inventory(), testing::IsSupersetOf({"inv_rune1", "inv_knowledgeamulet"}));
  for (const char* left : {"spr_alchemical_knowledgeamulet_cast", "spr_alchemical_knowledgeamulet_chain",
                           "anm_alchemical_knowledgeamulet_glint"})
    EXPECT_FALSE(player.Sees(left)) << left << " stays behind";
  EXPECT_FALSE(player.CanPress("spr_alchemical_object1")) << "the things sleep until the potion";
  player.ClickAt(player.Center("spr_alchemical_object12"));
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_alchemical_things") << "and say so";
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// Pressed with nothing in hand, the stand, the dish and the potion's place say what they wait for; the dish
// counts the flowers still missing.
TEST_F(Ingredients, EachEmptyPlaceSaysWhatItWaitsFor) {
  DropOn("recipe", "gho_hall4_alchemical");
  ASSERT_EQ(player.Room(), "ho_alchemical");
  const auto pressed = [&](const std::string& place) {
    player.Click("obj_alchemical_use_" + place);
    player.Settle();
    EXPECT_FALSE(player.Locked());
    return Remark();
  };
  EXPECT_EQ(pressed("recipe"), "bbt_alchemical_use_recipe");
  DropOn("recipe", "obj_alchemical_use_recipe");
  EXPECT_EQ(pressed("wonderfulflower3"), "bbt_alchemical_use_wonderfulflower1");
  DropOn("wonderfulflower1", "obj_alchemical_use_wonderfulflower1");
  EXPECT_EQ(pressed("wonderfulflower3"), "bbt_alchemical_use_wonderfulflower2");
  EXPECT_EQ(pressed("magicpotion"), "bbt_alchemical_use_magicpotion");
  EXPECT_THAT(player.Inventory(), Contains("inv_magicpotion"));
}

TEST_F(Ingredients, TheRecipeComesFirstAndThePotionLast) {
  DropOn("magicpotion", "gho_hall4_alchemical");
  EXPECT_EQ(player.Room(), "rm_hall4") << "the potion waits for the flowers";
  DropOn("wonderfulflower2", "gho_hall4_alchemical");
  ASSERT_EQ(player.Room(), "ho_alchemical");

  for (const char* early : {"wonderfulflower1", "magicpotion"}) {
    DropOn(early, "obj_alchemical_use_" + std::string(early));
    EXPECT_EQ(Remark(), "bbt_alchemical_use_flower_wrong") << early;
    EXPECT_THAT(player.Inventory(), Contains("inv_" + std::string(early)));
  }
  DropOn("recipe", "obj_alchemical_use_recipe");
  EXPECT_TRUE(player.Done("use_recipe"));
  DropOn("magicpotion", "obj_alchemical_use_magicpotion");
  EXPECT_FALSE(player.Done("use_magicpotion")) << "not before the three flowers";
  EXPECT_THAT(player.Inventory(), Contains("inv_magicpotion"));

  for (const char* flower : {"wonderfulflower1", "wonderfulflower2", "wonderfulflower3"}) {
    DropOn(flower, "obj_alchemical_use_" + std::string(flower));
    EXPECT_TRUE(player.Done("use_" + std::string(flower)));
  }
  player.LookAt("flowers");
  EXPECT_FALSE(player.CanPress("spr_alchemical_object1")) << "the things sleep until the potion";
  // As the recipe says, it is poured over the flowers: let go on them, not only on its stand.
  DropOn("magicpotion", "spr_alchemical_flower2");
  EXPECT_TRUE(player.Done("use_magicpotion"));
  EXPECT_EQ(player.Room(), "ho_alchemical");
  EXPECT_FALSE(player.Record("win_alchemical").Get("use_object").IsSet());
  EXPECT_TRUE(player.CanPress("spr_alchemical_object1"));
  EXPECT_FALSE(player.CanPress("spr_alchemical_object7"));
  EXPECT_EQ(Remark(), "bbt_alchemical_find_things") << "the spirit says what the strip is for";
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_magicpotion")));
  player.LookAt("strip");

  player.Restart();
  player.Settle();
  EXPECT_TRUE(player.CanPress("spr_alchemical_object1"));
  EXPECT_FALSE(player.Exists("obj_alchemical_flowers"));
  EXPECT_EQ(player.Drive().Object("spr_alchemical_recipe").Get("alpha").Number(), 1);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
