// The central hall under the temple: a flagstone over the stairs down, three urns sealed by animal emblems,
// a figurine that swallows a holed coin, and the treasury door under its lianas. The villain waits here.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/level3/rooms.h"
#include "game/rules/notes.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

constexpr char DOOR_ANIMATION[] = "anm_centralhall_door_open";
constexpr char SYMBOL_STEP[] = "use_treasurysymbol";
// Set on the symbol's record once the door has swung open, so that later visits find it open.
constexpr char DOOR_OPENED[] = "open_door";

// A stone that does not give: out and back, in 0.6 s.

struct Urn {
  const char* animal;  // the emblems' word: "eagle"
  const char* key;     // the cover's: "bird"
  int head;            // "spr_centralhall_urns_head<n>"
  // The emblems, in the order of their numbers: the picture in the zone and its copy in the room.
  const char* pictures[2];
  int mirrors[2];
  Names rewards;
};

const Urn URNS[] = {
    {"eagle", "bird", 1, {"spr_urns_amulet_bird2", "spr_urns_amulet_bird1"}, {1, 2}, {"spr_urns_gratelever"}},
    {"wildboar",
     "boar",
     3,
     {"spr_urns_amulet_boar1", "spr_urns_amulet_boar2"},
     {6, 5},
     {"spr_urns_chestkey", "spr_urns_wreath"}},
    {"cat", "cat", 2, {"spr_urns_amulet_cat1", "spr_urns_amulet_cat2"}, {4, 3}, {"spr_urns_treasurysymbol"}},
};

class CentralHall : public ChapterRoom {
 public:
  explicit CentralHall(Level& level)
      : ChapterRoom(
            level,
            {.name = "centralhall", .way_in = "templeofelements", .morph = "3_1", .collectible = "3_1"}) {}

 private:
  void InitSteps() override;
  // The temple sent the player here; the errand is over.
  void FirstVisit() override { level.key_tasks.KeyTaskDone(); }
  void Visit() override;
  void Arrive() override;

  void InitVillain();
  void InitFlagstone();
  void InitUrns();
  void InitUrn(Zone urns, const Urn& urn);
  void InitFigurine();
  void InitTreasuryDoor();
  void OpenDoor();
  void StandOpen();
  bool DoorOpened() const { return level.progress.Record(SYMBOL_STEP).Get(DOOR_OPENED).IsSet(); }
};

void CentralHall::InitSteps() {
  scene["spr_flagstone_light"].Loop(Track::ALPHA, {{0, LINEAR, 1}, {3, LINEAR, 0.5}, {6, LINEAR, 1}});
  InitFlagstone();
  InitUrns();
  InitFigurine();
  InitTreasuryDoor();
  InitVillain();
}

// The hall stays black behind the villain until he has been seen; once the door has opened, it stands open.
void CentralHall::Visit() {
  if (!Done("see_villain")) scene[Name()].SetTint(engine::BLACK);
  if (Done(SYMBOL_STEP) && !DoorOpened()) {
    level.progress.EditRecord(SYMBOL_STEP)[DOOR_OPENED] = true;
    StandOpen();
  }
}

void CentralHall::Arrive() {
  if (!Done("see_villain")) Start("see_villain");
}

void CentralHall::InitVillain() {
  See({.name = "see_villain",
       .play = Shows(
           {.video = "vid_centralhall_villain", .sound = "aud_centralhall_villain", .stops_ambience = true}),
       .loc = [this] { scene[Name()].SetTint(engine::WHITE); },
       .music = "aud_danger2_mus",
       .diary_page = 12,
       .after =
           [this] {
             PlayAmbience();
             level.key_tasks.KeyTaskAdd("catch_tim");
           }});
}

// The flagstone: a water symbol in a crack, and a socket for the keeper's staff that levers the stone aside.
void CentralHall::InitFlagstone() {
  const Zone flagstone =
      AddZone({.name = "flagstone", .emptied_when = {"get_watersymbol3", "use_keepersstaff"}});
  Get({.item = "watersymbol3", .zone = flagstone, .mirror = {"spr_centralhall_flagstone_obj"}});
  Use({.item = "keepersstaff",
       .zone = flagstone,
       .play = InOrder({Plays("anm_flagstone_use_stick"),
                        Hides({"anm_flagstone_use_stick", "obj_flagstone_use_keepersstaff"}),
                        Plays("anm_flagstone_stones")}),
       .loc = [this] {
         OpenExit("sanctuary");
         Reveal({"spr_centralhall_flagstone_key", "spr_centralhall_flagstone_steps",
                 "spr_centralhall_flagstone_staff"});
       }});
  Refuse({.places = {"obj_flagstone_use_keepersstaff"},
          .sound = "aud_xx_stone_plate1",
          .play = Shakes("anm_flagstone_use_stick", {2, 2}, 0.3, 1, LINEAR)});
}

// Three urns, each sealed until both emblems of its animal are in. What lies under the lids is needed
// elsewhere, so the zone keeps its gate until all of it is taken.
void CentralHall::InitUrns() {
  const Zone urns = AddZone({.name = "urns",
                             .emptied_when = {"get_altaremblem1", "get_treasurysymbol", "get_gratelever",
                                              "get_chestkey", "get_wreath", "get_collect2_obj_18"}});
  Get({.item = "altaremblem1", .zone = urns, .mirror = {"spr_centralhall_urns_obj5"}});
  Get({.item = "treasurysymbol", .zone = urns, .mirror = {"spr_centralhall_urns_obj4"}});
  Get({.item = "gratelever", .zone = urns, .mirror = {"spr_centralhall_urns_obj3"}});
  // The key lies on the wreath, and each is taken by a press of its own, so that the urns stay open until
  // the press on the last of them: none that follows is lost on the room behind.
  Get({.item = "chestkey", .zone = urns, .mirror = {"spr_centralhall_urns_obj2"}});
  Get({.item = "wreath", .zone = urns, .mirror = {"spr_centralhall_urns_obj1"}});
  Coin(18, urns);
  for (const Urn& urn : URNS) InitUrn(urns, urn);
}

void CentralHall::InitUrn(Zone urns, const Urn& urn) {
  const std::string cover = Format("spr_urns_cower_{}", urn.key);
  const std::string place = Format("obj_urns_use_{}emblems", urn.animal);
  std::vector<Sockets::Part> parts;
  for (int n = 0; n < 2; ++n) {
    parts.push_back({.item = Format("{}emblem{}", urn.animal, n + 1),
                     .picture = urn.pictures[n],
                     .mirror = Format("spr_centralhall_urns_amulet{}", urn.mirrors[n]),
                     // Let go over either hollow, the emblem glides from the hand to its own.
                     .placing = {.seconds = 0.4, .scale = 1, .fade = 0.3},
                     .place = place});
  }
  Names rewards = urn.rewards;
  Fit({.zone = urns,
       .parts = std::move(parts),
       .sound = "aud_use_catemblem1_centralhall",
       .refusal = {.places = {cover},
                   .remark = Format("bbt_urns_use_{}emblem", urn.animal),
                   .sound = "aud_xx_stone_slide",
                   .play = AnimatesBy(cover, Track::POS_X,
                                      {{0, LINEAR, 0.0}, {0.2, LINEAR, 2.0}, {0.4, LINEAR, 0.0}})},
       .finale = {.play = InOrder(
                      {Sounds("aud_urn_opens"),
                       Together({AnimatesBy(cover, Track::POS_Y, {{0, LINEAR, 0.0}, {0.5, LINEAR, -220.0}}),
                                 Animates(cover, Track::ALPHA, {{0, LINEAR, 1.0}, {0.5, LINEAR, 1.0}})}),
                       Deletes({cover})}),
                  .loc = [this, head = Format("spr_centralhall_urns_head{}", urn.head)] { Delete({head}); },
                  .zz =
                      [this, cover, rewards] {
                        Delete({cover});
                        Enable(rewards);
                      }}});
}

// The figurine holds an altar emblem in its fist, and opens it for a coin with a hole.
void CentralHall::InitFigurine() {
  const Zone figurine =
      AddZone({.name = "figurine",
               .view = {.frame = ZoneFrame::UNDER_FRAME},
               .emptied_when = {"get_staff", "get_earthsymbol", "get_altaremblem3", "get_collect2_obj_17"},
               .pre_open = [this] { PlayAmbience("aud_glow_env"); },
               .close = [this] { PlayAmbience(); }});
  Get({.item = "staff", .zone = figurine, .mirror = {"spr_centralhall_figurine_obj2"}, .composite = true});
  Get({.item = "earthsymbol", .zone = figurine, .mirror = {"spr_centralhall_figurine_obj1"}});
  Get({.item = "altaremblem3", .zone = figurine, .mirror = {"spr_centralhall_figurine_obj3"}, .zz = [this] {
         Delete({"gfx_figurine_altaremblem3", "spr_figurine_altaremblem3_shadow"});
       }});
  Coin(17, figurine);

  const std::string emblem = "spr_figurine_altaremblem3";
  Use({.item = "coinwithhole",
       .zone = figurine,
       .play = Together(
           {Animates("spr_figurine_coin", Track::ALPHA,
                     {{0, LINEAR, 0.0}, {0.3, LINEAR, 1.0}, {0.8, LINEAR, 1.0}, {1.1, LINEAR, 0.0}}),
            AnimatesBy("spr_figurine_coin", Track::POS_Y,
                       {{0, LINEAR, -100.0}, {0.3, LINEAR, -100.0}, {0.8, LINEAR, 0.0}}),
            Animates("spr_figurine_close", Track::ALPHA,
                     {{0, LINEAR, 1.0}, {1.1, LINEAR, 1.0}, {1.4, LINEAR, 0.0}}),
            Animates("spr_figurine_open", Track::ALPHA,
                     {{0, LINEAR, 0.0}, {1.1, LINEAR, 0.0}, {1.4, LINEAR, 1.0}}),
            Animates(emblem, Track::POS,
                     {{0, LINEAR, Vec2{137, -118}},
                      {1.4, LINEAR, Vec2{137, -118}},
                      {1.9, LINEAR, Vec2{181, 104}}}),
            Animates(emblem, Track::ANGLE, {{0, LINEAR, 0.0}, {1.4, LINEAR, 0.0}, {1.9, LINEAR, 0.96}}),
            Animates("spr_figurine_altaremblem3_shadow", Track::ALPHA,
                     {{0, LINEAR, 0.0}, {1.7, LINEAR, 0.0}, {1.9, LINEAR, 1.0}})}),
       .zz = [this, emblem] {
         Delete({"spr_figurine_close", "spr_figurine_coin", "obj_figurine_fist"});
         Enable({emblem});
         scene["gfx_figurine_altaremblem3"].SetActive(true).SetVisible(true);
       }});
  // In the hall the fist stands open too, and the emblem lies at the plinth's foot as it does near by.
  Mirror("use_coinwithhole", [this] {
    Delete({"spr_centralhall_figurine_closed"});
    Reveal({"spr_centralhall_figurine_open"});
    scene["spr_centralhall_figurine_obj3"].SetPos({55, 81});
  });
  Refuse({.places = {"obj_figurine_use_coinwithhole"},
          .sound = "aud_xx_tin_creak",
          .play =
              AnimatesBy(emblem, Track::ANGLE, {{0, LINEAR, 0.0}, {0.2, LINEAR, 0.08}, {0.4, LINEAR, 0.0}})});
}

// The treasury door: two lianas to cut away, a niche too high to reach but for the griffin, and a socket
// for the treasury's symbol. The door swings open once the zone has closed behind it.
void CentralHall::InitTreasuryDoor() {
  const Zone door = AddZone({.name = "treasurydoor",
                             .emptied_when = {"get_dumbidolitem", SYMBOL_STEP},
                             .pre_open =
                                 [this] {
                                   if (Done("clk_liana2")) SignalPet("use_pet9");
                                 },
                             .close =
                                 [this] {
                                   level.notes.NoteScaleClose("spr_treasurydoor_paper");
                                   // Left for another room as it zoomed out, the hall opens the door as
                                   // it is seen again.
                                   if (Done(SYMBOL_STEP) && !DoorOpened() && !level.room_switcher.Switching())
                                     OpenDoor();
                                 }});
  Click({.name = "clk_liana1",
         .zone = door,
         .sound = "aud_clk_leaves",
         .play = Plays("anm_treasurydoor_liana1"),
         .zz = [this] {
           Delete({"anm_treasurydoor_liana1"});
           Enable({"obj_treasurydoor_clk_liana2"});
         }});
  Click({.name = "clk_liana2",
         .zone = door,
         .sound = "aud_clk_leaves",
         .play = Plays("anm_treasurydoor_liana2"),
         .loc = [this] { Delete({"spr_centralhall_treasutydoor_liana"}); },
         .zz =
             [this] {
               Delete({"anm_treasurydoor_liana2"});
               Enable({"obj_treasurydoor_use_treasurysymbol", "obj_treasurydoor_use_pet"});
             },
         .after =
             [this] {
               level.interface.PetSignal();
               Remark("bbt_phrase_after_lianas");
             }});

  UsePet({.item = "pet9",
          .zone = door,
          .places = {"obj_treasurydoor_use_pet"},
          .needs = {"clk_liana2"},
          .animation = "anm_treasurydoor_use_griffin",
          .zz =
              [this] {
                Delete({"anm_treasurydoor_niche_glint"});
                Enable({"spr_treasurydoor_dumbidolitem"});
              },
          .after = Starts("get_dumbidolitem")},
         PetKind::GRIFON);
  Get({.item = "dumbidolitem", .zone = door});
  // While the vines hang across the niche, it says that they must come down first, to a press as to wings.
  Refuse({.places = {"obj_treasurydoor_use_pet"}, .rule = [this] {
            return Done("clk_liana2") ? "bbt_treasurydoor_use_pet" : "bbt_treasurydoor_use_pet_vines";
          }});

  Use({.item = "treasurysymbol",
       .zone = door,
       .needs = {"clk_liana2"},
       .play = Fades("spr_treasurydoor_amulet", 1),
       .loc = [this] {
         OpenExit("treasury");
         Reveal({"spr_centralhall_treasutydoor"});
         if (DoorOpened()) StandOpen();
       }});
  Refuse({.places = {"obj_treasurydoor_use_treasurysymbol"},
          .sound = "aud_xx_stone_plate2",
          .play = Plays("anm_treasurydoor_door_click")});
}

// Behind the closed zone the door swings open in the room, under the input lock, once.
void CentralHall::OpenDoor() {
  Locked(Plays(DOOR_ANIMATION), [this] {
    level.progress.EditRecord(SYMBOL_STEP)[DOOR_OPENED] = true;
    StandOpen();
  });
}

// The leaves that swung open stay drawn against the arch where the swing left them.
void CentralHall::StandOpen() {
  Delete({DOOR_ANIMATION});
  Reveal({"spr_centralhall_door_opened"});
}

}  // namespace

std::unique_ptr<Room> MakeCentralHall(Level& level) { return std::make_unique<CentralHall>(level); }

}  // namespace game::level3
