// The summer shore, where Tim seals himself into the cavern.
#include "game/interface/int_pet.h"
#include "game/levels/level1/rooms.h"
#include "game/rules/notes.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Sets up the shore as a web of named steps: InitSteps adds an opening scene, three close-ups
// (horse, barrel, cave entrance) and the way on. Finales and needs link the steps by name, so one
// step opens the next. In their callbacks loc changes the room's pictures, while zz changes those
// in the close-up. The chain ends when the charged mortar enables the puzzle gate, and winning
// that puzzle opens the exit. Close undoes what Arrive and ShowArrows leave on view.
constexpr int OPENINGS_BEFORE_GIANT = 3;
constexpr char GIANT[] = "anm_shore_stone_giant";
constexpr char PUZZLE_GATE[] = "gmg_shore_timewarp2";
constexpr char SCROLL[] = "spr_horse_scroll";

class Shore : public ChapterRoom {
 public:
  explicit Shore(Level& level)
      : ChapterRoom(level, {.name = "shore",
                            .way_in = "summercastle",
                            .decorations = {"anm_shore_rearplane", "anm_shore_barrel", "anm_shore_horse",
                                            "anm_shore_firstplane", "anm_barrel_water", "anm_barrel_barrel",
                                            "anm_barrel_back", "anm_caveentrance_back"},
                            .morph = "1_5",
                            .collectible = "1_3"}) {}

  void Close() override;

 private:
  void InitSteps() override;
  void Arrive() override;

  void InitCavernScene();
  void InitHorse();
  void InitScrollAndFeather(Zone horse);
  void InitSaddlebag(Zone horse);
  void InitBarrel();
  void InitBarrelLid(Zone barrel);
  void InitCaveEntrance();
  void InitWayIn();

  void ReadScroll();
  void StartleFrog();
  void ShowArrows();

  int openings_ = 0;
};

void Shore::InitSteps() {
  InitCavernScene();
  InitHorse();
  InitBarrel();
  InitCaveEntrance();
  InitWayIn();
}

void Shore::Arrive() {
  // The count rises before the test: arrivals 1 to 3 give at most 3 > 3, which is false, and the
  // fourth gives 4 > 3, so the giant plays then and on each later arrival. Plays builds an action;
  // the second brackets run it, with an empty callback as nothing waits for it.
  if (++openings_ > OPENINGS_BEFORE_GIANT) Plays(GIANT)({});
  Start("see_cavern");
}

void Shore::Close() {
  // Hidden on leaving, so that a giant cut short does not stand there at the next arrival.
  Hide({GIANT});
  scene[Name()].SetTint(engine::WHITE);  // the arrows scene leaves it black
}

void Shore::InitCavernScene() {
  // One camera serves both the zoom and the reset in stop, so the two cannot differ. The lambda
  // copies it, as this local is gone when the scene runs.
  const Camera on_cavern{.view = Name(), .pos = {86, -174}};
  See({.name = "see_cavern",
       .play = Shows({.action = Together({Plays("anm_shore_cavern"), ZoomsIn(on_cavern, Waits(6))}),
                      .stop = [=, this] { ResetCamera(on_cavern); },
                      .sound = "aud_shore_cave",
                      .hides = {"obj_shore_gates"},
                      .hides_hud = true}),
       .loc =
           [this] {
             Delete({"anm_shore_cavern"});
             Reveal({"spr_shore_cave_close"});
           },
       .music = "aud_danger1_mus"});
}

void Shore::InitHorse() {
  // These names must match the steps added below: Get of mortar gives get_mortar, and the part
  // button1 of Fit gives use_button1. Closing the zone also shuts the note that ReadScroll opens.
  const Zone horse = AddZone({.name = "horse",
                              .view = {.frame = ZoneFrame::NOT_FRAME},
                              .emptied_when = {"clk_horse_feather", "clk_horse_scroll", "get_barrelamulet2",
                                               "use_button1", "use_button2", "get_mortar"},
                              .close = [this] { level.notes.NoteScaleClose(SCROLL); }});
  InitScrollAndFeather(horse);
  InitSaddlebag(horse);
}

// An amulet lies under both.
void Shore::InitScrollAndFeather(Zone horse) {
  // The moves in play and the SetPos calls in zz share these resting places, so both end in the
  // same picture.
  constexpr Vec2 SCROLL_ASIDE{1, 122}, TAPE_ASIDE{65, 138}, FEATHER_ASIDE{108, 9};
  const std::string tape = "spr_horse_tape";
  const std::string feather = "spr_horse_feather";

  // The scroll is its own press area and keeps it, because zz gives it a new press that opens the
  // note. The feather has its input switched off instead.
  Click(
      {.name = "clk_horse_scroll",
       .zone = horse,
       .area = SCROLL,
       .keeps_area = true,
       .sound = "aud_uncover_ho",
       .play = Together({MovesTo(SCROLL, SCROLL_ASIDE, 0.5, SMOOTH), MovesTo(tape, TAPE_ASIDE, 0.5, SMOOTH)}),
       .zz = [=, this] {
         scene[SCROLL].SetPos(SCROLL_ASIDE).OnPress([this] { ReadScroll(); });
         scene[tape].SetPos(TAPE_ASIDE);
       }});
  Click({.name = "clk_horse_feather",
         .zone = horse,
         .area = feather,
         .keeps_area = true,
         .sound = "aud_uncover_ho",
         .play = MovesTo(feather, FEATHER_ASIDE, 0.5, SMOOTH),
         .zz = [=, this] { scene[feather].SetPos(FEATHER_ASIDE).SetInput(false); }});
  // Waits for both steps, so moving the scroll alone does not yet enable the amulet.
  AddFinale({.steps = {"clk_horse_scroll", "clk_horse_feather"},
             .zz = [this] { Enable({"spr_horse_barrelamulet2"}); }});
  Get({.item = "barrelamulet2", .zone = horse});
}

void Shore::ReadScroll() {
  level.notes.NoteScale(NoteEvent::OPEN, SCROLL);
  Remark("bbt_horse_paper");
}

void Shore::InitSaddlebag(Zone horse) {
  const Placing placing{.from = {-45, -35}, .seconds = 0.5, .scale = 1.2};
  const Names buttons =
      Fit({.zone = horse,
           .parts = {{"button1", "spr_horse_amulet_1", "spr_shore_horse_button1", placing},
                     {"button2", "spr_horse_amulet_2", "spr_shore_horse_button2", placing}},
           .refusal = {.sound = "aud_xx_bag", .play = Shakes("spr_horse_close", {0.5, 0.5})}});
  // The two pictures cross-fade over the same 0.4 seconds. The closed one is then at alpha 0, yet
  // zz still deletes it, or it could take presses meant for the mortar. The mortar is then taken
  // without a press, by the name of the step added below.
  AddFinale({.steps = buttons,
             .play = InOrder({Sounds("aud_bag_open1"), Waits(0.3),
                              Together({Fades("spr_horse_close", 0, 0.4, SMOOTH),
                                        Fades("spr_horse_open", 1, 0.4, SMOOTH)})}),
             .loc =
                 [this] {
                   Delete({"spr_shore_horse_close"});
                   Reveal({"spr_shore_horse_open"});
                 },
             .zz =
                 [this] {
                   Delete({"spr_horse_close"});
                   Enable({"spr_horse_mortar"});
                 },
             .after = Starts("get_mortar")});
  Get({.item = "mortar", .zone = horse, .mirror = {"spr_shore_horse_mortir"}, .composite = true});
}

void Shore::InitBarrel() {
  const Zone barrel = AddZone({.name = "barrel",
                               .emptied_when = {"get_ring", "get_bullet", "get_sabre", "get_collect2_obj_8"},
                               .pre_open = [this] { SignalPet("use_pet4"); }});
  Get({.item = "ring", .zone = barrel, .mirror = {"spr_shore_barrel_ring"}});
  Coin(8, barrel);
  scene["obj_barrel_clk_frog"].OnPress([this] { StartleFrog(); });

  UsePet({.item = "pet4",
          .zone = barrel,
          .places = {"obj_barrel_use_pet"},
          .play = InOrder({Hides({"anm_barrel_barrel"}), Plays("anm_barrel_use_pet")}),
          .loc =
              [this] {
                Delete({"anm_shore_barrel"});
                Reveal({"spr_shore_barrel2"});
              },
          .zz =
              [this] {
                Delete({"spr_barrel_water2", "anm_barrel_use_pet", "anm_barrel_barrel"});
                Reveal({"spr_barrel_barrel"});
                // Makes obj_barrel_use_barrelamulet1 to obj_barrel_use_barrelamulet3, the places
                // for the parts fitted in InitBarrelLid.
                for (const int n : {1, 2, 3}) Enable({Format("obj_barrel_use_barrelamulet{}", n)});
              }},
         PetKind::GRIFON);
  InitBarrelLid(barrel);

  // The sabre comes along with the bullet, for there is no way back from the place that needs it.
  Get({.item = "bullet", .zone = barrel, .mirror = {"spr_shore_barrel2_core"}, .after = [this] {
         Start("get_sabre");
       }});
  Get({.item = "sabre", .zone = barrel, .mirror = {"spr_shore_barrel2_sabler"}});
}

void Shore::InitBarrelLid(Zone barrel) {
  const auto taking = [](double seconds) { return Placing{.from = {-15, -25}, .seconds = seconds}; };
  // The first and third amulets come from the two flowerbed boxes in summercastle, the second from
  // under the scroll and feather, so the lid needs both rooms.
  const Names amulets =
      Fit({.zone = barrel,
           .needs = {"use_pet4"},
           .parts = {{"barrelamulet1", "spr_barrel_amulet1", "spr_shore_barrel2_amul1", taking(0.9)},
                     {"barrelamulet2", "spr_barrel_amulet2", "spr_shore_barrel2_amul2", taking(0.5)},
                     {"barrelamulet3", "spr_barrel_amulet3", "spr_shore_barrel2_amul3", taking(0.9)}}});
  // In play the cover and rope are only hidden while the animation stands in for them; zz deletes
  // them for good and then enables what lay beneath.
  AddFinale({.steps = amulets,
             .play = InOrder({Hides({"spr_barrel_cower", "spr_barrel_rope"}), Sounds("aud_open_wood_cover"),
                              Plays("anm_barrel_open_barrel")}),
             .loc = [this] { Delete({"spr_shore_barrel2_cap"}); },
             .zz =
                 [this] {
                   Delete({"spr_barrel_rope", "spr_barrel_cower", "anm_barrel_open_barrel"});
                   Enable({"spr_barrel_sabre", "spr_barrel_bullet"});
                 }});
}

void Shore::StartleFrog() {
  // Comes first, so that a second press cannot start the leap again while it plays.
  Disable({"obj_barrel_clk_frog"});
  Sfx("aud_clk_frog");
  Remark("bbt_barrel_frog");  // gone in a leap, it is no changeling that a press missed
  Locked(Plays("anm_barrel_frog", "go"));
}

void Shore::InitCaveEntrance() {
  const Zone entrance = AddZone({.name = "caveentrance"});
  Get({.item = "staramulet", .zone = entrance, .mirror = {"spr_shore_cave_staramulet"}});
  Get({.item = "button1", .zone = entrance, .mirror = {"spr_shore_cave_button"}});

  // Two zones close for good here. Everything in them has gone into getting and loading the mortar.
  const auto clear_the_way = [this] {
    Delete({"gzz_shore_caveentrance", "gzz_shore_horse", "spr_shore_cave_close", "obj_shore_horse"});
  };
  // The mortar brought before it is ready says what it still wants: the ball, and the hammer that its
  // close-up shows.
  RefuseDrop("mortar", entrance, "obj_caveentrance_use_chargedmortar", "bbt_caveentrance_mortar_unready");
  // The lock names the room and not the zone, because the action outlasts the close-up:
  // CloseSubRoom comes second, and the blast then plays in the room.
  Use({.item = "chargedmortar",
       .zone = entrance,
       .lock = Name(),
       .play = InOrder({Does(clear_the_way), Does([this] { CloseSubRoom(); }), Plays("anm_shore_boom")}),
       .loc = [this, clear_the_way] {
         clear_the_way();
         Delete({"anm_shore_boom"});
         Reveal({"spr_shore_cave_rubble"});
         Enable({PUZZLE_GATE});
       }});
}

void Shore::InitWayIn() {
  scene[PUZZLE_GATE].OnPress([this] { ShowArrows(); });
  // The win comes from the puzzle and not from a step added here; Mirror ties this room's answer
  // to it.
  Mirror("win_timewarp2", [this] {
    Delete({PUZZLE_GATE});
    OpenExit("caverm");
  });
}

void Shore::ShowArrows() {
  // The callback runs once the video is over. The tint goes black before Leave, so that the shore
  // does not flash up between the video and the puzzle.
  Shows({.video = "vid_shore_start_arrows", .sound = "aud_start_arrows", .stops_ambience = true})([this] {
    scene[Name()].SetTint(engine::BLACK);
    Leave("mg_timewarp2");
    level.audio.PlayMusEnv();
  });
  PlayAmbience();
}

}  // namespace

std::unique_ptr<Room> MakeShore(Level& level) { return std::make_unique<Shore>(level); }

}  // namespace game::level1
