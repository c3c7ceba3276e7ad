// The dialogue box: the phrase, the continue area, the skip button and the panel of choices.
// The conversation itself is run by `Dialogue`.
#pragma once

#include <string>
#include <vector>

#include "game/interface/frame/widget.h"

namespace game {

class DialogCharacter : public Widget {
 public:
  struct Choice {
    std::string text_id;
    std::string icon;
    Callback chosen;  // runs when the panel has slid out again
  };

  explicit DialogCharacter(Level& level) : Widget(level, "int_dialog_character", FullHand::KEEPS) {}

  void Init() override;
  void WideScreenUpdate() override;
  void Dismiss() override { SkipClick(); }

  void Show(const std::string& object_name);
  void Hide();
  bool Shown() const { return shown_; }
  void SkipClick();
  void ChangePhrase(const std::string& new_text_id, int phr_num);

  // What a press on the continue area does.
  void SetContinue(Callback press);
  // Its label says "continue", or else asks for a choice.
  void SetContinues(bool continues) { continues_ = continues; }
  // The panel is in after `seconds`, or sooner at a press on the continue area.
  void OfferChoices(const std::vector<Choice>& choices, double seconds);

  // A room may hide these from a phrase's function, to let the player act in the scene.
  Object PhraseBox() const { return scene["obj_int_dialog_character"]; }
  Object ContinueArea() const { return scene["obj_int_dialog_character_input"]; }
  Object SkipButton() const { return scene["obj_int_dialog_character_skip"]; }

 private:
  void HideEnd();
  void LabelContinue();
  void OpenChoices();
  void CloseChoices(Callback then);
  void ClearChoices();

  std::string dialogue_scene_;
  bool shown_ = false;
  bool continues_ = false;
  bool changing_ = false;  // from one phrase to the next, until the new one is in
};

}  // namespace game
