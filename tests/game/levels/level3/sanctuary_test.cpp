#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/format.h"
#include "game/levels/level3/halls.h"
#include "support/story.h"

namespace play::level3 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The ritual is played in the room's own view, which closes in and draws back; skipped or not, the view
// ends where it began. Then the griffin fetches the wave symbol from the cenotaph's ledge, which stays.
// The ritual has played as she came in, and the view is back as it was.
TEST(Sanctuary, TheRitualPlaysInTheRoomAndTheGriffinFetchesTheWaveSymbol) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer sanctuary("sanctuary", {"use_keepersstaff"}, way);
    sanctuary.LookAt("start");
    EXPECT_TRUE(sanctuary.Done("see_darkritual"));
    EXPECT_DOUBLE_EQ(sanctuary.Scene("rm_sanctuary")->scale.x, 1);
    EXPECT_DOUBLE_EQ(sanctuary.Scene("rm_sanctuary")->pos.x, 0);
    EXPECT_FALSE(sanctuary.Exists("anm_sanctuary_darkritual"));
    EXPECT_TRUE(sanctuary.Sees("anm_sanctuary_portal"));
    EXPECT_TRUE(sanctuary.CanPress("gzz_sanctuary_cenotaph"));
    EXPECT_EQ(sanctuary.Shown(), "bbt_phrase_after_darkritual");
    EXPECT_EQ(sanctuary.Drive().Audio().TimesPlayed("aud_tention3_mus"), 1);
    EXPECT_EQ(sanctuary.RemarkOn("obj_sanctuary_portal"), "bbt_sanctuary_portal") << "shut behind them";

    // The pet on the cenotaph's gate opens it, and the ledge slides in.
    DoStep(sanctuary, "use_pet10");
    EXPECT_TRUE(sanctuary.Done("get_wavesymbol"));
    EXPECT_THAT(sanctuary.Inventory(), Contains("inv_wavesymbol"));
    EXPECT_TRUE(sanctuary.Sees("obj_cenotaph_subzz")) << "the ledge stays, empty";
    EXPECT_FALSE(sanctuary.Exists("spr_cenotaph_subzz_wavesymbol_high"));
    EXPECT_THAT(sanctuary.Zones(), ElementsAre("zz_cenotaph")) << "the stone still waits for the wreath";
    sanctuary.Wait(2);  // for the symbol to fly to the bar
    sanctuary.LookAt("wave-symbol-taken", "zz_cenotaph");
    DoStep(sanctuary, "get_spiralemblem");
    EXPECT_THAT(sanctuary.Misses(), IsEmpty());

    sanctuary.Restart();
    OpenZone(sanctuary, "zz_cenotaph");
    sanctuary.Settle();
    EXPECT_TRUE(sanctuary.Sees("obj_cenotaph_subzz")) << "the empty ledge is there again";
    EXPECT_FALSE(sanctuary.Exists("spr_cenotaph_subzz_wavesymbol_high"));
  }
}

// Opened before the griffin's errand, the cenotaph slides its ledge in; closed, the ledge folds flat. A game
// left after the errand, with the symbol still on the ledge, shows the ledge again.
// Coming down from the hall, she walks in on the ritual: nothing here waits for a press on the portal first.
TEST(Sanctuary, TheRitualStartsAsSheComesDownFromTheHall) {
  HallPlayer hall("centralhall", {"use_keepersstaff"}, WAYS[0]);
  hall.Click("grm_centralhall_sanctuary");
  hall.Wait(1.5);
  EXPECT_EQ(hall.Room(), "rm_sanctuary");
  EXPECT_GT(hall.Scene("rm_sanctuary")->scale.x, 1.5) << "the view has closed in on the ritual";
  hall.Settle();
  EXPECT_TRUE(hall.Done("see_darkritual"));
}

TEST(Sanctuary, TheLedgePopsUpUntilTheGriffinHasBeen) {
  HallPlayer sanctuary("sanctuary", {"see_darkritual"}, WAYS[0]);
  OpenZone(sanctuary, "zz_cenotaph");
  EXPECT_DOUBLE_EQ(sanctuary.Scene("obj_cenotaph_subzz")->scale.x, 1);
  sanctuary.CloseZones();
  EXPECT_DOUBLE_EQ(sanctuary.Scene("obj_cenotaph_subzz")->scale.x, 0);

  HallPlayer fetched("sanctuary", {"see_darkritual", "use_pet10"}, WAYS[0]);
  OpenZone(fetched, "zz_cenotaph");
  fetched.Settle();
  EXPECT_TRUE(fetched.CanPress("spr_cenotaph_subzz_wavesymbol"));
  DoStep(fetched, "get_wavesymbol");
  EXPECT_THAT(fetched.Inventory(), Contains("inv_wavesymbol"));
}

// A game left while the griffin went for the wave symbol finds it on the ledge, which slides in as before.
TEST(Sanctuary, AGameLeftDuringTheGriffinsErrandFindsTheWaveSymbolOnTheLedge) {
  HallPlayer sanctuary("sanctuary", {"use_pet10"}, WAYS[0]);
  ASSERT_FALSE(sanctuary.Done("get_wavesymbol"));
  OpenZone(sanctuary, "zz_cenotaph");
  EXPECT_DOUBLE_EQ(sanctuary.Scene("obj_cenotaph_subzz")->scale.x, 1);
  DoStep(sanctuary, "get_wavesymbol");
  EXPECT_THAT(sanctuary.Inventory(), Contains("inv_wavesymbol"));
  EXPECT_TRUE(sanctuary.Sees("obj_cenotaph_subzz")) << "the ledge stays, empty";
  EXPECT_THAT(sanctuary.Misses(), IsEmpty());
}

// Lifting the air sign brings the sword and shield with it, so the stone hall's duel cannot be left behind
// when the amulet teleports.
TEST(Sanctuary, TheAirSignTakesTheSwordAndShieldWithIt) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer sanctuary("sanctuary", {"get_wreath", "see_darkritual", "get_wavesymbol"}, way);
    DoStep(sanctuary, "use_wreath");
    EXPECT_FALSE(sanctuary.Exists("spr_sanctuary_cenotaph_stone"));
    EXPECT_TRUE(sanctuary.Sees("spr_sanctuary_cenotaph_open")) << "the room shows the cenotaph open too";
    sanctuary.LookAt("stone-lifted", "zz_cenotaph");
    OpenZone(sanctuary, "zz_cenotaph");
    sanctuary.Click("spr_cenotaph_airsign");
    sanctuary.Settle();
    EXPECT_TRUE(sanctuary.Done("get_swordandshield"));
    EXPECT_THAT(sanctuary.Inventory(), testing::IsSupersetOf({"inv_airsign", "inv_swordandshield"}));
    sanctuary.EmptiesWithItsCoin("zz_cenotaph", "spr_cenotaph_collect");
  }
}

// The brush clears the totem, and the horn opens its compartment on the second altar emblem.
TEST(Sanctuary, TheTotemWantsTheBrushAndTheHorn) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer sanctuary("sanctuary", {"get_horn", "get_wing1", "see_darkritual"}, way);
    sanctuary.Hold({"inv_horn", "inv_wing1"});
    OpenZone(sanctuary, "zz_totem");
    EXPECT_EQ(sanctuary.RemarkOn("obj_totem_use_brush"), "bbt_totem_use_brush");
    sanctuary.CloseZones();
    sanctuary.Use("inv_horn", "gzz_sanctuary_totem");
    EXPECT_THAT(sanctuary.Zones(), IsEmpty()) << "the horn waits for the brush, also at the gate";
    DoStep(sanctuary, "use_brush");
    EXPECT_FALSE(sanctuary.Exists("spr_sanctuary_totem_dust"));
    EXPECT_EQ(sanctuary.RemarkOn("obj_totem_use_wing1"), "bbt_totem_use_wing1");
    EXPECT_EQ(sanctuary.RemarkOn("obj_totem_use_horn"), "bbt_totem_use_horn");
    // The shut sun door under the socket says what opens it, not that all is done there.
    EXPECT_EQ(sanctuary.RemarkOn("obj_totem_compartment_shut"), "bbt_totem_compartment_shut");
    DoStep(sanctuary, "use_horn");
    EXPECT_FALSE(sanctuary.Exists("obj_totem_compartment_shut"));
    sanctuary.LookAt("compartment-open", "zz_totem");
    DoStep(sanctuary, "get_altaremblem2");
    EXPECT_THAT(sanctuary.Zones(), ElementsAre("zz_totem")) << "the niche is still shut";
    EXPECT_TRUE(sanctuary.Sees("spr_sanctuary_totem_horn"));
    EXPECT_THAT(sanctuary.Misses(), IsEmpty());
  }
}

// One wing in, the niche says it wants the other; the second opens it on the water sign.
TEST(Sanctuary, BothWingsOpenTheTotemsNiche) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer sanctuary("sanctuary", {"get_wing1", "get_wing2"}, way);
    sanctuary.Hold({"inv_wing1", "inv_wing2"});
    // A wing let go on the other wing's hollow is told that it belongs across the cover, not that it is
    // no wing.
    OpenZone(sanctuary, "zz_totem");
    for (const auto& [wing, other] : {std::pair("wing1", "wing2"), std::pair("wing2", "wing1")}) {
      ShowItem(sanctuary, engine::Format("inv_{}", wing));
      EXPECT_EQ(Answer(sanctuary,
                       [&] {
                         sanctuary.Drag(engine::Format("inv_{}", wing),
                                        engine::Format("obj_totem_use_{}", other));
                       }),
                engine::Format("bbt_totem_use_{}_refuse_{}", other, wing));
    }
    DoStep(sanctuary, "use_wing2");
    EXPECT_EQ(sanctuary.RemarkOn("obj_totem_clk_niche"), "bbt_totem_use_wing2");
    EXPECT_FALSE(sanctuary.CanPress("spr_totem_watersign"));
    DoStep(sanctuary, "use_wing1");
    EXPECT_FALSE(sanctuary.Exists("obj_totem_clk_niche"));
    sanctuary.LookAt("niche-open", "zz_totem");
    DoStep(sanctuary, "get_watersign");
    sanctuary.EmptiesWithItsCoin("zz_totem", "spr_totem_collect");
    EXPECT_TRUE(sanctuary.Sees("spr_sanctuary_totem_hole1"));
    EXPECT_THAT(sanctuary.Misses(), IsEmpty());
  }
}

// The finished amulet takes the heroine through the force field and stays in her hands.
TEST(Sanctuary, TheAmuletTeleportsToTheStoneHall) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer sanctuary("sanctuary", {"get_magicelemamulet", "get_spiralemblem"}, way);
    sanctuary.Hold({"inv_magicelemamulet"});
    sanctuary.LookAt("forcefield", "zz_forcefield");
    // Where the field has brought her is said while the hall's arrival light still holds the input.
    bool said_arriving = false;
    sanctuary.on_tick = [&] {
      said_arriving = said_arriving || (sanctuary.Room() == "rm_stonehall" && sanctuary.Locked() &&
                                        sanctuary.Shown() == "bbt_phrase_after_teleport");
    };
    DoStep(sanctuary, "use_magicelemamulet1");
    sanctuary.on_tick = {};
    EXPECT_TRUE(said_arriving) << "the hall shows without a word until its light has faded";
    EXPECT_EQ(sanctuary.Room(), "rm_stonehall");
    EXPECT_THAT(sanctuary.Inventory(), Contains("inv_magicelemamulet"));
    EXPECT_THAT(sanctuary.Zones(), IsEmpty());
  }
  HallPlayer after("sanctuary", {"use_magicelemamulet1"}, WAYS[1]);
  EXPECT_FALSE(after.Exists("gzz_sanctuary_forcefield"));
  EXPECT_TRUE(after.CanPress("grm_sanctuary_stonehall"));
}

}  // namespace
}  // namespace play::level3
