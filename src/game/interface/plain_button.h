// The HUD buttons that report a click and do nothing else themselves.
#pragma once

#include "game/interface/frame/widget.h"

namespace game {

// Behaviour differs only by the row of traits that `which` picks, so a new button of this kind
// needs an enum value and a matching row.
class PlainButton : public Widget {
 public:
  // The values index the table in TraitsOf.
  enum class Which { INFO, RESET, MENU, MAP, GUIDE };

  PlainButton(Level& level, Which which);
  void Init() override;
  void WideScreenUpdate() override;

 protected:
  double RestX() const;

 private:
  struct Traits;
  static const Traits& TraitsOf(Which which);

  // Refers into a static table, which outlives the widget.
  const Traits& traits_;
};

template <PlainButton::Which WHICH>
class PlainButtonOf : public PlainButton {
 public:
  explicit PlainButtonOf(Level& level) : PlainButton(level, WHICH) {}
};

using ButtonMenu = PlainButtonOf<PlainButton::Which::MENU>;
using ButtonMap = PlainButtonOf<PlainButton::Which::MAP>;
using ButtonGuide = PlainButtonOf<PlainButton::Which::GUIDE>;

}  // namespace game
