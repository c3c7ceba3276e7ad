// The lich's palaces: a great empty hall with an aquarium of black water, a hand walled into the stone, a
// sealed throne, and a gallery above where Corvessa is held. Two demons guard the hall, and once the
// governor's mace drops the ladder, the way up leads to the lich's own room.
#include <array>

#include "game/interface/frame/key_tasks.h"
#include "game/kernel/level.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/item_drops.h"
#include "game/rules/map_flags.h"
#include "game/rules/remarks.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char AQUARIUM_GATE[] = "gzz_palaces_aquarium";
constexpr char SCENE_GATE[] = "gho_palaces_acquarium";
constexpr char SHOOTER_GATE[] = "gmg_palaces_shooter";
constexpr char DANGER_AREA[] = "obj_palaces_clk_corvessa_danger";
constexpr char BOW[] = "inv_bowandarrows";
constexpr char LADDER[] = "anm_palaces_ladder";
constexpr char ROD[] = "spr_secondfloor_rod";
constexpr int HAND_PRESSES = 4;
constexpr int LAST_FRAME = 1000;
constexpr double FADE = 0.3;
// What the hall's film draws of the room as it stands: each has a copy in both of its pictures.
constexpr std::array HALL_IN_FILM = {
    "spr_palaces_aquarium_fish",  "spr_palaces_aquarium_obj",    "spr_palaces_aquarium_cover",
    "spr_palaces_aquarium_open",  "spr_palaces_throne_close",    "spr_palaces_throne_sevenpointedstar",
    "spr_palaces_throne_hammer",  "spr_palaces_walledin_hand1",  "spr_palaces_walledin_hand2",
    "spr_palaces_walledin_stone", "spr_palaces_secondfloor_amul"};
constexpr int FILM_PICTURES = 2;

class Palaces : public ChapterRoom {
 public:
  explicit Palaces(Level& level)
      : ChapterRoom(
            level,
            {.name = "palaces", .way_in = "lichstronghold", .ambience = "aud_palaces_env", .morph = "4_4"}) {}

 private:
  void InitSteps() override;
  void FirstVisit() override {
    level.map_flags.AddPageDiary(7);
    level.key_tasks.KeyTaskDone(true);
  }

  void InitDanger();
  void DrawHallInFilm() const;
  void PointBowAtCorvessa();
  void InitAquarium();
  void InitWalledIn();
  void InitThrone();
  void InitSecondFloor();
};

void Palaces::InitSteps() {
  // The big fish noses to and fro across the middle of the tank with its tail beating, never leaving the
  // rod's reach, and the small one in the room's tank does the same: it is a living thing to catch.
  const Object fish = scene["spr_aquarium_fish"];
  fish.Loop(Track::POS_Y, {{0, SMOOTH, -50}, {2, SMOOTH, -42}, {4, SMOOTH, -50}});
  fish.Loop(Track::POS_X, {{0, SMOOTH, -60}, {3, SMOOTH, -80}, {6.5, SMOOTH, -42}, {9, SMOOTH, -60}});
  fish.Loop(Track::SCALE_X, {{0, SMOOTH, 1}, {0.35, SMOOTH, 0.93}, {0.7, SMOOTH, 1}});
  fish.Loop(Track::ANGLE, {{0, SMOOTH, 0}, {2.5, SMOOTH, 0.06}, {5, SMOOTH, -0.04}, {7, SMOOTH, 0}});
  const Object small_fish = scene["spr_palaces_aquarium_fish"];
  small_fish.Loop(Track::POS_X, {{0, SMOOTH, -20}, {4, SMOOTH, -45}, {8, SMOOTH, -20}});
  small_fish.Loop(Track::POS_Y, {{0, SMOOTH, -30}, {2.5, SMOOTH, -24}, {5, SMOOTH, -30}});
  InitDanger();
  InitAquarium();
  InitWalledIn();
  InitThrone();
  InitSecondFloor();
  // After the places' own refusals, which come first.
  PointBowAtCorvessa();
}

// The film of the demons' leap draws the hall as the player left it: what was taken is gone from it, what
// was opened stands open.
void Palaces::DrawHallInFilm() const {
  for (const char* piece : HALL_IN_FILM) {
    const Object room = scene[piece];
    const bool shown = room.Exists() && room->visible;
    for (int picture = 1; picture <= FILM_PICTURES; ++picture)
      scene[Format("{}_film{}", piece, picture)].SetVisible(shown).SetAlpha(shown ? room->alpha : 0);
  }
}

// Corvessa on the gallery, with the demons about her. Without a bow there is nothing to be done about it;
// with one, the video shows her plight and the demons come down to fight.
void Palaces::InitDanger() {
  See({.name = "see_corvessa_danger",
       .play = InOrder(
           {Does([this] { DrawHallInFilm(); }),
            Shows({.video = "vid_palaces_corvessa_danger", .sound = "aud_palaces_corvessaintrouble"})}),
       // The lich has carried her off: the gallery stands empty from then on.
       .loc =
           [this] {
             Enable({SHOOTER_GATE});
             Delete({"spr_palaces_corvessa", "spr_palaces_corvessa_eyes1", "spr_palaces_corvessa_eyes2"});
           },
       .after =
           [this] {
             level.key_tasks.KeyTaskAdd("defeat_lich_ext");
             level.room_switcher.GotoRoom("mg_shooter");
           }});
  scene[DANGER_AREA].OnPress([this] {
    if (!Done("get_bowandarrows")) return Remark("bbt_palaces_clk_corvessa_danger");
    Start("see_corvessa_danger");
  });
  // The bow brought to her does what a press does.
  level.item_drops.Add(BOW, [this] {
    if (Done("see_corvessa_danger") || level.room_switcher.GetCurrent() != "rm_palaces" ||
        !level.item_drops.ApplyObj(BOW, DANGER_AREA, DropPlace::ROOM))
      return false;
    Start("see_corvessa_danger");
    return true;
  });
  Mirror("win_shooter", [this] { Delete({SHOOTER_GATE}); });
  // Back from the demons, she says that they are beaten and what is left: the fight ends with a word.
  ShowOnReturn({.win = "win_shooter", .seen = "said_demons_down", .play = Does([this] {
                                                                    Remark("bbt_palaces_demons_down");
                                                                  })});

  // She is alive up there, not a statue of the hall: she sways on her feet behind the railing.
  const Object corvessa = scene["spr_palaces_corvessa"];
  corvessa.Loop(Track::ANGLE, {{0, SMOOTH, -0.03}, {1.7, SMOOTH, 0.035}, {3.4, SMOOTH, -0.03}});
  corvessa.Loop(Track::POS_Y, {{0, SMOOTH, 137}, {1.1, SMOOTH, 134}, {2.2, SMOOTH, 137}});
  // The demons' eyes beside her blink, each in its own time.
  const double opens[] = {3.1, 4.3};
  for (int d = 1; d <= 2; ++d) {
    const double shut = opens[d - 1];
    scene[Format("spr_palaces_corvessa_eyes{}", d)].Loop(
        Track::ALPHA, {{0, LINEAR, 1}, {shut, LINEAR, 1}, {shut + 0.08, LINEAR, 0}, {shut + 0.2, LINEAR, 1}});
  }
}

// The bow let go anywhere else in the hall says whom it is for.
void Palaces::PointBowAtCorvessa() {
  level.item_drops.AddRefuser([this](const std::string& dropped) -> std::string {
    const bool in_hall =
        level.room_switcher.GetCurrent() == "rm_palaces" && !level.zoom_zones.GetCurrentSubRoom();
    if (dropped != BOW || !in_hall || Done("see_corvessa_danger")) return "";
    return "bbt_palaces_bow_refuse";
  });
}

// The aquarium: the fishing rod pulls out the fish, and the black water behind it is a scene of its own.
// After it the trident prises the cover off the idol mark.
void Palaces::InitAquarium() {
  // The idol sign counts as much as the mark: the zone does not come back once it closes for good.
  const Zone aquarium = AddZone({.name = "aquarium",
                                 .view = {.frame = ZoneFrame::UNDER_FRAME},
                                 .emptied_when = {"get_idolsign1", "get_idolmark"}});
  Get({.item = "idolsign1", .zone = aquarium, .mirror = {"spr_palaces_aquarium_obj"}});
  Get({.item = "idolmark", .zone = aquarium});
  Use({.item = "fishingrod_ready",
       .zone = aquarium,
       .places = {"obj_aquarium_use_fishingrod"},
       .sound = "aud_use_fishingrod_palaces",
       .play = Plays("anm_aquarium_fish", "fish1"),
       .loc =
           [this] {
             Disable({AQUARIUM_GATE});
             Enable({SCENE_GATE});
             Delete({"spr_palaces_aquarium_fish"});
           },
       .zz =
           [this] {
             Delete({"spr_aquarium_fish", "anm_aquarium_fish"});
           },
       // The catch is quick, and the tank it leaves is not the same: she says so as it closes.
       .after =
           [this] {
             CloseSubRoom();
             Remark("bbt_aquarium_fish_caught");
           }});
  Refuse({.places = {"obj_aquarium_use_fishingrod"}, .locks = false});
  // The rod dropped anywhere else in the tank says what it is for: the fish is easily taken for a picture.
  level.item_drops.AddRefuser([this](const std::string& dropped) -> std::string {
    const bool at_tank = level.zoom_zones.GetCurrentSubRoom() == "zz_aquarium";
    if (dropped != "inv_fishingrod_ready" || !at_tank || Done("use_fishingrod_ready")) return "";
    return "bbt_aquarium_fishingrod_refuse";
  });
  Mirror("win_acquarium", [this] {
    Enable({AQUARIUM_GATE});
    Delete({SCENE_GATE});
  });
  Use({.item = "trident",
       .zone = aquarium,
       .play = Plays("anm_aquarium_cover", "open"),
       .loc =
           [this] {
             Delete({"spr_palaces_aquarium_cover"});
             Reveal({"spr_palaces_aquarium_open"});
           },
       .zz =
           [this] {
             Enable({"spr_aquarium_idolmark"});
             Delete({"anm_aquarium_cover"});
           }});
  Refuse({.places = {"obj_aquarium_use_trident"},
          .sound = "aud_xx_stone_plate3",
          .play = Plays("anm_aquarium_cover", "click")});
}

// The walled-in hand: four presses work its bony fingers open on the second idol sign, and the hammer breaks
// the stone beside it on the scarecrow symbol.
void Palaces::InitWalledIn() {
  const Zone walledin = AddZone({.name = "walledin",
                                 .view = {.frame = ZoneFrame::UNDER_FRAME},
                                 .emptied_when = {"get_scarecrowsymbol", "get_idolsign2"}});
  Get({.item = "scarecrowsymbol", .zone = walledin});
  Get({.item = "idolsign2", .zone = walledin});
  Use({.item = "hammer4",
       .zone = walledin,
       .places = {"obj_walledin_use_hammer"},
       .sound = "aud_use_hammer_palaces",
       .play = InOrder({Hides({"anm_walledin_click"}), Together({Plays("anm_walledin_use_hammer", "hammer"),
                                                                 Plays("anm_walledin_use_dust", "dust")})}),
       .loc = [this] { Delete({"spr_palaces_walledin_stone"}); },
       .zz =
           [this] {
             Enable({"spr_walledin_scarecrowsymbol"});
             Delete({"anm_walledin_use_hammer", "anm_walledin_use_dust", "anm_walledin_click"});
           }});
  Refuse({.places = {"obj_walledin_use_hammer"},
          .sound = "aud_xx_rocks_stress",
          .play = Plays("anm_walledin_click")});

  constexpr char HAND[] = "obj_walledin_clk_hand";
  for (int n = 1; n <= HAND_PRESSES; ++n) {
    const std::string from = Format("spr_walledin_wrist_{}", n);
    const std::string to = Format("spr_walledin_wrist_{}", n + 1);
    std::vector<Action> fades = {Fades(from, 0, FADE), Fades(to, 1, FADE)};
    if (n == HAND_PRESSES) fades.push_back(Fades("spr_walledin_idolsign2", 1, FADE));
    Click({.name = Format("clk_sceletal_hand{}", n),
           .zone = walledin,
           .area = HAND,
           .keeps_area = n < HAND_PRESSES,
           .sound = "aud_clk_bone_smal",
           .play = Together(std::move(fades)),
           .loc = n < HAND_PRESSES ? Callback() :
                                     [this] {
                                       Delete({"spr_palaces_walledin_hand1"});
                                       Reveal({"spr_palaces_walledin_hand2"});
                                     },
           .zz =
               [this, n, from] {
                 Delete({from});
                 if (n == HAND_PRESSES) Enable({"spr_walledin_idolsign2"});
               },
           // Each finger that gives says how many still hold, so that the presses lead somewhere; once the
           // last has given, that count is told no more.
           .after = n < HAND_PRESSES
                        ? Callback([this, n] { Remark(Format("bbt_walledin_hand_loosens{}", n)); })
                        : Callback([this] { level.remarks.Withdraw("bbt_walledin_hand_loosens"); })});
  }
  // One area for the four presses: each takes the next.
  scene[HAND].OnPress([this] {
    for (int n = 1; n <= HAND_PRESSES; ++n) {
      const std::string step = Format("clk_sceletal_hand{}", n);
      if (!Done(step)) return Start(step);
    }
  });
}

// The throne: the lich's symbol opens its lid on the star and the trident. The hammer lies beside it from the
// start; the walled-in hand needs it, so the throne closes only once the hammer is out too.
void Palaces::InitThrone() {
  const Zone throne = AddZone(
      {.name = "throne",
       .emptied_when = {"get_sevenpointedstar", "get_trident", "get_hammer4", "get_collect2_obj_28"}});
  Get({.item = "hammer4",
       .zone = throne,
       .object = "spr_throne_hammer",
       .mirror = {"spr_palaces_throne_hammer"}});
  Get({.item = "sevenpointedstar", .zone = throne, .mirror = {"spr_palaces_throne_sevenpointedstar"}});
  Get({.item = "trident", .zone = throne});
  Coin(28, throne);
  Use({.item = "lichsymbol",
       .zone = throne,
       .sound = "aud_use_lichsymbol_palaces",
       .play = Plays("anm_throne_open"),
       .loc =
           [this] {
             Delete({"spr_palaces_throne_close"});
             Reveal({"spr_palaces_throne_sevenpointedstar"});
           },
       .zz =
           [this] {
             Enable({"spr_throne_sevenpointedstar", "spr_throne_trident"});
             Delete({"spr_throne_cover"});
           }});
  Refuse(
      {.places = {"obj_throne_use_lichsymbol"},
       .sound = "aud_xx_stone_plate4",
       .play = AnimatesBy("anm_throne_open", Track::POS,
                          {{0, LINEAR, Vec2{0, 0}}, {0.15, LINEAR, Vec2{0, 2}}, {0.3, LINEAR, Vec2{0, 0}}})});
}

// The gallery: the governor's mace is the rod that lets the ladder down, and the way up leads to the lich.
void Palaces::InitSecondFloor() {
  const Zone floor = AddZone({.name = "secondfloor", .emptied_when = {"use_governorsmace"}});
  // Not while the demons keep the gallery: the lich's chamber comes after their fight.
  Use({.item = "governorsmace",
       .zone = floor,
       .needs = {"win_shooter"},
       .sound = "aud_use_governorsmace_palaces",
       .lock = "zz_secondfloor",
       // The rod goes home and closes the zone; the ladder, let down meanwhile, plays in the room once the
       // zone is gone, and the step is done at its end.
       .play = Together({InOrder({Together({Fades(ROD, 1, FADE), AnimatesBy(ROD, Track::POS,
                                                                            {{0, SMOOTH, Vec2{90, 20}},
                                                                             {0.9, SMOOTH, Vec2{0, 0}}})}),
                                  Does([this] { CloseSubRoom(); })}),
                         InOrder({Does([this] {
                                    Reveal({"spr_palaces_secondfloor_amul", LADDER});
                                  }),
                                  Plays(LADDER)})}),
       .loc = [this] {
         Reveal({"spr_palaces_secondfloor_amul", LADDER});
         scene[LADDER].SetFrame(LAST_FRAME);
         OpenExit("privateroom");
       }});
  // While the demons keep the gallery the holder says so, also to the mace brought too early.
  Refuse({.places = {"obj_secondfloor_use_governorsmace"},
          .rule =
              [this] {
                return std::string(Done("win_shooter") ? "bbt_secondfloor_use_governorsmace"
                                                       : "bbt_secondfloor_use_governorsmace_demons");
              },
          .locks = false});
}

}  // namespace

std::unique_ptr<Room> MakePalaces(Level& level) { return std::make_unique<Palaces>(level); }

}  // namespace game::levelext
