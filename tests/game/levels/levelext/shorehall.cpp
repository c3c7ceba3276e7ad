/*
 * Builds the catalogue the shore and hall tests play on, putting a scripted entry hall next to
 * rooms made by the game's own factories. The entry hall fills the bar, lays out pickups and has
 * an arrow to each of the two rooms. ShoreHallPlayer's helpers then look objects up in the running
 * level and drop bar items on them.
 */
#include "game/levels/levelext/shorehall.h"

#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/rules/gates.h"
#include "game/story/chapter_room.h"
#include "support/story.h"

namespace play::levelext {
namespace {

// Everything in the bar that the two rooms deal in. Until the chapter's own item module is in the game, this
// room makes the bar's pictures; the composite items get their badges.
const Names ITEMS{"fish",
                  "rune1",
                  "rune2",
                  "sharpknife",
                  "bucket",
                  "bucketwithwater",
                  "stone",
                  "magicsymbol",
                  "dusterbrush",
                  "hatchelement3",
                  "wonderfulflower3",
                  "poker",
                  "omniscienceamulet",
                  "mindsymbol",
                  "insecticide",
                  "magicpotion",
                  "lichamulet",
                  "book3"};
// Keep these names out of ITEMS: Bar would already have made the item there, and the badge loop
// would skip it and leave it without its plus.
const Names COMPOSITE{"bluntknife", "knowledgeamulet"};
// What the other rooms of the chapter give, lying ready in the entry hall.
const Names ELSEWHERE{"poker", "bucket", "sharpknife", "omniscienceamulet", "miraclemagnifier"};

class EntryHall : public game::ChapterRoom {
 public:
  explicit EntryHall(game::Level& level) : ChapterRoom(level, {.name = "entryhall", .on_map = false}) {}

 private:
  // The group comes first because each thing laid out below is parented to it by name.
  void InitSteps() override {
    scene.Create(game::Kind::GROUP, Name());
    for (const std::string& item : ITEMS) Bar(item);
    for (const std::string& item : COMPOSITE) {
      if (scene["inv_" + item].Exists()) continue;
      Bar(item);
      scene.Create(game::Kind::SPRITE, engine::Format("spr_{}_plus", item), "inv_" + item)
          .SetRes("assets/levels/common/common_res/plus_noact");
    }
    const auto thing = [this](const std::string& name, const std::string& picture, double x) {
      return scene.Create(game::Kind::SPRITE, name, Name()).SetRes(picture).SetPos({x, 400}).SetInput(true);
    };
    thing("grm_entryhall_hall4", "assets/levels/common/common_res/arrow", 900).OnPress([this] {
      level.gates.GotoRm("hall4");
    });
    thing("grm_entryhall_shore4", "assets/levels/common/common_res/arrow", 960).OnPress([this] {
      level.gates.GotoRm("shore4");
    });
    // x grows before it is used, so the five items stand at 170, 280, 390, 500 and 610. A sixth
    // would land at 720, almost on the cat at 700.
    for (double x = 60; const auto& item : ELSEWHERE) {
      thing(engine::Format("spr_entryhall_{}", item), "assets/items/" + item, x += 110);
      Get({.item = item});
    }
    // The cat is no bar item, so its step spells out name and object, and its callback adds a pet
    // to the interface, which must hold a Pet by then.
    thing("spr_entryhall_pet", "assets/interface/resources/pet/cat_eager", 700);
    Get({.name = "get_pet", .object = "spr_entryhall_pet", .inv = [this] {
           game::Pet& pet = *level.interface.Find<game::Pet>();
           pet.AddPet(game::PetKind::CAT, game::PetStyle::NORMAL);
           pet.Input(true);
         }});
  }
  // Empty for any name asked, since InitSteps places everything itself.
  Layout GetLayout(const std::string&) const override { return {}; }

  // Once the chapter's item module holds the item, its own stands.
  void Bar(const std::string& item) {
    if (scene["inv_" + item].Exists()) return;
    scene.Create(game::Kind::SPRITE, "inv_" + item)
        .SetRes("assets/items/" + item)
        .SetSize(engine::Vec2{84, 84})
        .SetInput(true);
  }
};

}  // namespace

// Built on the first call and shared by later players; the factories make new rooms for each
// level.
const game::Catalogue& ShoreAndHall() {
  static const game::Catalogue catalogue = ChapterExtOf({
      {"rm_entryhall", [](game::Level& level) { return std::make_unique<EntryHall>(level); }},
      {"rm_shore4", game::levelext::MakeShore4},
      {"rm_hall4", game::levelext::MakeHall4},
      {"ho_alchemical", game::InStory(game::levelext::MakeAlchemical)},
  });
  return catalogue;
}

// Looked up anew on each call, so ask again after a restart. A level must be running.
engine::Object ShoreHallPlayer::Scene(const std::string& name) {
  return Drive().GetGame().RunningLevel()->scene[name];
}

// Returns once things have settled; to check something midway, call Drag and Wait instead.
void ShoreHallPlayer::Use(const std::string& item, const std::string& place) {
  ShowItem(*this, item);
  Drag(item, place);
  Settle();
}

}  // namespace play::levelext
