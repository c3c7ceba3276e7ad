/*
 * Counts finds on bars, one for each kind, and removes a kind's icon once its second find has
 * shown. Count animates this and CountAtOnce sets it directly; both place the icons by PlaceX,
 * which counts the icons before an entry that still exist.
 */
#include "game/puzzle/pairs_panel.h"

#include <algorithm>
#include <ranges>

#include "game/services/effects.h"

namespace game {
namespace {

constexpr int PAIR = 2;
constexpr double TASKPANEL_LEFT = -215;
constexpr double TASKPANEL_DIFF = 86;

constexpr double BAR_TIME = 0.3;
constexpr double SLIDE_START = 0.5;
constexpr double SLIDE_END = 0.8;

Rect Window(const Object& bar) { return bar->crop.value_or(Rect{}); }

}  // namespace

void PairsPanel::Add(const std::string& icon, const std::string& bar) {
  entries_.push_back({level_.scene[icon], level_.scene[bar]});
  CountAtOnce(static_cast<int>(entries_.size()), 0);
}

void PairsPanel::Count(int kind, Callback emptied) {
  Entry& entry = entries_.at(kind - 1);
  const Keys width{{0, LINEAR, Window(entry.bar).w}, {BAR_TIME, SMOOTH, widths_.at(++entry.found)}};
  // The value of whole is fixed at this call: after two quick finds, the first animation still
  // carries false and cannot take the icon out.
  entry.bar.Animate(Track::CROP_W, width, [this, kind, whole = entry.found == PAIR, emptied] {
    if (!whole) return;
    TakeOut(kind);
    if (std::ranges::none_of(entries_, &Object::Exists, &Entry::icon)) engine::Run(emptied);
  });
}

void PairsPanel::CountAtOnce(int kind, int found) {
  Entry& entry = entries_.at(kind - 1);
  entry.found = found;
  Rect window = Window(entry.bar);
  window.w = widths_.at(found);
  entry.bar.SetCrop(window);
  if (found == PAIR) entry.icon.Delete();
  for (const Entry& any : entries_) any.icon.SetX(PlaceX(any));
}

double PairsPanel::PlaceX(const Entry& entry) const {
  // The range ends at the entry's own address, so entry must be an element of entries_, not a
  // copy.
  const auto before = std::ranges::count_if(entries_.data(), &entry, &Object::Exists, &Entry::icon);
  return TASKPANEL_LEFT + TASKPANEL_DIFF * static_cast<double>(before);
}

void PairsPanel::TakeOut(int kind) {
  const Object& icon = entries_.at(kind - 1).icon;
  level_.effects.PlayEffectHO(icon.Name());
  icon.Delete();
  // Starts at the next kind: if kind 2 is the first to go, kind 3 waits at -43 until 0.5, then
  // reaches -129 at 0.8.
  for (const Entry& later : entries_ | std::views::drop(kind)) {
    const double x = later.icon->pos.x;
    later.icon.Animate(Track::POS_X,
                       {{0, LINEAR, x}, {SLIDE_START, LINEAR, x}, {SLIDE_END, SMOOTH, PlaceX(later)}});
  }
}

}  // namespace game
