// The one runner of cut-scenes: a video, or a piece played in the room, behind the skip button.
#pragma once

#include <string>

#include "game/story/stagecraft.h"

namespace game {

struct CutScene {
  // What is shown, one of three: a video in the video dialog, a frame animation in the room, or any action.
  std::string video;
  std::string animation;
  Action action;
  // Runs at the end, skipped or not. It stops whatever `action` set going, and puts the room back.
  Callback stop;

  std::string sound;  // "aud_intro"; its voice is "aud_intro_voc"
  bool voiced = true;
  std::string subtitle;
  double subtitle_delay = 0;  // a scene skipped before then shows none
  Names hides;                // objects of the room, until the end
  bool hides_hud = false;
  // A film in the video dialog with a sound of its own always does; the room's comes back after it.
  bool stops_ambience = false;
};

// Stops the music and plays the scene. It ends exactly once, and a skip stops picture and sound.
// The dialog blocks input by itself, so this lifts the input lock, which would cover the skip button.
Action ShowCutScene(Level& level, CutScene scene);

}  // namespace game
