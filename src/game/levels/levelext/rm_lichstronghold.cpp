// Before the lich's castle: its chained gates want two darkness signs, the scarecrow's mouth is sewn shut
// with two studs, a horned skull guards the mace, the well wants its handle, and a trap snaps shut on the
// second stud. Eyes watch from the well the whole time.
#include <cmath>
#include <numbers>
#include <string>

#include "engine/random.h"
#include "game/kernel/level.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"
#include "game/services/effects.h"
#include "game/services/handheld.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char ROOM[] = "rm_lichstronghold";
constexpr char PLUS[] = "assets/levels/common/common_res/plus";
constexpr char NOTE[] = "spr_scarecrow_paper";
constexpr char MOUTH[] = "spr_scarecrow_open";
constexpr char HEAD[] = "anm_scarecrow_clk_head";
constexpr char BAG[] = "anm_scarecrow_clk_bag";
constexpr char BAG_OPEN[] = "spr_scarecrow_bag_open";
constexpr char BUCKET[] = "spr_well_bucket_zoom";
constexpr char BUCKET_IDLE[] = "anm_well_bucket_zoom";
constexpr char BUCKET_LAUGHS[] = "anm_well_bucket_zoom_click";
constexpr char BUCKET_SHINES[] = "anm_well_bucket_idolsign";
constexpr char BUCKET_GLINT[] = "spr_well_bucket_glint";
constexpr char BUCKET_UP[] = "bbt_well_bucket_up";
constexpr double FADE = 0.3;
constexpr int STUD_FRAMES[] = {106, 108};
constexpr int WELL_ANIM_FRAME = 102;
constexpr int LAST_FRAME = 5000;
constexpr double JAPANESE_NOTE = 22;

// The eyes in the well's dark, each wandering about a centre of its own.
struct Eye {
  int number;
  Vec2 centre;
  double radius;
};
constexpr Eye EYES[] = {
    {7, {164, 182}, 4},  {8, {193, 165}, 3},   {9, {-99, 203}, 4},
    {10, {-60, 208}, 4}, {11, {-171, 121}, 3}, {12, {233, -37}, 4},
};

std::string Sign(int n) { return Format("darknesssign{}", n); }
std::string Stud(int n) { return Format("stud{}", n); }
std::string IdolSign(int n) { return Format("idolsign{}", n); }

class LichStronghold : public ChapterRoom {
 public:
  explicit LichStronghold(Level& level)
      : ChapterRoom(level, {.name = "lichstronghold",
                            .way_in = "ghostforest",
                            .ambience = "aud_lichstronghold_env",
                            .ambience_at = AmbienceAt::PRE_OPEN,
                            .morph = "4_5"}) {}

 private:
  void InitSteps() override;
  // The castle shows itself the first time she comes out of the forest.
  void Arrive() override { Start("see_castle"); }

  void InitCastle();
  void InitGates();
  void InitScarecrow();
  void InitSkull();
  void InitWell();
  void InitTrap();

  Action Wanders(const Eye& eye) const;
  // The bucket's idle stands still while another of its animations plays, and starts again after.
  void PauseBucket() const;
  void ResumeBucket() const;
  // Whatever sits in the water laughs back at a press while a hollow of the rim waits for its sign.
  Action WaterLaughs() const;
  std::string HollowsSay() const;
  // Until the bucket's own close-up has been opened, the hollows in it are not in sight: an item let go on
  // the well is not told of them.
  Condition BucketLookedInto() const {
    return [this] { return Done("clk_bucket"); };
  }
  Action SetsIdolSign(int n) const;
  void LightBadge(const char* badge) const { scene[badge].SetRes(PLUS); }

  ActionOwner watching_;  // the eyes, while the well's zone is open
};

void LichStronghold::InitSteps() {
  // The Japanese note runs longer.
  if (level.handheld.Language() == "ja") {
    engine::TextStyle style = scene["txt_scarecrow_paper_big"]->lettering->style;
    style.size = JAPANESE_NOTE;
    scene["txt_scarecrow_paper_big"].SetStyle(style);
  }
  InitCastle();
  InitGates();
  InitScarecrow();
  InitSkull();
  InitWell();
  InitTrap();
}

// A wandering eye moves to one point of its circle after another.
Action LichStronghold::Wanders(const Eye& eye) const {
  return Repeats(Decides([this, eye] {
    engine::Random& random = level.engine.random;
    const double angle = std::numbers::pi * random.Int(0, 360) / 180;
    const double seconds = random.Int(5, 10) / 10.0;
    const Vec2 to = eye.centre + Vec2{std::cos(angle), std::sin(angle)} * eye.radius;
    return MovesTo(Format("spr_well_eye{}", eye.number), to, seconds, SMOOTH);
  }));
}

// The castle looms over the forest: the view plays once, on her first arrival, in the room, with the HUD
// out of the way, and a line says whose it is.
void LichStronghold::InitCastle() {
  See({.name = "see_castle",
       .play = Shows({.animation = "anm_lichstronghold_castle",
                      .sound = "aud_lichstronghold_castle",
                      .voiced = false,
                      .subtitle = "str_sub_lichstronghold_castle",
                      .hides = {"obj_lichstronghold_gates"},
                      .hides_hud = true}),
       .loc = [this] { Delete({"anm_lichstronghold_castle"}); },
       .music = "aud_danger3_mus",
       .remark = "bbt_phrase_after_castle"});
}

// The castle's gates are chained, with a hollow for each darkness sign; the second sign opens them, and the
// way to the palaces with them.
void LichStronghold::InitGates() {
  const Zone gates = AddZone({.name = "gates", .emptied_when = {"use_darknesssign1", "use_darknesssign2"}});
  Get({.item = "woodamulet2",
       .zone = gates,
       .mirror = {"spr_lichstronghold_door_obj", "spr_lichstronghold_door_glint"}});
  for (const int n : {1, 2}) {
    const std::string part = Format("spr_gates_part{}", n);
    Use({.item = Sign(n),
         .zone = gates,
         .sound = "aud_use_darknesssign1_lichstronghold",
         .play = Together(
             {Fades(part, 1, FADE),
              AnimatesBy(part, Track::POS, {{0, LINEAR, Vec2{-50, -70}}, {0.6, LINEAR, Vec2{0, 0}}})}),
         // The map shows the gates open once the other sign is in too.
         .inv =
             [this, n] {
               if (Done(Format("use_darknesssign{}", 3 - n)))
                 Reveal({"spr_map_screen_4_in_lichstronghold_open_door"});
             },
         .loc =
             [this, n] {
               Reveal({Format("spr_lichstronghold_door_amul{}", n)});
               Delete({Format("anm_lichstronghold_door_glow{}", n)});
             },
         .zz = [this, n] { Delete({Format("anm_gates_use{}", n)}); }});
  }
  AddFinale({.steps = {"use_darknesssign1", "use_darknesssign2"},
             .play = InOrder({Sounds("aud_open_gates_castle"), Deletes({"anm_gates_back"}),
                              Plays("anm_gates_door", "open")}),
             // The signs go with the chains that held them.
             .loc = [this] {
               Delete({"spr_lichstronghold_door_hollow1", "spr_lichstronghold_door_hollow2"});
               Reveal({"spr_lichstronghold_door_open"});
               OpenExit("palaces");
             }});
  // The chains and their padlock answer as the hollows do.
  Refuse({.places = {"obj_gates_use_darknesssign1", "obj_gates_use_darknesssign2", "anm_gates_back"},
          .rule =
              [this] {
                const bool one_in = Done("use_darknesssign1") || Done("use_darknesssign2");
                return std::string(one_in ? "bbt_gates_use_darknesssign1" : "bbt_gates_use_darknesssign2");
              },
          .sound = "aud_xx_chain_lock",
          .play = InOrder(
              {Plays("anm_gates_back", "act"), Does([this] { scene["anm_gates_back"].Play("back"); })})});
}

// The scarecrow: its mouth is stitched shut with two studs' worth of thread, and its bag is tied with the
// scarecrow's own symbol. A note pinned to it tells as much.
void LichStronghold::InitScarecrow() {
  const Zone scarecrow =
      AddZone({.name = "scarecrow",
               .view = {.frame = ZoneFrame::UNDER_FRAME},
               .emptied_when = {"get_suitcaseelement2", "get_cursedkingattribute", "get_hook", "use_stud1",
                                "use_stud2", "get_woodamulet3", "use_scarecrowsymbol", "get_painsymbol"},
               .close = [this] { level.notes.NoteScaleClose(NOTE); }});
  Get({.item = "suitcaseelement2",
       .zone = scarecrow,
       .mirror = {"spr_lichstronghold_scarecrow_suitcaseelement2"}});
  Get({.item = "cursedkingattribute",
       .zone = scarecrow,
       .mirror = {"spr_lichstronghold_scarecrow_cursedkingattribute"},
       .composite = true});
  Get({.item = "hook", .zone = scarecrow, .mirror = {"spr_lichstronghold_scarecrow_hook"}, .inv = [this] {
         LightBadge("spr_fishingrod_plus");
       }});
  // Behind the stitched mouth and inside the tied bag: the mouth and the bag let them be taken once open.
  Get({.item = "woodamulet3", .zone = scarecrow});
  Get({.item = "painsymbol", .zone = scarecrow, .inv = [this] {
         LightBadge("spr_cursedkingattribute_plus");
       }});

  for (const int n : {1, 2}) {
    const std::string video = Format("vid_scarecrow_stud{}", n);
    const int frame = STUD_FRAMES[n - 1];
    Use({.item = Stud(n),
         .zone = scarecrow,
         .sound = "aud_use_stud1_lichstronghold",
         .play = InOrder({Does([this, video] { scene[video].SetVisible(true).SetAlpha(0); }),
                          Fades(video, 1, FADE), Plays(video)}),
         .loc = [this, n] { Reveal({Format("spr_lichstronghold_scarecrow_but{}", n)}); },
         .zz =
             [this, video, frame, n] {
               Delete({Format("spr_scarecrow_hole{}", n)});
               scene[video].SetVisible(true).SetAlpha(1).SetFrame(frame);
             }});
  }
  AddFinale({.steps = {"use_stud1", "use_stud2"},
             // The open mouth lies whole under the shut one as it fades: two half-faded heads would let the
             // post behind them show through.
             .play = Together({Sets([this] { scene[MOUTH].SetAlpha(1); }), Fades(HEAD, 0, FADE),
                               Sounds("aud_open_mouth_cloth")}),
             .loc = [this] { Reveal({"spr_lichstronghold_scarecrow_open_mouth"}); },
             .zz =
                 [this] {
                   Enable({MOUTH});
                   Delete({HEAD});
                 }});
  Refuse({.places = {"obj_scarecrow_use_stud1", "obj_scarecrow_use_stud2", HEAD},
          .rule =
              [this] {
                const bool one_in = Done("use_stud1") || Done("use_stud2");
                return std::string(one_in ? "bbt_scarecrow_use_stud1" : "bbt_scarecrow_use_stud2");
              },
          .play = Plays(HEAD, "head")});

  // The symbol unties the bag and is spent, leaving the bag's mouth clear; what still lies on the bag comes
  // along first.
  Use({.item = "scarecrowsymbol",
       .zone = scarecrow,
       .play = InOrder(
           {Does(Starts("get_suitcaseelement2")),
            Together(
                {Animates("spr_scarecrow_scarecrowsymbol", Track::ALPHA,
                          {{0, LINEAR, 0}, {FADE, LINEAR, 1}, {0.6, LINEAR, 0}}),
                 Animates(BAG, Track::ALPHA, {{0, LINEAR, 1}, {FADE, LINEAR, 1}, {0.6, LINEAR, 0}}),
                 Animates(BAG_OPEN, Track::ALPHA, {{0, LINEAR, 0}, {FADE, LINEAR, 0}, {0.6, LINEAR, 1}})})}),
       .loc =
           [this] {
             Reveal({"spr_lichstronghold_scarecrow_bag_open"});
             Delete({"spr_lichstronghold_scarecrow_bag"});
           },
       .zz =
           [this] {
             Enable({BAG_OPEN});
             Delete({BAG, "spr_scarecrow_scarecrowsymbol"});
           }});
  Refuse({.places = {"obj_scarecrow_use_scarecrowsymbol", BAG},
          .sound = "aud_xx_bag",
          .play = Plays(BAG, "bag")});
}

// The skull: the horn in its jaw frees the darkness sign, the star on its brow then frees the mace. It closes
// once the mace and the coin are taken.
void LichStronghold::InitSkull() {
  const Zone skull = AddZone({.name = "skull", .emptied_when = {"get_mace", "get_collect2_obj_30"}});
  Get({.item = "suitcaseelement3", .zone = skull, .mirror = {"spr_lichstronghold_skull_glint"}});
  Get({.item = "darknesssign2", .zone = skull});
  Get({.item = "mace", .zone = skull, .composite = true});
  Coin(30, skull);

  // Both of the jaw's click areas go with the horn: neither asks for it once it is in.
  Use({.item = "horn4",
       .zone = skull,
       .places = {"obj_skull_use_horn4", "obj_skull_use_horn4_click"},
       .play = InOrder({Deletes({"anm_skull_click"}), Plays("anm_skull_horn")}),
       .loc =
           [this] {
             Hide({"spr_lichstronghold_skull_horn"});
             Reveal({"spr_lichstronghold_skull_horn_in"});
           },
       .zz = [this] { Enable({"spr_skull_darknesssign2"}); }});
  Use({.item = "sevenpointedstar",
       .zone = skull,
       .play = Plays("anm_skull_amulet"),  // the horn stays where it went in
       .loc =
           [this] {
             Delete({"spr_lichstronghold_skull"});
             Reveal({"spr_lichstronghold_skull_star"});
           },
       .zz =
           [this] {
             Enable({"spr_skull_mace"});
             Delete({"spr_skull_mace_seal"});
           }});
  Refuse({.places = {"obj_skull_use_horn4", "obj_skull_use_horn4_click"},
          .sound = "aud_xx_bone",
          .play = Plays("anm_skull_click")});
  // The seal round the mace tells what it waits for.
  Refuse({.places = {"spr_skull_mace_seal"}, .remark = "bbt_skull_use_sevenpointedstar", .locks = false});
  // The skull snaps at the star's place too while its jaw is empty; after the horn it only stares.
  const Action snaps = Plays("anm_skull_click");
  Refuse({.places = {"obj_skull_use_sevenpointedstar"}, .play = [this, snaps](Callback done) {
            if (Done("use_horn4")) return done();
            Sfx("aud_xx_bone");
            snaps(std::move(done));
          }});
}

void LichStronghold::PauseBucket() const { scene[BUCKET_IDLE].SetVisible(false).StopPlaying().SetFrame(0); }

void LichStronghold::ResumeBucket() const { scene[BUCKET_IDLE].SetVisible(true).Play(); }

Action LichStronghold::WaterLaughs() const {
  return InOrder({Does([this] { PauseBucket(); }), Plays(BUCKET_LAUGHS), Does([this] {
                    scene[BUCKET_LAUGHS].SetVisible(false).SetFrame(0);
                    ResumeBucket();
                  })});
}

std::string LichStronghold::HollowsSay() const {
  const bool one_in = Done("use_idolsign1") || Done("use_idolsign2");
  return one_in ? "bbt_well_use_idolsign1" : "bbt_well_use_idolsign2";
}

// What an idol sign in its hollow leaves; with both in, the death symbol comes free.
Action LichStronghold::SetsIdolSign(int n) const {
  return Sets([this, n] {
    Reveal({Format("spr_well_idolsign{}", n), Format("spr_well_idolsign{}_click", n)});
    if (n == 2) Reveal({"spr_well_eye6", "spr_well_eye6_back"});
  });
}

// The well: its handle winds the bucket up, and in the bucket's close-up the idol signs and the idol mark
// free the death symbol and the black diamond. It closes for good once the diamond is taken.
void LichStronghold::InitWell() {
  const Zone well = AddZone({.name = "well",
                             .view = {.frame = ZoneFrame::UNDER_FRAME, .end = Vec2{512, 334}},
                             .emptied_when = {"get_blackdiamond"},
                             .pre_open =
                                 [this] {
                                   for (const Eye& eye : EYES) watching_.Run(Wanders(eye));
                                 },
                             .close = [this] { watching_.Stop(); }});
  Get({.item = "stud1", .zone = well, .mirror = {"spr_lichstronghold_well_button"}});
  Use({.item = "wellhandle",
       .zone = well,
       .play = InOrder({Does(Starts("get_stud1")), Deletes({"vid_well_clk"}), Plays("vid_well_anim")}),
       .loc =
           [this] {
             Reveal({"spr_lichstronghold_well_bucket", "spr_lichstronghold_well_handle"});
           },
       .zz =
           [this] {
             scene["vid_well_anim"].SetVisible(true).SetFrame(WELL_ANIM_FRAME);
             Enable({"obj_well_bucket", BUCKET_GLINT});
           },
       // Wound up, the bucket hangs under the winch with something glinting in it: she says to look in.
       .after = [this] { Remark(BUCKET_UP); }});
  // The bare winch and the dark shaft under it both tell what is missing.
  Refuse({.places = {"obj_well_use_wellhandle", "vid_well_clk"},
          .sound = "aud_xx_well",
          .play = Plays("vid_well_clk")});

  Click({.name = "clk_bucket",
         .zone = well,
         .area = "obj_well_bucket",
         .sound = "aud_clk_bucket",
         // Looked into, the bucket needs no more asking for.
         .play = InOrder({Does([this] { level.remarks.Withdraw(BUCKET_UP); }), Deletes({BUCKET_GLINT}),
                          Fades(BUCKET, 1, FADE)}),
         .zz = [this] {
           Delete({BUCKET_GLINT});
           Enable({BUCKET});
         }});
  Get({.item = "woodamulet4", .zone = well});

  for (const int n : {1, 2}) {
    const int other = 3 - n;
    const std::string sign = Format("spr_well_idolsign{}", n);
    // The second sign in, the bucket shines for a moment before the death symbol shows.
    const Action shines =
        InOrder({Does([this] { PauseBucket(); }), Sounds("aud_shine"), Plays(BUCKET_SHINES)});
    const Action fades = Fades(sign, 1, FADE);
    Use({.item = IdolSign(n),
         .zone = well,
         .needs = {"clk_bucket"},
         .gate_guard = BucketLookedInto(),
         .sound = "aud_use_idolsign1_lichstronghold",
         .play = Action(
             [this, other, sign, fades, shines](Callback done) {
               scene[sign].SetVisible(true).SetAlpha(0);
               if (!Done(Format("use_idolsign{}", other))) return fades(std::move(done));
               fades([] {});
               Waits(FADE)([shines, done = std::move(done)] { shines(done); });
             },
             SetsIdolSign(n).EndState()),
         .zz =
             [this] {
               if (AllDone({"use_idolsign1", "use_idolsign2"})) Enable({"spr_well_deathsymbol"});
             },
         .after =
             [this] {
               Hide({BUCKET_SHINES});
               ResumeBucket();
             }});
  }
  Refuse({.places = {"obj_well_use_idolsign1", "obj_well_use_idolsign2"},
          .rule = [this] { return HollowsSay(); },
          .sound = "aud_xx_laugh",
          .play = WaterLaughs()});
  // The water laughs back as the hollows do while they wait, and lies still once both signs are in; the
  // fishing rod catches nothing there.
  Refuse({.places = {BUCKET_IDLE},
          .rule =
              [this] {
                if (AllDone({"use_idolsign1", "use_idolsign2"})) return std::string("bbt_well_water_still");
                return HollowsSay();
              },
          .play =
              [this, laughs = WaterLaughs()](Callback done) {
                if (AllDone({"use_idolsign1", "use_idolsign2"})) return done();
                Sfx("aud_xx_laugh");
                laughs(std::move(done));
              }});
  for (const char* rod : {"fishingrod", "fishingrod_ready"}) {
    RefuseDrop(rod, well, BUCKET_IDLE, "bbt_well_water_rod");
    // The puddle by the path looks like a fishing hole, and is none.
    RefuseDrop(rod, nullptr, "obj_lichstronghold_pond", "bbt_lichstronghold_pond_rod");
  }
  Refuse({.places = {"obj_well_use_idolmark"}, .locks = false});
  Use({.item = "idolmark",
       .zone = well,
       .needs = {"clk_bucket"},
       .gate_guard = BucketLookedInto(),
       .play = Plays("anm_well_bucket_idolmark"),
       .zz = [this] {
         Enable({"spr_well_blackdiamond"});
         Reveal({"spr_well_idolmark"});
         Delete({"anm_well_bucket_idolmark"});
       }});

  Get({.item = "deathsymbol", .zone = well, .inv = [this] { LightBadge("spr_cursedkingattribute_plus"); }});
  Get({.item = "blackdiamond", .zone = well, .inv = [this] { LightBadge("spr_mace_plus"); }});
}

// The trap is sprung over the second stud; the cane props its jaws open. It closes once the stud and the
// coin are taken.
void LichStronghold::InitTrap() {
  const Zone trap = AddZone({.name = "trap",
                             .view = {.frame = ZoneFrame::UNDER_FRAME},
                             .emptied_when = {"get_stud2", "get_collect2_obj_25"}});
  Use({.item = "cane",
       .zone = trap,
       .play = Plays("anm_trap_use_cane"),
       .loc =
           [this] {
             Reveal({"spr_lichstronghold_trap_open"});
             Delete({"spr_lichstronghold_trap_closed"});
           },
       .zz =
           [this] {
             Enable({"spr_trap_stud2", "spr_trap_collect"});
             Delete({"spr_trap_inv"});
             scene["anm_trap_use_cane"].SetFrame(LAST_FRAME).SetInput(true);
             scene["spr_trap_open_trap"].SetAlpha(1);
           }});
  Refuse({.places = {"obj_trap_use_cane"}, .locks = false});
  Get({.item = "stud2", .zone = trap, .mirror = {"spr_lichstronghold_trap_obj"}});
  Coin(25, trap);
}

}  // namespace

std::unique_ptr<Room> MakeLichStronghold(Level& level) { return std::make_unique<LichStronghold>(level); }

}  // namespace game::levelext
