/*
 * Builds the items that are put together in the inventory. They share one pattern: AddItem
 * declares the steps an item needs, the result it yields and its object, and returns a zone; Use
 * then ties a carried item to a place in that zone, with what plays and what changes after it. One
 * item's result can be another's part: the scroll yields the fragment that the keeper emblem
 * needs.
 */
#include "game/levels/level3/level3_inv.h"

#include <algorithm>
#include <array>

#include "game/kernel/level.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"
#include "game/story/composite_items.h"

namespace game::level3 {
namespace {

class Level3Inv : public CompositeItems {
 public:
  explicit Level3Inv(Level& level) : CompositeItems(level, "level3") {}

 private:
  void InitItems() override {
    InitElementAmulet();
    InitKeeperEmblem();
    InitScroll();
    InitStaff();
    InitSpyglass();
  }

  // Four signs go into one hollow in any order; the last of them wakes the amulet.
  void InitElementAmulet() {
    // Both names are needed, as neither gives the other: "earthsymbol" names the steps, while
    // "earth" ends the names of the sprites.
    struct Sign {
      std::string item;  // "firesign": "inv_firesign", set by "use_firesign"
      std::string element;
    };
    const std::array<Sign, 4> signs{
        {{"firesign", "fire"}, {"earthsymbol", "earth"}, {"airsign", "air"}, {"watersign", "water"}}};
    const std::string hollow = "obj_deploy_inv_elemamulet_use";

    CompositeItem amulet{.key = "elemamulet_ready",
                         .result = "magicelemamulet",
                         .object = "spr_deploy_inv_elemamulet_back",
                         .sparkle = "gfx_deploy_inv_elemamulet",
                         .taken = [this] { level.handheld.AskForRating(); }};
    // Filled beside the parts, so that the hollow's count and the amulet itself rest on the same
    // four steps: "firesign" gives "use_firesign", which needs "get_firesign".
    Names steps;
    for (const Sign& sign : signs) {
      amulet.parts.push_back({"use_" + sign.item, {"get_" + sign.item}});
      steps.push_back("use_" + sign.item);
    }
    const Zone panel = AddItem(amulet);
    // The hollow tells how many signs it still lacks.
    Refuse({.places = {hollow}, .remark = "bbt_elemamulet_use_element", .counting = steps});

    for (const Sign& sign : signs) {
      const std::string set = "spr_deploy_inv_elemamulet_" + sign.element;
      // The other three signs' steps. Leaving this sign's own step out means that the check for
      // the last sign does not depend on whether that step is already marked done.
      Names others = steps;
      std::erase(others, "use_" + sign.item);
      // All four signs share the hollow, so a use must leave it in place. The callbacks copy the
      // sign and the names, because these locals are gone by the time a sign is used.
      Use({.item = sign.item,
           .zone = panel,
           .places = {hollow},
           .keeps_places = true,
           .sound = "aud_use_airsign_elemamulet",
           .play =
               Together({Fades(set, 1, 0.3),
                         Animates(set + "_light", Track::ALPHA,
                                  {{0, LINEAR, 0}, {0.4, LINEAR, 0}, {0.7, LINEAR, 1}, {1.0, LINEAR, 0}})}),
           .inv = [this, sign] { Reveal({"spr_elemamulet_ready_" + sign.element}); },
           // The last sign closes the hollow as it goes in.
           .beg =
               [this, others, hollow] {
                 // With fire, earth and air set, water finds its three others done and removes the
                 // hollow; any earlier sign finds at least one missing and leaves it for the next.
                 if (AllDone(others)) Delete({hollow});
               }});
    }
  }

  // The fragment from the scroll sets into the emblem, which lights up.
  void InitKeeperEmblem() {
    const std::string fragment = "spr_deploy_inv_keeperemblem_amulet";
    const Zone emblem = AddItem({.key = "keeperemblem",
                                 .parts = {{"use_keeperemblemfragment", {"get_keeperemblemfragment"}}},
                                 .result = "keepermagicemblem",
                                 .object = "spr_deploy_inv_keeperemblem_back",
                                 .pressed_too = {fragment},
                                 .sparkle = "gfx_deploy_inv_keeperemblem"});
    // The light holds at 0 until 0.3, when the fragment has fully faded in, and reaches 1 at 0.6.
    // Only then does the fragment take the place of the part that was used: it is enabled as a
    // further object to press.
    Use({.item = "keeperemblemfragment",
         .zone = emblem,
         .places = {"obj_deploy_inv_keeperemblem_use_keeperemblemfragment"},
         .play = Together(
             {Fades(fragment, 1, 0.3), Animates("obj_deploy_inv_keeperemblem_light", Track::ALPHA,
                                                {{0, LINEAR, 0}, {0.3, LINEAR, 0}, {0.6, LINEAR, 1}})}),
         .inv = [this] { ShowInBar("keeperemblem", "keepermagicemblem"); },
         .zz = [this, fragment] { Enable({fragment}); },
         .after = [this] { level.audio.EnvPlay({SoundPath("aud_glow_env")}, 1); }});
    // The pulse runs on the spr_ light and the fade above on the obj_ light. On one object the two
    // would fight over the same alpha track.
    Pulse("spr_deploy_inv_keeperemblem_light", 0.5, 3.3);
  }

  // The key opens the scroll, which tells the temple's story and then gives up the emblem's fragment.
  void InitScroll() {
    const Zone scroll = AddItem({.key = "scroll",
                                 .parts = {{"use_scrollkey", {"get_scrollkey"}}},
                                 .result = "keeperemblemfragment",
                                 .object = "spr_deploy_inv_scroll_keeperemblemfragment",
                                 .sparkle = "gfx_deploy_inv_scroll_keeperemblemfragment"});
    const std::string opening = "anm_deploy_inv_scroll_use_key";
    const std::string unrolling = "anm_deploy_inv_scroll_amulet";
    const Action story = Shows({.video = "vid_deploy_inv_scroll_story",
                                .sound = "aud_templeofelements_story",
                                .stops_ambience = true});
    const Action afterword = Does([this] {
      level.audio.PlayMusEnv(SoundPath("aud_danger3_mus"));
      Remark("bbt_phrase_after_scroll_story");
      Lock(true);  // the story let go of input; the fragment comes out under the lock again
    });
    // The order carries the scene: the scroll's resting parts are hidden before the opening plays,
    // the story follows it, and the afterword restores music and lock before the unrolling. The
    // opening is hidden only once the story is over.
    Use({.item = "scrollkey",
         .zone = scroll,
         .places = {"obj_deploy_inv_scroll_use_scrollkey"},
         .play = InOrder({Places("spr_deploy_inv_scroll_key", {.from = {0, -50}, .scale = 1, .fade = 0.3}),
                          Hides({"obj_deploy_inv_scroll_all"}), Plays(opening), story, afterword,
                          Hides({opening}), Sounds("aud_getsomestuff"), Plays(unrolling)}),
         .inv = [this] { ShowInBar("scroll", "scroll_1"); },
         .zz =
             [this, opening, unrolling] {
               // Swaps the played animations for the scroll's resting state. What the play hid as
               // obj_deploy_inv_scroll_all has to be enabled again here, or the opened scroll
               // would stay out of sight.
               Delete({"spr_deploy_inv_scroll_cover", "spr_deploy_inv_scroll_key", opening, unrolling});
               Enable({"spr_deploy_inv_scroll_keeperemblemfragment", "obj_deploy_inv_scroll_all"});
               Reveal({"spr_deploy_inv_scroll_sheet", "spr_deploy_inv_scroll_tube",
                       "spr_deploy_inv_scroll_tube2"});
               scene["spr_deploy_inv_scroll_tube"].SetPos({13, -59}).SetAngle(0.05);
               scene["spr_deploy_inv_scroll_tube2"].SetPos({-239, 84}).SetAngle(0.06);
             }});
  }

  // The head slides onto the staff.
  void InitStaff() {
    const std::string head = "spr_deploy_inv_staff_head";
    const Zone staff = AddItem({.key = "staff",
                                .parts = {{"use_staffhead", {"get_staffhead"}}},
                                .result = "keepersstaff",
                                .object = "spr_deploy_inv_staff_stick",
                                .pressed_too = {head},
                                .sparkle = "gfx_deploy_inv_staff_stick"});
    const std::string glow = "anm_deploy_inv_staff_stick";
    Use({.item = "staffhead",
         .zone = staff,
         .places = {"obj_deploy_inv_staff_use_staffhead"},
         .animation = glow,
         .play = InOrder({Places(head, {.from = {100, 0}, .scale = 1, .fade = 0.3}), Plays(glow)}),
         .inv = [this] { ShowInBar("staff", "keepersstaff"); },
         .zz = [this, head] { Enable({head}); }});
    Pulse("spr_deploy_inv_staff_light1", 0.5, 3.3);
    // The two lights take 6.6 and 8.2 for a full cycle, so they drift apart and meet again only
    // after 270.6, and the staff does not seem to blink as one.
    Pulse("spr_deploy_inv_staff_light2", 0.6, 4.1);
  }

  // The screwdriver opens the spyglass; its cover lifts off and the lens rolls out.
  void InitSpyglass() {
    const std::string cover = "spr_deploy_inv_spyglass_cover";
    const std::string light = "spr_deploy_inv_spyglass_lens_light";
    const std::string lens = "spr_deploy_inv_spyglass_lens";
    const std::string video = "vid_deploy_inv_spyglass_use_screwdriver";
    const Zone spyglass = AddItem({.key = "spyglass",
                                   .parts = {{"use_screwdriver", {"get_screwdriver"}}},
                                   .result = "lens",
                                   .object = lens,
                                   .sparkle = "gfx_deploy_inv_spyglass_lens"});
    // One timeline in three stages: the cover moves from 0.3 and is gone at 1.0, the light fades
    // from 1.1 to 1.3, and the lens leaves (-140, -32) at 1.1, passes (0, -180) at 1.6 and lands
    // at (103, 39) at 2.1. The lens's two tracks must keep the same times, or its path bends.
    const Action opens = Together({
        AnimatesBy(cover, Track::POS_Y, {{0, LINEAR, 0}, {0.3, LINEAR, 0}, {1.0, SMOOTH, -120}}),
        Animates(cover, Track::ALPHA, {{0, LINEAR, 1}, {0.7, LINEAR, 1}, {1.0, LINEAR, 0}}),
        Animates(light, Track::ALPHA, {{0, LINEAR, 1}, {1.1, LINEAR, 1}, {1.3, LINEAR, 0}}),
        Animates(lens, Track::POS_Y,
                 {{0, LINEAR, -32}, {1.1, LINEAR, -32}, {1.6, SMOOTH, -180}, {2.1, SMOOTH, 39}}),
        Animates(lens, Track::POS_X,
                 {{0, LINEAR, -140}, {1.1, LINEAR, -140}, {1.6, SMOOTH, 0}, {2.1, SMOOTH, 103}}),
    });
    Use({.item = "screwdriver",
         .zone = spyglass,
         .places = {"obj_deploy_inv_spyglass_use_screwdriver"},
         .play = InOrder({Plays(video), opens}),
         .zz =
             [this, cover, light, video] {
               // The lens is left out of this list: it is the object the item yields.
               Delete({video, cover, light});
             },
         // The spyglass is spent, and what is left of it goes by another name.
         .after = [this] { Remark("bbt_spyglass_lens_out"); }});
  }

  // A glow that dims to `low` and back, for as long as the chapter lasts.
  void Pulse(const std::string& object, double low, double half) const {
    // Starts and ends at 1, so the loop repeats without a jump: with low 0.5 and half 3.3 it is
    // dimmest at 3.3 and full again at 6.6.
    scene[object].Loop(Track::ALPHA, {{0, LINEAR, 1}, {half, LINEAR, low}, {2 * half, LINEAR, 1}});
  }

  // Changes the picture but not the object's name: "scroll" with "scroll_1" puts
  // inv_deploy/inv_scroll/inv/inv_scroll_1 on "inv_scroll", so steps and uses that name the item
  // still hold.
  void ShowInBar(const std::string& key, const std::string& look) {
    scene["inv_" + key].SetRes(Format("assets/levels/level3/inv_deploy/inv_{}/inv/inv_{}", key, look));
  }
};

}  // namespace

// The order of the pictures matters, since they go by the number carried. A const at namespace
// scope is private to its file by default; the extern declaration in the header is what lets other
// files link to it.
const CountedItem SPHERE_AMULET{
    "sphereamulet",
    {"assets/levels/level3/rm_templeofelements/zz_waterfall/inv/inv_sphereamulet1",
     "assets/levels/level3/rm_templeofelements/zz_cliff/inv/inv_sphereamulet2",
     "assets/levels/level3/rm_templeofelements/zz_waterfall/inv/inv_sphereamulet3"}};

// The callbacks set up by the module hold its this pointer, so whoever owns the result must keep
// it alive for as long as they can run.
std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level) {
  return std::make_unique<Level3Inv>(level);
}

}  // namespace game::level3
