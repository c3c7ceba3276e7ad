// A banner that slides in from a screen edge, stays a while, and may open a bonus room at a press.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/interface/frame/interface.h"

namespace game {

class Banner : public Widget {
 public:
  using Use = BannerUse;

  Banner(Level& level, Use use);

  void Init() override;
  void WideScreenUpdate() override;
  void Hide() { Hide(SLIDE_TIME); }
  bool Up() const;  // in sight, or on its way in or out

 protected:
  void Announce(const std::string& icon, const std::string& text_id);
  void AnnounceCount(int count);  // its digits show the new count, and spring where it changed

 private:
  struct Row;
  static const Row& RowOf(Use use);

  Object Part(std::string_view prefix, std::string_view suffix = {}) const;
  static constexpr double SLIDE_TIME = 0.6;

  void Hide(double slide_time);
  void KeepForNextShowing();
  void SlideIn(Callback arrived = {});
  void Stay();
  void Leave();
  void LeaveAtPress();                 // once read in a room, at the next press there
  void LeaveOnceRead(double at_rest);  // as another room or close-up is asked for
  bool TipUntold() const;              // its tutorial page is still to be shown
  void TellTheTipLeftForLater();
  void MakeWay();
  bool CoversCloseUp() const { return CoveredButton().has_value(); }
  std::optional<Rect> CoveredButton() const;  // the close button that it would cover where it rests
  void StepAside();  // rests clear of a close-up's close button, when there is room for it
  bool AnotherIsUp() const;
  bool AnotherWaits() const;  // of those that are told before a medal
  // Those at rest go sooner, for this one that waits behind them.
  void HurryOthers();
  void Hurry();
  void HurryOff();
  bool InFilmTalkOrCard() const;
  bool PuzzleOpen() const;
  bool Busy() const;  // the input is held, or the room changes  // its Rules are up
  bool WaitsForTutorial() const;
  bool Read(double at_rest) const;  // at rest in sight long enough to have been read
  void Hover(bool over);
  void Press();
  void AnmChangeNum(int place, int digit);
  Object Digit(int place) const;

  const Row& row_;
  bool out_ = false;
  bool yielded_ = false;
  bool waiting_ = false;                      // to come in, once nothing is in its way
  bool hurried_ = false;                      // another waits behind it, and it leaves soon
  std::string named_;                         // the text of what it tells, a keepsake's name
  std::string remark_before_;                 // her remark that was up as it came in
  bool tip_later_ = false;                    // out over a close-up, it leaves its tip for a later showing
  bool tip_after_close_up_ = false;           // and comes in again with it once the close-up has closed
  bool over_puzzle_ = false;                  // it came in while a puzzle was open
  std::optional<int> counting_;               // the count whose digits roll once it is in sight
  std::optional<double> rested_at_;           // game time when it came to rest; none while it slides
  std::optional<double> shown_at_;            // game time when it began to come in; none while it is away
  std::optional<Names> held_in_;              // the view in which a film, a talk or a card first held it back
  std::optional<Names> tip_in_;               // the view to which the close-up that kept its tip gave way
  std::optional<std::uint64_t> tip_presses_;  // and the presses made until then
  std::uint64_t presses_at_rest_ = 0;
  std::uint64_t glanced_at_ = 0;  // the presses made until it was read, or until the last look
  double home_y_ = 0;             // where it rests when nothing is in its way
};

class AchievementBanner : public Banner {
 public:
  explicit AchievementBanner(Level& level) : Banner(level, Use::ACHIEVEMENT) {}
  void Show(const std::string& icon, const std::string& title);
};

class CollectibleBanner : public Banner {
 public:
  explicit CollectibleBanner(Level& level) : Banner(level, Use::COLLECTIBLE) {}
  void Show(const std::string& key);  // "<chapter>_<n>"
};

class CoinBanner : public Banner {
 public:
  explicit CoinBanner(Level& level) : Banner(level, Use::COIN) {}
  void Show(int count);
};

class MorphBanner : public Banner {
 public:
  explicit MorphBanner(Level& level) : Banner(level, Use::MORPH) {}
  void Show(int count);
};

}  // namespace game
