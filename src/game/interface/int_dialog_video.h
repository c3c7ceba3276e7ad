// Shows a cut-scene over the game, with a click blocker, a skip button and a subtitle line.
// The caller plays and stops the video, and hides the dialog when it ends or is skipped.
//
// The dialog's origin is the field's top left, like a room's. So a video stands at pos="512 384" and has the
// size 1366 by 768, or half that when the mobile layer doubles it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/interface/frame/widget.h"
#include "game/interface/frame/widget_id.h"

namespace game {

class DialogVideo : public Widget {
 public:
  explicit DialogVideo(Level& level) : Widget(level, "int_dialog_video", FullHand::KEEPS) {}

  void Init() override;
  void WideScreenUpdate() override;
  void Dismiss() override { SkipClick(); }

  // An empty name shows only the blocker and the skip button, over an animation in the scene. With a frame
  // count the player steps through the slides "<object_name>_p1" and on. Ignored until the last one is gone.
  void Show(const std::string& object_name, bool block_input, Callback skip_func, double skip_time = 0,
            int frame_count = 0);
  void Hide();
  std::optional<std::string> GetDialogVideoActive() const { return current_; }
  // Runs `then` once the film that is up has gone, or at once without one.
  void AfterFilm(Callback then);
  void SkipClick();

  void ShowSubtitle(const std::string& text_id);
  void HideSubtitle();

 private:
  void ShowEnd(double skip_time);
  void SkipShow();
  void HideEnd();
  void Take(const std::string& object_name);
  void GiveBack();
  void StartSlides(const std::string& object_name, int count);
  void ShowSlide(int number);
  void NextFrame(bool pressed);
  std::string SlideSound(int number) const;

  std::optional<std::string> current_;
  std::string parent_;
  Callback skip_func_;
  bool hiding_ = false;
  bool subtitled_ = false;  // words are up, or on their way
  std::vector<Callback> after_film_;
  std::string slides_;
  int slide_count_ = 0;
  int slide_ = 0;
  std::vector<WidgetId> hud_hidden_;  // what a picture of its own covers, to come back after it
};

}  // namespace game
