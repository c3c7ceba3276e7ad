#include <algorithm>

#include "engine/pointer.h"
#include "engine/random.h"
#include "game/interface/frame/int_blackbartext.h"
#include "game/interface/hud/hud_fixture.h"
#include "game/interface/int_inventory.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/profile.h"
#include "game/services/locks.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InventoryTest : public HudTest {
 protected:
  void SetUp() override { Start(); }
  Inventory& Bar() { return Hud<Inventory>(); }

  void Take(int count) {
    for (int n = 1; n <= count; ++n) Click(Format("spr_{}", n));
    Wait(2);
  }

  // The items that a press can reach, from the left, each exactly in its slot and at its size.
  Names InSlots() {
    Names items;
    for (const std::string& item : Bar().Items()) {
      if (!driver->Point(item)) continue;
      const Vec2 slot = Get(Format("spr_int_inventory_slot{}", items.size() + 1)).ScreenPos();
      EXPECT_LT((Get(item).ScreenPos() - slot).Length(), 1e-6) << item;
      EXPECT_NEAR(Get(item).ToScreen().x_axis.Length(), 0.8, 1e-6) << item;
      items.push_back(item);
    }
    return items;
  }

  Names Window();

  void ExpectNothingInTheAir() {
    EXPECT_FALSE(Bar().Flying());
    EXPECT_FALSE(Bar().Dragged());
    EXPECT_EQ(driver->GetEngine().pointer.Dragged(), "");
    EXPECT_THAT(Get(engine::FLIGHT_LAYER).Children(), IsEmpty());
  }
};

TEST_F(InventoryTest, OverlappingPickUpsOfOneItemEachFlyAndStack) {
  Click("spr_1");
  Wait(0.1);
  Click("spr_1_twin");
  Wait(0.4);
  EXPECT_EQ(Get(engine::FLIGHT_LAYER).Children().size(), 2u);
  for (const std::string& flight : Get(engine::FLIGHT_LAYER).Children()) {
    EXPECT_THAT(Get(flight).Children(), testing::Contains(testing::StartsWith("inv_1_morph")));
  }
  Wait(2);
  ExpectNothingInTheAir();
  EXPECT_THAT(InSlots(), ElementsAre("inv_1"));
  EXPECT_EQ(Bar().Count("inv_1"), 2);
  EXPECT_FALSE(Get("spr_1").Exists() || Get("spr_1_twin").Exists());
}

// What lies in each slot of the window, "" for an empty one. Items sit exactly in their slots.
Names InventoryTest::Window() {
  Names window(5);
  for (const std::string& item : Bar().Items()) {
    if (!driver->Point(item)) continue;
    for (std::size_t slot = 0; slot < window.size(); ++slot) {
      const Vec2 at = Get(Format("spr_int_inventory_slot{}", slot + 1)).ScreenPos();
      if ((Get(item).ScreenPos() - at).Length() < 1e-6) window[slot] = item;
    }
  }
  return window;
}

// Between a look at the bar and the next press on it, nothing there moves by itself: not as an item comes
// in, nor as one is used, wherever the hand is. A new item takes the first empty slot in view, or else lies
// beyond the right arrow, which glows until the bar has shown it; only the arrows move the bar, and close
// its gaps as they do.
TEST_F(InventoryTest, OnlyTheArrowsMoveTheBar) {
  // A waiting arrow glows and wears its badge; an idle one has neither.
  const auto glows = [this](const char* side) {
    const bool glow = Get(Format("spr_int_inventory_arrow_{}_new", side)).Animating(engine::Track::ALPHA);
    EXPECT_EQ(Get(Format("spr_int_inventory_arrow_{}_badge", side))->visible, glow) << side;
    return glow;
  };
  Take(5);
  EXPECT_FALSE(glows("right"));
  Click("spr_6");
  Wait(0.2);  // on its way, nothing in view has moved
  EXPECT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_3", "inv_4", "inv_5"));
  Wait(2);
  EXPECT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_3", "inv_4", "inv_5"));
  EXPECT_TRUE(glows("right"));
  EXPECT_FALSE(glows("left"));
  // It ebbs and swells, but a look at any moment finds it lit: caught at its lowest, it must not read as out,
  // and the badge beside it does not pulse at all.
  double dimmest = 1;
  for (int look = 0; look < 30; ++look) {
    Wait(0.05);
    dimmest = std::min(dimmest, Get("spr_int_inventory_arrow_right_new")->alpha);
    const auto badge = Get("spr_int_inventory_arrow_right_badge");
    EXPECT_TRUE(badge->visible && badge->alpha == 1 && badge->scale == (Vec2{1, 1})) << "at look " << look;
  }
  EXPECT_GE(dimmest, 0.5);

  // Used with the hand far from the bar, or taken while it rests there, an item leaves its slot empty.
  Drag("inv_2", PLACE);
  Wait(2);
  EXPECT_THAT(Window(), ElementsAre("inv_1", "", "inv_3", "inv_4", "inv_5"));
  driver->Move(PointOn("inv_4"));
  Bar().DeleteObject("inv_3");
  driver->Move(NOWHERE);
  Wait(2);
  EXPECT_THAT(Window(), ElementsAre("inv_1", "", "", "inv_4", "inv_5"));
  // What comes next fills the first gap, and the bar stays.
  Click("spr_2_twin");
  Wait(2);
  EXPECT_THAT(Window(), ElementsAre("inv_1", "inv_2", "", "inv_4", "inv_5"));
  EXPECT_TRUE(glows("right"));

  // The arrow closes the gap as it moves the bar, and the glow goes once the item is in view.
  Click("obj_int_inventory_btn_right");
  Wait(1);
  EXPECT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_4", "inv_5", "inv_6"));
  EXPECT_FALSE(glows("right"));
  EXPECT_FALSE(driver->Point("obj_int_inventory_btn_left") || driver->Point("obj_int_inventory_btn_right"));
  EXPECT_THAT(story.used, ElementsAre("inv_2"));
}

// Each press of an arrow moves the bar, one while it still slides from the last too.
TEST_F(InventoryTest, EveryPressOfAnArrowMovesTheBar) {
  Take(7);
  ASSERT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_3", "inv_4", "inv_5"));
  Click("obj_int_inventory_btn_right");
  Wait(0.1);
  Click("obj_int_inventory_btn_right");
  Wait(1);
  EXPECT_THAT(Window(), ElementsAre("inv_3", "inv_4", "inv_5", "inv_6", "inv_7"));
}

// Put on another item that does not take it, an item says so and flies home; put back on the bar, it only
// goes home.
TEST_F(InventoryTest, AnItemDroppedOnAnotherSaysTheyDoNotGoTogether) {
  Take(3);
  const auto remark = [this] { return Hud<BlackBarText>().Shown(); };
  Drag("inv_1", Get("inv_3").ScreenPos());
  Wait(1);
  EXPECT_EQ(remark(), "bbt_refuse_together");
  Running().interface.HideRemark();
  Wait(1);
  Drag("inv_2", Get("spr_int_inventory_slot5").ScreenPos());
  Wait(1);
  EXPECT_EQ(remark(), "");
  ExpectNothingInTheAir();
  EXPECT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_3", "", ""));
}

// Used at the end of a bar scrolled to the right, the last items leave the window empty but for one: what
// lay out of view on the left comes back, as nothing in view is left for the hand to aim at.
TEST_F(InventoryTest, AWindowUsedUpShowsWhatLayLeftOfIt) {
  Take(6);
  Click("obj_int_inventory_btn_right");
  Wait(1);
  ASSERT_THAT(Window(), ElementsAre("inv_2", "inv_3", "inv_4", "inv_5", "inv_6"));
  for (const char* item : {"inv_6", "inv_5", "inv_4", "inv_3", "inv_2"}) {
    Drag(item, PLACE);
    Wait(1);
  }
  EXPECT_THAT(Window(), ElementsAre("inv_1", "", "", "", ""));
  EXPECT_FALSE(driver->Point("obj_int_inventory_btn_left") || driver->Point("obj_int_inventory_btn_right"));
}

// A combination's result lands where the item it was made from lay, not at the end of the bar.
TEST_F(InventoryTest, WhatAnItemBecomesTakesItsSlot) {
  Take(3);
  Bar().ReplaceObject("inv_2", "inv_4", "spr_4");
  Wait(2);
  ExpectNothingInTheAir();
  EXPECT_THAT(InSlots(), ElementsAre("inv_1", "inv_4", "inv_3"));
  EXPECT_FALSE(Get("spr_4").Exists());
}

// Also between slots that used items left empty: it does not take the first empty one instead.
TEST_F(InventoryTest, WhatAnItemBecomesTakesItsSlotBetweenGaps) {
  Take(4);
  for (const char* used : {"inv_3", "inv_1"}) {
    Drag(used, PLACE);
    Wait(1);
  }
  ASSERT_THAT(Window(), ElementsAre("", "inv_2", "", "inv_4", ""));
  Bar().ReplaceObject("inv_2", "inv_7", "spr_7");
  Wait(2);
  EXPECT_THAT(Window(), ElementsAre("", "inv_7", "", "inv_4", ""));
}

// Nor does the bar close up over that slot, with the hand away and items out of view.
TEST_F(InventoryTest, WhatAnItemBecomesTakesItsSlotWithItemsOutOfView) {
  Take(6);
  driver->Move(NOWHERE);
  ASSERT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_3", "inv_4", "inv_5"));
  Bar().ReplaceObject("inv_4", "inv_7", "spr_7");
  Wait(2);
  EXPECT_THAT(Window(), ElementsAre("inv_1", "inv_2", "inv_3", "inv_7", "inv_5"));
}

TEST_F(InventoryTest, HeldOrClickedAnItemIsUsedWhereItFitsAndElseFliesBack) {
  Take(3);
  Drag("inv_1", PLACE);
  Wait(1);
  Click("inv_2");
  Wait(1);
  ClickAt(PLACE);
  Wait(1);
  EXPECT_THAT(story.used, ElementsAre("inv_1", "inv_2"));

  Drag("inv_3", NOWHERE);
  Wait(0.1);
  ClickAt(Get("inv_3").ScreenPos());  // it cannot be caught on its way
  Wait(1);
  ExpectNothingInTheAir();
  EXPECT_THAT(Window(), ElementsAre("", "", "inv_3", "", ""));
}

// Used, or refused and flown back.
TEST_F(InventoryTest, AnItemsNameLeavesWithIt) {
  Take(2);
  for (const auto& [item, target] : {std::pair{"inv_1", PLACE}, std::pair{"inv_2", NOWHERE}}) {
    Running().interface.PopupShow("pop_inv_saw");
    Drag(item, target);
    Wait(1);
    EXPECT_FALSE(Get("obj_int_popup_impl")->visible) << item;
  }
}

// A click that a lock took was meant for what lies below once the lock is over: it gets there while that is
// still there to take it, wherever the hand went meanwhile, unless the lock went on far longer.
TEST_F(InventoryTest, AClickTakenByALockReachesWhatLiesBelowOnceItEnds) {
  const struct {
    const char* thing;
    double locked_for;
    bool stays;
    bool taken;
  } cases[] = {{"spr_1", 0.5, true, true}, {"spr_2", 2, false, true}, {"spr_3", 5, true, false}};
  for (const auto& [thing, locked_for, stays, taken] : cases) {
    SCOPED_TRACE(thing);
    const Vec2 at = PointOn(thing);
    Running().locks.Lock(true);
    ClickAt(at);
    if (!stays) driver->Move(NOWHERE);
    Wait(locked_for);
    EXPECT_TRUE(Get(thing).Exists()) << "taken under the lock";
    Running().locks.Lock(false);
    Wait(2);
    EXPECT_EQ(!Get(thing).Exists(), taken);
  }
  ExpectNothingInTheAir();
}

// Two clicks in quick succession under one lock each reach their own thing.
TEST_F(InventoryTest, TwoClicksUnderALockBothCount) {
  const Vec2 first = PointOn("spr_4");
  const Vec2 second = PointOn("spr_5");
  Running().locks.Lock(true);
  ClickAt(first);
  Wait(0.1);
  ClickAt(second);
  Wait(0.5);
  Running().locks.Lock(false);
  Wait(3);
  EXPECT_FALSE(Get("spr_4").Exists());
  EXPECT_FALSE(Get("spr_5").Exists());
  ExpectNothingInTheAir();
}

TEST_F(InventoryTest, ADropUnderALockUsesNothing) {
  Take(1);
  Click("inv_1");
  Running().locks.Lock(true);
  ClickAt(PLACE);
  Running().locks.Lock(false);
  Wait(1);
  EXPECT_THAT(story.used, IsEmpty());
  EXPECT_THAT(InSlots(), ElementsAre("inv_1"));
}

TEST_F(InventoryTest, AnItemCanBeTakenAwayFlyingInCarriedOrFlyingBack) {
  Take(2);
  Click("spr_3");
  Wait(0.4);
  Bar().DeleteObject("inv_3");

  Drag("inv_1", NOWHERE);
  Bar().DeleteObject("inv_1");
  Wait(0.5);

  Click("inv_2");
  driver->Move(PLACE);
  Bar().DeleteObject("inv_2");
  Wait(2);
  ExpectNothingInTheAir();
  EXPECT_THAT(story.used, IsEmpty());

  Click("spr_2_twin");
  Wait(2);
  Drag("inv_2", PLACE);
  EXPECT_THAT(story.used, ElementsAre("inv_2"));
}

TEST_F(InventoryTest, AutoHideShutsTheBarWhenNothingHoldsIt) {
  Click("obj_int_button_lock");
  Wait(1);
  EXPECT_TRUE(Running().profile.InventoryAutohide());
  EXPECT_FALSE(Bar().IsOpen());

  Click("spr_1");
  Click("spr_2");
  Wait(0.6);
  EXPECT_TRUE(Bar().IsOpen());
  Wait(2);
  EXPECT_FALSE(Bar().IsOpen());

  Click("spr_int_inventory_over");
  Wait(1);
  const Vec2 first = Get("inv_1").ScreenPos();
  for (const double x : {0, 48, 95}) {  // over the gap between two items
    driver->Move(first + Vec2{x, 0});
    Wait(0.5);
  }
  Running().interface.InventoryOpen();  // as a hint does
  Wait(0.5);
  Click("inv_2");
  Wait(15);
  EXPECT_TRUE(Bar().IsOpen());
  ClickAt(NOWHERE);
  Wait(1.5);
  EXPECT_FALSE(Bar().IsOpen());
}

TEST_F(InventoryTest, NoFlurryOfInputLosesAnItemOrMovesItOffItsSlot) {
  Take(6);
  engine::Random random(7);
  for (int i = 0; i < 3000; ++i) {
    const Vec2 at = random.Int(0, 3) ? Vec2{random.Real(270, 750), random.Real(680, 760)} : NOWHERE;
    switch (random.Int(0, 4)) {
      case 0: driver->Press(at); break;
      case 1: driver->Release(at); break;
      case 2: driver->Move(at); break;
      case 3: Bar().ShowObject(Format("inv_{}", random.Int(1, 6))); break;
      default: Wait(random.Real(0, 0.25));
    }
  }
  ClickAt(NOWHERE);
  Bar().ShowObject("inv_1");
  Wait(2);
  ExpectNothingInTheAir();
  EXPECT_THAT(InSlots(), ElementsAre("inv_1", "inv_2", "inv_3", "inv_4", "inv_5"));
}

// A click leaves an item in the hand; the HUD's buttons still answer the next press, which uses nothing:
// the bar's own lock as well as the map.
TEST_F(InventoryTest, AButtonOfTheHudPressedWithAnItemInTheHandIsAPressOnTheButton) {
  Take(1);
  int maps = 0;
  const auto heard = Running().engine.bus.Subscribe<EventButtonMapClick>([&](const auto&) { ++maps; });
  Click("inv_1");
  Click("obj_int_button_lock");
  Wait(1);
  EXPECT_TRUE(Running().profile.InventoryAutohide());
  Click("spr_int_inventory_over");
  Wait(1);
  Click("inv_1");
  Click("spr_int_button_map_button");
  Wait(1);
  EXPECT_EQ(maps, 1);
  EXPECT_THAT(story.used, IsEmpty());
  ExpectNothingInTheAir();
}

TEST_F(InventoryTest, ACompositeItemOpensItsPanelWhichEveryControlCloses) {
  Click("spr_7");
  Wait(2);
  for (const char* control : {"spr_int_deploy_inv_close", "spr_int_deploy_inv_back", "inv_7"}) {
    SCOPED_TRACE(control);
    Click("inv_7");
    EXPECT_EQ(Running().interface.GetCurrentInv(), "");
    Wait(1);
    ClickAt({512, 350});  // a miss inside the frame
    EXPECT_EQ(Running().interface.GetCurrentInv(), "deploy_inv_7");
    control == std::string("spr_int_deploy_inv_back") ? ClickAt(NOWHERE) : Click(control);
    Wait(1);
    EXPECT_FALSE(Running().interface.TopModal());
    EXPECT_EQ(Get("deploy_inv_7").Parent(), "test_inv_hub");
  }
  ExpectNothingInTheAir();
}

// Pressed while what the close-up plays holds the input, as a part fits, its close button closes it once the
// play ends, however long that takes and wherever the hand went meanwhile.
TEST_F(InventoryTest, ACompositeItemsCloseButtonPressedWhileItPlaysClosesIt) {
  Click("spr_7");
  Wait(2);
  Click("inv_7");
  Wait(1);
  ASSERT_EQ(Running().interface.GetCurrentInv(), "deploy_inv_7");
  const Vec2 close = PointOn("spr_int_deploy_inv_close");
  Running().locks.Lock(true);
  ClickAt(close);
  driver->Move(NOWHERE);
  Wait(3);
  EXPECT_EQ(Running().interface.GetCurrentInv(), "deploy_inv_7") << "closed under the lock";
  Running().locks.Lock(false);
  Wait(1);
  EXPECT_FALSE(Running().interface.TopModal());
}

TEST_F(InventoryTest, ACompositeItemsCloseButtonStandsAtItsPlaceInEachWidth) {
  Click("spr_7");
  Wait(2);
  Click("inv_7");
  Wait(1);
  for (const auto& [wide, x] : {std::pair{true, 610.0}, {false, 440.0}, {true, 610.0}}) {
    driver->GetEngine().SetWidescreen(wide);
    EXPECT_EQ(Get("spr_int_deploy_inv_close")->pos.x, x) << (wide ? "wide" : "narrow");
  }
}

}  // namespace
}  // namespace game
