// The summer castle four years on, where the bonus chapter begins: a demon sits before the castle door, the
// cat is caught in the lianas of the thicket, and the arbor's statue waits for a good shot. The wheelbarrow
// has lost its wheel, and the fountain's stone hides it.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/levels/levelext/arbor_aim.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/services/locks.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char ROOM[] = "rm_summercastle4";
constexpr char CASTLE_ENV[] = "aud_summercastle4_env";
constexpr char DEMON_ENV[] = "aud_demon_env";
constexpr char DOOR[] = "anm_summercastle4_door_open";
constexpr char FOUNTAIN_CAT[] = "anm_fountain_use_cat";
constexpr char FOUNTAIN_DEEP[] = "spr_fountain_pattern_deep";  // the pattern as it shows under the water
constexpr char THICKET_ANIMS[] = "assets/levels/levelext/rm_summercastle4/anims/";
// The cat fetches the pattern this long after she jumps into the fountain; her play there lasts longer.
constexpr double CAT_FETCHES = 6.75;
constexpr double CAT_SURFACES = 4.4;  // with the pattern held under her chin
constexpr double FADE = 0.3;
constexpr double HUD_BACK = 0.3;  // the bar and its buttons fade in over the court after the intro
// The poker has the wheel free this long after it begins to rake, and rakes as long as its sequence lasts.
constexpr double WHEEL_FREED = 1.5;
constexpr double WHEEL_LANDS = 0.8;  // its rise and its flight into the bar
constexpr double POKER_RAKES = 2.2;
constexpr double THICKET_STIRS = 1.92;
constexpr double THICKET_CUT_AT = 1.2;  // seconds into the cut, as the lianas begin to fall
constexpr double INTRO_DARK = 0.5;
constexpr double INTRO_LIGHT = 2.0;
constexpr char PLUS[] = "assets/levels/common/common_res/plus";
constexpr Color BLACK{0, 0, 0};
constexpr Color DAYLIGHT{1, 1, 1};
constexpr Vec2 STONE_PUSHED_ASIDE{22, 10};  // in the basin, at the pillar's foot

// The four thicket animations, and their pictures at rest and when they stir.
struct Stirring {
  const char* object;
  const char* stirred;
  const char* resting;
};
constexpr Stirring THICKET[] = {
    {"anm_thicket4_pet", "anm_cat_click", "anm_cat_idle"},
    {"anm_thicket4_firstplane", "anm_lianas_firstplane_click", "anm_lianas_firstplane"},
    {"anm_thicket4_rearplane", "anm_lianas_rearplane_click", "anm_lianas_rearplane"},
    {"anm_thicket4_leafs", "anm_leafs_click", "anm_leafs"},
};

class SummerCastle4 : public ChapterRoom {
 public:
  explicit SummerCastle4(Level& level)
      : ChapterRoom(level, {.name = "summercastle4",
                            .ambience = CASTLE_ENV,
                            .ambience_at = AmbienceAt::PRE_OPEN,
                            .morph = "4_1",
                            .collectible = "4_2"}),
        aim_(level, *this, Starts("get_bagpattern3")) {}

 private:
  void InitSteps() override;
  void Visit() override;
  void Arrive() override;
  void StartAmbience() override;

  void InitOpening();
  void InitWheelbarrow();
  void InitArbor();
  void InitDemon();
  void InitFountain();
  void InitThicket();
  void InitFlower();

  void Stir(bool stirred) const;
  // The castle door starts to swing while the demon's zone holds the room still, and goes on once it has
  // closed. Input stays held until it has swung.
  void SwingDoor() { Locked(DOOR, Plays(DOOR)); }
  // The demon's idle, from its start, after a scene of its own.
  void WakeDemon() const { scene["anm_demon_demon"].SetVisible(true).Play("idle"); }
  void LightBadge(const char* badge) const { scene[badge].SetRes(PLUS); }

  ArborAim aim_;
  std::vector<WidgetId> hud_before_intro_;  // kept off the black court until the intro has played
  Zone demon_ = nullptr;
};

void SummerCastle4::InitSteps() {
  scene[ROOM].SetTint(BLACK);
  level.event_queue.AddSubscriber("beg_levelext",
                                  [this] { level.interface.ShowPet(PetKind::CAT, PetStyle::LOCK); });
  OnVisited([this] {
    level.map_flags.UpdateMapTime(Season::WINTER);
    level.map_flags.UpdateMapBack(Season::SUMMER);
  });
  InitOpening();
  InitWheelbarrow();
  InitDemon();
  InitArbor();
  InitFountain();
  InitThicket();
  InitFlower();
}

// The chapter begins here: the cat comes along, not yet free.
// The court comes up black for the intro: the bar and its buttons stay out of it until the intro is over,
// and do not stand over the dark while its picture fades in.
void SummerCastle4::Visit() {
  if (!Done("beg_levelext")) Complete("beg_levelext");
  if (!Done("see_introext")) hud_before_intro_ = level.interface.HideHudInSight(0);
}

void SummerCastle4::Arrive() {
  if (!Done("see_introext")) Start("see_introext");
}

void SummerCastle4::StartAmbience() { PlayAmbience(Done("use_lightcrystal") ? std::string() : DEMON_ENV); }

// The intro brings the day up over the court; the danger scene shows what waits at the door.
void SummerCastle4::InitOpening() {
  const Action daybreak = [this](Callback done) {
    scene[ROOM].Animate(Track::TINT,
                        {{0, LINEAR, BLACK}, {INTRO_DARK, LINEAR, BLACK}, {INTRO_LIGHT, LINEAR, DAYLIGHT}});
    engine::Run(done);
  };
  See({.name = "see_introext",
       .play = Together({daybreak, Shows({.video = "vid_summercastle4_introext",
                                          .stop = [this] { scene[ROOM].Stop(Track::TINT); },
                                          .sound = "aud_introext"})}),
       .loc = [this] { scene[ROOM].SetTint(DAYLIGHT); },
       .music = "aud_tention4_mus",
       .remark = "bbt_phrase_after_intro_ext",
       .diary_page = 1,
       .after =
           [this] {
             level.interface.ShowHudAgain(std::exchange(hud_before_intro_, {}), HUD_BACK);
             level.key_tasks.KeyTaskAdd("get_castle_ext");
           }});
  See({.name = "see_danger",
       .play = Shows({.animation = "anm_summercastle4_danger",
                      .sound = "aud_summercastle4_danger",
                      .subtitle = "str_sub_danger",
                      .hides = {"obj_summercastle4_gates"},
                      .hides_hud = true}),
       .loc = [this] { Delete({"anm_summercastle4_danger"}); },
       .music = "aud_tention3_mus",
       .remark = "bbt_phrase_after_danger"});
  // A bag lies forgotten on the cobbles: its patterns are scattered about the court.
  Get({.item = "bag", .object = "spr_summercastle4_bag", .composite = true});
}

// The wheelbarrow holds the scythe and the axe, and wants its wheel back to roll the way to the shore clear.
void SummerCastle4::InitWheelbarrow() {
  // Once the barrow holds nothing more to take, opening it says what it still wants.
  const Zone wheelbarrow = AddZone({.name = "wheelbarrow",
                                    .view = {.frame = ZoneFrame::UNDER_FRAME},
                                    .emptied_when = {"use_wheel"},
                                    .open = [this] {
                                      if (Done("get_scythe") && Done("get_axe4") && !Done("get_wheel"))
                                        Remark("bbt_wheelbarrow_use_wheel");
                                    }});
  Get({.item = "scythe", .zone = wheelbarrow, .mirror = {"spr_summercastle4_wheelbarrow_skythe"}});
  Get({.item = "axe4",
       .zone = wheelbarrow,
       .mirror = {"spr_summercastle4_wheelbarrow_axe"},
       .composite = true});
  Use({.item = "wheel",
       .zone = wheelbarrow,
       .play = InOrder({Does(Starts("get_axe4")), Hides({"anm_wheelbarrow_wheelbarrow"}),
                        Plays("anm_wheelbarrow_wheel", "wheel")}),
       .loc =
           [this] {
             Delete({"spr_summercastle4_wheelbarrow", "spr_summercastle4_wheelbarrow_shadow"});
             Reveal({"spr_summercastle4_shore_path"});
             OpenExit("shore4");
           },
       .after = [this] { Remark("bbt_wheelbarrow_rolled"); }});
  Refuse({.places = {"obj_wheelbarrow_use_wheel"},
          .sound = "aud_xx_demon",
          .play = Plays("anm_wheelbarrow_wheelbarrow")});
}

// The arbor: the crossbow and a candle on its bench, the statue of the aiming game, and a door with the
// hollow of the arbor's amulet, behind which lies the hidden-object scene.
void SummerCastle4::InitArbor() {
  const Zone arbor = AddZone({.name = "arbor",
                              .view = {.frame = ZoneFrame::UNDER_FRAME, .end = Vec2{512, 420}},
                              .emptied_when = {"use_arboramulet"},
                              .open =
                                  [this] {
                                    if (Done("use_chargedcrossbow") && !Done("win_arbor")) aim_.StartAim();
                                  },
                              .puzzle = &aim_});
  Get({.item = "crossbow",
       .zone = arbor,
       .mirror = {"spr_summercastle4_arbor_bow"},
       .composite = true,
       // The candle on the bench comes along, and she says so: two things fly to the bar for one press.
       .after = [this, candle = Starts("get_candle")] {
         if (Done("get_candle")) return;
         candle();
         Remark("bbt_arbor_candle_too");
       }});
  Get({.item = "candle", .zone = arbor, .mirror = {"spr_summercastle4_arbor_candle"}});
  // The bolts brought to the crossbow still on its bench hear that it is loaded in the hand, not what the
  // statue behind it is for.
  RefuseDrop("arrows", arbor, "spr_arbor_crossbow", "bbt_arbor_crossbow_arrows");

  // Dropped in the arbor, the charged crossbow is raised at once: the aiming game begins.
  Use({.item = "chargedcrossbow",
       .zone = arbor,
       .play = Does([] {}),
       // Once the game is won, its field no longer lies over the door.
       .zz =
           [this] {
             if (!Done("win_arbor")) scene["obj_arbor_clk"].SetInput(true);
           },
       .after =
           [this] {
             aim_.Begin();
             aim_.StartAim();
           }});
  Refuse({.places = {"obj_arbor_use_chargedcrossbow"}, .locks = false});
  // Raised against the demon, the bolt goes through it as through smoke.
  RefuseDrop(
      "chargedcrossbow", demon_, "obj_demon_use_lightcrystal", "bbt_demon_use_crossbow_wrong",
      InOrder({Hides({"anm_demon_demon"}),
               Does([this] { scene["anm_demon_use_crossbow"].SetVisible(true).Play("DoAnim"); }),
               Plays("anm_demon_wrongapply"), Hides({"anm_demon_wrongapply", "anm_demon_use_crossbow"}),
               Does([this] { WakeDemon(); })}));
  // Hit, the statue still holds its target up in the arbor, and the room's view of the arch keeps it too.
  aim_.Init(arbor, {});
  Get({.item = "bagpattern3",
       .zone = arbor,
       .mirror = {"spr_summercastle4_arbor_bagpattern3"},
       .inv = [this] { LightBadge("spr_bag_plus"); },
       .zz = [this] { Delete({"spr_arbor_bagpattern3_shadow"}); }});

  Use({.item = "arboramulet",
       .zone = arbor,
       // The amulet goes into its hollow, and the leaf that carries it swings away from the dark doorway.
       .play = InOrder({Does(Starts("get_candle")), Fades("spr_arbor_amulet", 1),
                        Hides({"spr_arbor_door", "obj_arbor_use_arboramulet"}),
                        Sets([this] { scene["spr_arbor_doorway"].SetVisible(true); }),
                        Plays("anm_arbor_door_open")}),
       // From the court the little door beside the arch stands open, where it is up close.
       .loc = [this] {
         Enable({"gho_summercastle4_arborho"});
         Delete({"spr_summercastle4_arbor_door"});
         Reveal({"spr_summercastle4_ho"});
       }});
  Refuse({.places = {"obj_arbor_use_arboramulet"}, .sound = "aud_xx_wood_door"});
  Mirror("win_arborho", [this] {
    Delete({"gho_summercastle4_arborho"});
    Enable({"obj_summercastle4_clk_garden"});
  });
}

// The demon before the castle door; the light crystal drives it off, and the door swings open once the
// zone has closed on the demon's flight.
void SummerCastle4::InitDemon() {
  const Zone demon = demon_ = AddZone({.name = "demon",
                                       .emptied_when = {"use_lightcrystal"},
                                       .pre_open = [this] { PlayAmbience("aud_zz_demon_env"); },
                                       .close = [this] { StartAmbience(); }});
  Use({.item = "lightcrystal",
       .zone = demon,
       .lock = ROOM,
       .play =
           InOrder({Deletes({"anm_demon_demon", "anm_demon_rearplane", "anm_demon_firstplane"}),
                    Does([this] { SwingDoor(); }), Plays("anm_demon_use"), Sounds("aud_castle_door_open")}),
       .inv = [this] { Reveal({"spr_map_screen_4_in_summercastle4_open_door"}); },
       .loc =
           [this] {
             Delete({"obj_summercastle4_demon"});
             OpenExit("entryhall");
             // A door still swinging is left to end its swing; a load shows it open.
             if (!scene[DOOR]->playing)
               scene[DOOR].SetVisible(true).Play("DoAnim").StopPlaying().SetFrame(1000);
           },
       .after =
           [this] {
             StartAmbience();
             Remark("bbt_demon_gone");
           }});
  Refuse({.places = {"obj_demon_use_lightcrystal"},
          .sound = "aud_xx_demon",
          .play = InOrder({Hides({"anm_demon_demon"}), Plays("anm_demon_click"), Hides({"anm_demon_click"}),
                           Does([this] { WakeDemon(); })})});
}

// The fountain: a bag pattern on its rim, a book in the basin, a coin, and under its stone the wheel. The
// cat dives for the second pattern. It closes for good once the book, the wheel and the coin are taken.
void SummerCastle4::InitFountain() {
  const Zone fountain = AddZone({.name = "fountain",
                                 .view = {.frame = ZoneFrame::UNDER_FRAME},
                                 .emptied_when = {"get_book1", "get_wheel", "get_collect2_obj_29"},
                                 .pre_open = [this] { SignalPet("use_pet1"); }});
  Get({.item = "bagpattern1", .zone = fountain, .mirror = {"spr_summercastle4_fountain_obj"}, .inv = [this] {
         LightBadge("spr_bag_plus");
       }});
  Get({.item = "book1", .zone = fountain, .mirror = {"spr_summercastle4_fountain_book"}});
  // The fountain looks like the place to fill the bucket, and says why it is not, in the room and up close.
  RefuseDrop("bucket", nullptr, "spr_summercastle4_fountain", "bbt_summercastle4_fountain_bucket");
  RefuseDrop("bucket", fountain, "obj_fountain_basin", "bbt_summercastle4_fountain_bucket");
  Coin(29, fountain);

  // The wheel comes up while the poker still rakes, and may close the zone before it is done; the poker's
  // end is then timed, as a closed zone's animations stand still. The wheel's own lock ends with its flight,
  // so the poker's is a lock of its own.
  const Names stone = {"spr_fountain_stone", "spr_fountain_stone_water"};
  const Action rakes = Plays("anm_fountain_use_poker");
  const Action raking = Together({[rakes](Callback done) {
                                    rakes({});
                                    done();
                                  },
                                  Waits(POKER_RAKES)})
                            .EndingIn(rakes.EndState());
  Use({.item = "poker",
       .zone = fountain,
       .item_stays = true,
       .lock = "use_poker",
       .play = InOrder(
           {Deletes({"spr_fountain_stone", "spr_fountain_stone_shadow", "spr_fountain_stone_shadow_water",
                     "spr_fountain_stone_water", "spr_fountain_wheel_water"}),
            Hides({"spr_fountain_wheel"}),
            // She says what came up, or the close-up would shut over a wheel gone into the bar unseen.
            Together(
                {raking, InOrder({Waits(WHEEL_FREED), Does([this] { Remark("bbt_fountain_wheel_freed"); }),
                                  Does(Starts("get_wheel"))})})}),
       .loc = [this] { scene["spr_summercastle4_fountain_stone"].SetPos(STONE_PUSHED_ASIDE); }});
  Refuse(
      {.places = {"obj_fountain_use_poker"},
       .sound = "aud_xx_rock",
       .play = Together(
           {AnimatesBy(stone[0], Track::ANGLE, {{0, LINEAR, 0}, {0.4, LINEAR, 0.05}, {0.8, LINEAR, 0}}),
            AnimatesBy(stone[1], Track::ANGLE, {{0, LINEAR, 0}, {0.4, LINEAR, 0.05}, {0.8, LINEAR, 0}})})});
  // The wheel lies in the close-up right above where the wheelbarrow stands in the court: the close-up
  // stays until it has flown into the bar, or it would be seen dropping onto the barrow as if fitted.
  Get({.item = "wheel",
       .zone = fountain,
       .on_press = false,
       .mirror = {"spr_summercastle4_fountain_wheel"},
       .play = Sets([this] { Enable({"spr_fountain_wheel"}); }),
       .finish = [this](const Ending& ending) {
         ending.unlock();
         ending.set_done();
         ending.run_stages();
         Run(InOrder({Waits(WHEEL_LANDS), Does(ending.follow_up)}));
       }});

  // The cat dives and comes up with the pattern while she still splashes about. The pattern's own lock
  // ends before her play does, so hers is a lock of its own.
  UsePet({.item = "pet1",
          .zone = fountain,
          .places = {"obj_fountain_use_pet1"},
          .lock = "use_pet1",
          .play = Together({Plays(FOUNTAIN_CAT), InOrder({Waits(CAT_SURFACES), Fades(FOUNTAIN_DEEP, 0),
                                                          Waits(CAT_FETCHES - CAT_SURFACES - FADE),
                                                          Does(Starts("get_bagpattern2"))})}),
          .zz =
              [this] {
                Delete({FOUNTAIN_CAT, FOUNTAIN_DEEP, "spr_fountain_pattern_deep_water"});
              }},
         PetKind::CAT);
  Refuse({.places = {"obj_fountain_use_pet1"}, .remark = "bbt_fountain_use_pet1"});
  Get({.item = "bagpattern2",
       .zone = fountain,
       .on_press = false,
       .play = Sets([this] { Enable({"spr_fountain_bagpattern2"}); }),
       .inv = [this] { LightBadge("spr_bag_plus"); }});
}

// The thicket's lianas hold the cat and the crossbow's arrows; the scythe cuts them.
void SummerCastle4::InitThicket() {
  const Zone thicket = AddZone({.name = "thicket4",
                                .view = {.frame = ZoneFrame::UNDER_FRAME},
                                .emptied_when = {"get_pet", "get_arrows"},
                                .pre_open =
                                    [this] {
                                      if (!Done("get_pet")) PlayAmbience("aud_kitti_env");
                                    },
                                .close = [this] { StartAmbience(); }});
  Use({.item = "scythe",
       .zone = thicket,
       .play = InOrder(
           {Hides({"anm_thicket4_leafs", "anm_thicket4_firstplane", "anm_thicket4_pet"}),
            Does([this] { Reveal({"anm_thicket4_use_scythe"}); }),
            // As the cut lianas fall, the tangle behind them gives way to their cut stems.
            Together({Plays("anm_thicket4_use_scythe"), Plays("anm_thicket4_pet_scythe"),
                      InOrder({Waits(THICKET_CUT_AT), Together({Fades("anm_thicket4_rearplane", 0, 1),
                                                                Fades("spr_thicket4_cut", 1, 1)})})})}),
       .loc =
           [this] {
             Delete({"spr_summercastle4_thicket_liana", "spr_summercastle4_thicket_liana_shadow"});
           },
       .zz =
           [this] {
             Enable({"anm_thicket4_pet", "gfx_thicket4_pet", "spr_thicket4_arrows"});
             Delete({"obj_thicket4_use_scythe", "anm_thicket4_firstplane", "anm_thicket4_leafs",
                     "anm_thicket4_use_scythe", "anm_thicket4_pet_scythe", "anm_thicket4_rearplane"});
             scene["spr_thicket4_cut"].SetVisible(true).SetAlpha(1);
           },
       .after = Starts("get_pet")});
  // The cat is no item: freed, she takes her place beside the bar, ready to help.
  Get({.name = "get_pet",
       .zone = thicket,
       .object = "anm_thicket4_pet",
       .hint_object = "gfx_thicket4_pet",
       .on_press = false,
       .mirror = {"spr_summercastle4_thicket_cat"},
       .inv = [this] { level.interface.ShowPet(PetKind::CAT, PetStyle::NORMAL); },
       .zz = [this] { Delete({"anm_thicket4_pet"}); },
       .after = [this] { Remark("bbt_thicket4_pet_freed"); }});
  Get({.item = "arrows", .zone = thicket, .inv = [this] { LightBadge("spr_crossbow_plus"); }});
  Refuse(
      {.places = {"obj_thicket4_use_scythe"},
       .sound = "aud_xx_magic_leaves",
       .play = InOrder({Does([this] { Stir(true); }), Waits(THICKET_STIRS), Does([this] { Stir(false); })})});
}

// Stirred, each layer shakes once ("DoAnim"); at rest again, it goes back to its idle loop.
void SummerCastle4::Stir(bool stirred) const {
  for (const Stirring& part : THICKET) {
    scene[part.object]
        .SetRes(std::string(THICKET_ANIMS) + (stirred ? part.stirred : part.resting))
        .SetPlaying(true)
        .Play(stirred ? "DoAnim" : "idle");
  }
}

// The second of the three hidden flowers grows here, seen only through the magnifier, which takes it.
void SummerCastle4::InitFlower() {
  OnDone("use_miraclemagnifier2", nullptr, [this] { Enable({"spr_summercastle4_wonderfulflower2"}); }, {});
  Get({.item = "wonderfulflower2",
       .object = "spr_summercastle4_wonderfulflower2",
       .on_press = false,
       .loc = [this] { Delete({"anm_summercastle4_wonderfulflower2"}); },
       .after =
           [this] {
             Remark("bbt_wonderfulflower2_taken");  // she says what she has found, and what for
             if (AllDone({"get_wonderfulflower1", "get_wonderfulflower2", "get_wonderfulflower3"}))
               level.key_tasks.KeyTaskDone(/*runtime=*/true, "create_potion_ext");
           }});
}

}  // namespace

std::unique_ptr<Room> MakeSummerCastle4(Level& level) { return std::make_unique<SummerCastle4>(level); }

}  // namespace game::levelext
