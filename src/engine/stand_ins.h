// What takes the place of an outward interface that the engine was not given.
#pragma once

#include "engine/platform.h"

namespace engine {

class StandIns final : public TextMeasurer, public Display, public AudioOutput, public Documents {
 public:
  // An estimate from the number of letters, so that what is laid out around a text still makes sense.
  Vec2 Measure(const StyledText& text) override;

  bool SetFullscreen(bool) override { return true; }
  bool SetWidescreen(bool) override { return true; }
  void ReleasePictures() override {}

  void Play(SoundChannel, const std::string&, bool, double) override {}
  void Stop(const std::string&, double) override {}
  void StopAll() override {}
  void SetPaused(bool) override {}
  void SetVolume(SoundChannel, double) override {}

  ExportResult ExportPicture(const std::string&, std::string_view) override { return ExportResult::FAILED; }
  ExportResult ExportSound(const std::string&, std::string_view) override { return ExportResult::FAILED; }
};

}  // namespace engine
