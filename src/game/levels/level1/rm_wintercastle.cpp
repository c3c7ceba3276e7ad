// The snowy court before the castle: the sealed gate, the keeper's statue, the pole and the griffin's cage.
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/levels/level1/cage_puzzle.h"
#include "game/levels/level1/level1_inv.h"
#include "game/levels/level1/rooms.h"
#include "game/levels/level1/two_sided_pole.h"
#include "game/services/cursor.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Sets up the winter court: a scene at the window, then close-ups of the gate, statue, pole and
// cage, each a chain of named steps whose finales uncover the next items. Two parts have helpers
// of their own: pole_ knows which side of the pole is shown, and cage_lock_ runs the lock on the
// cage. Gate and pole lead out to puzzles, whose wins come back through Mirror and ShowOnReturn.
// As elsewhere, loc changes the room and zz the close-up, and items from one close-up serve
// another, such as the shovel from the gate at the cage.
class WinterCastle : public ChapterRoom {
 public:
  explicit WinterCastle(Level& level)
      : ChapterRoom(level,
                    {.name = "wintercastle",
                     .way_in = "grove",
                     .decorations = {"anm_wintercastle_frontplane", "anm_gate_trees", "anm_statue_snow",
                                     "anm_cage_pet", "anm_cage_snow", "anm_pole_elements_snow"},
                     .morph = "1_7",
                     .collectible = "1_1"}) {}

 private:
  void InitSteps() override;
  // Reaching the court closes a key task; the next one, enter_castle, is added only after the
  // scene at the window.
  void FirstVisit() override { level.key_tasks.KeyTaskDone(/*runtime=*/true); }

  void InitGrandma();
  void InitGate();
  void InitDoor();
  void InitStatue();
  void InitDragonCover(Zone statue);
  void InitGriffinCover(Zone statue);
  void InitPole();
  void InitElementsSide(Zone pole);
  void InitTimeSide(Zone pole);
  void InitCage();
  void InitGriffin(Zone cage);
  void InitCoinDrawer(Zone cage);

  void ShowOpenDoor();
  void DropPetsCage();

  TwoSidedPole pole_{level};
  bool leaf_pressed_ = false;  // the pillar's close-up was opened by a press on the leaf at its foot
  // Receives *this while the room is still being built. The ChapterRoom base is complete by then,
  // but the steps are not there yet; the lock is tied to its zone later, in InitCage.
  CagePuzzle cage_lock_{level, *this};
};

void WinterCastle::InitSteps() {
  InitGrandma();
  InitGate();
  InitDoor();
  InitStatue();
  InitPole();
  InitCage();
}

void WinterCastle::InitGrandma() {
  const std::string window = "anm_wintercastle_grandma_danger";
  const auto speak = [this] { scene["vid_wintercastle_grandma_danger_lip"].Play(); };
  // Does starts the lip video without waiting for its end, so the voice, the lips and the window
  // animation run together. The lambdas copy the window's name, because the local is gone when
  // they run.
  See({.name = "see_grandma_danger",
       .play = Shows({.action = InOrder({Does(speak), Plays(window)}),
                      .stop = [this, window] { Delete({window}); },
                      .sound = "aud_wintercastle_grannyindanger",
                      .subtitle = "str_sub_grandma_danger_1",
                      .hides_hud = true}),
       .loc = [this] { Delete({"spr_wintercastle_grandma"}); },
       .music = "aud_danger3_mus",
       .diary_page = 2,
       .after = [this] { level.key_tasks.KeyTaskAdd("enter_castle"); }});
}

void WinterCastle::InitGate() {
  const Zone gate = AddZone({.name = "gate",
                             .view = {.frame = ZoneFrame::UNDER_FRAME},
                             .emptied_when = {"use_gatepart1", "use_gatepart2"}});
  // The crop fits the shovel as it stands at the gate, so it is reset when the shovel is taken.
  Get({.item = "shovel",
       .zone = gate,
       .mirror = {"spr_wintercastle_shovel"},
       .play = Does([this] { scene["spr_gate_shovel"].SetCrop({}); })});

  const Placing placing{.from = {-15, -40}, .seconds = 0.9};
  // The refusal shakes the two wings by 1 and -1 sideways, so that they strain against each other.
  const Names crests =
      Fit({.zone = gate,
           .parts = {{"gatepart1", "spr_gate_amulet1", "spr_wintercastle_closed_door_amulet_1", placing},
                     {"gatepart2", "spr_gate_amulet2", "spr_wintercastle_closed_door_amulet_2", placing}},
           .refusal = {
               .sound = "aud_xx_gate",
               .play = Together({Shakes("spr_gate_gates1", {1, 0}), Shakes("spr_gate_gates2", {-1, 0})})}});
  // The puzzle opens by itself at the end, but its gate is enabled in loc as well, so a player who
  // leaves it unsolved can go back in.
  AddFinale({.steps = crests,
             .play = InOrder({Hides({"spr_gate_gates1", "spr_gate_gates2"}), Sounds("aud_open_gate"),
                              Plays("anm_gate_light")}),
             .loc =
                 [this] {
                   Delete({"spr_wintercastle_closed_door"});
                   Enable({"gmg_wintercastle_entrymg"});
                 },
             .after = [this] { Leave("mg_entrymg"); }});
}

// Behind the gate lies the door with the ring lock. It swings open at the first visit after that is solved.
void WinterCastle::InitDoor() {
  // The exit opens as soon as the win is known and does not wait for the door's animation, which
  // is kept apart below. The way to the hall therefore never depends on that animation.
  Mirror("win_entrymg", [this] {
    Delete({"gmg_wintercastle_entrymg"});
    OpenExit("hall");
  });
  // The puzzle ends with a word as the door swings open.
  ShowOnReturn({.win = "win_entrymg",
                .seen = "open_door",
                .play = InOrder({Plays("anm_wintercastle_open_door"),
                                 Does([this] { Remark("bbt_wintercastle_door_open"); })}),
                .loc = [this] { ShowOpenDoor(); }});
}

void WinterCastle::ShowOpenDoor() {
  Delete({"anm_wintercastle_open_door"});
  Reveal({"spr_wintercastle_open_door"});
}

void WinterCastle::InitStatue() {
  const Zone statue = AddZone({.name = "statue",
                               .view = {.frame = ZoneFrame::UNDER_FRAME},
                               .emptied_when = {"get_gatepart1", "get_magicsign1", "get_clockpart2"}});
  Get({.item = "magicamulet",
       .zone = statue,
       .mirror = {"spr_wintercastle_statue_magicamulet"},
       .composite = true});
  InitDragonCover(statue);
  Get({.item = "gatepart1", .zone = statue, .mirror = {"spr_wintercastle_statue_gatepart"}});
  Get({.item = "magicsign1", .zone = statue, .mirror = {"spr_wintercastle_statue_magicsign"}});
  InitGriffinCover(statue);
  Get({.item = "clockpart2", .zone = statue, .mirror = {"spr_wintercastle_statue_clockpart"}});
}

void WinterCastle::InitDragonCover(Zone statue) {
  // The three medallions are dropped as one item, dragonsymbols, yet each is listed in needs by
  // its own get step, together with the amulet that covers their hollows. The old cover is deleted
  // in beg, before the opening animation, or it would show through.
  Use({.item = "dragonsymbols",
       .zone = statue,
       .needs = {"get_dragonsymbol1", "get_dragonsymbol2", "get_dragonsymbol3", "get_magicamulet"},
       .sound = "aud_use_dragonsymbol_wintercastle",
       .animation = "anm_statue_cower_open",
       .beg = [this] { Delete({"spr_statue_cower"}); },
       .loc = [this] { Reveal({"spr_wintercastle_statue_open2"}); },
       .zz =
           [this] {
             Enable({"spr_statue_gatepart1", "spr_statue_magicsign1"});
           }});
  // While the amulet lies over the hollows, that is what stops the medallions; once it is taken, what is
  // missing is the medallions themselves.
  Refuse({.places = {"obj_statue_use_dragonsymbols"},
          .remark = "bbt_statue_use_dragonsymbol1",  // what the medallions take back once they are in
          .rule =
              [this] {
                return std::string(Done("get_magicamulet") ? "bbt_statue_use_dragonsymbol1"
                                                           : "bbt_statue_amulet_over_hollows");
              },
          .sound = "aud_xx_stone_elements",
          .play = Shakes("spr_statue_cower", {0, 1}),
          .locks = false});
}

void WinterCastle::InitGriffinCover(Zone statue) {
  const std::string cover = "spr_statue_cower_2";
  // The two wings come in from mirrored sides, x at -15 and 15, at the same height and pace.
  const auto from = [](double x) { return Placing{.from = {x, 25}, .seconds = 0.9}; };
  const Names wings =
      Fit({.zone = statue,
           .parts = {{"griffinsymbol1", "spr_statue_wing_1", "spr_wintercastle_statue_piece1", from(-15)},
                     {"griffinsymbol2", "spr_statue_wing_2", "spr_wintercastle_statue_piece2", from(15)}},
           .refusal = {.remark = "bbt_statue_use_dragonsymbol",
                       .sound = "aud_xx_stone_elements",
                       .play = Shakes(cover, {0, 1}),
                       .locks = false}});
  // The placed wings have mirrors in the room too, and loc removes them along with the shut cover,
  // as the open picture replaces all three.
  AddFinale({.steps = wings,
             .play = InOrder(
                 {Sounds("aud_open_griffins_hide"), Deletes({cover}), Plays("anm_statue_cower_2_open")}),
             .loc =
                 [this] {
                   Delete({"spr_wintercastle_statue_piece1", "spr_wintercastle_statue_piece2"});
                   Reveal({"spr_wintercastle_statue_open"});
                 },
             .zz =
                 [this, cover] {
                   Delete({cover, "anm_statue_cower_2_open"});
                   Enable({"spr_statue_clockpart2"});
                 }});
}

void WinterCastle::InitPole() {
  const Zone pole = AddZone({.name = "pole",
                             .enter = [this] { pole_.Open(); },
                             .open =
                                 [this] {
                                   Tutor(TutorialPage::TWO_SIDED_ZONE);
                                   // The exchange stands first in the test, so the flag is cleared
                                   // on each opening, even when the later conditions fail.
                                   // Otherwise an old press on the leaf could take it during some
                                   // later, ordinary opening. After a press the flag reads true
                                   // once, and if the time side shows and the leaf is still there,
                                   // it is taken.
                                   if (std::exchange(leaf_pressed_, false) && pole_.Shows(PoleSide::TIME) &&
                                       !Done("get_roadsignpart1"))
                                     Start("get_roadsignpart1");
                                 }});
  // Comes before the two sides, which hand their steps to the pole through AddSteps.
  pole_.Init();
  InitElementsSide(pole);
  InitTimeSide(pole);
}

void WinterCastle::InitElementsSide(Zone pole) {
  const std::string door = "spr_pole_elements_door";
  // The pole has two sides in one close-up, so the place counts only while the elements side is
  // shown, and enter turns the pole to that side.
  Use({.item = "elementamulet",
       .zone = pole,
       .place_guard = [this] { return pole_.Shows(PoleSide::ELEMENTS); },
       .enter = [this] { pole_.Open(PoleSide::ELEMENTS); },
       .play =
           InOrder({Places("spr_pole_elements_amulet", {.from = {100, -50}, .scale = 1, .fade = 0.3}),
                    Waits(0.2), Fades("spr_pole_elements_clips1", 1),
                    Together({Fades("spr_pole_elements_clips1", 0), Fades("spr_pole_elements_clips2", 1)}),
                    Together({Fades(door, 0), Fades(door + "_open", 1), Fades(door + "_open_shadow", 1)})}),
       .zz =
           [this, door] {
             Delete({door});  // at alpha 0 it would still take the presses meant for what it hid
             Enable({"spr_pole_magicsign2", "spr_pole_chestamulet1"});
           }});
  Refuse({.places = {"obj_pole_use_elementamulet"},
          .sound = "aud_xx_metal_amulet",
          .play = Shakes(door, {2, -2}, 0.1)});

  Get({.item = "pennantpiece1", .zone = pole});
  Get({.item = "magicsign2", .zone = pole});
  Get({.item = "chestamulet1", .zone = pole});
  // The use of the amulet need not be listed here, as the sign and the chest amulet are enabled
  // only by it. With this side empty, the arrows go and the pole turns to the time side.
  AddFinale({.steps = {"get_pennantpiece1", "get_magicsign2", "get_chestamulet1"},
             .zz = [this] { Delete({"obj_pole_arrows"}); },
             .after = [this] { pole_.Turn(); }});
  pole_.AddSteps(PoleSide::ELEMENTS,
                 {"use_elementamulet", "get_pennantpiece1", "get_magicsign2", "get_chestamulet1"});
}

void WinterCastle::InitTimeSide(Zone pole) {
  Get({.item = "roadsignpart1", .zone = pole, .mirror = {"spr_wintercastle_pole_object"}});
  // The leaf drawn at the pillar's foot takes a press of its own: the close-up opens on the side where the
  // leaf lies, and the leaf is taken from there, in sight.
  const Object leaf = scene["spr_wintercastle_pole_object"];
  leaf.SetInput(true).OnPress([this] {
    // Set before Open, because the zone's open callback reads it; set afterwards, it could come
    // too late for this opening.
    leaf_pressed_ = true;
    pole_.Open(PoleSide::TIME);
  });
  level.cursor.ShowOnHover(leaf, CURSOR_GET);
  // The close-up is given up for good: loc disables its zone and enables the puzzle gate in its
  // place. That is why there is no zz here, and no emptied_when on the zone.
  Use({.item = "timeamulet",
       .zone = pole,
       .place_guard = [this] { return pole_.Shows(PoleSide::TIME); },
       .enter = [this] { pole_.Open(PoleSide::TIME); },
       .play = InOrder({Places("spr_pole_time_amulet", {.from = {-100, -50}, .scale = 1, .fade = 0.3}),
                        Together({Fades("spr_pole_time_door", 0, 0.5, SMOOTH),
                                  Fades("spr_pole_time_open_door", 1, 0.5, SMOOTH),
                                  Fades("spr_pole_time_open_door_shadow", 1, 0.5, SMOOTH)}),
                        Waits(0.3)}),
       .loc =
           [this] {
             Disable({"gzz_wintercastle_pole"});
             Enable({"gmg_wintercastle_superpuzzle1"});
             Delete({"spr_wintercastle_pole_close"});
             Reveal({"spr_wintercastle_pole_open"});
           },
       .after = [this] { Leave("mg_superpuzzle1"); }});
  Refuse({.places = {"obj_pole_use_timeamulet"},
          .sound = "aud_xx_metal_amulet",
          .play = Shakes("spr_pole_time_door", {-2, -2}, 0.1)});
  pole_.AddSteps(PoleSide::TIME, {"get_roadsignpart1", "use_timeamulet"});

  Mirror("win_superpuzzle1", [this] { Delete({"spr_wintercastle_pole_puzzle"}); });
  // The gate outlives the win, which removes only the puzzle's picture. It goes when the watch
  // part has been used, so the place can still be entered until then.
  Mirror("use_magicwatchpart", [this] { Delete({"gmg_wintercastle_superpuzzle1"}); });
}

void WinterCastle::InitCage() {
  // The tongs stand for the griffin and the medallion as well: their drawer takes the coin only
  // after both of those have been taken.
  const Zone cage =
      AddZone({.name = "cage", .emptied_when = {"get_tongs", "get_collect2_obj_3"}, .puzzle = &cage_lock_});
  // The shovel has two uses, so this step carries its own name and lists the other one,
  // use_shovel1. Clearing the snow enables both the lock and the collectible coin.
  Use({.item = "shovel",
       .name = "use_shovel2",
       .zone = cage,
       .returns_from = "spr_cage_shovel",
       .other_uses = {"use_shovel1"},
       .sound = "aud_use_broom_wintercastle",
       .loc = [this] { Delete({"spr_wintercastle_cage_snow"}); },
       .zz =
           [this] {
             Enable({"obj_cage_clk_mg", "spr_cage_collect"});
           }});
  Coin(3, cage);

  // The lock is enabled before its fade, since a disabled object would not show it. In zz it is
  // set to enabled and alpha 1 outright, so the end state does not rest on the animation.
  Click({.name = "clk_cage_mg",
         .zone = cage,
         .area = "obj_cage_clk_mg",
         .sound = "aud_clk_lock",
         .play = InOrder({Does([this] { Enable({"obj_cage_mg"}); }), Fades("obj_cage_mg", 1, 0.5, SMOOTH)}),
         .zz = [this] { scene["obj_cage_mg"].SetEnabled(true).SetAlpha(1); },
         .after =
             [this] {
               cage_lock_.Begin();
               Tutor(TutorialPage::INFO_BUTTON);
             }});
  // Runs while the steps are set up, so the lock is ready before clk_cage_mg can call Begin. The
  // callback holds the room's share of the solved state, the open cage.
  cage_lock_.Init(cage, [this] {
    Delete({"spr_wintercastle_cage_close"});
    Reveal({"spr_wintercastle_cage_open"});
  });

  InitGriffin(cage);
  Get({.item = "dragonsymbol2",
       .zone = cage,
       .mirror = {"spr_wintercastle_cage_dragonsymbol"},
       .piece_of = &DRAGON_SYMBOLS});
  InitCoinDrawer(cage);
}

void WinterCastle::InitGriffin(Zone cage) {
  // The griffin is no inventory item, so name and object are given outright, and inv shows the pet
  // on the HUD where an item would be stored. DropPetsCage is started without waiting, so the
  // little cage falls while the taking animation plays.
  Get({.name = "get_pet",
       .zone = cage,
       .object = "anm_cage_pet2",
       .hint_object = "gfx_cage_pet",
       .mirror = {"spr_wintercastle_cage_pet"},
       .sound = "aud_take_pet",
       .play =
           InOrder({Does([this] { DropPetsCage(); }), Deletes({"anm_cage_pet2"}), Plays("anm_cage_pet_get")}),
       .inv = [this] { level.interface.ShowPet(PetKind::GRIFON, PetStyle::NORMAL); },
       .zz =
           [this] {
             Delete({"anm_cage_pet2", "anm_cage_pet_get"});
           },
       .after =
           [this] {
             level.interface.PetReturn();
             Tutor(TutorialPage::PET);
           }});
}

// The little cage on the HUD falls away.
void WinterCastle::DropPetsCage() {
  // Both tracks use the same times: nothing moves until 0.35 seconds, then over 0.3 seconds the
  // cage drops by 100 and fades from 1 to 0, so it is gone just as the fall ends.
  scene["spr_grifon_lock"]
      .Animate(Track::POS_Y, {{0, SMOOTH, 0}, {0.35, SMOOTH, 0}, {0.65, SMOOTH, 100}})
      .Animate(Track::ALPHA, {{0, SMOOTH, 1}, {0.35, SMOOTH, 1}, {0.65, SMOOTH, 0}});
}

// In the cage's plinth. Its slot shows once the cage is empty.
void WinterCastle::InitCoinDrawer(Zone cage) {
  AddFinale({.steps = {"get_pet", "get_dragonsymbol2"}, .zz = [this] { Enable({"obj_cage_use_coin"}); }});
  // The fade leaves the cover at alpha 0, where it could still catch presses, so zz deletes it
  // before enabling the tongs. They are the ones that cut the wire on the summer carriage.
  Use({.item = "coin",
       .zone = cage,
       .play = InOrder({Plays("vid_cage_use_coin"), Fades("spr_cage_cower", 0)}),
       .loc = [this] { Delete({"spr_wintercastle_cage_cover"}); },
       .zz =
           [this] {
             Delete({"spr_cage_cower"});
             Enable({"spr_cage_tongs"});
           }});
  Refuse({.places = {"obj_cage_use_coin"},
          .sound = "aud_xx_metal_panel",
          .play = Shakes("spr_cage_cower", {-1, 1})});
  Get({.item = "tongs", .zone = cage, .mirror = {"spr_wintercastle_cage_tongs"}});
}

}  // namespace

// WinterCastle is local to this file, so callers get it through this function and know it only as
// a Room.
std::unique_ptr<Room> MakeWinterCastle(Level& level) { return std::make_unique<WinterCastle>(level); }

}  // namespace game::level1
