// The temple of elements on its frozen plateau: a waterfall that hides two symbols' sockets, a guardian
// locked in ice, a cliff whose stair has fallen, the temple's own gate, and the wreck of an air balloon.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/progress.h"
#include "game/levels/level3/airballoon_puzzle.h"
#include "game/levels/level3/level3_inv.h"
#include "game/levels/level3/rooms.h"
#include "game/rules/map_flags.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

constexpr char WATERFALL_UMBRELLA_ENV[] = "aud_zz_waterfall_umbrella_env";
constexpr char CLIFF_ROPE_ENV[] = "aud_zz_cliff_rope_stretch_env";
constexpr char GUARDIAN[] = "anm_templeofelements_guardian";
constexpr char SCROLL[] = "spr_templeofelemnts_scroll";
constexpr char TRIDENT[] = "spr_templeofelemnts_tridentsymbol";
constexpr char DEEP_PIECE[] = "spr_waterfall_sphereamulet3";
constexpr int GUARDIAN_PAGE = 11;

class TempleOfElements : public ChapterRoom {
 public:
  explicit TempleOfElements(Level& level)
      : ChapterRoom(level, {.name = "templeofelements", .morph = "3_5"}),
        balloon_(level, *this, [this] { Start("get_spyglass"); }) {}

 private:
  void InitSteps() override;
  void FirstVisit() override { level.key_tasks.KeyTaskAdd("gnome"); }

  void InitWaterfall();
  void InitIce();
  void InitCliff();
  void InitTempleGate();
  void InitAirballoon();
  void InitBalloonBox(Zone airballoon);
  void InitForestGladeDoors();

  // The guardian wakes as the ice zone has closed, and speaks.
  Action GuardianSpeaks(const Callback& give) const;
  void GuardianSpoke();
  void GuardianKeepsWatch() const;
  void HandOverScroll();
  // A press on each of these places names what it lacks.
  void SayWhatIsMissing(const Names& places) {
    for (const std::string& place : places) Refuse({.places = {place}});
  }
  // With both the spear and the stake in, the stair is ready for the hammer.
  void ReadyForHammer() const;
  // The second of them in, she says that they sit loose and want driving in.
  void SayPinsAreLoose() {
    if (AllDone({"use_spear", "use_stake"})) Remark("bbt_cliff_pins_loose");
  }

  AirballoonPuzzle balloon_;
};

void TempleOfElements::InitSteps() {
  scene["spr_icecovered_stick_part"].Loop(Track::ANGLE,
                                          {{0, SMOOTH, -0.05}, {3, SMOOTH, 0.05}, {6, SMOOTH, -0.05}});
  OnVisited([this] { level.map_flags.UpdateMapTime(Season::WINTER); });
  InitIce();
  InitAirballoon();
  InitCliff();
  InitWaterfall();
  InitTempleGate();
  InitForestGladeDoors();
}

// The waterfall: its curtain of water hides two sockets until the umbrella turns it aside; a wing, an
// amulet piece and a coin lie about, and another piece glints in the pool.
void TempleOfElements::InitWaterfall() {
  const Zone waterfall = AddZone(
      {.name = "waterfall",
       .view = {.frame = ZoneFrame::UNDER_FRAME},
       .emptied_when = {"get_wing1", "get_wildboaremblem2", "get_collect2_obj_23"},
       .open =
           [this] { PlayAmbience(Done("use_umbrella") ? WATERFALL_UMBRELLA_ENV : "aud_zz_waterfall_env"); },
       .pre_close = [this] { PlayAmbience(); }});
  Get({.item = "wing1", .zone = waterfall, .mirror = {"spr_templeofelements_waterfall_wing"}});
  Get({.item = "sphereamulet1",
       .zone = waterfall,
       .mirror = {"spr_templeofelements_waterfall_sphereamulet"},
       .piece_of = &SPHERE_AMULET});
  Coin(23, waterfall);

  // The net dips into the pool and brings up the piece that lay on its bottom.
  Use({.item = "scoopnet",
       .zone = waterfall,
       .play = InOrder({Together({Plays("anm_waterfall_use_scoopnet"),
                                  Animates(DEEP_PIECE, Track::ALPHA,
                                           {{0, LINEAR, 0.35}, {0.9, LINEAR, 0.35}, {0.91, LINEAR, 0}}),
                                  Animates(DEEP_PIECE, Track::POS_Y,
                                           {{0, LINEAR, 160}, {1.0, LINEAR, 160}, {1.01, LINEAR, 70}})}),
                        Fades(DEEP_PIECE, 1, 0.2)}),
       .zz =
           [this] {
             Delete({"anm_waterfall_use_scoopnet"});
             Enable({DEEP_PIECE});
           },
       .after = Starts("get_sphereamulet3")});
  // The net brings its piece up by itself, so the heroine says what it was, and whether the amulet is whole.
  Get({.item = "sphereamulet3",
       .zone = waterfall,
       .on_press = false,
       .piece_of = &SPHERE_AMULET,
       .after = [this] {
         Remark(Done("get_sphereamulet1") && Done("get_sphereamulet2") ? "bbt_phrase_after_sphereamulet_whole"
                                                                       : "bbt_phrase_after_sphereamulet3");
       }});

  Use({.item = "jar",
       .zone = waterfall,
       .zz = [this] { Enable({"spr_waterfall_jarofwater"}); },
       .after = Starts("get_jarofwater")});
  Get({.item = "jarofwater", .zone = waterfall, .on_press = false, .after = [this] {
         Remark("bbt_phrase_after_jarofwater");
       }});

  Use({.item = "umbrella",
       .zone = waterfall,
       .play = InOrder({Hides({"anm_waterfall_water"}), Plays("anm_waterfall_use_umbrella")}),
       .loc =
           [this] {
             Reveal({"anm_templeofelements_waterfall_umbrella"});
             Delete({"anm_templeofelements_waterfall_water"});
           },
       .zz =
           [this] {
             for (const char* place : {"obj_waterfall_use_watersymbol3", "obj_waterfall_use_wavesymbol"})
               scene[place].SetInput(true);
             Reveal({"anm_waterfall_umbrella_static"});
             Delete({"anm_waterfall_water", "anm_waterfall_use_umbrella"});
           },
       .after = [this] { PlayAmbience(WATERFALL_UMBRELLA_ENV); }});

  // The two sockets lie behind the falling water: nothing reaches them before the umbrella. The wave
  // symbol is let into the zone all the same, to be held until then. Each symbol stays in its socket.
  Use({.item = "watersymbol3",
       .zone = waterfall,
       .needs = {"use_umbrella"},
       .play = Plays("anm_waterfall_use_watersymbol"),
       .zz = [this] {
         Delete({"obj_waterfall_compartment_1"});
         Enable({"spr_waterfall_catemblem1"});
       }});
  Get({.item = "catemblem1", .zone = waterfall});
  Use({.item = "wavesymbol",
       .zone = waterfall,
       .place_guard = [this] { return Done("use_umbrella"); },
       .sound = "aud_use_watersymbol3_templeofelements",
       .play = Plays("anm_waterfall_use_wavesymbol"),
       .zz =
           [this] {
             Delete({"obj_waterfall_compartment_2"});
             Enable({"spr_waterfall_wildboaremblem2"});
           }});
  Get({.item = "wildboaremblem2", .zone = waterfall});
  SayWhatIsMissing({"obj_waterfall_use_scoopnet", "obj_waterfall_use_jar", "obj_waterfall_use_umbrella",
                    "obj_waterfall_use_watersymbol3", "obj_waterfall_use_wavesymbol"});
}

// The guardian in the ice: hot water frees him, and he hands over the scroll and the trident symbol.
void TempleOfElements::InitIce() {
  const Zone ice = AddZone({.name = "icecovered", .view = {.frame = ZoneFrame::UNDER_FRAME}});
  Get({.item = "spear", .zone = ice, .mirror = {"spr_templeofelements_ice_spear"}});
  Get({.item = "basreliefpart1", .zone = ice, .mirror = {"spr_templeofelements_ice_basreliefpart"}});

  Use({.item = "jarofhotwater",
       .zone = ice,
       // The film leaves him free: the close-up that zooms out after it shows him so, not still in the ice
       // over the freed guardian in the plateau behind.
       .play = InOrder({Shows({.video = "vid_icecovered_use_jug", .voiced = false}), Does([this] {
                          Delete({"spr_icecovered_ice", "spr_icecovered_block"});
                          scene["spr_icecovered_guardian"].SetAlpha(1).SetTint(engine::WHITE);
                        })}),
       .loc =
           [this] {
             Delete({"gzz_templeofelements_icecovered", "spr_templeofelements_ice_front",
                     "spr_templeofelements_ice_pers", "spr_templeofelements_ice"});
             Reveal({GUARDIAN, "spr_templeofelemnts_shadow"});
           },
       // The step is done only once the guardian has spoken: a game left before that finds him in the ice.
       .after_closing = [this](const Callback& give) { return GuardianSpeaks(give); },
       .after = [this] { GuardianSpoke(); }});
  SayWhatIsMissing({"obj_icecovered_use_jarofhotwater"});
  // The braziers by the door answer for themselves what is let go on their flames, before the ice below
  // them that the item's picture reaches into.
  Refuse({.places = {"obj_templeofelements_brazier1", "obj_templeofelements_brazier2"},
          .remark = "bbt_templeofelements_braziers_refuse"});
  Mirror("use_jarofhotwater", [this] { GuardianKeepsWatch(); });
  const Callback give = [this] { HandOverScroll(); };
  level.event_queue.AddSubscriber("use_jarofhotwater", give);
  level.event_queue.AddStageSubscriber("use_jarofhotwater", StepStage::INV_END, give);
}

// He hands over the scroll and the symbol as he says his last; a skipped talk hands them over at its end.
Action TempleOfElements::GuardianSpeaks(const Callback& give) const {
  const std::vector<Phrase> phrases{{.character = "guard", .only_one = true},
                                    {.character = "guard"},
                                    {.character = "guard", .func_fin = give}};
  return Talks("guardian", phrases, GUARDIAN);
}

// Once he has spoken he keeps his watch by the path, and a press on him hears so; his talk leaves him deaf to
// presses, and a load finds him so too.
void TempleOfElements::GuardianKeepsWatch() const {
  scene[GUARDIAN].SetInput(true).OnPress([this] { Remark("bbt_templeofelements_guardian"); });
}

void TempleOfElements::GuardianSpoke() {
  GuardianKeepsWatch();
  Lock(false);
  Remark("bbt_phrase_after_guardian");
  level.audio.PlayMusEnv(SoundPath("aud_quietly1_low_mus"));
  level.map_flags.AddPageDiary(GUARDIAN_PAGE);
  level.key_tasks.KeyTaskDone(/*runtime=*/true, "centralhall");
}

// The guardian holds them out, and they fly to the bar. A load gives them at once.
void TempleOfElements::HandOverScroll() {
  Reveal({SCROLL, TRIDENT});
  level.interface.InventoryItemAdd("inv_scroll", SCROLL);
  level.interface.InventoryItemAdd("inv_tridentsymbol", TRIDENT);
}

// The cliff: the griffin hauls the fallen stone back to the ledge, the spear and the stake pin it, and
// the hammer drives them home. The stair then leads up to the forest.
void TempleOfElements::InitCliff() {
  const Zone cliff = AddZone({.name = "cliff",
                              .view = {.frame = ZoneFrame::UNDER_FRAME},
                              .emptied_when = {"use_hammer"},
                              .pre_open =
                                  [this] {
                                    SignalPet("use_pet8");
                                    if (Done("use_pet8")) PlayAmbience(CLIFF_ROPE_ENV);
                                  },
                              .pre_close = [this] { PlayAmbience(); }});
  Get({.item = "glove", .zone = cliff, .mirror = {"spr_templeofelements_cliff_glove"}});
  Get({.item = "sphereamulet2",
       .zone = cliff,
       .mirror = {"spr_templeofelements_cliff_sphereamulet2"},
       .piece_of = &SPHERE_AMULET});

  UsePet({.item = "pet8",
          .zone = cliff,
          .places = {"obj_cliff_use_pet"},
          // Up in the gap the sling slips off, and the stones lie there as steps.
          .play = Together({Plays("anm_cliff_use_griffin"),
                            InOrder({Waits(2.4), Plays("anm_cliff_island", "island1"),
                                     Together({Fades("anm_cliff_island", 0, 0.2),
                                               Fades("spr_cliff_stones_laid", 1, 0.2)})})}),
          .loc =
              [this] {
                Reveal({"spr_templeofelements_cliff_stairs2"});
                Delete({"spr_templeofelements_cliff_stairs1"});
              },
          .zz =
              [this] {
                Reveal({"anm_cliff_stair", "spr_cliff_spear_over", "spr_cliff_stones_laid"});
                scene["spr_cliff_stones_laid"].SetInput(true);
                Delete({"anm_cliff_use_griffin", "anm_cliff_island"});
              },
          .after = [this] { PlayAmbience(CLIFF_ROPE_ENV); }},
         PetKind::GRIFON);

  const auto pins = [this](const char* object, Vec2 from) {
    return Places(object, {.from = from, .seconds = 0.6, .scale = 1, .fade = 0.3, .hold = 0.3});
  };
  Use({.item = "spear",
       .zone = cliff,
       .needs = {"use_pet8"},
       .play = pins("spr_cliff_spear", {-50, -70}),
       .loc = [this] { Reveal({"spr_templeofelements_cliff_spear"}); },
       .zz =
           [this] {
             Reveal({"spr_cliff_spear_over"});
             ReadyForHammer();
           },
       .after = [this] { SayPinsAreLoose(); }});
  Use({.item = "stake",
       .zone = cliff,
       .needs = {"use_pet8"},
       .play = pins("spr_cliff_stake", {50, -150}),
       .loc = [this] { Reveal({"spr_templeofelements_cliff_stake"}); },
       .zz = [this] { ReadyForHammer(); },
       .after = [this] { SayPinsAreLoose(); }});

  Use({.item = "hammer",
       .zone = cliff,
       .needs = {"use_spear", "use_stake"},
       .play = InOrder(
           {Does(Starts("get_glove")), Hides({"obj_cliff_stakes_before"}), Deletes({"anm_cliff_stair"}),
            Together({Plays("anm_cliff_use_hammer", "hammer"),
                      Animates("spr_cliff_stake", Track::ANGLE, {{0, LINEAR, 0.35}, {1.4, SMOOTH, 0}})})}),
       .inv =
           [this] {
             level.remarks.Withdraw("bbt_cliff_pins_loose");
             Reveal({"spr_map_screen_3_in_forestglade_ladder"});
           },
       .loc =
           [this] {
             // The courtyard's stair is seen mended: its stones level, the rope gone.
             Reveal({"spr_templeofelements_cliff_stairs3"});
             Delete({"spr_templeofelements_cliff_stairs2"});
             OpenExit("forestglade");
           },
       .zz =
           [this] {
             scene["spr_cliff_stake"].SetAngle(0);
             scene["spr_cliff_stones_laid"].SetInput(false);
           }});
  SayWhatIsMissing({"obj_cliff_use_pet"});
  // The stones on their rope, and whatever is brought to them, point at what the stair wants next: the
  // griffin, then the two pins into their holes, and only then the hammer.
  const auto stair_wants = [this] {
    if (!Done("use_pet8")) return std::string("bbt_cliff_stones_below");
    return std::string(AllDone({"use_spear", "use_stake"}) ? "bbt_cliff_use_hammer"
                                                           : "bbt_cliff_pins_wanted");
  };
  Refuse({.places = {"obj_cliff_use_hammer"}, .rule = stair_wants});
  scene["obj_cliff_pins"].OnPress([this, stair_wants] { Remark(stair_wants()); });
  // The pins' holes answer from the first look: while the stones still lie below, nothing can go in.
  for (const char* hole : {"spear", "stake"}) {
    Refuse({.places = {Format("obj_cliff_use_{}", hole)}, .rule = [this, hole] {
              return Done("use_pet8") ? Format("bbt_cliff_use_{}", hole)
                                      : std::string("bbt_cliff_stones_below");
            }});
  }
}

void TempleOfElements::ReadyForHammer() const {
  if (AllDone({"use_spear", "use_stake"})) scene["obj_cliff_use_hammer"].SetInput(true);
}

// The temple's gate: a hammer left by the steps, and the keeper's emblem that wakes the gate's lights.
// Past it lies the passage; once that is crossed the great doors swing open, once.
void TempleOfElements::InitTempleGate() {
  const Zone gate = AddZone({.name = "templegate", .emptied_when = {"use_keepermagicemblem"}});
  Get({.item = "hammer",
       .zone = gate,
       .object = "spr_templegate_hammer",
       .mirror = {"spr_templeofelements_gate_hammer"}});
  // The emblem stays in its socket among the lights it woke, for as long as the gate is seen up close.
  Use({.item = "keepermagicemblem", .zone = gate, .play = Plays("anm_templegate_lights"), .loc = [this] {
         Enable({"gho_templeofelements_checkpassge"});
         Reveal({"spr_templeofelements_ho", "spr_templeofelements_gate_emblem"});
       }});
  SayWhatIsMissing({"obj_templegate_use_keepermagicemblem"});

  Mirror("win_checkpassge", [this] {
    Delete({"gho_templeofelements_checkpassge", "spr_templeofelements_ho"});
    OpenExit("centralhall");
  });
  ShowOnReturn(
      {.win = "win_checkpassge",
       .seen = "opn_door",
       .play = InOrder({Sounds("aud_open_stone_door_large"), Plays("anm_templeofelements_open_gates"),
                        Does([this] { Remark("bbt_templeofelements_doors_open"); })})});
}

// The wrecked balloon: a net and a screwdriver in the basket, a door held by three amulet pieces, and
// behind it a box whose rusty lock wants oil before its puzzle can be turned.
void TempleOfElements::InitAirballoon() {
  const Zone airballoon = AddZone({.name = "airballoon",
                                   .view = {.frame = ZoneFrame::UNDER_FRAME},
                                   .emptied_when = {"get_umbrella", "get_spyglass", "get_screwdriver"},
                                   .puzzle = &balloon_});
  Get({.item = "scoopnet", .zone = airballoon});
  Get({.item = "screwdriver", .zone = airballoon, .inv = [this] {
         scene["spr_spyglass_plus"].SetRes("assets/levels/common/common_res/plus");
       }});

  std::vector<Action> pieces;
  for (int n = 1; n <= 3; ++n) {
    const std::string piece = Format("spr_airballoon_door_amulet{}", n);
    pieces.push_back(Together(
        {Animates(piece, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
         AnimatesBy(piece, Track::POS,
                    {{0, LINEAR, Vec2{-30, 30}}, {0.3, LINEAR, Vec2{-30, 30}}, {0.8, LINEAR, Vec2{0, 0}}})}));
  }
  Use({.item = "sphereamulet",
       .zone = airballoon,
       .places = {"obj_airballoon_use_sphereamulets"},
       .place_guard = [this] { return !scene["inv_sphereamulet_text"].Exists(); },
       .sound = "aud_use_sphereamulet1_templeofelements",
       .play =
           InOrder({Together(std::move(pieces)),
                    Together({Fades("spr_airballoon_door_close", 0), Fades("spr_airballoon_door_open", 1)}),
                    Plays("anm_airballoon_box")}),
       .loc =
           [this] {
             Delete({"spr_templeofelements_airballoon_door"});
             Reveal({"spr_templeofelements_airballoon_box1", "spr_templeofelements_airballoon_open"});
           },
       .zz =
           [this] {
             Enable({"spr_airballoon_stake", "spr_airballoon_spyglass"});
             scene["obj_airballoon_use_oilcan"].SetInput(true);
             Reveal({"spr_airballoon_box"});
             Delete({"spr_airballoon_door_close", "anm_airballoon_box"});
           }});
  Refuse({.places = {"obj_airballoon_use_sphereamulets"},
          .remark = "bbt_airballoon_use_sphereamulet1",
          .sound = "aud_xx_wood_door",
          .play = Shakes("spr_airballoon_door_close", {0, 2}, 0.2, 2, LINEAR)});
  Get({.item = "stake", .zone = airballoon, .mirror = {"spr_templeofelements_airballoon_stake"}});
  Get({.item = "spyglass",
       .zone = airballoon,
       .mirror = {"spr_templeofelements_airballoon_spyglass"},
       .composite = true});

  Use({.item = "oilcan",
       .zone = airballoon,
       .needs = {"use_sphereamulet"},
       .animation = "vid_airballoon_use_oil",
       .loc =
           [this] {
             Reveal({"spr_templeofelements_airballoon_box2"});
             Delete({"spr_templeofelements_airballoon_box1"});
           },
       .zz = [this] { scene["obj_airballoon_clk"].SetInput(true); }});
  Refuse({.places = {"obj_airballoon_use_oilcan"}, .remark = "bbt_airballoon_use_oilcan", .locks = false});
  InitBalloonBox(airballoon);
  Get({.item = "umbrella", .zone = airballoon, .mirror = {"spr_templeofelements_airballoon_umbrella"}});
}

// The freed lock shows the box's puzzle; its win opens the box on the umbrella.
void TempleOfElements::InitBalloonBox(Zone airballoon) {
  Click({.name = "clk_airballoon",
         .zone = airballoon,
         .area = "obj_airballoon_clk",
         .play = InOrder({Does([this] { balloon_.Reset(balloon_.WinStep()); }),
                          Sets([this] { Enable({"obj_airballoon_mmg"}); }), Fades("obj_airballoon_mmg", 1)}),
         .after = [this] { balloon_.Begin(); }});
  balloon_.Init(airballoon, [this] {
    Delete({"spr_templeofelements_airballoon_box2"});
    Reveal({"spr_templeofelements_airballoon_box3"});
  });
  OnDone("win_airballoon", airballoon, {}, [this] {
    Enable({"spr_airballoon_box", "spr_airballoon_umbrella"});
    Reveal({"spr_airballoon_box_open", "spr_airballoon_umbrella", "spr_airballoon_box_cover_open"});
    Delete({"obj_airballoon_mmg", "spr_airballoon_box_cover"});
  });
}

// The three seals on the way to the forest glade, which its niches take off one by one.
void TempleOfElements::InitForestGladeDoors() {
  const std::pair<const char*, int> seals[] = {
      {"use_tridentsymbol", 1}, {"use_spiralemblem", 2}, {"use_ovelemblem", 3}};
  for (const auto& [step, n] : seals) {
    // A seal whose lock has been opened stays over the doorway, gone dim.
    Mirror(step, [this, n] { scene[Format("spr_templeofelements_forestglade_door{}", n)].SetAlpha(0.35); });
  }
}

}  // namespace

std::unique_ptr<Room> MakeTempleOfElements(Level& level) { return std::make_unique<TempleOfElements>(level); }

}  // namespace game::level3
