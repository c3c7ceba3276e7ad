/*
 * Builds a room that is kept off the map and offers an exit and a list of gifts. InitSteps creates
 * the room's group first, since the exit arrow hangs under it, then turns each gift into either a
 * subscription that adds the pet or an item handed over through Get. The factory from Bringing
 * makes a new room at each call.
 */
#include "support/bringer.h"

#include "engine/pictures.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/rules/gates.h"
#include "game/story/chapter_room.h"

namespace play {
namespace {

class Bringer : public game::ChapterRoom {
 public:
  Bringer(game::Level& level, std::string word, std::string home, std::string inventory, Gifts gives)
      : ChapterRoom(level, {.name = std::move(word), .on_map = false}),
        home_(std::move(home)),
        inventory_(std::move(inventory)),
        gives_(std::move(gives)) {}

 private:
  void InitSteps() override {
    scene.Create(game::Kind::GROUP, Name());
    scene.Create(game::Kind::SPRITE, engine::Format("grm_{}_{}", Word(), home_), Name())
        .SetRes("assets/levels/common/common_res/arrow")
        .SetPos({900, 400})
        .SetInput(true)
        .OnPress([this] { level.gates.GotoRm(home_); });
    for (const auto& [step, item] : gives_) {
      if (item == "pet") {
        level.event_queue.AddSubscriber(step, [this] {
          level.interface.Find<game::Pet>()->AddPet(game::PetKind::CAT, game::PetStyle::NORMAL);
        });
        continue;
      }
      const std::string object = "inv_" + item;
      // An item that is already in the scene, or came earlier in the gifts, keeps its object; a
      // new one without a picture borrows the coin's.
      if (!scene[object].Exists()) {
        const std::string picture = "assets/items/" + item;
        scene.Create(game::Kind::SPRITE, object, inventory_)
            .SetRes(level.engine.pictures.Has(picture) ? picture : "assets/items/collectors_coin")
            .SetSize(game::Vec2{84, 84})
            .SetInput(true);
      }
      Get({.item = item, .name = step, .on_press = false});
    }
  }
  Layout GetLayout(const std::string&) const override { return {}; }

  std::string home_;
  std::string inventory_;
  Gifts gives_;
};

}  // namespace

game::RoomFactory Bringing(std::string word, std::string home, std::string inventory, Gifts gives) {
  // Captures by copy, so the factory stays valid after the arguments are gone and can build more
  // than one room.
  return [=](game::Level& level) { return std::make_unique<Bringer>(level, word, home, inventory, gives); };
}

}  // namespace play
