/*
 * Shows a modal book two pages at a time, drawn from the chapter's "diary" progress record.
 * Opening the book and turning a page both go through ReadSpread, which turns the record into a
 * valid spread, and InitState, which lays out the pages and arrows from it. The widget keeps no
 * page number of its own. A custom lock under its name is held during each fade and released by
 * the callback that ends it.
 */
#include "game/interface/int_diary.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/services/audio.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char BOOK[] = "obj_int_diary";
constexpr char LEFT_PAGE[] = "obj_diary_page_1";
constexpr char RIGHT_PAGE[] = "obj_diary_page_2";
constexpr char FORWARD[] = "spr_diary_arrow_right";
constexpr char BACK[] = "spr_diary_arrow_left";

constexpr double SHOW_ANIM_TIME = 1;
constexpr double PAGE_FADE_TIME = 0.3;

struct PageLayout {
  double picture_y;  // its centre
  double text_y;     // its top
};
// Row `page - 1` belongs to a page. The number of rows also caps the pages ReadSpread accepts, so
// a page without a row never shows.
constexpr PageLayout STORY_PAGES[] = {{-140, 30}, {80, -236},  {-116, 60},  {80, -266}, {80, -256},
                                      {40, -236}, {40, -270},  {-110, 100}, {80, -236}, {-120, 50},
                                      {80, -236}, {-110, 100}, {-110, 100}};
constexpr PageLayout BONUS_PAGES[] = {{80, -236}, {-120, 50}, {-120, 50}, {80, -236},
                                      {80, -236}, {-120, 50}, {-120, 50}, {-120, 50}};

std::span<const PageLayout> PagesOf(ProgressType story) {
  if (story == ProgressType::EXT) return BONUS_PAGES;
  return STORY_PAGES;
}

// Pages 1 and 2 give spread 1, pages 3 and 4 spread 2, and 0 stays 0.
int SpreadOf(int page) { return (page + 1) / 2; }

}  // namespace

void Diary::Init() {
  scene["spr_diary_close"].OnPress([this] { Hide(); });
  scene[FORWARD].OnPress([this] { DiaryPageDown(1); });
  scene[BACK].OnPress([this] { DiaryPageDown(-1); });
}

void Diary::Show() {
  // This flag flips at once, while `show_` waits for the fade, so a second call during the fade-in
  // does nothing.
  if (std::exchange(listed_, true)) return;
  level.interface.OpenModal(Name());
  level.engine.bus.Send(CommandCloseDeployInv{});
  InitState();
  level.locks.CustomLock(true, Name());
  level.audio.PlaySfx("aud_journal_open");
  scene[BOOK].SetActive(true).SetVisible(true).SetAlpha(0).FadeTo(1, SHOW_ANIM_TIME, SMOOTH, [this] {
    level.locks.CustomLock(false, Name());
    show_ = true;
    scene[BOOK].SetInput(true);
  });
}

void Diary::Hide() {
  if (!std::exchange(listed_, false)) return;
  level.interface.CloseModal();
  level.locks.CustomLock(true, Name());
  level.audio.PlaySfx("aud_journal_close");
  scene[BOOK].FadeTo(0, SHOW_ANIM_TIME, SMOOTH, [this] {
    level.locks.CustomLock(false, Name());
    show_ = false;
    scene[BOOK].SetEnabled(false);
  });
}

Diary::Spread Diary::ReadSpread() const {
  const Value& record = level.progress.ChapterState().Get("diary");
  const int page_count = static_cast<int>(PagesOf(level.profile.CurrentProgress()).size());
  const int max = std::clamp(record.Get("max").Int().value_or(0), 0, page_count);
  if (max == 0) return {0, 0};
  // Without a usable stored page the book opens at the highest one. With max 5 that is page 5, in
  // spread 3, so the left page is 2 * 3 - 1 = 5 and the right one stays hidden.
  const int page = record.Get("current").Int(1, max).value_or(max);
  return {2 * SpreadOf(page) - 1, max};
}

void Diary::InitState() {
  const auto [current, max] = ReadSpread();
  scene[LEFT_PAGE].SetVisible(current > 0);
  scene[RIGHT_PAGE].SetVisible(current < max);
  scene["obj_diary_arrows"].SetEnabled(max > 2);
  // With 5 pages found, left page 3 can still turn, as 4 < 5. With 4 found it can't, as page 4 is
  // already on the right.
  scene[FORWARD].SetEnabled(current + 1 < max);
  scene[BACK].SetEnabled(current > 1);
  // Page 0 has no layout row, so an empty book must stop before FillPage.
  if (current == 0) return;

  scene["txt_diary_counter"].SetRawText(Format("{}/{}", SpreadOf(current), SpreadOf(max)));
  FillPage(1, current);
  if (current < max) FillPage(2, current + 1);
}

void Diary::FillPage(int side, int page) {
  const ProgressType story = level.profile.CurrentProgress();
  const PageLayout& layout = PagesOf(story)[page - 1];
  scene[Format("txt_diary_page_{}", side)]
      .SetText(Format("str_diary_page_{}_{}", ToString(story), page))
      .SetY(layout.text_y);
  scene[Format("spr_diary_page_{}", side)]
      .SetRes(Format("assets/interface/resources/diary/layers/{}/page_{}", ToString(story), page))
      .SetY(layout.picture_y);
}

void Diary::DiaryPageDown(int direction) {
  level.locks.CustomLock(true, Name());
  level.audio.PlaySfx("aud_turn_page");
  // The new page is stored and filled in only after the fade-out, so the swap is not seen.
  FadePages(0, [this, direction] {
    const int turned_to = ReadSpread().current + 2 * direction;
    level.progress.ChapterState()["diary"]["current"] = turned_to;
    InitState();
    FadePages(1, [this] { level.locks.CustomLock(false, Name()); });
  });
}

void Diary::FadePages(double alpha, Callback done) {
  scene[RIGHT_PAGE].FadeTo(alpha, PAGE_FADE_TIME);
  // Both fades last equally long, so one callback serves for the pair.
  scene[LEFT_PAGE].FadeTo(alpha, PAGE_FADE_TIME, LINEAR, std::move(done));
}

}  // namespace game
