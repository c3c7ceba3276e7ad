// The castle's court on a summer day long ago, where the magic clock sets the heroine down.
#include "game/interface/int_pet.h"
#include "game/levels/level1/rooms.h"
#include "game/rules/map_flags.h"
#include "game/rules/notes.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Sets up the summer court: an arrival scene, then four close-ups (thicket, flowerbed, store,
// carriage), each with its own chain of steps. The chains feed one another through items: the
// thicket and the store give the two tiles of the left flowerbed box, and that box gives the key
// to the store and the amulet for the carriage. Other items pass to and from the shore, which
// opens once the puzzle behind the thicket is won. State is kept in the steps, as the class has no
// fields of its own.
constexpr Vec2 LID_RATTLE{0.3, 1};

class SummerCastle : public ChapterRoom {
 public:
  explicit SummerCastle(Level& level)
      : ChapterRoom(level,
                    {.name = "summercastle",
                     .decorations = {"anm_thicket_static", "anm_thicket_static_top", "anm_flowerbed_back",
                                     "anm_flowerbed_bush", "anm_flowerbed_butterfly", "anm_store_all"},
                     .morph = "1_6"}) {}

 private:
  void InitSteps() override;

  void InitArrival();
  void InitThicket();
  void InitFlowerbed();
  void InitLeftBox(Zone flowerbed);
  void InitRightBox(Zone flowerbed);
  void InitStore();
  void InitStoreDoors(Zone store);
  void InitCarriage();
};

void SummerCastle::InitSteps() {
  InitArrival();
  InitThicket();
  InitFlowerbed();
  InitStore();
  InitCarriage();
}

void SummerCastle::InitArrival() {
  // The map changes in two parts: its time when the room is visited, and its back only in the loc
  // of the arrival scene.
  OnVisited([this] { level.map_flags.UpdateMapTime(Season::SUMMER); });
  See({.name = "see_too_hot",
       .play = Shows({.animation = "anm_summercastle_too_hot",
                      .sound = "aud_summercastle_toohot",
                      .subtitle = "str_sub_too_hot_1",
                      .hides_hud = true}),
       .loc =
           [this] {
             Delete({"anm_summercastle_too_hot"});
             level.map_flags.UpdateMapBack(Season::SUMMER);
           },
       .music = "aud_quietly1_low_mus"});
}

// Behind the thorns lies the rift, and beyond the rift the shore.
void SummerCastle::InitThicket() {
  const Zone thicket = AddZone({.name = "thicket", .emptied_when = {"use_sharpscissors"}});
  Get({.item = "boxamulet1", .zone = thicket, .mirror = {"spr_summercastle_thicket_part"}});
  // Cutting the thorns does not open the shore by itself. It enables the puzzle gate, and the exit
  // waits for win_timewarp1 below, which also clears away the gate and the rift.
  Use({.item = "sharpscissors",
       .zone = thicket,
       .item_stays = true,
       .play = Plays("anm_thicket_use"),
       .loc = [this] {
         Delete({"spr_summercastle_thicket_plants"});
         Enable({"gmg_summercastle_timewarp1"});
       }});
  Mirror("win_timewarp1", [this] {
    Delete({"gmg_summercastle_timewarp1", "spr_summercastle_rift"});
    OpenExit("shore");
  });
}

// Two boxes lie buried under the flowers.
void SummerCastle::InitFlowerbed() {
  const Zone flowerbed = AddZone({
      .name = "flowerbed",
      .view = {.frame = ZoneFrame::NOT_FRAME},
      .emptied_when = {"get_barrelamulet1", "get_barrelamulet3", "get_collect2_obj_7"},
      .pre_open = [this] { SignalPet("use_pet3"); },
  });
  Get({.item = "pruner",
       .zone = flowerbed,
       .mirror = {"spr_summercastle_flowerbed_scissors"},
       .composite = true});
  Coin(7, flowerbed);
  // Both boxes wait for this step. It is guarded twice: the three drop places are enabled only
  // here, and the uses on them name use_pet3 among their needs.
  UsePet({.item = "pet3",
          .zone = flowerbed,
          .play = Together({Plays("anm_flowerbed_pet"), Plays("anm_flowerbed_pet_ground")}),
          .loc = [this] { Delete({"spr_summercastle_flowerbed_ground"}); },
          .zz =
              [this] {
                Delete({"anm_flowerbed_pet", "anm_flowerbed_pet_ground"});
                Enable({"obj_flowerbed_use_boxamulet1", "obj_flowerbed_use_boxamulet2",
                        "obj_flowerbed_use_staramulet"});
              }},
         PetKind::GRIFON);
  InitLeftBox(flowerbed);
  InitRightBox(flowerbed);
}

void SummerCastle::InitLeftBox(Zone flowerbed) {
  const Placing placing{.from = {-20, 20}, .seconds = 0.9, .scale = 1.1};
  // Both tiles share one placing and one refusal. The steps are use_boxamulet1 and use_boxamulet2,
  // and Fit returns their names for the finale.
  const Names tiles = Fit(
      {.zone = flowerbed,
       .needs = {"use_pet3"},
       .parts = {{"boxamulet1", "spr_flowerbed_amulet1", "spr_summercastle_flowerbed_amulet1", placing},
                 {"boxamulet2", "spr_flowerbed_amulet2", "spr_summercastle_flowerbed_amulet2", placing}},
       .refusal = {.sound = "aud_xx_metal_plate", .play = Shakes("spr_flowerbed_box_cover1", LID_RATTLE)}});
  AddFinale(
      {.steps = tiles,
       .play = Together({Sounds("aud_slide_metal_plate"), Plays("anm_flowerbed_open_left")}),
       .loc = [this] { Delete({"spr_summercastle_flowerbed_cover1"}); },
       .zz =
           [this] {
             // The animation ends on the open box, so the old cover and the animation itself are
             // both removed before the contents take presses.
             Delete({"spr_flowerbed_box_cover1", "anm_flowerbed_open_left"});
             Enable({"spr_flowerbed_barrelamulet1", "spr_flowerbed_storekey", "spr_flowerbed_cartamulet"});
           }});
  // No object is named, so each item is found by zone and item: storekey is the
  // spr_flowerbed_storekey enabled above. An item added to the box has to appear in both lists.
  for (const char* item : {"barrelamulet1", "storekey", "cartamulet"}) Get({.item = item, .zone = flowerbed});
}

void SummerCastle::InitRightBox(Zone flowerbed) {
  // One amulet opens this box, so placing it and opening the lid are a single step with no finale.
  // The amulet lands in 0.6 seconds, rests for 0.3, and then the lid moves.
  Use({.item = "staramulet",
       .zone = flowerbed,
       .needs = {"use_pet3"},
       .play = InOrder({Places("spr_flowerbed_amulet3", {.from = {-20, 20}, .seconds = 0.6, .scale = 1.1}),
                        Waits(0.3), Plays("anm_flowerbed_open_right")}),
       .loc = [this] { Delete({"spr_summercastle_flowerbed_cover2"}); },
       .zz =
           [this] {
             Delete({"spr_flowerbed_box_cover2", "anm_flowerbed_open_right"});
             Enable({"spr_flowerbed_barrelamulet3"});
           }});
  // Fit takes its refusal as a field; for a lone Use it is tied to the drop place by name.
  Refuse({.places = {"obj_flowerbed_use_staramulet"},
          .sound = "aud_xx_metal_plate",
          .play = Shakes("spr_flowerbed_box_cover2", LID_RATTLE)});
  Get({.item = "barrelamulet3", .zone = flowerbed});
}

void SummerCastle::InitStore() {
  const Zone store = AddZone({.name = "store", .emptied_when = {"get_button2"}, .close = [this] {
                                level.notes.NoteScaleClose("spr_store_letter");
                              }});
  Use({.item = "cloth",
       .zone = store,
       .item_stays = true,
       .animation = "anm_store_clotch",
       .loc = [this] { Delete({"spr_summercastle_store_grime"}); },
       .zz = [this] { Enable({"spr_store_boxamulet2"}); }});
  Get({.item = "boxamulet2", .zone = store, .mirror = {"spr_summercastle_store_amul2"}});

  InitStoreDoors(store);
  Get({.item = "scissorspart", .zone = store, .mirror = {"spr_summercastle_store_scissors"}});

  // The ring comes from the barrel on the shore, and the button it frees goes back there to the
  // saddlebag. The player therefore has to return to this store after the shore has opened.
  Use({.item = "ring",
       .zone = store,
       .needs = {"use_storekey"},
       .item_stays = true,
       .animation = "anm_store_ring",
       .zz = [this] {
         Reveal({"spr_store_hole"});
         Enable({"spr_store_button2"});
       }});
  Get({.item = "button2", .zone = store, .mirror = {"spr_summercastle_store_button"}});
}

void SummerCastle::InitStoreDoors(Zone store) {
  // Each key holds a time, a curve and an offset: the door is at 0, reaches way at 0.2 seconds and
  // is back at 0 by 0.4. With -1 for one door and 1 for the other, they strain in opposite
  // directions.
  const auto rattle = [this](const char* door, double way) {
    return AnimatesBy(door, Track::POS_X, {{0, SMOOTH, 0}, {0.2, SMOOTH, way}, {0.4, SMOOTH, 0}});
  };
  Use({.item = "storekey",
       .zone = store,
       .loc = [this] { Reveal({"spr_summercastle_store_open"}); },
       .zz =
           [this] {
             Delete({"spr_store_door_1", "spr_store_door_2", "spr_store_over_back"});
             // The place for the ring is enabled only with the doors gone, which agrees with
             // use_storekey in the needs of that step.
             Enable({"obj_store_use_ring", "spr_store_letter", "spr_store_scissorspart"});
           }});
  Refuse({.places = {"obj_store_use_storekey"},
          .sound = "aud_xx_store_door",
          .play = Together({rattle("spr_store_door_1", -1), rattle("spr_store_door_2", 1)})});
}

// Its trunk is shut twice: by a plate, and under that by wire.
void SummerCastle::InitCarriage() {
  const Zone carriage = AddZone({.name = "carriage", .emptied_when = {"use_tongs2"}});
  // Removes the plate and enables the place for the tongs, so the wire cannot be tried while the
  // plate still covers it.
  Use({.item = "cartamulet",
       .zone = carriage,
       .play = InOrder({Places("spr_carriage_amulet", {.from = {-90, 90}, .seconds = 0.9, .scale = 1.1}),
                        Plays("anm_carriage_use_cartamulet", "cower")}),
       .loc = [this] { Reveal({"spr_summercastle_carriage_open"}); },
       .zz =
           [this] {
             Delete({"spr_carriage_cower", "anm_carriage_use_cartamulet"});
             Enable({"obj_carriage_use_tongs"});
           }});
  // The step is named outright and emptied_when must use that name, while the drop place enabled
  // above is still called obj_carriage_use_tongs, without the 2. The tongs come from the drawer
  // under the cage in wintercastle.
  Use({.item = "tongs",
       .name = "use_tongs2",
       .zone = carriage,
       .needs = {"use_cartamulet"},
       .play = Plays("anm_carriage_use_tongs", "open_box"),
       .loc =
           [this] {
             Reveal({"spr_summercastle_carriage_ho"});
             Enable({"gho_summercastle_carthos"});
           },
       // The close-up shuts on the open trunk; what it holds is to be searched from the room.
       .after = [this] { Remark("bbt_carriage_trunk_open"); }});
  // The search spot enabled by the tongs stays until the search is won, so it can be left and
  // entered again.
  Mirror("win_carthos", [this] { Delete({"gho_summercastle_carthos"}); });
}

}  // namespace

std::unique_ptr<Room> MakeSummerCastle(Level& level) { return std::make_unique<SummerCastle>(level); }

}  // namespace game::level1
