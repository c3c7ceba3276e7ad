// The castle's great hall: a chained door, a clock, a painted pennant, and two guards before the stairs.
#include <utility>

#include "engine/random.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/level1/pennant_puzzle.h"
#include "game/levels/level1/rooms.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Sets up the hall's steps, puzzles and close-ups, and keeps its view in step with what happens in
// them and beyond. InitSteps registers everything by name; items, drops and presses then drive it.
// The clock yields one of the three signs that free the chained door, while the guards and the
// pennant are separate threads. Sets of similar parts are built in loops whose numbers form both
// item and sprite names, so those names must stay in line. Two flags remember one-time reactions,
// and the pennant puzzle is an object that the room owns.
constexpr double WHISPER_FADE = 0.5;

// Step names for the three signs that InitChainedDoor builds in its loop; the door's close-up
// counts as emptied once all are done. A change to the item names there must be made here too.
const Names SIGNS{"use_magicsign1", "use_magicsign2", "use_magicsign3"};

// Handed to the puzzle when the room is built; the names have to match the steps that InitPennant
// makes from its two strips.
const Names PENNANT_PIECES{"use_pennantpiece1", "use_pennantpiece2"};

class Hall : public ChapterRoom {
 public:
  explicit Hall(Level& level)
      : ChapterRoom(level, {.name = "hall",
                            .way_in = "wintercastle",
                            .decorations = {"spr_watch_light_owl_right", "spr_watch_light_owl_left",
                                            "spr_chaineddoor_light_1", "spr_chaineddoor_light_2",
                                            "spr_chaineddoor_light_3", "anm_chaineddoor_gear4"},
                            .morph = "1_4"}),
        pennant_(level, *this, PENNANT_PIECES) {}

 private:
  void InitSteps() override;
  // Tied to the first visit, so coming back later does not close whatever task is running by then.
  void FirstVisit() override { level.key_tasks.KeyTaskDone(true); }

  void InitSecondFloor();
  void InitChainedDoor();
  void InitGuards();
  void InitClock();
  void InitCuckoo(Zone clock);
  void InitPennant();
  void InitLectern();
  void InitCat();

  void GotoGuards();

  // The zone is given a pointer to this object and its callbacks use it, so it has to live as long
  // as the room does.
  PennantPuzzle pennant_;
  // Set by the first approach to the guards. Like the flag below it is a plain member, false again
  // in each newly made room.
  bool is_guards_close_ = false;
  bool cat_woken_ = false;
};

void Hall::InitSteps() {
  InitSecondFloor();
  InitChainedDoor();
  InitGuards();
  InitClock();
  InitPennant();
  InitLectern();
  InitCat();
}

// The view moves in on the gallery, where an intruder sets the guards and goes into the chamber.
void Hall::InitSecondFloor() {
  const Camera on_gallery{.view = "obj_hall_zoom", .pos = {-435, -42}, .seconds = 0.3};
  // Runs once the camera is on the gallery, so the eye vanishes and the voice starts in close
  // view.
  const auto speak = [this] {
    Delete({"spr_hall_eye"});
    scene["vid_hall_secondfloor_voc"].SetVisible(true).Play();
  };
  // The stop part resets the camera from a copy, since the local one is gone by then. The loc
  // deletes the eye again because speak, which also does so, runs only part way through the play.
  See({.name = "see_second_floor",
       .play = Shows({.animation = "anm_hall_second_floor",
                      .action = ZoomsIn(on_gallery, InOrder({Does(speak), Plays("anm_hall_second_floor")})),
                      .stop = [=, this] { ResetCamera(on_gallery); },
                      .sound = "aud_hall_secondfloor",
                      .subtitle = "str_sub_second_floor_1",
                      .hides = {"obj_hall_gates", "obj_hall_clk_second_floor"},
                      .hides_hud = true}),
       .loc =
           [this] {
             Delete({"spr_hall_eye", "anm_hall_second_floor"});
           },
       .after = [this] { level.key_tasks.KeyTaskAdd("second_floor"); }});
}

void Hall::InitChainedDoor() {
  // One string both starts and stops the loop, so the two calls name the same sound. The stop
  // fades over 0.5 and begins before the zone closes.
  const std::string whispers = SoundPath("aud_whispering_locks");
  const Zone door = AddZone({
      .name = "chaineddoor",
      .view = {.frame = ZoneFrame::NOT_FRAME},
      .emptied_when = SIGNS,
      .pre_open = [this, whispers] { level.audio.PlayAudio(Channel::ENV, whispers, /*loop=*/true); },
      .pre_close = [this, whispers] { level.audio.StopAudio(Channel::ENV, whispers, WHISPER_FADE); },
  });
  Get({.item = "firesymbol", .zone = door, .mirror = {"spr_hall_firesymbol"}});

  // The number is drawn inside the lambda, so each refused drop picks a sound afresh; drawn
  // outside, it would be fixed when the room is set up.
  const Action clank = Does([this] { Sfx(Format("aud_xx_lock{}", level.engine.random.Int(1, 3))); });
  std::vector<Sockets::Part> signs;
  // With n = 2 the item is magicsign2, its gear anm_chaineddoor_gear2, and success deletes
  // spr_hall_door_part2 and spr_chaineddoor_light_2. The lambdas copy n and gear, which do not
  // outlive the pass.
  for (const int n : {1, 2, 3}) {
    const std::string gear = Format("anm_chaineddoor_gear{}", n);
    signs.push_back({.item = Format("magicsign{}", n),
                     .play = Plays(gear, "open"),
                     .loc = [this, n] { Delete({Format("spr_hall_door_part{}", n)}); },
                     .zz =
                         [this, gear, n] {
                           Delete({gear, Format("spr_chaineddoor_light_{}", n)});
                         },
                     .refused = InOrder({clank, Plays(gear, "click")})});
  }
  // When the third sign is in, whichever it is, the chains go and the hidden-object gate appears.
  // Winning that game removes the gate.
  Fit({.zone = door,
       .parts = std::move(signs),
       .finale = {.loc =
                      [this] {
                        Delete({"spr_hall_chaines"});
                        Reveal({"spr_hall_open_door"});
                        Enable({"gho_hall_magichos"});
                      },
                  .after = [this] { Sfx("aud_open_door"); }}});
  Mirror("win_magichos", [this] { Delete({"gho_hall_magichos"}); });
}

void Hall::InitGuards() {
  // The enter hook replaces the usual opening, so that GotoGuards can play the crossing of the
  // halberds first.
  const Zone guards =
      AddZone({.name = "guards", .enter = [this] { GotoGuards(); }, .emptied_when = {"use_forcesign"}});
  // Two mirrors, because the amulet is drawn once for the guards at rest and once for them with
  // halberds crossed.
  Get({.item = "watersymbol",
       .zone = guards,
       .mirror = {"spr_hall_guards_amulet", "spr_hall_guards_amulet_close"}});
  // The guards stand aside in the room's view, after the zone has closed.
  Use({.item = "forcesign",
       .zone = guards,
       .lock = Name(),
       .play = InOrder({Fades("spr_guards_forcesign", 1, 0.2),
                        Fades("spr_guards_forcesign_light", 1, 0.3, SMOOTH), Waits(0.3),
                        Does([this] { CloseSubRoom(); }), Deletes({"anm_hall_guards_close"}),
                        Plays("anm_hall_guards_open")}),
       .loc = [this] {
         // Deletes every earlier pose, so the result is the same whether or not the crossing or
         // the opening has played.
         Delete({"anm_hall_guards", "anm_hall_guards_close", "anm_hall_guards_open"});
         Reveal({"anm_hall_guards2"});
         OpenExit("chamber");
       }});
  Refuse({.places = {"obj_guards_use_forcesign"}, .sound = "aud_xx_guards", .play = Plays("anm_guards_clk")});
}

// The first time that the player comes near, they cross their halberds.
void Hall::GotoGuards() {
  // The zone was added without a view, so its frame and starting point are given here.
  const auto open_zone = [this] {
    level.zoom_zones.GotoSubRoom("zz_guards", {.frame = ZoneFrame::UNDER_FRAME, .start = Vec2{388, 447}});
  };
  // The exchange sets the flag and returns its old value: false on the first approach, which goes
  // on to the animation, and true afterwards, which opens the zone at once.
  if (std::exchange(is_guards_close_, true)) return open_zone();
  Sfx("aud_clk_guards");
  // The resting guards have to go before the crossing plays, or both poses would be drawn
  // together.
  Delete({"anm_hall_guards"});
  Locked(Plays("anm_hall_guards_close"), open_zone);
}

void Hall::InitClock() {
  const Zone clock = AddZone({.name = "watch",
                              .view = {.frame = ZoneFrame::UNDER_FRAME, .end = Vec2{512, 352}},
                              .emptied_when = {"get_picturekey2", "get_collect2_obj_5"}});
  // This chisel is the one that takes the plate off the buried box in the grove.
  Get({.item = "chisel", .zone = clock, .mirror = {"spr_hall_chisel"}});
  Coin(5, clock);

  // Gives the two halves mirrored approaches that differ only in x: from(-40) starts at -40, -40
  // and from(40) at 40, -40.
  const auto from = [](double x) {
    return Placing{.from = {x, -40}, .seconds = 0.8, .scale = 1.4, .fade = 0.3};
  };
  const Names parts =
      Fit({.zone = clock,
           .parts = {{"clockpart1", "spr_watch_amuletclock1", {}, from(-40)},
                     {"clockpart2", "spr_watch_amuletclock2", {}, from(40)}},
           .refusal = {.sound = "aud_xx_watch", .play = Shakes("spr_watch_clockface", {-1, 0})}});
  // The room's view has both from the start, each under a dark hollow.
  Mirror("use_clockpart1", [this] { Delete({"spr_hall_clock_part1"}); });
  Mirror("use_clockpart2", [this] { Delete({"spr_hall_clock_part2"}); });
  // Opening the face uncovers the third magic sign and the works behind it, so the sign for the
  // chained door waits on both clock parts.
  AddFinale({.steps = parts,
             .play = InOrder({Sounds("aud_open_watch"), Plays("anm_watch_clockface_open")}),
             .loc =
                 [this] {
                   Delete({"spr_hall_closed_clock"});
                   Reveal({"spr_hall_open_clock"});
                 },
             .zz =
                 [this] {
                   Delete({"anm_watch_clockface_open"});
                   Reveal({"spr_watch_clockface_open"});
                   Enable({"spr_watch_magicsign3", "obj_watch_works"});
                 }});
  Get({.item = "magicsign3", .zone = clock, .mirror = {"spr_hall_clock_item"}});
  InitCuckoo(clock);
}

// The bird goes in behind its shutters, and comes out with a key in its beak.
void Hall::InitCuckoo(Zone clock) {
  // The key in the beak is only a picture. On success it is deleted, the key that can be taken is
  // enabled in its place, and the after starts taking it without another press.
  Use({.item = "cuckoo",
       .zone = clock,
       .play =
           InOrder({Places("spr_watch_bird", {.from = {0, -20}, .seconds = 0.6, .scale = 1.2, .fade = 0.3}),
                    Waits(0.3), Plays("anm_watch_use_cuckoo"), Plays("anm_watch_bird")}),
       .loc = [this] { Reveal({"spr_hall_bird"}); },
       .zz =
           [this] {
             Delete({"spr_watch_beak_key"});
             Reveal({"anm_watch_bird"});
             Enable({"spr_watch_picturekey2"});
           },
       .after = Starts("get_picturekey2")});
  Refuse({.places = {"obj_watch_use_cuckoo"},
          .sound = "aud_xx_watch_bird",
          .play = Together({Shakes("spr_watch_door_open1", {-1, 0}), Shakes("spr_watch_door_open2", {1, 0}),
                            Shakes("obj_watch_bird", {2.4, 1.5})})});
  Get({.item = "picturekey2", .zone = clock});
}

void Hall::InitPennant() {
  // Passing the puzzle to the zone joins the two, but play begins only from the finale below, when
  // both strips hang.
  const Zone pennant =
      AddZone({.name = "pennant", .emptied_when = {"get_chestamulet2"}, .puzzle = &pennant_});
  std::vector<Sockets::Part> pieces;
  // For n = 1 the strip spr_pennant_pennantpart1 fades in while spr_pennant_pennantpart1_slot
  // fades out, and the zz part then deletes the slot.
  for (const int n : {1, 2}) {
    const std::string piece = Format("spr_pennant_pennantpart{}", n);
    pieces.push_back({.item = Format("pennantpiece{}", n),
                      .mirror = Format("spr_hall_pennant_part{}", n),
                      .play = Together({Fades(piece, 1), Fades(piece + "_slot", 0)}),
                      .zz = [this, piece] { Delete({piece + "_slot"}); }});
  }
  Fit({.zone = pennant,
       .parts = std::move(pieces),
       .finale = {.zz =
                      [this] {
                        // The object that marks the pennant as stuck makes way for the fresco
                        // before Begin is called in the after.
                        Delete({"obj_pennant_stuck"});
                        Enable({"spr_pennant_fresco"});
                      },
                  .after = [this] { pennant_.Begin(); }}});

  // Each strip let go on the other's rod says which rod it wants, rather than that it will not hang there.
  RefuseDrop("pennantpiece1", pennant, "obj_pennant_use_pennantpiece2", "bbt_pennant_red_on_right");
  // The places are crossed on purpose: strip 2 is refused at the rod of strip 1, and the other way
  // round above.
  RefuseDrop("pennantpiece2", pennant, "obj_pennant_use_pennantpiece1", "bbt_pennant_blue_on_left");

  // Gives the puzzle its zone and a callback that swaps the closed picture in the room for the
  // open one.
  pennant_.Init(pennant, [this] {
    Delete({"spr_hall_mg_closed"});
    Reveal({"spr_hall_mg_open"});
  });
  Get({.item = "chestamulet2", .zone = pennant, .mirror = {"spr_hall_mg_win"}});
}

// What happens at the keeper's book shows from across the hall.
void Hall::InitLectern() {
  // These four steps are not registered in this room, which merely follows them. The open book is
  // there between two of them: use_dagger reveals it and get_gargoyletoken deletes it.
  Mirror("use_pet2", [this] { Delete({"spr_hall_ravens"}); });
  Mirror("get_airsymbol", [this] { Delete({"spr_hall_amulet_air"}); });
  Mirror("use_dagger", [this] { Reveal({"spr_hall_open_book"}); });
  Mirror("get_gargoyletoken", [this] { Delete({"spr_hall_open_book", "grm_hall_book"}); });
}

// The cat wakes at the first press, and after that only watches.
void Hall::InitCat() {
  scene["obj_hall_clk_cat"].OnPress([this] {
    // From the second press on, the exchange returns true and only the remark is made, so the
    // waking animation never restarts.
    if (std::exchange(cat_woken_, true)) return Remark("bbt_hall_cat_awake");
    Sfx("aud_clk_cat");
    Remark("bbt_hall_cat");
    // Input stays locked while the cat wakes, and the awake animation takes over in the callback.
    Locked(Plays("anm_hall_cat"), [this] { scene["anm_hall_cat"].Play("awake"); });
  });
}

}  // namespace

std::unique_ptr<Room> MakeHall(Level& level) { return std::make_unique<Hall>(level); }

}  // namespace game::level1
