/*
 * Plays the credits as a repeated action. Each round, NextPage hands the page on show to the "old"
 * objects, builds the next one under the emptied "shown" objects, and returns the action that
 * fades between them. screen_current_ counts logos and blocks, screen_sub_ the entries of a block,
 * and change_screen_ tells the next round to move on to a new screen.
 */
#include "game/levels/menu/credits_pages.h"

#include <utility>

#include "engine/strings.h"

namespace game::menu {
namespace {

constexpr int FIRST_LOGO_SCREEN = 1;
constexpr int SECOND_LOGO_SCREEN = 5;
constexpr double MAX_HEIGHT = 340;
constexpr double FADE_OUT_TIME = 0.9;
constexpr double FADE_IN_START = 1;
constexpr double PAGE_TIME = 5;

}  // namespace

void CreditsPages::Start(Callback ended) {
  ended_ = std::move(ended);
  // The first round raises this to 1, the first logo, because change_screen_ is set.
  screen_current_ = 0;
  change_screen_ = true;
  // After the last, empty pages follow until the room goes.
  Run(Repeats(Decides([this] { return NextPage(); })));
}

void CreditsPages::Clear() {
  // The actions stop first, so that no fade touches the objects during the clearing. Handing over
  // then gathers both pages under the old objects, and a single drop removes them.
  StopOwnActions();
  HandOverPage();
  DropOldPage();
}

Action CreditsPages::NextPage() {
  HandOverPage();
  // The old page is gone after 0.9 seconds. The new one stays invisible until second 1 and reaches
  // full alpha at second 5.
  const Action takes_over =
      Together({InOrder({Fades(old_.Name(), 0, FADE_OUT_TIME, SMOOTH), Does([this] { DropOldPage(); })}),
                Animates(shown_.Name(), Track::ALPHA,
                         {{0, LINEAR, 0}, {FADE_IN_START, LINEAR, 0}, {PAGE_TIME, LINEAR, 1}})});

  // The flag is cleared here and set again only by a logo or by a block's last entry. Otherwise
  // the next page continues the same block.
  const bool new_screen = std::exchange(change_screen_, false);
  if (new_screen) {
    ++screen_current_;
    screen_sub_ = 1;
  }
  if (screen_current_ == FIRST_LOGO_SCREEN) {
    ShowLogo("spr_credits_logo_1");
  } else if (screen_current_ == SECOND_LOGO_SCREEN) {
    ShowLogo("spr_credits_logo_8");
  } else if (const int block = screen_current_ - (screen_current_ < SECOND_LOGO_SCREEN ? 1 : 2);
             !level.engine.strings.Has(Format("credits_title_{}", block))) {
    engine::Run(ended_);
  } else {
    // Only a block's first page has the title; later pages start at height 0.
    const double title_height = new_screen ? AddText("title", Format("_{}", block), shown_).DrawnSize().y : 0;
    shown_.SetY(-AddEntries(block, title_height) / 2);
  }
  return takes_over;
}

void CreditsPages::HandOverPage() {
  // The old objects were faded out by the last change. They take the alpha and height of the page
  // on show, so that it does not jump when its children move over.
  old_.SetAlpha(1).SetY(shown_->pos.y);
  for (const std::string& entry : shown_entries_.Children()) scene[entry].AttachTo(old_entries_.Name());
  for (const std::string& child : shown_.Children()) {
    if (child != shown_entries_.Name()) scene[child].AttachTo(old_.Name());
  }
}

// The logos are kept for the next visit.
void CreditsPages::DropOldPage() {
  for (const std::string& entry : old_entries_.Children()) scene[entry].Delete();
  for (const std::string& name : old_.Children()) {
    const Object child = scene[name];
    if (child.GetKind() == Kind::TEXT) child.Delete();
    if (child.GetKind() == Kind::SPRITE) child.Detach();
  }
}

void CreditsPages::ShowLogo(const std::string& logo) {
  scene[logo].AttachTo(shown_.Name());
  shown_.SetY(0);
  change_screen_ = true;
}

// Adds entries below `height` while they fit, and answers the page's height.
// One that is too high for any page gets a page to itself.
double CreditsPages::AddEntries(int block, double height) {
  // If a title of 40 is followed by entries that end at 180, 300 and 400, the third is deleted
  // again and the page's height is 300. screen_sub_ still points at that entry, which therefore
  // opens the next page.
  for (; level.engine.strings.Has(Format("credits_subtitle_{}_{}", block, screen_sub_)); ++screen_sub_) {
    const std::string suffix = Format("_{}_{}", block, screen_sub_);
    const Object subtitle = AddText("subtitle", suffix, shown_entries_).SetY(height);
    const Object text = AddText("text", suffix, shown_entries_).SetY(height + subtitle.DrawnSize().y);
    const double bottom = text->pos.y + text.DrawnSize().y;
    if (bottom > MAX_HEIGHT && height > 0) {
      subtitle.Delete();
      text.Delete();
      return height;
    }
    height = bottom;
  }
  change_screen_ = true;
  return height;
}

Object CreditsPages::AddText(const std::string& part, const std::string& suffix, const Object& parent) {
  // The suffix names the clone and also completes the string id, as in "credits_title" with "_1".
  return scene["txt_credits_" + part].Clone(suffix, parent.Name()).SetText("credits_" + part + suffix);
}

}  // namespace game::menu
