/*
 * Checks how objects fly between places on the screen: where they hang on the way, where they land
 * and which flights call back.
 */
#include "engine/scene_fixture.h"

namespace engine {
namespace {

using FlightsTest = SceneFixture;

TEST_F(FlightsTest, AFlightLiftsItsObjectUnchangedAndTracksItsTarget) {
  Group("zone").SetPos({100, 100}).SetScale(2);
  const Object key = Tile("key", {10, 0}, "zone");
  const Object slot = Group("slot", WIDGET_ROOT).SetPos({500, 700}).SetScale(0).MoveTo({900, 700}, 0.3);
  const auto before = key.ScreenBounds();
  flights.FlyTo("key", "slot", Note("landed"), true);
  EXPECT_EQ(key.Parent(), FLIGHT_LAYER);
  EXPECT_EQ(key.ScreenBounds(), before);
  // The key already hangs under FLIGHT_LAYER, so deleting its old parent does not take it along.
  scene["zone"].Delete();
  Wait(0.3);
  EXPECT_EQ(TakeNotes(), Names{});
  Wait(1);
  EXPECT_EQ(TakeNotes(), Names{"landed"});
  // The slot was at 500 700 at takeoff, so only a flight that follows its target ends at 900 700.
  EXPECT_THAT(key.ScreenPos(), IsAt(900, 700));
  EXPECT_THAT(slot->scale, IsAt(1, 1));
}

TEST_F(FlightsTest, AReturnFlightEndsUnderItsHome) {
  Group("slot").SetPos({500, 700}).SetScale(2);
  const Object key = Tile("key");
  flights.FlyBack("key", "slot", 0.8, {});
  Wait(1);
  EXPECT_EQ(key.Parent(), "slot");
  EXPECT_THAT(key->pos, IsAt(0, 0));
  // The scale is local: under a slot of scale 2 it is not divided to 0.4.
  EXPECT_THAT(key->scale, IsAt(0.8, 0.8));
}

TEST_F(FlightsTest, OnlyAStoppedOrReplacedFlightFailsToCallBack) {
  for (const char* name : {"slot", "lost_target", "deleted", "stopped", "replaced"}) Tile(name);
  flights.FlyTo("lost_target", "slot", [&] { Note("lost_target")(), flights.Stop("stopped"); });
  for (const char* name : {"deleted", "stopped", "replaced"}) flights.FlyTo(name, "slot", Note(name));
  flights.FlyTo("replaced", "slot", Note("replacement"));
  scene.Delete({"slot", "deleted"});
  Wait(2);
  // The callback of lost_target stops "stopped" before that one has called back.
  EXPECT_EQ(TakeNotes(), (Names{"lost_target", "deleted", "replacement"}));
}

}  // namespace
}  // namespace engine
