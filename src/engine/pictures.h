// Finds the picture or particle effect at a resource path: a PNG file, an SVG file, or a recipe.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Assets;
class Log;
struct ParticleEffect;

// What a renderer rasterises. One of the two is set.
struct PictureSource {
  std::string png_file;
  std::string svg;  // a whole, standard document: icons, paints and shared pictures are written out
  Vec2 size;
};

// A missing or malformed picture is logged once, and a small fallback stands in.
class Pictures {
 public:
  Pictures(Assets& assets, Log& log);
  ~Pictures();

  bool Has(const std::string& res);
  Vec2 Size(const std::string& res);
  PictureSource Source(const std::string& res);
  const ParticleEffect* Effect(const std::string& res);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
