// corvessa-music: renders one piece of the soundtrack into the music cache. The game starts it for each piece
// on a first start, so that the rendering's memory is a small program's and ends with it.
#include "desktop/audio/music_rendering.h"

int main(int argc, char** argv) {
  desktop::RenderMusicHere();
  return desktop::RenderMusicAsked(argc, argv).value_or(2);
}
