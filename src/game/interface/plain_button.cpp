/*
 * Drives the simple HUD buttons from one table of traits, which gives each its click area, resting
 * place and click action. Init binds the press and then either the shared glow or a swelling of
 * the button's own. WideScreenUpdate moves the button out by the margin.
 */
#include "game/interface/plain_button.h"

#include <cmath>

#include "game/kernel/click_messages.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr double HOVER_SCALE = 1.1;
constexpr int GUIDE_PRESSED_EVENT = 206;
constexpr int COMPANION_GUIDE_EVENT = 201;

// Each instance has the plain signature that the table's `click` pointer needs, so a message can
// be named there without a function of its own.
template <typename Message>
void Send(Level& level) {
  level.engine.bus.Send(Message{});
}

void OpenGuide(Level& level) {
  // Elsewhere than on iOS the guide is left to whoever hears the message; on iOS the phone page
  // opens from here.
  if (level.engine.facts.device != engine::Device::IOS) return Send<EventButtonGuideClick>(level);
  level.handheld.Report(GUIDE_PRESSED_EVENT);
  level.handheld.Show(PhonePage::COMPANION_GUIDE);
  level.handheld.Report(COMPANION_GUIDE_EVENT);
}

}  // namespace

struct PlainButton::Traits {
  const char* name;
  const char* click_area;
  double position;
  int direction;  // the edge that it follows on a wide screen
  void (*click)(Level&);
  bool swells = false;  // under the pointer, in place of a glow
};

const PlainButton::Traits& PlainButton::TraitsOf(Which which) {
  // Indexed by the value of Which, so the rows must keep the order of that enum.
  static constexpr Traits TRAITS[] = {
      {"int_button_info", "obj_int_button_info_impl", 64, -1, Send<EventButtonInfoClick>},
      {"int_button_reset", "obj_int_button_reset_impl", 64, -1, Send<EventButtonResetClick>},
      {"int_button_menu", "obj_int_button_menu", 70, -1, Send<EventButtonMenuClick>},
      {"int_button_map", "spr_int_button_map_button", 842, 1, Send<EventButtonMapClick>, true},
      {"int_button_guide", "obj_int_button_guide", 181, -1, OpenGuide},
  };
  return TRAITS[static_cast<int>(which)];
}

PlainButton::PlainButton(Level& level, Which which)
    : Widget(level, TraitsOf(which).name), traits_(TraitsOf(which)) {}

void PlainButton::Init() {
  const Object button = scene[traits_.click_area].OnPress([this] { traits_.click(level); });
  if (!traits_.swells) return level.hover_glow.BindButton(button, Name());

  const auto swell = [this, button](CursorId cursor, double scale, engine::Ease ease) {
    level.cursor.Show(cursor);
    // The time follows the distance still to go, so that the speed stays even: from 1 to 1.1 takes
    // a tenth of ANIM_TIME, and turning back at 1.05 half of that.
    button.ScaleTo(scale, std::abs(scale - button->scale.x) * HoverGlow::ANIM_TIME, ease);
  };
  button.OnHover([swell] { swell(CURSOR_HAND, HOVER_SCALE, EASE_OUT); },
                 [swell] { swell(CURSOR_DEFAULT, 1, EASE_IN); });
}

// With a margin of 50, the map button goes from 842 to 892 and the menu button from 70 to 20.
double PlainButton::RestX() const { return traits_.position + traits_.direction * Margin(); }

void PlainButton::WideScreenUpdate() { Impl().SetX(RestX()); }

}  // namespace game
