// The engine's outward interfaces: what the machine is, and what it can do for the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct StyledText;

enum class Device { PC, MAC, IOS, ANDROID };

struct PlatformFacts {
  Device device = Device::PC;
  bool tablet = false;
  bool collectors_edition = true;
  bool developer_build = false;
  bool editor_build = false;
  bool sound_device = true;
  bool fullscreen_forced = false;
  Vec2 screen_size{WIDE_WIDTH, FIELD_SIZE.y};
  std::string language = "en";

  bool IsPhone() const { return device == Device::IOS || device == Device::ANDROID; }
  // Android's back key leaves what is open, and on a computer Esc does the same.
  bool HasBackKey() const { return device != Device::IOS; }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Vec2 Measure(const StyledText& text) = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Each answers false when the change is refused.
  virtual bool SetFullscreen(bool on) = 0;
  virtual bool SetWidescreen(bool on) = 0;
  virtual void ReleasePictures() = 0;
  // The screen as it was last shown, as a PNG file. False when it could not be written.
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
};

enum class SoundChannel { SFX, ENV, SOUNDTRACK, VOICE };

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Paths are resource paths: "assets/levels/common/audio/aud_click_menu".
  virtual void Play(SoundChannel channel, const std::string& path, bool loop, double fade_in) = 0;
  virtual void Stop(const std::string& path, double fade_out) = 0;
  virtual void StopAll() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void SetVolume(SoundChannel channel, double volume) = 0;
  // Sounds that the game will soon ask for, the likeliest first: what must be made first is made now.
  virtual void Expect(const std::vector<std::string>& /*paths*/) {}
  // Has the sound read, rendered or made, and answers whether it would start at once if played now.
  virtual bool Prepare(SoundChannel /*channel*/, const std::string& /*path*/) { return true; }
};

enum class ExportResult { DONE, FAILED };

// The player's documents folder. An export never overwrites a file.
class Documents {
 public:
  virtual ~Documents() = default;
  virtual ExportResult ExportPicture(const std::string& res, std::string_view file_stem) = 0;
  virtual ExportResult ExportSound(const std::string& res, std::string_view file_stem) = 0;
};

}  // namespace engine
