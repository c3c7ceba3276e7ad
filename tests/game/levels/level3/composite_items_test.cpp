// Chapter 3's composite items, on a stall of their own where the chapter's finds lie ready.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/notices.h"
#include "game/kernel/catalogue.h"
#include "game/levels/level3/level3_inv.h"
#include "game/levels/menu/menu_fixture.h"
#include "game/story/chapter_level.h"
#include "game/story/chapter_room.h"
#include "support/close_ups.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace game {
namespace {

using testing::Contains;
using testing::Not;

// Builds a chapter of one room, gives it the shared level3::MakeCompositeItems, and plays its
// panels as a player would. A test names the steps already done, and Items turns them into a save
// at the stall, so play begins with those finds in hand. The test then opens a panel, puts parts
// in their places, takes the result, and checks the steps, the inventory, the pictures and the
// sounds. The names tie it together: "get_" plus an item and "use_" plus a part must read the same
// in the room, the graph and the tests. Several tests restart midway, to compare what a load shows
// with what play left.
const Names COMPOSITES = {"elemamulet_ready", "keeperemblem", "scroll", "staff", "spyglass"};
const Names PARTS = {"firesign",  "earthsymbol", "airsign",    "watersign",
                     "scrollkey", "staffhead",   "screwdriver"};

// The sphere amulet's pieces lie below the other finds.
class Stall : public play::ItemStall {
 public:
  // Finds has to be static: it runs to make the base's argument, before there is a Stall to call
  // it on.
  explicit Stall(Level& level) : ItemStall(level, Finds()) {}

 private:
  static std::vector<Find> Finds() {
    std::vector<Find> finds;
    for (const Names* items : {&COMPOSITES, &PARTS}) {
      // The flag compares addresses, not contents: it is true just for the items that come from
      // COMPOSITES itself, so looping over a copy of that list would turn it false for all of
      // them.
      for (const auto& item : *items) finds.push_back({item, "get_" + item, items == &COMPOSITES});
    }
    return finds;
  }
  void InitSteps() override {
    // The base lays out the finds handed to the constructor; the pieces are added after it, in a
    // row at x 400, 500 and 600.
    ItemStall::InitSteps();
    for (int piece = 1; piece <= 3; ++piece) {
      scene.Create(Kind::SPRITE, Format("spr_stall_sphereamulet{}", piece), Name())
          .SetRes("assets/items/sphereamulet")
          .SetPos({300.0 + 100 * piece, 550})
          .SetInput(true);
      // Each piece has an item name and a step of its own, and piece_of ties the three to one
      // stack. The step that the graph lists for piece 2 is get_sphereamulet2.
      Get({.item = Format("sphereamulet{}", piece), .piece_of = &level3::SPHERE_AMULET});
    }
  }
};

// The first rows have no needs, so any find may be taken at any time. The later ones follow one
// pattern: a part is used once both it and its composite are in hand, and the result needs that
// use. For the spyglass, use_screwdriver needs get_screwdriver and get_spyglass, and get_lens
// needs use_screwdriver.
std::vector<GraphRow> Graph() {
  std::vector<GraphRow> rows;
  for (const auto& item : COMPOSITES) rows.push_back({"get_" + item});
  for (const auto& item : PARTS) rows.push_back({"get_" + item});
  for (const char* piece : {"get_sphereamulet1", "get_sphereamulet2", "get_sphereamulet3"})
    rows.push_back({piece});
  const auto row = [&](const std::string& step, Names needs) {
    rows.push_back({step, "", std::move(needs)});
  };
  for (const char* sign : {"firesign", "earthsymbol", "airsign", "watersign"}) {
    row(Format("use_{}", sign), {Format("get_{}", sign), "get_elemamulet_ready"});
  }
  // The four uses are needed together and none needs another, which is what lets the signs go in
  // in any order.
  row("get_magicelemamulet", {"use_firesign", "use_earthsymbol", "use_airsign", "use_watersign"});
  row("use_screwdriver", {"get_screwdriver", "get_spyglass"});
  row("get_lens", {"use_screwdriver"});
  row("use_scrollkey", {"get_scrollkey", "get_scroll"});
  // The one chain through two composites: the scroll gives the fragment that the emblem needs, so
  // the emblem cannot be completed before the scroll is opened.
  row("get_keeperemblemfragment", {"use_scrollkey"});
  row("use_keeperemblemfragment", {"get_keeperemblemfragment", "get_keeperemblem"});
  row("get_keepermagicemblem", {"use_keeperemblemfragment"});
  row("use_staffhead", {"get_staffhead", "get_staff"});
  row("get_keepersstaff", {"use_staffhead"});
  return rows;
}

struct StallContent {
  StallContent() {
    const RoomList rooms{{"rm_stall", [](Level& level) { return std::make_unique<Stall>(level); }}};
    catalogue.levels["stall"] = MakeChapter({.name = "stall",
                                             .start_room = "rm_stall",
                                             .room_names = catalogue.AddRooms(rooms),
                                             .progress_names_room = Graph()},
                                            level3::MakeCompositeItems);
  }
  Catalogue catalogue;
  play::Phone phone;  // what the game asks of the store
};

// A player who has brought these finds to the stall, and has done these steps.
class Items : public StallContent, public play::CloseUpPlayer {
 public:
  // StallContent is the first base, so the catalogue and the phone are built before CloseUpPlayer
  // receives references to them, and they outlive it at the end. Swapping the bases would hand the
  // player members that do not exist yet.
  explicit Items(const Names& done, int width = engine::NARROW_WIDTH, Value custom = {})
      : CloseUpPlayer(Options(catalogue, phone, done, width, std::move(custom)), "stall") {
    Settle();
  }

 private:
  static drive::DriverOptions Options(const Catalogue& catalogue, play::Phone& phone, const Names& done,
                                      int width, Value custom) {
    drive::DriverOptions options =
        play::SavedAtItems(catalogue, "stall", "rm_stall", done, width, std::move(custom));
    // The phone is captured by reference and belongs to Items, not to the bridge made here. Its
    // list of requests therefore runs on over a restart, and a count taken afterwards still
    // includes what was asked before.
    options.make_phone_bridge = [&phone](engine::Log& log) {
      return std::make_unique<play::FakeBridge>(log, phone);
    };
    return options;
  }
};

// Turns items into the steps that take them, in the same order: {"staff", "staffhead"} becomes
// {"get_staff", "get_staffhead"}. An empty list gives an empty list.
Names Got(const Names& items) {
  Names steps;
  for (const auto& item : items) steps.push_back("get_" + item);
  return steps;
}

constexpr char HOLLOW[] = "obj_deploy_inv_elemamulet_use";
constexpr char AMULET[] = "spr_deploy_inv_elemamulet_back";

TEST(Level3Items, TheSignsGoInInAnyOrderAndTheLastWakesTheAmulet) {
  const Names orders[] = {{"firesign", "earthsymbol", "airsign", "watersign"},
                          {"watersign", "airsign", "earthsymbol", "firesign"}};
  for (const int width : {engine::NARROW_WIDTH, engine::WIDE_WIDTH}) {
    // The comparison serves as an index: false picks the first order for the narrow screen, true
    // the second for the wide one. Two runs so cover both widths and both orders.
    const Names& order = orders[width == engine::WIDE_WIDTH];
    Items player(Got({"elemamulet_ready", "firesign", "earthsymbol", "airsign", "watersign"}), width);
    player.Open("elemamulet_ready");
    player.Look(Format("level3-elemamulet-empty-{}", width));
    player.Click(HOLLOW);
    // The remark's number is that of the sign wanted next: none is set yet, so it ends in 1.
    EXPECT_EQ(player.Remark(), "bbt_elemamulet_use_element1");
    // The fourth sign is kept out of the loop because it behaves differently: it removes the
    // hollow and makes the amulet pressable.
    for (std::size_t n = 0; n < 3; ++n) {
      player.Put(order[n], HOLLOW);
      EXPECT_TRUE(player.Done("use_" + order[n])) << order[n];
      EXPECT_FALSE(player.CanPress(AMULET)) << order[n];
    }
    player.Look(Format("level3-elemamulet-three-{}", width));
    ASSERT_TRUE(player.Exists(HOLLOW));
    player.Put(order[3], HOLLOW);
    EXPECT_FALSE(player.Exists(HOLLOW));
    EXPECT_TRUE(player.CanPress(AMULET));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_" + order[3])));
    player.Look(Format("level3-elemamulet-whole-{}", width));

    // Closed through its own controls, the panel hands out the woken amulet, and once.
    player.ClosePanel();
    EXPECT_THAT(player.Inventory(), Contains("inv_magicelemamulet").Times(1));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_elemamulet_ready")));
    EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_get_inv_sfx"), 1);
    EXPECT_THAT(player.phone.requests, Contains("AskForRating()").Times(1));
    player.Restart();
    EXPECT_THAT(player.Inventory(), Contains("inv_magicelemamulet").Times(1));
    EXPECT_THAT(player.phone.requests, Contains("AskForRating()").Times(1)) << "not asked again at a load";
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  }
}

TEST(Level3Items, TheAmuletsBadgeDimsOnlyWhenNoSignIsLeftInHand) {
  Items player(Got({"elemamulet_ready", "firesign", "earthsymbol"}));
  EXPECT_TRUE(player.BadgeLit("elemamulet_ready"));
  player.Open("elemamulet_ready");
  player.Put("firesign", HOLLOW);
  // The badge tells of a part that could be put in now, not of an unfinished amulet. It goes dark
  // below with two signs still missing, because neither of those has been found.
  EXPECT_TRUE(player.BadgeLit("elemamulet_ready")) << "the earth symbol is still in hand";
  EXPECT_TRUE(player.Sees("spr_elemamulet_ready_fire"));
  player.Put("earthsymbol", HOLLOW);
  EXPECT_FALSE(player.BadgeLit("elemamulet_ready"));
  EXPECT_TRUE(player.Sees("spr_elemamulet_ready_earth"));
  EXPECT_FALSE(player.Sees("spr_elemamulet_ready_air"));
}

// After a load the bar and the panel are as they were left: signs set, the hollow counting them.
TEST(Level3Items, ALoadKeepsTheSetSignsAndTheHollowCountsThem) {
  Items player(Got({"elemamulet_ready", "firesign", "earthsymbol", "airsign", "watersign"}));
  player.Open("elemamulet_ready");
  player.Put("airsign", HOLLOW);
  player.Put("firesign", HOLLOW);
  player.Restart();
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_airsign")));
  EXPECT_TRUE(player.Sees("spr_elemamulet_ready_air"));
  player.Open("elemamulet_ready");
  EXPECT_EQ(player.Alpha("spr_deploy_inv_elemamulet_air"), 1);
  EXPECT_EQ(player.Alpha("spr_deploy_inv_elemamulet_fire"), 1);
  EXPECT_EQ(player.Alpha("spr_deploy_inv_elemamulet_water"), 0);
  player.Click(HOLLOW);
  // Air and fire are set, so the third sign is wanted. The number comes from how many are set, not
  // from which, and it must survive the load.
  EXPECT_EQ(player.Remark(), "bbt_elemamulet_use_element3");
  player.Put("watersign", HOLLOW);
  player.Put("earthsymbol", HOLLOW);
  // The other way to take the woken amulet: pressed in its panel, where the first test closes the
  // panel instead.
  player.Click(AMULET);
  player.Settle();
  EXPECT_THAT(player.Inventory(), Contains("inv_magicelemamulet"));
}

// In a custom game without badges and sparkles, none shows: neither in the bar nor in a panel.
TEST(Level3Items, ACustomGameCanDoWithoutBadgesAndSparkles) {
  Items player(Got({"staff", "staffhead", "spyglass", "screwdriver", "keeperemblem"}), engine::NARROW_WIDTH,
               Value::Table{{"plus_inv", false}, {"sparkle_ho", false}});
  // The staff and the spyglass are the telling cases, since their parts are in hand.
  for (const char* item : {"staff", "spyglass", "keeperemblem"}) {
    EXPECT_FALSE(player.Sees(Format("spr_{}_plus", item))) << item;
  }
  player.Open("staff");
  player.Put("staffhead", "obj_deploy_inv_staff_use_staffhead");
  // The sparkle's object is still there and has the empty picture, so the picture is checked and
  // not whether the object exists.
  EXPECT_THAT(player.Picture("gfx_deploy_inv_staff_stick"), testing::EndsWith("sparkle_empty"));
  player.Click("spr_deploy_inv_staff_stick");
  player.Settle();
  player.Open("spyglass");
  player.Put("screwdriver", "obj_deploy_inv_spyglass_use_screwdriver");
  EXPECT_THAT(player.Picture("gfx_deploy_inv_spyglass_lens"), testing::EndsWith("sparkle_empty"));
}

// The sphere amulet is carried as one stack, whose picture grows with each piece.
TEST(Level3Items, TheSphereAmuletsPiecesMakeOneStack) {
  Items player({});
  for (int piece = 1; piece <= 3; ++piece) {
    player.Click(Format("spr_stall_sphereamulet{}", piece));
    player.Settle();
    // Pieces count from 1 and pictures from 0. The text beside the stack shows for one and two
    // pieces and is gone at the third.
    EXPECT_EQ(player.Picture("inv_sphereamulet"), level3::SPHERE_AMULET.pictures[piece - 1]);
    EXPECT_EQ(player.Exists("inv_sphereamulet_text"), piece < 3);
  }
  player.Restart();
  EXPECT_EQ(player.Picture("inv_sphereamulet"), level3::SPHERE_AMULET.pictures[2]);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A part goes only into its own panel, and only onto its place there.
TEST(Level3Items, APartIsRefusedOutsideItsPlace) {
  Items player(Got({"staff", "spyglass", "screwdriver", "staffhead"}));
  player.Open("staff");
  player.Put("screwdriver", "obj_deploy_inv_staff_use_staffhead");
  EXPECT_FALSE(player.Done("use_screwdriver"));
  player.ClosePanel();
  player.Open("spyglass");
  player.Put("staffhead", "obj_deploy_inv_spyglass_use_screwdriver");
  // The right part in the right panel, but dropped on the spyglass's body and not on the place for
  // the screwdriver.
  player.Put("screwdriver", "spr_deploy_inv_spyglass");
  EXPECT_FALSE(player.Done("use_screwdriver"));
  EXPECT_FALSE(player.Done("use_staffhead"));
  EXPECT_THAT(player.Inventory(), testing::IsSupersetOf({"inv_screwdriver", "inv_staffhead"}));
  EXPECT_TRUE(player.Exists("obj_deploy_inv_spyglass_use_screwdriver"));
  EXPECT_EQ(player.Alpha("spr_deploy_inv_spyglass_cover"), 1);
}

TEST(Level3Items, TheLensIsTakenOnlyWhereItLands) {
  for (const bool reload : {false, true}) {
    Items player(Got({"spyglass", "screwdriver"}), reload ? engine::WIDE_WIDTH : engine::NARROW_WIDTH);
    player.Open("spyglass");
    player.Look("level3-spyglass-closed");
    EXPECT_FALSE(player.CanPress("spr_deploy_inv_spyglass_lens"));
    // The waits that follow look into the middle of the unscrewing: 2.1 seconds after the drag the
    // lens is still flying and must not be pressable.
    player.Drag("inv_screwdriver", "obj_deploy_inv_spyglass_use_screwdriver");
    player.Wait(0.6);
    player.Look("level3-spyglass-unscrewing");
    player.Wait(1.5);
    EXPECT_FALSE(player.CanPress("spr_deploy_inv_spyglass_lens")) << "still in flight";
    player.Settle();
    if (reload) {
      player.Restart();
      player.Open("spyglass");
    }
    const Value lens = player.Drive().Object("spr_deploy_inv_spyglass_lens");
    // Both runs must find the lens at the same spot, whether it flew there or a load put it there.
    EXPECT_EQ(lens.Get("pos_x").Number(), 103);
    EXPECT_EQ(lens.Get("pos_y").Number(), 39);
    EXPECT_FALSE(player.Exists("spr_deploy_inv_spyglass_cover"));
    EXPECT_FALSE(player.Exists("vid_deploy_inv_spyglass_use_screwdriver"));
    player.Look(Format("level3-spyglass-open-{}", reload));
    player.Click("spr_deploy_inv_spyglass_lens");
    player.Settle();
    EXPECT_THAT(player.Inventory(), Contains("inv_lens"));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_spyglass")));
  }
}

TEST(Level3Items, ClosingTheStaffsPanelHandsOutTheKeepersStaff) {
  Items player(Got({"staff", "staffhead"}));
  player.Open("staff");
  player.Look("level3-staff-bare");
  player.Put("staffhead", "obj_deploy_inv_staff_use_staffhead");
  EXPECT_TRUE(player.Done("use_staffhead"));
  // The item in the bar is still inv_staff and only its picture has changed. It becomes
  // inv_keepersstaff when it is taken from the panel.
  EXPECT_THAT(player.Picture("inv_staff"), testing::EndsWith("inv_staff/inv/inv_keepersstaff"));
  EXPECT_TRUE(player.CanPress("spr_deploy_inv_staff_head"));
  player.Look("level3-staff-whole");
  player.Restart();
  player.Open("staff");
  EXPECT_EQ(player.Alpha("spr_deploy_inv_staff_head"), 1);
  EXPECT_TRUE(player.CanPress("spr_deploy_inv_staff_stick"));
  player.ClosePanel();
  EXPECT_THAT(player.Inventory(), Contains("inv_keepersstaff").Times(1));
  EXPECT_FALSE(player.Exists("gfx_deploy_inv_staff_stick"));
}

// The key opens the scroll, whose story is watched or skipped; its fragment then completes the emblem.
TEST(Level3Items, TheScrollsStoryGivesTheFragmentThatCompletesTheEmblem) {
  for (const bool skipped : {false, true}) {
    Items player(Got({"scroll", "scrollkey", "keeperemblem"}),
                 skipped ? engine::WIDE_WIDTH : engine::NARROW_WIDTH);
    player.skips_scenes = skipped;
    EXPECT_FALSE(player.BadgeLit("keeperemblem"));
    player.Open("scroll");
    player.Look(Format("level3-scroll-locked-{}", skipped));
    player.Drag("inv_scrollkey", "obj_deploy_inv_scroll_use_scrollkey");
    ASSERT_TRUE(player.Await([&] { return player.Sees("vid_deploy_inv_scroll_story"); }));
    player.Wait(3);
    // The step counts as done only when the story is over, not when the key goes in.
    EXPECT_FALSE(player.Done("use_scrollkey"));
    player.Look(Format("level3-scroll-story-{}", skipped));
    player.Settle();
    EXPECT_TRUE(player.Done("use_scrollkey"));
    auto& audio = player.Drive().Audio();
    EXPECT_EQ(audio.TimesPlayed("aud_danger3_mus"), 1);
    const auto story_stopped = std::ranges::count_if(audio.stopped, [](const std::string& path) {
      return path.ends_with("aud_templeofelements_story_voc");
    });
    // A skip cuts the voice off, which leaves one stop on record; a story watched to its end
    // leaves none.
    EXPECT_EQ(story_stopped, skipped ? 1 : 0);
    EXPECT_EQ(player.Remark(), "bbt_phrase_after_scroll_story");
    EXPECT_FALSE(player.Exists("spr_deploy_inv_scroll_cover"));
    player.Look(Format("level3-scroll-open-{}", skipped));

    // The fragment goes only into the emblem's panel.
    player.Click("spr_deploy_inv_scroll_keeperemblemfragment");
    player.Settle();
    EXPECT_THAT(player.Inventory(), Contains("inv_keeperemblemfragment"));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_scroll")));
    EXPECT_TRUE(player.BadgeLit("keeperemblem"));
    player.Open("keeperemblem");
    player.Look(Format("level3-keeperemblem-empty-{}", skipped));
    player.Put("keeperemblemfragment", "obj_deploy_inv_keeperemblem_use_keeperemblemfragment");
    EXPECT_TRUE(audio.IsLooping("aud_glow_env"));
    player.Restart();
    // The audio is asked for anew through Drive(), since the reference above was taken before the
    // restart.
    EXPECT_FALSE(player.Drive().Audio().IsLooping("aud_glow_env")) << "a load does not start the glow";
    EXPECT_THAT(player.Picture("inv_keeperemblem"),
                testing::EndsWith("inv_keeperemblem/inv/inv_keepermagicemblem"));
    player.Open("keeperemblem");
    EXPECT_EQ(player.Alpha("obj_deploy_inv_keeperemblem_light"), 1);
    EXPECT_EQ(player.Alpha("spr_deploy_inv_keeperemblem_amulet"), 1);
    player.Look(Format("level3-keeperemblem-set-{}", skipped));
    player.Click("spr_deploy_inv_keeperemblem_amulet");
    player.Settle();
    EXPECT_THAT(player.Inventory(), Contains("inv_keepermagicemblem"));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_keeperemblem")));
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  }
}

// Esc under the story only pauses: the panel that the story plays in stays open, and the story ends with the
// input free and the fragment in the open scroll.
TEST(Level3Items, EscUnderTheScrollsStoryLeavesItsPanelOpen) {
  Items player(Got({"scroll", "scrollkey", "keeperemblem"}));
  player.Open("scroll");
  player.Drag("inv_scrollkey", "obj_deploy_inv_scroll_use_scrollkey");
  ASSERT_TRUE(player.Await([&] { return player.Sees("vid_deploy_inv_scroll_story"); }));
  player.Drive().Key(engine::KEY_ESCAPE);  // pauses the game, and leaves what is open below
  // The pause dialog takes a moment to appear, so its button is awaited before it is pressed to go
  // on.
  ASSERT_TRUE(player.Await([&] { return player.CanPress("dialog_options_button_right"); }));
  player.Click("dialog_options_button_right");
  player.Settle();
  EXPECT_TRUE(player.Done("use_scrollkey"));
  EXPECT_FALSE(player.Locked());
  EXPECT_TRUE(player.Sees("spr_deploy_inv_scroll_keeperemblemfragment"));
}

// Left in the scroll, the fragment comes out when the panel closes; dropped on the scroll, it is refused.
TEST(Level3Items, TheScrollsFragmentComesOutWhenItsPanelCloses) {
  Items player(Got({"scroll", "scrollkey", "keeperemblem"}));
  player.Open("scroll");
  player.Put("scrollkey", "obj_deploy_inv_scroll_use_scrollkey");
  player.Settle();
  // The fragment is never clicked here, so closing the panel is what must hand it out, and just
  // once.
  player.ClosePanel();
  EXPECT_THAT(player.Inventory(), Contains("inv_keeperemblemfragment").Times(1));
  EXPECT_TRUE(player.BadgeLit("keeperemblem"));
}

}  // namespace
}  // namespace game
