// corvessa-raster: draws one large picture for the game, which starts it for each, so that the drawing
// library's tree of the picture is a small program's and its memory ends with it.
#include <malloc.h>

#include "desktop/drawing/rasterise_apart.h"

int main(int argc, char** argv) {
  // One heap, so that the library's threads, if it starts any, keep no free room of their own.
  mallopt(M_ARENA_MAX, 1);
  return desktop::RasteriseAsked(argc, argv).value_or(2);
}
