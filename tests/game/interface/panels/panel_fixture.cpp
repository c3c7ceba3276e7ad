/*
 * Builds a chapter of bare rooms over the game's assets and runs it in a driver, so that panel
 * tests can press, wait and look as a player does. The constructor links the assets into a
 * temporary folder and calls Begin, which fills the catalogue, makes the driver, sets up a profile
 * and starts the chapter. The helpers go through that driver and its running level, so they work
 * only after Begin. One room class serves every room and tells them apart by name.
 */
#include "panel_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/profile_store.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/collections.h"
#include "game/rules/map_flags.h"
#include "game/story/chapter_level.h"

namespace game {
namespace {

class Stage : public Room {
 public:
  using Room::Room;

  Layout GetLayout(const std::string&) const override {
    return {"assets/stage", {{"room", Name()}, {"word", Word()}}};
  }
  std::optional<std::string> ExitRoom() const override { return "rm_hall"; }

  void Init() override {
    // For rm_grove the word is "grove"; the other rooms offer nothing to take.
    if (Word() != "grove") return;
    Offer("spr_grove_coin", "get_collect2_obj_1",
          [this] { level.collections.GetCollect2(1, "spr_grove_coin"); });
    Offer("spr_grove_collect_item", "get_collect_item_1_1",
          [this] { level.collections.GetCollectItem("get_collect_item_1_1"); });
    Offer("spr_grove_collect_morph_item", "get_collect_morph_item_1_1",
          [this] { level.collections.GetMorphItem("get_collect_morph_item_1_1"); });
  }

  // Entering a room is what marks it as visited for the map. The record is looked up first because
  // only the grove and the hall have an "opn_" step in this chapter; ho_chest, for one, has none.
  void PreOpen() override {
    if (level.progress.HasRecord("opn_" + Word())) level.progress.SetEventDone("opn_" + Word());
    level.map_flags.VisitMapRoom(Word());
    level.collections.MorphItemMorphing();
  }

 private:
  // The press only takes the thing. The sprite goes when the step's event arrives, so one that
  // stays on screen shows that the event never came. The sprite's name is captured by value
  // because the callback outlives this call.
  void Offer(const std::string& sprite, const std::string& step, Callback take) {
    scene[sprite].OnPress(take);
    level.event_queue.AddSubscriber(
        step, [this, sprite] { scene[sprite].Delete(); }, Name());
  }
};

class NoMenu : public LevelModule {
 public:
  using LevelModule::LevelModule;
  void Start(const std::optional<std::string>&) override {}
};

}  // namespace

// The game's own assets, and the stage's layout among them.
PanelTest::PanelTest() {
  namespace fs = std::filesystem;
  // The path must be absolute: a relative target of a symbolic link is resolved from the folder
  // that holds the link, here the temporary one.
  const fs::path game = fs::absolute(desktop::GameRoot());
  const fs::path assets = fs::path(asset_root_.Path()) / "assets";
  fs::create_directory(assets);
  // Entries are linked one by one, not the folder as a whole, so that stage.xml can be added
  // beside them without writing into the game's own assets.
  for (const auto& entry : fs::directory_iterator(game / "assets")) {
    fs::create_symlink(entry.path(), assets / entry.path().filename());
  }
  fs::create_symlink(game / "tests/game/interface/panels/stage.xml", assets / "stage.xml");
  Begin();
}

void PanelTest::Begin(bool collectors_edition) {
  // The old driver holds a pointer to catalogue_, so it goes before the catalogue is refilled.
  // This matters when a test calls Begin a second time.
  driver_.reset();
  const Names rooms{"rm_grove", "rm_hall", "ho_chest", "mg_rings"};
  // rm_collectibles2 can be built like the rest but is left out of the chapter's own list of
  // rooms.
  for (const std::string name : {"rm_grove", "rm_hall", "ho_chest", "mg_rings", "rm_collectibles2"}) {
    catalogue_.rooms[name] = [name](Level& level) { return std::make_unique<Stage>(level, name); };
  }
  catalogue_.levels["menu"] = [](Level& level) { return std::make_unique<NoMenu>(level); };
  // Coin 2 belongs to rm_nowhere, which the catalogue cannot build, so it can never be taken in
  // this chapter by entering its room.
  catalogue_.levels["level1"] = MakeChapter({.name = "level1",
                                             .start_room = "rm_grove",
                                             .room_names = rooms,
                                             .progress_names_room = {{"opn_grove"},
                                                                     {"opn_hall"},
                                                                     {"get_int_diary"},
                                                                     {"win_chest"},
                                                                     {"win_rings"},
                                                                     {"get_collect2_obj_1", "rm_grove"},
                                                                     {"get_collect2_obj_2", "rm_nowhere"},
                                                                     {"get_collect_item_1_1"},
                                                                     {"get_collect_morph_item_1_1"}}},
                                            {});
  // The driver borrows the catalogue and the asset folder. Both are declared before driver_ in the
  // class, so it is destroyed before them.
  driver_ = std::make_unique<drive::Driver>(drive::DriverOptions{
      .facts = {.collectors_edition = collectors_edition},
      .width = std::getenv("CORVESSA_NARROW") ? engine::NARROW_WIDTH : engine::WIDE_WIDTH,
      .catalogue = &catalogue_,
      .asset_root = asset_root_.Path()});
  level().engine.profiles.Add("Ada");
  level().profile.ProfileSet("Ada", true);
  level().profile.SetGameMode(GameMode::ADVANCED);
  // The chapter starts only now, with the profile chosen and its mode set.
  RestartLevel();
}

void PanelTest::RestartLevel() {
  driver_->Start("level1");
  Wait(1.5);
}

// An object counts as seen only if it and each of its ancestors are visible with an alpha other
// than 0: a sprite of alpha 1 in a group of alpha 0 is not seen. Being covered or off the screen
// is not noticed here.
bool PanelTest::Sees(const std::string& name) {
  if (!Find(name).InTree()) return false;
  for (Object object = Find(name); object.Exists(); object = Find(object.Parent())) {
    if (!object->visible || object->alpha == 0) return false;
  }
  return true;
}

void PanelTest::Click(const std::string& name, double then_wait) {
  const auto point = driver_->Point(name);
  // Throwing ends the test at the object that could not be pressed, instead of letting later
  // checks fail for no visible reason.
  if (!point) throw std::runtime_error("cannot press " + name);
  driver_->Move(*point);
  driver_->Press(*point);
  driver_->Release(*point);
  // The pointer is parked near the top edge, so it does not go on resting on the object just
  // pressed.
  driver_->Move({512, 5});
  Wait(then_wait);
}

void PanelTest::GoTo(const std::string& room) {
  level().room_switcher.GotoRoom(room);
  Wait(1);
}

void PanelTest::Look(const std::string& name) {
  if (const char* folder = std::getenv("CORVESSA_SHOTS")) driver_->Shot(Format("{}/{}.png", folder, name));
}

}  // namespace game
