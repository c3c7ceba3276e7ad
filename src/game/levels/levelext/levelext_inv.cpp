#include "game/levels/levelext/levelext_inv.h"

#include <algorithm>
#include <array>

#include "game/levels/levelext/loupe.h"
#include "game/story/composite_items.h"

namespace game::levelext {
namespace {

constexpr double SCEPTRE_FADE = 0.5;  // the finished mace turning to gold in its close-up

// A part of a three-part item: the item it is, the steps that hand it out, and its pictures.
struct Piece {
  std::string item;  // "sciencesymbol": "inv_sciencesymbol", set by "use_sciencesymbol"
  Names found_after;
  std::string picture;     // in the close-up
  std::string hint_place;  // where the hint points, when not at the shared place
  std::string mark;        // on the item's picture in the bar
};

class LevelextInv : public CompositeItems {
 public:
  explicit LevelextInv(Level& level) : CompositeItems(level, "levelext"), loupe_(level) {}

 private:
  void InitItems() override {
    InitCrossbow();
    InitBluntKnife();
    InitKnowledgeAmulet();
    InitFishingRod();
    InitAxe();
    InitBag();
    InitCursedKingAttribute();
    InitMace();
    loupe_.Init();
  }

  // Four bolts drop into the crossbow one after the other, into a rack whose print of them is gone.
  void InitCrossbow() {
    const std::string prefix = "spr_deploy_inv_crossbow_arrow";
    const Zone crossbow = AddItem({.key = "crossbow",
                                   .parts = {{"use_arrows", {"get_arrows"}}},
                                   .result = "chargedcrossbow",
                                   .object = "spr_deploy_inv_crossbow_back",
                                   .sparkle = "gfx_deploy_inv_crossbow"});
    const std::string place = "obj_deploy_inv_crossbow_use_arrows";
    std::vector<Action> bolts{
        Fades(place, 0, 0.3),
        Together({Animates(prefix, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
                  AnimatesBy(prefix, Track::POS_Y, {{0, LINEAR, -100}, {0.7, LINEAR, 0}})})};
    for (int n = 1; n <= 3; ++n) {
      const std::string bolt = Format("{}{}", prefix, n);
      const double from = 0.6 * n;
      bolts.push_back(Together(
          {Animates(bolt, Track::ALPHA, {{0, LINEAR, 0}, {from, LINEAR, 0}, {from + 0.3, LINEAR, 1}}),
           AnimatesBy(bolt, Track::POS_Y,
                      {{0, LINEAR, -150}, {from, LINEAR, -150}, {from + 0.7, LINEAR, 0}})}));
    }
    Use({.item = "arrows",
         .zone = crossbow,
         .places = {place},
         .play = Together(std::move(bolts)),
         .inv = [this] { ShowInBar("crossbow", "chargedcrossbow"); }});
  }

  // The whetstone runs along the blade.
  void InitBluntKnife() {
    const Zone knife = AddItem({.key = "bluntknife",
                                .parts = {{"use_stone", {"get_stone"}}},
                                .result = "sharpknife",
                                .object = "spr_deploy_inv_bluntknife_back",
                                .sparkle = "gfx_deploy_inv_bluntknife"});
    Use({.item = "stone",
         .zone = knife,
         .places = {"obj_deploy_inv_bluntknife_use_stone"},
         .animation = "anm_deploy_use_stone",
         .play = Plays("anm_deploy_use_stone"),
         .inv = [this] { ShowInBar("bluntknife", "sharpknife"); }});
  }

  // The hook is tied to the line, which falls taut.
  void InitFishingRod() {
    const std::string slack = "spr_deploy_inv_fishingrod_rope_start";
    const std::string taut = "spr_deploy_inv_fishingrod_rope_used";
    const Zone rod = AddItem({.key = "fishingrod",
                              .parts = {{"use_hook", {"get_hook"}}},
                              .result = "fishingrod_ready",
                              .object = "spr_deploy_inv_fishingrod_back",
                              .sparkle = "gfx_deploy_inv_fishingrod"});
    Use({.item = "hook",
         .zone = rod,
         .places = {"obj_deploy_inv_fishingrod_use_hook"},
         .play = Together({Animates(taut, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
                           Animates(slack, Track::ALPHA, {{0, LINEAR, 1}, {0.3, LINEAR, 0}})}),
         .inv = [this] { ShowInBar("fishingrod", "fishingrod_ready"); },
         .zz = [this, slack] { Delete({slack}); }});
    // Whatever else is held to the line, she says what it lacks.
    Refuse({.places = {"obj_deploy_inv_fishingrod_use_hook"},
            .rule = [] { return std::string("bbt_fishingrod_use_hook"); },
            .locks = false});
  }

  // The handle drops into its hollow, its top in the head's eye; both then take the press.
  void InitAxe() {
    const std::string head = "obj_deploy_inv_axe4_all";
    const std::string handle = "spr_deploy_inv_axe4_handle";
    const Zone axe = AddItem({.key = "axe4",
                              .parts = {{"use_axhandle", {"get_axhandle"}}},
                              .result = "forestersaxe",
                              .object = "spr_deploy_inv_axe4_back",
                              .pressed_too = {handle},
                              .flies = head,
                              .sparkle = "gfx_deploy_inv_axe4"});
    // The handle's fade leaves it at alpha 1, which a load sets too: a handle set before a load shows.
    Use({.item = "axhandle",
         .zone = axe,
         .places = {"obj_deploy_inv_axe4_use_axhandle"},
         .play =
             Together({Animates(handle, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 0}, {0.6, LINEAR, 1}}),
                       AnimatesBy(handle, Track::POS,
                                  {{0, LINEAR, Vec2{-150, -150}},
                                   {0.3, LINEAR, Vec2{-150, -150}},
                                   {1.0, LINEAR, Vec2{0, 0}}})}),
         .inv = [this] { ShowInBar("axe4", "forestersaxe"); },
         .zz =
             [this, handle] {
               Enable({handle});
               Delete({"spr_deploy_inv_axe4_handle_hollow"});
             }});
  }

  // The black diamond drops into the mace's head, and the mace wakes into the governor's golden sceptre.
  void InitMace() {
    const std::string diamond = "spr_deploy_inv_mace_diamond";
    const std::string sceptre = "spr_deploy_inv_mace_sceptre";
    const Zone mace = AddItem({.key = "mace",
                               .parts = {{"use_blackdiamond", {"get_blackdiamond"}}},
                               .result = "governorsmace",
                               .object = sceptre,
                               .sparkle = "gfx_deploy_inv_mace"});
    Use({.item = "blackdiamond",
         .zone = mace,
         .places = {"obj_deploy_inv_mace_use_blackdiamond"},
         .play = InOrder(
             {Together({Animates(diamond, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
                        AnimatesBy(diamond, Track::POS_Y, {{0, LINEAR, -50}, {0.6, LINEAR, 0}})}),
              Together({Fades(sceptre, 1, SCEPTRE_FADE), Fades("spr_deploy_inv_mace_back", 0, SCEPTRE_FADE),
                        Fades(diamond, 0, SCEPTRE_FADE)})}),
         .inv = [this] { ShowInBar("mace", "governorsmace"); },
         .zz =
             [this, diamond, sceptre] {
               scene[sceptre].SetAlpha(1);
               Delete({"spr_deploy_inv_mace_back", diamond});
             }});
  }

  // Three symbols go onto the amulet, in any order; the last of them wakes it.
  void InitKnowledgeAmulet() {
    const std::string shared = "obj_deploy_inv_knowledgeamulet_use_all";
    const std::array<Piece, 3> pieces{{
        {"sciencesymbol",
         {"get_sciencesymbol"},
         "spr_deploy_inv_knowledgeamulet_element1",
         "",
         "spr_knowledgeamulet_owl"},
        {"magicsymbol",
         {"get_magicsymbol"},
         "spr_deploy_inv_knowledgeamulet_element2",
         "",
         "spr_knowledgeamulet_dragon"},
        {"mindsymbol",
         {"get_mindsymbol"},
         "spr_deploy_inv_knowledgeamulet_element3",
         "",
         "spr_knowledgeamulet_cat"},
    }};
    const Zone amulet = AddThreePartItem({.key = "knowledgeamulet",
                                          .result = "omniscienceamulet",
                                          .object = "spr_deploy_inv_knowledgeamulet_back",
                                          .sparkle = "gfx_deploy_inv_knowledgeamulet"},
                                         pieces, shared);
    for (const Piece& piece : pieces) {
      const Names others = OthersOf(pieces, piece);
      Use({.item = piece.item,
           .zone = amulet,
           .places = {shared},
           .keeps_places = true,
           .sound = "aud_use_sciencesymbol_knowledgeamulet",
           .play = Together({Animates(piece.picture, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
                             AnimatesBy(piece.picture, Track::POS_Y, {{0, LINEAR, -50}, {0.7, LINEAR, 0}}),
                             Animates(piece.picture + "_light", Track::ALPHA,
                                      {{0, LINEAR, 0}, {0.7, LINEAR, 0}, {1.0, LINEAR, 1}})}),
           .inv = [this, piece] { Reveal({piece.mark}); },
           // The last symbol closes the shared place as it goes in.
           .beg =
               [this, others, shared, amulet] {
                 if (AllDone(others)) Serve({shared}, *amulet);
               }});
    }
  }

  // Three patterns go onto the bag; with the last the bag opens on the arbor amulet.
  void InitBag() {
    const std::string shared = "obj_deploy_inv_bag_use_parts";
    const std::string cover = "spr_deploy_inv_bag_cover";
    const std::string opened = "spr_deploy_inv_bag_cover_open";
    std::array<Piece, 3> pieces;
    for (int k = 1; k <= 3; ++k) {
      pieces[k - 1] = {Format("bagpattern{}", k),
                       {Format("get_bagpattern{}", k)},
                       Format("spr_deploy_inv_bag_amulet{}", k)};
    }
    const Zone bag = AddItem({.key = "bag",
                              .parts = PartsOf(pieces),
                              .result = "arboramulet",
                              .object = "spr_deploy_inv_bag_arboramulet",
                              .hint_object = "obj_deploy_inv_bag_hint",
                              .sparkle = "gfx_deploy_inv_bag"});
    // The bag is shaken when pressed: it is still shut.
    Refuse({.places = {shared},
            .rule = [this, pieces] { return MissingRemark("bag", pieces); },
            .sound = "aud_xx_bag",
            .play = AnimatesBy(
                cover, Track::POS,
                {{0, SMOOTH, Vec2{0, 0}}, {0.15, SMOOTH, Vec2{-1, 1}}, {0.3, SMOOTH, Vec2{0, 0}}})});
    for (const Piece& piece : pieces) {
      const Names others = OthersOf(pieces, piece);
      Use({.item = piece.item,
           .zone = bag,
           .places = {shared},
           .keeps_places = true,
           .sound = "aud_use_bagpattern1_bag",
           .play = Together({Animates(piece.picture, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
                             AnimatesBy(piece.picture, Track::POS_Y, {{0, LINEAR, -80}, {0.7, LINEAR, 0}})}),
           .beg = [this, others, shared, bag] {
             if (AllDone(others)) Serve({shared}, *bag);
           }});
    }
    AddFinale({.steps = StepsOf(pieces),
               .play = Together({Sounds("aud_bag_open1"),
                                 Animates(cover, Track::ALPHA, {{0, LINEAR, 1}, {0.3, LINEAR, 0}}),
                                 Animates(opened, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}})}),
               .zz = [this, cover] { Delete({cover}); }});
    // The hint's mark goes with the amulet.
    OnDone("get_arboramulet", bag, {}, [this] { Delete({"obj_deploy_inv_bag_hint"}); });
  }

  // The symbols of fear, pain and death each wake a part of the attribute; with the last it turns whole.
  void InitCursedKingAttribute() {
    const std::string shared = "obj_deploy_inv_cursedkingattribute_use_symbols";
    const std::string back = "spr_deploy_inv_cursedkingattribute_back";
    const std::string whole = "anm_deploy_inv_cursedkingattribute_final";
    const std::string part = "anm_deploy_inv_cursedkingattribute_amulet";
    const std::array<Piece, 3> pieces{{
        {"painsymbol",
         {"get_painsymbol"},
         part + "2",
         "obj_deploy_inv_cursedkingattribute_use_lightning",
         "spr_cursedkingattribute_light"},
        {"deathsymbol", {"get_deathsymbol"}, part + "3", "", "spr_cursedkingattribute_scythe"},
        {"fearsymbol",
         {"win_acquarium"},
         part + "1",
         "obj_deploy_inv_cursedkingattribute_use_skull",
         "spr_cursedkingattribute_scull"},
    }};
    const Zone attribute = AddThreePartItem({.key = "cursedkingattribute",
                                             .result = "lichsymbol",
                                             .object = back,
                                             .flies = "obj_deploy_inv_cursedkingattribute_back",
                                             .hint_object = "obj_deploy_inv_cursedkingattribute_hint",
                                             .sparkle = "gfx_deploy_inv_cursedkingattribute"},
                                            pieces, shared);
    for (const Piece& piece : pieces) {
      Use({.item = piece.item,
           .zone = attribute,
           .places = {shared},
           .hint_place = piece.hint_place,
           .keeps_places = true,
           .sound = "aud_use_fearsymbol_cursedkingattribute",
           .play = Plays(piece.picture),
           .inv = [this, piece] { Reveal({piece.mark}); },
           // Its own slot, where the hint pointed, is served.
           .zz =
               [this, piece] {
                 if (!piece.hint_place.empty()) Delete({piece.hint_place});
               }});
    }
    // The back stays under the whole attribute, and takes the press that hands it out.
    AddFinale({.steps = StepsOf(pieces),
               .play = InOrder({Sounds("aud_slides_metal_smal"), Hides({back}), Plays(whole)}),
               .zz = [this, back, shared] {
                 scene[back].SetVisible(false).SetInput(true);
                 Delete({shared});
               }});
  }

  // A three-part item whose parts share one place; a press there tells how many are still missing.
  template <std::size_t N>
  Zone AddThreePartItem(CompositeItem item, const std::array<Piece, N>& pieces, const std::string& shared) {
    item.parts = PartsOf(pieces);
    const std::string key = item.key;
    const Zone zone = AddItem(std::move(item));
    Refuse({.places = {shared}, .rule = [this, key, pieces] { return MissingRemark(key, pieces); }});
    return zone;
  }

  // "bbt_<item>_use2" while two or three parts are missing, "bbt_<item>_use1" while one is.
  template <std::size_t N>
  std::string MissingRemark(const std::string& key, const std::array<Piece, N>& pieces) const {
    const auto missing =
        std::ranges::count_if(pieces, [this](const Piece& p) { return !Done("use_" + p.item); });
    return Format("bbt_{}_use{}", key, std::min<long>(missing, 2));
  }

  template <std::size_t N>
  static std::vector<CompositeItem::Part> PartsOf(const std::array<Piece, N>& pieces) {
    std::vector<CompositeItem::Part> parts;
    for (const Piece& piece : pieces) parts.push_back({"use_" + piece.item, piece.found_after});
    return parts;
  }
  template <std::size_t N>
  static Names StepsOf(const std::array<Piece, N>& pieces) {
    Names steps;
    for (const Piece& piece : pieces) steps.push_back("use_" + piece.item);
    return steps;
  }
  template <std::size_t N>
  static Names OthersOf(const std::array<Piece, N>& pieces, const Piece& piece) {
    Names others = StepsOf(pieces);
    std::erase(others, "use_" + piece.item);
    return others;
  }

  void ShowInBar(const std::string& key, const std::string& look) {
    scene["inv_" + key].SetRes(Format("assets/levels/levelext/inv_deploy/inv_{}/inv/inv_{}", key, look));
  }

  Loupe loupe_;
};

}  // namespace

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level) {
  return std::make_unique<LevelextInv>(level);
}

}  // namespace game::levelext
