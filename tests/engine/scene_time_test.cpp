/*
 * Runs a scene through simulated time and checks what its tracks, timers, sequences, subtitles and
 * particles have done by a given tick. Wait and Tick move the time on, and the state is read
 * between them. Callbacks made by Note leave a name behind; TakeNotes hands over the names in
 * order and empties the list, which shows order, repetition and silence alike.
 */
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/scene_fixture.h"

namespace engine {
namespace {

class SceneTimeTest : public SceneFixture {
 protected:
  Object Timer(std::string name) { return scene.Create(Kind::TIMER, std::move(name), LEVEL_ROOT); }
};

TEST(KeyframesTest, ASegmentTakesTheEasingOfItsEndKeyAndTwoKeysMayShareATime) {
  // At 0.5 the segment eases by its end key: EASE_IN is 0.25 of the way from 0 to 8, which is 2.
  // At 1 the later of the two keys counts, so the value jumps to 100; at 1.5 EASE_OUT is 0.75 of
  // the way to 108, which is 106.
  const Keys keys{{0, SMOOTH, 0}, {1, EASE_IN, 8}, {1, LINEAR, 100}, {2, EASE_OUT, 108}};
  for (const auto& [time, value] : {std::pair{-1.0, 0}, {0.5, 2}, {1, 100}, {1.5, 106}, {9, 108}}) {
    EXPECT_EQ(Sample(keys, time)[0], value) << time;
  }
}

TEST_F(SceneTimeTest, AllValuesApplyBeforeCallbacksRunInStartOrder) {
  const Object a = Tile("a");
  const Object b = Tile("b");
  // Started first and so called back first, the timer sees both end values only if all tracks are
  // applied before any callback runs.
  Timer("timer").StartTimer(0.3, [&] { Note(a->alpha == 0.1 && b->pos.x == 0.7 ? "timer" : "too early")(); });
  b.Animate(Track::POS_X, {{0, LINEAR, 50}, {0.3, SMOOTH, 0.7}}, Note("b"));
  a.FadeTo(0.1, 0.3, LINEAR, Note("a"));
  EXPECT_EQ(b->pos.x, 50);
  Wait(0.3 - STEP);
  EXPECT_EQ(TakeNotes(), Names{});
  Tick();
  EXPECT_EQ(TakeNotes(), (Names{"timer", "b", "a"}));
  EXPECT_EQ(scene["timer"]->time, 0);
  EXPECT_FALSE(scene["timer"]->playing);
}

TEST_F(SceneTimeTest, WhatIsCancelledInTheTickInWhichItIsDueNeverCallsBack) {
  const Callback cancels[] = {
      [&] { scene["tile"].Stop(Track::ALPHA), scene["timer"].StopPlaying(); },
      [&] { scene["tile"].FadeTo(1, 0), scene["timer"].StartTimer(0, {}); },
      [&] {
        scene.Delete({"tile", "timer"});
      },
      [&] { Tile("tile").FadeTo(0, 0), Timer("timer").StartTimer(0, {}); },
      [&] { scene.Clear(); },
  };
  for (const Callback& cancel : cancels) {
    // Its callback runs first and cancels while the fade and the timer are already due in the same
    // tick. Neither may note anything, even where a new object has taken over the name.
    Timer("first").StartTimer(0, cancel);
    Tile("tile").FadeTo(0, 0, LINEAR, Note("fade"));
    Timer("timer").StartTimer(0, Note("timer"));
    Wait(0.1);
    EXPECT_EQ(TakeNotes(), Names{});
  }
}

TEST_F(SceneTimeTest, ACallbackMayRearmOrDeleteItsOwnObjectOrThrow) {
  int runs = 0;
  // Holds itself by reference, so each run arms the same function. A timer of zero length armed
  // within a tick waits for the next one: two ticks make two runs.
  Callback again = [&] { ++runs, scene["timer"].StartTimer(0, again); };
  Timer("timer").StartTimer(0, again);
  // Deletes the object that owned the callback and then still uses its capture, so the function
  // must outlive the object. A hundred letters do not fit a string's inline buffer, which puts the
  // word on the heap.
  Tile("tile").FadeTo(0, 0, LINEAR, [this, word = std::string(100, 'x')] {
    scene["tile"].Delete();
    throw std::runtime_error(word);
  });
  Timer("later").StartTimer(0, Note("later"));
  EXPECT_EQ(runs, 0);
  EXPECT_THROW(Tick(), std::runtime_error);
  Tick();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(TakeNotes(), Names{"later"});
}

TEST_F(SceneTimeTest, InactiveAndDetachedObjectsPauseAndGoOn) {
  const Object room = Group("room");
  const Object tile = Tile("tile", {}, "room").MoveTo({60, 0}, 1, LINEAR, Note("moved"));
  const Object watch = Timer("watch").AttachTo("room").StartStopwatch();
  Wait(0.5);
  room.SetActive(false);
  Wait(1);
  // Made active before it is detached, so the second pause comes from detaching alone. Of three
  // seconds only the first and the last half second count.
  room.SetActive(true).Detach();
  Wait(1);
  EXPECT_THAT(tile->pos, IsAt(30, 0));
  room.AttachTo(LEVEL_ROOT);
  Wait(0.5);
  EXPECT_EQ(TakeNotes(), Names{"moved"});
  EXPECT_NEAR(watch->time, 1, 1e-9);
}

// A room where nothing has run for a while is passed over by the tick, until something starts in it.
TEST_F(SceneTimeTest, WhatStartsInAStillRoomRunsAndAPausedRoomGoesOnWhenItIsActiveAgain) {
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"animation",
       [&] {
         scene["deep"].MoveTo({60, 0}, 0.5, LINEAR, Note("animation"));
       }},
      {"timer", [&] { scene["clock"].StartTimer(0.5, Note("timer")); }},
      {"resumed", [&] { scene["paused"].SetPlaying(true); }},
      {"sequence", [&] { scene["anim"].Play("go", Note("sequence")); }},
      {"attached",
       [&] {
         scene.Create(Kind::SPRITE, "visitor").MoveTo({60, 0}, 0.5, LINEAR, Note("attached"));
         Wait(1);
         scene["visitor"].AttachTo("deep");
       }},
      {"paused",
       [&] {
         scene["room"].SetActive(false);
         Tick();
         scene["deep"].MoveTo({60, 0}, 0.5, LINEAR, Note("paused"));
         Wait(1);
         EXPECT_EQ(TakeNotes(), Names{});
         scene["room"].SetActive(true);
       }},
  };
  for (const auto& [name, start] : starts) {
    Group("room");
    Group("inner", "room");
    Tile("deep", {}, "inner");
    Timer("clock").AttachTo("inner");
    Timer("paused").AttachTo("inner").StartTimer(0.5, Note("resumed")).SetPlaying(false);
    scene.Create(Kind::ANIM, "anim", "inner")
        .AddSequence({.name = "go", .length = 0.5, .moves = {{"deep", Track::POS_Y, {{0.5, LINEAR, 9}}}}});
    // A second with nothing running makes the room still. Each start then leaves half a second of
    // work, so exactly one note must follow.
    Wait(1);
    start();
    Wait(1);
    EXPECT_EQ(TakeNotes(), Names{name});
    scene.Clear();
  }
}

TEST_F(SceneTimeTest, ARelativeTrackLiesOnTopOfTheValue) {
  const Keys shake{{0, LINEAR, 0}, {0.5, LINEAR, 10}, {1, LINEAR, 0}};
  const Object tile = Tile("tile", {100, 0}).AnimateBy(Track::POS_X, shake);
  Wait(0.5);
  EXPECT_THAT(tile->pos, IsAt(110, 0));
  tile.AnimateBy(Track::POS_X, shake);
  EXPECT_EQ(tile->pos.x, 100) << "replacing takes the offset back";
  Wait(0.5);
  // Set while the offset is 10: when the track ends the tile must stand at 300, not at 290.
  tile.SetX(300);
  Wait(1);
  EXPECT_EQ(tile->pos.x, 300) << "a position set meanwhile survives";

  tile.LoopBy(Track::POS_X, shake).AnimateBy(Track::POS, {{0, LINEAR, 0}, {1, LINEAR, Vec2{20, 30}}});
  // The loop is half way through its third turn and adds 10, while the finished track keeps its 20
  // and 30. Stopping the loop takes back only its own 10.
  Wait(2.5);
  EXPECT_THAT(tile->pos, IsAt(330, 30));
  EXPECT_THAT(tile.Stop(Track::POS_X)->pos, IsAt(320, 30));
}

TEST_F(SceneTimeTest, APoseCarriesChildrenAndLeavesTheOwnPropertiesAlone) {
  const Object anim = scene.Create(Kind::ANIM, "anim", LEVEL_ROOT).SetPos({100, 0}).SetInput(true);
  Tile("child", {}, "anim");
  // An empty name stands for the object itself. Its own pos stays at 100 and the pose goes on top,
  // so the child ends at 100 + 200 = 300. One second is 24 frames; frame 12 gives 200.
  anim.AddSequence({.name = "go",
                    .length = 1,
                    .moves = {{"", Track::POS_X, {{0, LINEAR, 0}, {1, LINEAR, 200}}},
                              {"", Track::ALPHA, {{0, LINEAR, 0}, {1, LINEAR, 1}}}}});
  EXPECT_TRUE(Drawn().empty()) << "it stands at its first frame";
  anim.Play("go", Note("gone"));
  Wait(1);
  EXPECT_EQ(TakeNotes(), Names{"gone"});
  EXPECT_EQ(anim->frame, 24);
  EXPECT_EQ(anim->pos.x, 100);
  EXPECT_EQ(scene.Pick({300, 0}), "child");
  EXPECT_THAT(Drawn().at(0).transform.origin, IsAt(300, 0));

  // Where a frame would put it, and past the last the last, while it stays where it stands.
  EXPECT_THAT(anim.ToScreenAtFrame(12)(Vec2{10, 0}), IsAt(210, 0));
  EXPECT_THAT(anim.ToScreenAtFrame(99).origin, IsAt(300, 0));
  EXPECT_EQ(anim->frame, 24);
  EXPECT_THAT(anim.ScreenPos(), IsAt(300, 0));
  EXPECT_THAT(anim.SetFrame(12).ScreenPos(), IsAt(200, 0));
  anim.SetPlaying(true);
  Wait(0.5);
  EXPECT_FALSE(anim->playing);
  EXPECT_EQ(TakeNotes(), Names{});
}

TEST_F(SceneTimeTest, ALoopShowsItsPicturesInTurnAndAnUnknownSequenceStillEnds) {
  const Object anim = scene.Create(Kind::ANIM, "anim", LEVEL_ROOT);
  anim.AddSequence({.name = "idle", .length = 1, .loop = true, .pictures = {"a", "b"}}).Play(Note("idle"));
  // Each picture has half a second: 0.3 shows a, 0.6 and 0.9 show b, and 1.2 is in the second
  // turn.
  for (const char* picture : {"a", "b", "b", "a"}) {
    Wait(0.3);
    EXPECT_EQ(anim->res, picture);
  }
  // The loop's own callback is dropped here. The unknown name is reported to the host and ends in
  // the next tick, so whoever waits for the end can go on.
  anim.Play("unknown", Note("unknown"));
  EXPECT_EQ(TakeNotes(), Names{});
  Tick();
  EXPECT_EQ(TakeNotes(), Names{"unknown"});
  EXPECT_EQ(host.misses, Names{"unknown"});
}

TEST_F(SceneTimeTest, AVideosSubtitleIsHiddenHoweverItEnds) {
  const Callback endings[] = {[&] { Wait(1); }, [&] { scene["video"].StopPlaying(); },
                              [&] { scene["video"].Delete(); }};
  for (const Callback& end : endings) {
    scene.Create(Kind::VIDEO, "video", LEVEL_ROOT)
        .AddSequence({.length = 2, .subtitles = {{"one", 0.1, 0.5}, {"two", 1, 5}}})
        .Play();
    Wait(1.5);
    end();
    EXPECT_EQ(std::exchange(host.subtitles, {}), (Names{"one", "", "two", ""}));
  }
}

TEST_F(SceneTimeTest, ParticlesAreBornInTheirMaskWhilePlayingAndLiveOnAfter) {
  Group("mask").SetPos({500, 500}).SetSize(Vec2{40, 40});
  const Object sparks =
      scene.Create(Kind::PARTICLES, "sparks", LEVEL_ROOT).SetRes("sparks").SetMask("mask").Play();
  Wait(3);
  // Twenty alive now, and ten half a second after the stream stops, fit sparks born 20 a second
  // that live one second.
  EXPECT_NEAR(Drawn().size(), 20, 1);
  for (const DrawItem& item : Drawn()) EXPECT_TRUE((Rect{480, 480, 40, 40}).Contains(item.transform.origin));
  EXPECT_EQ(Drawn(), Drawn());

  sparks.SetPlaying(false);
  Wait(0.5);
  EXPECT_NEAR(Drawn().size(), 10, 1);
  sparks.Play();
  Tick();
  EXPECT_EQ(Drawn().size(), 6) << "a restart leaves the burst and the first of the stream";
}

}  // namespace
}  // namespace engine
