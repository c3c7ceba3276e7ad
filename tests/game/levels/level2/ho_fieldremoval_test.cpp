#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/scene_test.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Format;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int OBJECTS = 12;
constexpr char SKIP[] = "obj_int_dialog_video_skip";
constexpr char SCENE[] = "ho_fieldremoval";

// What a player sees of the scene, in either variant.
struct Looks {
  explicit Looks(std::string word) : scene_word(std::move(word)) {}

  std::string Object(int n) const { return Format("spr_{}_object_{}", scene_word, n); }
  std::string Picture(int n) const { return Format("spr_{}_taskpanel_object_{}", scene_word, n); }
  std::string Page(int p) const { return Format("obj_{}_taskpanel_page{}", scene_word, p); }
  std::vector<int> Pressable(Player& player) const {
    std::vector<int> pressable;
    for (int n = 1; n <= OBJECTS; ++n) {
      if (player.CanPress(Object(n))) pressable.push_back(n);
    }
    return pressable;
  }
  static double Alpha(Player& player, const std::string& object) {
    return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
  }

  std::string scene_word;
};

// A game saved in the scene with its first `found` objects found, as the page stood then.
Value Record(const Looks& looks, int found, int page, bool won = false) {
  Value finds = Value::List{};
  for (int n = 1; n <= found; ++n)
    finds.Append(Value::Table{{"task", Format("object_{}", n)}, {"object", looks.Object(n)}});
  return Value::Table{{"start", 1}, {"done", won ? 1 : 0}, {"found", finds}, {"page", page}};
}

class Field : public SceneTest, protected Looks {
 protected:
  Field() : SceneTest(), Looks(word) {}

  drive::DriverOptions Resumed(int found, int page) const {
    drive::DriverOptions saved = SavedWith(Record(*this, found, page));
    (*saved.profile)["progress"][InStory() ? "std" : "scr"]["opn_" + word] = Value::Table{{"done", 1}};
    return saved;
  }
};

PLAY_IN_STORY_AND_REPLAY(Field, "fieldremoval");

TEST_P(Field, OnlyThePageShownTakesPressesAndAClearedPageTurnsOnce) {
  EXPECT_THAT(Pressable(player), ElementsAre(1, 2, 3));
  EXPECT_TRUE(player.Sees(Picture(3)));
  EXPECT_FALSE(player.Sees(Picture(4)));

  for (const int n : {2, 3, 1}) player.Click(Object(n));
  EXPECT_TRUE(player.Locked());
  // The next page fades in once, and is kept only when it is in.
  double alpha = 0;
  ASSERT_TRUE(player.Await([&] {
    const double now = Alpha(player, Page(2));
    EXPECT_GE(now, alpha);
    alpha = now;
    if (now < 1) {
      EXPECT_EQ(Saved("page").Int(), 1);
    }
    return !player.Locked();
  }));
  player.Settle();
  EXPECT_EQ(Saved("page").Int(), 2);
  EXPECT_THAT(Pressable(player), ElementsAre(4, 5, 6));
  EXPECT_FALSE(player.Sees(Picture(1)));
  EXPECT_TRUE(player.Sees(Picture(4)));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Quitting while a page turns keeps the old page with all its objects found: the finds say which comes next.
TEST_P(Field, IsLeftDuringAPageTurnAndGoesOnAtTheNextPage) {
  for (const int n : {1, 2, 3}) player.Click(Object(n));
  player.Wait(0.2);
  ASSERT_EQ(Saved("page").Int(), 1);
  Restart();
  EXPECT_THAT(Pressable(player), ElementsAre(4, 5, 6));
  EXPECT_TRUE(player.Sees(Picture(5)));
  EXPECT_EQ(Saved("page").Int(), 2);
}

TEST_P(Field, ResumesAtThePageThatItsFindsHaveReached) {
  const struct {
    int found, page;
    std::vector<int> pressable;
  } cases[] = {{5, 2, {6}}, {6, 2, {7, 8, 9}}, {11, 4, {12}}, {9, 9, {10, 11, 12}}};
  for (const auto& saved : cases) {
    SCOPED_TRACE(Format("{} found, page {}", saved.found, saved.page));
    Player resumed(Resumed(saved.found, saved.page), LevelName());
    resumed.Settle();
    EXPECT_THAT(Pressable(resumed), testing::ContainerEq(saved.pressable));
    EXPECT_EQ(resumed.Drive().Tasks().Items().size(), OBJECTS - saved.found);
    for (int n = 1; n <= saved.found; ++n) EXPECT_FALSE(resumed.Exists(Picture(n))) << n;
    EXPECT_TRUE(resumed.Sees(Picture(saved.pressable.front())));
    EXPECT_EQ(resumed.Record(win).Get("page").Int(), (saved.found / 3) + 1);
  }
}

// ---- The story's own

// The story's scene, saved with its first `found` objects found.
drive::DriverOptions Resumed(int found, bool won = false) {
  const Looks looks("fieldremoval");
  drive::DriverOptions saved = SavedBefore(CHAPTER_2, "win_fieldremoval", SCENE);
  Value& set = (*saved.profile)["progress"]["std"];
  set["win_fieldremoval"] = Record(looks, found, std::min(4, found / 3 + 1), won);
  return saved;
}

void ExpectInChapter3(Player& player) {
  const Value common = player.Drive().Profile().Get("progress").Get("std").Get("common");
  EXPECT_EQ(common.Get("chapter").Text(), "level3");
  EXPECT_EQ(common.Get("currentroom").Text(), "rm_timsroom3");
  EXPECT_TRUE(player.Done("win_fieldremoval"));
  // Until the game has chapter 3, the switch goes to the menu with all of this kept.
  const bool has_chapter_3 = player.Drive().GetGame().GetCatalogue().levels.contains("level3");
  EXPECT_EQ(player.Level(), has_chapter_3 ? "level3" : "menu");
  player.Settle();
  if (has_chapter_3) {
    EXPECT_EQ(player.Room(), "rm_timsroom3");
  }
}

TEST(FieldRemoval, TheFieldHidesTheObjectsUntilTheScepterTakesItAway) {
  const Looks looks("fieldremoval");
  Player player(SavedBefore(CHAPTER_2, "use_magicscepter", SCENE), "level2");
  player.Settle();
  player.Look("fieldremoval-field");
  EXPECT_EQ(player.Room(), SCENE);
  EXPECT_THAT(player.Drive().Tasks().Items(), IsEmpty());
  EXPECT_THAT(looks.Pressable(player), IsEmpty());
  EXPECT_EQ(Looks::Alpha(player, "obj_fieldremoval_objects"), 0);
  EXPECT_TRUE(player.Record("win_fieldremoval").Get("use_object").IsSet());

  // No room of the chapter leads back here, so the map goes to none of them; of its rooms only the
  // village shows on the summer's map.
  player.Click("obj_int_button_map_button");
  player.Wait(2.2);
  player.Look("fieldremoval-map");
  EXPECT_TRUE(player.Sees("spr_map_screen_2_village_marker_blocked"));
  EXPECT_FALSE(player.CanPress("obj_map_screen_2_village_marker"));
  player.Click("obj_map_btn_close");
  player.Settle();
  // Until then the hint leads as it does in rooms, to the scepter and its place, though the chapter has
  // steps open elsewhere.
  ASSERT_THAT(OpenSteps(player), testing::Contains("see_granny"));
  player.Click("obj_int_button_hint_button");
  player.Wait(1);
  player.Look("fieldremoval-hint");
  EXPECT_TRUE(player.Exists("obj_hint_obj_fieldremoval_use_magicscepter"));
  player.Settle();

  ShowItem(player, "inv_magicscepter");
  player.Drag("inv_magicscepter", "obj_fieldremoval_use_magicscepter");
  player.Wait(2.8);
  EXPECT_TRUE(player.Locked());
  EXPECT_EQ(Looks::Alpha(player, "obj_fieldremoval_objects"), 0);
  ASSERT_TRUE(player.Await([&] { return !player.Locked(); }));
  // The objects have come to stay: no late fade hides them again.
  player.Wait(1);
  EXPECT_EQ(Looks::Alpha(player, "obj_fieldremoval_objects"), 1);
  player.Look("fieldremoval-page1");
  EXPECT_THAT(looks.Pressable(player), ElementsAre(1, 2, 3));
  EXPECT_EQ(player.Drive().Tasks().Items().size(), OBJECTS);
  EXPECT_FALSE(player.Record("win_fieldremoval").Get("use_object").IsSet());
  EXPECT_EQ(player.Record("win_fieldremoval").Get("page").Int(), 1);
  EXPECT_FALSE(player.Exists("obj_fieldremoval_use_magicscepter"));
  EXPECT_THAT(player.Inventory(), testing::Not(testing::Contains("inv_magicscepter")));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(FieldRemoval, TheLastFindPlaysTheFinaleSkippedOrNotAndHandsOverToChapter3) {
  for (const bool skipped : {true, false}) {
    SCOPED_TRACE(skipped ? "skipped" : "watched");
    Player player(Resumed(11), "level2");
    player.Settle();
    player.Click("spr_fieldremoval_object_12");
    ASSERT_TRUE(player.Await([&] { return player.CanPress(SKIP); }));
    player.Look("fieldremoval-finale");
    EXPECT_EQ(player.Drive().Profile().Get("progress").Get("std").Get("common").Get("currentroom").Text(),
              SCENE);
    if (skipped) player.Click(SKIP);
    ASSERT_TRUE(player.Await([&] { return player.Level() != "level2"; }, 20));
    ExpectInChapter3(player);
  }
}

TEST(FieldRemoval, ASaveBeforeTheHandOverShowsTheFinaleAgainWithNothingLeftToFind) {
  Player player(Resumed(OBJECTS, true), "level2");
  ASSERT_TRUE(player.Await([&] { return player.CanPress(SKIP); }));
  EXPECT_EQ(player.Room(), SCENE);
  const Looks looks("fieldremoval");
  for (int n = 1; n <= OBJECTS; ++n) {
    EXPECT_FALSE(player.Exists(looks.Object(n)));
    EXPECT_FALSE(player.Exists(looks.Picture(n)));
  }
  ASSERT_TRUE(player.Await([&] { return player.Level() != "level2"; }, 20));
  ExpectInChapter3(player);
}

// From the door of Tim's room to the next chapter by pointer, on either screen, with a restart on the way.
TEST(FieldRemoval, ChapterTwoEndsFromTimsRoomByPointer) {
  for (const int width : {1366, 1024}) {
    SCOPED_TRACE(width);
    drive::DriverOptions saved = SavedAfter(CHAPTER_2, {"opn_timsroom", "get_magicscepter"}, "rm_timsroom");
    saved.width = width;
    Player player(saved, "level2");
    player.Settle();
    player.Click("obj_timsroom_clk_protective_field");
    player.Settle();
    ASSERT_EQ(player.Room(), SCENE);
    player.Look(Format("fieldremoval-{}-field", width));
    for (int move = 0; move < 5; ++move) MakeMove(player, "fieldremoval");
    player.Restart();
    player.Settle();
    EXPECT_EQ(player.Room(), SCENE);
    EXPECT_EQ(player.Drive().Tasks().Items().size(), OBJECTS - 4);
    for (int page = 2; !player.Done("win_fieldremoval"); MakeMove(player, "fieldremoval")) {
      if (player.Record("win_fieldremoval").Get("page").Int() != page) continue;
      player.Look(Format("fieldremoval-{}-page{}", width, page++));
    }
    ASSERT_TRUE(player.Await([&] { return player.Level() != "level2"; }, 20));
    ExpectInChapter3(player);
  }
}

}  // namespace
}  // namespace play
