/*
 * Shows a walkthrough book as a modal widget made of three object groups (contents, page, empty
 * page), of which one at a time is filled and faded in. Show reads the document on the first
 * opening and resets the groups. From then on the contents lines, the arrows and the contents
 * button all go through ShowPage, which records the page, fades out the old group and leaves
 * BuildPage to fill the next. Two members steer this: current_page_num_, also the sign that the
 * document has been read, and shown_group_, empty while a freshly opened book has nothing to fade
 * out.
 */
#include "game/interface/int_strategy_guide.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/guide.h"
#include "engine/log.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char CONTENTS_GROUP[] = "obj_int_strategy_guide_toc";
constexpr char PAGE_GROUP[] = "obj_int_strategy_guide_page";
constexpr char EMPTY_GROUP[] = "obj_int_strategy_guide_empty";
constexpr char PAGE_TEXT[] = "txt_int_strategy_guide_page";
constexpr char IMAGE_WINDOW[] = "wnd_int_strategy_guide_image";
constexpr char STORED_PAGE[] = "strategy_guide_page";

constexpr double SHOW_ANIM_TIME = 0.6;
constexpr double PAGE_CHANGE_ANIM_TIME = 0.2;
constexpr double JAPANESE_FONT_SIZE = 16;

// By the number of images on the page.
constexpr int IMAGE_SLOTS = 6;
struct PageContent {
  double text_width;
  std::array<Vec2, IMAGE_SLOTS> images;
};
// The row is the number of images, from 0 to IMAGE_SLOTS, hence the one extra. One to three images
// leave the text 470 wide, four or more leave it 340. Positions that a row omits are zero and go
// to slots that BuildWalkthrough disables.
constexpr PageContent PAGE_CONTENT_DATA[IMAGE_SLOTS + 1] = {
    {650, {}},
    {470, {{{65, -141}}}},
    {470, {{{65, -141}, {65, 0}}}},
    {470, {{{65, -141}, {65, 0}, {65, 141}}}},
    {340, {{{-75, -141}, {115, -141}, {-75, 0}, {115, 0}}}},
    {340, {{{-75, -141}, {115, -141}, {-75, 0}, {115, 0}, {65, 141}}}},
    {340, {{{-75, -141}, {115, -141}, {-75, 0}, {115, 0}, {-75, 141}, {115, 141}}}},
};

std::string SlotPart(std::string_view prefix, int slot) {
  return Format("{}_int_strategy_guide_page_image_{}", prefix, slot);
}

// Two paragraphs "a" and "b" become "- a", a line break and "- b"; no paragraphs give an empty
// text.
std::string Bulleted(const Names& paragraphs) {
  std::string text;
  for (const std::string& paragraph : paragraphs)
    text += Format("{}- {}", text.empty() ? "" : "\n", paragraph);
  return text;
}

}  // namespace

void StrategyGuide::Init() {
  Root().Detach();
  scene["btn_int_strategy_guide_button_close"].OnPress([this] { Hide(); });
  scene["btn_int_strategy_guide_button_toc"].OnPress([this] { ShowPage(CONTENTS); });
  scene["btn_int_strategy_guide_button_next"].OnPress([this] { Turn(1); });
  scene["btn_int_strategy_guide_button_prev"].OnPress([this] { Turn(-1); });
  for (int slot = 1; slot <= IMAGE_SLOTS; ++slot) {
    scene[SlotPart("obj", slot)].OnPress([this, slot] { ImageShow(slot); });
  }
  level.cursor.ShowOnHover(scene[IMAGE_WINDOW].OnPress([this] { ImageHide(); }), CURSOR_DOWN);
}

// A profile with no stored number opens at the contents. The number is not checked against the
// document here; Show does that.
int StrategyGuide::StoredPage() const {
  return level.profile.Table().Get(STORED_PAGE).Int().value_or(CONTENTS);
}

// While the book is open a second call does nothing, even if it names another page.
void StrategyGuide::Show(int page) {
  if (std::exchange(active_, true)) return;
  if (!current_page_num_) ReadDocument();
  // The last Hide left its group lit, or in the middle of a fade, so all three start again from
  // dark. Clearing shown_group_ then makes ShowPage build at once instead of fading out a group
  // first.
  for (const char* group : {CONTENTS_GROUP, PAGE_GROUP, EMPTY_GROUP}) {
    scene[group].Stop(Track::ALPHA).SetAlpha(0).SetEnabled(false);
  }
  shown_group_.clear();
  // With 20 pages, 0 to 20 are taken as they are, while 21, left over from a longer document,
  // falls back to the contents. CONTENTS itself is -1, so it fails the test and arrives at the
  // same place.
  ShowPage(page >= EMPTY_PAGE && page <= PageCount() ? page : CONTENTS);

  level.interface.OpenModal(Name());
  level.audio.PlaySfx("aud_journal_open");
  level.room_switcher.SetCurrentRoomActive(false);
  scene["anm_strategy_guide_light"].SetActive(!level.engine.ReducedPerformance());
  Root().AttachTo(engine::WIDGET_ROOT).SetEnabled(true);
  // A press that reached the frozen room would start something there that could never end.
  level.locks.CustomLock(true, Name());
  Impl().SetAlpha(0).FadeTo(1, SHOW_ANIM_TIME, LINEAR, [this] {
    level.locks.CustomLock(false, Name());
    Impl().SetInput(true);
  });
}

// The flag falls before anything else, so a second call during the fade-out has no effect. The
// root is detached only when the fade has ended.
void StrategyGuide::Hide() {
  if (!std::exchange(active_, false)) return;
  level.interface.CloseModal();
  level.locks.CustomLock(false, Name());  // the back key may cut the fade-in short
  level.audio.PlaySfx("aud_journal_close");
  level.room_switcher.SetCurrentRoomActive(
      !level.zoom_zones.IsInSubRoom());  // an open zone keeps its room frozen
  Impl().SetInput(false).FadeTo(0, SHOW_ANIM_TIME, LINEAR, [this] { Root().SetEnabled(false).Detach(); });
}

// Without a readable document the book has an empty contents page and nothing else.
void StrategyGuide::ReadDocument() {
  const engine::Guide guide =
      engine::ReadGuide(level.engine.assets, level.engine.log, level.handheld.Language())
          .value_or(engine::Guide{});
  toc_header_ = guide.toc_header;
  for (const std::string& text : guide.toc_chapters) toc_data_.push_back({.text = text});
  for (const engine::Guide::Chapter& chapter : guide.chapters) {
    // Contents lines and chapters are joined by their text alone. The chapter's pages are not
    // added yet, so after 4 pages the next chapter starts at 5. A line with no matching chapter,
    // or one without pages, keeps EMPTY_PAGE and leads there. A chapter with no line still adds
    // its pages, which can be reached by turning.
    const auto line = std::ranges::find(toc_data_, chapter.header, &ContentsLine::text);
    if (line != toc_data_.end() && !chapter.pages.empty()) line->page = PageCount() + 1;
    for (const engine::Guide::Page& page : chapter.pages) {
      pages_data_.push_back({chapter.header, Bulleted(page.paragraphs), page.images});
    }
  }
}

// The pages form a ring that closes through the contents.
int StrategyGuide::PageAfter(int page, int step) const {
  // With 3 pages, a step forward from the contents gives 1 and a step back gives 3; forward from 3
  // gives 4, which is out of range and so the contents. The empty page leads to the contents both
  // ways, as does every turn in a book without pages.
  const int first = step > 0 ? 1 : PageCount();
  const int to = page == CONTENTS ? first : page + step;
  return page != EMPTY_PAGE && to >= 1 && to <= PageCount() ? to : CONTENTS;
}

void StrategyGuide::Turn(int step) { ShowPage(PageAfter(current_page_num_.value_or(CONTENTS), step)); }

// A room's picture takes tens of milliseconds to draw, even as small as a page shows it. The renderer
// prepares those of the pages either side, which the book holds out of sight, while this one is read.
void StrategyGuide::ExpectTurns(int page) {
  Names coming;
  for (const int step : {1, -1}) {
    const int to = PageAfter(page, step);
    if (to >= 1)
      coming.insert(coming.end(), pages_data_[to - 1].images.begin(), pages_data_[to - 1].images.end());
  }
  // There is room for the images of two full pages. Those of the next page come first, so any
  // surplus is cut from the previous page's end.
  for (int i = 0; i < 2 * IMAGE_SLOTS; ++i)
    scene[Format("spr_int_strategy_guide_coming_{}", i + 1)].SetRes(i < std::ssize(coming) ? coming[i] : "");
}

void StrategyGuide::ShowPage(int page) {
  // Both records change before the fade, so a turn made during it counts from the new page, and a
  // book closed in the middle of it reopens there.
  current_page_num_ = page;
  level.profile.Table()[STORED_PAGE] = page;
  if (shown_group_.empty()) return BuildPage(page);
  // The callback must disable the old group before BuildPage, which puts the new name into
  // shown_group_.
  scene[shown_group_].SetInput(false).FadeTo(0, PAGE_CHANGE_ANIM_TIME, EASE_IN, [this, page] {
    scene[shown_group_].SetEnabled(false);
    BuildPage(page);
  });
}

// Expects CONTENTS, EMPTY_PAGE or a number up to PageCount(), since it indexes pages_data_ with no
// check of its own. Show, PageAfter and the contents lines supply nothing else.
void StrategyGuide::BuildPage(int page) {
  std::string title;
  if (page == CONTENTS) {
    shown_group_ = CONTENTS_GROUP;
    title = toc_header_;
    BuildContents();
  } else if (page == EMPTY_PAGE) {
    shown_group_ = EMPTY_GROUP;
  } else {
    shown_group_ = PAGE_GROUP;
    title = pages_data_[page - 1].header;
    BuildWalkthrough(pages_data_[page - 1]);
  }
  scene["txt_int_strategy_guide_title"].SetRawText(title);
  scene["txt_int_strategy_guide_count"].SetRawText(page == CONTENTS ? ""
                                                                    : Format("{}/{}", page, PageCount()));
  level.audio.PlaySfx("aud_turn_page");
  ExpectTurns(page);
  const Object group = scene[shown_group_];
  group.SetActive(true).SetVisible(true).FadeTo(1, PAGE_CHANGE_ANIM_TIME, EASE_OUT,
                                                [group] { group.SetInput(true); });
}

void StrategyGuide::BuildContents() {
  // The number rises for a missing object too, so the lines after it still match their own
  // chapters.
  for (int number = 0; const ContentsLine& line : toc_data_) {
    const Object area = scene[Format("obj_int_strategy_guide_toc_chapter_{}", ++number)];
    if (!area->visible) {
      level.engine.log.Write(
          Format("[ interface.ERROR ][ int_strategy_guide ] Object < {} > missing!", area.Name()));
      continue;
    }
    const Object text = scene[Format("txt_int_strategy_guide_toc_chapter_{}", number)];
    text.SetRawText(line.text);
    // The press area is cut to the words as drawn, so the text has to be set before it is
    // measured.
    area.SetInputRect(Rect::Centered(text.DrawnSize())).OnPress([this, page = line.page] { ShowPage(page); });
  }
}

void StrategyGuide::BuildWalkthrough(const Page& page) {
  // Images past the sixth are dropped; the cap also keeps the index inside the table.
  const int images = std::min(static_cast<int>(page.images.size()), IMAGE_SLOTS);
  const PageContent& content = PAGE_CONTENT_DATA[images];
  engine::TextStyle style = scene[PAGE_TEXT]->lettering->style;
  style.wrap = content.text_width;
  if (level.handheld.Language() == "ja") style.size = JAPANESE_FONT_SIZE;
  scene[PAGE_TEXT].SetStyle(style).SetRawText(page.text);
  for (int i = 0; i < IMAGE_SLOTS; ++i) {
    scene[SlotPart("obj", i + 1)].SetEnabled(i < images).SetPos(content.images[i]);
    if (i < images) scene[SlotPart("spr", i + 1)].SetRes(page.images[i]);
  }
}

// The picture comes from the slot's own sprite, which BuildWalkthrough has filled, and the window
// is given the slot's place on the screen.
void StrategyGuide::ImageShow(int slot) {
  scene["spr_int_strategy_guide_image"].SetRes(scene[SlotPart("spr", slot)]->res);
  level.interface.WindowShow(IMAGE_WINDOW, {}, scene[SlotPart("obj", slot)].ScreenPos());
}

void StrategyGuide::ImageHide() { level.interface.WindowHide(IMAGE_WINDOW); }

}  // namespace game
