// The shore four years on: a racoon guarding a duster brush, a stone slab under moss with two rune slots,
// and the old rowboat, sewn shut under its cloth, where the bucket is filled.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/item_drops.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char PLUS[] = "assets/levels/common/common_res/plus";
constexpr char SLAB[] = "anm_stoneflag_slot";
// The bucket with water is in the bar this far into the bucket's video.
constexpr double BUCKET_FILLED_AT = 3.6;

// Each rune shows its pictures in the slab under the other's number.
struct Rune {
  int n;
  int other;
  const char* sequence;  // of its animation in the slab
};
const Rune RUNES[] = {{1, 2, "use2"}, {2, 1, "use1"}};

class Shore4 : public ChapterRoom {
 public:
  explicit Shore4(Level& level)
      : ChapterRoom(level, {.name = "shore4",
                            .way_in = "summercastle4",
                            .ambience = "aud_shore4_env",
                            .ambience_at = AmbienceAt::PRE_OPEN,
                            .morph = "4_2",
                            .collectible = "4_1"}) {}

  void Load() override;

 private:
  void InitSteps() override;

  void InitRacoon();
  void InitStoneFlag();
  void InitRune(Zone stoneflag, const Rune& rune);
  void InitRowboat();
  void InitFlower();
};

// A game closed between the bucket's filling and the end of its video has the bucket with water in the bar:
// the bucket counts as used.
void Shore4::Load() {
  if (Done("get_bucketwithwater") && !Done("use_bucket")) Complete("use_bucket");
}

void Shore4::InitSteps() {
  InitRacoon();
  InitStoneFlag();
  InitRowboat();
  InitFlower();
  // The purple amulet looks as if it belonged to the cavern's purple seal, and hears why it does not.
  RefuseDrop("omniscienceamulet", nullptr, "obj_shore4_cavern", "bbt_shore4_cavern_amulet");
}

// The racoon sits on the duster brush, and lets it go for a fish. Its chatter joins the surf while it is
// there.
void Shore4::InitRacoon() {
  const Zone racoon = AddZone({.name = "racoon",
                               .emptied_when = {"get_dusterbrush"},
                               .open =
                                   [this] {
                                     if (!Done("use_fish")) PlayAmbience("aud_racoon_env");
                                   },
                               .close = [this] { PlayAmbience(); }});
  Get({.item = "bluntknife", .zone = racoon, .mirror = {"spr_shore4_racoon_bluntknife"}, .composite = true});
  // Taken, it says where it is wanted: the closet upstairs, seen long before, is far from the shore.
  Get({.item = "dusterbrush", .zone = racoon, .after = [this] { Remark("bbt_racoon_brush_taken"); }});
  Use({.item = "fish",
       .zone = racoon,
       // She says that the brush is free as the raccoon runs off with the fish, before the brush can be
       // taken, not after. It is gone from the shore behind the close-up too.
       .play = InOrder({Hides({"anm_racoon_racoon", "anm_shore4_racoon"}),
                        Does([this] { Remark("bbt_racoon_fed"); }), Plays("anm_racoon_racoon_use")}),
       .loc = [this] { Delete({"anm_shore4_racoon"}); },
       .zz =
           [this] {
             Enable({"spr_racoon_dusterbrush"});
             Delete({"anm_racoon_racoon", "anm_racoon_racoon_use"});
           },
       .after = [this] { PlayAmbience(); }});
  Refuse({.places = {"obj_racoon_use_fish"},
          .sound = "aud_xx_raccoon",
          .play = InOrder({Hides({"anm_racoon_racoon"}), Plays("anm_racoon_click"),
                           Hides({"anm_racoon_click"}), Does([this] { Reveal({"anm_racoon_racoon"}); })})});
}

// The moss comes off the slab first; then each rune has its slot, and the second opens the slab.
void Shore4::InitStoneFlag() {
  const Zone stoneflag = AddZone({.name = "stoneflag",
                                  .view = {.frame = ZoneFrame::NOT_FRAME},
                                  .emptied_when = {"get_magicsymbol", "get_collect2_obj_27"}});
  Get({.item = "stone", .zone = stoneflag, .mirror = {"spr_shore4_stoneflag_stone"}, .inv = [this] {
         scene["spr_bluntknife_plus"].SetRes(PLUS);
       }});
  Get({.item = "magicsymbol", .zone = stoneflag, .mirror = {"spr_shore4_stoneflag_obj"}, .inv = [this] {
         scene["spr_knowledgeamulet_plus"].SetRes(PLUS);
       }});
  Coin(27, stoneflag);
  Click({.name = "clk_moss",
         .zone = stoneflag,
         .area = "anm_stoneflag_hand",
         .hint_object = "obj_stoneflag_use_rune1",
         .sound = "aud_remove_plants",
         .play = Plays("anm_stoneflag_hand"),
         .loc = [this] { Delete({"spr_shore4_stoneflag_moss"}); },
         .zz =
             [this] {
               Enable({"obj_stoneflag_use_rune1", "obj_stoneflag_use_rune2"});
             }});
  for (const Rune& rune : RUNES) InitRune(stoneflag, rune);
  // The slab says what its slots want, and once it is open, that it is.
  scene["obj_stoneflag_clk_slab"].OnPress([this] {
    if (Done("use_rune1") && Done("use_rune2")) return Remark("bbt_stoneflag_open");
    Remark(Done("use_rune1") || Done("use_rune2") ? "bbt_stoneflag_use_rune1" : "bbt_stoneflag_use_rune2");
  });
  Refuse({.places = {"obj_stoneflag_use_rune1", "obj_stoneflag_use_rune2"},
          .rule =
              [this] {
                return Done("use_rune1") || Done("use_rune2") ? "bbt_stoneflag_use_rune1"
                                                              : "bbt_stoneflag_use_rune2";
              },
          .sound = "aud_xx_rock_large",
          .play = Shakes(SLAB, {1, 1})});
  // The first slot lies on the moss, and the moss's hint points there: a press on it pulls the moss away, and
  // only then does the slot say what it lacks.
  const std::string first_slot = "obj_stoneflag_use_rune1";
  const engine::Handler refuse = scene[first_slot].GetHandler(engine::Event::PRESS);
  scene[first_slot].OnPress(
      [this, refuse, first_slot] { Done("clk_moss") ? refuse(first_slot) : Start("clk_moss"); });
  // Let go on the slab in the shore's view while the moss still hides its slots, an item, a rune too, hears
  // that the moss comes first, not of slots that cannot be seen.
  level.item_drops.AddRefuser([this](const std::string& dropped) -> std::string {
    if (Done("clk_moss") || !dropped.starts_with("inv_") ||
        !level.item_drops.ApplyObj(dropped, "gzz_shore4_stoneflag", DropPlace::ROOM))
      return "";
    return "bbt_stoneflag_hand_refuse";
  });
}

void Shore4::InitRune(Zone stoneflag, const Rune& rune) {
  const std::string animation = Format("anm_stoneflag_use_rune{}", rune.n);
  const std::string other = Format("use_rune{}", rune.other);
  // The rune's picture in its slot, lit, as the step leaves it.
  const Names set = {Format("spr_stoneflag_rune{}", rune.other), Format("spr_stoneflag_light{}", rune.other)};
  // The slab slides open under the second rune, which stays lit in its slot meanwhile.
  const Action opens_slab = [this, animation, other, set](Callback done) {
    if (!Done(other)) return done();
    Hide({animation});
    Reveal(set);
    Sfx("aud_stone_plate_slide");
    Plays(SLAB, "open")(std::move(done));
  };
  Use({.item = Format("rune{}", rune.n),
       .zone = stoneflag,
       .needs = {"clk_moss"},
       .gate_guard = [this] { return Done("clk_moss"); },
       .sound = "aud_use_rune1_shore4",
       .play = InOrder({Plays(animation, rune.sequence), opens_slab}),
       .loc =
           [this, rune, other] {
             Reveal({Format("spr_shore4_stoneflag_rune{}", rune.n)});
             if (Done(other)) Reveal({"spr_shore4_stoneflag_open"});
           },
       .zz =
           [this, animation, other, set] {
             Delete({animation});
             Reveal(set);
             if (!Done(other)) return;
             Enable({"spr_stoneflag_magicsymbol", "spr_stoneflag_collect"});
             Delete({SLAB});
           }});
}

// The cloth over the rowboat is cut with the sharp knife; in the boat lie a hatch element and the place where
// the bucket is filled.
void Shore4::InitRowboat() {
  // The zone closes at the end of the bucket's video, not when the bucket comes up full.
  const Zone rowboat = AddZone(
      {.name = "rowboat", .emptied_when = {"use_bucket", "get_bucketwithwater", "get_collect2_obj_26"}});
  Get({.item = "hatchelement3", .zone = rowboat});
  Coin(26, rowboat);
  Use({.item = "sharpknife",
       .zone = rowboat,
       .play = Plays("anm_rowboat_use_knife"),
       .beg = [this] { Delete({"anm_rowboat_click"}); },
       .loc =
           [this] {
             Delete({"spr_shore4_rowboat_close"});
             Reveal({"spr_shore4_rowboat_open"});
           },
       .zz =
           [this] {
             Delete({"anm_rowboat_click", "anm_rowboat_use_knife"});
             Enable({"spr_rowboat_hatchelement3"});
           }});
  Refuse({.places = {"obj_rowboat_use_sharpknife"},
          .sound = "aud_xx_cloth",
          .play = Plays("anm_rowboat_click")});

  // The bucket goes over the side and comes up full, long before the video is over.
  const std::string video = "vid_rowboat_use_bucket";
  Use({.item = "bucket",
       .zone = rowboat,
       .play =
           Together({Plays(video), InOrder({Waits(BUCKET_FILLED_AT), Does(Starts("get_bucketwithwater"))})}),
       .zz = [this, video] { Delete({video}); }});
  Refuse({.places = {"obj_rowboat_use_bucket"}, .locks = false});
  // Taken while the bucket's video still runs, it is the bucket itself, filled: a game closed before the
  // video's end keeps the one or the other, never both.
  Get({.item = "bucketwithwater",
       .zone = rowboat,
       .on_press = false,
       .play = Does([this] { Reveal({"spr_rowboat_bucketwithwater"}); }),
       .inv = [this] { level.interface.InventoryItemRemove("inv_bucket"); },
       // The video goes on under the input lock, and its end closes the zone.
       .finish =
           [](const Ending& ending) {
             ending.set_done();
             ending.run_stages();
           }});
}

// The third magic flower hides on the shore; only the magnifier's lens shows it, and its press picks it.
void Shore4::InitFlower() {
  Get({.item = "wonderfulflower3",
       .on_press = false,
       .loc = [this] { Delete({"anm_shore4_wonderfulflower3"}); },
       .after =
           [this] {
             Remark("bbt_wonderfulflower3_taken");  // she says what she has found, and what for
             if (AllDone({"get_wonderfulflower1", "get_wonderfulflower2"}))
               level.key_tasks.KeyTaskDone(true, "create_potion_ext");
           }});
}

}  // namespace

std::unique_ptr<Room> MakeShore4(Level& level) { return std::make_unique<Shore4>(level); }

}  // namespace game::levelext
