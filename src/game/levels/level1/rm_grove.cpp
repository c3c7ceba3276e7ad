// The snowy grove before the castle, where the story starts.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/levels/level1/level1_inv.h"
#include "game/levels/level1/rooms.h"
#include "game/rules/hints.h"
#include "game/rules/notes.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Sets up the snowy first room as a set of named steps, each tying an item, a press or a scene to
// what it plays and what it changes. InitSteps registers them all through the Init methods, and
// Visit and Arrive then set the story going. Progress runs through step names: a step enables
// sprites or drop places that a later one needs, as the shovel does for the chisel. The three
// puzzles in the close-ups feed each other, since the road sign gives up the lockpick for the
// buried box and the box gives up a part for the sign. Changes to the room's view mostly sit in
// loc, and those to a close-up in zz.
class Grove : public ChapterRoom {
 public:
  explicit Grove(Level& level)
      : ChapterRoom(level,
                    {.name = "grove",
                     .decorations = {"anm_grove_midplane", "anm_roadsign_back", "anm_roadsign_bagpart1",
                                     "anm_roadsign_snow", "anm_tree_branch", "anm_tree_snow",
                                     "anm_skeleton_hat", "anm_log_back", "anm_skeleton_branch"},
                     .morph = "1_3"}) {}

 private:
  void InitSteps() override;
  void Visit() override;
  void Arrive() override { Start("see_grove_intro"); }

  void InitIntro();
  void InitCastleScene();
  void InitLetter();
  void InitChest();
  void InitLog();
  void InitTree();
  void InitRoadSign();
  void InitSignCover(Zone sign);
  void InitSkeleton();
  void InitBag(Zone skeleton);
  void InitBuriedBox(Zone skeleton);

  void LiftLetter();
  void UnfoldLetter();
  void FlyToMapButton(Callback done);
  void TutorTorch();
};

// Runs before the steps are played, so that the subscriber, the hidden map button and the black
// tint are in place when Visit and Arrive act on them.
void Grove::InitSteps() {
  InitIntro();
  InitCastleScene();
  InitLetter();
  InitChest();
  InitLog();
  InitTree();
  InitRoadSign();
  InitSkeleton();
}

void Grove::Visit() {
  // The Done check keeps a second visit from completing the step again.
  if (!Done("beg_level1")) Complete("beg_level1");
  // Until the intro has been seen the HUD is taken away with a fade of 0, so it does not flash up
  // over the black room. The intro's after brings it back with a normal fade.
  if (!Done("see_grove_intro")) level.interface.ShowHud(false, 0, /*menu=*/true);
}

void Grove::InitIntro() {
  level.event_queue.AddSubscriber("beg_level1",
                                  [this] { level.interface.ShowPet(PetKind::GRIFON, PetStyle::LOCK); });

  // The room starts black so that nothing shows before the intro lifts it. The handle is captured
  // by value below, because this local is gone when the scene plays.
  const Object room = scene[Name()].SetTint(engine::BLACK);
  // Keys read as time, easing, value: black holds until 0.5, then brightens evenly to full at 2.
  // At 1.25, halfway along the ramp, the tint is 0.5.
  const auto dawn = [room] { room.Animate(Track::TINT, {{0, LINEAR, 0}, {0.5, LINEAR, 0}, {2, LINEAR, 1}}); };
  // The loc stops the tint track before setting white; otherwise a dawn still running could write
  // its own darker value over it.
  See({.name = "see_grove_intro",
       .play = InOrder({Does(dawn), Shows({.video = "vid_grove_intro", .sound = "aud_intro"})}),
       .loc = [room] { room.Stop(Track::TINT).SetTint(engine::WHITE); },
       .remark = "bbt_phrase_after_intro",
       .diary_page = 1,
       .after = [this] { level.interface.ShowHud(true, Interface::WIDGET_FADE_TIME, /*menu=*/true); }});
}

void Grove::InitCastleScene() {
  // One camera serves the whole scene: the close view plays its animation inside ZoomsIn, and the
  // stump creature fades out before the move and back in after it.
  const Camera on_windows{.view = Name(), .pos = {-610, -124}, .scale = 1.75};
  See({.name = "see_actionincastle",
       // The changeling on its stump would float alone at the foot of the close view, its stump below the
       // screen's edge: it keeps out of sight while the view is on the windows.
       .play =
           InOrder({Does([this] { level.audio.StopAllMus(); }), Sounds("aud_clk_castle_windows_shine"),
                    Fades("obj_grove_morph", 0, 0.2), ZoomsIn(on_windows, Plays("anm_grove_actionincastle")),
                    Fades("obj_grove_morph", 1, 0.3)}),
       .loc = [this] { Delete({"anm_grove_actionincastle"}); },
       .music = "aud_quietly1_mus",
       .after =
           [this] {
             // The welcome page goes in as the task's callback instead of being called here, so it
             // comes up when the task calls for it, not on top of the scene's end.
             level.key_tasks.KeyTaskAdd("approach_castle", [this] { Tutor(TutorialPage::WELCOME); });
           }});
}

// The map takes three presses: lift the letter, unfold it, keep it. Only the last is saved.
void Grove::InitLetter() {
  // Alpha and input are switched off together, or an invisible button could still be pressed. The
  // inv part of clk_map turns both back on.
  scene["spr_int_button_map_button"].SetAlpha(0);
  scene["obj_int_button_map_button"].SetInput(false);
  // This step is the third press only. The first two are plain press handlers, so leaving after
  // them and coming back in a new room starts again from the map on the ground.
  Click({.name = "clk_map",
         .area = "obj_grove_letter",
         .hint_object = "spr_grove_map",
         .play = InOrder({Plays("anm_grove_letter", "open_leter_close"),
                          [this](Callback done) { FlyToMapButton(std::move(done)); }}),
         .inv =
             [this] {
               scene["spr_int_button_map_button"].SetAlpha(1);
               scene["obj_int_button_map_button"].SetInput(true);
             },
         .loc =
             [this] {
               Delete({"spr_grove_map"});
               // The torch becomes available only once the map is out of the way, which makes the
               // map the first thing to collect.
               Enable({"spr_grove_torch"});
             },
         .after = [this] { Tutor(TutorialPage::MAP); }});
  // Starts the chain: the map sprite leads to LiftLetter, which hands the next press to
  // UnfoldLetter, which hands the last one to clk_map.
  scene["spr_grove_map"].OnPress([this] { LiftLetter(); });
}

void Grove::LiftLetter() {
  Sfx("aud_take_map");
  // The next handler is set in the callback, after the opening has played, so a fast second press
  // cannot skip a stage.
  Locked(Plays("anm_grove_letter", "open"), [this] {
    // Merely disabled here, since the letter has not been kept yet; clk_map's loc deletes it for
    // good.
    Disable({"spr_grove_map"});
    scene["anm_grove_letter"].Play("open_statick");
    scene["obj_grove_letter"].SetInput(true).OnPress([this] { UnfoldLetter(); });
    // The hint for clk_map pointed at the map sprite, which has just been disabled, so it has to
    // move to the letter.
    MoveHint("clk_map", "obj_grove_letter_hint");
  });
}

void Grove::UnfoldLetter() {
  Sfx("aud_paperzoom");
  Locked(Plays("anm_grove_letter", "open_leter"), [this] {
    scene["anm_grove_letter"].Play("open_leter_statick");
    // Replaces the UnfoldLetter handler on the same object, so the next press keeps the letter
    // instead of unfolding it twice.
    scene["obj_grove_letter"].OnPress(Starts("clk_map"));
  });
}

void Grove::FlyToMapButton(Callback done) {
  Sfx("aud_get_inv_sfx");
  // The callback is passed on to the flight, so the step that waits for it ends when the flight
  // does and not when it starts.
  FlyWithTrail("obj_grove_letter", "spr_int_button_map_button", std::move(done));
}

// Called after both the torch and the flint, since they can be taken in either order. With the
// torch first, get_flint is still missing and nothing happens; the flint then brings up the page.
void Grove::TutorTorch() {
  if (AllDone({"get_torch", "get_flint"})) Tutor(TutorialPage::COMPOSITE_ITEM);
}

void Grove::InitChest() {
  Get({.item = "torch", .composite = true, .after = [this] {
         Tutor(TutorialPage::ZOOM_ZONE);
         TutorTorch();
       }});
  // The lit torch only frees the chest for a press. The press enables the hidden-object gate, and
  // winning that takes the gate away.
  Use({.item = "littorch", .animation = "anm_grove_use_torch", .loc = [this] {
         Enable({"obj_grove_clk_chest"});
       }});
  Click({.name = "clk_chest",
         .sound = "aud_open_chest1",
         .play = Fades("spr_grove_ho", 1, 0.3, SMOOTH),
         .loc =
             [this] {
               Delete({"spr_grove_chest"});
               Enable({"gho_grove_chesthos"});
             },
         .after = [this] { Tutor(TutorialPage::HO_GATE); }});
  // Emptied, it no longer shines.
  Mirror("win_chesthos", [this] { Delete({"gho_grove_chesthos", "spr_grove_ho_light"}); });
}

void Grove::InitLog() {
  const Zone log = AddZone({.name = "log", .emptied_when = {"use_saw"}});
  // Sawn through, the trunk leaves the close-up on the bare road: a word says what that means.
  Use({.item = "saw",
       .zone = log,
       .loc =
           [this] {
             Delete({"spr_grove_log"});
             OpenExit("wintercastle");
           },
       .after = [this] { Remark("bbt_log_sawn"); }});
}

void Grove::InitTree() {
  // The pet is signalled at every opening, but the tutorial page needs a pet in hand that has not
  // yet done its work here.
  const Zone tree = AddZone({.name = "tree", .emptied_when = {"get_dragonsymbol3"}, .pre_open = [this] {
                               SignalPet("use_pet1");
                               if (Done("get_pet") && !Done("use_pet1")) Tutor(TutorialPage::USE_PET);
                             }});
  Get({.item = "bagpart2", .zone = tree, .mirror = {"spr_grove_tree_bagpart"}});
  // The pet's success swaps the symbol in the nest for one that can be taken, and the after then
  // starts taking it, so the player need not press again.
  UsePet({.item = "pet1",
          .zone = tree,
          .zz =
              [this] {
                Delete({"spr_tree_nest_symbol"});
                Enable({"spr_tree_dragonsymbol3"});
              },
          .after = Starts("get_dragonsymbol3")},
         PetKind::GRIFON);
  Get({.item = "dragonsymbol3",
       .zone = tree,
       .mirror = {"spr_grove_tree_dragonpart"},
       .piece_of = &DRAGON_SYMBOLS});
}

void Grove::InitRoadSign() {
  // Opening a close-up proves that the player knows how, so the page on zoom zones is marked as
  // shown before the next one comes up. The sign's own ambience starts before opening, and the
  // call without a name on closing ends it.
  const Zone sign = AddZone({
      .name = "roadsign",
      .view = {.frame = ZoneFrame::UNDER_FRAME},
      .emptied_when = {"get_dragonsymbol1", "get_lockpick", "get_gatepart2", "get_collect2_obj_1"},
      .pre_open = [this] { PlayAmbience("aud_zz_roadsign_env"); },
      .open =
          [this] {
            level.tutorial.TutorialSetShown(TutorialPage::ZOOM_ZONE);
            Tutor(TutorialPage::IN_ZOOM_ZONE);
          },
      .close = [this] { PlayAmbience(); },
  });
  Get({.item = "bagpart1",
       .zone = sign,
       .mirror = {"spr_grove_sign_bagpart1"},
       .inv = [this] { Reveal({"spr_roadsign_bagpart1"}); },
       .zz = [this] { Delete({"anm_roadsign_bagpart1"}); }});
  Get({.item = "dragonsymbol1",
       .zone = sign,
       .mirror = {"spr_grove_sign_dragonpart"},
       .piece_of = &DRAGON_SYMBOLS});
  Coin(1, sign);
  // The cover hides the lockpick and the gate part registered below; its finale enables their
  // sprites.
  InitSignCover(sign);
  Get({.item = "lockpick", .zone = sign});
  Get({.item = "gatepart2", .zone = sign, .mirror = {"spr_grove_sign_gatepart2"}});
}

void Grove::InitSignCover(Zone sign) {
  const std::string cover = "spr_roadsign_cover";
  // The refusal is a plate that barely yields: scale dips from 1 to 0.99 twice, at 0.15 and 0.45,
  // and is back at 1 by 0.6, so repeated tries leave no change in size.
  const Keys give{
      {0, SMOOTH, 1}, {0.15, SMOOTH, 0.99}, {0.3, SMOOTH, 1}, {0.45, SMOOTH, 0.99}, {0.6, SMOOTH, 1}};
  const Placing placing{.from = {-30, -10}};
  // Fit returns the names of its steps, and the finale waits for that list. The parts can go in in
  // either order.
  const Names parts =
      Fit({.zone = sign,
           .parts = {{"roadsignpart1", "spr_roadsign_monogram_1", "spr_grove_sign_part1", placing},
                     {"roadsignpart2", "spr_roadsign_monogram_2", "spr_grove_sign_part2", placing}},
           .refusal = {.sound = "aud_xx_stone_plate",
                       .play = Together({Animates(cover, Track::SCALE, give), Shakes(cover, {0.5, 0.5})})}});
  // The tracks overlap to make one movement. Up to 0.3 the plate sinks to 0.95 and darkens to 0.9;
  // then it slides by 45, 70 until 1.3, staying opaque until 0.6 and fading out over the rest.
  // AnimatesBy takes offsets, hence the start at 0.
  AddFinale(
      {.steps = parts,
       .play = Together(
           {Sounds("aud_slide_stone_plate"),
            Animates(cover, Track::SCALE, {{0, SMOOTH, 1}, {0.3, SMOOTH, 0.95}}),
            Animates(cover, Track::TINT, {{0, SMOOTH, 1}, {0.3, SMOOTH, 0.9}, {1.3, SMOOTH, 0.6}}),
            Animates(cover, Track::ALPHA, {{0, SMOOTH, 1}, {0.6, SMOOTH, 1}, {1.3, SMOOTH, 0}}),
            AnimatesBy(cover, Track::POS, {{0, SMOOTH, 0}, {0.3, SMOOTH, 0}, {1.3, SMOOTH, Vec2{45, 70}}})}),
       .loc = [this] { Delete({"spr_grove_sign_cover"}); },
       .zz =
           [this] {
             Delete({"obj_roadsign_cpor_cover"});
             Enable({"spr_roadsign_lockpick", "spr_roadsign_gatepart2"});
           }});
}

void Grove::InitSkeleton() {
  // Closing the close-up also closes the paper note, which would otherwise stay enlarged with its
  // zone gone.
  const Zone skeleton =
      AddZone({.name = "skeleton",
               .view = {.frame = ZoneFrame::UNDER_FRAME},
               .emptied_when = {"use_bagpart1", "use_bagpart2", "get_flint", "get_clockpart1", "use_shovel1",
                                "get_roadsignpart2", "get_griffinsymbol1", "use_chisel", "use_lockpick",
                                "get_griffinsymbol2", "get_collect2_obj_2"},
               .close = [this] { level.notes.NoteScaleClose("spr_skeleton_paper"); }});
  Coin(2, skeleton);
  InitBag(skeleton);
  InitBuriedBox(skeleton);
}

void Grove::InitBag(Zone skeleton) {
  const Placing placing{.from = {-50, 20}};
  // The halves come from the road sign and the tree, so both of those have to be visited before
  // the bag opens and yields the flint.
  const Names halves =
      Fit({.zone = skeleton,
           .parts = {{"bagpart1", "spr_skeleton_bagamulet1", "spr_grove_skelet_amul1", placing},
                     {"bagpart2", "spr_skeleton_bagamulet2", "spr_grove_skelet_amul2", placing}},
           .refusal = {.sound = "aud_xx_bag", .play = Plays("anm_skeleton_closedbag")}});
  AddFinale({.steps = halves,
             .play = Together({Sounds("aud_bag_open"), Fades("anm_skeleton_closedbag", 0, 0.3, SMOOTH),
                               Fades("spr_skeleton_openedbag", 1, 0.3, SMOOTH)}),
             .loc =
                 [this] {
                   Delete({"spr_grove_skelet_bag"});
                   Reveal({"spr_grove_skelet_openbag"});
                 },
             .zz =
                 [this] {
                   Delete({"anm_skeleton_closedbag"});
                   Enable({"spr_skeleton_flint", "spr_skeleton_clockpart1"});
                 }});
  Get({.item = "flint", .zone = skeleton, .after = [this] { TutorTorch(); }});
  Get({.item = "clockpart1", .zone = skeleton});
}

// Under the snow a box, over its lock a plate.
void Grove::InitBuriedBox(Zone skeleton) {
  // Shared by two refusals, because the box is what rattles both while it lies under snow and once
  // its plate is off.
  const Action rattle_box = Shakes("spr_skeleton_closedbox", {-1, 1}, 0.2);

  // The shovel has a second use, so this step carries a numbered name in place of the plain one
  // taken from the item, and other_uses names the other step.
  Use({.item = "shovel",
       .name = "use_shovel1",
       .zone = skeleton,
       .returns_from = "spr_skeleton_shovel_itm",
       .other_uses = {"use_shovel2"},
       .loc = [this] { Delete({"spr_grove_skelet_snow"}); },
       .zz =
           [this] {
             // Each tool enables the place for the next: shovel, then chisel, then lockpick. The
             // needs lists below repeat that order, so a rename must be made in both.
             Enable({"spr_skeleton_roadsignpart2", "spr_skeleton_griffinsymbol1", "obj_skeleton_use_chisel"});
           }});
  Refuse({.places = {"obj_skeleton_use_shovel"}, .sound = "aud_xx_box", .play = rattle_box});
  // The lit torch gets its own remark here, apart from the general refusal above.
  RefuseDrop("littorch", skeleton, "obj_skeleton_use_shovel", "bbt_skeleton_use_torch_wrong");
  Get({.item = "roadsignpart2", .zone = skeleton, .mirror = {"spr_grove_skelet_obj_2"}});
  Get({.item = "griffinsymbol1", .zone = skeleton, .mirror = {"spr_grove_skelet_obj_1"}});

  // The chisel is found in the hall's clock, so the box cannot be finished before the player has
  // been inside the castle.
  Use({.item = "chisel",
       .zone = skeleton,
       .needs = {"use_shovel1"},
       .animation = "amn_skeleton_use_chiesel",
       .loc = [this] { Delete({"spr_grove_skelet_plate"}); },
       .zz =
           [this] {
             Delete({"spr_skeleton_metalplate"});
             Enable({"obj_skeleton_use_lockpick"});
           }});
  Refuse({.places = {"obj_skeleton_use_chisel"},
          .sound = "aud_xx_metal_pnel1",
          .play = Shakes("spr_skeleton_metalplate", {1, 1})});

  Use({.item = "lockpick",
       .zone = skeleton,
       .needs = {"use_chisel"},
       .animation = "amn_skeleton_use_lockpick",
       .loc = [this] { Reveal({"spr_grove_skelet_openbox"}); },
       .zz =
           [this] {
             // The closed box is swapped for the open one before its symbol can be taken.
             Delete({"spr_skeleton_closedbox"});
             Reveal({"spr_skeleton_openbox"});
             Enable({"spr_skeleton_griffinsymbol2"});
           }});
  Refuse({.places = {"obj_skeleton_use_lockpick"}, .sound = "aud_xx_box", .play = rattle_box});
  Get({.item = "griffinsymbol2", .zone = skeleton});
}

}  // namespace

// Grove is local to this source file, so other code gets the room through this function and sees
// it as a plain Room.
std::unique_ptr<Room> MakeGrove(Level& level) { return std::make_unique<Grove>(level); }

}  // namespace game::level1
