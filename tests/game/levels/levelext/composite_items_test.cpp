// The bonus chapter's composite items and its loupe, in rooms of their own where the chapter's finds lie
// ready.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/notices.h"
#include "game/kernel/catalogue.h"
#include "game/levels/levelext/levelext_inv.h"
#include "game/levels/levelext/loupe.h"
#include "game/story/chapter_level.h"
#include "game/story/chapter_room.h"
#include "support/close_ups.h"
#include "support/story.h"

namespace game {
namespace {

using testing::Contains;
using testing::Not;

constexpr Rect NOTHING{-1000, -1000, 1, 1};

const Names COMPOSITES = {"crossbow", "bluntknife", "knowledgeamulet",     "fishingrod",
                          "axe4",     "bag",        "cursedkingattribute", "mace"};
const Names PARTS = {"arrows",        "stone",       "hook",        "axhandle",    "blackdiamond",
                     "sciencesymbol", "magicsymbol", "mindsymbol",  "bagpattern1", "bagpattern2",
                     "bagpattern3",   "painsymbol",  "deathsymbol", "fearsymbol"};

// The fear symbol comes with the aquarium scene's win; every other find with its own get step.
std::string GotBy(const std::string& item) { return item == "fearsymbol" ? "win_acquarium" : "get_" + item; }

std::vector<play::ItemStall::Find> Finds() {
  std::vector<play::ItemStall::Find> finds;
  for (const Names* items : {&COMPOSITES, &PARTS}) {
    for (const auto& item : *items) finds.push_back({item, GotBy(item), items == &COMPOSITES});
  }
  return finds;
}

// A room that hides one of the loupe's flowers; the entry hall also has the magnifier lying ready.
class FlowerRoom : public ChapterRoom {
 public:
  FlowerRoom(Level& level, const levelext::HiddenFlower& flower)
      : ChapterRoom(level, {.name = flower.room, .on_map = false}), flower_(flower) {}

 private:
  void InitSteps() override {
    scene.Create(Kind::GROUP, Name());
    const std::string look = Format("assets/items/wonderfulflower{}", flower_.number);
    scene.Create(Kind::SPRITE, flower_.Picture(), Name()).SetRes(look).SetPos({600, 300}).SetAlpha(0);
    scene.Create(Kind::ANIM, flower_.Hidden(), Name()).SetRes(look).SetPos({600, 300}).SetCrop(NOTHING);
    Get({.item = Format("wonderfulflower{}", flower_.number), .on_press = false, .loc = [this] {
           Delete({flower_.Hidden()});
         }});
    if (flower_.number != 1) return;
    scene.Create(Kind::SPRITE, "spr_entryhall_miraclemagnifier", Name())
        .SetRes("assets/items/miraclemagnifier")
        .SetPos({200, 300})
        .SetInput(true);
    Get({.item = "miraclemagnifier"});
  }
  Layout GetLayout(const std::string&) const override { return {}; }

  levelext::HiddenFlower flower_;
};

std::vector<GraphRow> Graph() {
  std::vector<GraphRow> rows;
  for (const char* room : {"opn_stall", "opn_entryhall", "opn_summercastle4", "opn_shore4"})
    rows.push_back({room});
  for (const auto& item : COMPOSITES) rows.push_back({"get_" + item});
  for (const auto& item : PARTS) rows.push_back({GotBy(item)});
  const auto row = [&](const std::string& step, Names needs) {
    rows.push_back({step, "", std::move(needs)});
  };
  const auto item = [&](const std::string& composite, const Names& parts, const std::string& result) {
    Names uses;
    for (const auto& part : parts) {
      row("use_" + part, {GotBy(part), "get_" + composite});
      uses.push_back("use_" + part);
    }
    row("get_" + result, uses);
  };
  item("crossbow", {"arrows"}, "chargedcrossbow");
  item("bluntknife", {"stone"}, "sharpknife");
  item("knowledgeamulet", {"sciencesymbol", "magicsymbol", "mindsymbol"}, "omniscienceamulet");
  item("fishingrod", {"hook"}, "fishingrod_ready");
  item("axe4", {"axhandle"}, "forestersaxe");
  item("bag", {"bagpattern1", "bagpattern2", "bagpattern3"}, "arboramulet");
  item("cursedkingattribute", {"painsymbol", "deathsymbol", "fearsymbol"}, "lichsymbol");
  item("mace", {"blackdiamond"}, "governorsmace");
  rows.push_back({"get_miraclemagnifier"});
  for (const auto& flower : levelext::HIDDEN_FLOWERS) {
    row(flower.Found(), {"get_miraclemagnifier"});
    row(flower.Taken(), {flower.Found()});
  }
  return rows;
}

struct StallContent {
  StallContent() {
    RoomList rooms{
        {"rm_stall", [](Level& level) { return std::make_unique<play::ItemStall>(level, Finds()); }}};
    for (const auto& flower : levelext::HIDDEN_FLOWERS) {
      rooms.push_back({"rm_" + flower.room,
                       [flower](Level& level) { return std::make_unique<FlowerRoom>(level, flower); }});
    }
    catalogue.levels["stall"] = MakeChapter({.name = "stall",
                                             .start_room = "rm_stall",
                                             .room_names = catalogue.AddRooms(rooms),
                                             .progress_names_room = Graph()},
                                            levelext::MakeCompositeItems);
  }
  Catalogue catalogue;
};

// A player who has brought these finds along, and has done these steps.
class Items : public StallContent, public play::CloseUpPlayer {
 public:
  explicit Items(const Names& done, int width = engine::NARROW_WIDTH, const std::string& room = "rm_stall",
                 Value custom = {})
      : CloseUpPlayer(play::SavedAtItems(catalogue, "stall", room, done, width, std::move(custom)), "stall") {
    Settle();
  }
};

Names Got(const Names& items) {
  Names steps;
  for (const auto& item : items) steps.push_back(GotBy(item));
  return steps;
}

// The five items of one part each: the part goes onto its place, and the finished item is taken by a press
// on it or by closing the panel.
TEST(LevelextItems, EachOnePartItemIsFinishedOnItsPlaceAndHandedOut) {
  struct Case {
    std::string item, part, result;
    std::string taken_by;  // the press that takes the result; empty: the panel is closed; "Esc": by the key
    std::string whole;     // its finished picture, when it is not the item's own: the mace turns to gold
  };
  const Case cases[] = {
      {"crossbow", "arrows", "chargedcrossbow", "spr_deploy_inv_crossbow_back"},
      {"bluntknife", "stone", "sharpknife", ""},
      {"fishingrod", "hook", "fishingrod_ready", "spr_deploy_inv_fishingrod_back"},
      {"axe4", "axhandle", "forestersaxe", "spr_deploy_inv_axe4_handle"},
      {"mace", "blackdiamond", "governorsmace", "", "spr_deploy_inv_mace_sceptre"},
      {"crossbow", "arrows", "chargedcrossbow", "Esc"},
  };
  int width = engine::NARROW_WIDTH;
  for (const Case& c : cases) {
    width = width == engine::NARROW_WIDTH ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
    Items player(Got({c.item, c.part}), width);
    const std::string back = Format("spr_deploy_inv_{}_back", c.item);
    player.Open(c.item);
    player.Look(Format("levelext-{}-empty-{}", c.item, width));
    EXPECT_FALSE(player.CanPress(back)) << c.item;
    player.Put(c.part, Format("obj_deploy_inv_{}_use_{}", c.item, c.part));
    ASSERT_TRUE(player.Done("use_" + c.part)) << c.item;
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_" + c.part)));
    EXPECT_THAT(player.Picture("inv_" + c.item),
                testing::EndsWith(Format("inv_{}/inv/inv_{}", c.item, c.result)));
    EXPECT_FALSE(player.Exists(Format("obj_deploy_inv_{}_use_{}", c.item, c.part)));
    EXPECT_TRUE(player.CanPress(c.whole.empty() ? back : c.whole)) << c.item;
    EXPECT_FALSE(!c.whole.empty() && player.Sees(back)) << c.item << " still shows as it was";
    player.Look(Format("levelext-{}-whole-{}", c.item, width));
    if (c.taken_by.empty()) {
      player.ClosePanel();
    } else if (c.taken_by == "Esc") {
      player.Drive().Key(engine::KEY_ESCAPE);
      player.Settle();
      EXPECT_FALSE(player.CanPress(play::CLOSE_UP_CLOSE)) << "the panel has closed";
    } else {
      player.Click(c.taken_by);
      player.Settle();
      EXPECT_FALSE(player.CanPress(play::CLOSE_UP_CLOSE)) << "the panel has closed";
    }
    EXPECT_THAT(player.Inventory(), Contains("inv_" + c.result).Times(1)) << c.item;
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_" + c.item)));
    EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_get_inv_sfx"), 1) << c.item;
    EXPECT_THAT(player.Misses(), testing::IsEmpty()) << c.item;
  }
}

// The bolts drop into a rack whose print of them fades as they come, so that no bolt is seen over its own
// shadow.
TEST(LevelextItems, TheCrossbowsRackLosesItsPrintAsTheBoltsDropIn) {
  Items player(Got({"crossbow", "arrows"}));
  player.Open("crossbow");
  ShowItem(player, "inv_arrows");
  player.Drag("inv_arrows", "obj_deploy_inv_crossbow_use_arrows");
  player.Wait(0.5);
  EXPECT_FALSE(player.Done("use_arrows")) << "the bolts are still dropping in";
  EXPECT_EQ(player.Alpha("obj_deploy_inv_crossbow_use_arrows"), 0);
  player.Settle();
  EXPECT_TRUE(player.Done("use_arrows"));
}

// A handle set before a load is there after it: the head over it, the sparkle on, both taking the press.
TEST(LevelextItems, AnAxeHandleSetBeforeALoadShowsAfterIt) {
  Names done = Got({"axe4", "axhandle"});
  done.push_back("use_axhandle");
  Items player(done);
  ASSERT_THAT(player.Inventory(), Contains("inv_axe4"));
  EXPECT_THAT(player.Picture("inv_axe4"), testing::EndsWith("inv_axe4/inv/inv_forestersaxe"));
  player.Open("axe4");
  EXPECT_EQ(player.Alpha("spr_deploy_inv_axe4_handle"), 1);
  const Value head = player.Drive().Object("obj_deploy_inv_axe4_all");
  EXPECT_EQ(head.Get("pos_x").Number(), 183);
  EXPECT_EQ(head.Get("pos_y").Number(), 53);
  EXPECT_TRUE(player.Drive().Object("gfx_deploy_inv_axe4").Get("active").IsSet());
  player.Look("levelext-axe4-reloaded");
  player.Click("spr_deploy_inv_axe4_handle");
  player.Settle();
  EXPECT_THAT(player.Inventory(), Contains("inv_forestersaxe"));
}

// A part goes only into its own panel, and only onto its place there.
TEST(LevelextItems, APartIsRefusedOutsideItsPlace) {
  Items player(Got({"crossbow", "arrows", "mace", "blackdiamond"}));
  player.Open("crossbow");
  player.Put("blackdiamond", "obj_deploy_inv_crossbow_use_arrows");
  EXPECT_EQ(Shown(player), "bbt_crossbow_use_arrows_refuse") << "the place says why not, and what it lacks";
  player.Put("arrows", "spr_deploy_inv_crossbow_back");
  EXPECT_FALSE(player.Done("use_blackdiamond"));
  EXPECT_FALSE(player.Done("use_arrows"));
  EXPECT_THAT(player.Inventory(), testing::IsSupersetOf({"inv_arrows", "inv_blackdiamond"}));
  player.ClosePanel();
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_chargedcrossbow")))
      << "closed unfinished, it gives nothing";
}

struct ThreeParts {
  std::string item;
  Names parts;  // in the order that they go in
  std::string shared, result, taken_by;
  Names marks;  // on the item in the bar, by part
};

const ThreeParts AMULET{"knowledgeamulet",
                        {"mindsymbol", "sciencesymbol", "magicsymbol"},
                        "obj_deploy_inv_knowledgeamulet_use_all",
                        "omniscienceamulet",
                        "spr_deploy_inv_knowledgeamulet_back",
                        {"spr_knowledgeamulet_cat", "spr_knowledgeamulet_owl", "spr_knowledgeamulet_dragon"}};
const ThreeParts BAG{"bag",
                     {"bagpattern2", "bagpattern3", "bagpattern1"},
                     "obj_deploy_inv_bag_use_parts",
                     "arboramulet",
                     "spr_deploy_inv_bag_arboramulet",
                     {}};
const ThreeParts ATTRIBUTE{
    "cursedkingattribute",
    {"fearsymbol", "deathsymbol", "painsymbol"},
    "obj_deploy_inv_cursedkingattribute_use_symbols",
    "lichsymbol",
    "spr_deploy_inv_cursedkingattribute_back",
    {"spr_cursedkingattribute_scull", "spr_cursedkingattribute_scythe", "spr_cursedkingattribute_light"}};

// Three parts on one shared place, in any order and over a load: the place counts what is missing, and
// only the last part finishes the item.
TEST(LevelextItems, EachThreePartItemIsFinishedByItsLastPartOverALoad) {
  int width = engine::WIDE_WIDTH;
  for (const ThreeParts* item : {&AMULET, &BAG, &ATTRIBUTE}) {
    width = width == engine::NARROW_WIDTH ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
    Names finds = item->parts;
    finds.push_back(item->item);
    Items player(Got(finds), width);
    player.Open(item->item);
    player.Look(Format("levelext-{}-empty-{}", item->item, width));
    player.Click(item->shared);
    EXPECT_EQ(player.Remark(), Format("bbt_{}_use2", item->item)) << "three missing count as two";
    for (std::size_t n = 0; n < 2; ++n) {
      player.Put(item->parts[n], item->shared);
      EXPECT_TRUE(player.Done("use_" + item->parts[n])) << item->parts[n];
      if (!item->marks.empty()) {
        EXPECT_TRUE(player.Sees(item->marks[n])) << item->marks[n];
      }
    }
    EXPECT_FALSE(player.CanPress(item->taken_by)) << item->item;
    player.Click(item->shared);
    EXPECT_EQ(player.Remark(), Format("bbt_{}_use1", item->item));
    player.Look(Format("levelext-{}-two-{}", item->item, width));

    player.Restart();
    for (std::size_t n = 0; n < 2; ++n) {
      EXPECT_THAT(player.Inventory(), Not(Contains("inv_" + item->parts[n])));
      if (!item->marks.empty()) {
        EXPECT_TRUE(player.Sees(item->marks[n])) << "after the load";
      }
    }
    player.Open(item->item);
    ASSERT_TRUE(player.Exists(item->shared));
    player.Put(item->parts[2], item->shared);
    EXPECT_TRUE(player.Done("use_" + item->parts[2]));
    EXPECT_FALSE(player.Exists(item->shared));
    EXPECT_TRUE(player.CanPress(item->taken_by)) << item->item;
    player.Look(Format("levelext-{}-whole-{}", item->item, width));
    player.Click(item->taken_by);
    player.Settle();
    EXPECT_THAT(player.Inventory(), Contains("inv_" + item->result).Times(1));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_" + item->item)));
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  }
}

// A game saved with every part in and no result taken shows each finished item as its play left it.
TEST(LevelextItems, TheFinishedThreePartItemsLookAsTheyWereLeft) {
  Names done;
  for (const ThreeParts* item : {&AMULET, &BAG, &ATTRIBUTE}) {
    done.push_back(GotBy(item->item));
    for (const auto& part : item->parts) done.insert(done.end(), {GotBy(part), "use_" + part});
  }
  Items player(done, engine::WIDE_WIDTH);
  player.Open("knowledgeamulet");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(player.Alpha(Format("spr_deploy_inv_knowledgeamulet_element{}", k)), 1);
    EXPECT_EQ(player.Alpha(Format("spr_deploy_inv_knowledgeamulet_element{}_light", k)), 1)
        << "lit, as played";
  }
  player.Look("levelext-knowledgeamulet-reloaded");
  player.ClosePanel();
  EXPECT_THAT(player.Inventory(), Contains("inv_omniscienceamulet")) << "closing hands the result out";
  player.Open("bag");
  EXPECT_FALSE(player.Exists("spr_deploy_inv_bag_cover"));
  EXPECT_EQ(player.Alpha("spr_deploy_inv_bag_cover_open"), 1);
  player.Look("levelext-bag-reloaded");
  player.Click("spr_deploy_inv_bag_arboramulet");
  player.Settle();
  EXPECT_THAT(player.Inventory(), Contains("inv_arboramulet"));
  player.Open("cursedkingattribute");
  EXPECT_FALSE(player.Sees("spr_deploy_inv_cursedkingattribute_back"));
  EXPECT_TRUE(player.CanPress("spr_deploy_inv_cursedkingattribute_back"))
      << "hidden, it still takes the press";
  EXPECT_TRUE(player.Sees("anm_deploy_inv_cursedkingattribute_final"));
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(player.Sees(Format("anm_deploy_inv_cursedkingattribute_amulet{}", k)));
  player.Look("levelext-cursedkingattribute-reloaded");
  player.Click("spr_deploy_inv_cursedkingattribute_back");
  player.Settle();
  EXPECT_THAT(player.Inventory(), Contains("inv_lichsymbol"));
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// The badge dims only when no part of the item is left in hand, the aquarium's fear symbol among them.
TEST(LevelextItems, TheBadgeDimsWhenNoPartIsLeftInHand) {
  Items player(Got({"cursedkingattribute", "painsymbol", "fearsymbol", "bag", "bagpattern1"}));
  EXPECT_TRUE(player.BadgeLit("cursedkingattribute"));
  player.Open("cursedkingattribute");
  player.Put("painsymbol", ATTRIBUTE.shared);
  EXPECT_TRUE(player.BadgeLit("cursedkingattribute")) << "the fear symbol is still in hand";
  player.Put("fearsymbol", ATTRIBUTE.shared);
  EXPECT_FALSE(player.BadgeLit("cursedkingattribute"));
  player.ClosePanel();
  player.Open("bag");
  player.Put("bagpattern1", BAG.shared);
  EXPECT_FALSE(player.BadgeLit("bag"));
  player.Restart();
  EXPECT_FALSE(player.BadgeLit("bag"));
  EXPECT_FALSE(player.BadgeLit("cursedkingattribute"));
}

// In a custom game without badges and sparkles, none shows: neither in the bar nor in an open panel.
TEST(LevelextItems, ACustomGameCanDoWithoutBadgesAndSparkles) {
  Items player(Got({"mace", "blackdiamond", "crossbow", "bag"}), engine::NARROW_WIDTH, "rm_stall",
               Value::Table{{"plus_inv", false}, {"sparkle_ho", false}});
  for (const char* item : {"mace", "crossbow", "bag"}) EXPECT_FALSE(player.Sees(Format("spr_{}_plus", item)));
  player.Open("mace");
  player.Put("blackdiamond", "obj_deploy_inv_mace_use_blackdiamond");
  EXPECT_THAT(player.Picture("gfx_deploy_inv_mace"), testing::EndsWith("sparkle_empty"));
}

class Loupe : public testing::TestWithParam<levelext::HiddenFlower> {};

// In each of its rooms the loupe shows the flower only under its lens and above the bar, and a press over
// it takes the flower; a press beside it only puts the loupe away.
TEST_P(Loupe, FindsTheRoomsFlowerUnderItsLens) {
  const levelext::HiddenFlower& flower = GetParam();
  Names done = {"get_miraclemagnifier"};
  for (const auto& other : levelext::HIDDEN_FLOWERS) {
    if (other.number < flower.number) done.insert(done.end(), {other.Found(), other.Taken()});
  }
  const int width = flower.number == 2 ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
  Items player(done, width, "rm_" + flower.room);
  auto& drive = player.Drive();
  const auto crop = [&] { return drive.Object(flower.Hidden()).Get("crop"); };
  const Value nothing = Value::List{NOTHING.x, NOTHING.y, NOTHING.w, NOTHING.h};
  const Vec2 at = player.Center(flower.Hidden());
  const auto move = [&](Vec2 to) {
    drive.Move(to);
    player.Wait(0.05);
  };

  ASSERT_THAT(player.Inventory(), Contains("inv_miraclemagnifier"));
  EXPECT_EQ(crop(), nothing);
  player.Click("inv_miraclemagnifier");
  EXPECT_TRUE(drive.Audio().IsLooping("aud_miraclemagnifier_env"));
  EXPECT_FALSE(player.Sees("obj_levelext_inv_magnifier")) << "parked over the bar";
  move({at.x - 300, at.y});
  EXPECT_TRUE(player.Sees("obj_levelext_inv_magnifier"));
  EXPECT_FALSE(player.Sees("inv_miraclemagnifier"));
  EXPECT_EQ(crop(), nothing);
  move(at);
  const Value window = crop();
  ASSERT_TRUE(window.IsList());
  EXPECT_EQ(window.At(2).Number(), levelext::LOUPE_WINDOW);
  EXPECT_NEAR(*window.At(0).Number() + levelext::LOUPE_WINDOW / 2, 0, 1) << "about the lens";
  player.Look(Format("levelext-loupe-{}-{}", flower.room, width));

  // The bar's edge belongs to the room; below it the loupe waits, and the magnifier shows in the bar.
  move({at.x, levelext::BAR_TOP});
  EXPECT_TRUE(player.Sees("obj_levelext_inv_magnifier"));
  move({at.x, levelext::BAR_TOP + 5});
  EXPECT_FALSE(player.Sees("obj_levelext_inv_magnifier"));
  EXPECT_TRUE(player.Sees("inv_miraclemagnifier"));
  EXPECT_EQ(crop(), nothing);
  player.Look(Format("levelext-loupe-parked-{}", width));

  // A press beside the flower takes nothing.
  move({at.x - 300, at.y});
  player.ClickAt({at.x - 300, at.y});
  EXPECT_FALSE(player.Done(flower.Found()));
  EXPECT_FALSE(player.CanPress(flower.Picture())) << "an unseen flower takes no press";
  EXPECT_FALSE(drive.Audio().IsLooping("aud_miraclemagnifier_env"));
  EXPECT_TRUE(player.Sees("inv_miraclemagnifier"));
  // Taken up again as it fades, the loupe stays.
  player.Click("inv_miraclemagnifier");
  player.Wait(0.5);
  move(at);
  EXPECT_EQ(drive.Object("obj_levelext_inv_magnifier").Get("alpha").Number(), 1);
  EXPECT_TRUE(player.Sees("obj_levelext_inv_magnifier"));

  player.ClickAt(at);
  player.Settle();
  EXPECT_TRUE(player.Done(flower.Found()));
  EXPECT_TRUE(player.Done(flower.Taken()));
  EXPECT_THAT(player.Inventory(), Contains(Format("inv_wonderfulflower{}", flower.number)));
  EXPECT_FALSE(player.Exists(flower.Hidden()));
  EXPECT_TRUE(drive.Object("obj_levelext_inv_magnifier").Get("parent").Text().value_or("").empty())
      << "put away";
  const bool last = flower.number == 3;
  EXPECT_EQ(std::ranges::count(player.Inventory(), "inv_miraclemagnifier"), last ? 0 : 1);
  player.Restart();
  EXPECT_FALSE(player.Exists(flower.Hidden()));
  EXPECT_EQ(std::ranges::count(player.Inventory(), "inv_miraclemagnifier"), last ? 0 : 1);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A player who follows the hints builds every item: each hint points at what takes the part or the press.
TEST(LevelextItems, TheHintsLeadThroughEveryItem) {
  Names finds = COMPOSITES;
  finds.insert(finds.end(), PARTS.begin(), PARTS.end());
  Items player(Got(finds), engine::WIDE_WIDTH);
  for (const char* result : {"chargedcrossbow", "sharpknife", "omniscienceamulet", "fishingrod_ready",
                             "forestersaxe", "arboramulet", "lichsymbol", "governorsmace"}) {
    play::PlayThrough(player, Format("get_{}", result));
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A player who follows the hints takes the flower as one who looks: with the loupe, not by dragging.
TEST(LevelextItems, TheHintLeadsTheLoupeToTheFlower) {
  const levelext::HiddenFlower& flower = levelext::HIDDEN_FLOWERS[2];
  Items player({"get_miraclemagnifier"}, engine::NARROW_WIDTH, "rm_" + flower.room);
  play::DoStep(player, flower.Found());
  EXPECT_TRUE(player.Done(flower.Taken()));
}

INSTANTIATE_TEST_SUITE_P(LevelextItems, Loupe, testing::ValuesIn(levelext::HIDDEN_FLOWERS),
                         [](const auto& info) { return info.param.room; });

}  // namespace
}  // namespace game
