#include "game/levels/level2/level2_inv.h"

#include "game/interface/frame/interface.h"
#include "game/interface/int_deploy_inv.h"
#include "game/levels/level2/aeronaut_sign.h"
#include "game/rules/hints.h"
#include "game/story/composite_items.h"

namespace game::level2 {
namespace {

class Level2Inv : public CompositeItems {
 public:
  explicit Level2Inv(Level& level)
      : CompositeItems(level, "level2"), sign_(level, [this] {
          Complete(AeronautSign::WIN_STEP);
          Remark("bbt_aeronautsign_solved");
        }) {}

  // The frame's buttons, while a close-up is open.
  void StopActions(const std::string& /*event*/) override { sign_.StopActions(); }
  void Skip(const std::string& event) override { sign_.Skip(event); }
  void Reset(const std::string& event) override { sign_.Reset(event); }

 private:
  void InitItems() override {
    InitAxe();
    InitStick();
    InitSecretSign();
    InitAeronautSign();
  }

  // The file, given at the chapter's start, sharpens the axe that the tent gives.
  void InitAxe() {
    const Zone axe = AddItem({.key = "axe",
                              .parts = {{"use_file_2", {"win_tentroom"}}},
                              .result = "sharpaxe",
                              .object = "spr_deploy_inv_axe",
                              .sparkle = "gfx_deploy_inv_axe"});
    Use({.item = "file_2",
         .zone = axe,
         .places = {"obj_deploy_inv_axe_use_file"},
         .sound = "aud_use_file_axe",
         .animation = "anm_deploy_inv_axe_use_file",
         .inv = [this] { ShowInBar("axe", "axenew"); },
         // The sharp axe takes the blunt one's place, and nothing of the blunt head shows beside its edge.
         .zz =
             [this] {
               Delete({"spr_deploy_axe"});
               Reveal({"spr_deploy_inv_axe"});
             }});
  }

  // The stick slides up into the pitchfork's head, and both pictures of it hand out the pitchfork.
  void InitStick() {
    const Zone stick = AddItem({.key = "stick",
                                .parts = {{"use_pitchforkhead", {"get_pitchforkhead"}}},
                                .result = "pitchfork",
                                .object = "spr_deploy_inv_stick_2",
                                .pressed_too = {"spr_deploy_inv_stick"},
                                .sparkle = "gfx_deploy_inv_stick"});
    const std::string head = "amn_deploy_inv_stick_use_pitchforkhead";
    Use({.item = "pitchforkhead",
         .zone = stick,
         .places = {"obj_deploy_inv_stick_use_pitchforkhead", "obj_deploy_inv_stick_use_pitchforkhead_stick"},
         .play = InOrder({MovesTo("spr_deploy_inv_stick", {23, -7}, 0.6), Plays(head)}),
         .inv = [this] { ShowInBar("stick", "pitchfork"); },
         .zz =
             [this] {
               // The whole pitchfork lies where the stick and the head are: one fork, not a second one. The
               // stick's own picture, which the bar now draws as the pitchfork, goes too.
               Hide({"spr_deploy_inv_stick", "amn_deploy_inv_stick_use_pitchforkhead"});
               Reveal({"spr_deploy_inv_stick_2"});
             }});
  }

  // Two elements share one place, in either order; each shows the other's number.
  void InitSecretSign() {
    const Zone sign = AddItem({.key = "secretsign",
                               .parts = {{"use_secretsignelement1", {"get_secretsignelement1"}},
                                         {"use_secretsignelement2", {"get_secretsignelement2"}}},
                               .result = "darkaffairsemblem",
                               .object = "spr_deploy_inv_secretsign",
                               .sparkle = "gfx_deploy_inv_secretsign"});
    const Placing slides_in{.from = {-90, -90}, .seconds = 0.6, .scale = 1, .fade = 0.3};
    const auto element = [&](int n, int shown) {
      return Sockets::Part{.item = Format("secretsignelement{}", n),
                           .picture = Format("spr_deploy_inv_secretsignelement{}", shown),
                           .placing = slides_in,
                           .place = "obj_deploy_inv_secretsign_use",
                           // The bar's own picture shows the element too, at once and after a load, as
                           // the close-up does once it is open again.
                           .inv = [this, shown] { Reveal({Format("spr_secretsign_part{}", shown)}); },
                           .loc = [this, shown] { Reveal({Format("spr_secretsign_part{}", shown)}); }};
    };
    // Once both are in, the halves become the emblem, which waits there to be taken; the bar shows it so.
    Fit({.zone = sign,
         .parts = {element(1, 2), element(2, 1)},
         .refusal = {.numbering = Refusal::Numbering::ANY},
         .finale = {.loc =
                        [this] {
                          Hide({"spr_secretsign_part1", "spr_secretsign_part2"});
                          Reveal({"spr_secretsign_whole"});
                        },
                    .zz = [this] { Reveal({"spr_deploy_inv_secretsign"}); }}});
  }

  // The airship symbol is the sign's last piece, and starts its puzzle; the whole sign becomes the emblem.
  void InitAeronautSign() {
    const Zone sign = AddItem({.key = "aeronautsign",
                               .parts = {{"use_airshipsymbol", {"get_airshipsymbol"}}},
                               .other_steps = {AeronautSign::WIN_STEP},
                               .result = "aeronautemblem",
                               .object = "spr_deploy_inv_aeronautsign",
                               .flies = "obj_deploy_inv_aeronautsign_get",
                               .sparkle = "gfx_deploy_inv_aeronautsign"});
    Use({.item = "airshipsymbol",
         .zone = sign,
         .places = {"obj_deploy_inv_aeronautsign_use_airshipsymbol"},
         .sound = "aud_use_airshipsymbol_aeronautsing",
         .play = Places("spr_deploy_inv_aeronautsign_puzzle1",
                        {.from = {-20, -90}, .seconds = 0.6, .scale = 1, .fade = 0.3}),
         .inv = [this] { ShowInBar("aeronautsign", "aeronautsignnew"); },
         .zz = [this] { sign_.SymbolPlaced(); }});
    HintRecord hint = sign->hint;
    hint.use_place = "spr_deploy_inv_aeronautsign";
    level.hints.Add(AeronautSign::WIN_STEP, hint).type = HintType::CLICK;
    sign_.Init();
    // Only when its own panel opens: a press on the sign while another is open just closes that one.
    level.interface.DeployInvOnPreOpen("aeronautsign", [this] { sign_.Opened(); });
  }

  void ShowInBar(const std::string& key, const std::string& look) {
    scene["inv_" + key].SetRes(Format("assets/levels/level2/inv_deploy/inv_{}/inv/inv_{}", key, look));
  }

  AeronautSign sign_;
};

}  // namespace

const CountedItem PLUMMETS{"plummets",
                           {"assets/levels/level2/rm_house/zz_chiffonier/inv/inv_plummet1",
                            "assets/levels/level2/rm_house/zz_fireplace/inv/inv_plummet2",
                            "assets/levels/level2/rm_house/zz_chiffonier/inv/inv_plummet3"}};

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level) {
  return std::make_unique<Level2Inv>(level);
}

}  // namespace game::level2
