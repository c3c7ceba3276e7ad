#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform.h"
#include "engine/scene.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;

constexpr char SKIP[] = "obj_int_dialog_video_skip";
constexpr char DANGER[] = "obj_palaces_clk_corvessa_danger";

// The palaces with the real shooting game, and the forest that gives the bow; the stronghold and the lich's
// room stand in.
const game::Catalogue& Palaces() {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {"rm_ghostforest", game::levelext::MakeGhostForest},
      {"rm_lichstronghold", StandIn("lichstronghold", "palaces", {})},
      {"rm_palaces", game::levelext::MakePalaces},
      {"mg_shooter", game::InStory(game::levelext::MakeShooter)},
      {"rm_privateroom", StandIn("privateroom", "palaces", {})},
  });
  return catalogue;
}

// The stronghold's gates open, the rod ready from the forest.
const Names ARRIVED = {"use_darknesssign1", "use_darknesssign2", "get_fishingrod_ready"};

Names With(Names done, const Names& more) {
  done.insert(done.end(), more.begin(), more.end());
  return done;
}

class InPalaces : public levelext::RoomPlayer {
 public:
  explicit InPalaces(const Names& done, int width = engine::WIDE_WIDTH)
      : RoomPlayer(Palaces(), "palaces", done, width) {}
};

double Alpha(Player& player, const std::string& object) {
  return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
}

// The rod's and the mace's places, pressed empty-handed, say what they lack and give the input back; while
// the demons keep the gallery its holder says that too.
TEST(PalacesRoom, TheAquariumAndTheGallerySayWhatTheyLack) {
  InPalaces player(ARRIVED);
  levelext::ExpectEachPlaceSaysWhatItLacks(player, {{"zz_aquarium", "obj_aquarium_use_fishingrod"}});
  OpenZone(player, "zz_secondfloor");
  EXPECT_EQ(Answer(player, [&] { player.Click("obj_secondfloor_use_governorsmace"); }),
            "bbt_secondfloor_use_governorsmace_demons");
  InPalaces after_the_fight({"see_corvessa_danger", "win_shooter"});
  levelext::ExpectEachPlaceSaysWhatItLacks(after_the_fight,
                                           {{"zz_secondfloor", "obj_secondfloor_use_governorsmace"}});
}

// The lich's banners and the sconces by the throne answer a press, instead of nothing.
TEST(PalacesRoom, TheBannersAndTheSconcesSayWhatTheyAre) {
  InPalaces player(ARRIVED);
  player.Settle();
  for (const auto& [at, said] :
       {std::pair{Vec2{-91, 300}, "bbt_palaces_banner"}, std::pair{Vec2{1029, 380}, "bbt_palaces_banner"},
        std::pair{Vec2{349, 290}, "bbt_palaces_sconce"}, std::pair{Vec2{689, 310}, "bbt_palaces_sconce"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), said) << at.x << " " << at.y;
  }
}

// An item let go in the hall where nothing takes it hears that in the hall's own words, and goes back.
TEST(PalacesRoom, AnItemLetGoWhereNothingTakesItHearsTheHallsOwnWord) {
  InPalaces player(ARRIVED);
  const Names bar = player.Inventory();
  ASSERT_FALSE(bar.empty());
  // A spot of the bare hall, where nothing of it takes a press or a drop.
  std::optional<Vec2> bare;
  for (double y = 200; y <= 560 && !bare; y += 40) {
    for (double x = 60; x <= 960 && !bare; x += 40) {
      if (player.Drive().GetEngine().scene.Pick({x, y}, "").empty()) bare = Vec2{x, y};
    }
  }
  ASSERT_TRUE(bare) << "the hall has no bare spot";
  EXPECT_EQ(AnswerToDrop(player, bar.front(), *bare), "bbt_palaces_refuse");
  EXPECT_THAT(player.Inventory(), Contains(bar.front()));
}

// The rod dropped on the tank's other things says it is meant for the fish, and goes back to the bar.
TEST(PalacesRoom, TheRodAnywhereInTheTankPointsAtTheFish) {
  InPalaces player(ARRIVED);
  OpenZone(player, "zz_aquarium");
  player.Drag("inv_fishingrod_ready", "spr_aquarium_idolsign1");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_aquarium_fishingrod_refuse");
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_fishingrod_ready"));
  EXPECT_FALSE(player.Done("use_fishingrod_ready"));
}

// The bow brought to the tank's stone cover, whose mark a player took for crossed arrows, hears that the mark
// is a three-pronged fork.
TEST(PalacesRoom, TheBowOnTheTanksCoverHearsThatItsMarkIsAFork) {
  Names done = ARRIVED;
  done.push_back("get_bowandarrows");
  InPalaces player(done);
  OpenZone(player, "zz_aquarium");
  ShowItem(player, "inv_bowandarrows");
  player.Drag("inv_bowandarrows", "obj_aquarium_use_trident");
  player.Settle();
  EXPECT_EQ(player.Remark(), "bbt_aquarium_use_trident_refuse_bowandarrows");
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_bowandarrows"));
}

// The big fish swims to and fro, glinting, so that it reads as the thing to catch; wherever it swims the
// rod's place covers all of it.
TEST(PalacesRoom, TheFishSwimsGlintingInsideTheRodsReach) {
  InPalaces player(ARRIVED);
  OpenZone(player, "zz_aquarium");
  engine::Scene& scene = player.Drive().GetEngine().scene;
  double least = 1e9;
  double most = -1e9;
  for (int n = 0; n < 40; ++n) {
    player.Wait(0.25);
    const auto fish = scene["spr_aquarium_fish"].ScreenBounds();
    const auto place = scene["obj_aquarium_use_fishingrod"].ScreenBounds();
    ASSERT_TRUE(fish && place);
    least = std::min(least, fish->x);
    most = std::max(most, fish->x);
    EXPECT_GE(fish->x, place->x - 1) << "at " << n;
    EXPECT_LE(fish->x + fish->w, place->x + place->w + 1) << "at " << n;
  }
  EXPECT_GT(most - least, 20) << "the fish stands still";
  EXPECT_TRUE(player.Sees("spr_aquarium_fish_glint"));
}

// The stone by the walled-in hand shows why it will not break bare-handed, and says so as the press lands,
// not once it has shown it.
TEST(PalacesRoom, ARefusingPlaceSpeaksWithThePress) {
  InPalaces player(ARRIVED);
  OpenZone(player, "zz_walledin");
  player.Click("obj_walledin_use_hammer");
  player.Wait(0.1);
  EXPECT_TRUE(player.Locked()) << "the stone has stopped showing why";
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text().value_or(""),
            "bbt_walledin_use_hammer");
}

// The manacle's ring at the chain's foot, over the loose stone's corner, answers as the chain.
TEST(PalacesRoom, TheRingOverTheStonesCornerIsTheChains) {
  InPalaces player(ARRIVED);
  OpenZone(player, "zz_walledin");
  const Vec2 ring = player.Center("obj_walledin_use_hammer") + Vec2{-98, -86};
  player.ClickAt(ring);
  player.Wait(0.1);
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text().value_or(""),
            "bbt_walledin_chain");
}

// The room by pointer in the visits that the chapter makes: on arrival the hand, the hammer and the rod; back
// after the aquarium's scene with the lich's symbol and the bow, for the throne, the trident, the danger and
// the demons; and last with the governor's mace, which lets the ladder down to the lich's room.
TEST(PalacesRoom, TheWholeRoomIsPlayedByPointer) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    SCOPED_TRACE(width);
    {
      InPalaces player(ARRIVED, width);
      player.LookAt("start");
      for (const char* zone : {"zz_aquarium", "zz_walledin", "zz_throne", "zz_secondfloor"})
        player.LookAt(zone, zone);
      EXPECT_TRUE(player.Done("opn_palaces"));

      // Without a bow the danger waits.
      player.Click(DANGER);
      EXPECT_EQ(player.Remark(), "bbt_palaces_clk_corvessa_danger");
      EXPECT_TRUE(player.Exists(DANGER));
      EXPECT_FALSE(player.Done("see_corvessa_danger"));

      // The throne keeps its lid on until the lich's symbol comes.
      OpenZone(player, "zz_throne");
      player.Click("obj_throne_use_lichsymbol");
      EXPECT_EQ(player.Remark(), "bbt_throne_use_lichsymbol");
      player.CloseZones();

      player.Do({"get_hammer4"});
      EXPECT_EQ(player.Zones(), Names{"zz_throne"});
      player.CloseZones();
      EXPECT_TRUE(player.Exists("gzz_palaces_throne"));
      EXPECT_FALSE(player.Exists("spr_palaces_throne_hammer"));

      // Four presses open the hand, a finger at a time, on idol sign 2; each finger that gives says how many
      // still hold, and once it is open none is said to hold.
      OpenZone(player, "zz_walledin");
      for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(player.CanPress("spr_walledin_idolsign2"));
        player.Click("obj_walledin_clk_hand");
        const std::string said = n < 4 ? engine::Format("bbt_walledin_hand_loosens{}", n) : "";
        player.Await([&] { return Shown(player) == said; }, 2);
        EXPECT_EQ(Shown(player), said) << n;
        EXPECT_TRUE(player.Done(engine::Format("clk_sceletal_hand{}", n)));
        EXPECT_DOUBLE_EQ(Alpha(player, engine::Format("spr_walledin_wrist_{}", n + 1)), 1);
      }
      EXPECT_FALSE(player.Exists("obj_walledin_clk_hand"));
      EXPECT_TRUE(player.CanPress("spr_walledin_idolsign2"));
      player.LookAt("walledin-open", "zz_walledin");
      player.CloseZones();

      // The wall wants the hammer before it gives the scarecrow symbol; the zone goes with the second item.
      OpenZone(player, "zz_walledin");
      player.Click("obj_walledin_use_hammer");
      EXPECT_EQ(player.Remark(), "bbt_walledin_use_hammer");
      player.CloseZones();
      player.Do({"get_idolsign2", "use_hammer4"});
      EXPECT_TRUE(player.Exists("gzz_palaces_walledin"));
      EXPECT_FALSE(player.Exists("spr_palaces_walledin_stone"));
      player.Do({"get_scarecrowsymbol"});
      EXPECT_FALSE(player.Exists("gzz_palaces_walledin"));
      EXPECT_TRUE(player.Sees("spr_palaces_walledin_hand2"));

      // The rod pulls the fish out and closes the aquarium, idol sign 1 still in it, for the scene behind,
      // and she says that the water shows more now.
      player.Do({"use_fishingrod_ready"});
      EXPECT_EQ(player.Remark(), "bbt_aquarium_fish_caught");
      EXPECT_THAT(player.Zones(), IsEmpty());
      EXPECT_FALSE(player.CanPress("gzz_palaces_aquarium"));
      EXPECT_TRUE(player.CanPress("gho_palaces_acquarium"));
      EXPECT_TRUE(player.Exists("spr_palaces_aquarium_obj"));
      player.LookAt("scene-gate");
      player.Restart();
      EXPECT_FALSE(player.CanPress("gzz_palaces_aquarium"));
      EXPECT_TRUE(player.CanPress("gho_palaces_acquarium"));
      EXPECT_TRUE(player.Sees("spr_palaces_walledin_hand2"));
      EXPECT_THAT(player.Misses(), IsEmpty());
    }
    {
      const Names back =
          With(ARRIVED, {"get_hammer4", "use_hammer4", "clk_sceletal_hand1", "clk_sceletal_hand2",
                         "clk_sceletal_hand3", "clk_sceletal_hand4", "get_idolsign2", "get_scarecrowsymbol",
                         "use_fishingrod_ready", "win_acquarium", "get_lichsymbol", "get_bowandarrows"});
      InPalaces player(back, width);
      EXPECT_TRUE(player.CanPress("gzz_palaces_aquarium"));
      EXPECT_FALSE(player.Exists("gho_palaces_acquarium"));
      OpenZone(player, "zz_aquarium");
      player.Click("obj_aquarium_use_trident");
      EXPECT_EQ(player.Remark(), "bbt_aquarium_use_trident");
      player.CloseZones();

      player.Do({"get_idolsign1", "use_lichsymbol", "get_sevenpointedstar"});
      EXPECT_TRUE(player.Exists("gzz_palaces_throne"));
      EXPECT_FALSE(player.Exists("spr_palaces_throne_close"));
      player.Do({"get_trident"});
      Collect(player, "spr_throne_collect");
      EXPECT_FALSE(player.Exists("gzz_palaces_throne"));

      EXPECT_TRUE(player.Sees("spr_palaces_aquarium_cover")) << "the room shows the cover on the sand";
      player.Do({"use_trident", "get_idolmark"});
      EXPECT_FALSE(player.Exists("gzz_palaces_aquarium"));
      EXPECT_TRUE(player.Sees("spr_palaces_aquarium_open"));
      EXPECT_FALSE(player.Exists("spr_palaces_aquarium_cover"));
      EXPECT_THAT(player.Zones(), IsEmpty());

      // The danger, skipped, and the demons fought in their own game; the room shows again after the win.
      player.Click(DANGER);
      player.Wait(1);
      player.Click(SKIP);
      player.Settle();
      EXPECT_TRUE(player.Done("see_corvessa_danger"));
      ASSERT_EQ(player.Room(), "mg_shooter");
      player.Do({"use_bowandarrows", "win_shooter"});
      player.Settle();
      EXPECT_EQ(player.Room(), "rm_palaces");
      EXPECT_EQ(Shown(player), "bbt_palaces_demons_down") << "the fight ends with a word";
      EXPECT_FALSE(player.Exists(DANGER));
      EXPECT_FALSE(player.Exists("gmg_palaces_shooter"));
      EXPECT_THAT(player.Misses(), IsEmpty());
    }
    {
      InPalaces player({"use_darknesssign1", "use_darknesssign2", "see_corvessa_danger", "win_shooter",
                        "get_governorsmace"},
                       width);
      player.Do({"use_governorsmace"});
      player.Settle();
      EXPECT_FALSE(player.Exists("gzz_palaces_secondfloor"));
      EXPECT_TRUE(player.Sees("anm_palaces_ladder"));
      EXPECT_TRUE(player.Sees("spr_palaces_secondfloor_amul"));
      EXPECT_FALSE(player.Locked());
      player.LookAt("ladder");
      player.Restart();
      EXPECT_TRUE(player.Sees("anm_palaces_ladder"));
      ASSERT_TRUE(player.CanPress("grm_palaces_privateroom"));
      player.Click("grm_palaces_privateroom");
      player.Settle();
      EXPECT_EQ(player.Room(), "rm_privateroom");
    }
  }
}

// The mace's rod goes home and the gallery closes behind it; the ladder comes down in the room after that,
// and only at its end is the step done, the input free and the way up open.
TEST(PalacesRoom, TheLadderComesDownAfterTheGalleryClosesAndEndsTheStep) {
  InPalaces player(
      {"use_darknesssign1", "use_darknesssign2", "see_corvessa_danger", "win_shooter", "get_governorsmace"});
  OpenZone(player, "zz_secondfloor");
  ShowItem(player, "inv_governorsmace");
  player.Drag("inv_governorsmace", "obj_secondfloor_use_governorsmace");
  ASSERT_TRUE(player.Await([&] { return player.Zones().empty(); }, 3));
  EXPECT_TRUE(player.Sees("anm_palaces_ladder"));
  EXPECT_FALSE(player.Done("use_governorsmace")) << "the ladder still comes down";
  EXPECT_TRUE(player.Locked());
  ASSERT_TRUE(player.Await([&] { return !player.Locked(); }, 5));
  EXPECT_TRUE(player.Done("use_governorsmace"));
  EXPECT_TRUE(player.CanPress("grm_palaces_privateroom"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The mace brought to the gallery's holder before the demons are beaten is refused with a word that says
// so, and no ladder comes down: the lich's chamber is not reached with Corvessa still on the gallery and the
// bow unused.
TEST(PalacesRoom, TheWayUpWaitsForTheDemonsFight) {
  for (const Names& done :
       {Names{"get_bowandarrows", "get_governorsmace"}, Names{"see_corvessa_danger", "get_governorsmace"}}) {
    SCOPED_TRACE(done.front());
    InPalaces player(done);
    OpenZone(player, "zz_secondfloor");
    ShowItem(player, "inv_governorsmace");
    EXPECT_EQ(Answer(player, [&] { player.Drag("inv_governorsmace", "obj_secondfloor_use_governorsmace"); }),
              "bbt_secondfloor_use_governorsmace_demons");
    player.Settle();
    EXPECT_FALSE(player.Done("use_governorsmace"));
    EXPECT_THAT(player.Inventory(), Contains("inv_governorsmace"));
    EXPECT_FALSE(player.Sees("anm_palaces_ladder"));
  }
}

// The danger, watched to its end or skipped, plays once and leads into the shooting game, with the new task.
// Corvessa takes a press anywhere on her, her head too, and the bow brought to her; let go elsewhere in the
// hall, the bow says that it is meant for her.
TEST(PalacesRoom, TheDangerIsSeenOnceWatchedOrSkipped) {
  const struct {
    const char* way;
    bool by_bow, skipped;
  } ways[] = {{"pressed on her head and watched", false, false}, {"the bow brought and skipped", true, true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    InPalaces player(With(ARRIVED, {"get_bowandarrows"}));
    const Vec2 head = player.Center("spr_palaces_corvessa") - Vec2{0, 46};
    if (way.by_bow) {
      EXPECT_EQ(AnswerToDrop(player, "inv_bowandarrows", {690, 340}), "bbt_palaces_bow_refuse");
      EXPECT_THAT(player.Inventory(), testing::Contains("inv_bowandarrows"));
      player.DragTo("inv_bowandarrows", head);
    } else {
      player.ClickAt(head);
    }
    player.Wait(1);
    EXPECT_TRUE(player.Sees("vid_palaces_corvessa_danger"));
    if (way.skipped) player.Click(SKIP);
    ASSERT_TRUE(player.Await([&] { return player.Room() == "mg_shooter"; }, 12));
    player.Settle();
    EXPECT_TRUE(player.Done("see_corvessa_danger"));
    EXPECT_EQ(player.Record("task_current").Text(), "defeat_lich_ext");
    EXPECT_FALSE(player.Exists("spr_palaces_corvessa")) << "she is in the lich's hands";
    EXPECT_FALSE(player.Locked());
    // The map takes the player out, even before the bow is drawn.
    player.Click("obj_int_button_map_button");
    player.Settle();
    EXPECT_FALSE(player.Locked());
    EXPECT_TRUE(player.Sees("obj_map_btn_close"));
  }
}

// The demons' film draws the hall as the player left it, at its start and with the tank, the hand, the stone
// and the throne played through: nothing drawn in the room is missing from it, and nothing taken comes back.
TEST(PalacesRoom, TheDangerDrawsTheHallAsItStands) {
  const std::vector<std::string> pieces = {
      "spr_palaces_aquarium_fish",  "spr_palaces_aquarium_obj",    "spr_palaces_aquarium_cover",
      "spr_palaces_aquarium_open",  "spr_palaces_throne_close",    "spr_palaces_throne_sevenpointedstar",
      "spr_palaces_throne_hammer",  "spr_palaces_walledin_hand1",  "spr_palaces_walledin_hand2",
      "spr_palaces_walledin_stone", "spr_palaces_secondfloor_amul"};
  const Names played = {"get_idolsign1",      "get_hammer4",        "use_hammer4",
                        "clk_sceletal_hand1", "clk_sceletal_hand2", "clk_sceletal_hand3",
                        "clk_sceletal_hand4", "get_idolsign2"};
  for (const Names& done :
       {With(ARRIVED, {"get_bowandarrows"}), With(With(ARRIVED, {"get_bowandarrows"}), played)}) {
    SCOPED_TRACE(done.size());
    InPalaces player(done);
    std::map<std::string, bool> seen;
    for (const std::string& piece : pieces) seen[piece] = player.Sees(piece);
    player.Click(DANGER);
    player.Wait(1);
    ASSERT_TRUE(player.Sees("vid_palaces_corvessa_danger"));
    player.Look(engine::Format("palaces-danger-{}", done.size()));
    for (const std::string& piece : pieces) EXPECT_EQ(player.Sees(piece + "_film1"), seen[piece]) << piece;
  }
}

// Nothing needed elsewhere is shut in for good: the throne stays open while the hammer lies in it, and the
// aquarium while idol sign 1 does, whatever was taken before. Played by hand, in the order the walkthrough
// would not take.
TEST(PalacesRoom, AZoneClosesOnlyWhenItIsReallyEmpty) {
  const struct {
    Names done;
    const char* zone;
    const char* gate;
    const char* item;
    const char* place;
    Names taken;
    const char* left;
  } cases[] = {
      {{"get_lichsymbol"},
       "zz_throne",
       "gzz_palaces_throne",
       "inv_lichsymbol",
       "obj_throne_use_lichsymbol",
       {"spr_throne_sevenpointedstar", "spr_throne_trident", "spr_throne_collect"},
       "spr_throne_hammer"},
      {{"use_fishingrod_ready", "win_acquarium", "get_trident"},
       "zz_aquarium",
       "gzz_palaces_aquarium",
       "inv_trident",
       "obj_aquarium_use_trident",
       {"spr_aquarium_idolmark"},
       "spr_aquarium_idolsign1"},
  };
  for (const auto& [done, zone, gate, item, place, taken, left] : cases) {
    SCOPED_TRACE(zone);
    // Saved with these steps alone: the walkthrough's order would have the item out long before.
    drive::DriverOptions saved =
        SavedInOwnLevel(Palaces(), "levelext", "rm_palaces", With({"opn_palaces"}, done));
    saved.facts.collectors_edition = true;
    Player player(saved, "levelext");
    player.Settle();
    OpenZone(player, zone);
    ShowItem(player, item);
    player.Drag(item, place);
    player.Settle();
    for (const auto& object : taken) {
      player.Click(object);
      player.Settle();
    }
    EXPECT_EQ(player.Zones(), Names{zone});
    player.Click("obj_int_frame_subroom_button_" + std::string(zone));
    player.Settle();
    player.Restart();
    ASSERT_TRUE(player.CanPress(gate));
    OpenZone(player, zone);
    player.Click(left);
    player.Settle();
    EXPECT_FALSE(player.Exists(gate));
    EXPECT_THAT(player.Zones(), IsEmpty());
  }
}

}  // namespace
}  // namespace play
