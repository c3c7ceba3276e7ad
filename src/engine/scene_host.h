// What the scene needs from the rest of the engine. A test of the scene alone gives it a small fake.
#pragma once

#include <string>
#include <string_view>

#include "engine/properties.h"

namespace engine {

class Random;
struct ParticleEffect;
struct StyledText;

class SceneHost {
 public:
  virtual ~SceneHost() = default;

  virtual Vec2 PictureSize(const std::string& res) = 0;
  // An object has been given this picture, or this particle effect: a miss is told now, whether or not it is
  // ever drawn.
  virtual void ExpectPicture(const std::string& res) = 0;
  virtual void ExpectEffect(const std::string& res) = 0;
  virtual const ParticleEffect* FindEffect(const std::string& res) = 0;
  // Looks the text up, fills in its parameters and reads its colour tags.
  virtual StyledText ResolveText(const Lettering& text) = 0;
  virtual Vec2 MeasureText(const StyledText& text) = 0;
  virtual void MissingSequence(std::string_view object, std::string_view sequence) = 0;
  // An empty id hides the subtitle.
  virtual void ShowSubtitle(const std::string& text_id) = 0;
  // For looks only. The game's own random source is separate, so that drawing never changes the play.
  virtual Random& EffectRandom() = 0;
};

}  // namespace engine
