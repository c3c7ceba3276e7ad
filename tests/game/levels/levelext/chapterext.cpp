/*
 * Puts a test's own rooms into the whole game as its bonus chapter, and supplies rooms that stand
 * in for the hosts of hidden-object scenes. A factory from HostStandIn makes such a room from
 * lists of items, scenes and carried items; ChapterExtOf registers the rooms and makes the chapter
 * from them. ScenesCatalogue joins both for the four scenes, and WithItsScenes hands it to a test
 * that brings no catalogue.
 */
#include "game/levels/levelext/chapterext.h"

#include <gtest/gtest.h>

#include "game/catalogue/full_catalogue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/levelext/levelext.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/rules/item_drops.h"
#include "game/story/chapter_room.h"
#include "support/story.h"

namespace play {
namespace {

class HostStandInRoom : public game::ChapterRoom {
 public:
  HostStandInRoom(game::Level& level, const std::string& word, Names items, Names scenes, Names carried)
      : ChapterRoom(level, {.name = word, .on_map = false}),
        items_(std::move(items)),
        scenes_(std::move(scenes)),
        carried_(std::move(carried)) {}

 private:
  void InitSteps() override {
    scene.Create(game::Kind::GROUP, Name());
    // Whatever the chapter's own inventory does not define yet.
    for (const Names* list : {&items_, &carried_}) {
      for (const auto& item : *list) {
        // An item that the chapter already defines keeps its definition, and one named in both
        // lists is created once. Carried items get no more than this: nothing in the room gives
        // them.
        if (!scene["inv_" + item].Exists())
          scene.Create(game::Kind::SPRITE, "inv_" + item).SetRes("assets/items/" + item).SetInput(true);
      }
    }
    const auto thing = [this](const std::string& name, const std::string& picture, game::Vec2 at) {
      return scene.Create(game::Kind::SPRITE, name, Name()).SetRes(picture).SetPos(at).SetInput(true);
    };
    // x grows before each use, so the first item lies at 220, the second at 340; the gates below
    // start at 300 and step by 200.
    for (double x = 100; const auto& item : items_) {
      thing(engine::Format("spr_{}_{}", Word(), item), "assets/items/" + item, {x += 120, 200});
      Get({.item = item});
    }
    for (double x = 100; const auto& word : scenes_) {
      const std::string gate = engine::Format("gho_{}_{}", Word(), word);
      // The word is captured by copy, as the press comes long after the loop has ended. The scene
      // must be in the catalogue as "ho_" and this word.
      thing(gate, "assets/levels/common/common_res/arrow", {x += 200, 450}).OnPress([this, word] {
        level.room_switcher.GotoRoom("ho_" + word);
      });
    }
  }
  Layout GetLayout(const std::string&) const override { return {}; }

  Names items_;
  Names scenes_;
  Names carried_;
};

}  // namespace

game::Catalogue levelext::ChapterExtOf(const game::RoomList& rooms) {
  game::Catalogue all = game::FullCatalogue();
  // The rooms go into the same copy of the catalogue that is returned, and what AddRooms gives
  // back tells the new level which are its own.
  all.levels["levelext"] = game::levelext::MakeLevel(all.AddRooms(rooms));
  return all;
}

game::RoomFactory levelext::HostStandIn(std::string word, Names items, Names scenes, Names carried) {
  // Captures copies, so the factory outlives the arguments and can make the room again with the
  // same lists.
  return [=](game::Level& level) {
    return std::make_unique<HostStandInRoom>(level, word, items, scenes, carried);
  };
}

const game::Catalogue& levelext::ScenesCatalogue() {
  using namespace game::levelext;
  // Static, because WithItsScenes stores its address in options that are used after the call.
  static const game::Catalogue catalogue = ChapterExtOf({
      {"rm_summercastle4", HostStandIn("summercastle4", {}, {"arborho"}, {"lightcrystal"})},
      {"ho_arborho", game::InStory(MakeArborHo)},
      {"rm_hall4",
       HostStandIn("hall4",
                   {"recipe", "wonderfulflower1", "wonderfulflower2", "wonderfulflower3", "magicpotion"},
                   {"alchemical"}, {"rune1", "knowledgeamulet"})},
      {"ho_alchemical", game::InStory(MakeAlchemical)},
      {"rm_ghostforest", HostStandIn("ghostforest", {}, {"miracletree"}, {"horn4"})},
      {"ho_miracletree", game::InStory(MakeMiracleTree)},
      {"rm_palaces", HostStandIn("palaces", {}, {"acquarium"})},
      {"ho_acquarium", game::InStory(MakeAcquarium)},
  });
  return catalogue;
}

void levelext::ExpectEachPlaceSaysWhatItLacks(
    play::RoomPlayer& player, const std::vector<std::pair<std::string, std::string>>& zones_and_places) {
  for (const auto& [zone, place] : zones_and_places) {
    SCOPED_TRACE(place);
    OpenZone(player, zone);
    player.Click(place);
    player.Settle();
    // Drops the four characters of "obj_": "obj_door" should answer with "bbt_door". A place
    // shorter than that makes substr throw.
    EXPECT_EQ(player.Remark(), "bbt_" + place.substr(4));
    EXPECT_FALSE(player.Locked());
    player.CloseZones();
  }
}

drive::DriverOptions levelext::WithItsScenes(drive::DriverOptions options) {
  if (options.catalogue == nullptr) options.catalogue = &ScenesCatalogue();
  return options;
}

}  // namespace play
