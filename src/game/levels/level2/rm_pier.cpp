// The frozen pier, where the kidnapper's balloon rises and a tramp trades his map for a ring. The storage's
// doors, the hay and a broken statue hold the way on to the airship.
#include <utility>

#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/progress.h"
#include "game/levels/level2/rooms.h"
#include "game/rules/collections.h"
#include "game/rules/hints.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/story/chapter_room.h"

namespace game::level2 {
namespace {

constexpr char TRAMP_STANDING[] = "anm_pier_man2";
constexpr char TRAMP_SITTING[] = "anm_pier_man1";
constexpr char RING_PLACE[] = "obj_pier_tramp_use_ring";
constexpr char PANEL[] = "obj_int_dialog_character";
constexpr char PANEL_CONTINUE[] = "obj_int_dialog_character_input";
constexpr int BOARD_COIN = 16;  // the coin on the broken boards, under where the gangway goes
constexpr char PANEL_SKIP[] = "obj_int_dialog_character_skip";
// The storage opens by itself once after the tile puzzle's win; the mark lies on the visit's record.
constexpr char STORAGE_OPENED[] = "opn_storage";

class Pier : public ChapterRoom {
 public:
  explicit Pier(Level& level)
      : ChapterRoom(level,
                    {.name = "pier", .way_in = "ruins", .decorations = {"anm_pier_sea"}, .morph = "2_2"}) {}

 private:
  void InitSteps() override;
  // The ruins asked the way to the pier; here it is.
  void FirstVisit() override { level.key_tasks.KeyTaskDone(true); }
  void Visit() override { DrawRearCharacters(); }
  void Arrive() override { OpenStorageOnce(); }

  void InitVillain();
  void InitTramp();
  void RingPause();
  void ShowPanel(bool shown) const;
  void InitBoard();
  void InitStorage();
  void InitStorageSigns(Zone storage);
  void InitStorageDoor(Zone storage);
  void InitHay();
  void InitStatue();

  void DrawRearCharacters();
  void OpenStorageOnce();

  Zone storage_ = nullptr;
  bool angel_along_ = false;  // the gangway is taking the angel along
  bool coin_along_ = false;   // and the board's coin
};

void Pier::InitSteps() {
  InitVillain();
  InitTramp();
  InitBoard();
  InitStorage();
  InitHay();
  InitStatue();
}

// A few fishers come and go on the far jetty; each visit shows another of them.
void Pier::DrawRearCharacters() {
  const int first = level.engine.random.Int(1, 4);
  (first == 2 ? Disable({"anm_pier_characters1"}) : Enable({"anm_pier_characters1"}));
  constexpr std::array OTHERS{2, 3, 5, 6};
  const int drawn = OTHERS[level.engine.random.Int(0, 3)];
  for (int n = 2; n <= 6; ++n) Hide({Format("anm_pier_characters{}", n)});
  const auto walk = [this](int n) {
    scene[Format("anm_pier_characters{}", n)].SetVisible(true).Play("Do_Anim");
  };
  walk(drawn);
  if (drawn == 6) walk(4);
}

void Pier::InitVillain() {
  const std::string balloon = "anm_pier_departing_scoundrel";
  See({.name = "see_departing_scoundrel",
       .play = InOrder({Shows({.animation = balloon,
                               .stop = [this, balloon] { Hide({balloon}); },
                               .sound = "aud_pier_flyingawayvillain",
                               .subtitle = "str_sub_departing_scoundrel",
                               .subtitle_delay = 1.6,
                               .hides = {"obj_pier_gates", "obj_pier_clk_departing_scoundrel"},
                               .hides_hud = true}),
                        Sounds("aud_man_up"), Plays(TRAMP_SITTING)}),
       .loc =
           [this, balloon] {
             Delete({balloon});
             Enable({"obj_pier_clk_tramp"});
             Hide({TRAMP_SITTING});
             scene[TRAMP_STANDING].SetVisible(true).SetAlpha(1).Play("loop");
           },
       .music = "aud_tention1_mus",
       .after = [this] { level.key_tasks.KeyTaskAdd("kidnapper"); }});
}

// The tramp talks, stops at his third phrase with an open hand, and goes on once the ring is in it. A skip
// before that still leaves him the ring and the player his map.
void Pier::InitTramp() {
  const auto start_phrase = [this](const char* picture) {
    return [this, picture] {
      const Object face = scene["anm_pier_tramp_1"];
      if (picture[0]) face.SetRes(picture);
      face.Play();
    };
  };
  const std::vector<Phrase> phrases{
      {.character = "tramp", .only_one = true, .func_start = start_phrase("")},
      {.character = "tramp",
       .func_start = start_phrase("assets/levels/level2/rm_pier/anims/anm_dialoghobo/leaps2")},
      {.character = "use", .func_start = [this] {
         // A game saved between the ring and the end of the talk has nothing left to pause for.
         if (!Done("use_ring_2")) RingPause();
       }}};
  See({.name = "see_tramp",
       .area = "obj_pier_clk_tramp",
       .hint_object = "obj_pier_clk_tramp_pers",
       .play = Talks("tramp", phrases, TRAMP_STANDING),
       .loc =
           [this] {
             // Up on his feet since the balloon went, he stays standing by his barrels, cane in hand.
             Delete({TRAMP_SITTING});
             scene[TRAMP_STANDING].SetVisible(true).SetAlpha(1).Play("loop");
             // A talk cut short, as by leaving for the credits, ends as a skipped one: the tramp keeps the
             // ring and the map is the player's.
             if (!Done("use_ring_2")) Complete("use_ring_2");
             Start("get_map");
           },
       .remark = "bbt_phrase_after_tramp",
       .after = [this] { level.audio.StopAudio(Channel::VOC, SoundPath("aud_tramp_4_voc"), 0.2); }});
  Get({.item = "map", .object = "spr_pier_map", .on_press = false, .play = Does([this] {
                                                                     Reveal({"spr_pier_map"});
                                                                   })});

  Use({.item = "ring_2",
       .places = {RING_PLACE},
       .place_guard = [this] { return scene[RING_PLACE]->input; },
       .sound = "aud_give_to",
       .play = Plays("anm_pier_tramp_use", "map"),
       .after =
           [this] {
             // The talk's panel comes back over the bar at once: the bar goes as quickly, not fading over it.
             level.interface.SetWidgetInput(WidgetId::INVENTORY, false);
             level.interface.ShowWidget(WidgetId::INVENTORY, false, 0);
             level.interface.ShowWidget(WidgetId::BTN_HINT, false, 0);
             level.interface.SetWidgetInput(WidgetId::BTN_HINT, false);
             scene["anm_pier_tramp_use"].Play("map_static");
             ShowPanel(true);
             level.audio.PlayAudio(Channel::VOC, SoundPath("aud_tramp_4_voc"));
             scene["anm_pier_tramp_3"].Play();
           }});
  // Until the tramp holds out his hand, the hint sends the player to him.
  const HintRecord ring_given = level.hints.Edit("use_ring_2");
  HintRecord& ask = level.hints.Edit("use_ring_2");
  ask = {.type = HintType::CLICK, .room = ring_given.room, .use_place = "obj_pier_clk_tramp_pers"};
}

// The talk takes the bar's input; for the ring the bar comes back whole, with its arrows to scroll by.
void Pier::RingPause() {
  level.interface.ShowWidget(WidgetId::INVENTORY, true, Interface::WIDGET_FADE_TIME);
  level.interface.SetWidgetInput(WidgetId::INVENTORY, true);
  level.interface.ShowWidget(WidgetId::BTN_HINT, true, Interface::WIDGET_FADE_TIME);
  level.interface.SetWidgetInput(WidgetId::BTN_HINT, true);
  level.hints.Edit("use_ring_2") = {.type = HintType::USE,
                                    .room = Name(),
                                    .inv_obj = "inv_ring_2",
                                    .use_place = RING_PLACE,
                                    .show_self = true};
  scene[RING_PLACE].SetInput(true);
  ShowPanel(false);
}

void Pier::ShowPanel(bool shown) const {
  scene[PANEL].SetVisible(shown).SetInput(shown);
  scene[PANEL_CONTINUE].SetInput(shown);
  scene[PANEL_SKIP].SetVisible(shown).SetInput(shown);
}

void Pier::InitBoard() {
  const Zone board = AddZone({.name = "board",
                              .emptied_when = {"use_gangway"},
                              .open = [this] { PlayAmbience("aud_wood_stress_large_env"); },
                              .pre_close = [this] { PlayAmbience(); }});
  // Taken by the gangway's closing of the board, she says why it came along, over what she says of it.
  Get({.item = "altarelement1", .zone = board, .after = [this] {
         if (!std::exchange(angel_along_, false)) return;
         Remark(std::exchange(coin_along_, false) ? "bbt_board_altarelement1_coin_along"
                                                  : "bbt_board_altarelement1_along");
       }});
  Coin(BOARD_COIN, board);
  Use({.item = "gangway",
       .zone = board,
       .animation = "anm_board_use_ladder",
       .loc =
           [this] {
             OpenExit("aircraft");
             Reveal({"anm_pier_board_gangway"});
           },
       // The gangway shuts the close-up for good: the angel and the coin still lying there come along, and
       // she says which, so that a coin counted without a press is not a mystery.
       .after =
           [this, board, take = Starts("get_altarelement1")] {
             angel_along_ = !Done("get_altarelement1");
             coin_along_ = !level.collections.IsGetCollect2(BOARD_COIN);
             take();
             CoinComesAlong(BOARD_COIN, board);
             if (!angel_along_ && std::exchange(coin_along_, false)) Remark("bbt_board_coin_along");
           }});
}

void Pier::InitStorage() {
  storage_ = AddZone({.name = "storage", .emptied_when = {"get_gangway", "get_collect2_obj_13"}});
  const Zone storage = storage_;
  // The sweep says what it has uncovered, which is what the doors want next.
  Use({.item = "duster",
       .zone = storage,
       .play = Plays("anm_storage_spider", "sweep"),
       .zz =
           [this] {
             Delete({"anm_storage_spider"});
             Enable({"obj_storage_use_storagesigns"});
           },
       .after = [this] { Remark("bbt_storage_duster_done"); }});
  Refuse({.places = {"obj_storage_use_duster"},
          .sound = "aud_xx_latch_soft",
          .play = Plays("anm_storage_spider")});
  InitStorageSigns(storage);
  InitStorageDoor(storage);
  Get({.item = "chestelement", .zone = storage});
  Coin(13, storage);
}

// Three signs in any order; the third turns the lock, and the painted doors are a puzzle of their own.
void Pier::InitStorageSigns(Zone storage) {
  const std::string place = "obj_storage_use_storagesigns";
  const auto sign = [&](int n) {
    return Sockets::Part{.item = Format("storagesign{}", n),
                         .picture = Format("spr_storage_amulet{}", n),
                         .mirror = Format("spr_pier_storage_amulet{}", n),
                         .placing = {.seconds = 0.3, .scale = 1, .fade = 0.3},
                         .place = place};
  };
  Fit({.zone = storage,
       .needs = {"use_duster"},
       .parts = {sign(1), sign(2), sign(3)},
       .sound = "aud_use_storagesign1_pier",
       .refusal = {.rule =
                       [this] {
                         const int number = !Done("use_storagesign3")                              ? 1
                                            : Done("use_storagesign1") || Done("use_storagesign2") ? 3
                                                                                                   : 2;
                         return Format("bbt_storage_use_storagesign{}", number);
                       },
                   .sound = "aud_xx_latch",
                   .play = Plays("anm_storage_open")},
       .finale = {.play = InOrder({Sounds("aud_unlock"), Plays("anm_storage_open", "open")}),
                  .loc =
                      [this] {
                        Enable({"gmg_pier_storageroom"});
                        Disable({"gzz_pier_storage"});
                        scene["gzz_pier_storage"].SetAlpha(0);
                      },
                  .after = [this] { Leave("mg_storageroom"); }}});
  OnDone(
      "win_storageroom", storage,
      [this] {
        // The cobweb was on the shut doors: its place, served, would answer for what stands behind them.
        Delete({"gmg_pier_storageroom", "obj_storage_use_duster"});
        Enable({"gzz_pier_storage"});
        scene["gzz_pier_storage"].SetAlpha(1);
        Reveal({"spr_pier_storage_open"});
      },
      [this] {
        Delete({"spr_storage_door_close1", "spr_storage_door_close2", "anm_storage_open"});
        Reveal({"spr_storage_door_open1", "spr_storage_door_open2"});
        Enable({"spr_storage_stick", "spr_storage_aeronautsign", "obj_storage_sack", "obj_storage_keg"});
      });
}

// Behind the painted doors: the stick, the aeronaut sign, and a second door that takes the sign's emblem.
void Pier::InitStorageDoor(Zone storage) {
  Get({.item = "stick", .zone = storage, .mirror = {"spr_pier_storage_stick"}, .composite = true});
  Get({.item = "aeronautsign", .zone = storage, .composite = true});
  const std::string emblem = "spr_storage_door2_aeronautemblem";
  Use({.item = "aeronautemblem",
       .zone = storage,
       .play = InOrder({Fades(emblem, 1), Hides({emblem}), Plays("anm_storage_open_door2", "open")}),
       .zz = [this] {
         Delete({"anm_storage_open_door2"});
         Reveal({"spr_storage_door2_open1", "spr_storage_door2_open2", "anm_storage_inside"});
         Enable({"obj_storage_clk_ladder"});
       }});
  Refuse({.places = {"obj_storage_use_aeronautemblem"},
          .sound = "aud_xx_closet",
          .play = Plays("anm_storage_open_door2")});
  Click({.name = "clk_ladder",
         .zone = storage,
         .sound = "aud_clk_stuff",
         .play = Plays("anm_storage_inside"),
         .zz = [this] { Delete({"spr_storage_gangway_shadow"}); },
         .after = Starts("get_gangway")});
  Get({.item = "gangway", .zone = storage, .on_press = false});
}

void Pier::OpenStorageOnce() {
  if (!Done("win_storageroom") || level.progress.Record("opn_pier").Get(STORAGE_OPENED).IsSet()) return;
  level.progress.EditRecord("opn_pier")[STORAGE_OPENED] = true;
  if (scene["gzz_pier_storage"].Exists()) engine::Run(storage_->enter);
  Remark("bbt_storageroom_solved");
}

void Pier::InitHay() {
  const Zone hay = AddZone({.name = "hay",
                            .view = {.frame = ZoneFrame::UNDER_FRAME},
                            .emptied_when = {"get_keyinresin", "get_airshipsymbol"}});
  Get({.item = "rope", .zone = hay, .mirror = {"spr_pier_hay_rope"}});
  Get({.item = "keyinresin", .zone = hay, .mirror = {"spr_pier_hay_key"}});
  Use({.item = "pitchfork",
       .zone = hay,
       .animation = "anm_hay_hay",
       // The lid under the hay is seen from the pier only once the hay is off it, among loose straw.
       .loc =
           [this] {
             Delete({"spr_pier_hay_hay"});
             Reveal({"spr_pier_hay_cup1", "spr_pier_hay_straw"});
           },
       .zz = [this] { Enable({"obj_hay_use_captainstalisman"}); },
       // The hay dug away, she says what it hid.
       .after = [this] { Remark("bbt_hay_dug"); }});
  const std::string cover = "spr_hay_cover";
  Use({.item = "captainstalisman",
       .zone = hay,
       .needs = {"use_pitchfork"},
       .play = Together(
           {Fades("spr_hay_talisman", 1),
            AnimatesBy("spr_hay_talisman", Track::POS_Y, {{0, LINEAR, -120.0}, {0.7, SMOOTH, 0.0}}),
            Animates(cover, Track::POS,
                     {{0, LINEAR, Vec2{59, 89}}, {0.7, LINEAR, Vec2{59, 89}}, {1.2, SMOOTH, Vec2{190, 130}}}),
            Animates(cover, Track::ANGLE, {{0, LINEAR, 0.0}, {0.9, LINEAR, 0.0}, {1.2, SMOOTH, -0.55}})}),
       .loc =
           [this] {
             Delete({"spr_pier_hay_cup1"});
             Reveal({"spr_pier_hay_cup2", "spr_pier_hay_obj"});
           },
       .zz = [this] { Enable({"spr_hay_airshipsymbol"}); }});
  // The hay rustles; once it is cleared, the lid clanks.
  Refuse({.places = {"obj_hay_use_pitchfork"}, .sound = "aud_xx_grass", .play = Shakes(cover, {5, 0}, 0.2)});
  Refuse({.places = {"obj_hay_use_captainstalisman"},
          .sound = "aud_xx_box_metal",
          .play = Shakes(cover, {5, 0}, 0.2)});
  Get({.item = "airshipsymbol", .zone = hay, .mirror = {"spr_pier_hay_obj"}});
}

void Pier::InitStatue() {
  const Zone statue = AddZone({.name = "brokenstatue",
                               .view = {.frame = ZoneFrame::UNDER_FRAME},
                               .emptied_when = {"get_hoisthandle", "get_collect2_obj_12"}});
  const Placing slides_in{.from = {-50, -10}, .seconds = 0.6, .scale = 1, .fade = 0.3, .ease = SMOOTH};
  const auto fragment = [&](int n) {
    return Sockets::Part{.item = Format("statuefragment{}", n),
                         .picture = Format("spr_brokenstatue_fragment{}", n),
                         .mirror = Format("spr_pier_brokenstatue_part{}", n),
                         .placing = slides_in};
  };
  const std::string cover = "spr_brokenstatue_cover";
  Fit({.zone = statue,
       .parts = {fragment(1), fragment(2)},
       .sound = "aud_use_statuefragment1_pier",
       .refusal = {.numbering = Refusal::Numbering::ANY,
                   .sound = "aud_xx_stone_plate1",
                   .play = Shakes(cover, {3, 0}, 0.2)},
       .finale = {
           .play = InOrder(
               {Sounds("aud_stone_drawer"), Hides({cover}),
                Together({MovesTo(cover + "2", {-70, 54}, 0.5, SMOOTH),
                          InOrder({Waits(0.5), Together({Fades(cover + "2", 0), Fades(cover + "3", 1)})})})}),
           .loc =
               [this] {
                 Delete({"spr_pier_brokenstatue_cover", "spr_pier_brokenstatue_part1",
                         "spr_pier_brokenstatue_part2"});
                 Reveal({"spr_pier_brokenstatue_open"});
               },
           .zz =
               [this, cover] {
                 Delete({cover, cover + "2"});
                 Enable({cover + "3", "spr_brokenstatue_hoisthandle"});
               }}});
  // The handle is stuck, and comes free with a pull.
  Get({.item = "hoisthandle",
       .zone = statue,
       .mirror = {"spr_pier_brokenstatue_handle"},
       .play = InOrder(
           {Sounds("aud_junk_metal_sma"), MovesTo("spr_brokenstatue_hoisthandle", {115, -12}, 0.3)})});
  Coin(12, statue);
}

}  // namespace

std::unique_ptr<Room> MakePier(Level& level) { return std::make_unique<Pier>(level); }

}  // namespace game::level2
