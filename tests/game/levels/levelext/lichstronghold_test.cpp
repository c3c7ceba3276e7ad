#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char ROOM[] = "rm_lichstronghold";
constexpr char SKIP[] = "obj_int_dialog_video_skip";
constexpr char BUCKET_GLINT[] = "spr_well_bucket_glint";
constexpr char OPEN_ON_MAP[] = "spr_map_screen_4_in_lichstronghold_open_door";

// The forest and the palaces, cut short: they hand over what the stronghold takes.
const game::Catalogue& Stronghold() {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {ROOM, game::levelext::MakeLichStronghold},
      {"rm_ghostforest", StandIn("ghostforest", "lichstronghold",
                                 {"darknesssign1", "cane", "wellhandle", "horn4", "fishingrod"})},
      {"rm_palaces", StandIn("palaces", "lichstronghold",
                             {"scarecrowsymbol", "idolsign1", "idolsign2", "idolmark", "sevenpointedstar"})},
  });
  return catalogue;
}

class InStronghold : public play::RoomPlayer {
 public:
  explicit InStronghold(const Names& done, int width = engine::WIDE_WIDTH, bool collectors = true)
      : RoomPlayer(Stronghold(), "lichstronghold", done, width, CHAPTER_EXT, collectors) {}
};

double Alpha(Player& player, const std::string& object) {
  return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
}

// The whole room by pointer, in the visits that the chapter makes: on arrival the first sign, the trap and
// what lies free; back with the well's handle; back with the horn; and twice from the palaces. After a load
// every zone and the room look as they were left.
TEST(LichStronghold, TheWholeRoomIsPlayedByPointer) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    SCOPED_TRACE(width);
    {
      InStronghold player({"see_castle", "get_darknesssign1", "get_cane"}, width);
      player.LookAt("start");
      for (const char* zone : {"zz_gates", "zz_scarecrow", "zz_skull", "zz_well", "zz_trap"})
        player.LookAt(zone, zone);
      player.Do({"get_woodamulet2", "use_darknesssign1"});
      EXPECT_FALSE(player.Exists("spr_lichstronghold_door_glint")) << "the amulet's glint goes with it";
      // The room's gates show the sign in its hollow, and only the empty hollow still glowing.
      EXPECT_TRUE(player.Sees("spr_lichstronghold_door_amul1"));
      EXPECT_FALSE(player.Exists("anm_lichstronghold_door_glow1"));
      EXPECT_TRUE(player.Sees("anm_lichstronghold_door_glow2"));
      EXPECT_TRUE(player.Exists("gzz_lichstronghold_gates"));
      OpenZone(player, "zz_gates");
      player.Click("obj_gates_use_darknesssign2");
      EXPECT_EQ(player.Remark(), "bbt_gates_use_darknesssign1");
      player.CloseZones();

      // The trap closes once the stud and its coin are out, whichever comes last.
      player.Do({"use_cane", "get_stud2"});
      EXPECT_TRUE(player.Exists("gzz_lichstronghold_trap"));
      EXPECT_FALSE(player.Exists("spr_lichstronghold_trap_closed"));
      Collect(player, "spr_trap_collect");
      EXPECT_FALSE(player.Exists("gzz_lichstronghold_trap"));

      // One stud leaves the mouth shut, and the amulet behind it out of reach.
      player.Do({"use_stud2"});
      EXPECT_TRUE(player.Sees("spr_lichstronghold_scarecrow_but2"));
      // The filled hole loses its mark; the other still shows the stud it wants.
      EXPECT_FALSE(player.Exists("spr_scarecrow_hole2"));
      EXPECT_TRUE(player.Exists("spr_scarecrow_hole1"));
      EXPECT_FALSE(player.Sees("spr_lichstronghold_scarecrow_open_mouth"));
      EXPECT_FALSE(player.CanPress("spr_scarecrow_woodamulet3"));
      player.Do({"get_suitcaseelement2", "get_suitcaseelement3", "get_hook", "get_cursedkingattribute"});
      player.Settle();
      EXPECT_EQ(player.Remark(), "bbt_get_cursedkingattribute_done") << "the crown says what it is";
      EXPECT_THAT(player.Misses(), IsEmpty());
    }
    {
      // The handle takes the stud along that still lies by the well; the second stud opens the mouth.
      InStronghold player(
          {"see_castle", "use_stud2", "get_woodamulet2", "use_darknesssign1", "get_wellhandle"}, width);
      player.Do({"use_wellhandle"});
      EXPECT_TRUE(player.Done("get_stud1"));
      EXPECT_THAT(player.Inventory(), Contains("inv_stud1"));
      EXPECT_FALSE(player.Exists("spr_lichstronghold_well_button"));
      player.Do({"use_stud1", "get_woodamulet3"});
      EXPECT_TRUE(player.Sees("spr_lichstronghold_scarecrow_open_mouth"));
      player.Do({"clk_bucket", "get_woodamulet4"});
      player.LookAt("bucket", "zz_well");
      EXPECT_THAT(player.Misses(), IsEmpty());
    }
    {
      // The horn frees the skull's sign, and the second sign opens the gates for good.
      InStronghold player({"see_castle", "get_horn4", "win_miracletree", "use_darknesssign1"}, width);
      player.Do({"use_horn4", "get_darknesssign2"});
      EXPECT_FALSE(player.Sees("spr_lichstronghold_skull_horn"));
      player.Do({"use_darknesssign2"});
      EXPECT_THAT(player.Zones(), IsEmpty());
      EXPECT_FALSE(player.Exists("gzz_lichstronghold_gates"));
      EXPECT_TRUE(player.CanPress("grm_lichstronghold_palaces"));
      EXPECT_TRUE(player.Sees("spr_lichstronghold_door_open"));
      // The signs go with the chains: none floats in the open arch.
      EXPECT_FALSE(player.Exists("spr_lichstronghold_door_amul1"));
      EXPECT_FALSE(player.Exists("spr_lichstronghold_door_amul2"));
      EXPECT_TRUE(player.Drive().Object(OPEN_ON_MAP).Get("visible").IsSet());
      EXPECT_THAT(player.Misses(), IsEmpty());
    }
    {
      InStronghold player({"see_castle", "get_scarecrowsymbol", "get_idolsign1", "get_idolsign2", "use_cane",
                           "get_stud2", "get_collect2_obj_25"},
                          width);
      player.Do({"use_scarecrowsymbol", "get_painsymbol", "use_idolsign2"});
      EXPECT_EQ(Alpha(player, "spr_well_eye6"), 1);
      EXPECT_FALSE(player.Sees("spr_well_deathsymbol"));
      player.Do({"use_idolsign1", "get_deathsymbol"});
      player.LookAt("scarecrow-open", "zz_scarecrow");
      EXPECT_THAT(player.Misses(), IsEmpty());
    }
    InStronghold player({"see_castle", "get_sevenpointedstar", "get_idolmark", "use_idolsign1",
                         "use_idolsign2", "use_cane", "get_stud2", "get_collect2_obj_25"},
                        width);
    // With the coin taken first, the mace closes the skull; the black diamond closes the well.
    player.Do({"use_sevenpointedstar"});
    Collect(player, "spr_skull_collect");
    EXPECT_TRUE(player.Exists("gzz_lichstronghold_skull"));
    player.Do({"get_mace", "use_idolmark", "get_blackdiamond"});
    EXPECT_FALSE(player.Exists("gzz_lichstronghold_skull"));
    EXPECT_FALSE(player.Exists("gzz_lichstronghold_well"));
    EXPECT_FALSE(player.Locked());
    player.LookAt("done");
    EXPECT_THAT(player.Misses(), IsEmpty());

    player.Restart();
    EXPECT_TRUE(player.CanPress("grm_lichstronghold_palaces"));
    EXPECT_TRUE(player.Drive().Object(OPEN_ON_MAP).Get("visible").IsSet());
    for (const char* gone : {"gzz_lichstronghold_gates", "gzz_lichstronghold_scarecrow",
                             "gzz_lichstronghold_skull", "gzz_lichstronghold_well", "gzz_lichstronghold_trap",
                             "obj_lichstronghold_clk_castle", "spr_lichstronghold_door_amul2"})
      EXPECT_FALSE(player.Exists(gone)) << gone;
    for (const char* shown : {"spr_lichstronghold_door_open", "spr_lichstronghold_scarecrow_open_mouth",
                              "spr_lichstronghold_scarecrow_bag_open", "spr_lichstronghold_trap_open",
                              "spr_lichstronghold_well_handle", "spr_lichstronghold_skull_star"})
      EXPECT_TRUE(player.Sees(shown)) << shown;
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The moon over the stronghold answers a press, instead of nothing.
TEST(LichStronghold, TheMoonSaysWhatItIs) {
  InStronghold player({"see_castle"});
  player.Settle();
  EXPECT_EQ(play::Answer(player, [&] { player.ClickAt({849, 90}); }), "bbt_lichstronghold_moon");
}

// Each place says what it lacks, counting the parts still missing, and gives the input back.
TEST(LichStronghold, EachPlaceSaysWhatItLacks) {
  InStronghold player({"see_castle"});
  const struct {
    const char* zone;
    const char* place;
    const char* remark;
  } cases[] = {
      {"zz_gates", "obj_gates_use_darknesssign1", "bbt_gates_use_darknesssign2"},
      {"zz_scarecrow", "obj_scarecrow_use_stud2", "bbt_scarecrow_use_stud2"},
      {"zz_scarecrow", "obj_scarecrow_use_scarecrowsymbol", "bbt_scarecrow_use_scarecrowsymbol"},
      {"zz_skull", "obj_skull_use_horn4", "bbt_skull_use_horn4"},
      {"zz_skull", "obj_skull_use_horn4_click", "bbt_skull_use_horn4"},
      {"zz_skull", "obj_skull_use_sevenpointedstar", "bbt_skull_use_sevenpointedstar"},
      {"zz_well", "obj_well_use_wellhandle", "bbt_well_use_wellhandle"},
      {"zz_trap", "obj_trap_use_cane", "bbt_trap_use_cane"},
  };
  for (const auto& [zone, place, remark] : cases) {
    SCOPED_TRACE(place);
    OpenZone(player, zone);
    player.Click(place);
    player.Settle();
    EXPECT_EQ(player.Remark(), remark);
    EXPECT_FALSE(player.Locked());
    player.CloseZones();
  }
  // The well's dark mouth is as much the well as its winch.
  OpenZone(player, "zz_well");
  player.ClickAt(player.Center("zz_well") + Vec2{0, 20});
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_well_use_wellhandle");
  player.CloseZones();
  // The bones in the grass before the skull answer a press too.
  OpenZone(player, "zz_skull");
  player.ClickAt(player.Center("zz_skull") + Vec2{-140, 125});
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_skull_bone");
  player.CloseZones();
  // The black puddle looks like a place to fish, and says why it is none.
  InStronghold angler({"see_castle", "get_fishingrod"});
  angler.Drag("inv_fishingrod", "obj_lichstronghold_pond");
  EXPECT_EQ(angler.Remark(), "bbt_lichstronghold_pond_rod");
  EXPECT_THAT(angler.Inventory(), Contains("inv_fishingrod"));
}

// The long things of the bar and the lich's amulet, tried on the well's winch and then in the bucket's
// hollows, are each told why they will not do, not what a press there says; the rod is told of the water.
TEST(LichStronghold, TheWellAnswersEachWrongItemForItself) {
  const Names carried{"see_timsdialog", "see_castle", "get_cane", "get_fishingrod_ready"};
  const struct {
    const char* item;
    const char* place;
    const char* remark;
  } cases[] = {
      {"inv_cane", "obj_well_use_wellhandle", "bbt_well_use_wellhandle_refuse_cane"},
      {"inv_fishingrod_ready", "obj_well_use_wellhandle", "bbt_well_water_rod"},
      {"inv_lichamulet", "obj_well_use_wellhandle", "bbt_well_use_wellhandle_refuse_lichamulet"},
      {"inv_lichamulet", "obj_well_use_idolsign1", "bbt_well_use_idolsign1_refuse_lichamulet"},
      {"inv_cane", "obj_well_use_idolsign2", "bbt_well_use_idolsign2_refuse"},
      {"inv_lichamulet", "obj_well_use_idolmark", "bbt_well_use_idolmark_refuse"},
  };
  for (const auto& [item, place, remark] : cases) {
    SCOPED_TRACE(place);
    const bool bucket_up = std::string_view(place) != "obj_well_use_wellhandle";
    Names done = carried;
    if (bucket_up) done.insert(done.end(), {"use_wellhandle", "clk_bucket"});
    // The whole chapter, whose hall hands over the lich's amulet.
    Player player(SavedAfter(CHAPTER_EXT, done, ROOM), "levelext");
    OpenZone(player, "zz_well");
    ShowItem(player, item);
    EXPECT_EQ(Answer(player, [&] { player.Drag(item, place); }), remark);
    EXPECT_THAT(player.Inventory(), Contains(item));
  }
}

// The idol's eye, which looks as if it might be the mace's gem, is told that it has a hollow of its own; the
// bucket's hollow shows the eye cut into it.
TEST(LichStronghold, TheIdolsEyeIsNotTheMacesGem) {
  InStronghold player({"see_castle", "get_mace", "get_idolmark"});
  ShowItem(player, "inv_mace");
  player.Click("inv_mace");
  player.Settle();
  EXPECT_TRUE(ItemCloseUpOpen(player)) << "the mace's close-up";
  EXPECT_EQ(Answer(player,
                   [&] {
                     ShowItem(player, "inv_idolmark");
                     player.Drag("inv_idolmark", "obj_deploy_inv_mace_use_blackdiamond");
                   }),
            "bbt_mace_use_blackdiamond_refuse_idolmark");
  EXPECT_THAT(player.Inventory(), Contains("inv_idolmark"));
}

// Once a stud is in, the other hole asks for one more; after the horn the skull's jaw asks for nothing, and
// the star's place only says its line, without snapping.
TEST(LichStronghold, RefusalsFollowWhatIsAlreadyIn) {
  {
    InStronghold player({"use_stud2"});
    OpenZone(player, "zz_scarecrow");
    player.Click("obj_scarecrow_use_stud1");
    EXPECT_EQ(player.Remark(), "bbt_scarecrow_use_stud1");
  }
  InStronghold player({"use_horn4"});
  OpenZone(player, "zz_skull");
  EXPECT_FALSE(player.Exists("obj_skull_use_horn4_click"));
  player.Click("obj_skull_use_sevenpointedstar");
  EXPECT_FALSE(player.Locked());
  EXPECT_EQ(player.Remark(), "bbt_skull_use_sevenpointedstar");
  EXPECT_TRUE(player.Sees("anm_skull_horn"));
}

// The second stud, let go on its hole while the first one's stitch is still being pulled, is not lost
// without a word: she asks to wait, it stays in the bar, and once the stitch is done it goes in by itself,
// as the drag asked. The stitch is pulled in a moment, and the word that asked to wait does not outlast it.
TEST(LichStronghold, AStudLetGoDuringTheOthersStitchWaitsItsTurn) {
  InStronghold player({"get_stud1", "get_stud2"});
  OpenZone(player, "zz_scarecrow");
  player.Drag("inv_stud1", "obj_scarecrow_use_stud1");
  player.Wait(0.3);
  ASSERT_TRUE(player.Locked());
  // By hand, as the player's helpers wait for the input to be free.
  const Vec2 from = player.Center("inv_stud2");
  const Vec2 to = player.Center("obj_scarecrow_use_stud2");
  player.Drive().Move(from);
  player.Drive().Press(from);
  player.Wait(0.1);
  player.Drive().Move((from + to) * 0.5);
  player.Wait(0.1);
  player.Drive().Move(to);
  player.Wait(0.1);
  player.Drive().Release(to);
  player.Wait(0.5);  // the last remark slides away first
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_refuse_busy");
  EXPECT_THAT(player.Inventory(), Contains("inv_stud2"));
  EXPECT_FALSE(player.Done("use_stud2"));
  player.Settle();
  EXPECT_NE(player.Drive().GetGame().RunningLevel()->interface.ShownRemark(), "bbt_refuse_busy");
  EXPECT_TRUE(player.Done("use_stud2"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_stud2")));
}

// With no idol sign in, the bucket laughs for two; the first sign only fades in, and the death symbol waits
// for the second.
TEST(LichStronghold, TheDeathSymbolWaitsForBothIdolSigns) {
  InStronghold player({"see_castle", "get_idolsign1", "get_idolsign2"});
  OpenZone(player, "zz_well");
  player.Click("obj_well_use_idolsign2");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_well_use_idolsign2");
  EXPECT_TRUE(player.Sees("anm_well_bucket_zoom"));
  EXPECT_FALSE(player.Sees("anm_well_bucket_zoom_click"));
  // The water laughs as the hollows do.
  player.Click("anm_well_bucket_zoom");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_well_use_idolsign2");
  EXPECT_FALSE(player.Locked());
  player.CloseZones();
  player.Do({"use_idolsign1"});
  EXPECT_FALSE(player.Sees("spr_well_deathsymbol"));
  EXPECT_EQ(Alpha(player, "spr_well_eye6"), 0);
  EXPECT_TRUE(player.Sees("anm_well_bucket_zoom"));
  player.CloseZones();
  OpenZone(player, "zz_well");
  player.Click("obj_well_use_idolsign2");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_well_use_idolsign1");
  player.CloseZones();
  player.Do({"use_idolsign2"});
  EXPECT_TRUE(player.CanPress("spr_well_deathsymbol"));
  EXPECT_EQ(Alpha(player, "spr_well_eye6"), 1);
  EXPECT_FALSE(player.Locked());
  player.Click("anm_well_bucket_zoom");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_well_water_still");
}

// Outside the collector's edition the mace alone closes the skull, and the stud alone the trap.
TEST(LichStronghold, WithoutCoinsTheLastItemClosesItsZone) {
  InStronghold player({"use_sevenpointedstar", "use_cane"}, engine::WIDE_WIDTH, /*collectors=*/false);
  player.Do({"get_mace"});
  EXPECT_FALSE(player.Exists("gzz_lichstronghold_skull"));
  player.Do({"get_stud2"});
  EXPECT_FALSE(player.Exists("gzz_lichstronghold_trap"));
  EXPECT_THAT(player.Zones(), IsEmpty());
}

// The castle's view plays by itself as she first comes out of the forest, with the HUD and the gates out of
// the way; watched or skipped it ends once, the remark shows, and neither a load nor the next visit plays it
// again.
TEST(LichStronghold, TheCastleIsSeenOnArrivalWatchedOrSkipped) {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {"rm_ghostforest", game::levelext::MakeGhostForest},
      {ROOM, game::levelext::MakeLichStronghold},
  });
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "watched");
    levelext::RoomPlayer player(catalogue, "ghostforest", {"see_ominous_phenomen", "use_stair"},
                                engine::WIDE_WIDTH);
    player.skips_scenes = false;
    player.Click("grm_ghostforest_lichstronghold");
    ASSERT_TRUE(player.Await([&player] { return player.Sees("anm_lichstronghold_castle"); }, 5));
    player.Wait(1);
    EXPECT_FALSE(player.Sees("obj_lichstronghold_gates"));
    EXPECT_FALSE(player.Sees("int_pet"));
    // A line under the view says whose castle it is.
    EXPECT_TRUE(player.Sees("txt_int_dialog_video_subtitle"));
    EXPECT_THAT(player.Drive().Object("txt_int_dialog_video_subtitle").Get("shown_text").Text().value_or(""),
                testing::HasSubstr("the lich's stronghold"));
    if (skipped) player.Click(SKIP);
    player.Settle();
    EXPECT_TRUE(player.Done("see_castle"));
    EXPECT_TRUE(player.Sees("obj_lichstronghold_gates"));
    EXPECT_TRUE(player.Sees("int_pet"));
    EXPECT_EQ(player.Remark(), "bbt_phrase_after_castle");
    EXPECT_FALSE(player.Exists("anm_lichstronghold_castle"));
    EXPECT_FALSE(player.Exists("obj_lichstronghold_clk_castle"));
    player.Click("grm_lichstronghold_ghostforest");
    ASSERT_TRUE(player.Await([&player] { return player.Room() == "rm_ghostforest"; }, 5));
    player.Click("grm_ghostforest_lichstronghold");
    ASSERT_TRUE(player.Await([&player] { return player.Room() == ROOM; }, 5));
    player.Settle();
    EXPECT_FALSE(player.Exists("anm_lichstronghold_castle"));
    player.Restart();
    EXPECT_FALSE(player.Exists("anm_lichstronghold_castle"));
  }
}

// The eyes in the well's dark keep to their small circles, and keep moving.
TEST(LichStronghold, TheWellsEyesWanderAboutTheirCentres) {
  InStronghold player({"see_castle"});
  OpenZone(player, "zz_well");
  const struct {
    const char* eye;
    double x, y, radius;
  } eyes[] = {{"spr_well_eye7", 164, 182, 4},   {"spr_well_eye8", 193, 165, 3},
              {"spr_well_eye9", -99, 203, 4},   {"spr_well_eye10", -60, 208, 4},
              {"spr_well_eye11", -171, 121, 3}, {"spr_well_eye12", 233, -37, 4}};
  for (const auto& [eye, x, y, radius] : eyes) {
    SCOPED_TRACE(eye);
    double farthest = 0;
    for (int k = 0; k < 30; ++k, player.Wait(0.1)) {
      const Value pos = player.Drive().Object(eye);
      const double dx = *pos.Get("pos_x").Number() - x;
      const double dy = *pos.Get("pos_y").Number() - y;
      farthest = std::max(farthest, std::hypot(dx, dy));
    }
    EXPECT_LE(farthest, radius + 1e-6);
    EXPECT_GT(farthest, 0.5);
  }
}

// The room doubles the well's two videos as it opens; the winch that they show must still lie inside the
// zone's picture, in both widths, rather than spill over its frame.
TEST(LichStronghold, TheWellsWinchLiesInsideItsZone) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    SCOPED_TRACE(width);
    InStronghold player({"see_castle"}, width);
    OpenZone(player, "zz_well");
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const auto corners = [&](const std::string& name) {
      const engine::Object object = scene[name];
      const engine::Vec2 half = object.DrawnSize() * 0.5;
      return std::pair{object.ToScreen()(engine::Vec2{-half.x, -half.y}), object.ToScreen()(half)};
    };
    const auto [zone_from, zone_to] = corners("zz_well");
    for (const char* video : {"vid_well_clk", "vid_well_anim"}) {
      SCOPED_TRACE(video);
      const auto [from, to] = corners(video);
      EXPECT_GE(from.x, zone_from.x);
      EXPECT_GE(from.y, zone_from.y);
      EXPECT_LE(to.x, zone_to.x);
      EXPECT_LE(to.y, zone_to.y);
    }
  }
}

// Wound up, the bucket glints under the winch and she says to look into it; until she has, an item let go
// on the well is told of the bucket, not of hollows that are not in sight. Looked into, the glint goes, the
// hollows answer for themselves, and a load keeps the glint as long as the bucket waits.
TEST(LichStronghold, TheWoundUpBucketAsksToBeLookedInto) {
  InStronghold player({"see_castle", "get_wellhandle", "get_cane"});
  OpenZone(player, "zz_well");
  EXPECT_FALSE(player.Sees(BUCKET_GLINT));
  player.Do({"use_wellhandle"});
  EXPECT_EQ(player.Remark(), "bbt_well_bucket_up");
  EXPECT_TRUE(player.Sees(BUCKET_GLINT));
  player.Look("lichstronghold-well-wound");
  player.CloseZones();
  ShowItem(player, "inv_cane");
  EXPECT_EQ(Answer(player, [&] { player.Drag("inv_cane", "gzz_lichstronghold_well"); }), "bbt_well_refuse");
  EXPECT_THAT(player.Inventory(), Contains("inv_cane"));
  for (const bool looked_into : {false, true}) {
    InStronghold loaded({"see_castle", looked_into ? "clk_bucket" : "use_wellhandle"});
    OpenZone(loaded, "zz_well");
    EXPECT_EQ(loaded.Sees(BUCKET_GLINT), !looked_into);
  }

  OpenZone(player, "zz_well");
  player.Do({"clk_bucket"});
  EXPECT_FALSE(player.Exists(BUCKET_GLINT));
  player.CloseZones();
  ShowItem(player, "inv_cane");
  EXPECT_THAT(Answer(player, [&] { player.Drag("inv_cane", "gzz_lichstronghold_well"); }),
              testing::StartsWith("bbt_well_use_idolsign"));
}

// From the forest, once its stair spans the gap, the way leads into the stronghold, whose first visit is
// marked; its way back leads to the forest again.
TEST(LichStronghold, TheForestsStairLeadsThereAndBack) {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {"rm_ghostforest", game::levelext::MakeGhostForest},
      {ROOM, game::levelext::MakeLichStronghold},
  });
  levelext::RoomPlayer player(catalogue, "ghostforest", {"see_ominous_phenomen", "use_stair"},
                              engine::WIDE_WIDTH);
  player.Click("grm_ghostforest_lichstronghold");
  ASSERT_TRUE(player.Await([&player] { return player.Room() == ROOM; }, 5));
  player.Settle();
  EXPECT_TRUE(player.Done("opn_lichstronghold"));
  player.Click("grm_lichstronghold_ghostforest");
  EXPECT_TRUE(player.Await([&player] { return player.Room() == "rm_ghostforest"; }, 5));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
