/*
 * Builds a small chapter for the HUD tests to play: a grove that hands out items and takes them
 * back, a hidden-object scene and a puzzle, joined by gates. The rooms check nothing themselves;
 * they note what happened in a HudStory that belongs to the fixture and that each room holds by
 * reference, so its counts outlive a restart of the driver. Start has to come first, since the
 * other helpers work on the driver it makes. Those helpers turn an object's name into a point that
 * a press can reach and fail loudly when there is none.
 */
#include "game/interface/hud/hud_fixture.h"

#include <stdexcept>

#include "game/interface/ho_task.h"
#include "game/interface/int_pet.h"
#include "game/kernel/game.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/close_ups.h"
#include "game/rules/ho_frame.h"
#include "game/rules/item_drops.h"
#include "game/rules/mini_game_frame.h"
#include "game/story/chapter_level.h"

namespace game {
namespace {

constexpr char BACKDROP[] = "assets/interface/resources/hud/velvet";
constexpr char PICTURE[] = "assets/interface/resources/hud/orb";

class HudRoom : public Room {
 public:
  // Keeps only a reference to the story, which therefore has to outlive the room.
  HudRoom(Level& level, std::string name, HudStory& story) : Room(level, std::move(name)), story(story) {}
  Layout GetLayout(const std::string&) const override { return {}; }
  // The group named after the room comes first, because Thing hangs everything else under it.
  void DefineOperations() override {
    scene.Create(Kind::GROUP, Name());
    // Thing switches input on; it is switched off again here so that the backdrop, 1366 by 768,
    // does not catch the presses meant for what lies on it.
    Thing("spr_" + Word(), engine::FIELD_CENTER).SetRes(BACKDROP).SetSize(Vec2{1366, 768}).SetInput(false);
  }

 protected:
  Object Thing(const std::string& name, Vec2 pos) {
    return scene.Create(Kind::SPRITE, name, Name()).SetRes(PICTURE).SetPos(pos).SetInput(true);
  }

  void Gate(const std::string& name, double y, const std::string& room) {
    // The room's name is captured by value, since the press comes long after the parameter is
    // gone.
    Thing(name, {900, y}).OnPress([this, room] { level.room_switcher.GotoRoom(room); });
  }

  HudStory& story;
};

// "spr_<n>" and its twin give "inv_<n>". Item 7 is a composite one.
class Grove : public HudRoom {
 public:
  Grove(Level& level, HudStory& story) : HudRoom(level, "rm_grove", story) {}

  void Init() override {
    Thing("obj_place", PLACE);
    Thing("obj_gate", GATE);
    // The hub has to exist before AddItem hangs the items in it, and the items before inv_7 is
    // given its press below.
    scene.Create(Kind::GROUP, "test_inv_hub");
    scene.Create(Kind::GROUP, "deploy_inv_7", "test_inv_hub");
    for (int n = 1; n <= 7; ++n) AddItem(n);
    scene["inv_7"].OnPress([this] { level.close_ups.ShowDeployInv("inv_7"); });
    level.item_drops.AddPetUse([this] { return UsePet(); });
    Gate("obj_to_scene", 100, "ho_attic");
    Gate("obj_to_puzzle", 200, "mg_superpuzzle1");
  }

  void Load() override { level.interface.Find<Pet>()->AddPet(PetKind::GRIFON, PetStyle::NORMAL); }

 private:
  void AddItem(int n) {
    const std::string item = Format("inv_{}", n);
    Thing(item, {}).AttachTo("test_inv_hub");
    for (const auto& [twin, y] : {std::pair{"", 200.0}, {"_twin", 300.0}}) {
      // Items stand in columns 90 apart, from x = 190 for the first to 730 for the seventh, with
      // the twin 100 below.
      Thing(Format("spr_{}{}", n, twin), {100 + 90.0 * n, y})
          .OnPress([this, item](const std::string& object) {
            level.interface.InventoryItemAdd(item, object);
            // The composite item is opened by a press, so it must not be picked up and dragged.
            if (item == "inv_7") scene[item].SetDraggable(false);
          });
    }
    // The result says whether the drop was taken. Away from obj_place it is false, and the item is
    // neither removed nor noted as used.
    level.item_drops.Add(item, [this, item] {
      if (!scene[item].Overlaps("obj_place")) return false;
      level.interface.InventoryItemRemove(item);
      story.used.push_back(item);
      return true;
    });
  }

  // Over the gate the use is accepted but the pet is told not to drop; over obj_place it flies;
  // anywhere else the use is refused.
  bool UsePet() {
    Pet* pet = level.interface.Find<Pet>();
    if (scene[Pet::GetUseObj()].Overlaps("obj_gate")) {
      pet->DoNotDrop();
      return true;
    }
    if (!scene[Pet::GetUseObj()].Overlaps("obj_place")) return false;
    pet->PetFly([this, pet] {
      // Noted only when PetFly calls back, so a test has to let that time pass before it looks for
      // "pet".
      story.used.push_back("pet");
      pet->PetReturn();
    });
    return true;
  }
};

class Attic : public HudRoom {
 public:
  Attic(Level& level, HudStory& story) : HudRoom(level, "ho_attic", story) {}

  void Init() override {
    for (const auto& [object, x] :
         {std::pair{"spr_key", 200.0}, {"spr_acorn1", 400.0}, {"spr_acorn2", 600.0}}) {
      Thing(object, {x, 200}).OnPress([this](const std::string& found) {
        // Both acorns report the same task, whose count of 2 is met only when each has been found.
        level.ho_frame.HoTaskFind(found, found == "spr_key" ? "key" : "acorn");
      });
    }
    Gate("obj_leave", 100, "rm_grove");
  }

  // The tasks are put up before the room opens and taken down before it closes, so the pair has to
  // stay matched.
  void PreOpen() override {
    level.ho_frame.ShowTasks({{.name = "key", .hint = {{{"spr_key"}}}},
                              {.name = "acorn", .count = 2, .hint = {{{"spr_acorn1"}}, {{"spr_acorn2"}}}}});
  }
  void PreClose() override { level.ho_frame.HideTasks(); }
  std::optional<std::string> ExitRoom() const override { return "rm_grove"; }
  void HoComplete() override { ++story.scenes_completed; }
};

class Puzzle : public HudRoom {
 public:
  Puzzle(Level& level, HudStory& story) : HudRoom(level, "mg_superpuzzle1", story) {}

  void Init() override {
    Thing("obj_help", {900, 200}).OnPress([this] { level.interface.PuzzleHelpShow("bbt_grifon_lock"); });
    Gate("obj_give_up", 100, "rm_grove");
  }

  void Open() override { level.mini_game_frame.MiniGameShow(); }
  void PreClose() override { level.mini_game_frame.MiniGameHide(); }
  void Skip(const std::string&) override { ++story.puzzles_skipped; }
  // Parts count from 1, so after one skip the current part is 2.
  std::optional<int> GetCurrentPuzzlepart() override { return story.parts_skipped + 1; }
  // The help's skip is set recharging before the help closes, so the next time it opens the skip
  // is not ready at once.
  void SkipPuzzle(int) override {
    ++story.parts_skipped;
    level.interface.Recharge(Recharger::PUZZLE_HELP, 1);
    level.interface.PuzzleHelpHide();
  }
};

}  // namespace

void HudTest::Start(drive::DriverOptions options, GameMode mode) {
  // The old game goes first: it was given a pointer to the catalogue, which is refilled below.
  driver.reset();
  catalogue.rooms = {
      {"rm_grove", [this](Level& level) { return std::make_unique<Grove>(level, story); }},
      {"ho_attic", [this](Level& level) { return std::make_unique<Attic>(level, story); }},
      {"mg_superpuzzle1", [this](Level& level) { return std::make_unique<Puzzle>(level, story); }}};
  catalogue.levels["level1"] = MakeChapter(
      {.name = "level1",
       .start_room = "rm_grove",
       .room_names = {"rm_grove", "ho_attic", "mg_superpuzzle1"},
       .progress_names_room = {{"win_attic", "ho_attic", {}}, {"win_superpuzzle1", "mg_superpuzzle1", {}}}},
      {});
  options.catalogue = &catalogue;
  // A profile passed in wins, and mode is then ignored; this is how a test carries on from a saved
  // game.
  if (!options.profile) options.profile = Value::Table{{"gamemode", static_cast<int>(mode)}};
  driver.emplace(options);
  driver->Start("level1");
  // Lets the first room finish opening before the test presses anything.
  Wait(1);
}

// Needs a driver with a level running. The reference must not be kept over another Start, which
// destroys that level.
Level& HudTest::Running() { return *driver->GetGame().RunningLevel(); }

Vec2 HudTest::PointOn(const std::string& name) {
  const auto point = driver->Point(name);
  // Stops the test with the object's name when it is hidden, covered or locked, and does not press
  // at a made-up point.
  if (!point) throw std::runtime_error("No press reaches " + name);
  return *point;
}

void HudTest::ClickAt(Vec2 at) {
  driver->Press(at);
  driver->Release(at);
}

// Presses where the object can be reached, which need not be its centre, and lets go at the target
// with no moves between.
void HudTest::Drag(const std::string& name, Vec2 to) {
  driver->Press(PointOn(name));
  driver->Release(to);
}

void HudTest::Go(const std::string& gate) {
  Click(gate);
  // Two seconds for the room change or box that the press sets off; use Click alone to look at
  // what happens meanwhile.
  Wait(2);
}

}  // namespace game
