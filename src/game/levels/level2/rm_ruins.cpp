// The ruins on the island where the heroine falls out of the sky: Grandmother by the fire, a tent, a
// rabbit's hole, and the felled tree that bridges the way down to the pier.
#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/levels/level2/rooms.h"
#include "game/rules/map_flags.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level2 {
namespace {

// What the chapter brings along from the first, in the bar's order.
const Names CARRIED_OVER{"inv_ring_2", "inv_sharpscissors_2", "inv_duster", "inv_file_2", "inv_ballamulet_2"};
constexpr int FIRST_PAGE = 7;
constexpr int ABDUCTION_PAGE = 8;
constexpr Vec2 RABBIT_FED{814, 606};  // in the room, off the amulet, at its carrot

class Ruins : public ChapterRoom {
 public:
  explicit Ruins(Level& level)
      : ChapterRoom(level, {.name = "ruins",
                            .decorations = {"anm_ruins_fire", "anm_ruins_not_fire", "anm_ruins_pers"},
                            .morph = "2_1",
                            .collectible = "2_1"}) {}

 private:
  void InitSteps() override;
  void Visit() override;
  void StartAmbience() override { PlayAmbience(Done("use_bellows") ? "aud_campfire_env" : ""); }

  void InitStart();
  void InitGranny();
  void InitHole();
  void InitEdge();
  void InitTent();
  void InitAmulets(Zone tent);
  void InitCampfire();
  void InitRopeAndPet(Zone campfire);
  void InitFire(Zone campfire);

  void DropSkull();
  Action WobblePitchforkHead() const;

  bool skull_ = false;  // it falls once in a level's run
};

void Ruins::InitSteps() {
  InitStart();
  InitGranny();
  InitHole();
  InitEdge();
  InitTent();
  InitCampfire();
}

void Ruins::Visit() {
  if (Done("beg_level2")) return;
  Complete("beg_level2");
  level.map_flags.AddPageDiary(FIRST_PAGE);
  Remark("bbt_phrase_outro_lvl1");
}

void Ruins::InitStart() {
  level.event_queue.AddSubscriber("beg_level2", [this] {
    level.interface.ShowPet(PetKind::GRIFON, PetStyle::NORMAL);
    for (const std::string& item : CARRIED_OVER) level.interface.InventoryItemAdd(item);
  });
  OnVisited([this] {
    level.map_flags.UpdateMapTime(Season::WINTER);
    level.map_flags.UpdateMapBack(Season::SUMMER);
  });
}

// She has waited by the fire; she has barely said her piece when she is carried off.
void Ruins::InitGranny() {
  const std::vector<Phrase> phrases(3, {.character = "granny", .only_one = true});
  See({.name = "see_granny",
       .hint_object = "obj_ruins_clk_granny_focus",
       .play = InOrder({Talks("granny", phrases, "anm_ruins_pers"),
                        Shows({.video = "vid_ruins_abduction", .sound = "aud_ruins_audaciouskidnapping"})}),
       .loc =
           [this] {
             Delete({"anm_ruins_pers", "spr_ruins_pers_shadow"});
           },
       .music = "aud_danger1_mus",
       .remark = "bbt_phrase_after_abduction",
       .diary_page = ABDUCTION_PAGE,
       .after = [this] { level.key_tasks.KeyTaskAdd("next_island"); }});
}

// The hole under the wall: the rabbit sits on an amulet, and the chest below wants its cap.
void Ruins::InitHole() {
  const Zone hole =
      AddZone({.name = "hole",
               .view = {.frame = ZoneFrame::UNDER_FRAME},
               .emptied_when = {"get_storagesign1", "get_captainstalisman", "get_storagesign3"}});
  scene["spr_hole_light"].Loop(Track::ALPHA, {{0, LINEAR, 1}, {2, LINEAR, 0.4}, {4, LINEAR, 1}});
  scene["spr_hole_branch1"].Loop(Track::ANGLE, {{0, SMOOTH, 0.02}, {1.5, SMOOTH, -0.02}, {3, SMOOTH, 0.02}});
  scene["spr_hole_branch2"].Loop(Track::ANGLE, {{0, SMOOTH, -0.05}, {1, SMOOTH, 0.05}, {2, SMOOTH, -0.05}});

  Get({.item = "storagesign1", .zone = hole, .mirror = {"spr_ruins_hole_storagesign1"}});
  Get({.item = "captainstalisman", .zone = hole, .mirror = {"spr_ruins_hole_captainstalisman"}});

  Use({.item = "carrot",
       .zone = hole,
       .play = Together({Fades("spr_hole_carrot", 1), Plays("anm_hole_rabbit", "use")}),
       .loc =
           [this] {
             Reveal({"spr_ruins_hole_lumbermansamulet3", "spr_ruins_hole_carrot"});
             scene["spr_ruins_hole_rabbit"].SetPos(RABBIT_FED);
           },
       .zz =
           [this] {
             Enable({"spr_hole_lumbermansamulet3"});
             Reveal({"spr_hole_carrot"});
             scene["anm_hole_rabbit"].Play("fed");
           },
       .after = [this] { Remark("bbt_hole_rabbit_fed"); }});
  Get({.item = "lumbermansamulet3", .zone = hole, .mirror = {"spr_ruins_hole_lumbermansamulet3"}});

  Use({.item = "chestelement",
       .zone = hole,
       .play = InOrder({Hides({"spr_hole_cap"}), Plays("anm_hole_use_chestelement")}),
       .loc =
           [this] {
             Delete({"spr_ruins_hole_cap1"});
             Reveal({"spr_ruins_hole_cap2"});
           },
       .zz =
           [this] {
             // The open chest takes the closed one's place.
             Delete({"spr_hole_cap", "anm_hole_use_chestelement", "spr_hole_chest"});
             Reveal({"spr_hole_cap2"});
             Enable({"spr_hole_storagesign3"});
           }});
  Refuse({.places = {"obj_hole_use_chestelement"},
          .sound = "aud_xx_chest_metal",
          .play = AnimatesBy("spr_hole_cap", Track::POS,
                             {{0, LINEAR, Vec2{0, 0}},
                              {0.2, LINEAR, Vec2{-2, 2}},
                              {0.4, LINEAR, Vec2{0, 0}},
                              {0.6, LINEAR, Vec2{-2, 2}},
                              {0.8, LINEAR, Vec2{0, 0}}})});
  Get({.item = "storagesign3", .zone = hole, .mirror = {"spr_ruins_hole_storagesign3"}});
}

// The cliff's edge: an amulet on a ledge that only wings reach, and the tree that will bridge the gap.
void Ruins::InitEdge() {
  const Zone edge = AddZone({.name = "edge",
                             .view = {.frame = ZoneFrame::UNDER_FRAME},
                             .emptied_when = {"use_sharpaxe"},
                             .pre_open = [this] { SignalPet("use_pet5"); }});
  UsePet({.item = "pet5",
          .zone = edge,
          .places = {"obj_edge_use_pet"},
          .sound = "aud_use_pet_ruins",
          .loc = [this] { Delete({"spr_ruins_edge_obj"}); },
          .zz =
              [this] {
                Delete({"spr_edge_lumbermansamulet2_small"});
                Enable({"spr_edge_lumbermansamulet2"});
              },
          .after = Starts("get_lumbermansamulet2")},
         PetKind::GRIFON);
  Get({.item = "lumbermansamulet2", .zone = edge});

  Use({.item = "sharpaxe", .zone = edge, .animation = "anm_edge_axe", .loc = [this] {
         Delete({"spr_ruins_edge_tree"});
         Reveal({"spr_ruins_edge_tree_fall"});
         OpenExit("pier");
       }});
}

// The tent: its flap is laced shut, and behind it lie a carrot, a gear and the lumbermen's sign.
void Ruins::InitTent() {
  const Zone tent = AddZone({.name = "tent",
                             .emptied_when = {"get_carrot", "get_gear1", "use_lumbermansamulet1",
                                              "use_lumbermansamulet2", "use_lumbermansamulet3"},
                             .open = [this] { DropSkull(); },
                             .close = [this] { level.notes.NoteScaleClose("spr_tent_paper"); }});
  Use({.item = "sharpscissors_2",
       .zone = tent,
       .places = {"obj_tent_use_sharpscissors"},
       .sound = "aud_use_sharpscissors_ruins",
       .play = InOrder({Hides({"anm_tent_tent1"}), Plays("anm_tent_use_scissors")}),
       .loc = [this] { Reveal({"spr_ruins_tent_open1"}); },
       .zz =
           [this] {
             Delete({"anm_tent_tent1"});
             Enable({"spr_tent_carrot", "spr_tent_gear1"});
             // What the board said of the laces no longer holds once they are cut.
             level.remarks.Withdraw("bbt_tent_use_lumbermansamulets_wrong");
           },
       .after = [this] { Remark("bbt_tent_laces_cut"); }});
  Refuse({.places = {"obj_tent_use_sharpscissors"},
          .sound = "aud_xx_cloth",
          .play = Plays("anm_tent_tent1", "flutter")});

  // Carrot and gear lie side by side, and each is taken by its own press.
  Get({.item = "carrot", .zone = tent, .mirror = {"spr_ruins_tent_carrot"}});
  Get({.item = "gear1", .zone = tent, .mirror = {"spr_ruins_tent_gear"}});
  InitAmulets(tent);
}

void Ruins::InitAmulets(Zone tent) {
  const Placing placing{.from = {-40, -10}, .seconds = 0.3, .scale = 1, .fade = 0.3};
  const auto amulet = [&](int n) {
    return Sockets::Part{.item = Format("lumbermansamulet{}", n),
                         .picture = Format("spr_tent_amulet{}", n),
                         .mirror = Format("spr_ruins_tent_amul{}", n),
                         .placing = placing,
                         .place = "obj_tent_use_lumbermansamulets"};
  };
  Fit({.zone = tent,
       .needs = {"use_sharpscissors_2"},
       .parts = {amulet(1), amulet(2), amulet(3)},
       .sound = "aud_use_lumbermansamulet1_ruins",
       .refusal = {.remark = "bbt_tent_use_lumbermansamulet", .locks = false},
       .finale = {.play = Sounds("aud_open_chest"), .loc = [this] {
                    Enable({"gho_ruins_tentroom"});
                    Reveal({"spr_ruins_tent_open2"});
                  }}});
  Mirror("win_tentroom", [this] {
    Delete({"gho_ruins_tentroom"});
    Enable({"obj_ruins_clk_tent_done"});
  });
}

// Once the flap is open, a skull may tumble off the tent pole, at most once in a level's run.
void Ruins::DropSkull() {
  if (skull_ || !Done("use_sharpscissors_2")) return;
  if (level.engine.random.Int(1, 6) <= 3) return;
  // It falls while the player goes on: a drop on the board as it tumbles is not refused for it.
  skull_ = true;
  // Down on the ground, it no longer hangs by its string, and says so.
  Run(InOrder({Sounds("aud_fall_bone"), Plays("anm_tent_skull", "skull"), Sets([this] {
                 scene["obj_tent_skull"].OnPress([this] { Remark("bbt_tent_skull_fallen"); });
               })}));
}

// The campfire: amulet 1 lies there from the start; the rest waits for what later rooms give.
void Ruins::InitCampfire() {
  const Zone campfire = AddZone({.name = "campfire",
                                 .view = {.frame = ZoneFrame::UNDER_FRAME},
                                 .emptied_when = {"get_keytohelm"},
                                 .pre_open =
                                     [this] {
                                       if (Done("use_rope")) SignalPet("use_pet6");
                                       if (Done("use_bellows")) PlayAmbience("aud_zz_campfire_env");
                                     },
                                 .close =
                                     [this] {
                                       if (Done("use_bellows")) PlayAmbience("aud_campfire_env");
                                     }});
  Get({.item = "lumbermansamulet1", .zone = campfire, .mirror = {"spr_ruins_campfire_amulet"}});
  InitRopeAndPet(campfire);
  InitFire(campfire);
}

Action Ruins::WobblePitchforkHead() const {
  return AnimatesBy("spr_campfire_pitchforkhead", Track::ANGLE,
                    {{0, LINEAR, 0}, {0.2, LINEAR, 0.02}, {0.4, LINEAR, -0.02}, {0.6, LINEAR, 0}});
}

// Down in the crevice lie a pitchfork's head and a storage sign; tied on, the rope lets the griffin fetch
// them.
void Ruins::InitRopeAndPet(Zone campfire) {
  Use({.item = "rope",
       .zone = campfire,
       .play = Together({Fades("spr_campfire_rope_1", 1), Fades("spr_campfire_rope_3", 1),
                         Fades("spr_campfire_rope_2", 1)}),
       .after = [this] { SignalPet("use_pet6"); }});
  Refuse({.places = {"obj_campfire_use_rope"},
          .sound = "aud_xx_wood_creak_short",
          .play = WobblePitchforkHead()});

  const Names fetched{"spr_campfire_pitchforkhead", "spr_campfire_storagesign"};
  UsePet({.item = "pet6",
          .zone = campfire,
          .places = {"obj_campfire_use_pet"},
          .needs = {"use_rope"},
          .gate_when_done = true,
          .sound = "aud_use_pet2_ruins",
          // What lay in the crevice stays there until the griffin takes it up.
          .play = Together({Plays("anm_campfire_use_pet"), InOrder({Waits(PET_TAKES), Hides(fetched)})}),
          .zz = [this] { Delete({"anm_campfire_use_pet"}); },
          // She says what came up, and that the head waits for a handle found elsewhere: it is no item
          // with a plus of its own.
          .after =
              [this] {
                Start("get_pitchforkhead");
                Start("get_storagesign2");
                Remark("bbt_campfire_pet_fetched");
              }},
         PetKind::GRIFON);
  // Until the rope is tied, the crevice says what it wants first.
  Refuse({.places = {"obj_campfire_use_pet"},
          .rule = [this] { return Done("use_rope") ? "bbt_campfire_use_pet" : "bbt_campfire_use_rope"; },
          .sound = "aud_xx_wood_creak_short",
          .play = WobblePitchforkHead()});

  Get({.item = "pitchforkhead",
       .zone = campfire,
       .flies = "spr_campfire_pitchforkhead_get",
       .mirror = {"spr_ruins_campfire_pitchforkhead"},
       .zz = [this] { Delete({"spr_campfire_pitchforkhead"}); }});
  Get({.item = "storagesign2", .zone = campfire, .object = "spr_campfire_storagesign", .on_press = false});
}

// Planks for a fire, bellows to light it, and the boiler melts the resin off the key to the helm.
void Ruins::InitFire(Zone campfire) {
  Use({.item = "planks",
       .zone = campfire,
       .play = Plays("anm_campfire_planks", "wood"),
       .loc = [this] { Reveal({"spr_ruins_campfire_boards"}); },
       .zz = [this] { Enable({"obj_campfire_use_bellows"}); }});
  Use({.item = "bellows",
       .zone = campfire,
       .needs = {"use_planks"},
       .play = InOrder({Deletes({"anm_campfire_planks"}), Plays("anm_campfire_bellows", "forge")}),
       .loc =
           [this] {
             Delete({"spr_ruins_campfire_boards", "anm_ruins_not_fire"});
             Reveal({"spr_ruins_campfire_fire", "anm_ruins_fire"});
           },
       .zz =
           [this] {
             Delete({"anm_campfire_bellows"});
             Reveal({"anm_campfire_fire"});
             scene["anm_campfire_fire"].Play("burn");
             Enable({"obj_campfire_use_keyinresin2"});
           },
       // The fire says what it is for: the pitch over it, and the key that wants cleaning.
       .after =
           [this] {
             PlayAmbience("aud_zz_campfire_env");
             Remark("bbt_campfire_lit");
           }});
  Use({.item = "keyinresin",
       .zone = campfire,
       .places = {"obj_campfire_use_keyinresin2"},
       .hint_place = "obj_campfire_use_keyinresin",
       .needs = {"use_bellows"},
       .play = Plays("anm_campfire_key", "key"),
       .zz =
           [this] {
             Delete({"anm_campfire_key", "obj_campfire_use_keyinresin"});
             Enable({"spr_campfire_keytohelm"});
           },
       .after = Starts("get_keytohelm")});
  // Once the fire burns, the pot says what it would do with the key in its lump of resin.
  Refuse({.places = {"obj_campfire_use_keyinresin", "obj_campfire_use_keyinresin2"},
          .rule =
              [this] {
                return Done("use_bellows") ? "bbt_campfire_use_keyinresin2" : "bbt_campfire_use_keyinresin";
              },
          .sound = "aud_xx_metal_boil",
          .play = InOrder({Plays("anm_campfire_boiler", "boiler1"),
                           Does([this] { scene["anm_campfire_boiler"].Play("boiler2"); })})});
  Get({.item = "keytohelm", .zone = campfire});
}

}  // namespace

std::unique_ptr<Room> MakeRuins(Level& level) { return std::make_unique<Ruins>(level); }

}  // namespace game::level2
