// The village where the airship comes down: an altar on the green, a wall with a hidden stash, a hollow
// tree with a chest in its roots, and the house whose door wants a key.
#include <utility>

#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/progress.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/level2/rooms.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level2 {
namespace {

constexpr char ALTAR_GATE[] = "gzz_village_altar";
constexpr char STATUE_GATE[] = "gho_village_statue";

// A stone or a lid that does not give: out and back once, in 0.4 s.
const Vec2 SHAKE{3, -3};
// The hollow's two boxes, one over the other: where their lids lie, a panel's place either side of the lower
// lid's middle, and how long the lower lid takes to slide up over the upper box.
constexpr double UPPER_LID_Y = 40;
constexpr double LOWER_LID_Y = 120;
constexpr double LID_PANEL = 56;
constexpr double LID_SLIDE = 0.6;

class Village : public ChapterRoom {
 public:
  explicit Village(Level& level)
      : ChapterRoom(level, {.name = "village", .morph = "2_4", .collectible = "2_2"}) {}

 private:
  void InitSteps() override;
  void Visit() override;
  void Arrive() override;
  void Close() override { level.audio.StopAudio(Channel::SFX, SoundPath("aud_cat_hunter")); }

  void InitLeaving();
  void InitAltar();
  void InitWings(Zone altar);
  void InitWall();
  void InitStash(Zone wall);
  void InitHollow();
  void InitChest(Zone hollow);
  void InitHouseEntrance();

  void SeeCatHunter() const;
  void DarkenWall() const;
  std::string AltarRemark() const;
  Action ShakesWhatIsLeft(Names objects) const;
  Action SlidesUp(const std::string& object, double x) const;

  Zone altar_ = nullptr;
  bool seal_came_with_angel_ = false;
};

void Village::InitSteps() {
  InitLeaving();
  InitAltar();
  InitWall();
  InitHollow();
  InitHouseEntrance();

  scene["spr_wall_hook"].Loop(Track::ANGLE, {{0, SMOOTH, 0}, {2, SMOOTH, -0.02}, {4.1, SMOOTH, 0}});
  scene["spr_village_lamp_door"].Loop(Track::ANGLE,
                                      {{0, SMOOTH, -0.4}, {2, SMOOTH, 0.4}, {4.1, SMOOTH, -0.4}});
  for (const char* light : {"spr_wall_light", "spr_village_lamp_door_light"})
    scene[light].Loop(Track::ALPHA, {{0, SMOOTH, 1}, {4, SMOOTH, 0.5}, {8.1, SMOOTH, 1}});
  OnVisited([this] { level.map_flags.UpdateMapTime(Season::SUMMER); });
}

// The room stays black under the leaving-house scene until it has been seen.
void Village::Visit() {
  if (!Done("see_leaving_house")) scene[Name()].SetTint(engine::BLACK);
}

void Village::Arrive() {
  if (!Done("see_leaving_house")) {
    Start("see_leaving_house");
  } else {
    SeeCatHunter();
  }
  // Back from the statue with the key, the altar opens by itself, once.
  if (!Done("win_statue") || level.progress.Record("opn_village").Get("opn_altar").IsSet()) return;
  level.progress.EditRecord("opn_village")["opn_altar"] = true;
  const Object gate = scene[ALTAR_GATE];
  if (gate.Exists()) level.zoom_zones.GotoSubRoom("zz_altar", {.start = gate.ScreenPos()});
  // While the statue's light stood over the altar, the amulet at its foot led into the statue instead.
  if (!Done("get_wallamulet1")) Remark("bbt_altar_amulet_left");
}

void Village::SeeCatHunter() const {
  Sfx("aud_cat_hunter");
  scene["anm_village_cat2"].Play("DoAnim");
}

void Village::InitLeaving() {
  See({.name = "see_leaving_house",
       .play = Shows(
           {.video = "vid_village_leaving_house", .sound = "aud_village_goingintohouse", .voiced = false}),
       .loc = [this] { scene[Name()].SetTint(engine::WHITE); },
       .remark = "bbt_phrase_leaving_house",
       .after =
           [this] {
             level.key_tasks.KeyTaskDone(/*runtime=*/true, "house");
             SeeCatHunter();
           }});
}

// The altar on the green: an angel with two wings calls up the statue; later the demon's mark frees a symbol.
void Village::InitAltar() {
  altar_ = AddZone(
      {.name = "altar",
       .emptied_when = {"get_doorsymbol", "get_wallamulet1", "get_secretsign", "get_collect2_obj_14"}});
  const Zone altar = altar_;
  Get({.item = "secretsign",
       .zone = altar,
       .object = "spr_altar_secretsing",
       .mirror = {"spr_village_altar_secretsign"},
       .composite = true});
  Get({.item = "wallamulet1", .zone = altar, .mirror = {"spr_village_altar_wallamulet1"}});
  Coin(14, altar);

  // The angel goes on first; the seal at the altar's foot comes away with her placing, if it is still there,
  // and she says so, as she says what the angel still lacks.
  Use({.item = "altarelement1",
       .zone = altar,
       .sound = "aud_use_altarelement1_village",
       .play =
           InOrder({Does([this] {
                      seal_came_with_angel_ = !Done("get_secretsign");
                      Start("get_secretsign");
                    }),
                    Places("spr_altar_angel", {.from = {0, -80}, .seconds = 0.7, .scale = 1, .fade = 0.3})}),
       .loc =
           [this] {
             Delete({"spr_village_altar_angel_mark"});
             Reveal({"spr_village_altar_angel"});
           },
       .after =
           [this] {
             Remark(std::exchange(seal_came_with_angel_, false) ? "bbt_altar_angel_placed_seal"
                                                                : "bbt_altar_use_altarelement3");
           }});
  Refuse(
      {.places = {"obj_altar_use_altarelement1"}, .rule = [this] { return AltarRemark(); }, .locks = false});
  InitWings(altar);

  Use({.item = "demonsmark",
       .zone = altar,
       .animation = "anm_altar_demonsmark",
       .loc = [this] { Reveal({"spr_village_altar_open2"}); },
       .zz = [this] { Enable({"spr_altar_doorsymbol"}); }});
  Refuse({.places = {"obj_altar_use_demonsmark"}, .play = Shakes("anm_altar_demonsmark", {3, 0}, 0.2, 1)});
  Get({.item = "doorsymbol", .zone = altar, .mirror = {"spr_village_altar_doorsymbol"}});
}

std::string Village::AltarRemark() const {
  int placed = 0;
  for (const char* step : {"use_altarelement1", "use_altarelement2", "use_altarelement3"})
    placed += Done(step);
  if (placed == 0) return "bbt_altar_use_altarelement1";
  return placed == 1 ? "bbt_altar_use_altarelement3" : "bbt_altar_use_altarelement2";
}

// The wing beside the chest shakes with its lid, while it lies there.
Action Village::ShakesWhatIsLeft(Names objects) const {
  return Action([this, objects](Callback done) {
    // A thing just taken still flies to the bar, out of its zone, and is gone before a shake could end.
    const auto left = [this](const std::string& object) {
      for (std::string up = object; !up.empty(); up = scene[up].Parent()) {
        if (up.starts_with("zz_")) return true;
      }
      return false;
    };
    std::vector<Action> shakes;
    for (const std::string& object : objects)
      if (left(object)) shakes.push_back(Shakes(object, SHAKE, 0.2, 1));
    Together(shakes)(std::move(done));
  });
}

// The two wings, in either order; with the second the statue rises and the altar gives way to it.
void Village::InitWings(Zone altar) {
  const auto wing = [](int n) {
    return Sockets::Part{.item = Format("altarelement{}", n + 1),
                         .picture = Format("spr_altar_wing_{}", n),
                         .mirror = Format("spr_village_altar_wings{}", n),
                         .placing = {.from = {-20, -50}, .seconds = 0.7, .scale = 1, .fade = 0.3}};
  };
  Fit({.zone = altar,
       .needs = {"use_altarelement1"},
       .parts = {wing(1), wing(2)},
       .sound = "aud_use_altarelement1_village",
       .refusal = {.rule = [this] { return AltarRemark(); }, .locks = false},
       .finale = {.play = InOrder({Sounds("aud_altarfigure_appearance"), Fades("anm_altar_openho", 1),
                                   Plays("anm_altar_openho")}),
                  .loc =
                      [this] {
                        Disable({ALTAR_GATE});
                        scene[ALTAR_GATE].SetAlpha(0);
                        Enable({STATUE_GATE});
                        Reveal({"spr_village_altar_ho"});
                      },
                  // She says that the light is to be looked into, or the glow is missed for scenery.
                  .after =
                      [this] {
                        CloseSubRoom();
                        Remark("bbt_altar_whole");
                      }}});
  // The statue's light goes with its gate.
  Mirror("win_statue", [this] {
    Enable({ALTAR_GATE});
    Delete({STATUE_GATE, "spr_village_altar_ho"});
  });
}

// The old wall: a lantern on its hook, a wing in a crack, a griffin's errand on a ledge, and a stash
// behind two amulet locks.
void Village::InitWall() {
  const Zone wall = AddZone({.name = "wall",
                             .view = {.frame = ZoneFrame::UNDER_FRAME},
                             .emptied_when = {"get_gear3", "get_fireplacesign", "get_lockelement",
                                              "get_lantern", "get_secretsignelement1"},
                             .pre_open = [this] { SignalPet("use_pet7"); }});
  Get({.item = "altarelement2",
       .zone = wall,
       .mirror = {"spr_village_wall_wing1", "spr_village_wall_wing2"}});
  Get({.item = "lantern",
       .zone = wall,
       .mirror = {"spr_village_wall_lantern", "spr_village_wall_light_back"},
       .zz = [this] { DarkenWall(); }});

  UsePet({.item = "pet7",
          .zone = wall,
          .places = {"obj_wall_use_pet"},
          .sound = "aud_use_pet_village",
          // What lay on the ledge stays there until the griffin takes it up.
          .play = Together(
              {Plays("anm_wall_use_pet"), InOrder({Waits(PET_TAKES), Hides({"spr_wall_ledge_find"})})}),
          .zz =
              [this] {
                Delete({"spr_wall_ledge_find", "anm_wall_use_pet"});
                Enable({"spr_wall_secretsignelement1"});
              },
          .after = Starts("get_secretsignelement1")},
         PetKind::GRIFON);
  Get({.item = "secretsignelement1", .zone = wall});
  InitStash(wall);
}

// Without the lantern the wall's covers lie in shadow.
void Village::DarkenWall() const {
  Delete({"spr_wall_light", "spr_wall_over_light"});
  for (const char* cover :
       {"spr_wall_cover1", "spr_wall_cover2", "spr_wall_cover_over", "spr_wall_cover_over2"}) {
    const Object object = scene[cover];
    if (object.Exists() && !object->res.ends_with("_shadow")) object.SetRes(object->res + "_shadow");
  }
}

void Village::InitStash(Zone wall) {
  const auto amulet = [](int n) {
    return Sockets::Part{.item = Format("wallamulet{}", n),
                         .picture = Format("spr_wall_amulet{}", n),
                         .mirror = Format("spr_village_wall_amul{}", n),
                         .placing = {.from = {70, -20}, .seconds = 0.6, .scale = 1, .fade = 0.3}};
  };
  Fit({.zone = wall,
       .parts = {amulet(1), amulet(2)},
       .sound = "aud_use_wallamulet1_village",
       .refusal = {.remark = "bbt_wall_use_wallamulet",
                   .numbering = Refusal::Numbering::ANY,
                   .sound = "aud_xx_brick",
                   .play = Shakes("spr_wall_cover1", SHAKE, 0.2, 1)},
       .finale = {
           .play = InOrder({Sounds("aud_open_stone_stash"),
                            Together({Animates("spr_wall_cover1", Track::POS,
                                               {{0, LINEAR, Vec2{0, 0}}, {0.7, SMOOTH, Vec2{70, -40}}}),
                                      Animates("spr_wall_cover1", Track::ALPHA,
                                               {{0, LINEAR, 1}, {0.4, LINEAR, 1}, {0.7, SMOOTH, 0}})})}),
           .loc =
               [this] {
                 Delete({"spr_village_wall_amul1", "spr_village_wall_amul2"});
                 Reveal({"spr_village_wall_open2"});
               },
           .zz =
               [this] {
                 Delete({"spr_wall_cover1"});
                 Enable({"spr_wall_gear3"});
               }}});
  Get({.item = "gear3", .zone = wall, .mirror = {"spr_village_wall_gear"}});

  Use({.item = "timsamulet",
       .zone = wall,
       .sound = "aud_use_wallamulet_village",
       .play =
           Together({Places("spr_wall_amulet3", {.from = {70, -20}, .seconds = 0.6, .scale = 1, .fade = 0.3}),
                     InOrder({Waits(0.6),
                              Together({Animates("spr_wall_cover2", Track::POS,
                                                 {{0, LINEAR, Vec2{0, 0}}, {0.8, SMOOTH, Vec2{70, -40}}}),
                                        Animates("spr_wall_cover2", Track::ALPHA,
                                                 {{0, LINEAR, 1}, {0.5, LINEAR, 1}, {0.8, SMOOTH, 0}})})})}),
       .loc = [this] { Reveal({"spr_village_wall_open1"}); },
       .zz =
           [this] {
             Delete({"spr_wall_cover2"});
             Enable({"spr_wall_lockelement", "spr_wall_fireplacesign"});
           }});
  Refuse({.places = {"obj_wall_use_timsamulet"},
          .sound = "aud_xx_brick",
          .play = Shakes("spr_wall_cover2", SHAKE, 0.2, 1)});
  Get({.item = "fireplacesign", .zone = wall, .mirror = {"spr_village_wall_fireplacesign"}});
  Get({.item = "lockelement", .zone = wall, .mirror = {"spr_village_wall_lockelememnt"}});
}

// The hollow oak: a nail without its lamp, a wing and half a seal in the moss, and a chest in the roots.
void Village::InitHollow() {
  const Zone hollow = AddZone({.name = "hollow",
                               .view = {.frame = ZoneFrame::UNDER_FRAME},
                               .emptied_when = {"get_boxpart", "get_altarelement3", "get_secretsignelement2",
                                                "get_collect2_obj_15"}});
  Get({.item = "altarelement3", .zone = hollow, .mirror = {"spr_village_hollow_wing"}});
  Get({.item = "secretsignelement2", .zone = hollow, .mirror = {"spr_village_hollow_secretsignelement2"}});
  Coin(15, hollow);

  Use({.item = "lantern",
       .zone = hollow,
       .play = InOrder(
           {Deletes({"anm_hollow_nail"}),
            Together({Plays("anm_hollow_lamp"), InOrder({Waits(1.5), Fades("anm_hollow_fireflies", 1)}),
                      InOrder({Waits(0.5), Fades("spr_hollow_light_back", 1)})})}),
       .loc = [this] { Reveal({"spr_village_hollow_light_back"}); },
       .zz =
           [this] {
             Delete({"anm_hollow_lamp"});
             Reveal({"anm_hollow_lamp_static", "anm_hollow_fireflies"});
             scene["anm_hollow_fireflies"].Play("DoAnim");
           }});
  Refuse({.places = {"obj_hollow_use_lantern"}, .sound = "aud_xx_nail", .play = Plays("anm_hollow_nail")});
  InitChest(hollow);
}

// The lower lid, or a panel set in it, from its place to the same place over the upper box.
Action Village::SlidesUp(const std::string& object, double x) const {
  return Animates(object, Track::POS,
                  {{0, LINEAR, Vec2{x, LOWER_LID_Y}}, {LID_SLIDE, SMOOTH, Vec2{x, UPPER_LID_Y}}});
}

void Village::InitChest(Zone hollow) {
  Use({.item = "darkaffairsemblem",
       .zone = hollow,
       .needs = {"use_lantern"},
       .play = InOrder({Hides({"spr_hollow_cover_1", "spr_hollow_cover_1_over"}),
                        Plays("anm_hollow_use_darkaffairsemblem")}),
       .loc = [this] { Reveal({"spr_village_hollow_open"}); },
       .zz =
           [this] {
             Delete({"spr_hollow_cover_1", "spr_hollow_cover_1_over"});
             Enable({"spr_hollow_cover_open"});
           },
       // The upper box is empty; what the crest freed is the lid below.
       .after = [this] { Remark("bbt_hollow_crest_open"); }});
  // In the dark the lock shows its crest, but not how it turns.
  Refuse({.places = {"obj_hollow_use_darkaffairsemblem"},
          .rule =
              [this] {
                return Done("use_lantern") ? "bbt_hollow_use_darkaffairsemblem"
                                           : "bbt_hollow_use_darkaffairsemblem_dark";
              },
          .sound = "aud_xx_chest_wood",
          .play = Shakes("spr_hollow_cover_1", SHAKE, 0.2, 1)});

  const auto part = [](int n) {
    return Sockets::Part{.item = Format("chestpart{}", n),
                         .picture = Format("spr_hollow_button{}", n),
                         .placing = {.from = {0, -50}, .seconds = 0.6, .scale = 1, .fade = 0.3},
                         .loc = [] {}};
  };
  Fit({.zone = hollow,
       .needs = {"use_darkaffairsemblem"},
       .parts = {part(1), part(2)},
       .sound = "aud_use_chestpart1_village",
       .refusal = {.remark = "bbt_hollow_use_chestpart",
                   .numbering = Refusal::Numbering::ANY,
                   .sound = "aud_xx_wood_stash",
                   .play = ShakesWhatIsLeft({"spr_hollow_cover", "spr_hollow_altarelement3"})},
       // The lid slides up with both parts set in it, over the empty box above, and the lower box lies open.
       .finale = {.play = InOrder(
                      {Sounds("aud_wood_slide"),
                       Together({SlidesUp("spr_hollow_cover", 0), SlidesUp("spr_hollow_button1", -LID_PANEL),
                                 SlidesUp("spr_hollow_button2", LID_PANEL),
                                 Fades("spr_hollow_cover_open2", 1, LID_SLIDE)})}),
                  .loc = [this] { Delete({"spr_village_hollow_cover"}); },
                  .zz = [this] { Enable({"spr_hollow_boxpart"}); }}});
  Get({.item = "boxpart", .zone = hollow, .mirror = {"spr_village_hollow_boxpart"}});
}

// The house door, and the key from the statue.
void Village::InitHouseEntrance() {
  const Zone entrance = AddZone({.name = "houseentrance", .emptied_when = {"use_housekey"}});
  Use({.item = "housekey",
       .zone = entrance,
       .play =
           InOrder({Hides({"anm_houseentrance_handle"}), Plays("anm_houseentrance_use_key", "handl_open")}),
       .loc = [this] {
         OpenExit("house");
         Reveal({"spr_village_opendoor"});
       }});
  Refuse({.places = {"obj_houseentrance_use_housekey"},
          .sound = "aud_xx_door",
          .play = Together({Plays("anm_houseentrance_handle", "handl"),
                            Shakes("anm_houseentrance_handle", {2, 0}, 0.2, 1)})});
}

}  // namespace

std::unique_ptr<Room> MakeVillage(Level& level) { return std::make_unique<Village>(level); }

}  // namespace game::level2
