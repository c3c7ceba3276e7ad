// The room switcher and the zoom zones.
#include "engine/log.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_fixture.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/item_drops.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the room switcher and the zoom zones, by clicks and by direct calls, and checks the order
// in which places are told that they open and close. Each test starts in rm_hall of a new game
// with an empty journal. Click waits until everything has come to rest, while Press returns at
// once, so tests that look into the middle of a transition use Press and short waits. What is
// listed as current, what is drawn and what can be pressed change at different moments, and the
// tests compare them.
class NavigationTest : public KernelTest {
 protected:
  void SetUp() override {
    StartNewGame();
    journal.clear();
  }

  const Names& Zones() { return Running().zoom_zones.GetListSubRoom(); }
  bool Locked() { return driver->State().Get("locked").IsSet(); }
};

TEST_F(NavigationTest, RoomsSwitchThroughBlackAndSaveThere) {
  driver->Press(*driver->Point("obj_hall_yard"));
  // At 0.2 seconds the switch is only half done: the switcher already names rm_yard, while the
  // state still gives rm_hall under a black that is nearly full.
  driver->Wait(0.2);
  EXPECT_EQ(State("room"), "rm_hall");
  EXPECT_EQ(Running().room_switcher.GetCurrentRoom(), "rm_yard");
  EXPECT_GT(Get("spr_room_black_screen")->alpha, 0.7);
  EXPECT_TRUE(Locked());

  driver->Wait(0.1);
  Value saved = Stored();
  // By 0.3 seconds the new room is on disk although nothing in it can be pressed yet, so closing
  // the game now would lead back to the yard.
  EXPECT_EQ(StoryOf(saved).Get("currentroom").Text(), "rm_yard");
  EXPECT_FALSE(driver->Point("obj_yard_hall"));

  Settle();
  EXPECT_THAT(journal, ElementsAre("rm_hall PreClose", "rm_hall Close", "rm_yard PreOpen", "rm_yard Open"));
  EXPECT_FALSE(Locked() || Get("rm_hall").InTree());
}

TEST_F(NavigationTest, TheHudTakesNoPressWhileRoomsSwitch) {
  driver->Press(*driver->Point("obj_hall_yard"));
  driver->Wait(0.4);
  EXPECT_FALSE(driver->Point("int_button_menu"));
  Settle();
  EXPECT_TRUE(driver->Point("int_button_menu"));
}

TEST_F(NavigationTest, OnlyTheNewestOfTwoSwitchesIsShown) {
  Running().room_switcher.GotoRoom("rm_yard");
  driver->Wait(0.1);
  Running().room_switcher.GotoRoomUnsaved("rm_credits");
  Settle();
  // The hall is told PreClose for both switches but Close only once, and the yard is told nothing,
  // because the second switch overtook it.
  EXPECT_THAT(journal, ElementsAre("rm_hall PreClose", "rm_hall PreClose", "rm_hall Close",
                                   "rm_credits PreOpen", "rm_credits Open"));
  // The unsaved switch shows rm_credits without replacing the current room that the first switch
  // set.
  EXPECT_EQ(Running().room_switcher.GetCurrentRoom(), "rm_yard");
}

// A way to a room that the level lacks is reported, and the player stays where she is rather than in the
// dark.
TEST_F(NavigationTest, AWayToAMissingRoomLeadsNowhere) {
  Running().room_switcher.GotoRoom("rm_nowhere");
  Settle();
  EXPECT_EQ(Running().room_switcher.GetCurrentRoom(), "rm_hall");
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(Running().engine.log.Misses(), ElementsAre("room rm_nowhere"));
  Value saved = Stored();
  EXPECT_NE(StoryOf(saved).Get("currentroom").Text(), "rm_nowhere");
  driver = nullptr;  // the miss is this test's own
}

TEST_F(NavigationTest, ZonesStackAndAPressOutsideClosesOnlyTheTopOne) {
  Click("obj_hall_desk");
  // The key's point is read while the desk is on top, because Point gives nothing for an object
  // that cannot be pressed.
  const Vec2 key = *driver->Point("obj_desk_key");
  Click("obj_desk_drawer");
  EXPECT_THAT(Zones(), ElementsAre("zz_desk", "zz_drawer"));

  // The press closes the drawer and is not passed on to the key below: the journal at the end
  // holds no get_key.
  ClickAt(key);
  EXPECT_THAT(Zones(), ElementsAre("zz_desk"));
  EXPECT_DOUBLE_EQ(Get("spr_subroom_black_screen")->alpha, 0.8);
  EXPECT_FALSE(Get("rm_hall")->active);

  driver->Press(OUTSIDE_ZONES);
  // The list is empty as soon as the press is made, but the desk has only had its PreClose, and
  // input stays locked until it has zoomed out.
  EXPECT_THAT(Zones(), IsEmpty());
  EXPECT_EQ(journal.back(), "zz_desk PreClose");
  EXPECT_TRUE(Locked());

  Settle();
  EXPECT_THAT(journal,
              ElementsAre("zz_desk PreOpen", "zz_desk Open", "zz_drawer PreOpen", "zz_drawer Open",
                          "zz_drawer PreClose", "zz_drawer Close", "zz_desk PreClose", "zz_desk Close"));
  EXPECT_TRUE(Get("rm_hall")->active && driver->Point("obj_hall_desk"));
}

// A close-up is whole or gone in every frame as it zooms in and out: drawn half clear, large or small, it
// read as a frame left behind over the room. It goes before it has shrunk to nothing.
TEST_F(NavigationTest, AZoomingZoneIsWholeOrGone) {
  const Object zone = Get("zz_desk");
  const auto watch = [&](const char* way) {
    bool left_early = false;
    for (int tick = 0; tick < 60 && zone.InTree(); ++tick) {
      // One engine step at a time, so that no frame goes unchecked. The loop ends when the zone
      // leaves the tree, or after 60 steps.
      driver->Wait(engine::Engine::STEP);
      if (zone->alpha > 0 && zone->alpha < 1) ADD_FAILURE() << way << " at alpha " << zone->alpha;
      // Notes whether the zone was fully clear while still above a tenth of its width, which is
      // what going early means here.
      left_early = left_early || (zone->alpha == 0 && zone->scale.x > 0.1);
    }
    return left_early;
  };
  // The player's own click is used because the fixture's Click would wait until the zoom was over.
  player->Click("obj_hall_desk");
  watch("opening");
  Settle();
  Running().zoom_zones.CloseSubRoom();
  EXPECT_TRUE(watch("closing")) << "it shrank to nothing";
}

TEST_F(NavigationTest, ClosingAllGoesFromTheTopDown) {
  Click("obj_hall_desk");
  Click("obj_desk_drawer");
  journal.clear();
  Running().zoom_zones.CloseSubRoomAll();
  Settle();
  // Every open zone gets its PreClose, the top one first, before any of them is told Close.
  EXPECT_THAT(journal,
              ElementsAre("zz_drawer PreClose", "zz_desk PreClose", "zz_drawer Close", "zz_desk Close"));
  EXPECT_TRUE(driver->Point("obj_hall_desk"));
}

TEST_F(NavigationTest, AZoneOpenedWhileOneZoomsOutStaysOpen) {
  // The zone opened during the zoom out is once the closing one itself and once another.
  for (const std::string next : {"zz_desk", "zz_drawer"}) {
    Click("obj_hall_desk");
    Running().zoom_zones.CloseSubRoom();
    Running().zoom_zones.GotoSubRoom(next);
    Settle();
    EXPECT_THAT(Zones(), ElementsAre(next));
    // Closing the zone by its frame button also leaves the hall free for the next round.
    Click("obj_int_frame_subroom_button_" + next);
    EXPECT_THAT(Zones(), IsEmpty());
  }
}

TEST_F(NavigationTest, ADropCountsOnlyWhereThePlayerIs) {
  const auto takes = [this](DropPlace place) {
    // The target follows the place: a way in the hall while no zone is open, the key on the desk
    // otherwise. A refusal is then due to the place and not to a hidden target.
    const std::string target = Zones().empty() ? "obj_hall_yard" : "obj_desk_key";
    return Running().item_drops.ApplyObj(target, target, place);
  };
  EXPECT_TRUE(takes(DropPlace::ROOM));
  EXPECT_FALSE(takes(DropPlace::ZONE));
  driver->Press(*driver->Point("obj_hall_desk"));
  // While the desk is still zooming in, not even ANYWHERE is accepted.
  EXPECT_FALSE(takes(DropPlace::ANYWHERE));
  Settle();
  EXPECT_FALSE(takes(DropPlace::ROOM));
  EXPECT_TRUE(takes(DropPlace::ZONE));
}

}  // namespace
}  // namespace game
