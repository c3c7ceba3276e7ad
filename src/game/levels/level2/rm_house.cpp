// Tim's house in the village: a chiffonier with a box of dials, a writing desk, a pair of scales, a
// fireplace with a metal door, and the door of Tim's own room, behind which something moves.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/pointer.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/progress.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/level2/chiffonier_puzzle.h"
#include "game/levels/level2/level2_inv.h"
#include "game/levels/level2/rooms.h"
#include "game/rules/hints.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"
#include "game/services/effects.h"
#include "game/services/locks.h"
#include "game/story/chapter_room.h"

namespace game::level2 {
namespace {

const Names GEARS{"use_gear1", "use_gear2", "use_gear3"};
// The works that take any gear, and each socket, which takes only its own.
const Names GEAR_PLACES{"obj_chiffonier_use_gears", "obj_chiffonier_use_gear1", "obj_chiffonier_use_gear2",
                        "obj_chiffonier_use_gear3"};
const Names DESK_PIECES{"use_deskpart_1", "use_deskpart_2"};
// Where the zones open, in the field.
constexpr Vec2 ZONE_CENTRE{512, 364};
// The amulet's base, relative to the zone's centre, and where each piece's pointer must come to rest.
constexpr Vec2 DESK_BASE{125, 125};
constexpr double SEAT_REACH = 40;
// Half a gear socket's width in the chiffonier's close-up, up to the middle of the gap to the next.
constexpr double SOCKET_REACH = 40;
constexpr double CARRIED_DEPTH = 15;  // a piece in the hand, over everything on the desk
constexpr double LIFTED = 1.15;       // and its size then, against its size lying there
// The scales' weights, as they come down into a pan, and which pan that is.
constexpr char WEIGHED[] = "anm_scales_use_plummets";
constexpr char RIGHT_PAN[] = "right_pan";
constexpr double PAN_IN_ROOM = 45;  // either pan's middle, from the beam's pivot, in the room's picture
constexpr double TIPPED = 0.15;     // the beam's angle with the weights in its left pan, as up close

struct DeskPiece {
  std::string step;
  std::string object;
  Vec2 anchor;  // from the base to the pointer's rest
  Vec2 seat;    // in the base, where the seated piece lies: its own half, inside the frame's rim
};
const DeskPiece PIECES[] = {{"use_deskpart_1", "spr_desk_part1", {11, -38}, {-6, 0}},
                            {"use_deskpart_2", "spr_desk_part2", {-23, 0}, {6, 0}}};

class House : public ChapterRoom {
 public:
  explicit House(Level& level)
      : ChapterRoom(level, {.name = "house", .way_in = "village", .morph = "2_5", .collectible = "2_3"}),
        box_(level, *this, [this] { HandOverTo("zz_chiffonier", "gzz_house_chiffonier"); }) {}

 private:
  void InitSteps() override;
  // The task of the village's door is done, and the next, Tim's own door, is set at once, as she says where
  // it is: a task done with none after it would leave the player with nothing to go by.
  void FirstVisit() override {
    level.key_tasks.KeyTaskDone(true, "room");
    Remark("bbt_house_first");
  }

  void InitChiffonier();
  void InitBox(Zone chiffonier);
  void InitDesk();
  void InitDeskPieces(Zone desk);
  void InitScales();
  std::string ScalesRemark() const;
  void TellWeights() const;
  void ShowPanWeighed() const;
  void InitFireplace();
  void InitRoomDoor();
  void InitMotionDoor();

  void DropPiece(const DeskPiece& piece);
  // The gear socket under the pointer in the chiffonier's close-up, 1 to 3, or 0 where there is none.
  int SocketUnderPointer() const;

  level2::ChiffonierPuzzle box_;
  std::map<std::string, Vec2> lies_;  // where each piece lies on the desk until it is seated
  bool gear_elsewhere_ = false;       // the gear going in was let go over another gear's socket
  void SeatPieces() const;
  // Closes the open zone and, once its zoom is out, opens the next from its gate.
  void HandOverTo(const std::string& zone, const std::string& gate) const;
};

void House::InitSteps() {
  scene["spr_fireplace_fire1"].Loop(Track::ALPHA, {{0, LINEAR, 1}, {1, SMOOTH, 0.4}, {2.5, SMOOTH, 1}});
  for (const char* light : {"spr_fireplace_fire2", "spr_desk_light"}) {
    scene[light].Loop(Track::ALPHA, {{0, LINEAR, 1}, {2, SMOOTH, 0.4}, {4, SMOOTH, 1}});
  }
  InitChiffonier();
  InitDesk();
  InitScales();
  InitFireplace();
  InitRoomDoor();
  InitMotionDoor();
}

void House::HandOverTo(const std::string& zone, const std::string& gate) const {
  CloseSubRoom();
  // The zone's closing frees the input lock, not this one.
  Locked("house", Waits(0.55),
         [this, zone, gate] { level.zoom_zones.GotoSubRoom(zone, {.start = scene[gate].ScreenPos()}); });
}

// The chiffonier: three gears set its works going, and the box on top opens to its dials.
void House::InitChiffonier() {
  const Zone chiffonier =
      AddZone({.name = "chiffonier",
               .emptied_when = {"get_plummet1", "get_plummet3", "get_magicscepter", "get_collect2_obj_10"}});
  // She says where the gem belongs: nothing in the house takes it, and the wall it opens lies outside.
  Get({.item = "wallamulet2",
       .zone = chiffonier,
       .mirror = {"spr_house_chiffonier_wallamulet2"},
       .after = [this] { Remark("bbt_chiffonier_wallamulet2"); }});

  for (int n = 1; n <= 3; ++n) {
    const std::string gear = Format("spr_chiffonier_gear{}", n);
    Use({.item = Format("gear{}", n),
         .zone = chiffonier,
         .places = {Format("obj_chiffonier_use_gear{}", n), "obj_chiffonier_use_gears"},
         .keeps_places = true,
         // Let go over another gear's socket, it is refused there: each socket is ringed in its own gear's
         // metal, and a drop is taken where it lands.
         .place_guard =
             [this, n] {
               const int under = SocketUnderPointer();
               return under == 0 || under == n;
             },
         .sound = "aud_use_gear1_house",
         // Let go over its own socket, or on the works between and around them, it glides from the hand to
         // its own.
         .play = Places(gear, {.seconds = 0.5, .scale = 1, .fade = 0.3, .from_hand = true}),
         .beg = [this, gear] { gear_elsewhere_ = !scene[gear].Holds(level.engine.pointer.Position()); },
         .loc = [this, n] { Reveal({Format("spr_house_chiffonier_gear{}", n)}); },
         .after =
             [this, fetch = Starts("get_wallamulet2")] {
               // With sockets still empty she says how many, or, for a gear let go over another's socket,
               // why it went to its own; the last sets the works going for all to see.
               const auto in =
                   std::ranges::count_if(GEARS, [this](const std::string& step) { return Done(step); });
               if (in < std::ssize(GEARS))
                 Remark(gear_elsewhere_ ? "bbt_chiffonier_own_socket"
                                        : Format("bbt_chiffonier_use_gear{}", in + 1));
               fetch();
             }});
  }
  Refuse({.places = GEAR_PLACES, .remark = "bbt_chiffonier_use_gear", .counting = GEARS, .locks = false});
  // The two doors are locked together: a press on either rattles both, and says, as the sockets do, how
  // many gears are still wanted.
  Refuse({.places = {"spr_chiffonier_door1", "spr_chiffonier_door2"},
          .remark = "bbt_chiffonier_use_gear",
          .counting = GEARS,
          .sound = "aud_xx_door_large",
          .play = Together({Shakes("spr_chiffonier_door1", {-2, 0}, 0.2, 1, LINEAR),
                            Shakes("spr_chiffonier_door2", {2, 0}, 0.2, 1, LINEAR)})});
  AddFinale({.steps = GEARS,
             .loc =
                 [this] {
                   if (Done("win_chiffonier")) return;
                   Disable({"gzz_house_chiffonier"});
                   Enable({"gzz_house_chiffonier_box"});
                 },
             .zz =
                 [this] {
                   scene["spr_chiffonier_door1"].SetInput(false);
                   scene["spr_chiffonier_door2"].SetInput(false);
                   Delete(GEAR_PLACES);
                 },
             .after = [this] { HandOverTo("zz_chiffonier_box", "gzz_house_chiffonier_box"); }});
  InitBox(chiffonier);

  Use({.item = "lockelement",
       .zone = chiffonier,
       .needs = {"win_chiffonier"},
       .sound = "aud_use_lockelement_house",
       .play = InOrder(
           {Does([this] { Start("get_magicscepter"); }),
            Together(
                {Places(
                     "spr_chiffonier_handle",
                     {.from = {0, 30}, .seconds = 0.5, .scale = 1, .fade = 0.3, .hold = 0.3, .ease = SMOOTH}),
                 Animates("spr_chiffonier_handle_shadow", Track::ALPHA,
                          {{0, LINEAR, 0}, {0.3, LINEAR, 0}, {0.8, LINEAR, 1}})}),
            Deletes({"spr_chiffonier_close_box"}), Plays("anm_chiffonier_open_box")}),
       .loc = [this] { Reveal({"spr_house_chiffonier_open2"}); },
       .zz =
           [this] {
             Enable({"anm_chiffonier_open_box", "spr_chiffonier_plummet3"});
           }});
  Refuse({.places = {"obj_chiffonier_use_lockelement"},
          .remark = "bbt_chiffonier_use_lockelement",
          .sound = "aud_xx_drawer",
          .play = Shakes("spr_chiffonier_close_box", {0, 2}, 0.2, 1, LINEAR)});

  // Its grip looks like a key's, so she says what it is as she takes it.
  Get({.item = "magicscepter", .zone = chiffonier, .mirror = {"spr_house_scepter"}, .after = [this] {
         Remark("bbt_chiffonier_magicscepter");
       }});
  Get({.item = "plummet1",
       .zone = chiffonier,
       .mirror = {"spr_house_chiffonier_plummet1"},
       .piece_of = &PLUMMETS,
       .after = [this] { TellWeights(); }});
  Get({.item = "plummet3",
       .zone = chiffonier,
       .mirror = {"spr_house_chiffonier_plummet3"},
       .piece_of = &PLUMMETS,
       .after = [this] { TellWeights(); }});
  Coin(10, chiffonier);
}

int House::SocketUnderPointer() const {
  if (level.zoom_zones.GetCurrentSubRoom() != "zz_chiffonier" || level.zoom_zones.IsAnim()) return 0;
  const Vec2 at = level.engine.pointer.Position();
  for (int n = 1; n <= 3; ++n) {
    const Vec2 socket = scene[Format("spr_chiffonier_gear{}", n)].ScreenPos();
    if (std::abs(at.x - socket.x) <= SOCKET_REACH && std::abs(at.y - socket.y) <= SOCKET_REACH) return n;
  }
  return 0;
}

// The box on the chiffonier holds the dials. Their win opens the chiffonier's doors and the way back to it,
// and the view goes back there.
void House::InitBox(Zone chiffonier) {
  box_.Init(AddZone({.name = "chiffonier_box", .puzzle = &box_}), {});
  OnDone(
      "win_chiffonier", chiffonier,
      [this] {
        Reveal({"spr_house_chiffonier_open1"});
        Enable({"gzz_house_chiffonier"});
        Delete({"gzz_house_chiffonier_box"});
      },
      [this] {
        Delete({"spr_chiffonier_door1", "spr_chiffonier_door2", "spr_chiffonier_wall"});
        Reveal({"spr_chiffonier_door1_open", "spr_chiffonier_door2_open"});
        Enable({"spr_chiffonier_magicscepter", "spr_chiffonier_plummet1"});
      });
}

// The writing desk: a drawer without its front, Tim's amulet in pieces on the top, candles and a note.
void House::InitDesk() {
  const Zone desk = AddZone(
      {.name = "desk",
       .view = {.frame = ZoneFrame::UNDER_FRAME},
       .emptied_when = {"use_deskpart_1", "use_deskpart_2", "get_timsamulet", "use_boxpart", "get_gear2"},
       // While both shards still lie about, the desk says at once where they go: they are moved on the desk,
       // not taken into the bag, and the frame they go to is not where the eye first falls.
       .open =
           [this] {
             if (!std::ranges::any_of(DESK_PIECES, [this](const std::string& piece) { return Done(piece); }))
               Remark("bbt_desk_frame");
           },
       .close = [this] { level.notes.NoteScaleClose("spr_desk_paper"); }});
  Use({.item = "boxpart",
       .zone = desk,
       .sound = "aud_use_boxpart_house",
       .play = InOrder({Deletes({"spr_desk_close"}), Plays("anm_desk_open")}),
       .loc = [this] { Reveal({"spr_house_desk_open"}); },
       .zz =
           [this] {
             Delete({"anm_desk_open"});
             Enable({"spr_desk_open", "spr_desk_gear2"});
           }});
  Refuse({.places = {"obj_desk_use_boxpart"},
          .sound = "aud_xx_drawer",
          .play = Shakes("spr_desk_close", {0, 2}, 0.2, 1, LINEAR)});
  Get({.item = "gear2", .zone = desk, .mirror = {"spr_house_desk_gear"}});

  Refuse({.places = {"obj_desk_clk_candles"},
          .remark = "bbt_desk_clk_candles",
          .sound = "aud_xx_candles",
          .play = InOrder({Plays("anm_desk_candles", "click"),
                           Does([this] { scene["anm_desk_candles"].Play("static"); })})});
  InitDeskPieces(desk);
  // The empty frame says what it lacks, as a place does: a press there used to pass in silence.
  Refuse({.places = {"spr_desk_part3"},
          .rule =
              [this] {
                return std::ranges::any_of(DESK_PIECES,
                                           [this](const std::string& piece) { return Done(piece); })
                           ? "bbt_desk_frame_half"
                           : "bbt_desk_frame";
              },
          .locks = false});
  // Whole again, the amulet shows the wing that the wall's last hollow is carved for, and she says so.
  Get({.item = "timsamulet", .zone = desk, .after = [this] { Remark("bbt_desk_timsamulet"); }});
}

void House::InitDeskPieces(Zone desk) {
  for (const DeskPiece& piece : PIECES) {
    lies_[piece.step] = scene[piece.object]->pos;
    HintRecord hint = desk->hint;
    hint.type = HintType::USE;
    hint.inv_obj = piece.object;
    hint.use_place = "spr_desk_part3";
    level.hints.Add(piece.step, std::move(hint));
    OnDone(piece.step, desk, {}, [this] { SeatPieces(); });
    // Taken up, by a drag or a press, a piece says where it goes, and is lifted off the desk in front of all
    // on it: a press that took it up, with the hand still, shows it in hand, not lying where it lay.
    scene[piece.object].On(Event::DRAG_START, [this, &piece] {
      scene[piece.object].SetDepth(CARRIED_DEPTH).SetScale(LIFTED);
      Sfx("aud_get");
      Remark("bbt_desk_carry_part");
    });
    scene[piece.object].On(Event::DROP, [this, &piece] { DropPiece(piece); });
  }
}

// The test is where the pointer comes to rest, not where the piece's picture lies: anywhere on the round
// frame, which takes either shard into its own half, or near its own half just past the rim. A piece that
// misses goes back to where it lay and says where it belongs, so that nothing else on the desk seems to have
// taken it.
void House::DropPiece(const DeskPiece& piece) {
  const Object dropped = scene[piece.object];
  dropped.SetDepth(0).SetScale(1);
  const Vec2 pointer = level.engine.pointer.Position();
  const Vec2 rest = pointer - ZONE_CENTRE - piece.anchor - DESK_BASE;
  if (scene["spr_desk_part3"].Holds(pointer) ||
      (std::abs(rest.x) < SEAT_REACH && std::abs(rest.y) < SEAT_REACH)) {
    // What was said of the shard in hand, or of the frame still empty, is no longer true.
    for (const char* said : {"bbt_desk_carry_part", "bbt_desk_part_missed", "bbt_desk_frame"})
      level.remarks.Withdraw(said);
    Complete(piece.step);
    Sfx("aud_compile_amulet");
    // Set in, it says whether the other is still to come or the amulet is whole.
    Remark(AllDone(DESK_PIECES) ? "bbt_desk_frame_whole" : "bbt_desk_frame_half");
    return;
  }
  dropped.MoveTo(lies_.at(piece.step), 0.25, SMOOTH);
  Remark("bbt_desk_part_missed");
}

// A single piece sits in the base; with both in, the amulet is whole.
void House::SeatPieces() const {
  if (AllDone(DESK_PIECES)) {
    Delete({"spr_desk_part1", "spr_desk_part2", "spr_desk_part3"});
    if (!Done("get_timsamulet")) Enable({"spr_desk_timsamulet"});
    return;
  }
  for (const DeskPiece& piece : PIECES) {
    if (!Done(piece.step)) continue;
    scene[piece.object].SetInput(false).SetDraggable(false).SetPos(piece.seat);
  }
}

// The scales want three weights in their pan; what lies on them must come off first.
void House::InitScales() {
  const Zone scales = AddZone({.name = "scales",
                               .view = {.frame = ZoneFrame::NOT_FRAME},
                               .emptied_when = {"get_demonsmark", "get_collect2_obj_11"}});
  Get({.item = "chestpart1", .zone = scales, .mirror = {"spr_house_scales_chestpart1"}});
  Get({.item = "fireplacesign2", .zone = scales});
  Use({.item = "plummets",
       .zone = scales,
       .needs = {"get_plummet1", "get_plummet2", "get_plummet3"},
       .place_guard =
           [this] {
             return AllDone({"get_chestpart1", "get_fireplacesign2"});
           },
       .sound = "aud_use_plummet1_house",
       .play = InOrder({Deletes({"anm_scales_clk"}), Does([this] {
                          const double middle = scene[WEIGHED].ScreenPos().x;
                          level.progress.EditRecord("use_plummets")[RIGHT_PAN] =
                              level.engine.pointer.Position().x > middle;
                          ShowPanWeighed();
                        }),
                        Plays(WEIGHED)}),
       .loc =
           [this] {
             Reveal({"spr_house_scales_plummet1"});
             ShowPanWeighed();
           },
       .zz =
           [this] {
             Enable({WEIGHED, "spr_scales_demonsmark"});
             ShowPanWeighed();
           },
       .after = [this] { Remark("bbt_scales_balanced"); }});
  Refuse({.places = {"obj_scales_use_plummets"},
          .rule = [this] { return ScalesRemark(); },
          .sound = "aud_xx_metal_mech",
          .play = Plays("anm_scales_clk")});
  Get({.item = "demonsmark", .zone = scales});
  Coin(11, scales);
}

// The weights lie in the pan they were dropped on: for the right one the scales, the same either way round,
// are drawn the other way round, so that its pan dips first.
void House::ShowPanWeighed() const {
  const bool right = level.progress.Record("use_plummets").Get(RIGHT_PAN).IsSet();
  // What lies on them is turned back, so that it still reads the right way round.
  for (const char* flipped : {WEIGHED, "spr_scales_weights", "spr_scales_demonsmark"})
    scene[flipped].SetScale(Vec2{right ? -1.0 : 1.0, 1.0});
  scene["spr_house_scales_plummet1"].SetX(right ? PAN_IN_ROOM : -PAN_IN_ROOM);
  if (Done("use_plummets")) scene["spr_house_scales_beam"].SetAngle(right ? -TIPPED : TIPPED);
}

// What the scales still lack: their own pan cleared, then the whole set of three weights.
std::string House::ScalesRemark() const {
  if (!AllDone({"get_chestpart1", "get_fireplacesign2"})) return "bbt_scales_cluttered";
  const auto held = std::ranges::count_if(Names{"get_plummet1", "get_plummet2", "get_plummet3"},
                                          [this](const std::string& step) { return Done(step); });
  return held == 0 || held == 3 ? "bbt_scales_clear" : Format("bbt_scales_weights{}", held);
}

// A weight taken says how many of the set she holds now.
void House::TellWeights() const {
  const auto held = std::ranges::count_if(Names{"get_plummet1", "get_plummet2", "get_plummet3"},
                                          [this](const std::string& step) { return Done(step); });
  Remark(Format("bbt_scales_weights{}", held));
}

// The fireplace: a metal door with two sign-shaped hollows, and a fire box above the grate.
void House::InitFireplace() {
  const Zone fireplace = AddZone({.name = "fireplace",
                                  .view = {.frame = ZoneFrame::UNDER_FRAME},
                                  .emptied_when = {"get_chestpart2", "get_plummet2"}});
  const auto sign = [](int n, const char* item) {
    return Sockets::Part{.item = item,
                         .picture = Format("spr_fireplace_fireplacesign{}", n),
                         .mirror = Format("spr_house_fireplace_amul{}", n),
                         .placing = {.seconds = 0.3, .scale = 1, .fade = 0.3},
                         .place = "obj_fireplace_use_fireplacesign"};
  };
  const Keys shut{{0, LINEAR, 1}, {0.4, LINEAR, 1}, {0.7, LINEAR, 0}};
  const Keys open{{0, LINEAR, 0}, {0.4, LINEAR, 0}, {0.7, LINEAR, 1}};
  Fit({.zone = fireplace,
       .parts = {sign(1, "fireplacesign"), sign(2, "fireplacesign2")},
       .sound = "aud_use_fireplacesign_house",
       .refusal = {.rule = [] { return std::string("bbt_fireplace_use_fireplacesign"); },
                   .sound = "aud_xx_metal_door_smal",
                   .play = Shakes("spr_fireplace_door", {0, 2}, 0.2, 1, LINEAR)},
       // The tiles swing away with the door that they are set in, and leave the way in clear.
       .finale = {.play = Together({Sounds("aud_open_metal_cabinet"),
                                    Animates("spr_fireplace_door", Track::ALPHA, shut),
                                    Animates("spr_fireplace_fireplacesign1", Track::ALPHA, shut),
                                    Animates("spr_fireplace_fireplacesign2", Track::ALPHA, shut),
                                    Animates("spr_fireplace_door_open", Track::ALPHA, open)}),
                  .loc =
                      [this] {
                        Delete({"spr_house_fireplace_amul1", "spr_house_fireplace_amul2"});
                        Reveal({"spr_house_fireplace_open1"});
                      },
                  .zz =
                      [this] {
                        Delete({"spr_fireplace_door", "spr_fireplace_fireplacesign1",
                                "spr_fireplace_fireplacesign2"});
                        Delete({"spr_fireplace_door2_latched"});
                        Enable({"spr_fireplace_door_open", "spr_fireplace_chestpart2",
                                "obj_fireplace_clk_fireplace"});
                      },
                  // The fire box's latch ran up behind the door: it gives with it, and says so.
                  .after = [this] { Remark("bbt_fireplace_firebox_free"); }}});
  Click({.name = "clk_fireplace",
         .zone = fireplace,
         .sound = "aud_clk_fire_box",
         .play = Together({Fades("spr_fireplace_door2", 0, 0.3, SMOOTH),
                           Fades("spr_fireplace_door2_open", 1, 0.3, SMOOTH)}),
         .loc = [this] { Reveal({"spr_house_fireplace_open2"}); },
         .zz =
             [this] {
               Delete({"spr_fireplace_door2"});
               Enable({"spr_fireplace_door2_open", "spr_fireplace_plummet2"});
               // Its latch gave, and now it is open: the word of the latch is spent.
               level.remarks.Withdraw("bbt_fireplace_firebox_free");
             }});
  Get({.item = "chestpart2", .zone = fireplace, .mirror = {"spr_house_fireplace_chestpart"}});
  Get({.item = "plummet2",
       .zone = fireplace,
       .mirror = {"spr_house_fireplace_plummet2"},
       .piece_of = &PLUMMETS,
       .after = [this] { TellWeights(); }});
}

// The door of Tim's room: its symbol sets off the door's lock, and once that is solved it swings open.
void House::InitRoomDoor() {
  const Zone roomdoor = AddZone(
      {.name = "roomdoor", .view = {.frame = ZoneFrame::NOT_FRAME}, .emptied_when = {"use_doorsymbol"}});
  Use({.item = "doorsymbol",
       .zone = roomdoor,
       .sound = "aud_use_doorsymbol_house",
       .play = Together({Fades("spr_roomdoor_doorsymbol", 1),
                         Animates("spr_roomdoor_close", Track::ALPHA,
                                  {{0, LINEAR, 1}, {0.5, LINEAR, 1}, {0.8, LINEAR, 0}})}),
       // The door stays shut in the room until the bars behind it are out of the way.
       .loc = [this] { Enable({"gmg_house_doorroom"}); },
       .after = [this] { Leave("mg_doorroom"); }});
  Refuse({.places = {"obj_roomdoor_use_doorsymbol"},
          .sound = "aud_xx_junk_metal",
          .play = Shakes("spr_roomdoor_close", {0, 2}, 0.2, 1, LINEAR)});

  Mirror("win_doorroom", [this] {
    Delete({"gmg_house_doorroom"});
    OpenExit("timsroom");
  });
  // The shut door gives way to its leaf, which swings in on Tim's room: nothing is missing from the frame
  // meanwhile.
  ShowOnReturn(
      {.win = "win_doorroom",
       .seen = "opn_door",
       .play = InOrder({Deletes({"spr_house_roomdoor_close"}),
                        Does([this] { Reveal({"anm_house_open_door2"}); }), Plays("anm_house_open_door"),
                        Sounds("aud_open_timsroom_door"), Does([this] { Remark("bbt_roomdoor_open"); })}),
       .loc = [this] {
         Delete({"anm_house_open_door", "spr_house_roomdoor_close"});
         Reveal({"anm_house_open_door2"});
         scene["anm_house_open_door2"].Play("DoAnim");
       }});
}

// A shadow moves across Tim's shut door, and for a moment the house holds its breath.
void House::InitMotionDoor() {
  See({.name = "see_motion_door",
       .play = Shows({.animation = "anm_house_motion_door",
                      .sound = "aud_house_movementbehinddoor",
                      .voiced = false,
                      .hides = {"obj_house_gates"},
                      .hides_hud = true}),
       .loc = [this] { Delete({"anm_house_motion_door"}); },
       .music = "aud_tention3_mus",
       .remark = "bbt_phrase_motion_door",
       // A game that came in before Tim's door was set as the task at once gets it here.
       .after =
           [this] {
             if (!level.key_tasks.Current()) level.key_tasks.KeyTaskAdd("room");
           }});
}

}  // namespace

std::unique_ptr<Room> MakeHouse(Level& level) { return std::make_unique<House>(level); }

}  // namespace game::level2
