/*
 * Builds the chapter's four composite items. Each has one method, which describes the item with
 * AddItem and then hangs its steps on the zone that comes back. In a step, play carries the
 * animation, zz sets the end state outright, and inv changes the item's picture in the bar. Step
 * names such as use_scissorspart tie the descriptions to the steps, so renaming one means renaming
 * it wherever it is listed.
 */
#include "game/levels/level1/level1_inv.h"

#include "engine/log.h"
#include "game/rules/remarks.h"
#include "game/story/composite_items.h"

namespace game::level1 {
namespace {

class Level1Inv : public CompositeItems {
 public:
  explicit Level1Inv(Level& level) : CompositeItems(level, "level1") {}

 private:
  void InitItems() override {
    InitTorch();
    InitMortar();
    InitPruner();
    InitMagicAmulet();
  }

  void InitTorch() {
    // Each entry of parts pairs a step with the steps it waits for: use_flint waits for get_flint.
    const Zone torch = AddItem(
        {.key = "torch", .parts = {{"use_flint", {"get_flint"}}}, .result = "littorch", .opened = [this] {
           // Checked at each opening, because the torch may be opened before the flint is found,
           // when there is nothing to combine yet.
           if (Done("get_flint")) Tutor(TutorialPage::COMBINE);
         }});
    Use({.item = "flint",
         .zone = torch,
         .play =
             InOrder({Does([this] { Delete({"spr_deploy_torch_flint_outline"}); }),
                      Plays("anm_deploy_inv_use_flint"), Does([this] { Reveal({"anm_deploy_torch_fire"}); }),
                      Fades("spr_deploy_torch_fire2", 1, 0.4, SMOOTH)}),
         .inv = [this] { ShowInBar("torch", "littorch"); },
         .zz =
             [this] {
               // Repeats what play reveals, so that the lit torch looks the same whether or not
               // the animation has run.
               Reveal({"anm_deploy_torch_fire", "spr_deploy_torch_fire2"});
               Delete({"spr_deploy_torch", "spr_deploy_torch_flint_outline"});
             }});
  }

  void InitMortar() {
    constexpr double COCKED = 0.21;
    // The bullet alone does not finish the mortar: clk_mortar, the click on the hammer, is listed
    // as a further step towards the result.
    const Zone mortar = AddItem({.key = "mortar",
                                 .parts = {{"use_bullet", {"get_bullet"}}},
                                 .other_steps = {"clk_mortar"},
                                 .result = "chargedmortar"});
    Use({.item = "bullet",
         .zone = mortar,
         .play = Places("spr_deploy_mortar_core",
                        {.from = {180, 45}, .seconds = 0.8, .fade = 0.3, .ease = SMOOTH}),
         .inv = [this] { ShowInBar("mortar", "chargedmortar"); },
         .zz =
             [this] {
               Reveal({"spr_deploy_mortar_core"});
               // The click on the hammer names no needs of its own. Enabling its area here, in the
               // bullet's step, is what puts loading before cocking.
               Enable({"obj_deploy_mortar_clk", "obj_mortar_loaded"});
             },
         .after = [this] { Remark("bbt_mortar_cock"); }});
    // Loaded, it wants no more parts: what is still to do is the hammer's.
    Refuse({.places = {"obj_mortar_loaded"}});
    Click({.name = "clk_mortar",
           .zone = mortar,
           .area = "obj_deploy_mortar_clk",
           .sound = "aud_charge_mortar",
           // What she said of the flat hammer is no longer true.
           .play = InOrder({Does([this] {
                              for (const char* said : {"bbt_mortar_cock", "bbt_mortar_loaded"})
                                level.remarks.Withdraw(said);
                            }),
                            Animates("spr_deploy_mortar_trigger", Track::ANGLE,
                                     {{0, SMOOTH, 0}, {0.15, SMOOTH, COCKED}})}),
           .zz = [this] {
             // The same constant ends the animation above, so the hammer does not jump when this
             // state is set.
             scene["spr_deploy_mortar_trigger"].SetAngle(COCKED);
             Delete({"spr_deploy_mortar", "spr_deploy_mortar_core", "obj_mortar_loaded"});
           }});
  }

  void InitPruner() {
    const std::string blade = "spr_deploy_sharpscissors_scissors_2";
    // The file's step waits for two others: the blade must be in place and the cart scene won.
    const Zone pruner = AddItem({.key = "pruner",
                                 .parts = {{"use_scissorspart", {"get_scissorspart"}},
                                           {"use_file", {"use_scissorspart", "win_carthos"}}},
                                 .result = "sharpscissors",
                                 .object = "obj_pruner_get_sharpscissors",
                                 .flies = "obj_deploy_inv_pruner",
                                 .sparkle = "gfx_deploy_sharppruner"});
    Use({.item = "scissorspart",
         .zone = pruner,
         .play = InOrder({Places(blade, {.from = {200, 200}, .seconds = 0.6, .scale = 1, .ease = SMOOTH}),
                          Plays("anm_pruner_use_scissorspart_after")}),
         .inv = [this] { Reveal({"spr_pruner_scissorspart"}); },
         .zz =
             [this, blade] {
               // The blade's name is captured by value, since the local string is gone by the time
               // this handler runs.
               Reveal({blade});
               Enable({"obj_pruner_use_file"});
               Delete({"anm_pruner_use_scissorspart_after"});
             }});
    Use({.item = "file",
         .zone = pruner,
         .needs = {"use_scissorspart"},
         .item_stays = true,
         .play = InOrder({Plays("anm_pruner_use_file"), Plays("anm_pruner_use_file_after")}),
         .inv =
             [this] {
               // The blade's overlay, revealed in the bar by the step before, goes as the bar
               // changes to the sharpened picture, which replaces the item's whole look.
               Delete({"spr_pruner_scissorspart"});
               ShowInBar("pruner", "sharpscissors");
             },
         .zz =
             [this] {
               Reveal({"spr_deploy_sharpscissors_scissors_1_2"});
               Delete({"spr_deploy_sharpscissors_rust_1", "spr_deploy_sharpscissors_rust_2",
                       "anm_pruner_use_file", "anm_pruner_use_file_after"});
             },
         .after = [this] { Remark("bbt_pruner_file_kept"); }});
  }

  // One table drives everything for the three symbols. For firesymbol it yields the step
  // use_firesymbol, which waits for get_firesymbol, the place obj_magicamulet_use_firesymbol and
  // the bar overlay spr_magicamulet_amulet1.
  void InitMagicAmulet() {
    struct Symbol {
      std::string item;
      int overlay;
      Vec2 from;
    };
    const Symbol symbols[] = {
        {"firesymbol", 1, {-50, 0}}, {"watersymbol", 2, {-50, 0}}, {"airsymbol", 3, {0, 50}}};

    CompositeItem item{.key = "magicamulet", .result = "elementamulet", .flies = "deploy_inv_magicamulet"};
    Refusal refusal{.remark = "bbt_magicamulet_use_symbol"};
    for (const Symbol& symbol : symbols) {
      item.parts.push_back({"use_" + symbol.item, {"get_" + symbol.item}});
      refusal.places.push_back("obj_magicamulet_use_" + symbol.item);
      refusal.counting.push_back("use_" + symbol.item);
    }
    const Zone amulet = AddItem(item);
    Refuse(refusal);

    // None of these steps has needs, so the symbols may go in in any order. That is why each
    // reveals an overlay of its own in the bar instead of swapping the whole picture, as ShowInBar
    // does.
    for (const Symbol& symbol : symbols) {
      const std::string set = "spr_deploy_elementamulet_" + symbol.item;
      Use({.item = symbol.item,
           .zone = amulet,
           .sound = "aud_use_symbol_magicamulet",
           .play = Places(set, {.from = symbol.from, .seconds = 0.5, .scale = 1.2, .ease = SMOOTH}),
           .inv = [this, n = symbol.overlay] { Reveal({Format("spr_magicamulet_amulet{}", n)}); },
           .zz = [this, set] { Reveal({set}); }});
    }
  }

  // Swaps the picture of an item in the bar while the object keeps its name: for torch and
  // littorch, inv_torch gets assets/levels/level1/inv_deploy/inv_torch/inv/inv_littorch.
  void ShowInBar(const std::string& key, const std::string& look) {
    scene["inv_" + key].SetRes(Format("assets/levels/level1/inv_deploy/inv_{}/inv/inv_{}", key, look));
  }
};

}  // namespace

// A const at namespace scope is local to its file by default; the extern declaration in the
// included header is what lets other files link to this one.
const CountedItem DRAGON_SYMBOLS{"dragonsymbols",
                                 {"assets/levels/level1/rm_grove/zz_roadsign/inv/inv_dragonsymbol1",
                                  "assets/levels/level1/rm_wintercastle/zz_cage/inv/inv_dragonsymbol2",
                                  "assets/levels/level1/rm_grove/zz_tree/inv/inv_dragonsymbol3"}};

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level) {
  return std::make_unique<Level1Inv>(level);
}

}  // namespace game::level1
