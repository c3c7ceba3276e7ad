/*
 * Describes four chapters as constant data and gives the tests ways to look them up, check their
 * step graphs, start them and tell when they are won. Each constant calls its level's
 * ProgressGraph() during static initialization, and the lists, runs and widths below pass around
 * pointers to those constants instead of copies. A test can take a chapter from a list, turn it
 * into driver options with NewGame, play, and ask Finished whether the story has moved on.
 */
#include "support/chapters.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>
#include <stdexcept>

#include "game/levels/level1/progress_graph.h"
#include "game/levels/level2/progress_graph.h"
#include "game/levels/level3/progress_graph.h"
#include "game/levels/levelext/progress_graph.h"

namespace play {

// Designated initializers must follow the order in which Chapter declares its fields, and a field
// left out stays empty. In the treasure rows, spr_cage_collect waits for use_shovel2, while the
// other two in rm_wintercastle need just see_grandma_danger.
const Chapter CHAPTER_1{
    .level = "level1",
    .progress = "std",
    .graph = game::level1::ProgressGraph(),
    .openings = {"beg_level1", "opn_grove", "see_grove_intro"},
    .map_screen = 1,
    .last_step = "win_finalmg",
    .next_level = "level2",
    .next_room = "rm_ruins",
    .treasures = {{"spr_roadsign_collect", "rm_grove", "clk_map"},
                  {"spr_skeleton_collect", "rm_grove", "clk_map"},
                  {"spr_grove_collect_morph_item", "rm_grove", "clk_map"},
                  {"spr_wintercastle_collect_item", "rm_wintercastle", "see_grandma_danger"},
                  {"spr_wintercastle_collect_morph_item", "rm_wintercastle", "see_grandma_danger"},
                  {"spr_cage_collect", "rm_wintercastle", "use_shovel2"},
                  {"spr_watch_collect", "rm_hall", "see_second_floor"},
                  {"spr_hall_collect_morph_item", "rm_hall", "see_second_floor"},
                  {"spr_book_collect", "rm_book", "use_pet2"},
                  {"spr_gargoyle_collect", "rm_chamber", "see_dying"},
                  {"spr_chamber_collect_item", "rm_chamber", "see_dying"},
                  {"spr_chamber_collect_morph_item", "rm_chamber", "see_dying"},
                  {"spr_flowerbed_collect", "rm_summercastle", "see_too_hot"},
                  {"spr_summercastle_collect_morph_item", "rm_summercastle", "see_too_hot"},
                  {"spr_barrel_collect", "rm_shore", "see_cavern"},
                  {"spr_shore_collect_item", "rm_shore", "see_cavern"},
                  {"spr_shore_collect_morph_item", "rm_shore", "see_cavern"},
                  {"spr_caverm_collect_morph_item", "rm_caverm", "opn_caverm"}},
    // Which side of the pole shows, and whether the guards have crossed their halberds, last one level run.
    .unsaved = {"zz_pole", "anm_hall_guards", "anm_hall_guards_close"},
    .leftovers = {"inv_ballamulet", "inv_cloth", "inv_file", "inv_ring", "inv_sharpscissors"}};

// Leaves out `unsaved`, so that list is empty here. One room can open its treasures in stages:
// three in rm_pier come with see_departing_scoundrel, but spr_storage_collect waits for
// win_storageroom.
const Chapter CHAPTER_2{.level = "level2",
                        .progress = "std",
                        .graph = game::level2::ProgressGraph(),
                        .openings = {"beg_level2", "opn_ruins"},
                        .map_screen = 2,
                        .last_step = "win_fieldremoval",
                        .next_level = "level3",
                        .next_room = "rm_timsroom3",
                        .treasures = {{"spr_ruins_collect_morph_item", "rm_ruins", "opn_ruins"},
                                      {"spr_ruins_collect_item", "rm_ruins", "opn_ruins"},
                                      {"spr_pier_collect_morph_item", "rm_pier", "see_departing_scoundrel"},
                                      {"spr_board_collect", "rm_pier", "see_departing_scoundrel"},
                                      {"spr_brokenstatue_collect", "rm_pier", "see_departing_scoundrel"},
                                      {"spr_storage_collect", "rm_pier", "win_storageroom"},
                                      {"spr_aircraft_collect_morph_item", "rm_aircraft", "opn_aircraft"},
                                      {"spr_hatchtohold_collect", "rm_aircraft", "opn_aircraft"},
                                      {"spr_village_collect_morph_item", "rm_village", "opn_village"},
                                      {"spr_village_collect_item", "rm_village", "opn_village"},
                                      {"spr_altar_collect", "rm_village", "opn_village"},
                                      {"spr_hollow_collect", "rm_village", "opn_village"},
                                      {"spr_house_collect_morph_item", "rm_house", "opn_house"},
                                      {"spr_house_collect_item", "rm_house", "opn_house"},
                                      {"spr_chiffonier_collect", "rm_house", "opn_house"},
                                      {"spr_scales_collect", "rm_house", "opn_house"},
                                      {"spr_timsroom_collect_morph_item", "rm_timsroom", "opn_timsroom"}},
                        .leftovers = {"inv_ballamulet_2", "inv_paintbrush"}};

// The story ends in the rescue scene, whose credits lead back to the menu.
const Chapter CHAPTER_3{
    .level = "level3",
    .progress = "std",
    .graph = game::level3::ProgressGraph(),
    .openings = {"beg_level3", "opn_timsroom3", "opn_village3", "opn_house3"},
    .map_screen = 3,
    .last_step = "win_rescue",
    .next_level = "menu",
    .next_room = "ho_rescue",  // where the won story last stood
    // The returning rooms' morphing objects and collectibles were chapter 2's, and taken there.
    .treasures = {{"spr_templeofelements_collect_morph_item", "rm_templeofelements", "opn_templeofelements"},
                  {"spr_forestglade_collect_morph_item", "rm_forestglade", "opn_forestglade"},
                  {"spr_centralhall_collect_morph_item", "rm_centralhall", "opn_centralhall"},
                  {"spr_centralhall_collect_item", "rm_centralhall", "opn_centralhall"},
                  {"spr_treasury_collect_morph_item", "rm_treasury", "opn_treasury"},
                  {"spr_treasury_collect_item", "rm_treasury", "opn_treasury"},
                  {"spr_sanctuary_collect_morph_item", "rm_sanctuary", "opn_sanctuary"},
                  {"spr_sanctuary_collect_item", "rm_sanctuary", "opn_sanctuary"},
                  {"spr_stonehall_collect_morph_item", "rm_stonehall", "opn_stonehall"},
                  {"spr_waterfall_collect", "rm_templeofelements", "opn_templeofelements"},
                  {"spr_roastingpan_collect", "rm_forestglade", "opn_forestglade"},
                  {"spr_niches_collect", "rm_forestglade", "opn_forestglade"},
                  {"spr_urns_collect", "rm_centralhall", "opn_centralhall"},
                  {"spr_figurine_collect", "rm_centralhall", "opn_centralhall"},
                  {"spr_cenotaph_collect", "rm_sanctuary", "opn_sanctuary"},
                  {"spr_totem_collect", "rm_sanctuary", "opn_sanctuary"}}};

// The bonus chapter, once the story is won; its credits lead back to the menu.
const Chapter CHAPTER_EXT{
    .level = "levelext",
    .progress = "ext",
    .graph = game::levelext::ProgressGraph(),
    .openings = {"beg_levelext", "opn_summercastle4"},
    .map_screen = 4,
    .last_step = "use_lichamulet",
    .next_level = "menu",
    .treasures = {{"spr_summercastle4_collect_morph_item", "rm_summercastle4", "see_danger"},
                  {"spr_summercastle4_collect_item", "rm_summercastle4", "see_danger"},
                  {"spr_fountain_collect", "rm_summercastle4", "see_danger"},
                  {"spr_entryhall_collect_morph_item", "rm_entryhall", "see_ignition"},
                  {"spr_entryhall_collect_item", "rm_entryhall", "see_ignition"},
                  {"spr_bookshelf_collect", "rm_entryhall", "see_ignition"},
                  {"spr_shore4_collect_morph_item", "rm_shore4", "opn_shore4"},
                  {"spr_shore4_collect_item", "rm_shore4", "opn_shore4"},
                  {"spr_rowboat_collect", "rm_shore4", "opn_shore4"},
                  {"spr_stoneflag_collect", "rm_shore4", "get_magicsymbol"},
                  {"spr_hall4_collect_morph_item", "rm_hall4", "see_evil_kidnapping"},
                  {"spr_closet_collect", "rm_hall4", "use_omniscienceamulet"},
                  {"spr_ghostforest_collect_morph_item", "rm_ghostforest", "see_ominous_phenomen"},
                  {"spr_case_collect", "rm_ghostforest", "get_wellhandle"},
                  {"spr_lichstronghold_collect_morph_item", "rm_lichstronghold", "see_castle"},
                  {"spr_skull_collect", "rm_lichstronghold", "see_castle"},
                  {"spr_trap_collect", "rm_lichstronghold", "use_cane"},
                  {"spr_palaces_collect_morph_item", "rm_palaces", "opn_palaces"},
                  {"spr_throne_collect", "rm_palaces", "opn_palaces"},
                  {"spr_privateroom_collect_morph_item", "rm_privateroom", "see_before_battle"}},
    // The crossbow's sight lights over the target as its sweep passes, and the sweep starts afresh.
    .unsaved = {"spr_arbor_aim_lit"},
    // The lich's amulet goes last, into the lich.
    .leftovers = {"inv_lichamulet"}};

namespace {

// The lookups by level and by step search this list, while the tests' parameters come from
// Chapters(). Both hold the same four chapters; one added to Chapters() alone would be played, but
// ChapterOfLevel and ChapterOfStep would throw for it.
const std::vector<const Chapter*>& Known() {
  static const std::vector<const Chapter*> known{&CHAPTER_1, &CHAPTER_2, &CHAPTER_3, &CHAPTER_EXT};
  return known;
}

bool Holds(const Chapter& chapter, const std::string& step) {
  return std::ranges::count(chapter.graph, step, &game::GraphRow::name) > 0;
}

}  // namespace

// Built on the first call and kept for the whole run. It stores addresses, which can be taken
// before the constants are constructed; reading through them has to wait until static
// initialization is over.
const std::vector<const Chapter*>& Chapters() {
  static const std::vector<const Chapter*> chapters{&CHAPTER_1, &CHAPTER_2, &CHAPTER_3, &CHAPTER_EXT};
  return chapters;
}

// Walks the rows once, keeping the names seen so far. With rows a, b needing a, c needing d, and d
// last, only c fails, because d is not yet in the set. EXPECT rather than ASSERT lets one run
// report each bad row.
void ExpectPlayableGraph(const Chapter& chapter) {
  std::set<std::string> earlier;
  for (const game::GraphRow& row : chapter.graph) {
    // Checked before the row's own name goes in, so a step that needs itself fails too; a row with
    // no needs passes.
    EXPECT_THAT(row.needs, testing::IsSubsetOf(earlier)) << row.name;
    EXPECT_TRUE(earlier.insert(row.name).second) << row.name << " stands twice";
  }
  EXPECT_THAT(earlier, testing::IsSupersetOf(chapter.openings)) << chapter.level;
  EXPECT_THAT(earlier, testing::Contains(chapter.last_step)) << chapter.level;
}

// Throws for a level outside the list, "menu" included, although two chapters name it as their
// next level.
const Chapter& ChapterOfLevel(const std::string& level) {
  for (const Chapter* chapter : Known()) {
    if (chapter->level == level) return *chapter;
  }
  throw std::invalid_argument("no chapter plays in " + level);
}

// Whole names are compared, so opn_village and opn_village3 stay apart. If two graphs held the
// same step, the chapter listed first would win.
const Chapter& ChapterOfStep(const std::string& step) {
  for (const Chapter* chapter : Known()) {
    if (Holds(*chapter, step)) return *chapter;
  }
  throw std::invalid_argument("no chapter has a step " + step);
}

// The reference points into the chapter's own graph, so it is good only as long as that chapter
// lives. An unknown name throws, since the end iterator must not be dereferenced.
const game::GraphRow& Row(const Chapter& chapter, const std::string& step) {
  const auto row = std::ranges::find(chapter.graph, step, &game::GraphRow::name);
  if (row == chapter.graph.end()) throw std::invalid_argument(chapter.level + " has no step " + step);
  return *row;
}

// Makes the chapter's progress set the current one and puts its level into that set's common
// record. Finished later looks for the next level under the same "chapter" key.
drive::DriverOptions NewGame(const Chapter& chapter, std::uint64_t seed) {
  Value table = Value::Table{{"gamemode", 0}, {"currentprogress", chapter.progress}};
  table["progress"][chapter.progress]["common"] =
      Value::Table{{"gamestart", true}, {"chapter", chapter.level}};
  if (chapter.progress == "ext") {
    // The bonus chapter follows the won story, whose news the player has read.
    table["progress"]["std"]["common"] = Value::Table{{"gamestart", false}, {"gamewin", true}};
    table["bonusunlock"] = true;
  }
  // Options not named here keep their defaults, and callers change them afterwards, as the
  // overload for widths does.
  return {.seed = seed, .profile = table};
}

// The story moves on to the next chapter; its last chapter, once won, rolls the credits into the menu.
bool Finished(Player& player, const Chapter& chapter) {
  // Both parts are needed: the last step may be done while its room still shows, and being in the
  // menu does not prove a win. For chapter 3, win_rescue must be done and the player be in the
  // menu or rm_credits.
  if (chapter.next_level == "menu") {
    return player.Done(chapter.last_step) && (player.Level() == "menu" || player.Room() == "rm_credits");
  }
  // For level1 this turns true once the record names level2; last_step is not consulted. A record
  // without a chapter text compares unequal and gives false.
  return player.Record("common").Get("chapter").Text() == chapter.next_level;
}

// The environment variable replaces `usual` whether larger or smaller: with 5 asked and 2 usual,
// the result is 1 to 5. Text that atoi reads as 0 gives no seeds, and so no runs.
std::vector<int> Seeds(int usual) {
  const char* const asked = std::getenv("CORVESSA_SEEDS");
  // Parentheses make a vector of that many elements; braces would make a single element holding
  // the number. The number must not be negative, since it becomes a size.
  std::vector<int> seeds(asked ? std::atoi(asked) : usual);
  std::iota(seeds.begin(), seeds.end(), 1);
  return seeds;
}

// Seeds vary fastest: with two of them the order is level1 with 1 and 2, then level2 with 1 and 2,
// eight runs in all.
std::vector<Run> Runs(int usual_seeds) {
  std::vector<Run> runs;
  for (const Chapter* chapter : Chapters()) {
    for (const int seed : Seeds(usual_seeds)) runs.push_back({chapter, seed});
  }
  return runs;
}

// The narrow width comes before the wide one for each chapter, which makes eight cases.
std::vector<ChapterInWidth> ChaptersInWidths() {
  std::vector<ChapterInWidth> seen;
  for (const Chapter* chapter : Chapters()) {
    for (const int width : {engine::NARROW_WIDTH, engine::WIDE_WIDTH}) seen.push_back({chapter, width});
  }
  return seen;
}

// The seed is fixed at 1, so the two cases of a chapter differ in nothing but their width.
drive::DriverOptions NewGame(const ChapterInWidth& seen) {
  drive::DriverOptions options = NewGame(*seen.chapter, 1);
  options.width = seen.width;
  options.facts.collectors_edition = true;
  return options;
}

}  // namespace play
