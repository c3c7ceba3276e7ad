// The ghost forest beyond the castle: a broken bridge over a black stream, roots that have swallowed a
// stone tower, an old tree with a hollow, a carnivorous plant, and an abandoned carriage whose case holds
// what the lich's stronghold wants. Ghosts drift between the trunks on the first visit.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/map_flags.h"
#include "game/rules/notes.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr int DIARY_PAGE = 6;
constexpr int CASE_COIN = 24;
constexpr char ORGANIC_ENV[] = "common/audio/aud_organic_env";
constexpr char CASE_GATE[] = "gzz_carriage4_case";
constexpr char CHEST_PLACE[] = "obj_carriage4_use_chestelements";
constexpr char DOOR[] = "anm_carriage4_door_click";
constexpr char KEY[] = "spr_carriage4_key";
constexpr char BRUSH[] = "anm_carriage4_use_dusterbrush";
constexpr char GHOSTS[] = "anm_ghostforest_ominous_phenomen";
constexpr char CAT[] = "anm_tree4_use_cat";

// A shake: down by two units and back, as offsets from where the picture stands.

Keys FadeIn() { return {{0, LINEAR, 0.0}, {0.3, LINEAR, 1.0}}; }

class GhostForest : public ChapterRoom {
 public:
  explicit GhostForest(Level& level)
      : ChapterRoom(level, {.name = "ghostforest", .way_in = "hall4", .morph = "4_7"}) {}

 private:
  void InitSteps() override;
  void FirstVisit() override { level.map_flags.AddPageDiary(DIARY_PAGE); }
  // The ghosts rise the first time she comes into the forest, before anything there is hers to press.
  void Arrive() override { Start("see_ominous_phenomen"); }

  void InitOminousPhenomenon();
  void InitBridge();
  void InitRoots();
  void InitTree();
  void InitWoodAmulets(Zone tree);
  void InitPlant();
  void InitCarriage();
  void InitCarriageDoor(Zone carriage);
  void InitChest(Zone carriage);
  void InitCase(Zone carriage);

  // The case's gate shows once the crowbar and the cane, which lie before it, are taken.
  void ShowCaseGate() const {
    if (AllDone({"get_crowbar", "get_cane"})) Enable({CASE_GATE});
  }
  // A place that the story leaves without a word of its own still says what it wants.
  void Says(const std::string& place) { Refuse({.places = {place}, .locks = false}); }
};

void GhostForest::InitSteps() {
  OnVisited([this] { level.map_flags.UpdateMapTime(Season::SUMMER); });
  InitOminousPhenomenon();
  InitBridge();
  InitRoots();
  InitTree();
  InitPlant();
  InitCarriage();

  // What the tower puzzle and the couples scene leave behind in the forest.
  Mirror("win_rootroom", [this] {
    Delete({"spr_ghostforest_mg_close"});
    Reveal({"spr_ghostforest_open_mg"});
  });
  // With the fork out, the doorway no longer glows as if something waited inside.
  Mirror("get_fork", [this] {
    Delete({"gmg_ghostforest_rootroom", "spr_ghostforest_roots_fork", "spr_ghostforest_open_mg"});
    Reveal({"spr_ghostforest_tower_empty"});
  });
  Mirror("win_miracletree", [this] { Delete({"gho_ghostforest_miracletree"}); });
}

// Pale shapes rise from the stream and drift off towards the stronghold: the lich knows she has come. They
// play once, on her first arrival, with the HUD out of the way; then the brewed potion's task is done, and
// the stronghold is the next.
void GhostForest::InitOminousPhenomenon() {
  See({.name = "see_ominous_phenomen",
       .play = Shows({.animation = GHOSTS,
                      .sound = "aud_ghostforest_evilphenomenon",
                      .subtitle = "str_sub_ominous_phenomen",
                      .hides = {"obj_ghostforest_gates"},
                      .hides_hud = true}),
       .loc = [this] { Delete({GHOSTS}); },
       .music = "aud_danger2_mus",
       .after = [this] { level.key_tasks.KeyTaskDone(/*runtime=*/true, "get_lichcastle_ext"); }});
}

// The bridge: its planks are gone, and an axe handle, a fishing rod and a darkness sign lie on what is
// left. The stair from the tree spans the gap and opens the way to the stronghold.
void GhostForest::InitBridge() {
  const Zone bridge = AddZone({.name = "bridge", .emptied_when = {"use_stair"}});
  Get({.item = "axhandle", .zone = bridge, .mirror = {"spr_ghostforest_bridge_axhandle"}, .inv = [this] {
         scene["spr_axe4_plus"].SetRes("assets/levels/common/common_res/plus");
       }});
  Get({.item = "fishingrod",
       .zone = bridge,
       .mirror = {"spr_ghostforest_bridge_fishingrod"},
       .composite = true,
       .zz = [this] { Delete({"obj_bridge_fishingrod"}); }});
  // The rod is thin: the reeds about it take the press too.
  scene["obj_bridge_fishingrod"].OnPress(Starts("get_fishingrod"));
  Get({.item = "darknesssign1", .zone = bridge});

  // Whatever still lies on the bridge goes into the bar first, and she says so of the rod, which she had
  // left: the zone does not come back.
  Use({.item = "stair",
       .zone = bridge,
       .play = InOrder({Does([this] {
                          if (!Done("get_fishingrod")) Remark("bbt_bridge_stair_rod");
                        }),
                        Does(Starts("get_fishingrod")), Does(Starts("get_darknesssign1")),
                        Together({Plays("anm_bridge_stairs"), Waits(2.0)})}),
       .loc = [this] {
         Reveal({"spr_ghostforest_bridge_stairs"});
         OpenExit("lichstronghold");
       }});
  Refuse({.places = {"obj_bridge_use_stair"},
          .sound = "aud_xx_wood_water",
          .play = InOrder({Does([this] {
                             Reveal({"anm_bridge_click"});
                             scene["anm_bridge_back"].SetVisible(false).SetPlaying(false).SetFrame(0);
                           }),
                           Plays("anm_bridge_click", "click"), Does([this] {
                             scene["anm_bridge_click"].SetVisible(false).SetFrame(0);
                             scene["anm_bridge_back"].SetVisible(true).SetPlaying(true);
                           })})});
}

// The roots: they have grown over the tower's door. The forester's axe cuts them, and the keeper's amulet
// opens the tower, whose puzzle gives the fork.
void GhostForest::InitRoots() {
  const Zone roots = AddZone({.name = "roots",
                              .view = {.frame = ZoneFrame::UNDER_FRAME},
                              .emptied_when = {"use_forestkeepersamulet"}});
  Get({.item = "suitcaseelement1", .zone = roots, .mirror = {"spr_ghostforest_roots_suitcaseelement1"}});
  Use({.item = "forestersaxe",
       .zone = roots,
       .play = Plays("anm_roots_use_axe", "ax"),
       .loc = [this] { Delete({"spr_ghostforest_roots_close"}); },
       .zz =
           [this] {
             scene["obj_roots_use_forestkeepersamulet"].SetInput(true);
             Delete({"anm_roots_use_axe", "spr_roots_close"});
           }});
  Use({.item = "forestkeepersamulet",
       .zone = roots,
       .needs = {"use_forestersaxe"},
       .play = InOrder({Does(Starts("get_suitcaseelement1")), Fades("spr_roots_amulet", 1)}),
       .loc =
           [this] {
             Enable({"gmg_ghostforest_rootroom"});
             Reveal({"spr_ghostforest_mg_close"});
           },
       // The emptied zone is closing already: the tower puzzle follows at once.
       .after = [this] { level.room_switcher.GotoRoom("mg_rootroom"); }});
  Says("obj_roots_use_forestersaxe");
  Says("obj_roots_use_forestkeepersamulet");
}

// The old tree: a stair is wedged in its branches, the cat digs a chest element out of its hollow, and
// four wood amulets wake it to the couples scene.
void GhostForest::InitTree() {
  const Zone tree =
      AddZone({.name = "tree4",
               .emptied_when = {"use_woodamulet1", "use_woodamulet2", "use_woodamulet3", "use_woodamulet4"},
               .pre_open = [this] { SignalPet("use_pet4"); }});
  UsePet({.item = "pet4",
          .zone = tree,
          .places = {"obj_tree4_use_pet4"},
          .play = Together({Plays(CAT), InOrder({Waits(2.5167), Does([this] { scene[CAT].SetDepth(0); })})}),
          .zz =
              [this] {
                Enable({"spr_tree4_chestelement2"});
                Reveal({"spr_ghostforest_tree4_horse"});
                Delete({CAT, "spr_tree4_hollow_glint"});
              },
          .after = Starts("get_chestelement2")},
         PetKind::CAT);
  Says("obj_tree4_use_pet4");
  Get({.item = "chestelement2", .zone = tree, .mirror = {"spr_ghostforest_tree4_horse"}});

  Use({.item = "crowbar",
       .zone = tree,
       .play = InOrder({Deletes({"anm_tree4_click"}), Plays("anm_tree4_use_crowbar", "use")}),
       .loc =
           [this] {
             scene["spr_ghostforest_tree4_stair"].SetPos({545, 330}).SetAngle(1.4);  // against the trunk
           },
       .zz =
           [this] {
             Enable({"spr_tree4_stair"});
             Delete({"anm_tree4_click", "anm_tree4_use_crowbar"});
           }});
  Refuse({.places = {"obj_tree4_use_crowbar"},
          .sound = "aud_xx_wood_stress",
          .play = Plays("anm_tree4_click", "click")});
  Get({.item = "stair", .zone = tree, .mirror = {"spr_ghostforest_tree4_stair"}});
  InitWoodAmulets(tree);
}

// The moon, the star, the cloud and the sun, in any order. The fourth wakes the tree.
void GhostForest::InitWoodAmulets(Zone tree) {
  constexpr std::pair<int, const char*> AMULETS[] = {{1, "moon"}, {2, "star"}, {3, "cloud"}, {4, "sun"}};
  Sockets sockets{.zone = tree};
  Names mirrors;
  for (const auto& [n, sequence] : AMULETS) {
    const std::string animation = Format("anm_tree4_woodamulet{}", n);
    mirrors.push_back(Format("spr_ghostforest_tree4_woodamulet{}", n));
    sockets.parts.push_back({.item = Format("woodamulet{}", n),
                             .mirror = mirrors.back(),
                             .play = Plays(animation, sequence),
                             .zz = [this, animation, n] {
                               Delete({animation});
                               Reveal({Format("spr_tree4_woodamulet{}", n)});
                             }});
  }
  // Left out: a press names how many are still missing, three at the most.
  sockets.refusal = {
      .remark = "bbt_tree4_use_woodamulet",
      .rule =
          [this] {
            const int missing =
                4 - static_cast<int>(std::ranges::count_if(
                        Names{"use_woodamulet1", "use_woodamulet2", "use_woodamulet3", "use_woodamulet4"},
                        [this](const std::string& step) { return Done(step); }));
            return Format("bbt_tree4_use_woodamulet{}", std::min(missing, 3));
          },
      .locks = false};
  // The tree opens, and takes the amulets into its bark: a load shows it the same.
  sockets.finale = {.play = InOrder({Waits(1.05), Sounds("aud_use_woodamulets_all_ghostforest"),
                                     Plays("anm_tree4_use_amulets")}),
                    .alongside = true,
                    .loc = [this, mirrors] {
                      Delete(mirrors);
                      Delete({"spr_ghostforest_tree4_stone", "spr_ghostforest_tree4_fawn1"});
                      Enable({"gho_ghostforest_miracletree"});
                    }};
  Fit(std::move(sockets));
}

// The carnivorous plant: it holds a chest element and the moon amulet in reach, and the carriage key deep
// in its maw. The fork makes it let go.
void GhostForest::InitPlant() {
  const Zone plant =
      AddZone({.name = "carnivorousplant",
               .view = {.frame = ZoneFrame::NOT_FRAME},
               .emptied_when = {"get_carriagekey"},
               .pre_open = [this] { level.audio.PlayAudio(Channel::ENV, ORGANIC_ENV, false, 1); },
               .pre_close = [this] { level.audio.StopAudio(Channel::ENV, ORGANIC_ENV); }});
  Get({.item = "chestelement1", .zone = plant, .mirror = {"spr_ghostforest_carnivorousplant_horse"}});
  Get({.item = "woodamulet1", .zone = plant, .mirror = {"spr_ghostforest_carnivorousplant_moon"}});
  Use({.item = "fork",
       .zone = plant,
       .play = InOrder({Does(Starts("get_woodamulet1")), Plays("anm_carnivorousplant_plant", "use")}),
       .zz = [this] { Enable({"spr_carnivorousplant_carriagekey"}); },
       .after = Starts("get_carriagekey")});
  Get({.item = "carriagekey", .zone = plant, .mirror = {"spr_ghostforest_carnivorousplant_key"}});
  Says("obj_carnivorousplant_use_fork");
}

// The carriage: a web over its door, a chest with two missing pieces on its step, and inside, the crowbar,
// the cane and the case.
void GhostForest::InitCarriage() {
  // Once the amulet, the crowbar, the cane and the case's three finds are taken, nothing is left in it: the
  // carriage stops glinting in the forest.
  const Zone carriage =
      AddZone({.name = "carriage4",
               .emptied_when = {"get_forestkeepersamulet", "get_crowbar", "get_cane", "get_wellhandle",
                                "get_bowandarrows", Format("get_collect2_obj_{}", CASE_COIN)},
               .close = [this] { level.notes.NoteScaleClose("spr_carriage4_paper"); }});
  InitCarriageDoor(carriage);
  InitChest(carriage);
  Get({.item = "crowbar", .zone = carriage, .mirror = {"spr_ghostforest_carriage4_poker"}, .loc = [this] {
         ShowCaseGate();
       }});
  Get({.item = "cane", .zone = carriage, .mirror = {"spr_ghostforest_carriage4_cane"}, .loc = [this] {
         ShowCaseGate();
       }});
  InitCase(carriage);
}

// The web goes to the duster brush, and the key goes into the lock and turns there, opening the door.
void GhostForest::InitCarriageDoor(Zone carriage) {
  Use({.item = "dusterbrush",
       .name = "use_dusterbrush2",
       .zone = carriage,
       .play = InOrder({Does([this] { Reveal({BRUSH}); }),
                        Together({Plays(BRUSH, "hh_panicle"), Fades("spr_carriage4_web", 0, 1.2)})}),
       .loc = [this] { Delete({"spr_ghostforest_carriage4_web"}); },
       .zz =
           [this] {
             scene["obj_carriage4_use_carriagekey"].SetInput(true);
             scene[DOOR].SetVisible(true);
             Reveal({"spr_carriage4_keyhole"});
             Delete({BRUSH, "spr_carriage4_web"});
           }});
  Refuse({.places = {"obj_carriage4_use_dusterbrush"},
          .sound = "aud_xx_net_door",
          .play = Plays(DOOR, "hh_door")});

  Use({.item = "carriagekey",
       .zone = carriage,
       .needs = {"use_dusterbrush2"},
       .play = Together(
           {Animates(KEY, Track::ALPHA, FadeIn()),
            Animates(
                KEY, Track::POS,
                {{0, LINEAR, Vec2{312, 190}}, {0.3, LINEAR, Vec2{312, 190}}, {0.8, LINEAR, Vec2{209, 72}}}),
            Animates("spr_carriage4_key_shadow", Track::ALPHA,
                     {{0, LINEAR, 0.0}, {0.7, LINEAR, 0.0}, {0.8, LINEAR, 1.0}})}),
       .loc = [this] { Reveal({"spr_ghostforest_carriage4_key"}); },
       .zz = [this] { scene["obj_carriage4_clk_carriagekey"].SetInput(true); },
       // The hand that put the key in turns it: the door opens without a second press.
       .after = Starts("clk_carriagekey")});
  Refuse({.places = {"obj_carriage4_use_carriagekey"},
          .sound = "aud_xx_store_door",
          .play = Plays(DOOR, "hh_door2")});

  // Live and after a load alike: the step has no stages of its own.
  Click({.name = "clk_carriagekey",
         .zone = carriage,
         .area = "obj_carriage4_clk_carriagekey",
         .sound = "aud_open_wood_door",
         .play = Together(
             {Fades("spr_carriage4_open_door", 1), Fades(DOOR, 0), Fades("spr_carriage4_keyhole", 0)}),
         .loc =
             [this] {
               Delete({"spr_ghostforest_carriage4_key"});
               Reveal({"spr_ghostforest_carriage4_open_door"});
             },
         .zz =
             [this] {
               scene["spr_carriage4_open_door"].SetInput(true).SetAlpha(1);
               Delete({DOOR, KEY, "spr_carriage4_key_shadow", "spr_carriage4_keyhole"});
             }});
}

// The chest on the carriage's step: two carved pieces, in either order, and the second opens it on the
// forest keeper's amulet.
void GhostForest::InitChest(Zone carriage) {
  Sockets chest{.zone = carriage};
  for (int n = 1; n <= 2; ++n) {
    const std::string piece = Format("spr_carriage4_chestelement{}", n);
    // Let go anywhere on the chest, a piece glides from the hand to its own slot.
    chest.parts.push_back({.item = Format("chestelement{}", n),
                           .picture = piece,
                           .placing = {.seconds = 0.4, .scale = 1, .fade = 0.3},
                           .place = CHEST_PLACE,
                           .loc = [] {}});
  }
  chest.refusal = {.remark = "bbt_carriage4_use_chestelement",
                   .rule =
                       [this] {
                         const bool one_in = Done("use_chestelement1") || Done("use_chestelement2");
                         return std::string(one_in ? "bbt_carriage4_use_chestelement1"
                                                   : "bbt_carriage4_use_chestelement2");
                       },
                   .sound = "aud_xx_chest_wood",
                   .play = Shakes("spr_carriage4_box_close", {0, 2}, 0.1, 1, LINEAR)};
  chest.finale = {
      .play = InOrder({Waits(0.3), Sounds("aud_open_chest"),
                       Together({Fades("spr_carriage4_open", 1), Fades("spr_carriage4_box_close", 0)})}),
      .alongside = true,
      .loc = [this] { Reveal({"spr_ghostforest_carriage4_open_chest"}); },
      .zz =
          [this] {
            Enable({"spr_carriage4_open"});
            Delete({"spr_carriage4_box_close"});
          }};
  Fit(std::move(chest));
  Get({.item = "forestkeepersamulet", .zone = carriage});
}

// The case inside the carriage, with three missing corner pieces. The third opens it on the well handle,
// the bow and arrows and a coin. It opens in the middle of the view, and the carriage, frame and all, steps
// back behind it until it closes, so that one frame and one close button show at a time.
void GhostForest::InitCase(Zone carriage) {
  const auto carriage_seen = [this](double alpha) {
    return [this, alpha] { scene["zz_carriage4"].FadeTo(alpha, ZoomZones::ZOOM_TIME); };
  };
  const Zone box = AddZone(
      {.name = "case",
       .parent = carriage,
       .view = {.frame = ZoneFrame::NOT_FRAME},
       .emptied_when = {"get_wellhandle", "get_bowandarrows", Format("get_collect2_obj_{}", CASE_COIN)},
       .pre_open = carriage_seen(0),
       .pre_close = carriage_seen(1)});
  Sockets pieces{.zone = box, .needs = {"use_carriagekey"}};
  for (int n = 1; n <= 3; ++n) {
    const std::string on_case = Format("spr_case_amulet{}", n);
    const std::string in_room = Format("spr_ghostforest_carriage4_suitcase{}", n);
    const std::string seen_from_carriage = Format("spr_carriage4_case_amulet{}", n);
    // The case as the carriage shows it changes with the room's view: the case's own zone may be gone for
    // good before a load would open it again.
    pieces.parts.push_back({.item = Format("suitcaseelement{}", n),
                            .play = Animates(on_case, Track::ALPHA, FadeIn()),
                            .loc = [this, in_room, seen_from_carriage] {
                              Reveal({in_room});
                              scene[seen_from_carriage].SetAlpha(1);
                            }});
  }
  pieces.refusal = {.remark = "bbt_carriage4_use_suitcaseelement",
                    .rule =
                        [this] {
                          const auto placed = std::ranges::count_if(
                              Names{"use_suitcaseelement1", "use_suitcaseelement2", "use_suitcaseelement3"},
                              [this](const std::string& step) { return Done(step); });
                          return Format("bbt_carriage4_use_suitcaseelement{}", 3 - placed);
                        },
                    .sound = "aud_xx_case",
                    .play = Shakes("spr_case_cover", {0, 2}, 0.1, 1, LINEAR)};
  pieces.finale = {.play = InOrder({Waits(0.3), Sounds("aud_open_case"),
                                    Together({Fades("spr_case_close", 0), Fades("spr_case_cover", 0)})}),
                   .alongside = true,
                   .zz = [this] {
                     Enable({"spr_case_bowandarrows", "spr_case_wellhandle"});
                     scene["spr_case_collect"].SetInput(true);
                     Delete({"spr_case_close", "spr_case_cover"});
                   }};
  Fit(std::move(pieces));
  Get({.item = "wellhandle", .zone = box});
  Get({.item = "bowandarrows", .zone = box});
  Coin(CASE_COIN, box);
}

}  // namespace

std::unique_ptr<Room> MakeGhostForest(Level& level) { return std::make_unique<GhostForest>(level); }

}  // namespace game::levelext
