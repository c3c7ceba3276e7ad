/*
 * Puts together the catalogues that chapter 3's tests play from and hands them to the driver
 * through its options. The base is the full catalogue with level 3 added; a narrower one copies
 * that base and puts a level made of the given rooms in level 3's place. The options carry only a
 * pointer, so the catalogues behind them are function statics, built on the first call and shared
 * by later ones.
 */
#include "game/levels/level3/chapter3.h"

#include "game/catalogue/full_catalogue.h"
#include "game/kernel/level.h"
#include "game/kernel/room.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"

namespace play {
namespace {

class AwaitedRoom : public game::Room {
 public:
  AwaitedRoom(game::Level& level, std::string name) : Room(level, std::move(name)) {
    // The scene gets one empty group under the room's own name, and nothing else is put in it.
    scene.Create(game::Kind::GROUP, Name());
  }

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {}
};

}  // namespace

drive::DriverOptions InChapter3(drive::DriverOptions options) {
  static const game::Catalogue catalogue = [] {
    game::Catalogue all = game::FullCatalogue();
    game::AddLevel3(all);
    return all;
  }();
  options.catalogue = &catalogue;
  return options;
}

game::RoomFactory level3::Awaited(std::string name) {
  // The name is captured by value, as the factory may be called long after this function's
  // argument is gone.
  return [name](game::Level& level) { return std::make_unique<AwaitedRoom>(level, name); };
}

game::Catalogue level3::Chapter3Of(const game::RoomList& rooms) {
  // A copy, so that replacing the level leaves the catalogue shared through InChapter3 as it was.
  game::Catalogue all = *InChapter3({}).catalogue;
  all.levels["level3"] = game::level3::MakeLevel(all.AddRooms(rooms));
  return all;
}

drive::DriverOptions level3::WithItsScenes(drive::DriverOptions options) {
  using namespace game::level3;
  static const game::Catalogue catalogue =
      Chapter3Of({{"rm_timsroom3", MakeTimsRoom3},
                  {"ho_basreliefhos", game::InStory(MakeBasreliefHos)},
                  {"ho_checkpassge", game::InStory(MakeCheckPassge)},
                  {"ho_chesthos3", game::InStory(MakeChestHos3)},
                  {"ho_rescue", game::InStory(MakeRescue)},
                  {"rm_forestglade", Awaited("rm_forestglade")},
                  {"rm_templeofelements", Awaited("rm_templeofelements")},
                  {"rm_treasury", Awaited("rm_treasury")},
                  {"rm_stonehall", Awaited("rm_stonehall")}});
  options.catalogue = &catalogue;
  return options;
}

}  // namespace play
