#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level3/halls.h"
#include "support/story.h"

namespace play::level3 {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// The arrival holds input until its light has faded; the summoning follows, and the sword and shield go
// straight into the duel.
TEST(StoneHall, TheArrivalTheSummoningAndTheDuel) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("stonehall", {"use_magicelemamulet1", "get_swordandshield"}, way);
    EXPECT_TRUE(hall.Done("opn_stonehall"));
    EXPECT_TRUE(hall.Record("opn_stonehall").Get("see_teleport").IsSet());
    EXPECT_FALSE(hall.Exists("anm_stonehall_teleportation"));
    EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_teleported"), 1);
    EXPECT_EQ(hall.Shown(), "bbt_phrase_after_teleport") << "she says where the field has brought her";
    hall.LookAt("start");

    // Before the golems rise the stand takes nothing, and says so; brought to Tim, the sword is not for him.
    EXPECT_EQ(Answer(hall, [&] { hall.Use("inv_swordandshield", "obj_stonehall_use_swordandshield"); }),
              "bbt_stonehall_use_swordandshield_wrong");
    EXPECT_FALSE(hall.Done("use_swordandshield")) << "the golems are not up yet";
    EXPECT_EQ(Answer(hall, [&] { hall.Use("inv_swordandshield", "anm_stonehall_tim"); }),
              "bbt_stonehall_tim_swordandshield");
    EXPECT_THAT(hall.Inventory(), Contains("inv_swordandshield"));

    DoStep(hall, "see_summon");
    EXPECT_EQ(hall.Shown(), "bbt_phrase_after_summon");
    EXPECT_EQ(hall.Record("task_current").Text(), "win_game");
    EXPECT_TRUE(hall.Sees("anm_stonehall_golems"));
    // Brought to either golem itself, the sword is sent to the stand.
    for (const double x : {232.0, 792.0}) {
      EXPECT_EQ(Answer(hall,
                       [&] {
                         hall.DragTo("inv_swordandshield", {x, 360});
                       }),
                "bbt_stonehall_golems_swordandshield")
          << x;
    }
    EXPECT_THAT(hall.Inventory(), Contains("inv_swordandshield"));
    // A skipped scene ends once: the video's own end, later, gives nothing again.
    hall.Wait(12);
    EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_danger2_mus"), 1);
    hall.LookAt("golems");

    DoStep(hall, "use_swordandshield");
    EXPECT_EQ(hall.Room(), "mg_defence");
    EXPECT_THAT(hall.Inventory(), Not(Contains("inv_swordandshield")));
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// Back in the hall with the duel unfinished: no second arrival, and the duel's gate is there to take it up.
// The amulet's hollow in the slab below it says what it waits for, and changes nothing.
TEST(StoneHall, AnUnfinishedDuelCanBeTakenUpAgain) {
  HallPlayer hall("stonehall", {"use_swordandshield"}, WAYS[1]);
  EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_teleported"), 0);
  EXPECT_TRUE(hall.CanPress("gmg_stonehall_defence")) << "the duel may be left and taken up again";
  EXPECT_TRUE(hall.Sees("anm_stonehall_tim"));
  EXPECT_EQ(Answer(hall, [&] { hall.Click("obj_stonehall_use_magicelemamulet"); }),
            "bbt_stonehall_use_magicelemamulet");
  EXPECT_EQ(hall.Room(), "rm_stonehall");
  EXPECT_TRUE(hall.Sees("anm_stonehall_tim"));
}

// After the duel the amulet wakes Tim, and a load shows him awake, alone: neither of his earlier figures.
TEST(StoneHall, TheAmuletWakesTimAndOnlyHimAfterALoad) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("stonehall", {"win_defence"}, way);
    EXPECT_FALSE(hall.Exists("gmg_stonehall_defence"));
    EXPECT_FALSE(hall.Exists("anm_stonehall_golems"));
    EXPECT_TRUE(hall.Sees("anm_stonehall_tim2"));
    EXPECT_TRUE(hall.Sees("spr_stonehall_swordandshield")) << "the arms stay on their stand";
    hall.Hold({"inv_magicelemamulet"});
    DoStep(hall, "use_magicelemamulet2");
    EXPECT_EQ(hall.Shown(), "bbt_phrase_after_waking") << "his word leads her on to the charms";
    EXPECT_TRUE(hall.CanPress("gho_stonehall_rescue"));
    EXPECT_TRUE(hall.Sees("anm_stonehall_tim_sit"));
    hall.LookAt("tim-awake");
    hall.Restart();
    EXPECT_TRUE(hall.Sees("anm_stonehall_tim_sit"));
    EXPECT_FALSE(hall.Exists("anm_stonehall_tim"));
    EXPECT_FALSE(hall.Exists("anm_stonehall_tim2"));
    EXPECT_TRUE(hall.CanPress("gho_stonehall_rescue"));
    EXPECT_THAT(hall.Inventory(), Not(Contains("inv_magicelemamulet")));
    hall.Click("gho_stonehall_rescue");
    hall.Settle();
    EXPECT_EQ(hall.Room(), "ho_rescue");
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

}  // namespace
}  // namespace play::level3
