/*
 * Runs the recharge of the hint and skip buttons, whose differences lie in a table of traits.
 * Reload turns a fraction into whole seconds, starts the timer and begins a chain of polls; each
 * Poll draws the picture from the time left and, at zero, switches to the charged look and tells
 * the subclass. A change of game mode goes through Reload again with the same fraction. A spoken
 * phrase holds the drawing, and the end of the recharge, until its video is over.
 */
#include "game/interface/recharge_button.h"

#include <algorithm>
#include <cmath>

#include "engine/notices.h"
#include "engine/settings.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/profile.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr double POSITION = 932;

// The word under which the project's configuration keeps the recharge times.
const char* GameModeWord(GameMode mode) {
  return mode == GameMode::CASUAL || mode == GameMode::ADVANCED ? "casual" : "adv";
}
constexpr double SHOW_ANIM_TIME = 0.3;
constexpr double DEFAULT_FULL_TIME = 60;
constexpr double RELOAD_TIME_MIN = 0.03;  // between two looks at the timer
constexpr int RELOAD_ANIM_FRAME_COUNT = 3700;
constexpr int RELOAD_FX_LAST_FRAME = RELOAD_ANIM_FRAME_COUNT * 3 / 4;
// The name under the button while it is not ready: greyed as its emblem is, yet as solid as ever, so that it
// still reads over any room behind it.
constexpr engine::Color RECHARGING_LABEL_TINT{0.66, 0.66, 0.7};

// A saved two thirds of 30 seconds must come back as 20, not as 19.
double WholeSeconds(double seconds) { return std::floor(seconds + 1e-6); }

}  // namespace

struct RechargeButton::Traits {
  const char* name;
  Aid aid;
  // Pointers to members, so that FullTime can read either aid's time without asking which button
  // it is.
  std::optional<double> (engine::ProjectConfig::*configured_time)(std::string_view) const;
  double CustomSettings::*custom_time;
  int hot_key;
  const char* discharge;
  bool answers_in_hardcore;
  bool always_glows;  // else only on a desktop, and while it is charged
};

const RechargeButton::Traits& RechargeButton::TraitsOf(Which which) {
  using engine::ProjectConfig;
  // The rows stand in the order of Which, whose value is the index.
  static constexpr Traits TRAITS[] = {
      {"int_button_hint", Aid::HINT, &ProjectConfig::HintTime, &CustomSettings::hint_value, 'H', "start",
       false, false},
      {"int_button_skip", Aid::SKIP, &ProjectConfig::SkipTime, &CustomSettings::skip_value, 'S', "DoAnim",
       true, true},
  };
  return TRAITS[static_cast<int>(which)];
}

RechargeButton::RechargeButton(Level& level, Which which)
    : Widget(level, TraitsOf(which).name), traits_(TraitsOf(which)) {}

Object RechargeButton::Part(std::string_view kind, std::string_view part) const {
  return scene[Format("{}_{}_{}", kind, Name(), part)];
}

void RechargeButton::Init() {
  Part("obj", "button")
      .OnPress([this] { MouseDown(); })
      .OnHover([this] { Hover(true); }, [this] { Hover(false); });
  Listen<GameModeNotice>([this](auto&) { UpdateGameMode(); });
  Listen<engine::LevelKeyNotice>([this](const auto& notice) {
    if (notice.key == traits_.hot_key) Reload(0);
  });
  // Brings the parts into the charged look from the start. It also calls the virtual Charged,
  // which from here reaches the subclass, as it would not from the constructor.
  SetCharging(false);
}

void RechargeButton::WideScreenUpdate() { Impl().SetX(POSITION + Margin()); }

void RechargeButton::Show() {
  BeginShow();
  Inner().FadeTo(1, SHOW_ANIM_TIME, SMOOTH, [this] { EndShow(); });
}

void RechargeButton::Hide(bool at_once) {
  BeginHide();
  if (at_once) {
    // A fade still running on this track would go on changing the alpha after it is set.
    Inner().Stop(Track::ALPHA).SetAlpha(0);
    EndPhrase();
    EndHide();
    return;
  }
  Inner().FadeTo(0, SHOW_ANIM_TIME, SMOOTH, [this] {
    EndPhrase();
    EndHide();
  });
}

// Casual and advanced read the same configured time, and casual halves it: 60 seconds give 30 and
// 60. With nothing configured the default of 60 is treated the same way.
double RechargeButton::FullTime() const {
  const GameMode mode = level.profile.GetGameMode();
  // Where custom mode does not allow the aid, its own time is passed over and the configured one
  // under "adv" is used.
  if (mode == GameMode::CUSTOM && level.game_mode_rules.Allows(traits_.aid)) {
    return level.profile.Custom().*traits_.custom_time;
  }
  const double time =
      (level.engine.config.*traits_.configured_time)(GameModeWord(level.profile.GetGameMode()))
          .value_or(DEFAULT_FULL_TIME);
  return mode == GameMode::CASUAL ? time / 2 : time;
}

// Starts, rescales or ends a recharge. With 20 of 60 seconds left and a new full time of 30, the
// fraction of a third gives 10 seconds. Less than one whole second counts as charged: 0.01 of 60
// is 0.6, which becomes 0.
void RechargeButton::Reload(double fraction) {
  const double full = FullTime();
  const double remaining = WholeSeconds(std::clamp(fraction, 0.0, 1.0) * full);
  SetCharging(remaining > 0);
  if (!charging_) return;
  full_time_ = full;
  // The timer gets no callback, since Poll watches for its end and may have to wait for a phrase.
  Part("tmr", "reload").StartTimer(remaining, {});
  Poll();
}

// The check also guards `full_time_`, which is empty until the first recharge.
double RechargeButton::GetTime() const { return charging_ ? GetTimeRemain() / *full_time_ : 0; }

double RechargeButton::GetTimeRemain() const { return Part("tmr", "reload")->time; }

// Turning it off also stops the polls and calls Charged, so that happens on every Reload that
// comes to 0; RechargeEnded is called only when Poll sees the time run out.
void RechargeButton::SetCharging(bool on) {
  charging_ = on;
  Part("obj", "reload").SetActive(on).SetVisible(on);
  Part("obj", "static").SetActive(!on).SetVisible(!on);
  Part("spr", "label").SetTint(on ? RECHARGING_LABEL_TINT : engine::Color{1, 1, 1});
  if (on) return;
  Part("tmr", "reload").StopPlaying().SetTime(0);
  Part("tmr", "reload_anim").StopPlaying();
  Charged();
}

// The picture is derived from the timer each time, so it cannot drift from it.
void RechargeButton::Poll() {
  // During a phrase the polls go on but touch nothing, so a recharge that runs out meanwhile is
  // ended by the first poll after it.
  if (!play_phrase_) {
    // Half the time left gives frame 1850. The effect shows up to frame 2775, which is reached
    // with a quarter left.
    const int frame = static_cast<int>((1 - GetTime()) * RELOAD_ANIM_FRAME_COUNT);
    Part("anm", "reload_pers").SetFrame(frame);
    Part("anm", "reload_pers_fx").SetVisible(frame <= RELOAD_FX_LAST_FRAME);
    if (GetTimeRemain() <= 0) {
      SetCharging(false);
      StartAnimReload();  // the glow of a discharge, played as it comes back, marks it ready
      RechargeEnded();
      return;
    }
  }
  Part("tmr", "reload_anim").StartTimer(RELOAD_TIME_MIN, [this] { Poll(); });
}

void RechargeButton::UpdateGameMode() {
  const bool allowed = level.game_mode_rules.Allows(traits_.aid);
  SetHardcore(!allowed);
  // Where the aid is not allowed, a running recharge simply goes on under its old time.
  if (allowed && charging_) RechangeReload();
}

void RechargeButton::SetHardcore(bool on) {
  Part("obj", "active").SetVisible(!on);
  Part("obj", "hardcore").SetActive(on).SetVisible(on);
  // Only the skip button still takes a press in this state.
  Part("obj", "button").SetInput(!on || traits_.answers_in_hardcore);
}

void RechargeButton::StartAnimReload() {
  const Object discharge = Part("anm", "reload_start");
  discharge.SetVisible(true).Play(traits_.discharge, [discharge] { discharge.SetVisible(false); });
}

void RechargeButton::Hover(bool over) {
  if (!traits_.always_glows && !level.handheld.Hovers()) return;
  const std::string button = Name() + "_button";
  over ? level.hover_glow.DialogButtonMouseEnter(button) : level.hover_glow.DialogButtonMouseLeave(button);
  // While it recharges, the hint button's focus is faded out again, so that it does not look
  // ready.
  if (over && charging_ && !traits_.always_glows) HoverGlow::FadeOut(Part("spr", "button_focus"));
}

void RechargeButton::StartPhrase(const std::string& id) {
  // SetHardcore hides this part, and with it goes the phrase.
  if (!Part("obj", "active")->visible) return;
  EndPhrase();
  level.audio.PlayAudio(Channel::VOC, Format("common/audio/aud_hint_{}_voc", id));
  level.engine.bus.Send(CommandRemark{"bbt_hint_" + id});
  // Only the recharging picture is drawn by Poll, so a phrase on a charged button has nothing to
  // hold back.
  play_phrase_ = charging_;
  if (charging_) Part("anm", "reload_pers").SetFrame(RELOAD_ANIM_FRAME_COUNT);
  Part("vid", charging_ ? "reload_pers_voc" : "pers_static_voc")
      .SetRes(Format("assets/interface/resources/button_hint/anim_hint/voc/vid_hint_{}_voc", id))
      .SetVisible(true)
      .Play([this] { EndPhrase(); });
}

void RechargeButton::EndPhrase() {
  play_phrase_ = false;
  // Both are stopped, as the button may have changed between charged and recharging since the
  // phrase began.
  for (const char* video : {"pers_static_voc", "reload_pers_voc"})
    Part("vid", video).StopPlaying().SetVisible(false);
}

}  // namespace game
