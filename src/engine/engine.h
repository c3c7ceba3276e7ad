// One running game's engine: its services, its fixed step, its input and the level switch.
// It is headless and deterministic, and holds no global state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"

namespace engine {

class Assets;
class Cursors;
class Flights;
class Layouts;
class Log;
class MessageBus;
class PhoneBridge;
class Pictures;
class Pointer;
class ProfileStore;
class Random;
class Scene;
class Strings;
struct DrawList;
struct ProjectConfig;
struct Settings;

// What a level is started with. The first start of a run has neither.
struct StartTrigger {
  std::optional<std::string> level;
  std::optional<std::string> param;
};

// The game, as the engine sees it.
class Application {
 public:
  virtual ~Application() = default;
  virtual void StartLevel(const StartTrigger& trigger) = 0;
  // The level's objects and callbacks are already gone.
  virtual void EndLevel() = 0;
};

// The outward interfaces must outlive the engine. Those that are null do nothing.
struct EngineSetup {
  std::string asset_root;
  std::string icon_file;
  std::string data_dir;
  std::uint64_t seed = 1;
  PlatformFacts facts;
  std::optional<bool> widescreen;  // overrides the stored setting
  std::function<void(std::string_view line)> log_sink;
  TextMeasurer* text_measurer = nullptr;
  Display* display = nullptr;
  AudioOutput* audio = nullptr;
  Documents* documents = nullptr;
  std::function<std::unique_ptr<PhoneBridge>(Log&)> make_phone_bridge;
};

class Engine {
  struct Services;
  std::unique_ptr<Services> services_;

 public:
  static constexpr double STEP = 1.0 / 60;

  explicit Engine(EngineSetup setup);
  ~Engine();

  const PlatformFacts& facts;
  const ProjectConfig& config;
  Log& log;
  Random& random;
  // For what is only heard, such as the playlist's draws. Which sounds are ready depends on the machine, so
  // their draws are kept apart from the game's, whose course must be the same everywhere for a seed.
  Random& sound_random;
  MessageBus& bus;
  Assets& assets;
  Pictures& pictures;
  Strings& strings;
  Scene& scene;
  Flights& flights;
  Pointer& pointer;
  Layouts& layouts;
  Cursors& cursors;
  ProfileStore& profiles;
  PhoneBridge& phone;
  AudioOutput& sound;
  Documents& documents;

  // Settings take effect at once, and reach the disk at SaveSettings. A change of screen mode is answered
  // with a ScreenModeNotice before the call returns.
  const Settings& GetSettings() const;
  void SetFullscreen(bool on);
  void SetWidescreen(bool on);
  void SetSystemCursor(bool on);
  void SetGamma(double gamma);
  void SetReducedPerformance(bool on);
  bool ReducedPerformance() const;
  void SetVolume(SoundChannel channel, double volume);
  double Volume(SoundChannel channel) const;
  bool SaveSettings();
  // True once, when damaged settings were kept aside at the start, for the game to say so.
  bool TakeSettingsKeptAside();
  // True once, when the settings could be neither read nor kept aside at the start, and are left as they are.
  bool TakeSettingsLeftAlone();
  int Width() const;  // NARROW_WIDTH or WIDE_WIDTH
  void ReleasePictures();

  // The switch happens at the end of the tick. Its caller runs on, and no input is delivered in between.
  void SwitchLevel(StartTrigger trigger);
  bool Loading() const;  // until the level's start has returned
  void PauseLevel(bool paused);
  bool LevelPaused() const;
  void SetTimeScale(double factor);
  double TimeScale() const;
  // For the developer tools: the pictures of the last drawing, and the drawings of the last game second.
  int DrawCalls() const;
  double FrameRate() const;
  // Answered with a ScreenshotSavedNotice before the call returns: "<data dir>/screenshots/shot_<n>.png".
  void RequestScreenshot();
  // The status is what the program ends with: the first failure's stays.
  void RequestQuit(int status = 0);
  bool QuitRequested() const;
  int QuitStatus() const;

  // For the window and the driver. Input, real or injected, is delivered before the call returns.
  void Start(Application& application);
  void Tick();
  double Time() const;  // game seconds since the start
  void Move(Vec2 to);
  void Press(Vec2 at);
  void Release(Vec2 at);
  void PointerLeft();
  void Key(int code);
  void ToggleConsole();  // Alt+F1: developer builds only
  void Type(std::string_view utf8);
  void Draw(DrawList& list);
  // The pictures that may be shown at any moment, for a renderer to get ready.
  DrawList UpcomingPictures() const;
  // Sends the closing notice, saves, and ends the level. False when the save failed.
  bool Close();
};

}  // namespace engine
