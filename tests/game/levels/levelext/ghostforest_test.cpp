#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/pictures.h"
#include "engine/profile_store.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level.h"
#include "game/kernel/room.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/rules/gates.h"
#include "game/story/chapter_room.h"
#include "support/bringer.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr char FOREST[] = "rm_ghostforest";
constexpr char GHOSTS[] = "anm_ghostforest_ominous_phenomen";

game::RoomFactory Bringing(std::string word, Gifts gives) {
  return play::Bringing(std::move(word), "ghostforest", "levelext_inv_hub", std::move(gives));
}

const game::Catalogue& Forest() {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {"rm_summercastle4", Bringing("summercastle4", {{"get_pet", "pet"}})},
      {"rm_hall4", Bringing("hall4", {{"get_dusterbrush", "dusterbrush"}})},
      {"rm_lichstronghold", Bringing("lichstronghold", {{"get_fork", "fork"},
                                                        {"get_woodamulet2", "woodamulet2"},
                                                        {"get_woodamulet3", "woodamulet3"},
                                                        {"get_woodamulet4", "woodamulet4"},
                                                        {"get_suitcaseelement2", "suitcaseelement2"},
                                                        {"get_suitcaseelement3", "suitcaseelement3"}})},
      {"rm_ghostforest", game::levelext::MakeGhostForest},
      {"mg_rootroom", game::InStory(game::levelext::MakeRootRoom)},
  });
  return catalogue;
}

struct Edition {
  bool collectors;
  int width;
};
constexpr Edition BOTH[] = {{true, engine::WIDE_WIDTH}, {false, engine::NARROW_WIDTH}};

// What the rooms still to be built bring, by the steps that give it; the forester's axe comes out of its
// composite item.
const Names BROUGHT{"get_pet",          "get_dusterbrush",      "use_dusterbrush",
                    "get_forestersaxe", "get_woodamulet2",      "get_woodamulet3",
                    "get_woodamulet4",  "get_suitcaseelement2", "get_suitcaseelement3"};
// Pictures of the items that other rooms give, drawn there.
const Names BROUGHT_PICTURES{"dusterbrush", "fork"};

Names OwnMisses(Player& player) {
  Names misses = player.Misses();
  std::erase_if(misses, [](const std::string& miss) {
    return std::ranges::any_of(
        BROUGHT_PICTURES, [&](const std::string& item) { return miss == "picture assets/items/" + item; });
  });
  return misses;
}

// A game saved in the room with these steps done, and the chapter's openings. Saved on the way in, it has the
// potion's task open, as she brews it before she flies here.
drive::DriverOptions InForest(Names done, Edition edition = BOTH[0], const std::string& room = FOREST) {
  done.insert(done.end(), CHAPTER_EXT.openings.begin(), CHAPTER_EXT.openings.end());
  drive::DriverOptions options = SavedInOwnLevel(Forest(), "levelext", room, done);
  if (room != FOREST) (*options.profile)["progress"]["ext"]["task_current"] = "create_potion_ext";
  options.facts.collectors_edition = edition.collectors;
  options.width = edition.width;
  return options;
}

// In the forest with the ghosts seen; or, when the test wants them, in the hall on her way in, since they
// rise as she arrives.
class InTheForest : public Player {
 public:
  explicit InTheForest(Names done, Edition edition = BOTH[0], bool ghosts_seen = true)
      : Player(InForest(With(std::move(done), ghosts_seen), edition, ghosts_seen ? FOREST : "rm_hall4"),
               "levelext"),
        edition_(edition) {
    Settle();
  }

  // The game loaded anew from where the player is, as a restart does.
  std::unique_ptr<Player> Reloaded() {
    drive::DriverOptions options = InForest({}, edition_);
    options.profile = Drive().GetEngine().profiles.Live();
    auto reloaded = std::make_unique<Player>(options, "levelext");
    reloaded->Settle();
    return reloaded;
  }

 private:
  static Names With(Names done, bool ghosts_seen) {
    if (ghosts_seen) done.push_back("see_ominous_phenomen");
    done.insert(done.end(), BROUGHT.begin(), BROUGHT.end());
    return done;
  }
  Edition edition_;
};

std::string Remark(Player& player) {
  player.Wait(0.6);
  return player.Drive().Object("txt_int_blackbartext").Get("text").Text().value_or("");
}

int Played(Player& player, const std::string& sound) { return player.Drive().Audio().TimesPlayed(sound); }

void Look(Player& player, const std::string& name, int width) {
  player.Look(engine::Format("ghostforest-{}-{}", name, width));
}

void LookAt(Player& player, const std::string& zone, const std::string& name, int width) {
  OpenZone(player, zone);
  Look(player, zone + "-" + name, width);
  player.CloseZones();
}

// Whether the drop took the item: it left the bar, or a zone opened.
bool Dropped(Player& player, const std::string& item, const std::string& target) {
  const Names before = player.Zones();
  ShowItem(player, item);
  player.Drag(item, target);
  player.Settle();
  return player.Zones() != before || std::ranges::count(player.Inventory(), item) == 0;
}

// The first visit: the ghosts rise by themselves as she arrives, with the HUD and the forest's places out of
// the way, watched to their end or skipped; the key task and the remark come once, the danger music starts,
// and the room's finds lie free from then on. Neither the next visit nor a load brings them back. In both
// editions and widths.
TEST(GhostForest, TheGhostsRiseOnArrivalOnceAndTheFirstFindsLieFree) {
  for (const Edition edition : BOTH) {
    for (const bool skips : {false, true}) {
      SCOPED_TRACE(engine::Format("{} {}", edition.width, skips ? "skipped" : "watched"));
      InTheForest player({}, edition, /*ghosts_seen=*/false);
      player.skips_scenes = false;
      player.Click("grm_hall4_ghostforest");
      ASSERT_TRUE(player.Await([&player] { return player.Sees(GHOSTS); }, 5));
      player.Wait(1);
      EXPECT_FALSE(player.Sees("obj_ghostforest_gates"));
      EXPECT_FALSE(player.Sees("int_pet"));
      EXPECT_FALSE(player.Sees("obj_int_dialog_task")) << "the brewed potion's task is told over the ghosts";
      if (!skips) {
        player.Wait(2);
        Look(player, "ghosts", edition.width);
      }
      player.skips_scenes = skips;
      player.Settle();
      EXPECT_TRUE(player.Done("see_ominous_phenomen"));
      EXPECT_FALSE(player.Exists(GHOSTS));
      EXPECT_TRUE(player.Sees("obj_ghostforest_gates"));
      EXPECT_TRUE(player.Sees("int_pet"));
      EXPECT_EQ(player.Record("task_current").Text(), "get_lichcastle_ext");
      EXPECT_EQ(Played(player, "aud_current_task"), 2) << "the potion's task done, then the stronghold's";
      EXPECT_EQ(Remark(player), "bbt_phrase_after_ominous_phenomen");
      EXPECT_EQ(Played(player, "aud_danger2_mus"), 1);
      const auto& stopped = player.Drive().Audio().stopped;
      const bool sounds_stopped = std::ranges::any_of(stopped, [](const std::string& path) {
        return path.ends_with("aud_ghostforest_evilphenomenon_voc");
      });
      EXPECT_EQ(sounds_stopped, skips);
      if (skips) continue;

      Look(player, "start", edition.width);
      EXPECT_EQ(player.Sees("obj_ghostforest_morph"), edition.collectors);
      if (edition.collectors) {
        Collect(player, "spr_ghostforest_collect_morph_item");
        EXPECT_TRUE(player.Done("get_collect_morph_item_4_7"));
        EXPECT_FALSE(player.Exists("obj_ghostforest_morph"));
      }
      for (const char* zone : {"zz_bridge", "zz_roots", "zz_tree4", "zz_carnivorousplant", "zz_carriage4"}) {
        LookAt(player, zone, "start", edition.width);
      }
      for (const char* step : {"get_axhandle", "get_fishingrod", "get_darknesssign1", "get_suitcaseelement1",
                               "get_chestelement1", "get_woodamulet1"}) {
        SCOPED_TRACE(step);
        DoStep(player, step);
      }
      for (const char* item : {"inv_axhandle", "inv_fishingrod", "inv_darknesssign1", "inv_suitcaseelement1",
                               "inv_chestelement1", "inv_woodamulet1"}) {
        EXPECT_THAT(player.Inventory(), Contains(item).Times(1));
      }
      EXPECT_TRUE(player.Drive().Object("inv_fishingrod").Get("draggable").IsSet());
      for (const char* gone :
           {"spr_ghostforest_bridge_axhandle", "spr_ghostforest_bridge_fishingrod", "obj_bridge_fishingrod",
            "spr_ghostforest_roots_suitcaseelement1", "spr_ghostforest_carnivorousplant_horse",
            "spr_ghostforest_carnivorousplant_moon"}) {
        EXPECT_FALSE(player.Exists(gone)) << gone;
      }
      // None of them closes its zone: the bridge, the roots and the plant still hold what is to come.
      player.CloseZones();
      for (const char* gate :
           {"gzz_ghostforest_bridge", "gzz_ghostforest_roots", "gzz_ghostforest_carnivorousplant"})
        EXPECT_TRUE(player.CanPress(gate)) << gate;
      EXPECT_THAT(OwnMisses(player), IsEmpty());

      // She comes back through the hall: nothing rises again.
      Player back(InForest({"opn_ghostforest", "see_ominous_phenomen"}, edition, "rm_hall4"), "levelext");
      back.skips_scenes = false;
      back.Settle();
      back.Click("grm_hall4_ghostforest");
      ASSERT_TRUE(back.Await([&back] { return back.Room() == FOREST; }, 5));
      back.Settle();
      EXPECT_FALSE(back.Exists(GHOSTS));
      EXPECT_TRUE(back.Sees("obj_ghostforest_gates"));
      EXPECT_EQ(Played(back, "aud_danger2_mus"), 0);

      const auto reloaded = player.Reloaded();
      EXPECT_FALSE(reloaded->Exists(GHOSTS));
      EXPECT_FALSE(reloaded->Exists("spr_ghostforest_bridge_axhandle"));
      EXPECT_EQ(Played(*reloaded, "aud_danger2_mus"), 0);
    }
  }
}

// The first entry records the visit and the diary's page; every entry restarts the ambience.
// The moon behind the branches and the pale wisps on the trunks answer a press, instead of nothing.
TEST(GhostForest, TheMoonAndTheWispsSayWhatTheyAre) {
  InTheForest player({});
  for (const auto& [at, said] :
       {std::pair{Vec2{829, 110}, "bbt_ghostforest_moon"}, std::pair{Vec2{259, 370}, "bbt_ghostforest_wisp"},
        std::pair{Vec2{599, 332}, "bbt_ghostforest_wisp"},
        std::pair{Vec2{1139, 320}, "bbt_ghostforest_wisp"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), said) << at.x << " " << at.y;
  }
}

TEST(GhostForest, TheFirstEntryAddsTheDiaryPage) {
  InTheForest player({});
  EXPECT_TRUE(player.Done("opn_ghostforest"));
  EXPECT_EQ(player.Record("common").Get("diary").Get("max").Number(), 6);
  EXPECT_TRUE(player.Drive().Audio().IsLooping("aud_ghostforest_env"));
}

// The stair spans the bridge: dropped on the bridge's gate it opens the zone and goes on to its place, where
// it takes the rod and the sign that still lie there into the bar first, and opens the way to the
// stronghold.
TEST(GhostForest, TheStairTakesWhatLiesOnTheBridgeAndOpensTheWayOn) {
  for (const bool taken_before : {false, true}) {
    SCOPED_TRACE(taken_before ? "rod and sign taken before" : "rod and sign on the bridge");
    Names done{"get_stair", "get_axhandle"};
    if (taken_before) done.insert(done.end(), {"get_fishingrod", "get_darknesssign1"});
    InTheForest player(done);
    EXPECT_FALSE(player.CanPress("grm_ghostforest_lichstronghold"));
    OpenZone(player, "zz_bridge");
    player.Click("obj_bridge_use_stair");
    EXPECT_EQ(Remark(player), "bbt_bridge_use_stair");
    player.Settle();
    EXPECT_TRUE(player.Sees("anm_bridge_back"));
    EXPECT_FALSE(player.Sees("anm_bridge_click"));
    player.CloseZones();

    const int gets_before = Played(player, "aud_get_inv_sfx");
    EXPECT_TRUE(Dropped(player, "inv_stair", "gzz_ghostforest_bridge"));
    EXPECT_TRUE(player.Done("use_stair"));
    EXPECT_EQ(Played(player, "aud_get_inv_sfx") - gets_before, taken_before ? 0 : 2);
    if (!taken_before) {
      EXPECT_EQ(Shown(player), "bbt_bridge_stair_rod") << "the rod comes with a word";
    }
    EXPECT_THAT(player.Inventory(), Contains("inv_fishingrod").Times(1));
    EXPECT_THAT(player.Inventory(), Contains("inv_darknesssign1").Times(1));
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_ghostforest_bridge"));
    EXPECT_TRUE(player.CanPress("grm_ghostforest_lichstronghold"));
    EXPECT_TRUE(player.Sees("spr_ghostforest_bridge_stairs"));
    if (!taken_before) Look(player, "bridged", engine::WIDE_WIDTH);

    const auto reloaded = player.Reloaded();
    EXPECT_TRUE(reloaded->CanPress("grm_ghostforest_lichstronghold"));
    EXPECT_FALSE(reloaded->Exists("gzz_ghostforest_bridge"));
  }
}

// The keeper's amulet is refused by the roots until the axe has cut them, at the gate too; then it opens
// the tower, takes the corner piece along if it still lies there, and the tower puzzle begins.
TEST(GhostForest, TheRootsWantTheAxeBeforeTheAmuletOpensTheTower) {
  InTheForest player({"get_forestkeepersamulet", "get_chestelement1", "get_chestelement2",
                      "use_chestelement1", "use_chestelement2"});
  EXPECT_FALSE(Dropped(player, "inv_forestkeepersamulet", "gzz_ghostforest_roots"));
  EXPECT_THAT(player.Zones(), IsEmpty());
  OpenZone(player, "zz_roots");
  EXPECT_FALSE(player.CanPress("obj_roots_use_forestkeepersamulet"));
  player.Click("obj_roots_use_forestersaxe");
  EXPECT_EQ(Remark(player), "bbt_roots_use_forestersaxe");
  DoStep(player, "use_forestersaxe");
  EXPECT_FALSE(player.Exists("spr_roots_close"));
  EXPECT_FALSE(player.Exists("spr_ghostforest_roots_close"));
  EXPECT_TRUE(player.CanPress("obj_roots_use_forestkeepersamulet"));
  Look(player, "zz_roots-cut", engine::WIDE_WIDTH);
  player.CloseZones();

  EXPECT_TRUE(Dropped(player, "inv_forestkeepersamulet", "gzz_ghostforest_roots"));  // and on to its place
  EXPECT_TRUE(player.Done("use_forestkeepersamulet"));
  EXPECT_TRUE(player.Done("get_suitcaseelement1"));
  EXPECT_THAT(player.Inventory(), Contains("inv_suitcaseelement1"));
  EXPECT_EQ(player.Room(), "mg_rootroom");
  EXPECT_THAT(OwnMisses(player), IsEmpty());

  // Back from the tower: its gate stands where the roots were until the fork is taken; the tower shows open
  // and lit once the puzzle is won, and dark and empty once the fork is out.
  const struct {
    Names done;
    bool gate, lit, empty;
  } visits[] = {{{}, true, false, false},
                {{"win_rootroom"}, true, true, false},
                {{"win_rootroom", "get_fork"}, false, false, true}};
  for (const auto& visit : visits) {
    Names done{"use_forestersaxe", "use_forestkeepersamulet"};
    done.insert(done.end(), visit.done.begin(), visit.done.end());
    InTheForest back(done);
    SCOPED_TRACE(visit.done.size());
    EXPECT_FALSE(back.Exists("gzz_ghostforest_roots"));
    EXPECT_EQ(back.CanPress("gmg_ghostforest_rootroom"), visit.gate);
    EXPECT_EQ(back.Sees("spr_ghostforest_open_mg"), visit.lit);
    EXPECT_EQ(back.Sees("spr_ghostforest_tower_empty"), visit.empty);
    EXPECT_EQ(back.Exists("spr_ghostforest_mg_close"), visit.done.empty());
  }
}

// The cat: the hollow pressed empty-handed asks for her; dropped on the tree's gate she opens the zone and
// stays ready; in the hollow she digs out the carved horse, which flies to the bar. Once done, the tree's
// gate takes her no more.
TEST(GhostForest, TheCatDigsTheSecondChestElementOutOfTheHollow) {
  InTheForest player({});
  OpenZone(player, "zz_tree4");
  player.Click("obj_tree4_use_pet4");
  player.Settle();
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_tree4_use_pet4");
  EXPECT_FALSE(player.Done("use_pet4"));
  player.CloseZones();
  player.Drag("obj_cat_clk_normal", "gzz_ghostforest_tree4");
  player.Settle();
  EXPECT_THAT(player.Zones(), ElementsAre("zz_tree4"));
  EXPECT_FALSE(player.CanPress("spr_tree4_chestelement2"));
  DoStep(player, "use_pet4");
  EXPECT_TRUE(player.Done("get_chestelement2"));
  EXPECT_THAT(player.Inventory(), Contains("inv_chestelement2"));
  EXPECT_FALSE(player.Exists("spr_ghostforest_tree4_horse"));
  EXPECT_FALSE(player.Exists("anm_tree4_use_cat"));
  EXPECT_EQ(Played(player, "aud_use_pet_ghostforest"), 1);
  player.CloseZones();
  player.Drag("obj_cat_clk_normal", "gzz_ghostforest_tree4");
  player.Settle();
  EXPECT_THAT(player.Zones(), IsEmpty());
}

// The crowbar frees the ladder from the boughs; before it the ladder holds fast.
TEST(GhostForest, TheCrowbarFreesTheStair) {
  InTheForest player({"get_crowbar"});
  OpenZone(player, "zz_tree4");
  EXPECT_FALSE(player.CanPress("spr_tree4_stair"));
  player.Click("obj_tree4_use_crowbar");
  EXPECT_EQ(Remark(player), "bbt_tree4_use_crowbar");
  EXPECT_EQ(Played(player, "aud_xx_wood_stress"), 1);
  DoStep(player, "use_crowbar");
  EXPECT_FALSE(player.Exists("anm_tree4_click"));
  EXPECT_FALSE(player.Exists("anm_tree4_use_crowbar"));
  player.CloseZones();
  // Fallen against the trunk, where a press on it opens the tree again.
  EXPECT_THAT(player.Drive().GetEngine().scene.Pick(player.Center("spr_ghostforest_tree4_stair")),
              testing::StartsWith("gzz_ghostforest_tree4"));
  DoStep(player, "get_stair");
  EXPECT_THAT(player.Inventory(), Contains("inv_stair"));
  EXPECT_FALSE(player.Exists("spr_ghostforest_tree4_stair"));
  player.CloseZones();
  EXPECT_TRUE(player.CanPress("gzz_ghostforest_tree4"));
}

// The four wood amulets in any order. A press on a socket counts what is missing, three at the most; only
// the fourth wakes the tree, 1.05 s after its drop, closes the zone and opens the way into the couples scene.
TEST(GhostForest, TheFourthWoodAmuletWakesTheTree) {
  const Names orders[] = {{"use_woodamulet1", "use_woodamulet2", "use_woodamulet3", "use_woodamulet4"},
                          {"use_woodamulet4", "use_woodamulet2", "use_woodamulet1", "use_woodamulet3"}};
  const char* remarks[] = {"bbt_tree4_use_woodamulet3", "bbt_tree4_use_woodamulet3",
                           "bbt_tree4_use_woodamulet2", "bbt_tree4_use_woodamulet1"};
  for (const Names& order : orders) {
    InTheForest player({"get_woodamulet1", "use_pet4", "get_chestelement2", "use_crowbar", "get_stair"});
    for (std::size_t i = 0; i < order.size(); ++i) {
      SCOPED_TRACE(order[i]);
      OpenZone(player, "zz_tree4");
      const std::string socket = "obj_tree4_use_" + order[i].substr(4);
      player.Click(socket);
      EXPECT_EQ(Remark(player), remarks[i]);
      EXPECT_FALSE(player.Locked());
      const std::string item = "inv_" + order[i].substr(4);
      ShowItem(player, item);
      player.Drag(item, socket);
      const bool last = i + 1 == order.size();
      if (last) {
        player.Wait(0.9);
        EXPECT_EQ(Played(player, "aud_use_woodamulets_all_ghostforest"), 0);
        player.Wait(0.3);
        EXPECT_EQ(Played(player, "aud_use_woodamulets_all_ghostforest"), 1);
        EXPECT_TRUE(player.Sees("anm_tree4_use_amulets"));
      }
      player.Settle();
      EXPECT_TRUE(player.Done(order[i]));
      EXPECT_EQ(player.Zones().empty(), last);
      EXPECT_EQ(player.Exists("gzz_ghostforest_tree4"), !last);
      EXPECT_EQ(player.CanPress("gho_ghostforest_miracletree"), last);
      player.CloseZones();
      const std::string mirror = "spr_ghostforest_tree4_" + order[i].substr(4);
      EXPECT_EQ(player.Sees(mirror), !last) << mirror;
    }
    EXPECT_EQ(Played(player, "aud_use_woodamulets_all_ghostforest"), 1);
    EXPECT_FALSE(player.Exists("spr_ghostforest_tree4_stone"));
    EXPECT_FALSE(player.Exists("spr_ghostforest_tree4_fawn1"));
    // In play and after a load alike, the open tree shows no amulet in its bark.
    for (int n = 1; n <= 4; ++n)
      EXPECT_FALSE(player.Sees(engine::Format("spr_ghostforest_tree4_woodamulet{}", n)));
    Look(player, "tree-awake", engine::WIDE_WIDTH);
    const auto reloaded = player.Reloaded();
    EXPECT_TRUE(reloaded->CanPress("gho_ghostforest_miracletree"));
    EXPECT_FALSE(reloaded->Exists("gzz_ghostforest_tree4"));
    for (int n = 1; n <= 4; ++n)
      EXPECT_FALSE(reloaded->Sees(engine::Format("spr_ghostforest_tree4_woodamulet{}", n)));
    EXPECT_THAT(OwnMisses(*reloaded), IsEmpty());
  }
  // The couples scene's win takes its gate away.
  InTheForest won(
      {"use_woodamulet1", "use_woodamulet2", "use_woodamulet3", "use_woodamulet4", "win_miracletree"});
  EXPECT_FALSE(won.Exists("gho_ghostforest_miracletree"));
}

// The beast's skull in the plant's bog is only to be looked at.
TEST(GhostForest, TheSkullByThePlantSaysWhatItIs) {
  InTheForest player({});
  OpenZone(player, "zz_carnivorousplant");
  EXPECT_EQ(RemarkOn(player, "obj_carnivorousplant_clk_skull"), "bbt_carnivorousplant_skull");
  EXPECT_THAT(player.Zones(), testing::ElementsAre("zz_carnivorousplant"));
}

// The fork, with the moon amulet still in the plant: the amulet goes into the bar with its sound before the
// plant lets go of the key, which follows; the plant's zone then closes for good.
TEST(GhostForest, TheForkMakesThePlantGiveUpTheKey) {
  for (const bool amulet_taken : {false, true}) {
    SCOPED_TRACE(amulet_taken ? "amulet taken before" : "amulet still in the plant");
    Names done{"get_fork", "get_chestelement1"};
    if (amulet_taken) done.push_back("get_woodamulet1");
    InTheForest player(done);
    OpenZone(player, "zz_carnivorousplant");
    EXPECT_EQ(Played(player, "aud_organic_env"), 1);
    EXPECT_FALSE(player.CanPress("spr_carnivorousplant_carriagekey"));
    player.Click("obj_carnivorousplant_use_fork");
    EXPECT_EQ(Remark(player), "bbt_carnivorousplant_use_fork");
    const int gets_before = Played(player, "aud_get_inv_sfx");
    ShowItem(player, "inv_fork");
    player.Drag("inv_fork", "obj_carnivorousplant_use_fork");
    player.Wait(0.1);
    EXPECT_EQ(player.Done("get_woodamulet1"), true);
    EXPECT_FALSE(player.Done("get_carriagekey"));
    player.Settle();
    EXPECT_TRUE(player.Done("use_fork"));
    EXPECT_TRUE(player.Done("get_carriagekey"));
    EXPECT_EQ(Played(player, "aud_get_inv_sfx") - gets_before, amulet_taken ? 1 : 2);
    EXPECT_THAT(player.Inventory(), Contains("inv_carriagekey"));
    EXPECT_THAT(player.Inventory(), Contains("inv_woodamulet1").Times(1));
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_THAT(player.Drive().Audio().stopped, Contains(testing::EndsWith("aud_organic_env")));
    EXPECT_FALSE(player.Exists("gzz_ghostforest_carnivorousplant"));
    EXPECT_FALSE(player.Exists("spr_ghostforest_carnivorousplant_key"));
  }
}

// The carriage's door: the web goes first; the key is refused until then, on the gate too; the key turns
// in the lock as it goes in and the door opens with no press more, and a load rebuilds the open door.
TEST(GhostForest, TheCarriageDoorOpensToBrushKeyAndPress) {
  InTheForest player({"get_carriagekey", "get_fork", "use_fork"});
  EXPECT_FALSE(Dropped(player, "inv_carriagekey", "gzz_ghostforest_carriage4"));
  OpenZone(player, "zz_carriage4");
  player.ClickAt(player.Center("zz_carriage4") + Vec2{-21, -115});
  player.Settle();
  EXPECT_EQ(Remark(player), "bbt_carriage4_lantern");
  // So does the wheel's hub, under the chest.
  player.ClickAt(player.Center("zz_carriage4") + Vec2{-228, 205});
  player.Settle();
  EXPECT_EQ(Remark(player), "bbt_carriage4_wheel");
  EXPECT_FALSE(Dropped(player, "inv_carriagekey", "obj_carriage4_use_carriagekey"));
  player.Click("obj_carriage4_use_dusterbrush");
  EXPECT_EQ(Remark(player), "bbt_carriage4_use_dusterbrush");
  EXPECT_EQ(Played(player, "aud_xx_net_door"), 1);
  player.CloseZones();

  EXPECT_TRUE(Dropped(player, "inv_dusterbrush", "gzz_ghostforest_carriage4"));
  DoStep(player, "use_dusterbrush2");
  EXPECT_FALSE(player.Exists("spr_carriage4_web"));
  EXPECT_FALSE(player.Exists("spr_ghostforest_carriage4_web"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_dusterbrush")));
  EXPECT_TRUE(player.Sees("anm_carriage4_door_click"));
  player.Click("obj_carriage4_use_carriagekey");
  EXPECT_EQ(Remark(player), "bbt_carriage4_use_carriagekey");
  EXPECT_FALSE(player.CanPress("obj_carriage4_clk_carriagekey"));

  DoStep(player, "use_carriagekey");
  player.Settle();
  EXPECT_TRUE(player.Done("clk_carriagekey"));
  EXPECT_EQ(Played(player, "aud_open_wood_door"), 1);
  EXPECT_TRUE(player.CanPress("spr_carriage4_crowbar"));
  EXPECT_TRUE(player.CanPress("spr_carriage4_cane"));
  EXPECT_FALSE(player.Exists("anm_carriage4_door_click"));
  EXPECT_FALSE(player.Exists("spr_ghostforest_carriage4_key"));
  EXPECT_TRUE(player.Sees("spr_ghostforest_carriage4_open_door"));
  Look(player, "zz_carriage4-open", engine::WIDE_WIDTH);
  EXPECT_THAT(OwnMisses(player), IsEmpty());

  const auto reloaded = player.Reloaded();
  EXPECT_TRUE(reloaded->Sees("spr_ghostforest_carriage4_open_door"));
  EXPECT_FALSE(reloaded->Exists("spr_ghostforest_carriage4_key"));
  OpenZone(*reloaded, "zz_carriage4");
  EXPECT_TRUE(reloaded->CanPress("spr_carriage4_crowbar"));
  EXPECT_FALSE(reloaded->Exists("obj_carriage4_clk_carriagekey"));
  EXPECT_FALSE(reloaded->Exists("anm_carriage4_door_click"));
}

// The chest's two carved horses in either order: a press counts them, the first only shows itself, and the
// second opens the chest with its sound at 0.3 s, the step ending at 0.6 s, on the keeper's amulet.
TEST(GhostForest, TheSecondChestElementOpensTheChest) {
  for (const int first : {1, 2}) {
    SCOPED_TRACE(first);
    const int second = 3 - first;
    InTheForest player({"get_chestelement1", "get_chestelement2"});
    OpenZone(player, "zz_carriage4");
    EXPECT_FALSE(player.CanPress("spr_carriage4_forestkeepersamulet"));
    player.Click("obj_carriage4_use_chestelements");
    EXPECT_EQ(Remark(player), "bbt_carriage4_use_chestelement2");
    EXPECT_EQ(Played(player, "aud_xx_chest_wood"), 1);
    player.Settle();
    EXPECT_TRUE(
        Dropped(player, engine::Format("inv_chestelement{}", first), "obj_carriage4_use_chestelements"));
    EXPECT_EQ(Played(player, "aud_open_chest"), 0);
    EXPECT_TRUE(player.Sees(engine::Format("spr_carriage4_chestelement{}", first)));
    player.Click("obj_carriage4_use_chestelements");
    EXPECT_EQ(Remark(player), "bbt_carriage4_use_chestelement1");
    player.Settle();

    const std::string item = engine::Format("inv_chestelement{}", second);
    ShowItem(player, item);
    player.Drag(item, "obj_carriage4_use_chestelements");
    player.Wait(0.25);
    EXPECT_EQ(Played(player, "aud_open_chest"), 0);
    player.Wait(0.1);
    EXPECT_EQ(Played(player, "aud_open_chest"), 1);
    EXPECT_FALSE(player.Done(engine::Format("use_chestelement{}", second)));
    player.Wait(0.35);
    EXPECT_TRUE(player.Done(engine::Format("use_chestelement{}", second)));
    player.Settle();
    EXPECT_FALSE(player.Exists("spr_carriage4_box_close"));
    EXPECT_FALSE(player.Exists("obj_carriage4_use_chestelements"));
    EXPECT_TRUE(player.CanPress("spr_carriage4_forestkeepersamulet"));
    player.CloseZones();
    EXPECT_TRUE(player.Sees("spr_ghostforest_carriage4_open_chest"));
    DoStep(player, "get_forestkeepersamulet");
    EXPECT_THAT(player.Inventory(), Contains("inv_forestkeepersamulet"));
  }
}

// The case's gate shows once the crowbar and the cane are both taken, in either order, at once with the
// carriage open. Before then the gate is hidden, and a corner piece dropped where it lies is not taken.
TEST(GhostForest, TheCaseShowsOnceTheCrowbarAndTheCaneAreTaken) {
  const Names orders[] = {{"get_crowbar", "get_cane"}, {"get_cane", "get_crowbar"}};
  for (const Names& order : orders) {
    SCOPED_TRACE(order.front());
    InTheForest player({"use_dusterbrush2", "get_carriagekey", "use_carriagekey", "clk_carriagekey"});
    OpenZone(player, "zz_carriage4");
    EXPECT_FALSE(player.Sees("gzz_carriage4_case"));
    EXPECT_FALSE(Dropped(player, "inv_suitcaseelement2", "gzz_carriage4_case"));
    EXPECT_THAT(player.Zones(), ElementsAre("zz_carriage4"));
    DoStep(player, order[0]);
    EXPECT_FALSE(player.CanPress("gzz_carriage4_case"));
    DoStep(player, order[1]);
    EXPECT_THAT(player.Zones(), ElementsAre("zz_carriage4"));
    EXPECT_TRUE(player.CanPress("gzz_carriage4_case"));
    for (const char* gone : {"spr_ghostforest_carriage4_poker", "spr_ghostforest_carriage4_cane"})
      EXPECT_FALSE(player.Exists(gone)) << gone;
  }
}

// The case's three corner pieces in any order, each brought to it from the room through both gates. A press
// counts what is missing; only the third opens the case (its sound at 0.3 s) on the well handle, the bow and
// the coin, and the last of these three closes the case for good.
TEST(GhostForest, TheThirdCornerPieceOpensTheCase) {
  const Names case_done{"use_dusterbrush2", "get_carriagekey", "use_carriagekey",     "clk_carriagekey",
                        "get_crowbar",      "get_cane",        "get_suitcaseelement1"};
  const std::vector<int> orders[] = {{1, 2, 3}, {3, 1, 2}};
  const std::vector<std::string> takes[] = {{"get_wellhandle", "get_bowandarrows", "coin"},
                                            {"coin", "get_bowandarrows", "get_wellhandle"}};
  for (std::size_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    InTheForest player(case_done);
    OpenZone(player, "zz_carriage4");
    player.Click("gzz_carriage4_case");
    player.Settle();
    EXPECT_THAT(player.Zones(), ElementsAre("zz_carriage4", "zz_case"));
    Look(player, "zz_case-shut", engine::WIDE_WIDTH);
    EXPECT_FALSE(player.CanPress("spr_case_wellhandle"));
    EXPECT_FALSE(player.CanPress("spr_case_collect"));
    player.CloseZones();

    for (std::size_t i = 0; i < 3; ++i) {
      const int n = orders[round][i];
      SCOPED_TRACE(n);
      const std::string item = engine::Format("inv_suitcaseelement{}", n);
      const std::string place = engine::Format("obj_case_use_suitcaseelement{}", n);
      // From the room the carriage opens, and inside it the case, which is pressed open here to hear it.
      EXPECT_TRUE(Dropped(player, item, "gzz_ghostforest_carriage4"));
      player.Click("gzz_carriage4_case");
      player.Settle();
      EXPECT_THAT(player.Zones(), ElementsAre("zz_carriage4", "zz_case"));
      player.Click(place);
      EXPECT_EQ(Remark(player), engine::Format("bbt_carriage4_use_suitcaseelement{}", 3 - i));
      player.Settle();
      ShowItem(player, item);
      player.Drag(item, place);
      if (i == 2) {
        player.Wait(0.25);
        EXPECT_EQ(Played(player, "aud_open_case"), 0);
        player.Wait(0.1);
        EXPECT_EQ(Played(player, "aud_open_case"), 1);
      }
      player.Settle();
      EXPECT_TRUE(player.Done(engine::Format("use_suitcaseelement{}", n)));
      EXPECT_EQ(player.Drive().Object(engine::Format("spr_carriage4_case_amulet{}", n)).Get("alpha").Number(),
                1);
      EXPECT_EQ(player.CanPress("spr_case_bowandarrows"), i == 2);
      player.CloseZones();
      EXPECT_TRUE(player.Sees(engine::Format("spr_ghostforest_carriage4_suitcase{}", n)));
    }
    EXPECT_EQ(Played(player, "aud_open_case"), 1);

    OpenZone(player, "zz_carriage4");
    player.Click("gzz_carriage4_case");
    player.Settle();
    Look(player, "zz_case-open", engine::WIDE_WIDTH);
    for (const std::string& take : takes[round]) {
      SCOPED_TRACE(take);
      take == "coin" ? player.Click("spr_case_collect") : DoStep(player, take);
      player.Settle();
      const bool last = take == takes[round].back();
      EXPECT_EQ(player.Exists("gzz_carriage4_case"), !last);
      EXPECT_EQ(player.Zones().size(), last ? 1u : 2u);
    }
    EXPECT_TRUE(player.Done("get_collect2_obj_24"));
    EXPECT_THAT(player.Inventory(), Contains("inv_wellhandle"));
    EXPECT_THAT(player.Inventory(), Contains("inv_bowandarrows"));
    // The carriage's gate stays: the chest may still wait for its horses.
    player.CloseZones();
    EXPECT_TRUE(player.CanPress("gzz_ghostforest_carriage4"));
    EXPECT_THAT(OwnMisses(player), IsEmpty());
  }
}

// The forest with all of its own steps done, as a load rebuilds it, in both editions and widths: the bridge
// spanned, the tower open, the tree awake, the plant bare, and the carriage open with its chest and case
// empty.
TEST(GhostForest, TheForestDoneLooksSoInBothWidths) {
  const Names all{"use_stair",
                  "get_fishingrod",
                  "get_darknesssign1",
                  "get_axhandle",
                  "use_forestersaxe",
                  "use_forestkeepersamulet",
                  "get_suitcaseelement1",
                  "win_rootroom",
                  "get_fork",
                  "use_fork",
                  "get_woodamulet1",
                  "get_chestelement1",
                  "get_carriagekey",
                  "use_pet4",
                  "get_chestelement2",
                  "use_chestelement1",
                  "use_chestelement2",
                  "get_forestkeepersamulet",
                  "use_dusterbrush2",
                  "use_carriagekey",
                  "clk_carriagekey",
                  "get_crowbar",
                  "get_cane",
                  "use_crowbar",
                  "get_stair",
                  "use_woodamulet1",
                  "use_woodamulet2",
                  "use_woodamulet3",
                  "use_woodamulet4",
                  "use_suitcaseelement1",
                  "use_suitcaseelement2",
                  "use_suitcaseelement3",
                  "get_wellhandle",
                  "get_bowandarrows",
                  "get_collect2_obj_24"};
  for (const Edition edition : BOTH) {
    InTheForest player(all, edition);
    for (const char* gate : {"gzz_ghostforest_bridge", "gzz_ghostforest_roots", "gzz_ghostforest_tree4",
                             "gzz_ghostforest_carnivorousplant", "gzz_ghostforest_carriage4",
                             "gzz_carriage4_case", "gmg_ghostforest_rootroom"})
      EXPECT_FALSE(player.Exists(gate)) << gate;
    EXPECT_TRUE(player.CanPress("grm_ghostforest_lichstronghold"));
    EXPECT_TRUE(player.CanPress("gho_ghostforest_miracletree"));
    // The emptied carriage keeps its open case, pieces and all, in the room.
    for (int n = 1; n <= 3; ++n)
      EXPECT_TRUE(player.Sees(engine::Format("spr_ghostforest_carriage4_suitcase{}", n))) << n;
    Look(player, "done", edition.width);
    EXPECT_THAT(OwnMisses(player), IsEmpty());
  }
}

// In the standard edition the coin counts as taken: the well handle and the bow close the case.
TEST(GhostForest, InTheStandardEditionTheTwoItemsCloseTheCase) {
  InTheForest player(
      {"use_dusterbrush2", "get_carriagekey", "use_carriagekey", "clk_carriagekey", "get_crowbar", "get_cane",
       "use_suitcaseelement1", "use_suitcaseelement2", "use_suitcaseelement3", "get_suitcaseelement1"},
      BOTH[1]);
  EXPECT_FALSE(player.Sees("spr_case_collect"));
  DoStep(player, "get_wellhandle");
  EXPECT_TRUE(player.Exists("gzz_carriage4_case"));
  DoStep(player, "get_bowandarrows");
  EXPECT_FALSE(player.Exists("gzz_carriage4_case"));
  EXPECT_THAT(player.Zones(), ElementsAre("zz_carriage4"));
}

// Back from the stronghold with what the wood has no use for, every drop there says why in the wood's own
// words, and the item goes back: on what is drawn, the pond knowing the rod; on the bare ground or an
// exit, the room of each item; on the wagon, emptied of its uses, the wagon. None is the heroine's word for
// any place, which was all that the wood had said.
TEST(GhostForest, WhatTheWoodHasNoUseForIsToldSoInItsOwnWords) {
  Player player(SavedAfter(CHAPTER_EXT,
                           {"use_woodamulet1", "use_woodamulet2", "use_woodamulet3", "use_wellhandle",
                            "get_fishingrod_ready", "get_bowandarrows", "get_cursedkingattribute"},
                           FOREST),
                "levelext");
  player.Settle();
  const auto bare = [] { return Vec2{192, 232}; };  // the trunks beyond the stream
  const struct {
    const char* item;
    std::function<Vec2()> at;
    const char* said;
  } cases[] = {
      {"inv_fishingrod_ready", [&] { return player.Center("obj_ghostforest_pond"); },
       "bbt_ghostforest_pond_refuse_fishingrod_ready"},
      {"inv_bowandarrows", [&] { return player.Center("obj_ghostforest_pond"); },
       "bbt_ghostforest_pond_refuse"},
      {"inv_lichamulet", [&] { return player.Center("obj_ghostforest_deadtree"); },
       "bbt_ghostforest_deadtree_refuse"},
      {"inv_fishingrod_ready", bare, "bbt_ghostforest_refuse_fishingrod_ready"},
      {"inv_bowandarrows", bare, "bbt_ghostforest_refuse_bowandarrows"},
      {"inv_cursedkingattribute", [&] { return player.Center("grm_ghostforest_lichstronghold"); },
       "bbt_ghostforest_refuse_cursedkingattribute"},
      {"inv_lichamulet", [&] { return player.Center("gzz_ghostforest_carriage4"); }, "bbt_carriage4_refuse"},
  };
  for (const auto& [item, at, said] : cases) {
    SCOPED_TRACE(std::string(item) + " " + said);
    EXPECT_EQ(AnswerToDrop(player, item, at()), said);
    EXPECT_THAT(player.Inventory(), Contains(item));
    EXPECT_THAT(player.Zones(), IsEmpty());
  }
}

}  // namespace
}  // namespace play
