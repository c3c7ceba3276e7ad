/*
 * Keeps a numbered row of icons and lets only the objects of the first six remaining icons take
 * input. An entry goes from SOUGHT to FADING to GONE, and its place and input follow from how many
 * icons before it are not yet GONE. Entries stay in the vector when their icons go, so their
 * numbers never shift.
 */
#include "game/puzzle/icon_strip.h"

#include <algorithm>

namespace game {
namespace {

constexpr double TASKPANEL_LEFT = -220;
constexpr double TASKPANEL_DIFF = 90;
constexpr int TASKPANEL_COUNT = 6;

constexpr double HOLD_TIME = 0.4;
constexpr double GONE_TIME = 0.6;
constexpr double SLIDE_TIME = 0.4;

double PlaceX(int rank) { return TASKPANEL_LEFT + TASKPANEL_DIFF * rank; }

}  // namespace

const Keys IconStrip::HOLD_AND_FADE{{0, LINEAR, 1}, {HOLD_TIME, LINEAR, 1}, {GONE_TIME, LINEAR, 0}};

void IconStrip::Add(std::string icon, std::string object) {
  entries_.push_back({std::move(icon), std::move(object)});
  Settle(Size());
}

void IconStrip::Remove(int number, Callback emptied) {
  Entry& entry = At(number);
  if (entry.state != State::SOUGHT) return;
  entry.state = State::FADING;
  scene_[entry.object].SetInput(false);

  // A fading entry still counts in Rank, so the later icons keep their places until the fade ends
  // and TakeOut has run.
  scene_[entry.icon].Animate(Track::ALPHA, fade_, [this, number, emptied = std::move(emptied)] {
    TakeOut(number);
    for (int later = number + 1; later <= Size(); ++later) Slide(later);
    if (std::ranges::count(entries_, State::GONE, &Entry::state) == Size()) engine::Run(emptied);
  });
}

void IconStrip::RemoveAtOnce(int number) {
  TakeOut(number);
  // Starts at the entry itself, whose Settle now shuts its object's input.
  for (int later = number; later <= Size(); ++later) Settle(later);
}

bool IconStrip::AllFound() const { return std::ranges::count(entries_, State::SOUGHT, &Entry::state) == 0; }

int IconStrip::Rank(int number) const {
  const auto shown = [](const Entry& entry) { return entry.state != State::GONE; };
  return static_cast<int>(std::count_if(entries_.begin(), entries_.begin() + number - 1, shown));
}

void IconStrip::TakeOut(int number) {
  At(number).state = State::GONE;
  scene_[At(number).icon].Delete();
}

void IconStrip::Slide(int number) {
  const Object icon = scene_[At(number).icon];
  const Keys way{{0, SMOOTH, icon->pos.x}, {SLIDE_TIME, SMOOTH, PlaceX(Rank(number))}};
  icon.Animate(Track::POS_X, way, [this, number] { Settle(number); });
}

void IconStrip::Settle(int number) {
  const Entry& entry = At(number);
  scene_[entry.icon].SetX(PlaceX(Rank(number)));
  // With eight icons, once entry 3 is GONE, entry 7 drops from rank 6 to 5, and its object opens
  // here, after the slide.
  scene_[entry.object].SetInput(entry.state == State::SOUGHT && Rank(number) < TASKPANEL_COUNT);
}

}  // namespace game
