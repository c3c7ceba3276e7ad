#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/levels/level2/chapter2.h"
#include "support/chapters.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

drive::DriverOptions InHouse(const Names& done, bool collectors = true) {
  drive::DriverOptions options = SavedAfter(CHAPTER_2, done, "rm_house");
  options.facts.collectors_edition = collectors;
  return options;
}

// From the first visit to the chiffonier's box: the motion behind the door, the desk and the first gear.
TEST(House, EverythingBeforeTheDialsIsDoneByPointer) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    Player player(InHouse({"opn_house", "get_gear1"}, collectors), "level2");
    player.Wait(2);
    player.Look("house-start");
    EXPECT_EQ(player.Room(), "rm_house");
    for (const char* step : {"see_motion_door", "get_wallamulet2", "get_chestpart1", "get_fireplacesign2"}) {
      SCOPED_TRACE(step);
      DoStep(player, step);
      EXPECT_TRUE(player.Done(step));
      // The gem is for the village's wall, and she says so: nothing in the house would take it.
      if (std::string_view(step) == "get_wallamulet2") {
        player.Settle();
        EXPECT_EQ(Shown(player), "bbt_chiffonier_wallamulet2");
      }
    }
    // The amulet's pieces go where the pointer brings them: each to its socket on the base.
    OpenZone(player, "zz_desk");
    player.DragTo("spr_desk_part2", {614, 489});
    player.Settle();
    player.DragTo("spr_desk_part1", {648, 451});
    player.Settle();
    EXPECT_TRUE(player.Done("use_deskpart_1") && player.Done("use_deskpart_2"));
    player.Click("obj_int_frame_subroom_button_zz_desk");
    player.Settle();
    // Tim's amulet, whole, is said to go to the wall's winged hollow.
    DoStep(player, "get_timsamulet");
    player.Settle();
    EXPECT_EQ(Shown(player), "bbt_desk_timsamulet");
    DoStep(player, "use_gear1");
    EXPECT_TRUE(player.Done("get_timsamulet") && player.Done("use_gear1"));
    EXPECT_EQ(player.Record("task_current").Text(), "room");
    EXPECT_THAT(player.Inventory(), Contains("inv_timsamulet"));
    EXPECT_THAT(player.Inventory(), Contains("inv_wallamulet2"));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The first step into the house says where to look next: the task of the village's door is done, and Tim's
// door is the next at once, not only once the shadow behind it has been seen; that shadow sets no second.
TEST(House, TheFirstVisitSaysWhereTimsRoomIs) {
  Player player(SavedBefore(CHAPTER_2, "opn_house", "rm_village"), "level2");
  player.Settle();
  DoStep(player, "opn_house");
  ASSERT_EQ(player.Room(), "rm_house");
  EXPECT_EQ(Shown(player), "bbt_house_first");
  EXPECT_EQ(player.Record("task_current").Text(), "room");
  player.Settle();
  DoStep(player, "see_motion_door");
  player.Settle();
  EXPECT_EQ(player.Record("task_current").Text(), "room");
  EXPECT_FALSE(player.Sees("obj_int_dialog_task")) << "no card for a task already set";
}

// The chiffonier's locked doors, pressed, say how many of the gears are still wanted, as its sockets do.
TEST(House, TheLockedDoorsCountTheGearsStillWanted) {
  struct Case {
    Names in;
    const char* said;
  };
  for (const Case& gears :
       {Case{{}, "bbt_chiffonier_use_gear1"}, Case{{"use_gear1"}, "bbt_chiffonier_use_gear2"},
        Case{{"use_gear1", "use_gear2"}, "bbt_chiffonier_use_gear3"}}) {
    SCOPED_TRACE(gears.said);
    Names done{"opn_house"};
    done.insert(done.end(), gears.in.begin(), gears.in.end());
    Player player(InHouse(done), "level2");
    player.Settle();
    OpenZone(player, "zz_chiffonier");
    EXPECT_EQ(RemarkOn(player, "spr_chiffonier_door1"), gears.said);
    EXPECT_EQ(RemarkOn(player, "obj_chiffonier_use_gears"), gears.said);
  }
}

// A gear let go over another gear's socket still goes to its own, and she says why, so that it is not seen as
// going astray; let go over its own, it only counts what is still wanted.
TEST(House, AGearLetGoOverAnothersSocketSaysItWentToItsOwn) {
  Player player(InHouse({"opn_house", "get_gear1", "get_gear3"}), "level2");
  player.Settle();
  OpenZone(player, "zz_chiffonier");
  ShowItem(player, "inv_gear1");
  EXPECT_EQ(Answer(player, [&] { player.Drag("inv_gear1", "spr_chiffonier_gear3"); }),
            "bbt_chiffonier_own_socket");
  EXPECT_TRUE(player.Done("use_gear1"));
  EXPECT_FALSE(player.Done("use_gear3"));
  ShowItem(player, "inv_gear3");
  EXPECT_EQ(Answer(player, [&] { player.Drag("inv_gear3", "spr_chiffonier_gear3"); }),
            "bbt_chiffonier_use_gear3");
  EXPECT_TRUE(player.Done("use_gear3"));
}

// The dials, and the view goes back to the chiffonier, open now.
TEST(House, TheDialsOpenTheChiffonier) {
  Player player(InHouse({"use_gear1", "use_gear2", "use_gear3"}), "level2");
  player.Wait(2);
  player.Click("gzz_house_chiffonier_box");
  player.Settle();
  Solve(player, "chiffonier");
  player.Settle();
  EXPECT_TRUE(player.Done("win_chiffonier"));
  EXPECT_THAT(player.Zones(), Contains("zz_chiffonier"));
  EXPECT_FALSE(player.Exists("gzz_house_chiffonier_box"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// From the fireplace to the demon's mark, walking to the village and back for what it gives: the fireplace,
// the box part, the last gears and the dials, then the plummets on the scales.
TEST(House, FromTheFireplaceToTheScalesAllIsDoneByPointer) {
  Player player(InHouse({"use_gear1", "get_gear3", "get_lockelement", "get_fireplacesign",
                         "get_fireplacesign2", "get_chestpart1", "use_darkaffairsemblem"}),
                "level2");
  player.Wait(2);
  player.Look("house-before-fireplace");
  const auto do_steps = [&player](const Names& steps) {
    for (const auto& step : steps) {
      SCOPED_TRACE(step);
      DoStep(player, step);
      EXPECT_TRUE(player.Done(step));
    }
  };
  // The lid's wooden sun, let go on the door's sun hollow, is told that the hollow wants a copper sign.
  EXPECT_EQ(RemarkOnDrop(player, "zz_fireplace", "inv_chestpart1", "obj_fireplace_use_fireplacesign"),
            "bbt_fireplace_use_fireplacesign_refuse_chestpart1");
  EXPECT_THAT(player.Inventory(), Contains("inv_chestpart1"));
  do_steps({"use_fireplacesign", "use_fireplacesign2", "clk_fireplace", "get_chestpart2"});
  // Chest part 2 is out, so the fireplace is empty only with plummet 2 gone too.
  EXPECT_TRUE(player.Exists("gzz_house_fireplace"));
  DoStep(player, "get_plummet2");
  EXPECT_FALSE(player.Exists("gzz_house_fireplace"));
  do_steps({"use_chestpart1", "use_chestpart2", "get_boxpart", "use_boxpart", "get_gear2", "use_gear2",
            "use_gear3"});
  player.Settle();
  player.Look("house-box-open");
  EXPECT_THAT(player.Zones(), Contains("zz_chiffonier_box"));
  do_steps({"win_chiffonier", "get_plummet1", "use_lockelement"});
  // The scepter that the handle frees is named as it is taken: its grip reads as a key's.
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_chiffonier_magicscepter");
  player.Look("house-box-weight");
  do_steps({"get_plummet3", "use_plummets"});
  player.Settle();
  player.Look("house-scales-weighed");
  do_steps({"get_demonsmark"});
  // The lock element took the scepter along.
  EXPECT_TRUE(player.Done("get_magicscepter"));
  EXPECT_THAT(player.Inventory(), Contains("inv_magicscepter"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_plummets")));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The weights come down into the pan they are dropped on, and lie there again in the room and after a load.
TEST(House, TheWeightsLieInThePanTheyAreDroppedOn) {
  for (const double side : {-1.0, 1.0}) {
    SCOPED_TRACE(side);
    Player player(SavedBefore(CHAPTER_2, "use_plummets", "rm_house"), "level2");
    OpenZone(player, "zz_scales");
    const Vec2 middle = player.Center("zz_scales");
    player.DragTo("inv_plummets", middle + Vec2{100 * side, 10});
    player.Settle();
    ASSERT_TRUE(player.Done("use_plummets"));
    const auto on_its_side = [&](const std::string& object, const std::string& of) {
      return (player.Center(object).x - player.Center(of).x) * side > 20;
    };
    EXPECT_TRUE(on_its_side("spr_scales_weights", "zz_scales"));
    player.Restart();
    EXPECT_TRUE(on_its_side("spr_house_scales_plummet1", "gzz_house_scales"));
    OpenZone(player, "zz_scales");
    EXPECT_TRUE(on_its_side("spr_scales_weights", "zz_scales"));
  }
}

// The test is where the pointer rests, on the frame or by the piece's own half. A piece let go anywhere else,
// on the drawer's socket, the note or past the frame, goes back to where it lay and says where it belongs.
// One taken up by a click, the hand still, is drawn lifted in front of the desk, not as it lay, and put down
// on nothing it lies as before, and stays.
TEST(House, DeskPiecesSeatOnlyNearTheirSocketAndGoBackOtherwise) {
  Player player(InHouse({"opn_house"}), "level2");
  player.Wait(2);
  OpenZone(player, "zz_desk");
  player.Settle();
  const Vec2 lies = player.Center("spr_desk_part1");
  // Piece 1's socket is at (648, 451) in the field.
  for (const Vec2 away : {Vec2{648 + 40, 451}, player.Center("obj_desk_use_boxpart"),
                          player.Center("spr_desk_paper"), Vec2{1010, 740}}) {
    player.DragTo("spr_desk_part1", away);
    player.Wait(1);
    EXPECT_FALSE(player.Done("use_deskpart_1"));
    EXPECT_EQ(player.Center("spr_desk_part1"), lies);
    EXPECT_EQ(Shown(player), "bbt_desk_part_missed");
  }
  const auto size = [&] {
    return player.Drive().Object("spr_desk_part1").Get("scale_x").Number().value_or(0);
  };
  const double lying = size();
  player.Click("spr_desk_part1");
  player.Wait(0.2);
  EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "spr_desk_part1");
  EXPECT_GT(size(), lying);
  player.Look("desk-shard-in-hand");
  player.ClickAt({1010, 740});
  player.Wait(1);
  EXPECT_EQ(size(), lying);
  player.Drive().Move({500, 300});
  player.Wait(0.5);
  EXPECT_EQ(player.Center("spr_desk_part1"), lies);
  EXPECT_FALSE(player.Done("use_deskpart_1"));

  player.DragTo("spr_desk_part1", {648 + 39, 451 - 39});
  player.Settle();
  EXPECT_TRUE(player.Done("use_deskpart_1"));
  EXPECT_FALSE(player.CanPress("spr_desk_part1"));
  // The other, let go on the frame over the half that the first now fills, still finds its own half.
  player.DragTo("spr_desk_part2", {654, 488});
  player.Settle();
  EXPECT_TRUE(player.Done("use_deskpart_2"));
  player.Restart();
  OpenZone(player, "zz_desk");
  player.Settle();
  EXPECT_FALSE(player.CanPress("spr_desk_part1"));
  EXPECT_TRUE(player.Done("use_deskpart_2"));
}

// Each gear socket is ringed in its own gear's metal. A gear let go over another's socket, empty or filled,
// is refused there with a word and goes back; over its own it goes in.
TEST(House, AGearIsTakenOnlyByTheSocketItIsDroppedOn) {
  Player player(InHouse({"opn_house", "get_gear1", "get_gear3"}), "level2");
  player.Wait(2);
  OpenZone(player, "zz_chiffonier");
  player.Settle();
  const auto drop = [&](const char* gear, const char* socket) {
    return AnswerToDrop(player, gear, player.Center(socket));
  };
  EXPECT_EQ(drop("inv_gear1", "spr_chiffonier_gear3"), "bbt_chiffonier_use_gears_wrong");
  EXPECT_EQ(drop("inv_gear1", "spr_chiffonier_gear2"), "bbt_chiffonier_use_gears_wrong");
  EXPECT_FALSE(player.Done("use_gear1"));
  EXPECT_THAT(player.Inventory(), Contains("inv_gear1"));
  drop("inv_gear1", "spr_chiffonier_gear1");
  player.Settle();
  EXPECT_TRUE(player.Done("use_gear1"));
  EXPECT_EQ(drop("inv_gear3", "spr_chiffonier_gear1"), "bbt_chiffonier_use_gears_wrong");
  EXPECT_FALSE(player.Done("use_gear3"));
  EXPECT_THAT(player.Inventory(), Contains("inv_gear3"));
  drop("inv_gear3", "spr_chiffonier_gear3");
  player.Settle();
  EXPECT_TRUE(player.Done("use_gear3"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The rug on the floor, the cobwebs up in the corners and the chair say what they are, and the way out over
// the rug still leads out.
TEST(House, TheRugTheCobwebsAndTheChairSayWhatTheyAre) {
  Player player(InHouse({"opn_house"}), "level2");
  player.Wait(2);
  player.Settle();
  for (const auto& [at, said] :
       {std::pair{Vec2{300, 640}, "bbt_house_rug"}, std::pair{Vec2{780, 660}, "bbt_house_rug"},
        std::pair{Vec2{-101, 70}, "bbt_house_cobwebs"}, std::pair{Vec2{1119, 100}, "bbt_house_cobwebs"},
        // The chair's seat, clear of the griffin's perch in the corner.
        std::pair{Vec2{23, 518}, "bbt_house_chair"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), said) << at.x << " " << at.y;
  }
  player.ClickAt({512, 610});
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_village");
}

// The desk, opened with both shards lying about, says at once where they go. A click, not only a drag, on the
// amulet's empty frame or on a shard says what they are for; the frame then says how many shards are still
// to come.
TEST(House, TheDeskFrameAndItsShardsAnswerAClick) {
  Player player(InHouse({"opn_house"}), "level2");
  player.Wait(2);
  OpenZone(player, "zz_desk");
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_desk_frame") << "as the desk opens";
  player.Click("spr_desk_part3");
  player.Wait(1);
  EXPECT_EQ(Shown(player), "bbt_desk_frame");
  player.ClickAt(player.Center("spr_desk_part1"));
  player.Wait(1);
  EXPECT_EQ(Shown(player), "bbt_desk_carry_part");
  player.ClickAt({648, 451});  // the click that carries it puts it down there
  player.Settle();
  ASSERT_TRUE(player.Done("use_deskpart_1"));
  EXPECT_EQ(Shown(player), "bbt_desk_frame_half")
      << "what was said of the shard in hand gives way, as it is seated, to what the frame still wants";
  player.Click("spr_desk_part3");
  player.Wait(1);
  EXPECT_EQ(Shown(player), "bbt_desk_frame_half");
}

// The scales say what they still lack, pressed or offered too few weights: their own pan cleared, then how
// many of the three are still to be found. The third lies in the fire box, whose latch gives, and says
// so, as the metal door above the grate opens.
TEST(House, TheScalesCountTheWeightsAndTheFireBoxSaysItIsFree) {
  struct Case {
    Names done;
    std::string pressed, offered;
  };
  const Case cases[] = {
      {{"opn_house"}, "bbt_scales_cluttered", ""},
      {{"get_chestpart1", "get_fireplacesign2"}, "bbt_scales_clear", ""},
      // Every weight is had only once the pan is clear.
      {{"get_plummet1"}, "bbt_scales_weights1", "bbt_scales_weights1"},
      {{"get_plummet1", "get_plummet3"}, "bbt_scales_weights2", "bbt_scales_weights2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    Player player(InHouse(c.done), "level2");
    player.Wait(2);
    player.Settle();
    OpenZone(player, "zz_scales");
    EXPECT_EQ(RemarkOn(player, "obj_scales_use_plummets"), c.pressed);
    if (c.offered.empty()) continue;
    ShowItem(player, "inv_plummets");
    EXPECT_EQ(Answer(player, [&] { player.Drag("inv_plummets", "obj_scales_use_plummets"); }), c.offered);
    EXPECT_FALSE(player.Done("use_plummets"));
    EXPECT_THAT(player.Inventory(), Contains("inv_plummets"));
  }
  Player player(InHouse({"get_fireplacesign", "get_fireplacesign2"}), "level2");
  player.Wait(2);
  player.Settle();
  DoStep(player, "use_fireplacesign");
  EXPECT_EQ(Answer(player, [&] { DoStep(player, "use_fireplacesign2"); }), "bbt_fireplace_firebox_free");
}

// Tim's door stays shut in its frame while the bars behind it are worked, and on the way back from them its
// leaf swings in on his room: at no moment is the frame empty.
TEST(House, TimsDoorSwingsOpenInItsFrame) {
  {
    Player player(InHouse({"use_doorsymbol", "see_motion_door"}), "level2");
    player.Settle();
    EXPECT_TRUE(player.Sees("spr_house_roomdoor_close"));
    EXPECT_TRUE(player.Sees("spr_house_door_frame"));
  }
  Player player(InHouse({"use_doorsymbol", "see_motion_door"}), "level2");
  Approach(player, "win_doorroom");
  // Each moment in the house from the puzzle's win on, as the way back comes to it.
  int swinging = 0;  // ticks
  player.on_tick = [&] {
    if (player.Room() != "rm_house" || !player.Done("win_doorroom")) return;
    EXPECT_TRUE(player.Sees("spr_house_door_frame"));
    const bool leaf = player.Sees("spr_house_door_leaf");
    EXPECT_TRUE(player.Sees("spr_house_roomdoor_close") || player.Sees("anm_house_open_door2"));
    EXPECT_TRUE(!leaf || player.Sees("anm_house_open_door2")) << "nothing behind the leaf";
    constexpr int HALFWAY = 50;
    if (leaf && ++swinging == HALFWAY) player.Look("house-door-swings");
  };
  Solve(player, "doorroom");
  player.Settle();
  player.on_tick = {};
  EXPECT_GT(swinging, 0) << "the door did not swing";
  EXPECT_FALSE(player.Exists("spr_house_roomdoor_close"));
  EXPECT_TRUE(player.CanPress("grm_house_timsroom"));
  player.Restart();
  EXPECT_FALSE(player.Exists("spr_house_roomdoor_close"));
  EXPECT_TRUE(player.Sees("anm_house_open_door2"));
}

// A continued game sets up each room as it is entered, so the house shows its door to Tim's room shut until
// then: the walk there goes by the way into Tim's room, through the village's door, and the door is open.
TEST(House, AfterAContinueTheWayToTimsRoomLeadsThroughTheOpenDoor) {
  Player player(InHouse({"use_doorsymbol", "win_doorroom", "opn_timsroom", "see_motion_door"}), "level2");
  player.Wait(4);
  GoTo(player, "rm_village");
  player.Click("obj_int_button_menu");
  player.Settle();
  player.Click("dialog_options_button_left");
  player.Wait(2);
  player.Click("menu_but_play");
  player.Wait(1);
  player.Click("btn_dialog_playchoice_std_button_play");
  player.Wait(2);
  ASSERT_EQ(player.Room(), "rm_village");
  GoTo(player, "rm_timsroom");
  EXPECT_EQ(player.Room(), "rm_timsroom");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
