// The treasury behind the central hall's door: an altar that three emblems wake and whose runes must be
// untangled, a chest for the chest key, and a grate whose lever lifts it.
#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/level3/altar_puzzle.h"
#include "game/levels/level3/rooms.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

constexpr char ALTAR[] = "zz_altar3";
constexpr char ALTAR_GATE[] = "gzz_treasury_altar3";
constexpr char WIN[] = "win_altar3";
const Names ALTAR_EMBLEMS{"use_altaremblem1", "use_altaremblem2", "use_altaremblem3"};
constexpr double STIR_PERIOD = 5;

class Treasury : public ChapterRoom {
 public:
  explicit Treasury(Level& level)
      : ChapterRoom(level,
                    {.name = "treasury", .way_in = "centralhall", .morph = "3_6", .collectible = "3_3"}),
        runes_(level, *this, ALTAR_EMBLEMS, [this] { SeeLegend(); }) {}

 private:
  void InitSteps() override;

  void InitAltar();
  void InitChest();
  void InitGrate();
  void SeeLegend();
  Action StirsChest() const;

  AltarPuzzle runes_;
  ActionOwner stirring_;  // while the chest's zone is open
};

void Treasury::InitSteps() {
  InitAltar();
  InitChest();
  InitGrate();
}

// The altar: an eagle emblem on its step, three sockets round the rune board, and behind its doors the
// element amulet and an oval emblem. All three emblems in, the runes wake.
void Treasury::InitAltar() {
  const Zone altar = AddZone({.name = "altar3",
                              .emptied_when = {"get_eagleemblem1", "get_elemamulet_ready", "get_ovelemblem"},
                              .open = [this] { runes_.ZoomedIn(); },
                              .puzzle = &runes_});
  Get({.item = "eagleemblem1", .zone = altar, .mirror = {"spr_treasury_altar_obj"}});
  Get({.item = "elemamulet_ready", .zone = altar, .mirror = {"spr_treasury_altar_obj2"}, .composite = true});
  Get({.item = "ovelemblem", .zone = altar, .mirror = {"spr_treasury_altar_obj1"}});

  std::vector<Sockets::Part> emblems;
  for (int n = 1; n <= 3; ++n) {
    emblems.push_back({.item = Format("altaremblem{}", n),
                       .picture = Format("spr_altar3_altaremblem{}", n),
                       .mirror = Format("spr_treasury_altar_amulet{}", 4 - n),
                       .play = Fades(Format("spr_altar3_altaremblem{}", n), 1)});
  }
  Fit({.zone = altar,
       .parts = std::move(emblems),
       .sound = "aud_use_altaremblem1_treasury",
       // The hollow pressed says which sign is cut into it; a filled one, what the runes still wait for.
       .refusal = {.rule =
                       [this] {
                         const Vec2 hand = level.engine.pointer.Position();
                         for (int n = 1; n <= 3; ++n) {
                           if (!Done(Format("use_altaremblem{}", n)) &&
                               scene[Format("obj_altar3_use_altaremblem{}", n)].Holds(hand))
                             return Format("bbt_altar3_hollow{}", n);
                         }
                         return std::string(
                             std::ranges::any_of(ALTAR_EMBLEMS,
                                                 [this](const auto& step) { return Done(step); })
                                 ? "bbt_altar3_use_altaremblem2"
                                 : "bbt_altar3_use_altaremblem1");
                       },
                   .locks = false},
       .finale = {.play = InOrder({Sounds("aud_binding"), Fades("obj_altar3_mg", 1)}),
                  .loc = [this] { Reveal({"spr_treasury_altar_mmg1"}); },
                  .zz =
                      [this] {
                        Enable({"obj_altar3_mg", "obj_altar3_stones"});
                      },
                  .after = [this] { runes_.Begin(); }}});

  // The runes' win opens the altar's doors on what it keeps, and their board goes with the doors it lay on.
  runes_.Init(altar, [this] {
    Delete({"spr_treasury_altar_closed", "spr_treasury_altar_mmg1"});
    Reveal({"spr_treasury_altar_open"});
  });
  OnDone(WIN, altar, {}, [this] {
    Delete({"obj_altar3_mg", "anm_altar3_paper"});
    Reveal({"spr_altar3_open"});
    Plays("anm_altar3_paper_out").SetEndState();
    Enable({"spr_altar3_elemamulet_ready", "spr_altar3_ovelemblem"});
  });
}

// Once the doors have opened, the legend is told outside the altar. The altar opens again on the doors'
// leaves, which then slide aside on what it keeps; only that is the runes' win.
void Treasury::SeeLegend() {
  CloseSubRoom();
  Shows({.video = "vid_treasury_legend", .sound = "aud_treasury_legend", .stops_ambience = true})([this] {
    level.audio.PlayMusEnv();
    Remark("bbt_phrase_after_legend");
    const Object gate = scene[ALTAR_GATE];
    if (gate.Exists()) level.zoom_zones.GotoSubRoom(ALTAR, {.start = gate.ScreenPos()});
    Delete({"anm_altar3_paper"});
    Reveal(
        {"spr_altar3_open", "anm_altar3_paper_out", "spr_altar3_elemamulet_ready", "spr_altar3_ovelemblem"});
  });
}

// The chest: a second eagle emblem on its lid, and the lock for the chest key. Opened, it is the way into
// the coins that lie inside.
void Treasury::InitChest() {
  const Zone chest = AddZone({.name = "chest",
                              .view = {.frame = ZoneFrame::NOT_FRAME},
                              .emptied_when = {"get_eagleemblem2", "use_chestkey"},
                              .open = [this] { stirring_.Run(StirsChest()); },
                              .close = [this] { stirring_.Stop(); }});
  Get({.item = "eagleemblem2", .zone = chest, .mirror = {"spr_treasury_chest_obj"}});
  Use({.item = "chestkey",
       .zone = chest,
       .play = InOrder(
           {Plays("anm_chest_use_key"), Together({Fades("spr_chest_open", 1), Fades("spr_chest_close", 0)})}),
       .loc =
           [this] {
             Enable({"gho_treasury_chesthos3"});
             Reveal({"spr_treasury_chest_open"});
             Delete({"spr_treasury_chest_closed"});
           },
       .after =
           [this] {
             CloseSubRoom();
             Remark("bbt_phrase_after_chest");
           }});
  Refuse({.places = {"obj_chest_use_chestkey"},
          .sound = "aud_xx_chest_metal1",
          .play = Shakes("spr_chest_close", {0, -2}, 0.2, 1, LINEAR)});
  Mirror("win_chesthos3", [this] { Delete({"gho_treasury_chesthos3"}); });
}

// Something shifts among the coins in the chest every few seconds.
Action Treasury::StirsChest() const {
  return Repeats(Together({Plays("anm_chest_addobj"), Waits(STIR_PERIOD, "zz_chest")}));
}

// The grate: a lever's socket beside it; pulled, the lever lifts the grate on the way to the chain puzzle.
void Treasury::InitGrate() {
  const Zone grate = AddZone({.name = "grate", .emptied_when = {"clk_lever"}});
  Use({.item = "gratelever", .zone = grate, .play = Fades("vid_grate_lever", 1), .zz = [this] {
         Enable({"obj_grate_clk_gratelever"});
         scene["spr_grate_door"].SetInput(false);
       }});
  Refuse({.places = {"spr_grate_door"},
          .remark = "bbt_grate_use_gratelever",
          .sound = "aud_xx_gate1",
          .play = Shakes("spr_grate_door", {0, -2}, 0.2, 1, LINEAR)});
  Click({.name = "clk_lever",
         .zone = grate,
         .area = "obj_grate_clk_gratelever",
         .sound = "aud_clk_lever",
         .play = Together(
             {Plays("vid_grate_lever"),
              Animates("spr_grate_door", Track::POS,
                       {{0, LINEAR, Vec2{66, 34}}, {2, LINEAR, Vec2{66, 34}}, {3, SMOOTH, Vec2{34, -594}}})}),
         .loc =
             [this] {
               Enable({"gmg_treasury_gratemg"});
               Delete({"spr_treasury_grate_door"});
             },
         // The emptied zone closes on its own while the puzzle's room fades in: it goes from sight at once,
         // rather than fade out drawn halfway through its zoom over the puzzle.
         .after =
             [this] {
               scene["zz_grate"].SetVisible(false);
               level.room_switcher.GotoRoom("mg_gratemg");
             }});
  Mirror("win_gratemg", [this] { Delete({"spr_treasury_mg_cover"}); });
  // Emptied, the alcove still answers a press.
  Mirror("get_staffhead", [this] {
    Delete({"gmg_treasury_gratemg", "spr_treasury_mg_obj"});
    Enable({"obj_treasury_grate_empty"});
  });
}

}  // namespace

std::unique_ptr<Room> MakeTreasury(Level& level) { return std::make_unique<Treasury>(level); }

}  // namespace game::level3
