// A nine-slice frame that is stretched around its content, with anchor points that follow its edges.
#pragma once

#include <limits>
#include <string>

#include "engine/scene.h"

namespace game {

// How a frame's size follows from its content's. A fixed side has `min` equal to `max`.
struct FrameSizing {
  static constexpr double ANY = std::numeric_limits<double>::infinity();

  engine::Vec2 border;
  engine::Vec2 min;
  engine::Vec2 max{ANY, ANY};

  engine::Vec2 Fit(engine::Vec2 content) const;
};

// The grid "grd_<name>", and whichever anchors the layout has: "pnt_<name>_mid", "_top", "_lft", "_rgt_bot"
// and so on. `suffix` is that of a cloned frame.
class SizedFrame {
 public:
  SizedFrame(engine::Scene& scene, std::string name, std::string suffix = {})
      : scene_(scene), name_(std::move(name)), suffix_(std::move(suffix)) {}

  engine::Object Grid() const { return scene_["grd_" + name_ + suffix_]; }
  engine::Object Point(const std::string& anchor) const {
    return scene_["pnt_" + name_ + "_" + anchor + suffix_];
  }

  // A side never gets shorter than the grid's two corners and a sliver between them.
  void Resize(engine::Vec2 size) const;

 private:
  engine::Scene& scene_;
  std::string name_;
  std::string suffix_;
};

}  // namespace game
