#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/castle_rooms.h"
#include "support/story.h"

namespace play::levelext {
namespace {

using testing::Contains;
using testing::IsEmpty;

// The first visit: the spider's clip plays once, and the hatch element beside the book can be taken at
// once, so that the hatch does not wait for the insecticide.
TEST(SpiritBook, TheHatchElementIsTakenBeforeTheSpiderGoes) {
  CastlePlayer book("entryhall", {"see_ignition"});
  book.Click("grm_entryhall_book4");
  book.Settle();
  EXPECT_EQ(book.Room(), "rm_book4");
  EXPECT_TRUE(book.Done("opn_book4"));
  EXPECT_EQ(book.Drive().Audio().TimesPlayed("aud_book_spirit_3_voc"), 1);
  book.LookAt("spider");
  EXPECT_TRUE(book.Sees("vid_book4_spider_voc"));
  book.Wait(3.5);
  EXPECT_FALSE(book.Exists("vid_book4_spider_voc")) << "the clip goes when it ends";
  EXPECT_TRUE(book.CanPress("spr_book4_hatchelement1"));
  EXPECT_FALSE(book.CanPress("spr_book4_recipe"));
  DoStep(book, "get_hatchelement1");
  EXPECT_THAT(book.Inventory(), Contains("inv_hatchelement1"));
  book.Click("grm_book4_entryhall");
  book.Settle();
  book.Click("grm_entryhall_book4");
  book.Settle();
  EXPECT_EQ(book.Drive().Audio().TimesPlayed("aud_book_spirit_3_voc"), 1) << "a later visit plays none";
  EXPECT_THAT(book.Misses(), IsEmpty());
}

// The spray and the lich's story, watched or skipped; then the magnifier and the recipe, in either order,
// and the player is back in the hall once both are taken.
TEST(SpiritBook, TheInsecticideOpensTheBookOnItsTwoGifts) {
  for (const bool magnifier_first : {true, false}) {
    SCOPED_TRACE(magnifier_first ? "magnifier first" : "recipe first");
    CastlePlayer book("entryhall", {"get_insecticide"}, magnifier_first);
    book.skips_scenes = !magnifier_first;
    // Dropped on the book in the hall, the spray leads to it and stays in hand.
    book.DragItem("inv_insecticide", "grm_entryhall_book4");
    EXPECT_EQ(book.Room(), "rm_book4");
    EXPECT_THAT(book.Inventory(), Contains("inv_insecticide"));
    book.Click("obj_book4_use_insecticide");
    EXPECT_EQ(book.Remark(), "bbt_book4_use_insecticide");
    // Anything else held to the spider gets a refusal of its own, not the press's line again.
    const auto held = book.Inventory();
    const auto other = std::ranges::find_if(held, [](const auto& item) { return item != "inv_insecticide"; });
    ASSERT_NE(other, held.end());
    book.DragItem(*other, "obj_book4_use_insecticide");
    EXPECT_THAT(book.Remark(), testing::StartsWith("bbt_book4_use_insecticide_refuse")) << *other;
    EXPECT_EQ(book.Inventory(), held);
    DoStep(book, "use_insecticide");
    EXPECT_TRUE(book.Done("use_insecticide"));
    EXPECT_FALSE(book.Exists("anm_book4_spider"));
    EXPECT_EQ(book.Remark(), "bbt_phrase_lich_story");
    EXPECT_EQ(book.Record("common").Get("diary").Get("max").Int(), 5) << "what the book told has its page";
    book.LookAt("open");
    book.Restart();
    EXPECT_TRUE(book.CanPress("spr_book4_recipe"));
    EXPECT_FALSE(book.Exists("anm_book4_spider"));
    EXPECT_EQ(book.Drive().Audio().TimesPlayed("aud_book_spirit_spider_env"), 0);

    DoStep(book, magnifier_first ? "get_miraclemagnifier" : "get_recipe");
    EXPECT_EQ(book.Room(), "rm_book4");
    // No task card comes between the two to take the press meant for the second.
    EXPECT_NE(book.Record("task_current").Text(), "find_flowers_ext");
    EXPECT_FALSE(book.Sees("obj_int_dialog_task"));
    DoStep(book, magnifier_first ? "get_recipe" : "get_miraclemagnifier");
    EXPECT_EQ(book.Room(), "rm_entryhall");
    EXPECT_EQ(book.Record("task_current").Text(), "find_flowers_ext");
    EXPECT_THAT(book.Inventory(), testing::IsSupersetOf({"inv_miraclemagnifier", "inv_recipe"}));
    EXPECT_FALSE(book.Exists("grm_entryhall_book4"));
    EXPECT_THAT(book.Misses(), IsEmpty());
  }
}

}  // namespace
}  // namespace play::levelext
