// The diary: the pages found so far, read two at a time.
#pragma once

#include "game/interface/frame/widget.h"

namespace game {

class Diary : public Widget {
 public:
  explicit Diary(Level& level) : Widget(level, "int_diary") {}

  void Init() override;
  void Dismiss() override { Hide(); }

  void Show();
  void Hide();
  // From the end of the fade-in to the end of the fade-out.
  bool Showing() const { return show_; }

 private:
  struct Spread {
    int current;  // the left page: odd, or 0 in an empty book
    int max;      // the highest page found
  };

  Spread ReadSpread() const;
  void InitState();
  void FillPage(int side, int page);
  void DiaryPageDown(int direction);
  void FadePages(double alpha, Callback done);

  bool show_ = false;
  bool listed_ = false;  // on the modal list
};

}  // namespace game
