// corvessa-music: renders one piece of the soundtrack into the music cache. The game starts it for each piece
// on a first start, so that the rendering's memory is a small program's and ends with it.
#include <malloc.h>

#include "desktop/audio/music_rendering.h"

namespace {

// It runs beside the game, and what it holds adds to the game's: the parts of a piece play on threads of
// their own, whose heaps would each keep the free room of their instruments' samples and slices, and larger
// blocks go back to the system as soon as they are freed.
constexpr int HEAPS = 1;
constexpr int OWN_MAPPING_BYTES = 128 << 10;

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_ARENA_MAX, HEAPS);
  mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
  mallopt(M_TRIM_THRESHOLD, OWN_MAPPING_BYTES);
  desktop::RenderMusicHere();
  return desktop::RenderMusicAsked(argc, argv).value_or(2);
}
