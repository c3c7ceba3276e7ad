// Sets texts with Pango. Lines break alike at every scale, so what is measured is what is drawn.
#pragma once

#include <memory>

#include "desktop/drawing/bitmap.h"
#include "engine/platform.h"

namespace desktop {

class Typesetter : public engine::TextMeasurer {
 public:
  struct SetText {
    Bitmap bitmap;
    int margin;         // pixels around the measured box, for outlines and overhanging letters
    engine::Vec2 size;  // the measured box, as Measure gives it
  };

  Typesetter();
  ~Typesetter() override;

  engine::Vec2 Measure(const engine::StyledText& text) override;
  SetText Draw(const engine::StyledText& text, double scale);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
