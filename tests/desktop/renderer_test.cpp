#include "desktop/drawing/renderer.h"

#include <gmock/gmock.h>

#include <malloc.h>

#include <atomic>
#include <barrier>
#include <random>
#include <thread>

#include "desktop/content_fixture.h"
#include "desktop/drawing/placement.h"
#include "desktop/drawing/prefetcher.h"
#include "desktop/drawing/raster_cache.h"
#include "desktop/drawing/stamp.h"
#include "desktop/drawing/typesetter.h"
#include "engine/draw_list.h"
#include "engine/format.h"
#include "engine/frame_costs.h"

namespace desktop {
namespace {

using engine::DrawItem;
using engine::Rect;
using engine::Transform;
using engine::Vec2;

constexpr Pixel RED = 0xffff0000, GREEN = 0xff00ff00, BLUE = 0xff0000ff, WHITE = 0xffffffff;

DrawItem Picture(const std::string& name, Vec2 pos, Vec2 size, double angle = 0, Vec2 scale = {1, 1}) {
  return {.transform = Transform::Place(pos, angle, scale),
          .box = Rect::Centered(size),
          .picture = "assets/t/" + name};
}

class RendererTest : public ContentFixture {
 protected:
  std::vector<PixelRect> Render(std::vector<DrawItem> items, double gamma = 1) {
    return renderer.Render({std::move(items)}, viewport, gamma);
  }
  Pixel At(int x, int y) const { return renderer.Screen().Row(y)[x]; }

  // Holding the disc in that shape, done and taken in by a frame that has ended.
  std::unique_ptr<RasterCache> CacheHoldingDisc(const RasterShape& shape) {
    auto cache = std::make_unique<RasterCache>(pictures, log);
    cache->Request("assets/t/disc", shape);
    cache->AwaitAll();
    cache->EndFrame(SIZE_MAX);
    return cache;
  }

  DrawItem Text(const engine::StyledText& text, Vec2 pos) {
    return {.transform = {.origin = pos}, .box = Rect::Centered(typesetter.Measure(text)), .text = text};
  }

  Typesetter typesetter;
  Renderer renderer{pictures, log};
  Viewport viewport{1024, 768, VisibleField(engine::NARROW_WIDTH)};
};

TEST_F(RendererTest, MirrorsTurnsAndClips) {
  DrawItem clipped = Picture("flag", {400, 100}, {40, 20});
  clipped.clip = Rect{0, 0, 390, 768};
  Render({Picture("flag", {100, 100}, {40, 20}), Picture("flag", {200, 100}, {40, 20}, 0, {-1, 1}),
          Picture("flag", {300, 100}, {40, 20}, engine::PI / 2), clipped});
  EXPECT_THAT((std::array{At(79, 100), At(80, 100), At(99, 100), At(100, 100), At(119, 100), At(120, 100)}),
              testing::ElementsAre(OPAQUE_BLACK, RED, RED, BLUE, BLUE, OPAQUE_BLACK));
  EXPECT_EQ(At(180, 100), BLUE);
  EXPECT_EQ(At(300, 85), BLUE);  // counter-clockwise: the right half goes up
  EXPECT_EQ(At(389, 100), RED);
  EXPECT_EQ(At(390, 100), OPAQUE_BLACK);
}

TEST_F(RendererTest, BlendsTintsAndAppliesGamma) {
  const DrawItem flag = Picture("flag", {100, 100}, {40, 20});
  DrawItem veil = Picture("white", {100, 100}, {40, 40});
  veil.tint = {0, 1, 0};
  veil.alpha = 0.5;
  Render({flag, veil});
  EXPECT_EQ(At(90, 100), 0xff807f00);
  Render({flag, veil}, 1.5);
  EXPECT_EQ(At(90, 100), 0xffa1a000);

  veil.tint = {1, 1, 0};
  veil.blend = engine::Blend::ADD;
  Render({flag, veil});
  EXPECT_EQ(At(90, 100), 0xffff7f00);  // red is full, and stays so
}

TEST_F(RendererTest, NineSlicesKeepTheirCornersSharpInALargerLetterboxedWindow) {
  viewport = {2248, 1536, VisibleField(engine::NARROW_WIDTH)};
  DrawItem frame = Picture("frame", {200, 100}, {400, 200});
  frame.corner = {10, 10};
  Render({Picture("white", engine::FIELD_CENTER, {1366, 768}), frame});
  EXPECT_THAT((std::array{At(99, 200), At(100, 200), At(109, 200), At(110, 200), At(899, 200), At(900, 200),
                          At(2147, 200), At(2148, 200)}),
              testing::ElementsAre(OPAQUE_BLACK, RED, RED, BLUE, RED, WHITE, WHITE, OPAQUE_BLACK));
}

TEST_F(RendererTest, TextWrapsKeepsItsSpanColoursAndIsNeverMarkup) {
  const auto width = [&](std::string text) { return typesetter.Measure({{{text}}}).x; };
  EXPECT_GT(width("<b>a</b>"), 3 * width("a"));

  const engine::StyledText text{{{"MMM ", {1, 0, 0}}, {"MMM", {0, 1, 0}}}, {.size = 60, .wrap = 220}};
  const DrawItem item = Text(text, {200, 200});
  EXPECT_LE(item.box.w, 220);
  Render({item});
  std::set<Pixel> upper, lower;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      (y < 200 ? upper : lower).insert(At(x, y));
      ASSERT_TRUE(At(x, y) == OPAQUE_BLACK || item.box.Contains({x - 200.0, y - 200.0})) << x << " " << y;
    }
  }
  EXPECT_TRUE(upper.contains(RED) && !upper.contains(GREEN));
  EXPECT_TRUE(lower.contains(GREEN) && !lower.contains(RED));
}

// A frame that keeps pace sets new texts for a few milliseconds and leaves the rest to the next frames, so
// that a screen of many texts comes over a few short frames; each is set once, as a frame that waits sets it.
TEST_F(RendererTest, ManyNewTextsAreSetOverSeveralFramesThatKeepPace) {
  engine::DrawList list;
  for (int i = 0; i < 300; ++i) {
    list.items.push_back(Text({{{engine::Format("Line {} of many", i)}}, {.size = 18, .outline = 1}},
                              {100.0 + i % 6 * 150, 20.0 + i / 6 * 14}));
  }
  Renderer waiting(pictures, log);
  waiting.Render(list, viewport);
  int frames = 1;
  renderer.Render(list, viewport, 1, Patience::KEEP_PACE);
  const Bitmap first = renderer.Screen();
  for (; frames < 300 && renderer.Screen() != waiting.Screen(); ++frames)
    renderer.Render(list, viewport, 1, Patience::KEEP_PACE);
  EXPECT_GT(frames, 2);
  EXPECT_FALSE(first == waiting.Screen());
  EXPECT_TRUE(renderer.Screen() == waiting.Screen());
}

TEST_F(RendererTest, RepaintingWhatChangedGivesTheSameScreenAsAFreshRenderer) {
  viewport = {911, 517, VisibleField(engine::WIDE_WIDTH)};
  std::mt19937 random(7);
  const auto between = [&](double from, double to) {
    return std::uniform_real_distribution(from, to)(random);
  };
  const auto invent = [&] {
    const Vec2 pos{between(-250, 1250), between(-50, 820)};
    if (random() % 5 == 0) return Text({{{std::to_string(random())}}, {.outline = 2}}, pos);
    DrawItem item = Picture(std::array{"white", "flag", "disc"}[random() % 3], pos, {160, 120});
    if (random() % 2) item.transform = Transform::Place(pos, between(0, 7), {between(-3, 3), between(0, 2)});
    if (random() % 2) item.alpha = between(0, 1);
    if (random() % 4 == 0) item.clip = Rect{pos.x - 30, pos.y - 30, between(0, 200), 90};
    if (random() % 4 == 0) item.blend = engine::Blend::ADD;
    return item;
  };
  std::vector<DrawItem> items(60);
  std::ranges::generate(items, invent);
  for (int frame = 0; frame < 25; ++frame) {
    const auto any = [&]() -> DrawItem& { return items[random() % items.size()]; };
    any() = invent();
    any().transform.origin.x += 0.4;
    any().tint.g = between(0, 1);
    std::swap(any(), any());
    Render(items);
    Renderer fresh(pictures, log);
    fresh.Render({items}, viewport);
    ASSERT_TRUE(fresh.Screen() == renderer.Screen()) << "frame " << frame;
  }
  EXPECT_THAT(Render(items), testing::IsEmpty());
}

// Snow over a room: the flakes drift by fractions of a pixel, come and go, and one passes behind a tree. Only
// the pixels around each flake are painted again, and the screen is the one a fresh renderer paints.
TEST_F(RendererTest, SmallThingsMovingOverAStillSceneRepaintOnlyAroundThemselves) {
  viewport = {911, 517, VisibleField(engine::WIDE_WIDTH)};
  std::mt19937 random(3);
  const auto between = [&](double from, double to) {
    return std::uniform_real_distribution(from, to)(random);
  };
  std::vector<Vec2> flakes(40);
  for (Vec2& flake : flakes) flake = {between(0, 1300), between(0, 760)};
  for (int frame = 0; frame < 30; ++frame) {
    std::vector<DrawItem> items = {Picture("flag", {683, 384}, {1400, 800}),
                                   Picture("frame", {500, 300}, {90, 300})};
    items[1].alpha = 0.8;
    for (Vec2& flake : flakes) {
      flake = flake + Vec2{between(-0.7, 0.7), between(0.2, 1.6)};
      if (frame % 7 == 0 && &flake == &flakes[frame % flakes.size()])
        flake = {between(0, 1300), 0};  // born anew
      DrawItem item = Picture("disc", flake, {6, 6});
      item.alpha = 0.7;
      items.insert(&flake == &flakes.front() ? items.begin() + 1 : items.end(),
                   item);  // this one behind the tree
    }
    flakes.front() = {between(440, 560), between(200, 400)};
    const std::vector<PixelRect> changed = Render(items);
    Renderer fresh(pictures, log);
    fresh.Render({items}, viewport);
    ASSERT_TRUE(fresh.Screen() == renderer.Screen()) << "frame " << frame;
    if (frame == 0) continue;
    std::int64_t area = 0;
    for (const PixelRect& part : changed) area += part.Area();
    // Each flake's old and new place, a few pixels either way, where tiles would paint ten times as much.
    EXPECT_LT(area, 40 * 250) << "frame " << frame;
    EXPECT_GT(area, 40 * 20) << "frame " << frame;
  }
}

// Stamps that draw alike are told apart by their order: when only which of two alike ones lies over a third
// changes, or one of them goes, the screen is still the one a fresh renderer paints.
TEST_F(RendererTest, AlikeStampsThatChangePlacesInTheOrderRepaintWhatTheyCover) {
  viewport = {911, 517, VisibleField(engine::WIDE_WIDTH)};
  const DrawItem room = Picture("flag", {683, 384}, {1400, 800});
  const DrawItem disc = Picture("disc", {500, 300}, {120, 120});
  DrawItem veil = Picture("white", {530, 320}, {120, 120});
  veil.alpha = 0.6;
  const std::vector<std::vector<DrawItem>> frames = {
      {room, disc, veil, disc}, {room, disc, disc, veil}, {room, disc, veil, disc},
      {room, disc, veil},       {room, veil, disc, disc}, {room, disc, veil, disc},
  };
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    Render(frames[frame]);
    Renderer fresh(pictures, log);
    fresh.Render({frames[frame]}, viewport);
    ASSERT_TRUE(fresh.Screen() == renderer.Screen()) << "frame " << frame;
  }
}

// Snow over a scene of several veils: each frame draws the flakes over what lies under them as it was
// composed, and not the veils again; until the scene changes, when what is under the flakes is composed
// anew.
TEST_F(RendererTest, ThingsMovingOverStillLayersDrawOnlyThemselvesAndComeOutAsAFreshScreen) {
  viewport = {911, 517, VisibleField(engine::WIDE_WIDTH)};
  constexpr double GAMMA = 1.3;
  constexpr int DIMS = 8;  // the scene, from this frame on
  std::mt19937 random(5);
  const auto between = [&](double from, double to) {
    return std::uniform_real_distribution(from, to)(random);
  };
  std::vector<Vec2> flakes(30);
  for (Vec2& flake : flakes) flake = {between(0, 1300), between(0, 700)};
  for (int frame = 0; frame < 12; ++frame) {
    std::vector<DrawItem> items = {Picture("flag", {683, 384}, {1400, 800})};
    items.back().alpha = frame >= DIMS ? 0.8 : 1;
    for (int veil = 0; veil < 3; ++veil) {
      items.push_back(Picture("white", {300.0 + 300 * veil, 384}, {500, 800}, 0.1 * veil));
      items.back().alpha = 0.2;
    }
    for (const Vec2& flake : flakes) {  // to and fro, over the same few tiles
      DrawItem item = Picture("disc", flake + (frame % 2 ? Vec2{1.4, 2.3} : Vec2{}), {6, 6});
      item.alpha = 0.8;
      items.push_back(item);
    }
    const std::vector<PixelRect> changed = Render(items, GAMMA);
    Renderer fresh(pictures, log);
    fresh.Render({items}, viewport, GAMMA);
    ASSERT_TRUE(fresh.Screen() == renderer.Screen()) << "frame " << frame;
    if (frame == 0) continue;
    std::int64_t area = 0;
    for (const PixelRect& part : changed) area += part.Area();
    // Once what is under the flakes is kept, the flakes are all that is drawn: less than the parts' area,
    // where the veils and the flag are each drawn over all of it while it is composed.
    if (frame == 1 || frame == DIMS || frame == DIMS + 1) {
      EXPECT_GT(renderer.StampPixels(), 2 * area) << "frame " << frame;
    } else {
      EXPECT_LT(renderer.StampPixels(), area) << "frame " << frame;
    }
  }
}

// What is sent to the display: every pixel that changed, in few pieces.
TEST_F(RendererTest, TheChangedPartsCoverEveryChangedPixelAndLineUpIntoFewPieces) {
  Render({Picture("white", {300, 300}, {200, 200}), Picture("flag", {600, 200}, {40, 20})});
  const Bitmap before = renderer.Screen();
  const std::vector<PixelRect> changed =
      Render({Picture("white", {300, 337}, {200, 200}), Picture("flag", {603, 201}, {40, 20})});
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      if (before.Row(y)[x] == At(x, y)) continue;
      ASSERT_TRUE(std::ranges::any_of(changed,
                                      [&](const PixelRect& part) {
                                        return x >= part.left && x < part.right && y >= part.top &&
                                               y < part.bottom;
                                      }))
          << x << ", " << y;
    }
  }
  // The square's old and new rows make one run of tiles, 250 pixels tall; the flag's another.
  EXPECT_LE(changed.size(), 4u);
}

TEST_F(RendererTest, PaintsIntoLentMemoryWhatItWouldPaintOnItsOwnScreen) {
  // The window's rows may be longer than the screen is wide; what lies past them is not the renderer's.
  constexpr int WIDTH = 300, HEIGHT = 200, STRIDE = 317;
  constexpr Pixel UNTOUCHED = 0x12345678;
  viewport = {WIDTH, HEIGHT, VisibleField(engine::NARROW_WIDTH)};
  std::vector<Pixel> window(STRIDE * HEIGHT, UNTOUCHED);
  const PixelRows rows(window.data(), STRIDE, WIDTH, HEIGHT);
  std::vector<DrawItem> items{Picture("white", {500, 400}, {900, 700}),
                              Picture("flag", {100, 100}, {40, 20})};
  std::optional<Renderer> fresh;
  for (double x : {100.0, 300.0, 300.0, 700.0}) {
    items[1].transform.origin.x = x;
    renderer.Render({items}, viewport, 1, Patience::WAIT, rows);
    EXPECT_EQ(renderer.Screen().Width(), 0);
    fresh.emplace(pictures, log).Render({items}, viewport);
    for (int y = 0; y < HEIGHT; ++y) {
      ASSERT_TRUE(std::equal(rows.Row(y), rows.Row(y) + WIDTH, fresh->Screen().Row(y)))
          << "row " << y << " at " << x;
      ASSERT_TRUE(
          std::all_of(rows.Row(y) + WIDTH, rows.Row(y) + STRIDE, [](Pixel p) { return p == UNTOUCHED; }));
    }
  }
  // Back on a screen of its own, it paints all of it.
  renderer.Render({items}, viewport);
  EXPECT_TRUE(renderer.Screen() == fresh->Screen());
}

TEST_F(RendererTest, AZoomRasterisesInStepsAndOldPicturesAreEvicted) {
  Render({Picture("disc", engine::FIELD_CENTER, {400, 400})});
  const std::size_t one_picture = renderer.CachedBytes();
  for (double scale = 0.01; scale < 1.1; scale += 0.01) {
    Render({Picture("disc", engine::FIELD_CENTER, {400, 400}, 0, {scale, scale})});
  }
  EXPECT_LT(renderer.CachedBytes(), 1.5 * one_picture);

  for (int room = 0; room < 30; ++room)
    Render({Picture("white", engine::FIELD_CENTER, {1366.0 + room, 768})});
  EXPECT_LT(renderer.CachedBytes(), 60u << 20);
  EXPECT_EQ(At(5, 5), WHITE);
}

// A picture magnified past the screen is rasterised only around what shows of it, at its full resolution,
// and as it slides, the part that shows is always there and in its place.
TEST_F(RendererTest, AMagnifiedPictureIsRasterisedOnlyWhereItShows) {
  const auto flag = [](int x) { return Picture("flag", {1.0 * x, 384}, {1024, 512}, 0, {6, 6}); };
  Render({flag(512)});
  const std::size_t whole = sizeof(Pixel) * 1536 * 1536;  // the longest side is capped at 1.5 screens
  EXPECT_LT(renderer.CachedBytes(), 0.3 * whole);
  for (int x = 512; x < 1400; x += 40) {
    Render({flag(x)});
    SCOPED_TRACE(x);
    ASSERT_EQ(At(0, 0), RED);
    ASSERT_EQ(At(0, 767), RED);
    if (x < 1000) {
      ASSERT_EQ(At(1023, 767), BLUE);
      ASSERT_EQ(At(x + 8, 300), BLUE);
    }
    ASSERT_EQ(At(std::min(x - 8, 1023), 500), RED);  // red ends where the flag's middle is
  }
}

TEST_F(RendererTest, KeepingPaceThroughAResizeNeverLeavesTheScreenBareAndEndsSharp) {
  const engine::DrawList list{
      {Picture("white", engine::FIELD_CENTER, {1024, 768}), Picture("disc", {300, 300}, {60, 60})}};
  viewport = {600, 768, VisibleField(engine::NARROW_WIDTH)};
  renderer.Render(list, viewport);
  for (int width = 601; width < 620; ++width) {
    viewport = {width, 768, VisibleField(engine::NARROW_WIDTH)};
    renderer.Render(list, viewport, 1, Patience::KEEP_PACE);
    ASSERT_EQ(At(500, 384), WHITE);
  }
  Renderer fresh(pictures, log);
  fresh.Render(list, viewport);
  for (int frame = 0; frame < 2000 && fresh.Screen() != renderer.Screen(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    renderer.Render(list, viewport, 1, Patience::KEEP_PACE);
  }
  EXPECT_TRUE(fresh.Screen() == renderer.Screen());
}

// A frame that keeps pace waits for no picture: one that is not ready comes with a later frame.
TEST_F(RendererTest, APictureNotReadyIsLeftForALaterFrameAndNoFrameWaitsForIt) {
  RasterCache cache(pictures, log);
  const RasterShape large{.width = 4000, .height = 4000};  // far more than a moment's work
  cache.Request("assets/t/disc", large);
  cache.Await("assets/t/disc", std::chrono::steady_clock::now());
  EXPECT_FALSE(cache.Picture("assets/t/disc", large));
  cache.AwaitAll();
  EXPECT_TRUE(cache.Picture("assets/t/disc", large));

  const auto shown = [&] {
    renderer.Render({{Picture("disc", {300, 300}, {500, 500})}}, viewport, 1, Patience::KEEP_PACE);
    return At(300, 300) != OPAQUE_BLACK;
  };
  const engine::FrameCosts costs;
  for (int frame = 0; frame < 2000 && !shown(); ++frame)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_NE(At(300, 300), OPAQUE_BLACK);
  EXPECT_EQ(costs.Count(engine::Cost::PICTURE_WAIT), 0);
  EXPECT_GT(costs.Count(engine::Cost::COMPOSE), 0);
}

// A screen that shows what the last frame did costs no composing, until something asks for it again.
TEST_F(RendererTest, AStillScreenIsNotComposedAgainButARepaintOrAnotherGammaIs) {
  const engine::DrawList list{{Picture("disc", {300, 300}, {500, 500})}};
  double gamma = 1;
  renderer.Render(list, viewport);
  const Bitmap first = renderer.Screen();
  const auto composed = [&](const auto& change) {
    change();
    const engine::FrameCosts costs;
    renderer.Render(list, viewport, gamma, Patience::KEEP_PACE);
    return costs.Count(engine::Cost::COMPOSE) > 0;
  };
  EXPECT_FALSE(composed([] {}));
  EXPECT_TRUE(renderer.Screen() == first);
  EXPECT_TRUE(composed([&] { renderer.RepaintAll(); }));
  EXPECT_TRUE(composed([&] { gamma = 1.4; }));
  EXPECT_FALSE(composed([] {}));
}

// A veil of one colour over the whole screen takes a patch, not a screen of pixels, and looks the same.
TEST_F(RendererTest, APictureOfOneColourIsKeptSmallAndCoversExactlyItsBox) {
  DrawItem veil = Picture("white", {300, 300}, {400, 300});
  veil.alpha = 0.5;
  Render({Picture("flag", {300, 300}, {40, 20}), veil});
  EXPECT_LT(renderer.CachedBytes(), 16u << 10);
  EXPECT_EQ(At(290, 300), 0xffff7f7f);  // over the flag's red
  EXPECT_EQ(At(100, 150), 0xff7f7f7f);
  EXPECT_EQ(At(499, 449), 0xff7f7f7f);
  EXPECT_EQ(At(99, 300), OPAQUE_BLACK);
  EXPECT_EQ(At(500, 300), OPAQUE_BLACK);
  EXPECT_EQ(At(300, 450), OPAQUE_BLACK);

  // Turned, it is made whole: its corners are not those of a box on the screen.
  Render({Picture("white", {300, 300}, {200, 200}, engine::PI / 4)});
  EXPECT_EQ(At(300, 300), WHITE);
  EXPECT_EQ(At(300, 170), WHITE);
  EXPECT_EQ(At(205, 205), OPAQUE_BLACK);

  // Far larger than the screen, as behind a film, only the part that shows is rasterised, and a patch is
  // kept for the whole.
  DrawItem backing = Picture("white", engine::FIELD_CENTER, {4096, 3072});
  backing.alpha = 0.5;
  const std::size_t before = renderer.CachedBytes();
  Render({backing});
  EXPECT_LT(renderer.CachedBytes(), before + (16u << 10));
  EXPECT_EQ(At(0, 0), 0xff7f7f7f);
  EXPECT_EQ(At(1023, 767), 0xff7f7f7f);
}

// Were it dropped, the next frame that shows it would rasterise a screen's worth or more again.
TEST_F(RendererTest, APatchOfOneColourStaysWhateverTheBudget) {
  RasterCache cache(pictures, log);
  const RasterShape veil{.width = 4096, .height = 3072, .part = {0, 0, 1024, 768}};
  const RasterShape backdrop{.width = 1024, .height = 768};
  cache.Request("assets/t/white", veil);
  cache.Request("assets/t/disc", backdrop);
  cache.AwaitAll();
  cache.EndFrame(SIZE_MAX);
  cache.Request("assets/t/flag", {.width = 40, .height = 20});  // what the next frame wants
  cache.EndFrame(0);
  EXPECT_FALSE(cache.Picture("assets/t/disc", backdrop));
  ASSERT_TRUE(cache.Picture("assets/t/white", veil));
  EXPECT_TRUE(cache.Picture("assets/t/white", veil)->flat);
}

TEST_F(RendererTest, ExpectedPicturesAreReadyForTheirFirstFrameAsFarAsTheCacheHasRoom) {
  DrawItem zone = Picture("white", {300, 300}, {500, 500});
  renderer.Expect({{zone, Picture("disc", {}, {8000, 8000})}}, viewport);
  do {
    Render({});
  } while (renderer.Busy());
  const std::size_t prepared = renderer.CachedBytes();
  EXPECT_LT(prepared, 8u << 20);  // of the huge disc, only what would show

  zone.alpha = 0.1;  // too faint to be waited for
  renderer.Render({{zone}}, viewport, 1, Patience::KEEP_PACE);
  EXPECT_NE(At(300, 300), OPAQUE_BLACK);
  EXPECT_EQ(renderer.CachedBytes(), prepared);
}

TEST_F(RendererTest, TheCacheHoldsAllThatTheRoomMayShowAndLittleOfRoomsLeft) {
  const std::size_t screen = sizeof(Pixel) * viewport.width * viewport.height;
  constexpr int ZONES = 3;  // screens of them, as many as are made ready ahead
  std::string recipes = "<pictures>";
  engine::DrawList room;
  for (int zone = 0; zone < ZONES; ++zone) {
    recipes += engine::Format(
        R"(<picture name="zone{}" size="1024 768"><rect width="9" height="9"/></picture>)", zone);
    room.items.push_back(Picture(engine::Format("zones/zone{}", zone), engine::FIELD_CENTER, {1024, 768}));
  }
  WriteFile("assets/t/zones/pictures.xml", recipes + "</pictures>");
  // The main loop asks again every few frames.
  for (int frame = 0; frame < 1000 && renderer.CachedBytes() < ZONES * screen; ++frame) {
    renderer.Expect(room, viewport);
    Render({});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(renderer.CachedBytes(), ZONES * screen);

  renderer.Expect({{Picture("disc", engine::FIELD_CENTER, {100, 100})}}, viewport);
  for (int other = 0; other < 20; ++other)
    Render({Picture("white", engine::FIELD_CENTER, {1100.0 + other, 768})});
  EXPECT_LT(renderer.CachedBytes(), (ZONES + 1) * screen);
}

// On the way into a room, the pictures of the last one make way as soon as the new ones are begun, not only
// once they are done: the two rooms' pixels never add up.
TEST_F(RendererTest, PicturesUnderWayCountAgainstTheCacheBudget) {
  const RasterShape shape{.width = 1024, .height = 768};
  const auto held = CacheHoldingDisc(shape);
  RasterCache& cache = *held;
  const std::size_t one = cache.Bytes();
  ASSERT_GT(one, 0u);

  cache.Request("assets/t/flag", shape);  // not taken in before the frame ends
  EXPECT_EQ(cache.PendingBytes(), sizeof(Pixel) * shape.width * shape.height);
  cache.EndFrame(one);
  EXPECT_EQ(cache.Bytes(), 0u);
  cache.AwaitAll();
  EXPECT_TRUE(cache.Picture("assets/t/flag", shape));
  EXPECT_EQ(cache.PendingBytes(), 0u);
}

// A picture is idle once a frame has ended that neither drew it nor found it done; one under way counts as
// nothing until it is taken in.
TEST_F(RendererTest, WhatTheLastFrameNeitherDrewNorFoundDoneIsIdle) {
  const RasterShape shape{.width = 64, .height = 64};
  const auto held = CacheHoldingDisc(shape);
  RasterCache& cache = *held;
  EXPECT_EQ(cache.IdleBytes(), 0u);
  ASSERT_TRUE(cache.Picture("assets/t/disc", shape));
  cache.Request("assets/t/flag", {.width = 1024, .height = 768});
  cache.EndFrame(SIZE_MAX);
  EXPECT_EQ(cache.IdleBytes(), 0u);
  cache.EndFrame(SIZE_MAX);
  EXPECT_EQ(cache.IdleBytes(), cache.Bytes());
  EXPECT_GT(cache.IdleBytes(), 0u);
}

// What the screen shows takes the plan's room first, texts and all, so that what is made ready ahead fits
// beside it in the budget: were it left out, each picture made ready would be dropped as soon as it was
// done, and begun again at the next plan, over and over.
TEST_F(RendererTest, WhatIsMadeReadyAheadIsNotDroppedAndBegunAgainAtEveryPlan) {
  std::vector<DrawItem> shown;
  for (const double width : {1024.0, 1000.0, 980.0, 940.0}) {
    shown.push_back(Picture(shown.size() % 2 ? "disc" : "flag", engine::FIELD_CENTER, {width, 768}));
  }
  const engine::DrawList upcoming{{Picture("flag", engine::FIELD_CENTER, {960, 768})}};
  int begun = 0;
  for (int frame = 0; frame < 40; ++frame) {
    if (frame % 8 == 0) renderer.Expect(upcoming, viewport);
    // Something new on every frame, which has the cache make room.
    std::vector<DrawItem> items = shown;
    items.push_back(Picture("disc", {100, 100}, {20.0 + frame, 20.0 + frame}));
    renderer.Render({items}, viewport);
    if (frame > 0 && renderer.Busy()) ++begun;
  }
  EXPECT_LE(begun, 1);
}

// A picture already kept may take more than it was wished at, with a halved bitmap beside it: the plan
// never takes more than its room for it, and has none left for the next.
TEST_F(RendererTest, APlanIsBoundByItsRoomWhenWhatIsKeptOutgrowsItsWish) {
  RasterCache cache(pictures, log);
  const engine::DrawList upcoming{{Picture("disc", engine::FIELD_CENTER, {1024, 768}),
                                   Picture("flag", engine::FIELD_CENTER, {512, 384})}};
  const RasterShape disc = PictureShape(upcoming.items[0], viewport);
  cache.Request(upcoming.items[0].picture, disc);
  cache.AwaitAll();
  cache.Picture(upcoming.items[0].picture, disc)->Level(1);
  const std::size_t kept = cache.Bytes();
  ASSERT_GT(kept, disc.Bytes());

  Prefetcher prefetcher(cache);
  EXPECT_EQ(prefetcher.Plan(upcoming, viewport, disc.Bytes() + 1000), kept);
  prefetcher.Continue();
  EXPECT_EQ(cache.Unfinished(), 0u);  // the flag has no room left
  EXPECT_EQ(prefetcher.Plan(upcoming, viewport, 2 * kept),
            kept + PictureShape(upcoming.items[1], viewport).Bytes());
}

// Rasterisations that would take more memory together than the bound wait their turn; one alone goes ahead,
// however large.
TEST(MemoryGateTest, HoldsWhatWouldPassTheBoundUntilTheOthersLeave) {
  MemoryGate gate(10);
  gate.Enter(8);
  std::atomic<bool> second_in = false;
  std::jthread second([&] {
    gate.Enter(5);
    second_in = true;
    gate.Leave(5);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(second_in);
  gate.Leave(8);
  second.join();
  EXPECT_TRUE(second_in);
  gate.Enter(50);  // alone
  gate.Leave(50);
}

// A rasterisation learns how much its source takes only once it has it: two that then grow past the bound
// together take turns, rather than each wait for the other.
TEST(MemoryGateTest, TwoThatGrowPastTheBoundTogetherTakeTurns) {
  MemoryGate gate(10);
  std::barrier both_in(2);
  std::atomic<int> grown = 0, most = 0;
  const auto rasterise = [&] {
    MemoryGate::Pass pass(gate, 4);
    both_in.arrive_and_wait();
    pass.Grow(5);
    most = std::max(most.load(), ++grown);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --grown;
  };
  { const std::jthread first(rasterise), second(rasterise); }
  EXPECT_EQ(most, 1);
}

// While a level is read, a rasterisation that would fit waits all the same, and those already in are waited
// for, until they leave or the deadline passes.
TEST(MemoryGateTest, ClosedItLetsNoneInAndWaitsForThoseInsideAsFarAsItsDeadline) {
  using Clock = std::chrono::steady_clock;
  MemoryGate gate(10);
  gate.Enter(4);
  EXPECT_FALSE(gate.Close(Clock::now() + std::chrono::milliseconds(20)));
  std::atomic<bool> second_in = false;
  std::jthread second([&] {
    gate.Enter(1);
    second_in = true;
    gate.Leave(1);
  });
  const std::jthread leaving([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    gate.Leave(4);
  });
  EXPECT_TRUE(gate.Close(Clock::now() + std::chrono::seconds(5)));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(second_in);
  gate.Open();
  second.join();
  EXPECT_TRUE(second_in);
}

// How far `some` lies from the pixels of `all` from `left` `top` on.
struct Apart {
  int most = 0;      // the largest difference of a channel
  int over_two = 0;  // pixels with a channel more than two apart
};

Apart Compare(const Bitmap& some, const Bitmap& all, int left, int top) {
  Apart apart;
  for (int y = 0; y < some.Height(); ++y) {
    for (int x = 0; x < some.Width(); ++x) {
      const Pixel mine = some.Row(y)[x], theirs = all.Row(y + top)[x + left];
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int(mine >> shift & 0xff) - int(theirs >> shift & 0xff)));
      apart.most = std::max(apart.most, most);
      apart.over_two += most > 2;
    }
  }
  return apart;
}

// Groups within groups, and shapes that reach across the picture.
const engine::PictureSource GROUPS{
    .svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">)"
           R"(<rect width="300" height="200" fill="#204060"/><g opacity="0.6"><circle cx="150" cy="100" )"
           R"(r="90" fill="#e0a030"/><g opacity="0.5"><path d="M10 190L290 10L280 180Z" fill="#fff" )"
           R"(stroke="#300" stroke-width="7"/></g></g></svg>)",
    .size = {300, 200}};

// A part of a magnified picture has the pixels that the whole would have there, groups and their blending
// included, but for a unit or two of rounding on the edges of shapes.
TEST(RasteriseTest, APartHasTheWholesPixelsThere) {
  const RasterShape whole{.width = 675, .height = 450};
  RasterShape part = whole;
  part.part = {128, 64, 512, 320};
  const std::optional<Bitmap> all = Rasterise(GROUPS, whole), some = Rasterise(GROUPS, part);
  ASSERT_TRUE(all && some);
  ASSERT_EQ(some->Width(), 384);
  ASSERT_EQ(some->Height(), 256);
  EXPECT_LE(Compare(*some, *all, 128, 64).most, 2);
}

// A picture larger than a full screen is drawn in bands of rows: its groups take a band's memory rather than
// the picture's, and the seams between the bands do not show. Its pixels are those of its parts, within the
// rounding of a part.
TEST(RasteriseTest, ALargePictureIsDrawnInBandsWithoutSeams) {
  const RasterShape whole{.width = 2400, .height = 1600};
  const auto in_use = [] {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
  };
  const std::size_t before = in_use();
  std::atomic<std::size_t> most = before;
  std::atomic<bool> drawing = true;
  std::optional<Bitmap> all;
  {
    const std::jthread watch([&] {
      while (drawing) {
        most = std::max(most.load(), in_use());
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    });
    all = Rasterise(GROUPS, whole);
    drawing = false;
  }
  ASSERT_TRUE(all);
  EXPECT_LT(most - before, all->Bytes() + (6 << 20));  // the whole again, were the groups the picture's size
  EXPECT_GE(RasterisingBytes(whole), all->Bytes() + (1 << 20));
  EXPECT_LT(RasterisingBytes(whole), all->Bytes() + (3 << 20));
  // A part of it within a band, across the seams of several.
  RasterShape part = whole;
  part.part = {1000, 100, 1800, 900};
  const std::optional<Bitmap> some = Rasterise(GROUPS, part);
  ASSERT_TRUE(some);
  // A seam would be a row of them; a rare pixel on a shape's edge differs more, as for any part.
  EXPECT_LE(Compare(*some, *all, 1000, 100).over_two, 8);
}

// The lowest stamp of a part is drawn without reading the screen, and must come out as if onto black.
TEST(StampTest, DrawingOntoBlackIgnoresWhatTheScreenHeld) {
  std::mt19937 random(7);
  Bitmap opaque(64, 48);
  for (int y = 0; y < opaque.Height(); ++y)
    std::generate_n(opaque.Row(y), opaque.Width(), [&] { return OPAQUE_BLACK | (random() & 0xffffff); });
  struct Case {
    const char* what;
    Transform to_bitmap;
    bool aligned;
    std::uint16_t green;
  };
  const Case cases[] = {
      {"aligned", {.origin = {-8, -4}}, true, Stamp::FULL},
      {"between pixels", {.origin = {-8.3, -4.6}}, false, Stamp::FULL},
      {"turned, scaled and tinted", Transform::Place({-2, 3}, 0.1, {0.8, 0.9}), false, 100},
  };
  for (const Case& c : cases) {
    const Stamp stamp{.bitmap = &opaque,
                      .to_bitmap = c.to_bitmap,
                      .bounds = {0, 0, 64, 48},
                      .aligned = c.aligned,
                      .opaque = true,
                      .green = c.green};
    const PixelRect part{16, 16, 48, 32};
    Bitmap expected(64, 48), drawn(64, 48);
    for (int y = 0; y < 48; ++y) {
      std::fill_n(expected.Row(y), 64, OPAQUE_BLACK);
      std::generate_n(drawn.Row(y), 64, [&] { return static_cast<Pixel>(random()); });
    }
    ASSERT_TRUE(stamp.Hides(part)) << c.what;
    stamp.Draw(expected, part);
    stamp.DrawOntoBlack(drawn, part);
    for (int y = part.top; y < part.bottom; ++y) {
      ASSERT_TRUE(
          std::equal(expected.Row(y) + part.left, expected.Row(y) + part.right, drawn.Row(y) + part.left))
          << c.what << " in row " << y;
    }
  }
}

TEST_F(RendererTest, SurvivesImpossibleItemsAndUnreadablePictures) {
  Bitmap whole(64, 64);
  WriteFile("assets/t/cut.png", whole.EncodePng()->substr(0, 60));
  const double nan = std::nan("");
  Render({Picture("disc", {nan, 0}, {60, 60}), Picture("disc", {9, 9}, {60, 60}, 0, {0, 1}),
          Picture("disc", {9, 9}, {60, 60}, 1, {1e9, 1e-9}), Picture("disc", {1e30, 9}, {60, 60}),
          Picture("disc", {9, 9}, {-60, 60}), Picture("cut", {9, 9}, {64, 64}), Text({{{""}}}, {9, 9}),
          Picture("white", {500, 500}, {40, 40})});
  EXPECT_EQ(At(500, 500), WHITE);
  EXPECT_THAT(log.Misses(), testing::Contains(testing::HasSubstr("assets/t/cut")));
}

}  // namespace
}  // namespace desktop
