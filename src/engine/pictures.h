// Finds the picture or particle effect at a resource path: a PNG file, an SVG file, or a recipe.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Assets;
class Log;
class Palette;
struct ParticleEffect;

// What a renderer rasterises. One of the two is set.
struct PictureSource {
  std::string png_file;
  std::string svg;  // a whole, standard document: icons, paints and shared pictures are written out
  Vec2 size;
};

// A missing or malformed picture is logged once, and a small fallback stands in. Any thread may ask: the
// renderer writes out sources in the background, so that a large picture costs the frame nothing.
class Pictures {
 public:
  Pictures(Assets& assets, Log& log);
  ~Pictures();

  bool Has(const std::string& res);
  Vec2 Size(const std::string& res);
  PictureSource Source(const std::string& res);
  const ParticleEffect* Effect(const std::string& res);

  // For the layouts. The picture for an icon sprite whose own resource path is `res`: that path if a file
  // lies there, or else a name made of what is drawn, which all equal icons share.
  std::string AddIcon(const std::string& res, const std::string& icon, const std::string& paint, Vec2 size);
  const Palette& GetPalette() const;

  // Until every recipe measured so far has had its body read, and a broken one been logged: a measure reads
  // only a recipe's head, and a thread of the pictures' own reads the rest.
  void AwaitChecks();

  // While it lasts, the calls of the thread that made it wait at most once for a source being written out on
  // another: from the first that has to wait, it holds the pictures until it ends. For a frame that asks
  // for many pictures at once, which would otherwise wait behind a source for each.
  class Hold {
   public:
    explicit Hold(Pictures& pictures);
    // Takes them now if no other thread has them, and else as above.
    Hold(Pictures& pictures, std::try_to_lock_t);
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

    bool Taken() const { return lock_.owns_lock(); }

   private:
    friend class Pictures;
    Pictures& pictures_;
    Hold* outer_;
    std::unique_lock<std::mutex> lock_;
  };

  // Drops every picture, recipe and effect read so far, which are read again when they are next asked for.
  // For a level switch: nothing may hold an effect any more, and the new level's layouts add their icons
  // anew.
  void Forget();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
