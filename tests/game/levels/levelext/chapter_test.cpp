// What holds for the bonus chapter as a whole: its graph, its start and who is offered it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/interface/frame/interface.h"
#include "game/interface/map_rooms.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/progress_graph.h"
#include "game/levels/menu/menu_fixture.h"
#include "support/saved_game.h"

namespace play {
namespace {

using game::GraphRow;
using game::WidgetId;

std::map<std::string, GraphRow> RowsByName() {
  std::map<std::string, GraphRow> rows;
  for (const GraphRow& row : game::levelext::ProgressGraph()) rows[row.name] = row;
  return rows;
}

// A step needs only earlier ones, and the rooms that the hints and the map's markers send the player to are
// the chapter's own rooms of the map, or none for a composite item's close-up.
TEST(ChapterExt, EveryStepStandsOnceAfterAllThatItNeedsInARoomOfTheMap) {
  std::set<std::string> on_map;
  for (const game::MapRoom& room : game::MapRoomTable()) {
    if (room.screen == 4) on_map.insert("rm_" + std::string(room.key));
  }
  ExpectPlayableGraph(CHAPTER_EXT);
  const std::vector<GraphRow> graph = game::levelext::ProgressGraph();
  for (const GraphRow& row : graph) {
    if (!row.room.empty()) {
      EXPECT_THAT(on_map, testing::Contains(row.room)) << row.name;
    }
    if (row.name.starts_with("get_collect2_obj_")) {
      EXPECT_FALSE(row.room.empty()) << row.name;
    }
  }
  // The entry hall's coin closes the graph.
  EXPECT_EQ(graph.back().name, "get_collect2_obj_32");
  EXPECT_EQ(graph.back().room, "rm_entryhall");
}

// Where each item comes from, when it is not its own get step.
const std::map<std::string, std::string> HANDED_OUT_BY = {
    {"book3", "see_timsdialog"},        {"lichamulet", "see_timsdialog"}, {"lightcrystal", "win_arborho"},
    {"horn4", "win_miracletree"},       {"fearsymbol", "win_acquarium"},  {"poker2", "get_poker"},
    {"dusterbrush2", "get_dusterbrush"}};

// The step that gives what a use step takes: "use_pet3" takes the pet, "use_miraclemagnifier2" the magnifier.
std::string Giver(const std::map<std::string, GraphRow>& rows, std::string item) {
  if (HANDED_OUT_BY.contains(item)) return HANDED_OUT_BY.at(item);
  if (rows.contains("get_" + item)) return "get_" + item;
  while (!item.empty() && std::isdigit(static_cast<unsigned char>(item.back()))) item.pop_back();
  return "get_" + item;
}

// A use can be made only with its item in hand and its place ready, and a composite item is finished only
// from all its parts: the hint must not point at a use before then, nor the load replay it.
TEST(ChapterExt, AUseNeedsItsItemItsPlaceAndItsCompositeItem) {
  const auto rows = RowsByName();
  for (const auto& [name, row] : rows) {
    if (!name.starts_with("use_")) continue;
    EXPECT_THAT(row.needs, testing::Contains(Giver(rows, name.substr(4)))) << name;
  }

  const struct {
    std::string composite;
    Names parts;
    std::string result;
  } composites[] = {
      {"get_crossbow", {"use_arrows"}, "get_chargedcrossbow"},
      {"get_bag", {"use_bagpattern1", "use_bagpattern2", "use_bagpattern3"}, "get_arboramulet"},
      {"get_bluntknife", {"use_stone"}, "get_sharpknife"},
      {"get_knowledgeamulet",
       {"use_sciencesymbol", "use_magicsymbol", "use_mindsymbol"},
       "get_omniscienceamulet"},
      {"get_fishingrod", {"use_hook"}, "get_fishingrod_ready"},
      {"get_axe4", {"use_axhandle"}, "get_forestersaxe"},
      {"get_cursedkingattribute", {"use_painsymbol", "use_deathsymbol", "use_fearsymbol"}, "get_lichsymbol"},
      {"get_mace", {"use_blackdiamond"}, "get_governorsmace"},
  };
  for (const auto& [composite, parts, result] : composites) {
    for (const std::string& part : parts) {
      EXPECT_THAT(rows.at(part).needs, testing::Contains(composite)) << part;
      EXPECT_EQ(rows.at(part).room, "") << part;
    }
    EXPECT_THAT(rows.at(result).needs, testing::UnorderedElementsAreArray(parts)) << result;
  }

  // Places that refuse an item until something else is done.
  const std::map<std::string, Names> also_needs = {
      {"use_hatchelement1", {"clk_carpet"}},
      {"use_hatchelement4", {"clk_carpet"}},
      {"use_rune1", {"clk_moss"}},
      {"use_rune2", {"clk_moss"}},
      {"use_omniscienceamulet", {"use_dusterbrush"}},
      {"use_wonderfulflower2", {"use_recipe"}},
      {"use_magicpotion", {"use_wonderfulflower1", "use_wonderfulflower2", "use_wonderfulflower3"}},
      {"use_forestkeepersamulet", {"use_forestersaxe"}},
      {"use_carriagekey", {"use_dusterbrush2"}},
      {"use_suitcaseelement3", {"use_carriagekey"}},
      {"use_idolmark", {"clk_bucket"}},
      {"use_idolsign2", {"clk_bucket"}},
      {"use_lichamulet", {"win_battle"}},
  };
  for (const auto& [use, needs] : also_needs) {
    EXPECT_THAT(rows.at(use).needs, testing::IsSupersetOf(needs)) << use;
  }
}

drive::DriverOptions Edition(drive::DriverOptions options, bool collectors) {
  options.facts.collectors_edition = collectors;
  return options;
}

TEST(ChapterExt, StartsInTheSummerCastleWithItsBannersInEitherEdition) {
  const game::Catalogue catalogue =
      levelext::ChapterExtOf({{"rm_summercastle4", StandIn("summercastle4", "shore4", {})}});
  for (const bool collectors : {true, false}) {
    drive::DriverOptions options = Edition(SavedAfter(CHAPTER_EXT, {}, ""), collectors);
    options.catalogue = &catalogue;
    Player player(options, "levelext");
    player.Wait(2);
    EXPECT_EQ(player.Level(), "levelext");
    EXPECT_EQ(player.Room(), "rm_summercastle4");
    EXPECT_EQ(player.Drive().Profile().Get("currentprogress").Text(), "ext");
    EXPECT_TRUE(player.Done("beg_levelext"));

    const game::Interface& interface = player.Drive().GetGame().RunningLevel()->interface;
    for (const WidgetId banner :
         {WidgetId::COLLECTIBLES2, WidgetId::COLLECTIBLES, WidgetId::ACHIEVEMENTS, WidgetId::MORPH}) {
      EXPECT_NE(interface.Find(banner), nullptr) << collectors;
    }
    EXPECT_EQ(interface.Find(WidgetId::BTN_GUIDE) != nullptr, collectors);
  }
}

// Once the story is won, the collector's edition offers the bonus chapter beside it; the standard never does.
TEST(ChapterExt, OnlyTheCollectorsEditionOffersItOnceTheStoryIsWon) {
  for (const bool collectors : {true, false}) {
    drive::DriverOptions options = Edition(WithBothStoriesWon(), collectors);
    (*options.profile)["progress"]["ext"]["common"]["gamewin"] = false;
    Player player(options);
    ReachMainMenu(player);
    player.Click("menu_but_play");
    player.Wait(1);
    EXPECT_EQ(player.CanPress("btn_dialog_playchoice_ext_button_play"), collectors) << collectors;
  }
}

}  // namespace
}  // namespace play
