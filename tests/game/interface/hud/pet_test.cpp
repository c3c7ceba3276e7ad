#include "engine/pointer.h"
#include "game/interface/hud/hud_fixture.h"
#include "game/interface/int_pet.h"

namespace game {
namespace {

constexpr char GRIFON[] = "obj_grifon_clk_normal";

class PetTest : public HudTest {
 protected:
  void SetUp() override { Start(); }
  bool Remarked() { return driver->Audio().TimesPlayed("aud_wrongapply3") > 0; }
  bool AtRest() {
    return Get("anm_grifon_static_normal")->visible && driver->Point(GRIFON) && !Hud<Pet>().IsGetPet() &&
           driver->GetEngine().pointer.Dragged().empty();
  }
};

TEST_F(PetTest, StaysInTheHandOverAGateAndThenActsAndReturns) {
  Drag(GRIFON, GATE);
  Wait(1);
  EXPECT_TRUE(Hud<Pet>().IsGetPet());
  Hud<Pet>().PetSignal();
  EXPECT_EQ(driver->Audio().TimesPlayed("aud_pet_signals"), 0);

  ClickAt(PLACE);
  Wait(2);
  EXPECT_THAT(story.used, testing::ElementsAre("pet"));
  EXPECT_TRUE(AtRest());
}

TEST_F(PetTest, RefusesAWrongPlaceButGoesBackToItsPerchWithoutAWord) {
  Click(GRIFON);
  ClickAt(Get(GRIFON).ScreenPos());
  Wait(1);
  EXPECT_FALSE(Remarked());
  EXPECT_TRUE(AtRest());

  Drag(GRIFON, NOWHERE);
  Wait(1);
  EXPECT_TRUE(Remarked());
  EXPECT_TRUE(AtRest());
}

// Carried, the griffin is in the hand alone: its seat shows only that it is empty, so the token over it is
// never read as the griffin still sitting there; set down, it sits there again.
TEST_F(PetTest, ACarriedPetLeavesItsSeatEmpty) {
  const auto seat_shows = [this] {
    std::vector<std::string> shown;
    for (const char* act : {"static", "ready", "ready2", "use", "return", "cancel", "signal"}) {
      const std::string name = std::string("anm_grifon_") + act + "_normal";
      if (Get(name)->visible) shown.push_back(name);
    }
    return shown;
  };
  Click(GRIFON);
  Wait(1);
  ASSERT_TRUE(Hud<Pet>().IsGetPet());
  EXPECT_TRUE(Get("spr_grifon_cursor")->visible);
  EXPECT_THAT(seat_shows(), testing::ElementsAre("anm_grifon_ready2_normal"));
  EXPECT_THAT(Get("anm_grifon_ready2_normal")->res, testing::EndsWith("resources/pet/grifon_away"));

  Drag(GRIFON, NOWHERE);
  Wait(1);
  EXPECT_FALSE(Get("spr_grifon_cursor")->visible);
  EXPECT_THAT(seat_shows(), testing::ElementsAre("anm_grifon_static_normal"));
}

// It calls to be taken along, so a drag while it calls carries it; while it comes back it takes no press,
// and a return cut short gives the panel its input back.
TEST_F(PetTest, ACallingPetIsCarriedAtOnceAndAReturnCutShortGivesItsInputBack) {
  Hud<Pet>().PetSignal();
  ASSERT_TRUE(driver->Point(GRIFON));
  Drag(GRIFON, PLACE);
  Wait(2);
  EXPECT_THAT(story.used, testing::ElementsAre("pet"));

  Hud<Pet>().PetReturn();
  EXPECT_FALSE(driver->Point(GRIFON));
  Hud<Pet>().SetStyle(PetKind::GRIFON, PetStyle::NORMAL);
  EXPECT_TRUE(AtRest());
}

TEST_F(PetTest, ATrappedPetCannotBeCarried) {
  Hud<Pet>().AddPet(PetKind::CAT, PetStyle::LOCK);
  EXPECT_FALSE(driver->Point(GRIFON));
  Drag("obj_cat_clk_lock", PLACE);
  Wait(2);
  EXPECT_THAT(story.used, testing::IsEmpty());
}

}  // namespace
}  // namespace game
