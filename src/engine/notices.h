// The engine's own messages.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Windows virtual-key codes. Letters and digits are their capital ASCII codes.
inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_SHIFT = 16;
inline constexpr int KEY_ALT = 18;
inline constexpr int KEY_PAUSE = 19;
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_PAGE_UP = 33;
inline constexpr int KEY_PAGE_DOWN = 34;
inline constexpr int KEY_END = 35;
inline constexpr int KEY_HOME = 36;
inline constexpr int KEY_DELETE = 46;
inline constexpr int KEY_F1 = 112;
inline constexpr int KEY_F12 = 123;
inline constexpr int KEY_NUM_LOCK = 144;
inline constexpr int KEY_SCROLL_LOCK = 145;
inline constexpr int KEY_BROWSER_BACK = 166;  // Android's back key

// From the engine.
struct LevelKeyNotice {  // developer builds only
  int key;
};
struct ConsoleToggleNotice {};  // developer builds only: Alt+F1
struct ConsoleKeyNotice {       // developer builds only: every key, for the developer console
  int key;
};
struct ScreenshotSavedNotice {  // the answer to RequestScreenshot, once the file is written or has failed
  std::string path;
  bool saved;
};
struct BackKeyNotice {};   // the device's back key, where it has one
struct EnterKeyNotice {};  // after the focused edit has had the key: for the default button of a question
struct ScreenModeNotice {  // the answer to a change of screen mode; both false: it was refused
  bool fullscreen_changed;
  bool widescreen_changed;
};
struct ScreenChangeNotice {};  // the application width changed
struct ClosingNotice {};       // the profile is saved after it
struct MainMenuNotice {};
struct LevelStartedNotice {};  // its start has returned, and the last level is gone
struct LevelLoadingNotice {};  // the last level is gone, and the next is about to be read
struct PauseNotice {           // a phone's pause request
  bool paused;
};
struct ApplicationPausedNotice {  // the application went to the background, or came back
  bool paused;
};
struct ErrorNotice {  // a handler or callback threw
  std::string what;
};
struct SaveFailedNotice {  // the last good save is still whole
  std::string what;
};
struct SubtitleNotice {
  bool show;
  std::string text_id;
};
struct ExpansionProgressNotice {
  std::int64_t done;
  std::int64_t total;
};
struct ExpansionStateNotice {
  std::string name;  // "OBB_STATE_DOWNLOADING"
  int state;
};
struct ExpansionCompletedNotice {};

// To the engine.
struct LoadingScreenCommand {
  bool visible;
};
struct LevelLoadedNotice {};
struct PinchZoomCommand {
  bool zoom;
};
struct ObjectZoomCommand {  // whether fingers may drag and pinch this one object
  std::string object;
  bool zoom;
};
struct ZoomResetCommand {};

}  // namespace engine
