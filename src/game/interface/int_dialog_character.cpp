/*
 * Drives the dialogue box: its fades, the change of phrases and the sliding panel of choices. Show
 * opens it and attaches the scene for the current room and speaker; ChangePhrase and SetContinue
 * then serve each phrase, and OfferChoices arms a delayed slide that a press on the continue area
 * can bring forward. A choice runs its callback once the panel is out again. Input is held back by
 * three means that must stay in step: the widget's own input, the changing_ flag and a custom lock
 * during slides.
 */
#include "game/interface/int_dialog_character.h"

#include <algorithm>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/text_button.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char PHRASE[] = "txt_int_dialog_character";
constexpr char CONTINUE_BUTTON[] = "obj_int_dialog_character_continue";
constexpr char CONTINUE_LABEL[] = "txt_int_dialog_character_continue";
constexpr char CHOICES[] = "int_dialog_character_choise";
constexpr char CHOICE_PANEL[] = "grd_int_dialog_character_choise";

constexpr double SKIP_POS_X = 977;  // where a film's skip stands too
constexpr double SCENE_DEPTH = -1000;
constexpr double SHOW_ANIM_TIME = 0.6;
constexpr double CHANGE_ANIM_TIME = 0.8;  // out and in again

constexpr double SLIDE_TIME = 0.5;
constexpr double GRID_FIXED_W = 460;
constexpr double HIDE_CHOISE_POS_X = 1440;
constexpr double SHOW_CHOISE_POS_X = 776;

// By the number of choices. A full panel also grows by the height of its texts.
struct PanelShape {
  double height;
  double spacing;
};
constexpr int MAX_CHOICES = 3;
constexpr PanelShape PANEL_SHAPES[MAX_CHOICES] = {{206, 0}, {308, 120}, {300, 98}};

// For example, "spr", 2 and "_picture" give "spr_int_dialog_character_choise_2_picture".
std::string ChoicePart(std::string_view prefix, int number, std::string_view suffix = {}) {
  return Format("{}_{}_{}{}", prefix, CHOICES, number, suffix);
}

}  // namespace

void DialogCharacter::Init() {
  SkipButton().OnPress([this] { SkipClick(); });
  scene[CONTINUE_BUTTON].OnPress([this] {
    // The button passes its press on to the area around it, so both do the same, and it goes dead
    // whenever the area's input is off.
    if (ContinueArea()->input) ContinueArea().GetHandler(Event::PRESS)(ContinueArea().Name());
  });
  ClearChoices();
}

void DialogCharacter::WideScreenUpdate() { SkipButton().SetX(SKIP_POS_X + Margin()); }

void DialogCharacter::Show(const std::string& object_name) {
  // A second Show while the box is up swaps the scene but opens no second modal, since Hide closes
  // just one.
  if (!std::exchange(shown_, true)) {
    level.interface.OpenModal(Name());
    level.interface.HideRemark();  // a word said before the talk is not what the talk is about
  }
  scene[dialogue_scene_].Detach();
  dialogue_scene_ = Format("dlg_{}_{}", GetObjectName(level.room_switcher.GetCurrent()), object_name);
  scene[dialogue_scene_].SetDepth(SCENE_DEPTH).AttachTo(Impl().Name());
  PhraseBox().Stop(Track::ALPHA).SetAlpha(1);
  changing_ = false;
  LabelContinue();
  Impl().SetInput(false);
  Root().SetEnabled(true).SetAlpha(0).FadeTo(1, SHOW_ANIM_TIME, SMOOTH, [this] { Impl().SetInput(true); });
}

void DialogCharacter::Hide() {
  if (!std::exchange(shown_, false)) return;
  Impl().SetInput(false);
  ContinueArea().SetInput(false);
  // The end of a running phrase fade would turn input on again in a box that is closing.
  PhraseBox().Stop(Track::ALPHA);
  changing_ = false;
  ClearChoices();  // an offer that still waits would take the input lock and never give it back
  level.interface.CloseModal();
  Root().FadeTo(0, SHOW_ANIM_TIME, SMOOTH, [this] { HideEnd(); });
}

void DialogCharacter::HideEnd() {
  Root().SetEnabled(false);
  scene[std::exchange(dialogue_scene_, {})].Detach();
  level.handheld.ReleasePicturesOnPhone();
}

void DialogCharacter::SkipClick() { level.engine.bus.Send(EventTalkSkipClick{}); }

void DialogCharacter::ChangePhrase(const std::string& new_text_id, int phr_num) {
  constexpr double HALF = CHANGE_ANIM_TIME / 2;
  // A press while the phrases change would run on to the next one before this one is ever shown: a quick
  // double press skipped a phrase unread. The continue area takes presses again once the new phrase is in.
  changing_ = true;
  // Fade times shrink with the way left to go: a box at alpha 0.5 fades out in 0.2 seconds instead
  // of 0.4, then takes the full 0.4 to return. The first phrase skips the fade out, and as Show
  // has set alpha to 1, its fade in takes no time.
  const auto fade_in = [this, new_text_id] {
    scene[PHRASE].SetText(new_text_id);
    LabelContinue();
    PhraseBox().FadeTo(1, (1 - PhraseBox()->alpha) * HALF, EASE_OUT, [this] {
      changing_ = false;
      Impl().SetInput(true);
    });
  };
  if (phr_num == 1) return fade_in();
  PhraseBox().FadeTo(0, PhraseBox()->alpha * HALF, EASE_IN, fade_in);
}

void DialogCharacter::LabelContinue() {
  scene[CONTINUE_LABEL].SetText(continues_ ? "str_int_dialog_character_continue"
                                           : "str_int_dialog_character_choise_question");
  FitToLabel(scene[CONTINUE_BUTTON], scene[CONTINUE_LABEL]);
}

void DialogCharacter::SetContinue(Callback press) {
  ContinueArea().SetInput(true).OnPress([this, press = std::move(press)] {
    // The flag is read at the press, not when the handler is set, so a handler set in mid-change
    // starts to work by itself once the phrase is in.
    if (!changing_) engine::Run(press);
  });
}

void DialogCharacter::OfferChoices(const std::vector<Choice>& choices, double seconds) {
  // Choices past the third are dropped, as the panel has parts for three.
  const int count = std::min(static_cast<int>(choices.size()), MAX_CHOICES);
  if (count == 0) return;
  auto [height, spacing] = PANEL_SHAPES[count - 1];
  for (int i = 0; i < count; ++i) {
    const Choice& choice = choices[i];
    const Object text = scene[ChoicePart("txt", i + 1)];
    text.SetText(choice.text_id);
    // The shape is a copy, so the table keeps its values: three texts 20, 30 and 25 high make this
    // panel 300 + 75 = 375.
    if (count == MAX_CHOICES) height += text.DrawnSize().y;

    const std::string icon = "assets/interface/resources/dialog_character/icons/" + choice.icon;
    scene[ChoicePart("spr", i + 1, "_picture")].SetRes(icon);
    scene[ChoicePart("spr", i + 1, "_picture_focus")].SetRes(icon + "_focus");
    scene[ChoicePart("spr", i + 1)]
        .SetY((i - (count - 1) / 2.0) * spacing)
        .SetAlpha(1)
        .SetInput(true)
        .OnPress([this, chosen = choice.chosen] { CloseChoices(chosen); });
  }
  level.interface.FrameGridSet(CHOICES, {GRID_FIXED_W, height});

  // The wait runs on the slide's own track, so that an early press replaces it.
  const Keys wait{{0, SMOOTH, HIDE_CHOISE_POS_X},
                  {std::max(seconds - SLIDE_TIME, 0.0), SMOOTH, HIDE_CHOISE_POS_X}};
  scene[CHOICE_PANEL].SetInput(false).Animate(Track::POS_X, wait, [this] { OpenChoices(); });
  SetContinue([this] { OpenChoices(); });
}

void DialogCharacter::OpenChoices() {
  // Cleared first, or another press on the area would start the slide over.
  SetContinue({});
  level.locks.CustomLock(true, Name());
  level.audio.PlaySfx("aud_answers_open");
  const Keys slide{{0, SMOOTH, HIDE_CHOISE_POS_X}, {SLIDE_TIME, SMOOTH, SHOW_CHOISE_POS_X}};
  scene[CHOICE_PANEL].Animate(Track::POS_X, slide, [this] {
    level.locks.CustomLock(false, Name());
    scene[CHOICE_PANEL].SetInput(true);
  });
}

void DialogCharacter::CloseChoices(Callback then) {
  level.audio.StopAllVoc();
  level.locks.CustomLock(true, Name());
  level.audio.PlaySfx("aud_answers_close");
  const Keys slide{{0, SMOOTH, SHOW_CHOISE_POS_X}, {SLIDE_TIME, SMOOTH, HIDE_CHOISE_POS_X}};
  scene[CHOICE_PANEL].Animate(Track::POS_X, slide, [this, then = std::move(then)] {
    level.locks.CustomLock(false, Name());
    // Cleared before the callback runs, since the callback may offer new choices, which a later
    // clearing would wipe out.
    ClearChoices();
    then();
  });
}

void DialogCharacter::ClearChoices() {
  // Stopping the track also cancels an offer that is still waiting, which is what Hide relies on.
  scene[CHOICE_PANEL].Stop(Track::POS_X).SetX(HIDE_CHOISE_POS_X).SetInput(false);
  for (int number = 1; number <= MAX_CHOICES; ++number)
    scene[ChoicePart("spr", number)].SetAlpha(0).SetInput(false);
}

}  // namespace game
