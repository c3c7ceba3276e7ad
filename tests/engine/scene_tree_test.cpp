/*
 * Checks the scene as a tree: names, parents and clones, how transforms, alpha and crop pass from
 * parent to child, and what drawing, picking and overlap make of the result. The cases build small
 * trees by name, change them through chained calls and read them back through Pick, Drawn and the
 * properties. A new object under a name in use replaces the old one together with its children, so
 * loops can build the same tree again.
 */
#include <functional>

#include "engine/scene_fixture.h"

namespace engine {
namespace {

using SceneTreeTest = SceneFixture;

TEST_F(SceneTreeTest, AMissingNameDoesNothing) {
  // Calls on a name that does not exist can be chained, and reading gives a default object. The
  // callbacks stay silent too, unlike that of an unknown sequence on an object that exists.
  scene["ghost"].SetEnabled(true).AttachTo(LEVEL_ROOT).FadeTo(0, 0, LINEAR, Note("fade")).Play(Note("play"));
  Tile("tile").AttachTo("ghost");
  Tick();
  EXPECT_FALSE(scene["ghost"].CloneTree("_1", LEVEL_ROOT).Exists());
  EXPECT_FALSE(scene["ghost"]->visible);
  EXPECT_EQ(scene["tile"].Parent(), LEVEL_ROOT);
  EXPECT_EQ(TakeNotes(), Names{});
}

TEST_F(SceneTreeTest, StaysATreeWhateverIsAskedOfIt) {
  Group("room");
  Tile("child", {}, "room");
  EXPECT_EQ(scene["room"].AttachTo("child").Parent(), LEVEL_ROOT);
  EXPECT_EQ(Group("room", "child").Parent(), "") << "its parent went with the object it replaced";
  EXPECT_FALSE(scene["child"].Exists());

  Group(LEVEL_LAYER, "");
  scene[LEVEL_ROOT].Delete();
  EXPECT_TRUE(scene[LEVEL_ROOT].InTree());
  // If the root could be hung under the room, deleting the room would take the root along. Clear
  // also gives the root back its input, so a level that turned it off does not affect the next.
  scene[LEVEL_ROOT].SetInput(false).AttachTo("room");
  scene["room"].Delete();
  scene.Clear();
  EXPECT_TRUE(scene[LEVEL_ROOT].TakesInput());
}

TEST_F(SceneTreeTest, ACloneHasSuffixedNamesHandlersAndMovesAndMayHangUnderItsSource) {
  const Object box = scene.Create(Kind::ANIM, "box", LEVEL_ROOT).OnPress([this](const std::string& sender) {
    Note(sender)();
  });
  Tile("lid", {}, "box");
  box.AddSequence(
      {.name = "open", .length = 1, .moves = {{"lid", Track::POS_X, {{0, LINEAR, 0}, {1, LINEAR, 80}}}}});

  // Frame 999 is past the end and counts as the last. In the clone the move is aimed at lid_2,
  // which goes to 80; the clone without children finds no lid of its own and must not push the
  // source's.
  const Object clone = box.CloneTree("_2", "box").SetFrame(999);
  box.Clone("_alone").SetFrame(999);
  EXPECT_EQ(box.Children(), (Names{"lid", "box_2"}));
  EXPECT_EQ(clone.Children(), Names{"lid_2"});
  EXPECT_TRUE(scene["lid_2"]->input);
  EXPECT_EQ(scene["lid_2"]->pos.x, 80);
  EXPECT_EQ(scene["lid"]->pos.x, 0);
  clone.GetHandler(Event::PRESS)(clone.Name());
  EXPECT_EQ(TakeNotes(), Names{"box_2"});

  // The source now contains the earlier box_2, which the new box_2 replaces. Its copy box_2_2 can
  // exist only if the tree is copied before the old part is deleted.
  EXPECT_EQ(box.CloneTree("_2", "box").Children(), (Names{"lid_2", "box_2_2"}))
      << "it replaces a part of its source";
}

TEST_F(SceneTreeTest, TransformsTurnCounterClockwiseAndAttachingInPlaceKeepsTheScreenPosition) {
  Group("arm").SetPos({100, 100}).SetAngle(PI / 2).SetScale(2);
  const Object hand = Tile("hand", {10, 0}).AttachTo("arm");
  // The hand's 10 to the right is scaled to 20 and turned a quarter to point up, where y is
  // smaller: 100 - 20 = 80. Its half size of 20 becomes 40, so it reaches up to 40 and is hit at
  // 45.
  EXPECT_THAT(hand.ScreenPos(), IsAt(100, 80));
  EXPECT_EQ(scene.Pick({100, 45}), "hand");
  EXPECT_THAT(hand.AttachInPlace(WIDGET_ROOT)->pos, IsAt(100, 80));
  EXPECT_THAT(hand.PosIn("arm"), IsAt(10, 0));
}

TEST_F(SceneTreeTest, DrawingAndPickingAgreeOnWhatIsInFront) {
  Tile("parent");
  Tile("high", {}, "parent").SetDepth(1);
  Tile("late", {}, "parent");
  Tile("early", {}, "parent");
  Tile("behind", {}, "parent").SetDepth(-1);
  // Attaching again to the same parent moves it behind its siblings in order, so it is drawn after
  // "early" and lies in front of it.
  scene["late"].AttachTo("parent");

  Names drawn;
  for (const DrawItem& item : Drawn()) drawn.push_back(item.picture);
  EXPECT_EQ(drawn, (Names{"behind", "parent", "early", "late", "high"}));
  for (const char* name : {"high", "late", "early", "parent", "behind"}) {
    EXPECT_EQ(scene.Pick({}), name);
    // An empty input area takes the object out of picking and uncovers the next one below.
    scene[name].SetInputRect(Rect{});
  }
}

TEST_F(SceneTreeTest, OnlyTheInputFlagAndTheAreaDecideAPick) {
  const Object room = Group("room");
  const Object tile = Tile("tile", {}, "room").SetVisible(false).SetAlpha(0).SetActive(false).SetCrop(Rect{});
  scene.Create(Kind::SPRITE, "scenery", "room").SetRes("picture");
  EXPECT_EQ(scene.Pick({15, 15}), "tile");
  // The slanted side runs along x + y = 0, so (15, 15) is now outside and (-15, -15) inside. A
  // rectangle set later takes the place of the shape, and the mirroring scale puts it at -110 to
  // -100.
  tile.SetShape({{{-20, -20}, {20, -20}, {-20, 20}}});
  EXPECT_EQ(scene.Pick({15, 15}), "");
  EXPECT_EQ(scene.Pick({-15, -15}), "tile");
  tile.SetInputRect(Rect{100, 0, 10, 10}).SetScale({-1, 1});
  EXPECT_EQ(scene.Pick({-105, 5}), "tile");
  room.SetInput(false);
  EXPECT_EQ(scene.Pick({-105, 5}), "");
  room.SetInput(true).SetScale(0);
  EXPECT_EQ(scene.Pick({}), "");
}

// The pointer asks every tick; what it is told must follow whatever moves under it, at once or over time.
TEST_F(SceneTreeTest, APickAtTheSamePointFollowsWhatMovesThere) {
  struct Change {
    const char* name;
    std::function<void()> make;
    bool gradual = false;
  };
  const Change changes[] = {
      {"set", [&] { scene["front"].SetX(100); }},
      {"animated",
       [&] {
         scene["front"].MoveTo({100, 0}, 0.1);
       },
       true},
      {"posed", [&] { scene["holder"].Play("sway"); }, true},
      {"moved by another", [&] { scene["holder"].Play("push"); }, true},
      {"stacked behind",
       [&] {
         scene["holder"].Animate(Track::DEPTH, {{0, LINEAR, -1}});
       }},
      {"input off above", [&] { scene["holder"].SetInput(false); }},
      {"detached", [&] { scene["holder"].Detach(); }},
      {"deleted", [&] { scene["front"].Delete(); }},
  };
  for (const Change& change : changes) {
    Tile("back");
    scene.Create(Kind::ANIM, "holder", LEVEL_ROOT)
        .SetInput(true)
        .AddSequence({.name = "sway",
                      .length = 0.1,
                      .moves = {{"", Track::POS_X, {{0, LINEAR, 0}, {0.1, LINEAR, 100}}}}})
        .AddSequence({.name = "push",
                      .length = 0.1,
                      .moves = {{"front", Track::POS_Y, {{0, LINEAR, 0}, {0.1, LINEAR, 100}}}}});
    Tile("front", {}, "holder");
    // Asked before the change at the same point, so that an answer remembered from here would show
    // up as wrong afterwards.
    EXPECT_EQ(scene.Pick({}), "front") << change.name;
    change.make();
    Tick();
    // One tick of a gradual change moves the tile too little to uncover the point; at once or not,
    // after 0.2 seconds it has gone.
    EXPECT_EQ(scene.Pick({}), change.gradual ? "front" : "back") << change.name;
    Wait(0.2);
    EXPECT_EQ(scene.Pick({}), "back") << change.name;
    scene.Clear();
  }
}

TEST_F(SceneTreeTest, OverlapComparesAreasAndFailsOnAHiddenPlaceOrInAParkedRoom) {
  const Object room = Group("room");
  // Neither input, a clear picture nor a crop far off the screen keeps a place from taking a drop.
  const Object place = Tile("place", {}, "room")
                           .SetInput(false)
                           .SetActive(false)
                           .SetAlpha(0)
                           .SetCrop(Rect{-1000, -1000, 1, 1});
  const Object item = Tile("item", {}, WIDGET_ROOT);
  // Both tiles are 40 wide, so 39 apart overlap and 40 apart only touch. The flat bar of 120 by 4
  // crosses the place with no corner of either inside the other. A turned tile reaches 28.3 along
  // the axes: from 45 it gets to 16.7 and overlaps, but at (40, 40) it misses the corner (20, 20),
  // although the upright boxes around the two overlap.
  const struct {
    Vec2 pos;
    Vec2 scale;
    double angle;
    bool overlaps;
  } cases[] = {{{0, 0}, {1, 1}, 0, true},       {{39, 0}, {1, 1}, 0, true},       {{40, 0}, {1, 1}, 0, false},
               {{0, 0}, {3, 0.1}, 0, true},     {{5, 5}, {0.1, 0.1}, 0, true},    {{0, 0}, {0, 0}, 0, false},
               {{45, 0}, {1, 1}, PI / 4, true}, {{40, 40}, {1, 1}, PI / 4, false}};
  for (const auto& c : cases) {
    item.SetPos(c.pos).SetScale(c.scale).SetAngle(c.angle);
    EXPECT_EQ(item.Overlaps("place"), c.overlaps) << testing::PrintToString(c.pos);
    EXPECT_EQ(place.Overlaps("item"), c.overlaps) << testing::PrintToString(c.pos);
  }

  item.SetPos({});
  place.SetVisible(false);
  EXPECT_FALSE(item.Overlaps("place")) << "a hidden place";
  place.SetVisible(true);
  room.SetVisible(false);
  EXPECT_FALSE(item.Overlaps("place")) << "a place in a hidden group";
  room.SetVisible(true);
  item.SetVisible(false);
  EXPECT_TRUE(item.Overlaps("place")) << "what is dropped may be hidden";
  item.SetVisible(true);
  EXPECT_FALSE(item.Overlaps("nowhere"));

  // The layer stays inactive from here on and the place was so from the start; it is the inactive
  // hub above the room that makes the difference.
  scene[LEVEL_LAYER].SetActive(false);
  EXPECT_TRUE(item.Overlaps("place")) << "a paused level is not parked";
  Group("hub").SetActive(false);
  room.AttachTo("hub");
  EXPECT_FALSE(item.Overlaps("place"));
  room.Detach();
  EXPECT_FALSE(item.Overlaps("place"));
}

TEST_F(SceneTreeTest, AlphaTintAndCropPassDownAndWhatCannotBeSeenIsNotDrawn) {
  Group("window").SetPos({100, 100}).SetAlpha(0.5).SetTint({1, 0.5, 1}).SetCrop(Rect{-10, -10, 20, 20});
  Tile("seen", {}, "window")
      .SetAlpha(0.5)
      .SetTint({1, 0.5, 0})
      .SetCrop(Rect{0, 0, 50, 50})
      .SetDrawOffset({5, 0});
  Tile("hidden", {}, "window").SetVisible(false);
  Tile("under_hidden", {}, "hidden");
  Tile("clear", {}, "window").SetAlpha(0);
  Tile("flat", {}, "window").SetScale({1, 0});
  Tile("cropped_away", {}, "window").SetCrop(Rect{-1000, -1000, 1, 1});

  // Alpha and tint are multiplied: 0.5 * 0.5 = 0.25. The crops, 90 to 110 and 100 to 150 on the
  // screen, leave 100 to 110. The draw offset moves the box from -20 to -15 but not the crop.
  const auto items = Drawn();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].alpha, 0.25);
  EXPECT_EQ(items[0].tint, (Color{1, 0.25, 0}));
  EXPECT_EQ(items[0].clip, (Rect{100, 100, 10, 10}));
  EXPECT_EQ(items[0].box, (Rect{-15, -20, 40, 40}));
}

// The main loop draws every frame into the same list, whose items take over the last frame's storage: what
// it holds is what a new list would, as the scene changes under it.
TEST_F(SceneTreeTest, AListDrawnAgainHoldsWhatANewListWould) {
  const Object text =
      scene.Create(Kind::TEXT, "text", LEVEL_ROOT).SetText("a long line of text").SetParam(0, "");
  const Object sparks = scene.Create(Kind::PARTICLES, "sparks", LEVEL_ROOT).SetRes("sparks").Play();
  const Object tile = Tile("a_picture_with_a_long_path", {10, 10});
  Tile("cropped", {}, "a_picture_with_a_long_path").SetCrop(Rect{0, 0, 5, 5});
  DrawList kept;
  // The changes add up, each starting from what the one before left. The list grows, shifts and
  // shrinks, so text, clip or particles left over from an earlier item would show.
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] { Wait(1); },
      [&] { text.SetVisible(false); },  // a picture takes the text's place in the list
      [&] { sparks.SetPlaying(false), Wait(2), text.SetVisible(true).SetText("short"); },
      [&] { tile.SetVisible(false); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    scene.Draw(kept);
    EXPECT_EQ(kept.items, Drawn()) << "after change " << i;
  }
}

TEST_F(SceneTreeTest, ATextIsMeasuredOnceForEachChange) {
  const Object text =
      scene.Create(Kind::TEXT, "text", LEVEL_ROOT).SetText("abc").SetStyle({.align = Align::START});
  EXPECT_THAT(text.DrawnSize(), IsAt(30, 20));
  EXPECT_THAT(text.SetParam(0, "de").DrawnSize(), IsAt(50, 20));
  // The same text, the same parameter and an index that is not there change nothing, so two
  // measurements remain, one for each width seen above.
  text.SetText("abc").SetParam(0, "de").SetParam(9, "no such");
  EXPECT_EQ(Drawn().at(0).box, (Rect{0, -10, 50, 20}));
  EXPECT_EQ(host.measurements, 2);
}

TEST_F(SceneTreeTest, NumbersThatAreNotFiniteAreRefused) {
  const Object tile = Tile("tile", {5, 5}).SetX(NAN).SetScale(INFINITY).SetDepth(NAN);
  Properties broken = *tile.Snapshot();
  broken.angle = NAN;
  // The refused target and the duration that is no number must still call back. The fade ends
  // first, though started last: its duration does not count as longer than 0.1.
  tile.Restore(broken).MoveTo({NAN, NAN}, 0.1, LINEAR, Note("moved")).FadeTo(0.5, NAN, LINEAR, Note("faded"));
  Wait(0.2);
  EXPECT_EQ(TakeNotes(), (Names{"faded", "moved"}));
  EXPECT_EQ(tile.ScreenBounds(), (Rect{-15, -15, 40, 40}));
}

}  // namespace
}  // namespace engine
