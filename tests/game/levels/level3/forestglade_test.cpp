#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/pictures.h"
#include "engine/profile_store.h"
#include "game/kernel/level.h"
#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/rooms.h"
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

game::RoomFactory Bringing(std::string word, Gifts gives) {
  return play::Bringing(std::move(word), "forestglade", "level3_inv_hub", std::move(gives));
}

const game::Catalogue& Glade() {
  static const game::Catalogue catalogue = level3::Chapter3Of({
      {"rm_timsroom3", game::level3::MakeTimsRoom3},
      {"rm_templeofelements", Bringing("templeofelements", {{"get_basreliefpart1", "basreliefpart1"},
                                                            {"get_glove", "glove"},
                                                            {"get_jarofwater", "jarofwater"},
                                                            {"use_jarofhotwater", "tridentsymbol"}})},
      {"rm_centralhall", Bringing("centralhall", {{"get_dumbidolitem", "dumbidolitem"}})},
      {"rm_treasury", Bringing("treasury", {{"get_ovelemblem", "ovelemblem"}})},
      {"rm_sanctuary", Bringing("sanctuary", {{"get_spiralemblem", "spiralemblem"}})},
      {"rm_forestglade", game::level3::MakeForestGlade},
      {"ho_basreliefhos", game::InStory(game::level3::MakeBasreliefHos)},
  });
  return catalogue;
}

struct Edition {
  bool collectors;
  int width;
};
constexpr Edition BOTH[] = {{true, engine::WIDE_WIDTH}, {false, engine::NARROW_WIDTH}};

// A game saved in the glade with these steps done and nothing else but the chapter's openings.
drive::DriverOptions InGlade(Names done, Edition edition = BOTH[0]) {
  done.insert(done.end(), CHAPTER_3.openings.begin(), CHAPTER_3.openings.end());
  drive::DriverOptions options = SavedInOwnLevel(Glade(), "level3", "rm_forestglade", done);
  options.facts.collectors_edition = edition.collectors;
  options.width = edition.width;
  return options;
}

// What the rooms still to be built bring, by the steps that give it.
const Names BROUGHT{"get_basreliefpart1", "get_glove", "get_jarofwater", "use_jarofhotwater",
                    "get_dumbidolitem",   "get_lens",  "get_ovelemblem", "get_spiralemblem"};

// Pictures of the items that other rooms give, drawn there.
const Names BROUGHT_PICTURES{"basreliefpart1", "dumbidolitem", "glove",        "jarofwater",
                             "ovelemblem",     "spiralemblem", "tridentsymbol"};

Names OwnMisses(Player& player) {
  Names misses = player.Misses();
  std::erase_if(misses, [](const std::string& miss) {
    return std::ranges::any_of(
        BROUGHT_PICTURES, [&](const std::string& item) { return miss == "picture assets/items/" + item; });
  });
  return misses;
}

// The game loaded anew from where the player is, as a restart does. (A restart gives up on the pictures
// that the rooms still to be built will bring.)
std::unique_ptr<Player> Reloaded(Player& player, Edition edition = BOTH[0]) {
  drive::DriverOptions options = InGlade({}, edition);
  options.profile = player.Drive().GetEngine().profiles.Live();
  auto reloaded = std::make_unique<Player>(options, "level3");
  reloaded->Settle();
  return reloaded;
}

std::string Remark(Player& player) {
  player.Wait(0.6);
  return player.Drive().Object("txt_int_blackbartext").Get("text").Text().value_or("");
}

void CloseZone(Player& player) {
  const Names open = player.Zones();
  if (!open.empty()) player.Click("obj_int_frame_subroom_button_" + open.back());
  player.Settle();
}

void LookAt(Player& player, const std::string& zone, const std::string& name, Edition edition) {
  OpenZone(player, zone);
  player.Look(engine::Format("forestglade-{}-{}-{}", zone, name, edition.width));
  CloseZone(player);
}

int Played(Player& player, const std::string& sound) { return player.Drive().Audio().TimesPlayed(sound); }

// Whether an item that lies to be taken takes a press all over the middle of its picture, so that
// nothing lies over it.
void ExpectPressableAllOver(Player& player, const std::string& step) {
  const Hint hint = HintOf(player, step);
  const engine::Object object = player.Drive().GetEngine().scene[hint.target];
  if (!object->res.starts_with("assets/items/")) return;
  Approach(player, step);
  const Vec2 size = object.DrawnSize();
  for (const double u : {-0.3, 0.0, 0.3}) {
    for (const double v : {-0.3, 0.0, 0.3}) {
      const Vec2 point = object.ToScreen()(Vec2{u * size.x, v * size.y});
      EXPECT_EQ(player.Drive().GetEngine().scene.Pick(point), hint.target) << step;
    }
  }
}

// Does a step as a player with a walkthrough would, looking first whether what it takes lies free.
void Play(Player& player, const std::string& step) {
  if (step.starts_with("get_")) ExpectPressableAllOver(player, step);
  DoStep(player, step);
}

// The first visit, then every step of the glade by pointer, in both editions and widths: what the idol and
// the niches hold, the hot water, the sun disc and its scene's gate.
TEST(ForestGlade, EveryStepIsDoneByPointer) {
  for (const Edition edition : BOTH) {
    SCOPED_TRACE(edition.collectors ? "collector's edition" : "standard edition");
    Names done = BROUGHT;
    std::erase(done, "opn_forestglade");
    Player player(InGlade(done, edition), "level3");
    player.Settle();
    EXPECT_TRUE(player.Done("opn_forestglade"));
    EXPECT_EQ(Played(player, "aud_quietly1_mus"), 1);
    EXPECT_EQ(player.Sees("obj_forestglade_morph"), edition.collectors);
    player.Look(engine::Format("forestglade-start-{}", edition.width));
    for (const char* zone : {"zz_dumbidol", "zz_roastingpan", "zz_basrelief", "zz_niches"}) {
      LookAt(player, zone, "start", edition);
    }

    for (const char* step : {"get_oilcan", "get_firesign", "get_keeperemblem", "use_dumbidolitem"}) {
      SCOPED_TRACE(step);
      Play(player, step);
    }
    player.Look(engine::Format("forestglade-zz_dumbidol-open-{}", edition.width));
    Play(player, "get_catemblem2");
    // The idol is empty now, and shuts.
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_forestglade_dumbidol"));

    // The first part clears the brushwood off the disc, the last opens the way into the scene.
    for (const char* step : {"get_basreliefpart3", "get_horn", "use_basreliefpart3"}) Play(player, step);
    EXPECT_TRUE(player.Done("get_brushwood"));
    EXPECT_THAT(player.Inventory(), Contains("inv_brushwood").Times(1));
    EXPECT_FALSE(player.CanPress("gho_forestglade_basreliefhos"));

    for (const char* step : {"get_basreliefpart2", "use_brushwood", "use_jarofwater", "use_lens"}) {
      SCOPED_TRACE(step);
      Play(player, step);
    }
    EXPECT_TRUE(player.Sees("vid_roastingpan_boiling"));
    EXPECT_EQ(Played(player, "aud_boiling_env"), 1);
    // The lens that lit the fire stays in its sunlit spot.
    EXPECT_TRUE(player.Sees("spr_roastingpan_lens"));
    player.Look(engine::Format("forestglade-zz_roastingpan-boiling-{}", edition.width));
    DoStep(player, "use_glove");
    EXPECT_TRUE(player.Done("get_jarofhotwater"));
    EXPECT_EQ(Shown(player), "bbt_phrase_after_jarofhotwater") << "the mittens lift the jar out with a word";
    EXPECT_THAT(player.Inventory(), Contains("inv_jarofhotwater"));
    // In the collector's edition the coin still lies by the fire, and the zone stays.
    EXPECT_EQ(player.Exists("gzz_forestglade_roastingpan"), edition.collectors);
    if (edition.collectors) {
      EXPECT_THAT(player.Zones(), ElementsAre("zz_roastingpan"));
      Collect(player, "spr_roastingpan_collect");
      EXPECT_THAT(player.Zones(), IsEmpty());
      player.Wait(2);
      EXPECT_FALSE(player.Exists("gzz_forestglade_roastingpan"));
    }

    for (const char* step : {"use_basreliefpart1", "use_basreliefpart2"}) Play(player, step);
    LookAt(player, "zz_niches", "closed", edition);
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_forestglade_basrelief"));
    EXPECT_TRUE(player.CanPress("gho_forestglade_basreliefhos"));

    for (const char* step : {"use_tridentsymbol", "get_scrollkey", "use_spiralemblem", "get_wildboaremblem1",
                             "use_ovelemblem", "get_wing2"}) {
      SCOPED_TRACE(step);
      Play(player, step);
    }
    player.Look(engine::Format("forestglade-zz_niches-open-{}", edition.width));
    if (edition.collectors) Collect(player, "spr_niches_collect");
    player.Wait(2);
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_forestglade_niches"));
    player.Look(engine::Format("forestglade-end-{}", edition.width));
    for (const char* item : {"inv_oilcan", "inv_firesign", "inv_keeperemblem", "inv_catemblem2", "inv_horn",
                             "inv_jarofhotwater", "inv_scrollkey", "inv_wildboaremblem1", "inv_wing2"}) {
      EXPECT_THAT(player.Inventory(), Contains(item).Times(1));
    }
    EXPECT_THAT(OwnMisses(player), IsEmpty());

    // A load rebuilds the room as it was left, without playing anything again.
    const auto reloaded = Reloaded(player, edition);
    EXPECT_TRUE(reloaded->CanPress("gho_forestglade_basreliefhos"));
    for (const char* gate : {"gzz_forestglade_dumbidol", "gzz_forestglade_roastingpan",
                             "gzz_forestglade_basrelief", "gzz_forestglade_niches"}) {
      EXPECT_FALSE(reloaded->Exists(gate)) << gate;
    }
    EXPECT_TRUE(reloaded->Sees("anm_forestglade_roastingpan_fire"));
    EXPECT_TRUE(reloaded->Sees("spr_forestglade_roastingpan_lens"));
    EXPECT_TRUE(reloaded->Sees("spr_forestglade_niches_chain6"));
    EXPECT_FALSE(reloaded->Exists("spr_forestglade_niches_chain4"));
    EXPECT_EQ(Played(*reloaded, "aud_quietly1_mus"), 0);
    reloaded->Look(engine::Format("forestglade-reloaded-{}", edition.width));
    EXPECT_THAT(OwnMisses(*reloaded), IsEmpty());

    // The way on is the scene behind the disc; won, it gives the jar and leaves no way back in.
    reloaded->Click("gho_forestglade_basreliefhos");
    reloaded->Settle();
    EXPECT_EQ(reloaded->Room(), "ho_basreliefhos");
    DoStep(*reloaded, "win_basreliefhos");
    EXPECT_EQ(reloaded->Room(), "rm_forestglade");
    EXPECT_FALSE(reloaded->Exists("gho_forestglade_basreliefhos"));
    EXPECT_THAT(reloaded->Inventory(), Contains("inv_jar"));
  }
}

bool Dropped(Player& player, const std::string& item, const std::string& target) {
  const Names before = player.Zones();
  player.Drag(item, target);
  player.Settle();
  const Names held = player.Inventory();
  const bool taken = player.Zones() != before || std::ranges::count(held, item) == 0;
  if (player.Zones() != before && before.empty()) CloseZone(player);
  return taken;
}

// The idol's zone goes with its last find, whichever that is: the oil can and the keeper emblem, which the
// story needs later, count as much as the fire sign and the cat emblem.
TEST(ForestGlade, TheIdolShutsOnlyOnceNothingLiesThere) {
  const Names orders[] = {{"get_firesign", "get_catemblem2", "get_keeperemblem", "get_oilcan"},
                          {"get_oilcan", "get_catemblem2", "get_keeperemblem", "get_firesign"}};
  for (const Names& order : orders) {
    Player player(InGlade({"opn_forestglade", "use_dumbidolitem"}), "level3");
    player.Settle();
    for (const std::string& step : order) {
      SCOPED_TRACE(step);
      DoStep(player, step);
      const bool last = step == order.back();
      EXPECT_EQ(player.Exists("gzz_forestglade_dumbidol"), !last);
      EXPECT_EQ(player.Zones().empty(), last);
    }
  }
  // Saved with the fire sign and the cat emblem taken, the way to the oil can is still there.
  Player player(InGlade({"opn_forestglade", "use_dumbidolitem", "get_firesign", "get_catemblem2"}), "level3");
  player.Settle();
  EXPECT_TRUE(player.CanPress("gzz_forestglade_dumbidol"));
  DoStep(player, "get_oilcan");
  EXPECT_TRUE(player.Exists("gzz_forestglade_dumbidol"));
  DoStep(player, "get_keeperemblem");
  EXPECT_FALSE(player.Exists("gzz_forestglade_dumbidol"));
}

// Before the idol item, its chest is shut: a press there says so and shakes the plate; the item opens it.
TEST(ForestGlade, TheIdolsChestOpensToItsItem) {
  Player player(InGlade({"opn_forestglade", "get_dumbidolitem"}), "level3");
  player.Settle();
  OpenZone(player, "zz_dumbidol");
  EXPECT_FALSE(player.CanPress("spr_dumbidol_catemblem2"));
  player.Click("obj_dumbidol_use_dumbidolitem");
  EXPECT_EQ(Remark(player), "bbt_dumbidol_use_dumbidolitem");
  EXPECT_EQ(Played(player, "aud_xx_stone_stash"), 1);
  DoStep(player, "use_dumbidolitem");
  EXPECT_FALSE(player.Exists("anm_dumbidol_use_cat"));
  EXPECT_TRUE(player.CanPress("spr_dumbidol_catemblem2"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_dumbidolitem")));
  CloseZone(player);
  EXPECT_TRUE(player.Sees("spr_forestglade_dumbidol_cat"));
}

// The pan takes nothing before its wood, and the glove nothing before the fire and the jar, nor on the jar
// itself. Lit first, the fire brings the boiling at once when the jar goes in, and its sound at the zone's
// next opening.
TEST(ForestGlade, TheHotWaterWantsWoodThenFireAndJarThenTheGlove) {
  Player player(InGlade({"opn_forestglade", "get_lens", "get_jarofwater", "get_glove", "get_brushwood"}),
                "level3");
  player.Settle();
  for (const auto& [item, place] : {std::pair{"inv_lens", "obj_roastingpan_use_lens"},
                                    std::pair{"inv_jarofwater", "obj_roastingpan_use_jarofwater"}}) {
    SCOPED_TRACE(item);
    EXPECT_FALSE(Dropped(player, item, "gzz_forestglade_roastingpan"));
    OpenZone(player, "zz_roastingpan");
    EXPECT_FALSE(Dropped(player, item, place));
    CloseZone(player);
  }
  // The mittens on the jar's place before anything is in the pan hear why not yet, not to go where they
  // were dropped.
  OpenZone(player, "zz_roastingpan");
  EXPECT_FALSE(Dropped(player, "inv_glove", "obj_roastingpan_early_jar"));
  EXPECT_EQ(Remark(player), "bbt_roastingpan_early_glove");
  CloseZone(player);
  DoStep(player, "use_brushwood");
  // With no jar in the pan, the glove hears that the pan is empty, not that water in it is cold, on its own
  // outline as on the jar's.
  for (const char* place : {"obj_roastingpan_use_glove", "obj_roastingpan_early_jar"}) {
    SCOPED_TRACE(place);
    EXPECT_FALSE(Dropped(player, "inv_glove", place));
    EXPECT_EQ(Remark(player), "bbt_roastingpan_use_jarofwater");
  }
  DoStep(player, "use_lens");
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_lens")));
  EXPECT_TRUE(player.Sees("vid_roastingpan_fire"));
  EXPECT_FALSE(player.Sees("vid_roastingpan_boiling"));
  EXPECT_FALSE(Dropped(player, "inv_glove", "obj_roastingpan_use_glove"));
  EXPECT_EQ(Remark(player), "bbt_roastingpan_use_jarofwater");

  // Saved with the fire lit and no jar: the fire burns, nothing boils.
  const auto lit = Reloaded(player);
  OpenZone(*lit, "zz_roastingpan");
  EXPECT_TRUE(lit->Sees("vid_roastingpan_fire"));
  EXPECT_FALSE(lit->Sees("vid_roastingpan_boiling"));
  EXPECT_FALSE(lit->Sees("spr_roastingpan_jarofhotwater"));
  DoStep(*lit, "use_jarofwater");
  EXPECT_TRUE(lit->Sees("vid_roastingpan_boiling"));
  // The mittens brought to the steaming jar itself are shown their outline beside it.
  EXPECT_FALSE(Dropped(*lit, "inv_glove", "obj_roastingpan_early_jar"));
  EXPECT_EQ(Remark(*lit), "bbt_roastingpan_glove_on_jar");
  EXPECT_EQ(Played(*lit, "aud_boiling_env"), 0);
  CloseZone(*lit);
  OpenZone(*lit, "zz_roastingpan");
  EXPECT_EQ(Played(*lit, "aud_boiling_env"), 1);
}

// Before the wood, each of the fire place's circles says what goes in it, not one line for all, and so does
// the pan's body below the jar's circle; the laid wood then says that the lens goes in the sunlit spot
// beside it, and the lens brought to the wood hears the same, not that it belongs somewhere else, and goes
// back. The empty pan over the laid wood still asks for its jar.
TEST(ForestGlade, TheFirePlaceSaysWhatGoesWhere) {
  Player player(InGlade({"opn_forestglade", "get_lens", "get_brushwood"}), "level3");
  player.Settle();
  OpenZone(player, "zz_roastingpan");
  for (const char* circle : {"lens", "jar", "glove"}) {
    player.Click(engine::Format("obj_roastingpan_early_{}", circle));
    EXPECT_EQ(Remark(player), engine::Format("bbt_roastingpan_early_{}", circle));
  }
  const Vec2 pan = player.Center("spr_roastingpan_pan_front");
  player.ClickAt(pan);
  EXPECT_EQ(Remark(player), "bbt_roastingpan_early_jar");
  DoStep(player, "use_brushwood");
  player.ClickAt(pan);
  EXPECT_EQ(Remark(player), "bbt_roastingpan_use_jarofwater");
  player.Click("obj_roastingpan_wood");
  EXPECT_EQ(Remark(player), "bbt_roastingpan_wood");
  EXPECT_FALSE(Dropped(player, "inv_lens", "obj_roastingpan_wood"));
  EXPECT_EQ(Remark(player), "bbt_roastingpan_wood_lens");
  EXPECT_THAT(player.Inventory(), Contains("inv_lens"));
  EXPECT_THAT(OwnMisses(player), IsEmpty());
}

// The empty jar from the carved wall, brought to the pan before or after the fire is lit, hears that it is
// empty and goes back, not that it is not yet its turn.
TEST(ForestGlade, TheEmptyJarHearsThatItIsEmpty) {
  Player player(InGlade({"opn_forestglade", "get_lens", "get_brushwood", "win_basreliefhos"}), "level3");
  player.Settle();
  ASSERT_THAT(player.Inventory(), Contains("inv_jar"));
  OpenZone(player, "zz_roastingpan");
  for (const char* step : {"use_brushwood", "use_lens"}) {
    SCOPED_TRACE(step);
    DoStep(player, step);
    EXPECT_FALSE(Dropped(player, "inv_jar", "obj_roastingpan_use_jarofwater"));
    EXPECT_EQ(Remark(player), "bbt_roastingpan_jar_empty");
    EXPECT_THAT(player.Inventory(), Contains("inv_jar"));
  }
}

// The glade's butterfly and the candles by the carved sun, flame and all, answer a press.
TEST(ForestGlade, TheButterflyAndTheCandlesAnswer) {
  Player player(InGlade({"opn_forestglade"}), "level3");
  player.Settle();
  player.Click("obj_forestglade_butterfly");
  EXPECT_EQ(Remark(player), "bbt_forestglade_butterfly");
  OpenZone(player, "zz_basrelief");
  for (const char* candle : {"obj_basrelief_candle1", "obj_basrelief_candle2"}) {
    player.Click(candle);
    EXPECT_EQ(Remark(player), "bbt_basrelief_candle");
  }
}

// Bas-relief part 2 lies by the fire: the pan stays open for it after the hot water and the coin.
TEST(ForestGlade, ThePanShutsOnlyOnceThePartIsTakenToo) {
  for (const Edition edition : BOTH) {
    SCOPED_TRACE(edition.collectors ? "collector's edition" : "standard edition");
    Player player(InGlade({"opn_forestglade", "get_collect2_obj_20", "use_brushwood", "use_lens",
                           "use_jarofwater", "get_glove"},
                          edition),
                  "level3");
    player.Settle();
    DoStep(player, "use_glove");
    EXPECT_TRUE(player.Done("get_jarofhotwater"));
    EXPECT_THAT(player.Zones(), ElementsAre("zz_roastingpan"));
    DoStep(player, "get_basreliefpart2");
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_forestglade_roastingpan"));
  }
}

// The disc's parts go in in any order. The place says how many are in, a load keeps them, and the scene's
// gate goes only once the scene is won.
TEST(ForestGlade, TheDiscTakesItsPartsInAnyOrder) {
  Player player(
      InGlade({"opn_forestglade", "get_basreliefpart1", "get_basreliefpart2", "get_basreliefpart3"}),
      "level3");
  player.Settle();
  OpenZone(player, "zz_basrelief");
  player.Click("obj_basrelief_use_basreliefparts");
  EXPECT_EQ(Remark(player), "bbt_basrelief_use_basreliefpart1");
  for (const auto& [step, remark] : {std::pair{"use_basreliefpart2", "bbt_basrelief_use_basreliefpart2"},
                                     std::pair{"use_basreliefpart1", "bbt_basrelief_use_basreliefpart3"}}) {
    DoStep(player, step);
    player.Click("obj_basrelief_use_basreliefparts");
    EXPECT_EQ(Remark(player), remark);
  }
  EXPECT_THAT(player.Inventory(), Contains("inv_brushwood").Times(1));

  CloseZone(player);
  const auto two_in = Reloaded(player);
  EXPECT_TRUE(two_in->Sees("spr_forestglade_basrelief_amulet1"));
  EXPECT_TRUE(two_in->Sees("spr_forestglade_basrelief_amulet2"));
  EXPECT_FALSE(two_in->Sees("spr_forestglade_basrelief_amulet3"));
  EXPECT_FALSE(two_in->CanPress("gho_forestglade_basreliefhos"));
  OpenZone(*two_in, "zz_basrelief");
  EXPECT_TRUE(two_in->Sees("spr_basrelief_part1"));
  EXPECT_TRUE(two_in->Sees("spr_basrelief_part2"));
  EXPECT_FALSE(two_in->Sees("spr_basrelief_light"));
  DoStep(*two_in, "use_basreliefpart3");
  EXPECT_THAT(two_in->Zones(), IsEmpty());
  EXPECT_FALSE(two_in->Exists("gzz_forestglade_basrelief"));
  EXPECT_TRUE(two_in->CanPress("gho_forestglade_basreliefhos"));
  EXPECT_THAT(two_in->Inventory(), Contains("inv_brushwood").Times(1));

  // Entered and left unwon, the scene keeps its gate; won, it has none.
  for (const bool won : {false, true}) {
    drive::DriverOptions options =
        InGlade({"opn_forestglade", "use_basreliefpart1", "use_basreliefpart2", "use_basreliefpart3"});
    (*options.profile)["progress"]["std"]["win_basreliefhos"] = Value::Table{{"done", won}, {"start", 1}};
    Player after(options, "level3");
    after.Settle();
    EXPECT_EQ(after.Exists("gho_forestglade_basreliefhos"), !won);
  }
}

// The niches shut only once nothing lies there: the wing and, in the collector's edition, the coin in
// either order, and the horn too.
TEST(ForestGlade, TheNichesShutOnlyOnceNothingLiesThere) {
  struct Case {
    Edition edition;
    Names order;
  };
  const Names opened{"opn_forestglade",  "get_basreliefpart3",  "use_tridentsymbol", "get_scrollkey",
                     "use_spiralemblem", "get_wildboaremblem1", "use_ovelemblem"};
  const Case cases[] = {{BOTH[0], {"get_horn", "get_wing2", "get_collect2_obj_19"}},
                        {BOTH[0], {"get_horn", "get_collect2_obj_19", "get_wing2"}},
                        {BOTH[1], {"get_wing2", "get_horn"}}};
  for (const Case& one : cases) {
    Player player(InGlade(opened, one.edition), "level3");
    player.Settle();
    for (const std::string& step : one.order) {
      SCOPED_TRACE(step);
      step.starts_with("get_collect2") ? Collect(player, "spr_niches_collect") : DoStep(player, step);
      player.Wait(2);
      const bool last = step == one.order.back();
      EXPECT_EQ(player.Exists("gzz_forestglade_niches"), !last);
      EXPECT_EQ(player.Zones().empty(), last);
    }
  }
}

// A closed door says which emblem it wants and gives a little; opened, its chain lets its item go.
TEST(ForestGlade, ADoorWantsItsEmblem) {
  Player player(InGlade({"opn_forestglade", "get_spiralemblem"}), "level3");
  player.Settle();
  OpenZone(player, "zz_niches");
  EXPECT_FALSE(player.CanPress("obj_niches_get_wildboaremblem1"));
  player.Click("obj_niches_use_spiralemblem");
  EXPECT_EQ(Remark(player), "bbt_niches_use_spiralemblem");
  EXPECT_EQ(Played(player, "aud_xx_stone_plate2"), 1);
  EXPECT_FALSE(Dropped(player, "inv_spiralemblem", "obj_niches_use_tridentsymbol"));
  DoStep(player, "use_spiralemblem");
  EXPECT_FALSE(player.Exists("anm_niches_door_open2"));
  DoStep(player, "get_wildboaremblem1");
  EXPECT_EQ(Played(player, "aud_chain_clank"), 1);
  EXPECT_FALSE(player.Exists("obj_niches_get_wildboaremblem1"));
  CloseZone(player);
  EXPECT_TRUE(player.Sees("spr_forestglade_niches_chain5"));
  EXPECT_FALSE(player.Exists("spr_forestglade_niches_door2"));
  EXPECT_TRUE(player.Exists("spr_forestglade_niches_door1"));
}

}  // namespace
}  // namespace play
