// The step library on a yard of its own, apart from any chapter: one case for each option of the shapes.
//
//   rm_yard   two gems to take, a bell, a crow that flies off, a coin, two shards of one stack, a dial in the
//             yard's own view that is in play once the crow has flown, and the gate of
//     zz_box  a box with two sockets (the second misspelt), a lid, a place for a hint, and the gate of
//       zz_cup  a cup that takes a pearl, which lies in the yard
//     zz_wheel  a puzzle whose spoke, pressed, sets a chain of actions going that takes no lock
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/notices.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/profile.h"
#include "game/puzzle/zone_puzzle.h"
#include "game/rules/collections.h"
#include "game/rules/remarks.h"
#include "game/story/chapter_level.h"
#include "game/story/chapter_room.h"
#include "support/interruptions.h"
#include "support/player.h"
#include "support/story.h"

namespace game {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char ANY_PICTURE[] = "assets/levels/common/fx/dot";

const Names GEMS{"use_gem1", "use_gem2"};
const CountedItem SHARDS{.item = "shards", .pictures = {ANY_PICTURE, ANY_PICTURE}};

struct YardOptions {
  AmbienceAt ambience_at = AmbienceAt::OPEN;
  bool alongside = false;
  Refusal::Numbering numbering = Refusal::Numbering::COUNT;
  std::string mirrored = "clk_bell";  // a name that the graph may lack
  bool one_place = false;             // both gems go into one place, the box's whole floor
  double swing_on_close = 0;          // as the box closes, a play of this long in the yard, under the lock
};

// The spoke fades out and back by turns, noting each stage; the frame's skip and reset only say so.
class Wheel : public ZonePuzzle {
 public:
  static constexpr char SPOKE[] = "spr_wheel_spoke";
  static inline const Names WHOLE{"begun", "faded", "waited", "together", "done"};

  Wheel(Level& level, Steps& yard, Names& calls) : ZonePuzzle(level, yard, "wheel", {}), calls_(calls) {}

  void Skip(const std::string& /*event*/) override { calls_.push_back("skip"); }
  void Reset(const std::string& /*event*/) override { calls_.push_back("reset"); }

 private:
  Action Notes(std::string call) const {
    return Does([this, call] { calls_.push_back(call); });
  }
  void InitPuzzle() override {
    OnPress(SPOKE, [this] {
      Run(InOrder({Notes("begun"), Fades(SPOKE, 0.5, 0.4), Notes("faded"), Waits(0.5), Notes("waited"),
                   Together({Waits(0.3), Fades(SPOKE, 1, 0.2)}), Notes("together")}),
          [this] { calls_.push_back("done"); });
    });
  }
  void Restore() override {}
  void ShowWon() override {}

  Names& calls_;
};

// A puzzle in the yard's own view, with no zone: it is in play once the crow has flown. The frame's skip and
// reset only say so.
class Dial : public ZonePuzzle {
 public:
  Dial(Level& level, Steps& yard, Names& calls)
      : ZonePuzzle(level, yard, "dial", {"see_crow"}), calls_(calls) {}

  void Skip(const std::string& event) override { calls_.push_back("skip " + event); }
  void Reset(const std::string& event) override { calls_.push_back("reset " + event); }

 private:
  void InitPuzzle() override {}
  void Restore() override {}
  void ShowWon() override {}

  Names& calls_;
};

class Yard : public ChapterRoom {
 public:
  Yard(Level& level, YardOptions options, Names& calls)
      : ChapterRoom(level, {.name = "yard", .on_map = false, .ambience_at = options.ambience_at}),
        options_(std::move(options)),
        calls_(calls) {}

 private:
  Object Thing(const std::string& name, const std::string& parent, Vec2 pos) {
    return scene.Create(Kind::SPRITE, name, parent).SetRes(ANY_PICTURE).SetPos(pos).SetInput(true);
  }

  void InitSteps() override {
    scene.Create(Kind::GROUP, Name());
    scene.Create(Kind::GROUP, "zz_box").SetSize(Vec2{560, 400});
    Thing("gzz_yard_box", Name(), {200, 400});
    for (const char* gem : {"gem1", "gem2"})
      scene.Create(Kind::SPRITE, Format("inv_{}", gem)).SetRes(ANY_PICTURE);
    Thing("spr_yard_gem1", Name(), {500, 200});
    Thing("spr_yard_gem2", Name(), {600, 200}).SetInput(false);
    Thing("obj_yard_clk_bell", Name(), {700, 200});
    Thing("obj_yard_clk_crow", Name(), {300, 200});
    Thing("spr_yard_collect", Name(), {800, 200});
    scene.Create(Kind::SPRITE, "inv_shards").SetRes(ANY_PICTURE);
    scene.Create(Kind::TEXT, "inv_shards_text", "inv_shards").SetRawText("0");
    scene.Create(Kind::TEXT, "inv_shards_text_max", "inv_shards").SetRawText("/2");
    Thing("spr_yard_shard1", Name(), {400, 300});
    Thing("spr_yard_shard2", Name(), {500, 300});
    Thing("obj_box_use_gem1", "zz_box", {-100, 0});
    Thing("obj_box_use_gemm2", "zz_box", {100, 0});
    Thing("obj_box_hint", "zz_box", {0, 150}).SetInput(false);
    scene.Create(Kind::GROUP, "obj_box_use_gems", "zz_box")
        .SetSize(Vec2{400, 200})
        .SetInput(options_.one_place);
    for (const char* gem : {"spr_box_gem1", "spr_box_gem2"})
      Thing(gem, "zz_box", {}).SetAlpha(0).SetInput(false);
    Thing("spr_box_lid", "zz_box", {0, -100}).SetInput(false);
    scene.Create(Kind::GROUP, "zz_cup").SetSize(Vec2{300, 200});
    Thing("gzz_box_cup", "zz_box", {200, -150});
    Thing("obj_cup_use_pearl", "zz_cup", {});
    Thing("spr_yard_pearl", Name(), {300, 400});
    scene.Create(Kind::SPRITE, "inv_pearl").SetRes(ANY_PICTURE);
    scene.Create(Kind::GROUP, "zz_wheel").SetSize(Vec2{300, 200});
    Thing("gzz_yard_wheel", Name(), {900, 400});
    Thing(Wheel::SPOKE, "zz_wheel", {});

    const Zone box = AddZone({.name = "box", .emptied_when = GEMS, .close = [this] {
                                if (options_.swing_on_close > 0) Locked(Waits(options_.swing_on_close));
                              }});
    Get({.item = "gem1"});
    Get({.item = "gem2", .on_press = false});
    Click({.name = "clk_bell", .after = Starts("get_gem2")});
    See({.name = "see_crow",
         .play = Shows({.action = Waits(3), .subtitle = "str_sub_crow", .subtitle_delay = 1.6}),
         .leads_on = true,  // into the dial's play, without a remark
         .after = [this] { dial_.Begin(); }});
    Coin(3);
    std::vector<Sockets::Part> gems{{.item = "gem1", .picture = "spr_box_gem1"},
                                    {.item = "gem2",
                                     .picture = "spr_box_gem2",
                                     .place = "obj_box_use_gemm2",
                                     .hint_place = "obj_box_hint"}};
    if (options_.one_place) {
      for (Sockets::Part& gem : gems) gem.place = "obj_box_use_gems";
    }
    Fit({.zone = box,
         .parts = std::move(gems),
         .refusal = {.numbering = options_.numbering},
         .finale = {.play = Fades("spr_box_lid", 0, 1), .alongside = options_.alongside}});
    const Zone cup = AddZone({.name = "cup", .parent = box});
    Get({.item = "pearl"});
    Use({.item = "pearl", .zone = cup, .play = Waits(0.1)});
    Mirror(options_.mirrored, [this] { calls_.push_back("mirrored"); });
    // The first gem in the second socket: the lid rattles, and then the remark.
    RefuseDrop("gem1", box, "obj_box_use_gemm2", "bbt_box_use_gem1_wrong",
               AnimatesBy("spr_box_lid", Track::POS_X, {{0, LINEAR, 0}, {0.5, LINEAR, 8}, {1, LINEAR, 0}}));
    for (const char* shard : {"shard1", "shard2"}) {
      Get({.item = shard, .piece_of = &SHARDS, .after = [this] {
             calls_.push_back(Gathered(SHARDS) ? "gathered" : "gathering");
           }});
    }
    dial_.Init(nullptr, [] {});
    const Zone wheel = AddZone({.name = "wheel", .puzzle = &wheel_});
    wheel_.Init(wheel, [] {});
  }
  Layout GetLayout(const std::string&) const override { return {}; }
  // Under the black, the visit and the ambience come in one tick; the room opens a fade later.
  void Visit() override { visited_at_ = level.engine.Time(); }
  void StartAmbience() override {
    calls_.push_back(level.engine.Time() == visited_at_ ? "ambience under the black"
                                                        : "ambience at the open");
  }
  void Arrive() override { calls_.push_back("arrive"); }

  YardOptions options_;
  Names& calls_;
  Dial dial_{level, *this, calls_};
  Wheel wheel_{level, *this, calls_};
  double visited_at_ = -1;
};

struct YardContent {
  YardContent(YardOptions options) {
    std::vector<GraphRow> graph{{"get_gem1", "rm_yard"},
                                {"clk_bell", "rm_yard"},
                                {"get_gem2", "rm_yard", {"clk_bell"}},
                                {"get_collect2_obj_3", "rm_yard"},
                                {"see_crow", "rm_yard"},
                                {"use_gem1", "rm_yard", {"get_gem1"}},
                                {"use_gem2", "rm_yard", {"get_gem2"}},
                                {"get_shard1", "rm_yard"},
                                {"get_shard2", "rm_yard"},
                                {"get_pearl", "rm_yard"},
                                {"use_pearl", "rm_yard", {"get_pearl"}},
                                {"win_wheel", "rm_yard"},
                                {"win_dial", "rm_yard", {"see_crow"}}};
    const RoomList rooms{
        {"rm_yard", [this, options](Level& level) { return std::make_unique<Yard>(level, options, calls); }}};
    catalogue.levels["yard"] = MakeChapter({.name = "yard",
                                            .start_room = "rm_yard",
                                            .room_names = catalogue.AddRooms(rooms),
                                            .progress_names_room = graph},
                                           {});
  }

  Names calls;
  Catalogue catalogue;
};

drive::DriverOptions NewYard(const Catalogue& catalogue) {
  Value table = Value::Table{{"gamemode", 0}, {"currentprogress", "std"}};
  table["see_tutorial"]["state"]["no"] = -1;
  table["progress"]["std"]["common"] =
      Value::Table{{"gamestart", true}, {"chapter", "yard"}, {"currentroom", "rm_yard"}};
  return {.profile = table, .catalogue = &catalogue};
}

class YardPlayer : public YardContent, public play::Player {
 public:
  explicit YardPlayer(YardOptions options = {})
      : YardContent(std::move(options)), Player(NewYard(catalogue), "yard") {
    Settle();
  }

  Object Scene(const std::string& name) { return Drive().GetGame().RunningLevel()->scene[name]; }
  std::string Remark() {
    Wait(0.7);
    return CanPress("obj_int_blackbartext_transpanent") ? Scene("txt_int_blackbartext")->lettering->text : "";
  }
  void TakeBothGems() {
    Click("spr_yard_gem1");
    Click("obj_yard_clk_bell");
    Settle();
  }
};

TEST(Steps, AStartedGetNeedsNoPressAndIsPassedOverOnceDone) {
  YardPlayer yard;
  EXPECT_FALSE(yard.CanPress("spr_yard_gem2"));
  yard.TakeBothGems();
  EXPECT_THAT(yard.Inventory(), testing::IsSupersetOf({"inv_gem1", "inv_gem2"}));
  EXPECT_TRUE(yard.Done("get_gem2"));
  yard.Restart();
  EXPECT_THAT(yard.Inventory(), Contains("inv_gem2").Times(1));
  EXPECT_THAT(yard.calls, Contains("mirrored"));
}

TEST(Steps, SocketsTakeTheirOwnPlacesAndTheHintPointsApart) {
  YardPlayer yard;
  yard.TakeBothGems();
  EXPECT_EQ(play::HintOf(yard, "use_gem1").target, "obj_box_use_gem1");
  EXPECT_EQ(play::HintOf(yard, "use_gem2").target, "obj_box_hint");

  yard.Click("gzz_yard_box");
  yard.Settle();
  yard.Drag("inv_gem2", "obj_box_use_gemm2");
  yard.Settle();
  EXPECT_TRUE(yard.Done("use_gem2"));
  EXPECT_DOUBLE_EQ(yard.Scene("spr_box_gem2")->alpha, 1);  // the placing's end state
}

// Into one place of several sockets, a part let go over another's socket is seen to glide from the hand to
// its own.
TEST(Steps, APartLetGoInAPlaceOfSeveralSocketsGlidesToItsOwn) {
  YardPlayer yard({.one_place = true});
  yard.TakeBothGems();
  yard.Click("gzz_yard_box");
  yard.Settle();
  const Vec2 socket = yard.Center("spr_box_gem1");
  const Vec2 let_go = yard.Center("obj_box_use_gems") + Vec2{150, 60};
  play::ShowItem(yard, "inv_gem1");
  yard.DragTo("inv_gem1", let_go);
  yard.Wait(0.05);
  EXPECT_LT((yard.Scene("spr_box_gem1").ScreenPos() - let_go).Length(), 40) << "it starts at the hand";
  yard.Settle();
  EXPECT_TRUE(yard.Done("use_gem1"));
  EXPECT_LT((yard.Scene("spr_box_gem1").ScreenPos() - socket).Length(), 1e-6) << "and ends in its socket";
}

TEST(Steps, TheRefusalCountsOrTellsWhetherAnyIsIn) {
  for (const auto numbering : {Refusal::Numbering::COUNT, Refusal::Numbering::ANY}) {
    YardPlayer yard({.numbering = numbering});
    yard.TakeBothGems();
    yard.Click("gzz_yard_box");
    yard.Settle();
    yard.Click("obj_box_use_gem1");
    EXPECT_EQ(yard.Remark(), "bbt_box_use_gem1");
    yard.Drag("inv_gem2", "obj_box_use_gemm2");
    yard.Settle();
    yard.Click("obj_box_use_gem1");
    EXPECT_EQ(yard.Remark(), "bbt_box_use_gem2");
  }
}

// A use that goes in takes down the line that was up, whatever it was said about: left up, it would read as
// what the use answered.
TEST(Steps, AUseTakesDownTheLineThatWasUp) {
  YardPlayer yard;
  yard.TakeBothGems();
  yard.Click("gzz_yard_box");
  yard.Settle();
  yard.Drive().GetGame().RunningLevel()->remarks.ShowBbt("bbt_yard_lid");
  ASSERT_EQ(yard.Remark(), "bbt_yard_lid");
  yard.Drag("inv_gem1", "obj_box_use_gem1");
  EXPECT_EQ(yard.Remark(), "");
  EXPECT_TRUE(yard.Done("use_gem1"));
}

TEST(Steps, AFinaleAlongsidePlaysWithTheLastPlacingAndALoadSetsItsEnd) {
  for (const bool alongside : {false, true}) {
    YardPlayer yard({.alongside = alongside});
    yard.TakeBothGems();
    yard.Click("gzz_yard_box");
    yard.Settle();
    yard.Drag("inv_gem1", "obj_box_use_gem1");
    yard.Settle();
    yard.Drag("inv_gem2", "obj_box_use_gemm2");
    yard.Wait(0.5);  // the placing takes 0.7 s, and the lid's fade 1 s
    const double lid = yard.Scene("spr_box_lid")->alpha;
    if (alongside) {
      EXPECT_LT(lid, 1);
    } else {
      EXPECT_DOUBLE_EQ(lid, 1);
    }
    yard.Settle();
    EXPECT_FALSE(yard.Exists("gzz_yard_box")) << "the last gem empties the box";

    yard.Restart();
    EXPECT_THAT(yard.Inventory(), Not(Contains("inv_gem1")));
    EXPECT_FALSE(yard.Exists("gzz_yard_box"));
  }
}

// A wrong drop with a play of its own holds input while it plays, tells why after it, and the item goes
// back to the bar.
TEST(Steps, AWrongDropPlaysUnderTheLockAndThenSaysWhy) {
  YardPlayer yard;
  yard.Click("spr_yard_gem1");
  yard.Settle();
  play::OpenZone(yard, "zz_box");
  play::ShowItem(yard, "inv_gem1");
  yard.Drag("inv_gem1", "obj_box_use_gemm2");
  yard.Wait(0.3);
  EXPECT_TRUE(yard.Locked());
  EXPECT_NE(yard.Scene("spr_box_lid")->pos.x, 0);
  yard.Settle();
  EXPECT_FALSE(yard.Locked());
  EXPECT_EQ(yard.Remark(), "bbt_box_use_gem1_wrong");
  EXPECT_FALSE(yard.Done("use_gem1"));
  EXPECT_THAT(yard.Inventory(), Contains("inv_gem1"));
}

// An item let go on the thing in the room whose close-up holds its place opens the close-up and goes on to
// the place, which plays as if the item had been let go there.
TEST(Steps, AnItemLetGoOnTheGateOfItsCloseUpGoesOnToItsPlace) {
  YardPlayer yard;
  yard.TakeBothGems();
  yard.Drag("inv_gem1", "gzz_yard_box");
  yard.Wait(0.3);
  EXPECT_FALSE(yard.Done("use_gem1")) << "before the close-up is open";
  yard.Settle();
  EXPECT_THAT(yard.Zones(), testing::ElementsAre("zz_box"));
  EXPECT_TRUE(yard.Done("use_gem1"));
  EXPECT_DOUBLE_EQ(yard.Scene("spr_box_gem1")->alpha, 1);
  EXPECT_THAT(yard.Inventory(), Not(Contains("inv_gem1")));
  // The close-up stays open for the rest.
  yard.Drag("inv_gem2", "obj_box_use_gemm2");
  yard.Settle();
  EXPECT_TRUE(yard.Done("use_gem2"));
}

// The item carried through a gate goes on to its place a tick after the close-up is in; a back key pressed in
// that tick has begun to close it. What plays there then would freeze with the close-up once it is put
// away, and hold the input for good: the step ends at once in its end state instead.
TEST(Steps, AnItemCarriedOnAsItsCloseUpClosesLeavesTheInputFree) {
  YardPlayer yard;
  yard.TakeBothGems();
  yard.Drag("inv_gem1", "gzz_yard_box");
  for (int tick = 0; tick < 120 && !yard.Scene("zz_box")->input; ++tick) yard.Wait(engine::Engine::STEP);
  ASSERT_TRUE(yard.Scene("zz_box")->input) << "the close-up is in";
  yard.Drive().Key(engine::KEY_ESCAPE);
  yard.Settle();
  EXPECT_FALSE(yard.Locked());
  EXPECT_THAT(yard.Zones(), IsEmpty());
  EXPECT_TRUE(yard.Done("use_gem1"));
  EXPECT_THAT(yard.Inventory(), Not(Contains("inv_gem1")));
  play::OpenZone(yard, "zz_box");
  EXPECT_DOUBLE_EQ(yard.Scene("spr_box_gem1")->alpha, 1);
  EXPECT_TRUE(yard.CanPress("obj_box_use_gemm2")) << "the close-up still takes the other gem";
}

// A play that the box's closing starts under the lock runs whole, whenever the wheel's gate is pressed as
// the box zooms out: no zone opens over it, to halt it there with the input locked for good.
TEST(Steps, AZoneOpenedAsAnotherClosesLeavesThePlayItsClosingStartsToEnd) {
  for (const double after : {0.05, 0.3, 0.45}) {
    SCOPED_TRACE(after);
    YardPlayer yard({.swing_on_close = 1});
    play::OpenZone(yard, "zz_box");
    yard.Drive().Key(engine::KEY_ESCAPE);
    yard.Wait(after);
    yard.ClickAt(yard.Center("gzz_yard_wheel"));
    EXPECT_TRUE(yard.Await([&] { return !yard.Locked(); }, 5)) << "locked for good";
    EXPECT_THAT(yard.Zones(), IsEmpty());
  }
}

// The back key pressed for the box as it closes by itself, its last gem in, or just after, opens no options
// for the next press to change unseen; a moment later it opens them again.
TEST(Steps, TheBackKeyMeantForACloseUpThatClosedItselfOpensNothing) {
  for (const double after : {0.2, 0.8}) {
    SCOPED_TRACE(after);
    YardPlayer yard;
    yard.TakeBothGems();
    play::OpenZone(yard, "zz_box");
    yard.Drag("inv_gem1", "obj_box_use_gem1");
    yard.Settle();
    yard.Drag("inv_gem2", "obj_box_use_gemm2");
    ASSERT_TRUE(yard.Await([&] { return yard.Zones().empty(); }));
    yard.Wait(after);
    yard.Drive().Key(engine::KEY_ESCAPE);
    yard.Wait(0.5);
    EXPECT_FALSE(yard.Sees("wnd_dialog_options"));
    yard.Settle();
    yard.Drive().Key(engine::KEY_ESCAPE);
    EXPECT_TRUE(yard.Await([&] { return yard.CanPress("wnd_dialog_options"); }, 3));
  }
}

// An item for a zone inside a zone, dropped on the outer zone's gate, opens that zone; there, on the inner
// zone's gate, the inner one, where it goes on to its place.
TEST(Steps, AnItemForANestedZoneFindsItsWayInOneZoneAtATime) {
  YardPlayer yard;
  yard.Click("spr_yard_pearl");
  yard.Settle();
  yard.Drag("inv_pearl", "gzz_yard_box");
  yard.Settle();
  EXPECT_THAT(yard.Zones(), testing::ElementsAre("zz_box"));
  EXPECT_FALSE(yard.Done("use_pearl"));
  yard.Drag("inv_pearl", "gzz_box_cup");
  yard.Settle();
  EXPECT_THAT(yard.Zones(), testing::ElementsAre("zz_box", "zz_cup"));
  EXPECT_TRUE(yard.Done("use_pearl"));
}

TEST(Steps, ACoinIsTakenAndCounted) {
  YardPlayer yard;
  yard.Click("spr_yard_collect");
  yard.Settle();
  EXPECT_TRUE(yard.Done("get_collect2_obj_3"));
  EXPECT_FALSE(yard.Exists("spr_yard_collect"));
  EXPECT_EQ(yard.Drive()
                .GetGame()
                .RunningLevel()
                ->profile.Table()["collectibles2"]
                .Get("count")
                .Int(0, 99)
                .value_or(0),
            1);
}

TEST(Steps, TheAmbienceStartsWhereTheRoomSays) {
  for (const auto at : {AmbienceAt::OPEN, AmbienceAt::PRE_OPEN}) {
    YardPlayer yard({.ambience_at = at});
    const std::string ambience = at == AmbienceAt::OPEN ? "ambience at the open" : "ambience under the black";
    EXPECT_EQ(yard.calls, (Names{ambience, "arrive"}));
  }
}

// A scene's subtitle may wait; skipped before then, the scene shows none.
TEST(Steps, ALateSubtitleComesOnlyIfTheSceneLastsThatLong) {
  for (const bool skipped : {false, true}) {
    YardPlayer yard;
    yard.Click("obj_yard_clk_crow");
    yard.Wait(1);
    EXPECT_FALSE(yard.Sees("txt_int_dialog_video_subtitle"));
    if (skipped) yard.Click("obj_int_dialog_video_skip");
    yard.Wait(1);
    EXPECT_EQ(yard.Sees("txt_int_dialog_video_subtitle"), !skipped);
    yard.Settle();
    EXPECT_TRUE(yard.Done("see_crow"));
  }
}

// A counted item is gathered when its counter has gone: the last piece takes it away.
TEST(Steps, TheLastPieceOfACountedItemGathersIt) {
  YardPlayer yard;
  yard.Click("spr_yard_shard2");
  yard.Settle();
  EXPECT_EQ(yard.Scene("inv_shards_text")->lettering->text, "1");
  yard.Click("spr_yard_shard1");
  yard.Settle();
  EXPECT_THAT(yard.calls, testing::ElementsAre("ambience at the open", "arrive", "gathering", "gathered"));
  EXPECT_FALSE(yard.Exists("inv_shards_text"));
  EXPECT_THAT(yard.Inventory(), Contains("inv_shards").Times(1));
}

TEST(Steps, ANameThatTheGraphLacksIsAMissAtTheLoad) {
  YardPlayer yard({.mirrored = "clk_gong"});
  EXPECT_THAT(yard.Misses(), Contains("step clk_gong"));
  EXPECT_THAT(yard.Misses(), Not(Contains(testing::HasSubstr("gem"))));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using play::Way;

// A puzzle that the room hosts in its own view comes with the room's visits once it is in play, and the
// frame's skip and reset reach it by its win step.
TEST(Steps, APuzzleInTheRoomsOwnViewComesWithItsVisitsAndTakesTheFramesSkipAndReset) {
  YardPlayer yard;
  EXPECT_FALSE(yard.Sees(play::Player::SKIP_BUTTON)) << "not before the crow has flown";
  yard.Click("obj_yard_clk_crow");
  yard.Settle();
  EXPECT_TRUE(yard.Sees(play::Player::SKIP_BUTTON));
  EXPECT_FALSE(yard.Sees("obj_int_button_hint_button"));
  yard.Restart();
  EXPECT_TRUE(yard.Sees(play::Player::SKIP_BUTTON)) << "and again at the next visit";
  yard.WaitForTheSkip();
  yard.calls.clear();
  yard.Skip();
  yard.Reset();
  EXPECT_EQ(yard.calls, (Names{"skip win_dial", "reset win_dial"}));
}

// An owner's chain, stopped at any moment, calls nothing afterwards: neither the next part of the chain nor
// its end. Run to its end it calls everything in order, and an owner that has stopped runs the next chain
// whole.
TEST(Actions, AChainStoppedAtAnyMomentCallsNothingAfterwards) {
  const Names whole{"begun", "faded", "waited", "together", "done"};
  for (int tenths = 0; tenths <= 16; ++tenths) {
    SCOPED_TRACE(tenths);
    YardPlayer yard;
    Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
    Names calls;
    const auto note = [&calls](std::string call) {
      return Stagecraft::Does([&calls, call] { calls.push_back(call); });
    };
    const Action chain = Stagecraft::InOrder(
        {note("begun"), stage.Fades("spr_yard_gem1", 0.5, 0.4), note("faded"), stage.Waits(0.5),
         note("waited"), Stagecraft::Together({stage.Waits(0.3), stage.Fades("spr_yard_gem1", 1, 0.2)}),
         note("together")});
    ActionOwner owner;
    owner.Run(chain, [&calls] { calls.push_back("done"); });
    yard.Wait(tenths / 10.0);
    owner.Stop();
    const Names at_stop = calls;
    yard.Wait(2);
    EXPECT_EQ(calls, at_stop);
    EXPECT_EQ(Names(whole.begin(), whole.begin() + static_cast<long>(at_stop.size())), at_stop);
    if (tenths == 16) {
      EXPECT_EQ(at_stop, whole);
    }

    calls.clear();
    owner.Run(chain, [&calls] { calls.push_back("done"); });
    yard.Wait(2);
    EXPECT_EQ(calls, whole);
  }
}

// Leaving the zone, and the frame's skip and reset, at any moment of the wheel's chain: what it had started
// calls nothing afterwards, its fade stops where it stands, and the spoke starts it whole again.
TEST(Actions, LeavingSkipAndResetStopWhatThePuzzleStartedAtAnyMoment) {
  play::AtEveryMoment({Way::LEAVE, Way::SKIP, Way::RESET}, 1.4, 0.2, [](Way way, double moment) {
    YardPlayer yard;
    yard.Click("gzz_yard_wheel");
    yard.Settle();
    play::ReadyFor(yard, way);
    yard.calls.clear();
    yard.Click(Wheel::SPOKE);
    yard.Wait(moment);
    const Names before = yard.calls;
    play::Take(yard, way, [&yard] { yard.CloseZones(); });
    const Names at_stop = yard.calls;
    EXPECT_EQ(at_stop.size(), before.size() + (way == Way::LEAVE ? 0 : 1));
    yard.Wait(2);
    EXPECT_EQ(yard.calls, at_stop);
    EXPECT_EQ(Names(Wheel::WHOLE.begin(), Wheel::WHOLE.begin() + static_cast<long>(before.size())), before);
    EXPECT_FALSE(yard.Scene(Wheel::SPOKE).Animating(Track::ALPHA));

    if (way == Way::LEAVE) yard.Click("gzz_yard_wheel");
    yard.Settle();
    yard.calls.clear();
    yard.Click(Wheel::SPOKE);
    yard.Wait(2);
    EXPECT_EQ(yard.calls, Wheel::WHOLE);
  });
}

// A chain let go plays on where it stands and calls nothing more; an unbroken part of it plays to its end,
// and the part chosen as the chain reaches it is chosen from the state as it stands then.
TEST(Actions, AChainLetGoPlaysOnCallsNothingAndItsUnbrokenPartEndsWhole) {
  YardPlayer yard;
  Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
  Names calls;
  const auto note = [&calls](std::string call) {
    return Stagecraft::Does([&calls, call] { calls.push_back(call); });
  };
  int faded = 0;
  const Action chain = Stagecraft::InOrder(
      {Stagecraft::Together({stage.Fades("spr_yard_gem1", 0.5, 0.4),
                             stage.Unbroken(Stagecraft::InOrder({stage.Waits(0.6), note("unbroken")}))}),
       note("faded"), Stagecraft::Decides([&] { return note(faded++ == 0 ? "first" : "again"); })});
  ActionOwner owner;
  owner.Run(chain);
  yard.Wait(0.2);
  owner.LetGo();
  yard.Wait(1);
  EXPECT_EQ(calls, Names{"unbroken"});
  EXPECT_DOUBLE_EQ(yard.Scene("spr_yard_gem1")->alpha, 0.5);

  calls.clear();
  for (int run = 0; run < 2; ++run) {
    owner.Run(chain);
    yard.Wait(1);
  }
  EXPECT_EQ(calls, (Names{"unbroken", "faded", "first", "unbroken", "faded", "again"}));
}

// A tick runs at once and then once a frame, and neither after its owner's stop nor after it lets go.
TEST(Actions, EachFrameTicksUntilItsOwnerStopsOrLetsGo) {
  YardPlayer yard;
  Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
  for (const bool stopped : {true, false}) {
    int ticks = 0;
    ActionOwner owner;
    owner.Run(stage.EachFrame([&ticks] { ++ticks; }));
    EXPECT_EQ(ticks, 1);
    yard.Wait(0.5);
    EXPECT_EQ(ticks, 31);
    stopped ? owner.Stop() : owner.LetGo();
    yard.Wait(0.5);
    EXPECT_EQ(ticks, 31);
  }
}

// A tick on the frames of a timer in the room rests while the room does.
TEST(Actions, EachFrameInARoomRestsWhileTheRoomDoes) {
  YardPlayer yard;
  Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
  int ticks = 0;
  ActionOwner owner;
  owner.Run(stage.EachFrame([&ticks] { ++ticks; }, "rm_yard"));
  yard.Wait(0.5);
  EXPECT_EQ(ticks, 31);
  yard.Scene("rm_yard").SetActive(false);
  yard.Wait(0.5);
  EXPECT_EQ(ticks, 31);
  yard.Scene("rm_yard").SetActive(true);
  yard.Wait(0.5);
  EXPECT_EQ(ticks, 61);
}

// A wait for a condition asks at once and then at each poll, and is over the first time that the answer is
// yes; its owner's stop ends the asking.
TEST(Actions, AWaitForAConditionAsksAtEachPollUntilItIsMetOrStopped) {
  YardPlayer yard;
  Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "met");
    int asked = 0;
    int done = 0;
    bool met = false;
    ActionOwner owner;
    owner.Run(stage.WaitsFor(
                  [&] {
                    ++asked;
                    return met;
                  },
                  0.2),
              [&done] { ++done; });
    EXPECT_EQ(asked, 1);
    yard.Wait(0.5);
    EXPECT_EQ(asked, 3);
    if (stopped) owner.Stop();
    met = true;
    yard.Wait(0.5);
    EXPECT_EQ(asked, stopped ? 3 : 4);
    EXPECT_EQ(done, stopped ? 0 : 1);
  }
}

// A loop plays its pass again each time that it is over. Stopped at any moment of a pass, it calls nothing
// afterwards and its fade stands where it was; let go of, the fade plays to its end and calls nothing either.
// A pass that is over at once is played once, and the loop ends.
TEST(Actions, ALoopRepeatsUntilItsOwnerStopsOrLetsGoAtAnyMomentOfItsPass) {
  const Names pass{"began", "faded", "waited"};  // a fade of 0.3 s, and a wait of 0.2 s
  for (const bool stopped : {true, false}) {
    for (int tenths = 0; tenths <= 5; ++tenths) {
      SCOPED_TRACE(testing::Message() << (stopped ? "stopped" : "let go") << " at " << 1.5 + tenths / 10.0);
      YardPlayer yard;
      Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
      const Object gem = yard.Scene("spr_yard_gem1");
      Names calls;
      const auto note = [&calls](std::string call) {
        return Stagecraft::Does([&calls, call] { calls.push_back(call); });
      };
      int passes = 0;
      const Action fade = Stagecraft::Decides([&] { return stage.Fades(gem.Name(), ++passes % 2, 0.3); });
      ActionOwner owner;
      owner.Run(stage.Repeats(Stagecraft::InOrder(
                    {note("began"), fade, note("faded"), stage.Waits(0.2), note("waited")})),
                [&calls] { calls.push_back("done"); });
      yard.Wait(1.5 + tenths / 10.0);
      stopped ? owner.Stop() : owner.LetGo();
      const Names at_stop = calls;
      ASSERT_GE(at_stop.size(), 3 * pass.size()) << "three passes in 1.5 s";
      for (std::size_t i = 0; i < at_stop.size(); ++i) EXPECT_EQ(at_stop[i], pass[i % pass.size()]) << i;
      const bool fading = at_stop.back() == "began";
      EXPECT_EQ(gem.Animating(Track::ALPHA), fading && !stopped);
      const double alpha = gem->alpha;
      yard.Wait(2);
      EXPECT_EQ(calls, at_stop);
      EXPECT_DOUBLE_EQ(gem->alpha, fading && !stopped ? passes % 2 : alpha);
    }
  }

  YardPlayer yard;
  Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
  int passes = 0;
  ActionOwner owner;
  owner.Run(stage.Repeats(Stagecraft::Does([&passes] { ++passes; })));
  yard.Wait(0.5);
  EXPECT_EQ(passes, 1);
}

// An effect that must finish by itself, stopped at any moment, stands at once at its end state, fade and
// all, and calls nothing afterwards; let go of, it plays to its end; run whole, it ends once.
TEST(Actions, AnEffectThatFinishesStandsAtItsEndWhenStoppedAndPlaysOnWhenLetGo) {
  enum class Way { STOP, LET_GO, NONE };
  for (const Way way : {Way::STOP, Way::LET_GO, Way::NONE}) {
    for (int tenths = 0; tenths <= 6; tenths += 2) {  // it lasts 0.7 s
      SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << " at " << tenths / 10.0 << " s");
      YardPlayer yard;
      Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
      const Object gem = yard.Scene("spr_yard_gem1");
      int ended = 0;
      ActionOwner owner;
      owner.Run(stage.Finishes(Stagecraft::InOrder({Stagecraft::Does([&gem] { gem.SetInput(false); }),
                                                    stage.Fades(gem.Name(), 0, 0.4), stage.Waits(0.3),
                                                    Stagecraft::Sets([&gem] { gem.SetInput(true); })})),
                [&ended] { ++ended; });
      yard.Wait(tenths / 10.0);
      const double alpha = gem->alpha;
      if (way == Way::STOP) owner.Stop();
      if (way == Way::LET_GO) owner.LetGo();
      if (way == Way::STOP) {
        EXPECT_DOUBLE_EQ(gem->alpha, 0);
        EXPECT_TRUE(gem->input);
        EXPECT_FALSE(gem.Animating(Track::ALPHA));
      } else if (tenths < 4) {
        EXPECT_DOUBLE_EQ(gem->alpha, alpha);
        EXPECT_FALSE(gem->input);
      }
      yard.Wait(1);
      EXPECT_DOUBLE_EQ(gem->alpha, 0);
      EXPECT_TRUE(gem->input);
      EXPECT_EQ(ended, way == Way::NONE ? 1 : 0);
    }
  }
}

// An owner that goes takes its cues with it; a chain run without an owner cannot be stopped.
// A puzzle that turns a hundred cells together within a longer chain builds and runs it in one tick:
// neither copying an action nor joining many copies what they hold, such as the rest of the chain.
TEST(Actions, CopyingAnActionOrJoiningManyCopiesNothingThatTheyHold) {
  struct Counted {
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    Counted() = default;
    Counted(const Counted& other) : copies(other.copies), calls(other.calls) { ++*copies; }
    Counted(Counted&&) noexcept = default;
    void operator()() const { ++*calls; }
  };
  const Counted done;
  const Counted step;
  std::vector<Action> cells(100, Stagecraft::Does(Callback(step)));
  const int made = *step.copies;
  const Action turns = Stagecraft::Together(cells);
  const std::vector<Action> copies(50, turns);
  EXPECT_EQ(*step.copies, made);

  ActionOwner owner;
  owner.Run(Stagecraft::InOrder({turns, Stagecraft::Does(Callback(step))}), Callback(done));
  EXPECT_EQ(*step.calls, 101);
  EXPECT_EQ(*done.calls, 1);
  EXPECT_LT(*done.copies, 10);
}

TEST(Actions, AnOwnerThatGoesStopsItsChainAndAnUnownedChainRunsOn) {
  YardPlayer yard;
  Stagecraft stage(*yard.Drive().GetGame().RunningLevel());
  Names calls;
  const Action chain =
      Stagecraft::InOrder({stage.Waits(0.3), Stagecraft::Does([&calls] { calls.push_back("waited"); })});
  {
    ActionOwner owner;
    owner.Run(chain, [&calls] { calls.push_back("owned"); });
  }
  chain([&calls] { calls.push_back("unowned"); });
  yard.Wait(1);
  EXPECT_EQ(calls, (Names{"waited", "unowned"}));
}

}  // namespace
}  // namespace game
