#include "desktop/drawing/rasterise_apart.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/format.h"

namespace desktop {
namespace {

std::string Program() {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename("corvessa-raster");
}

// A backdrop's worth of shapes in groups, with coordinates that no rounding of them would keep.
engine::PictureSource LargeSource() {
  std::string shapes;
  for (int i = 0; i < 2500; ++i) {
    shapes += engine::Format(R"(<circle cx="{:.3f}" cy="{:.3f}" r="{:.2f}" fill="#{:06x}" opacity="0.7"/>)",
                             (i * 37.13) - 800 * (i * 37 / 800), (i * 11.71) - 450 * (i * 11 / 450),
                             3 + i % 40 * 0.77, (i * 2654435761u) & 0xffffff);
    if (i % 100 == 99) shapes += R"(</g><g opacity="0.8">)";
  }
  return {.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="450" viewBox="0 0 800 450">)"
                 R"(<rect width="800" height="450" fill="#203040"/><g opacity="0.8">)" +
                 shapes + "</g></svg>",
          .size = {800, 450}};
}

std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// The most that the heap held beyond what it held before, while `draw` ran.
template <typename Draw>
std::size_t HeapPeak(const Draw& draw) {
  const std::size_t before = HeapInUse();
  std::atomic<std::size_t> most = before;
  std::atomic<bool> drawing = true;
  const std::jthread watch([&] {
    while (drawing) {
      most = std::max(most.load(), HeapInUse());
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  draw();
  drawing = false;
  return most - before;
}

// Pictures are drawn here but where a test sends them apart: a game run in this process earlier has left its
// program named.
class RasteriseApartTest : public testing::Test {
 protected:
  void SetUp() override { RasteriseApart(""); }
  void TearDown() override { RasteriseApart(""); }
};

// Whole, a part of it magnified, stretched in nine slices, and larger than a screen, drawn in bands: the
// pixels that come back are those that this process draws, to the byte.
TEST_F(RasteriseApartTest, DrawsThePixelsThatThisProcessDraws) {
  const engine::PictureSource source = LargeSource();
  ASSERT_TRUE(GoesApart(source));
  const RasterShape shapes[] = {
      {.width = 1366, .height = 768},
      {.width = 4098, .height = 2304, .part = {1200, 700, 2566, 1468}},
      {.width = 1000, .height = 300, .corner = {60.5, 40}, .corner_pixels = {75.25, 50}},
      {.width = 2400, .height = 1350},
  };
  for (const RasterShape& shape : shapes) {
    SCOPED_TRACE(engine::Format("{} x {}", shape.width, shape.height));
    const std::optional<Bitmap> here = Rasterise(source, shape);
    const std::optional<Bitmap> apart = RasteriseInChild(Program(), source, shape);
    ASSERT_TRUE(here && apart);
    EXPECT_TRUE(*here == *apart);
  }
}

// The library's tree of the source never lies in this process's heap: only the pixels do.
TEST_F(RasteriseApartTest, ALargePictureTakesOnlyItsPixelsFromTheGamesHeap) {
  const engine::PictureSource source = LargeSource();
  const RasterShape screen{.width = 1366, .height = 768};
  const std::size_t pixels = Bitmap(screen.width, screen.height).Bytes();
  std::optional<Bitmap> here, apart;
  const std::size_t here_peak = HeapPeak([&] { here = Rasterise(source, screen); });
  RasteriseApart(Program());
  const std::size_t apart_peak = HeapPeak([&] { apart = Rasterise(source, screen); });
  ASSERT_TRUE(here && apart);
  EXPECT_GT(here_peak, 2 * pixels + (1 << 20));  // the tree, beside a layer for a group
  EXPECT_LT(apart_peak, pixels + (256 << 10));
  EXPECT_TRUE(*here == *apart);
}

// A program that is not there, or a source that the library cannot read, gives nothing back; drawn through
// Rasterise, a picture that the program could not draw is drawn here.
TEST_F(RasteriseApartTest, WhatCannotBeDrawnApartGivesNothingOrIsDrawnHere) {
  engine::PictureSource broken = LargeSource();
  broken.svg.resize(broken.svg.size() / 2);
  const RasterShape shape{.width = 320, .height = 180};
  EXPECT_FALSE(RasteriseInChild(Program(), broken, shape));
  EXPECT_FALSE(RasteriseInChild(Program() + "-missing", LargeSource(), shape));
  RasteriseApart(Program() + "-missing");
  const std::optional<Bitmap> drawn = Rasterise(LargeSource(), shape);
  RasteriseApart("");
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(*drawn == *Rasterise(LargeSource(), shape));
}

}  // namespace
}  // namespace desktop
