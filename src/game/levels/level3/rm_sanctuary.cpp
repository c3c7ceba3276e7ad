// The sanctuary below the central hall: a force field that the element amulet passes, a cenotaph sealed
// under a wreath's stone, and a totem that wants cleaning, a horn and two wings.
#include "game/interface/int_pet.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/level3/rooms.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

constexpr char PANEL[] = "obj_cenotaph_subzz";
constexpr char RITUAL[] = "anm_sanctuary_darkritual";
constexpr char PORTAL[] = "anm_sanctuary_portal";

class Sanctuary : public ChapterRoom {
 public:
  explicit Sanctuary(Level& level)
      : ChapterRoom(level,
                    {.name = "sanctuary", .way_in = "centralhall", .morph = "3_3", .collectible = "3_2"}) {}

 private:
  void InitSteps() override;
  // The ritual is under way as she comes in: it plays before anything here can be done.
  void Arrive() override {
    if (!Done("see_darkritual")) Start("see_darkritual");
  }

  void InitRitual();
  void InitForceField();
  void InitCenotaph();
  void InitTotem();
  void PopUpPanel() const;
};

void Sanctuary::InitSteps() {
  InitForceField();
  InitCenotaph();
  InitTotem();
  InitRitual();
}

// The dark ritual is played in the room itself: the view closes in on the altar, the figures chant, and the
// view draws back. A skip puts the view back at once, and nothing of the ritual runs after it.
void Sanctuary::InitRitual() {
  const Camera camera{.view = Name(), .pos = {-145, -75}, .scale = 1.7, .seconds = 0.3};
  See({.name = "see_darkritual",
       .play = Shows({.action = ZoomsIn(camera, InOrder({Hides({PORTAL}), Plays(RITUAL)})),
                      .stop =
                          [this, camera] {
                            ResetCamera(camera);
                            Delete({RITUAL});
                            Reveal({PORTAL});
                          },
                      .sound = "aud_sanctuary_ominousritual",
                      .voiced = false,
                      .hides = {"obj_sanctuary_gates"},
                      .hides_hud = true,
                      .stops_ambience = true}),
       .loc = [this] { Delete({RITUAL}); },
       .music = "aud_tention3_mus",
       .after = [this] { PlayAmbience(); }});
}

// The force field: a spiral emblem caught in it, and the socket where the finished amulet takes the
// heroine through.
void Sanctuary::InitForceField() {
  const Zone field = AddZone({.name = "forcefield",
                              .view = {.frame = ZoneFrame::UNDER_FRAME},
                              .emptied_when = {"get_spiralemblem", "use_magicelemamulet1"}});
  Get({.item = "spiralemblem", .zone = field, .mirror = {"spr_sanctuary_forcefield_amul"}});
  Use({.item = "magicelemamulet",
       .name = "use_magicelemamulet1",
       .zone = field,
       .item_stays = true,
       .play = Plays("anm_forcefield_teleportation"),
       .loc =
           [this] {
             Delete({"gzz_sanctuary_forcefield"});
             OpenExit("stonehall");
           },
       .after = [this] { Leave("rm_stonehall"); }});
}

// The cenotaph: a stone that the wreath lifts off the sword and shield and the air sign, and a little panel
// with the wave symbol on a ledge that only the griffin reaches.
void Sanctuary::InitCenotaph() {
  const Zone cenotaph =
      AddZone({.name = "cenotaph",
               .view = {.frame = ZoneFrame::UNDER_FRAME},
               // The stone hall needs the sword and shield, and the way back is shut once the amulet has
               // teleported: nothing is left behind here.
               .emptied_when = {"get_wavesymbol", "get_swordandshield", "get_airsign", "get_collect2_obj_21"},
               .pre_open = [this] { SignalPet("use_pet10"); },
               // The ledge shows while the wave symbol lies there, also in a game left while the griffin
               // went for it.
               .open =
                   [this] {
                     if (!Done("get_wavesymbol")) PopUpPanel();
                   },
               .close =
                   [this] {
                     if (!Done("get_wavesymbol")) scene[PANEL].SetScale(Vec2{0, 1});
                   }});

  UsePet({.item = "pet10",
          .zone = cenotaph,
          .places = {"obj_cenotaph_subzz_use_pet"},
          .gate_guard = [this] { return Done("see_darkritual"); },
          .animation = "anm_cenotaph_subzz_use_pet",
          .zz =
              [this] {
                Delete({"spr_cenotaph_subzz_wavesymbol_far"});
                Enable({"spr_cenotaph_subzz_wavesymbol"});
              },
          .after = Starts("get_wavesymbol")},
         PetKind::GRIFON);
  // The ledge stays in view, empty, once the symbol is taken from it: it is part of the wall.
  Get({.item = "wavesymbol", .zone = cenotaph, .object = "spr_cenotaph_subzz_wavesymbol", .zz = [this] {
         Delete({"spr_cenotaph_subzz_wavesymbol_high", "obj_cenotaph_subzz_use_pet", "spr_cenotaph_wave"});
         scene[PANEL].SetScale(1);
       }});

  Use({.item = "wreath",
       .zone = cenotaph,
       .play = InOrder({Hides({"spr_cenotaph_stone"}), Plays("anm_cenotaph_open_stone")}),
       // In the room the stone is gone too, and the cenotaph shows open.
       .loc =
           [this] {
             Delete({"spr_sanctuary_cenotaph_stone"});
             Reveal({"spr_sanctuary_cenotaph_open"});
           },
       .zz =
           [this] {
             Delete({"spr_cenotaph_stone", "anm_cenotaph_open_stone"});
             Enable({"spr_cenotaph_swordandshield", "spr_cenotaph_airsign"});
           }});
  Get({.item = "swordandshield", .zone = cenotaph, .mirror = {"spr_sanctuary_cenotaph_swordandshield"}});
  // The sign and the sword and shield come away together, as the wreath brings the chest key: the stone
  // hall's duel needs them, and there is no coming back here once the amulet has teleported.
  Get({.item = "airsign",
       .zone = cenotaph,
       .mirror = {"spr_sanctuary_cenotaph_airsign"},
       .play = Does(Starts("get_swordandshield"))});
  Coin(21, cenotaph);
}

// Grows the panel out of nothing as the zone opens, sliding in from the left.
void Sanctuary::PopUpPanel() const {
  scene[PANEL].SetScale(Vec2{0, 0});
  Locked(Together({Animates(PANEL, Track::SCALE, {{0, LINEAR, 0.0}, {0.3, SMOOTH, 1.05}, {0.4, LINEAR, 1.0}}),
                   AnimatesBy(PANEL, Track::POS_X, {{0, LINEAR, -100.0}, {0.4, SMOOTH, 0.0}})}));
}

// The totem: dust to brush away, a horn's socket over a compartment, and a niche behind a cover that two
// wings open.
void Sanctuary::InitTotem() {
  const Zone totem = AddZone({.name = "totem",
                              .view = {.frame = ZoneFrame::NOT_FRAME},
                              .emptied_when = {"get_altaremblem2", "get_watersign", "get_collect2_obj_22"}});
  Use({.item = "brush",
       .zone = totem,
       .place_guard = [this] { return Done("see_darkritual"); },
       .loc = [this] { Delete({"spr_sanctuary_totem_dust"}); },
       .zz =
           [this] {
             Enable({"obj_totem_use_horn", "obj_totem_use_wing1", "obj_totem_use_wing2",
                     "obj_totem_clk_niche", "obj_totem_compartment_shut"});
             scene["anm_totem_cloth"].SetActive(true);
           }});

  // Until the ritual has been seen, the dust points at the archway, where it stirs, rather than at the brush.
  Refuse({.places = {"obj_totem_use_brush"},
          .rule =
              [this] { return Done("see_darkritual") ? "bbt_totem_use_brush" : "bbt_totem_use_brush_early"; },
          .locks = false});
  Use({.item = "horn",
       .zone = totem,
       .needs = {"use_brush"},
       .play = Plays("anm_totem_use_horn"),
       .loc =
           [this] {
             Reveal({"spr_sanctuary_totem_horn", "spr_sanctuary_totem_hole2"});
           },
       .zz =
           [this] {
             Delete({"anm_totem_click_horn", "obj_totem_compartment_shut"});
             Reveal({"spr_totem_horn", "spr_totem_horn_shadow", "gfx_totem_altaremblem2"});
             scene["spr_totem_open"].SetInput(true);
           }});
  Refuse({.places = {"obj_totem_use_horn"}, .play = Plays("anm_totem_click_horn")});
  Get({.item = "altaremblem2", .zone = totem, .mirror = {"spr_sanctuary_totem_altaremblem"}, .zz = [this] {
         Delete({"anm_totem_use_horn", "gfx_totem_altaremblem2"});
         Reveal({"spr_totem_open"});
       }});

  const auto wing = [this](int n) {
    return Sockets::Part{.item = Format("wing{}", n),
                         .picture = Format("spr_totem_wing{}", n),
                         .mirror = Format("spr_sanctuary_totem_wing{}", n),
                         .play = Fades(Format("spr_totem_wing{}", n), 1)};
  };
  Fit({.zone = totem,
       .needs = {"use_brush"},
       .parts = {wing(1), wing(2)},
       .sound = "aud_use_wing1_sanctuary",
       .refusal = {.places = {"obj_totem_clk_niche"},
                   .numbering = Refusal::Numbering::ANY,
                   .play = Plays("anm_totem_cover_click")},
       .finale = {.play = InOrder({Hides({"anm_totem_cover_click"}), Sounds("aud_open_stone_stash1"),
                                   Plays("anm_totem_cover_open")}),
                  .loc = [this] { Reveal({"spr_sanctuary_totem_hole1"}); },
                  .zz =
                      [this] {
                        Delete({"anm_totem_cover_open", "anm_totem_cover_click", "obj_totem_clk_niche"});
                        Enable({"spr_totem_watersign"});
                      }}});
  Get({.item = "watersign", .zone = totem, .mirror = {"spr_sanctuary_totem_watersign"}});
  Coin(22, totem);
}

}  // namespace

std::unique_ptr<Room> MakeSanctuary(Level& level) { return std::make_unique<Sanctuary>(level); }

}  // namespace game::level3
