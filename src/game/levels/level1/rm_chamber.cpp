// The upper chamber, where the heroine comes too late: a gargoyle, a sleeping chest and a locked painting.
#include <utility>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/levels/level1/rooms.h"
#include "game/rules/ho_frame.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Hidden when the dying character's photo is shown, and made visible again when see_dying ends;
// dropping either half would leave the two out of step.
constexpr char PHRASE_BOX[] = "obj_int_dialog_character";
// With this many finds in picturehos, Visit already shows the painting's second opened state,
// though the scene is not yet won.
constexpr std::size_t FINDS_BEFORE_DAGGER = 12;
constexpr double QUARTER_TURN = 1.57;  // a turned key of the painting lies so, in the close-up and the room

// The gargoyle's pupils cross their sockets as the pointer crosses the screen.
constexpr Vec2 EYES_ORIGIN{-130, -139};
// Travel for each unit of pointer movement: the full 1366 by 768 moves the pupils by 10 and 5. A
// pointer at (683, 384) adds (5, 2.5) to the origin and puts them at (-125, -136.5).
constexpr Vec2 EYES_TRAVEL{10.0 / 1366, 5.0 / 768};
constexpr double EYES_PERIOD = 0.05;

constexpr Vec2 AMULET_OFFERED{-119, -64};

class Chamber : public ChapterRoom {
 public:
  explicit Chamber(Level& level)
      : ChapterRoom(level, {.name = "chamber",
                            .way_in = "hall",
                            .decorations = {"anm_chamber_chest_closed", "anm_livingchest_chest",
                                            "anm_livingchest_chest_light", "obj_gargoyle_eyes"},
                            .morph = "1_2",
                            .collectible = "1_2"}) {}

 private:
  void InitSteps() override;
  void Visit() override;
  // Picks up the farewell where it stands: with the tragedy already seen, an arrival goes straight
  // to see_dying.
  void Arrive() override { Start(Done("see_tragedy") ? "see_dying" : "see_tragedy"); }

  void InitFarewell();
  void InitGargoyle();
  void InitCuckoo(Zone gargoyle);
  void InitLivingChest();
  void InitPicture();
  void InitPictureKey(Zone picture, int n, Vec2 from, const std::string& shadow);

  Action LastWords();
  void HandOverWatchPart();
  Action GargoyleGlances() const;

  bool handed_over_ = false;
  ActionOwner glancing_;  // while the gargoyle's zone is open
};

void Chamber::InitSteps() {
  InitFarewell();
  InitGargoyle();
  InitLivingChest();
  InitPicture();
}

// The room starts black until the tragedy has been seen, so it does not show ahead of the video;
// see_tragedy's `loc` turns it white again.
void Chamber::Visit() {
  if (!Done("see_tragedy")) scene[Name()].SetTint(engine::BLACK);
  if (Done("win_picturehos") || level.ho_frame.Found("picturehos").size() >= FINDS_BEFORE_DAGGER) {
    Reveal({"spr_chamber_picture_opened2"});
  }
}

// Two chained steps: the tragedy's video, then the last words, started from the first step's
// `after`. Arrive can also enter the chain at the second.
void Chamber::InitFarewell() {
  See({.name = "see_tragedy",
       .play = InOrder(
           {Does([this] { level.map_flags.AddPageDiary(3); }),
            Shows({.video = "vid_chamber_tragedy", .sound = "aud_chamber_tragedy", .voiced = false})}),
       .loc = [this] { scene[Name()].SetTint(engine::WHITE); },
       .leads_on = true,

       .after = Starts("see_dying")});

  // Runs between the last words and the vanishing animation. The standing figure is hidden here
  // because anm_chamber_pers_end takes its place.
  const auto let_go = [this] {
    Lock(true);
    HandOverWatchPart();
    Hide({"anm_chamber_pers"});
  };
  See({.name = "see_dying",
       .hint_object = "spr_chamber_magicwatchpart",
       .play =
           InOrder({LastWords(), Does(let_go), Sounds("aud_granny_disapier"), Plays("anm_chamber_pers_end")}),
       .inv = [this] { HandOverWatchPart(); },
       .loc =
           [this] {
             Delete({"anm_chamber_pers", "anm_chamber_pers_end"});
           },
       .music = "aud_tragedy_mus",
       .diary_page = 4,
       .after =
           [this] {
             level.key_tasks.KeyTaskDone(true, "find_clock");
             scene[PHRASE_BOX].SetVisible(true);
           }});
}

// The music change is instant, so the action lasts as long as the talk. Sounds are tied to
// phrases: the amulet's to the third, the photo's to the fourth, which also hides the phrase box.
Action Chamber::LastWords() {
  const auto show_photo = [this] {
    Hide({PHRASE_BOX});
    Sfx("aud_shows_photo");
  };
  const std::vector<Phrase> phrases{
      {.character = "dying", .only_one = true},
      {.character = "dying"},
      {.character = "dying_item", .func_start = [this] { Sfx("aud_gives_amulet"); }},
      {.character = "dying_photo", .func_start = show_photo}};
  return Together({Talks("dying", phrases, "anm_chamber_pers"),
                   Does([this] { level.audio.PlayMusEnv(SoundPath("aud_tention1_mus")); })});
}

// It flies to the bar as she fades, before the step is done; the step's own stage then has nothing to add.
void Chamber::HandOverWatchPart() {
  // The exchange returns the old value and sets the flag in one go: the first call gets false and
  // adds the item, and a later call gets true and leaves. Both let_go and the step's `inv` come
  // through here, so without it the watch part would be added twice.
  if (std::exchange(handed_over_, true)) return;
  level.interface.InventoryItemAdd("inv_magicwatchpart", "spr_chamber_magicwatchpart");
}

void Chamber::InitGargoyle() {
  // The glances repeat without end, so they are tied to the zone: started before it opens and
  // stopped before it closes.
  const Zone gargoyle = AddZone({.name = "gargoyle",
                                 .view = {.end = Vec2{512, 364}},
                                 .emptied_when = {"get_timeamulet", "get_collect2_obj_6"},
                                 .pre_open = [this] { glancing_.Run(GargoyleGlances()); },
                                 .pre_close = [this] { glancing_.Stop(); }});
  const std::string amulet = "spr_gargoyle_timeamulet";
  // A slow pulse of four seconds, from clear to full and back; equal first and last keys keep the
  // loop from jumping.
  scene["spr_gargoyle_light"].Loop(Track::ALPHA, {{0, LINEAR, 0}, {2, LINEAR, 1}, {4, LINEAR, 0}});

  // The amulet is made active before it moves, so that it can be seen coming out as the fangs
  // fade. As in the chamber's other steps, `loc` sets the room's view and `zz` the close-up, and
  // the latter ends on the same AMULET_OFFERED position as the animation.
  Use({.item = "gargoyletoken",
       .zone = gargoyle,
       .play = InOrder({Fades("spr_gargoyle_gargoyletoken", 1),
                        Does([=, this] { scene[amulet].SetActive(true); }),
                        Together({Fades("spr_gargoyle_open", 1), Fades("spr_gargoyle_fangs", 0),
                                  MovesTo(amulet, AMULET_OFFERED, 0.3)})}),
       .loc =
           [this] {
             Delete({"spr_chamber_garg_fangs"});
             Reveal({"spr_chamber_garg_amulet"});
           },
       .zz =
           [=, this] {
             Delete({"spr_gargoyle_fangs"});
             Reveal({"spr_gargoyle_open", "spr_gargoyle_gargoyletoken"});
             scene["spr_gargoyle_light"].SetActive(true);
             scene[amulet].SetEnabled(true).SetPos(AMULET_OFFERED);
           }});
  Get({.item = "timeamulet", .zone = gargoyle, .mirror = {"spr_chamber_garg_clock"}, .after = [this] {
         Start("get_cloth");  // or it would be shut in with the zone
         level.handheld.AskForRating();
       }});
  Get({.item = "cloth", .zone = gargoyle, .mirror = {"spr_chamber_garg_cloth"}});
  Coin(6, gargoyle);
  InitCuckoo(gargoyle);
}

// Decides builds a new move on each round from the pointer's position at that moment. A plain
// MovesTo would read the pointer once, when the action is built, and the eyes would stay fixed on
// that spot.
Action Chamber::GargoyleGlances() const {
  return Repeats(Decides([this] {
    const Vec2 pointer = level.engine.pointer.Position();
    const Vec2 glance{pointer.x * EYES_TRAVEL.x, pointer.y * EYES_TRAVEL.y};
    return MovesTo("spr_gargoyle_eyes", EYES_ORIGIN + glance, EYES_PERIOD);
  }));
}

// The bird has two pictures: the stuck one, which trembles when refused and is deleted as the
// tongs begin, and the free one, enabled with its effect for get_cuckoo to take.
void Chamber::InitCuckoo(Zone gargoyle) {
  const std::string stuck = "spr_gargoyle_cuckoo_clk";
  Use({.item = "tongs",
       .name = "use_tongs1",
       .zone = gargoyle,
       .places = {"obj_gargoyle_use_tongs1"},
       .item_stays = true,
       .beg = [=, this] { Delete({stuck}); },
       .zz =
           [this] {
             Enable({"spr_gargoyle_cuckoo", "obj_gargoyle_cockoo_fx"});
           },
       // Dropped on the gargoyle in the room, the tongs go to the ice by themselves: she says what they did.
       .after =
           [this, take = Starts("get_cuckoo")] {
             Remark("bbt_gargoyle_use_tongs1_done");
             take();
           }});
  // Two small tilts of 0.1, each ending at angle 0, so a repeated refusal never leaves the bird
  // askew.
  Refuse({.places = {"obj_gargoyle_use_tongs1"},
          .sound = "aud_xx_bird",
          .play = Animates(
              stuck, Track::ANGLE,
              {{0, LINEAR, 0}, {0.1, LINEAR, 0.1}, {0.3, LINEAR, 0}, {0.4, LINEAR, 0.1}, {0.5, LINEAR, 0}})});
  // The effect belongs to the freed bird and has to go with it, or it would play on over an empty
  // place.
  Get({.item = "cuckoo", .zone = gargoyle, .mirror = {"spr_chamber_garg_bird"}, .zz = [this] {
         Delete({"obj_gargoyle_cockoo_fx"});
       }});
}

// The chest has its own ambience until both amulets are in. The choice is made in `pre_open`,
// which does not run again while the zone stays open, so the finale's `after` also restores the
// room's sound.
void Chamber::InitLivingChest() {
  const Names amulets{"use_chestamulet1", "use_chestamulet2"};
  const Zone chest = AddZone({.name = "livingchest",
                              .view = {.frame = ZoneFrame::UNDER_FRAME},
                              .emptied_when = {"get_coin", "get_picturekey1"},
                              .pre_open =
                                  [=, this] {
                                    if (!AllDone(amulets)) PlayAmbience("aud_zz_livingchest_env");
                                  },
                              .close = [this] { PlayAmbience(); }});
  const auto from = [](Vec2 offset) {
    return Placing{.from = offset, .seconds = 0.3, .scale = 1, .fade = 0.3};
  };
  // Each amulet comes in from an offset on its own side, (-50, -30) for the cloud and (50, 0) for
  // the star, in 0.3 seconds. The part names must agree with `amulets` above, since the finale
  // waits for those steps.
  Fit({.zone = chest,
       .parts = {{"chestamulet1", "spr_livingchest_cloud", "spr_chamber_chest_cloud", from({-50, -30})},
                 {"chestamulet2", "spr_livingchest_star", "spr_chamber_chest_star", from({50, 0})}}});
  // Fires once both amulets are placed, in either order. The opened chest is set to full alpha and
  // given input by hand, as the animation that showed it opening is deleted.
  AddFinale({.steps = amulets,
             .play = InOrder({Deletes({"anm_livingchest_chest"}), Sounds("aud_livingchest_open"),
                              Plays("anm_livingchest_chest_open")}),
             .loc =
                 [this] {
                   Delete({"anm_chamber_chest_closed"});
                   Reveal({"spr_chamber_chest_open"});
                 },
             .zz =
                 [this] {
                   Delete({"anm_livingchest_chest", "anm_livingchest_chest_open"});
                   scene["spr_livingchest_opened"].SetAlpha(1).SetInput(true);
                 },
             .after = [this] { PlayAmbience(); }});
  Get({.item = "coin", .zone = chest, .mirror = {"spr_chamber_chest_coin"}});
  Get({.item = "picturekey1", .zone = chest, .mirror = {"spr_chamber_chest_key"}});
}

// Both locks have to be turned, not merely filled: the finale and the emptying of the zone depend
// on the two clk_ steps. The finale then enables gho_chamber_picturehos in the room, and
// win_picturehos removes it together with the dagger's picture.
void Chamber::InitPicture() {
  const Names turns{"clk_picturekey1", "clk_picturekey2"};
  const Zone picture =
      AddZone({.name = "picture", .view = {.frame = ZoneFrame::UNDER_FRAME}, .emptied_when = turns});
  Get({.item = "pennantpiece2", .zone = picture, .mirror = {"spr_chamber_picture_pennantpiece"}});
  InitPictureKey(picture, 1, {3, -40}, "spr_picture_shadow_key");
  InitPictureKey(picture, 2, {7, -40}, "spr_picture_shadow_key_2");
  // The two halves of the frame shake in opposite directions, so the painting strains at its
  // middle.
  Refuse({.places = {"obj_picture_use_picturekey1", "obj_picture_use_picturekey2"},
          .remark = "bbt_picture_use_picturekey",
          .counting = {"use_picturekey1", "use_picturekey2"},
          .sound = "aud_xx_picture",
          .play = Together({Shakes("spr_picture_frame_1", {1, 0}), Shakes("spr_picture_frame_2", {-1, 0})})});
  AddFinale(
      {.steps = turns,
       .play = InOrder({Hides({"obj_picture_back"}), Sounds("aud_open_picture"), Plays("anm_picture_open")}),
       .loc = [this] {
         Delete({"spr_chamber_picture_closed"});
         Reveal({"spr_chamber_picture_opened"});
         Enable({"gho_chamber_picturehos"});
       }});
  Mirror("win_picturehos", [this] { Delete({"gho_chamber_picturehos", "spr_chamber_picture_dagger"}); });
}

// A key goes into its lock, and a press turns it.
void Chamber::InitPictureKey(Zone picture, int n, Vec2 from, const std::string& shadow) {
  // For n = 1 the names come out as spr_picture_key_1 for the key as it goes in,
  // spr_picture_key_1_1 for the turned one, and obj_picture_key_1_clk for the area to press. The
  // scene must hold the same set for each n passed in.
  const std::string key = Format("spr_picture_key_{}", n);
  const std::string turned = key + "_1";
  const std::string handle = Format("obj_picture_key_{}_clk", n);
  // The shadow waits 0.3 seconds, half of the key's 0.6 second flight, and so appears as the key
  // nears the lock. Enabling the handle in `zz` is what lets the turning step below be pressed.
  Use({.item = Format("picturekey{}", n),
       .zone = picture,
       .sound = "aud_use_picturekey1_chamber",
       .play = Together({Places(key, {.from = from, .seconds = 0.6, .scale = 1}),
                         InOrder({Waits(0.3), Fades(shadow, 1)})}),
       .loc = [=, this] { Reveal({Format("spr_chamber_picture_key{}", n)}); },
       .zz = [=, this] { Enable({handle}); },
       .after = [this] { Remark("bbt_picture_key_in"); }});
  // The turn is a cross-fade between two pictures, with the wait keeping the step at 0.5 seconds
  // or more. In the room the one key picture is rotated instead: 3 - 2n gives 1 for key 1 and -1
  // for key 2, so they lie at 1.57 and -1.57, mirrored.
  Click({.name = Format("clk_picturekey{}", n),
         .zone = picture,
         .area = handle,
         .sound = "aud_key_rotate",
         .play = Together({Sounds(Format("aud_clk_picturekey{}", n)), Fades(key, 0, 0.3, SMOOTH),
                           Fades(turned, 1, 0.3, SMOOTH), Waits(0.5)}),
         // The room's view shows the key turned as the close-up does.
         .loc = [this,
                 n] { scene[Format("spr_chamber_picture_key{}", n)].SetAngle(QUARTER_TURN * (3 - 2 * n)); },
         .zz = [=, this] { Delete({key}); },
         .after = [this] { Remark("bbt_picture_key_turned"); }});
}

}  // namespace

std::unique_ptr<Room> MakeChamber(Level& level) { return std::make_unique<Chamber>(level); }

}  // namespace game::level1
