// The castle hall four years on: dark at the first visit, until the kidnapping has been seen. Tim waits by
// the old clock with what the lich left behind; the closet is webbed and chained, and the alchemical table is
// where the potion is brewed.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/progress.h"
#include "game/levels/levelext/rooms.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char PLUS[] = "assets/levels/common/common_res/plus";
constexpr double POKER_FADE = 0.3;
constexpr char TABLE_ZONE_GATE[] = "gzz_hall4_alchemical";
constexpr char TABLE_SCENE_GATE[] = "gho_hall4_alchemical";
constexpr char IDLE[] = "anm_closet_idle";
constexpr char CLEAN_DOOR[] = "assets/levels/levelext/rm_hall4/closet_door_clean";

// What the alchemical scene asks of the table, all five before its picture strip.
const Names TABLE_ITEMS{"use_recipe", "use_wonderfulflower1", "use_wonderfulflower2", "use_wonderfulflower3",
                        "use_magicpotion"};

class Hall4 : public ChapterRoom {
 public:
  explicit Hall4(Level& level)
      : ChapterRoom(level,
                    {.name = "hall4", .way_in = "entryhall", .ambience = "aud_hall4_env", .morph = "4_6"}) {}

 private:
  void InitSteps() override;
  // The entry hall sent the player upstairs; that errand is over.
  void FirstVisit() override { level.key_tasks.KeyTaskDone(true); }
  void Visit() override;
  void Arrive() override;

  void InitKidnapping();
  void InitDialogue();
  void InitFireplace();
  void InitCloset();
  void InitTable();
  // The closet's doors rattle on their chains.
  Action Rattles() const;

  // The talk's last words have handed over Tim's gifts.
  bool items_given_ = false;
};

void Hall4::InitSteps() {
  InitKidnapping();
  InitDialogue();
  InitFireplace();
  InitCloset();
  InitTable();
}

// The hall stays black until the kidnapping has been seen, and the scene comes back at each visit till then.
void Hall4::Visit() {
  if (!Done("see_evil_kidnapping")) scene[Name()].SetTint(engine::BLACK);
}

void Hall4::Arrive() {
  if (!Done("see_evil_kidnapping")) Start("see_evil_kidnapping");
}

void Hall4::InitKidnapping() {
  See({.name = "see_evil_kidnapping",
       .play = Shows({.video = "vid_hall4_evil_kidnapping",
                      .sound = "aud_hall4_evilkidnapping",
                      .stops_ambience = true}),
       .loc = [this] { scene[Name()].SetTint(engine::WHITE); },
       .music = "aud_danger1_mus",
       .remark = "bbt_phrase_after_kidnapping",
       .diary_page = 3,
       .after = [this] { PlayAmbience(); }});
}

// Tim hands over what the lich left behind as his last words end; a talk skipped before then hands it over at
// its end. Either way it comes once.
void Hall4::InitDialogue() {
  const auto hand_over = [this] {
    level.interface.InventoryItemAdd("inv_lichamulet", "spr_hall4_lichamulet");
    level.interface.InventoryItemAdd("inv_book3", "spr_hall4_book3");
  };
  const std::vector<Phrase> phrases{{.character = "tim", .only_one = true},
                                    {.character = "tim"},
                                    {.character = "tim", .func_fin = [this, hand_over] {
                                       hand_over();
                                       items_given_ = true;
                                     }}};
  See({.name = "see_timsdialog",
       .hint_object = "obj_hall4_clk_timsdialog_pers",
       .play = Talks("timsdialog", phrases, "spr_hall4_tim"),
       .inv =
           [this, hand_over] {
             if (!items_given_) hand_over();
           },
       .remark = "bbt_phrase_after_tim",
       .diary_page = 4,
       .after = [this] { level.key_tasks.KeyTaskAdd("find_info_ext"); }});
}

// The poker stirs the embers and rakes out the mind symbol; the fish lies on the hearth. The fireplace closes
// for good with the second of the two, the symbol perhaps while the poker still fades: the fade's end is then
// timed, as a closed zone's animations stand still, and a game left meanwhile keeps the poker's step done
// with the symbol.
void Hall4::InitFireplace() {
  const Names emptied{"get_fish", "get_mindsymbol"};
  const Zone fireplace = AddZone({.name = "fireplace4",
                                  .view = {.frame = ZoneFrame::UNDER_FRAME},
                                  .emptied_when = emptied,
                                  .pre_open = [this] { PlayAmbience("aud_zz_fire_env"); },
                                  .pre_close = [this] { PlayAmbience(); }});
  Get({.item = "fish", .zone = fireplace, .mirror = {"spr_hall4_fireplace_fish"}});
  Get({.item = "mindsymbol", .zone = fireplace, .mirror = {"spr_hall4_fireplace_cat"}, .inv = [this] {
         scene["spr_knowledgeamulet_plus"].SetRes(PLUS);
       }});
  const std::string poker = "anm_fireplace4_use_poker";
  const Action fades = Fades(poker, 0, POKER_FADE);
  const Action fading = Together({[fades](Callback done) {
                                    fades({});
                                    done();
                                  },
                                  Waits(POKER_FADE)})
                            .EndingIn(fades.EndState());
  Use({.item = "poker",
       .name = "use_poker2",
       .zone = fireplace,
       .sound = "aud_use_poker_hall4",
       .lock = "zz_fireplace4",
       .play = InOrder({Plays(poker), Does(Starts("get_mindsymbol")), fading}),
       .zz = [this, poker] { Delete({poker}); }});
  Refuse({.places = {"obj_fireplace4_use_poker"}, .locks = false});
  // Emptied, the fireplace still answers a press, as its close-up can no longer.
  for (const std::string& step : emptied) {
    Mirror(step, [this, emptied] {
      if (level.progress.AllDone(emptied)) Enable({"obj_hall4_clk_fireplace_done"});
    });
  }
}

void Hall4::InitCloset() {
  const Names emptied{"get_insecticide", "get_magicpotion", "get_collect2_obj_31"};
  const Zone closet = AddZone({.name = "closet",
                               .view = {.frame = ZoneFrame::UNDER_FRAME},
                               .emptied_when = emptied,
                               .pre_open = [this] { SignalPet("use_pet3"); }});
  // Emptied, the open closet still answers a press, as its close-up can no longer.
  for (const std::string& step : emptied) {
    Mirror(step, [this, emptied] {
      if (level.progress.AllDone(emptied)) Enable({"obj_hall4_clk_closet_done"});
    });
  }
  // The cobweb first; the brush stays in the bar for the forest.
  Use({.item = "dusterbrush",
       .zone = closet,
       .gate_when_done = true,
       .item_stays = true,
       // The sweep draws the web alone: the doors and their chains stay in sight behind it.
       .play = InOrder({Hides({"anm_closet_idle_web"}), Plays("anm_closet_use_dusterbrush")}),
       .loc = [this] { Delete({"spr_hall4_closet_web"}); },
       .zz =
           [this] {
             Delete({"anm_closet_use_dusterbrush", "anm_closet_use_cat_web", "anm_closet_idle_web"});
             Enable({"obj_closet_use_omniscienceamulet"});
             scene["spr_closet_click_door"].SetRes(CLEAN_DOOR);
             Reveal({IDLE});
           },
       // Swept while the close-up opens, the web would be gone before it is seen: she says what she did.
       .after = [this] { Remark("bbt_closet_web_swept"); }});
  Refuse({.places = {"obj_closet_use_dusterbrush"}, .sound = "aud_xx_closet1", .play = Rattles()});

  // Then the amulet undoes the chains.
  Use({.item = "omniscienceamulet",
       .zone = closet,
       .needs = {"use_dusterbrush"},
       .play = InOrder({Hides({IDLE}), Plays("anm_closet_use_amulet")}),
       // In the room too the doors swing open on what lies inside.
       .loc =
           [this] {
             Delete({"spr_hall4_closet_chain", "spr_hall4_closet_doors"});
             Reveal({"spr_hall4_closet_open"});
           },
       .zz =
           [this] {
             Enable({"spr_closet_open_door"});
             Reveal({"spr_closet_open_door"});
             Delete({"anm_closet_click", IDLE});
           }});
  Refuse({.places = {"obj_closet_use_omniscienceamulet"}, .sound = "aud_xx_closet1", .play = Rattles()});

  // The cat noses the rune out from under the rubbish on the top shelf, web or no web. The doors below stay
  // shut and in sight.
  UsePet({.item = "pet3",
          .zone = closet,
          .places = {"obj_closet_use_pet3"},
          .play =
              [this](Callback done) {
                if (!Done("use_dusterbrush")) Plays("anm_closet_use_cat_web")({});
                Plays("anm_closet_use_cat")(std::move(done));
              },
          .zz =
              [this] {
                Delete({"anm_closet_use_cat", "spr_closet_rune2_tag", "spr_closet_rune2_tag2",
                        "spr_closet_rune2_tag3", "spr_closet_rune2_glint"});
                Enable({"spr_closet_rune2"});
              },
          .after = Starts("get_rune2")},
         PetKind::CAT);
  Refuse({.places = {"obj_closet_use_pet3"}, .locks = false});
  Get({.item = "rune2", .zone = closet});

  // Behind the door.
  Get({.item = "insecticide", .zone = closet, .mirror = {"spr_hall4_closet_insecticide"}});
  Get({.item = "magicpotion", .zone = closet, .mirror = {"spr_hall4_closet_potion"}});
  Coin(31, closet);
  OnDone("get_collect2_obj_31", nullptr, [this] { Delete({"spr_hall4_closet_collect"}); }, {});
}

Action Hall4::Rattles() const {
  return InOrder({Hides({IDLE}), Plays("anm_closet_click"), Hides({"anm_closet_click"}),
                  Does([this] { Reveal({IDLE}); })});
}

// The table shows what the alchemical scene has put on it. Once all five are there, the table leads into the
// scene's picture strip; and once the scene is won, the way to the ghost forest opens.
void Hall4::InitTable() {
  Mirror("get_rune1", [this] { Delete({"spr_hall4_alchemical_obj"}); });
  Mirror("get_knowledgeamulet", [this] { Delete({"spr_hall4_alchemical_obj_2"}); });
  Mirror("use_recipe", [this] { Reveal({"spr_hall4_alchemical_recipe"}); });
  for (int i = 1; i <= 3; ++i) {
    Mirror(Format("use_wonderfulflower{}", i),
           [this, i] { Reveal({Format("spr_hall4_alchemical_flower{}", i)}); });
  }
  for (const std::string& step : TABLE_ITEMS) {
    Mirror(step, [this] {
      if (!AllDone(TABLE_ITEMS)) return;
      Delete({TABLE_ZONE_GATE});
      Enable({TABLE_SCENE_GATE});
    });
  }
  Mirror("win_alchemical", [this] {
    Delete({TABLE_ZONE_GATE, TABLE_SCENE_GATE});
    OpenExit("ghostforest");
  });
}

}  // namespace

std::unique_ptr<Room> MakeHall4(Level& level) { return std::make_unique<Hall4>(level); }

}  // namespace game::levelext
