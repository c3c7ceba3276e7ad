#include "game/interface/frame/int_blackbartext.h"

#include <utility>

#include "game/interface/frame/sized_frame.h"
#include "game/kernel/object_names.h"
#include "game/kernel/progress.h"

namespace game {
namespace {

constexpr char HEROINE[] = "anm_blackbartext_lipsing_cyclical";
constexpr char THOUGHT[] = "anm_blackbartext_lipsing_thought";
constexpr char BOOK[] = "anm_blackbartext_lipsing_book";
constexpr char GRANDMA[] = "anm_blackbartext_lipsing_grandma";
constexpr char SPIRIT[] = "spr_blackbartext_lipsing_ho";

constexpr double SLIDE_TIME = 0.3;
constexpr double LEAVE_TIME = 0.12;  // a remark that goes makes way quickly, for the next one too
constexpr double SHOWN_Y = 38;
// It comes and goes by fading while it drops into place from the screen's top edge, so that its words are
// whole on the screen in every frame; put away, it waits above the screen.
constexpr double ENTER_Y = 32;
constexpr double ENTER_ALPHA = 0.25;  // its words can be read from the moment they are said
constexpr double HIDDEN_Y = -90;
// The bar holds two lines, and grows downwards for more.
constexpr FrameSizing SIZING{.border = {0, 10}, .min = {820, 64}, .max = {820, 120}};

std::string Speaker(const std::string& text, bool bonus_chapter) {
  if (!Contains(text, "wrong") && Contains(text, "str_book_voc")) return BOOK;
  if (!bonus_chapter) return Contains(text, "wrong") ? THOUGHT : HEROINE;
  if (Contains(text, "bbt_book4_firstopen")) return BOOK;
  return Contains(text, "bbt_alchemical_firstopen") ? SPIRIT : GRANDMA;
}

}  // namespace

void BlackBarText::Init() {
  scene["obj_int_blackbartext_transpanent"].OnPress([this] { Hide(); });
}

void BlackBarText::Show(const std::string& text, const std::string& line) {
  times_ = isalreadyshow_ && text == shown_ ? times_ + 1 : 1;
  shown_ = text;
  if (std::exchange(isalreadyshow_, true)) {
    SlideOut(Remark{text, line});
  } else {
    SlideIn({text, line});
  }
}

void BlackBarText::Hide() {
  shown_.clear();
  times_ = 1;
  if (std::exchange(isalreadyshow_, false)) SlideOut(std::nullopt);
}

void BlackBarText::SlideIn(const Remark& remark) {
  ShowPortrait(Speaker(remark.text, level.progress.Current() == ProgressType::EXT));
  scene["txt_int_blackbartext_again"].SetRawText(Format("×{}", times_)).SetVisible(times_ > 1);
  const Object text = scene["txt_int_blackbartext"];
  remark.line.empty() ? text.SetText(remark.text) : text.SetRawText(remark.line);
  const Vec2 size = SIZING.Fit(text.DrawnSize());
  SizedFrame(scene, Name()).Resize(size);
  scene["obj_int_blackbartext_transpanent"].SetSize(size).SetY((size.y - SIZING.min.y) / 2);
  const Object bar = scene["obj_int_blackbartext"];
  if (bar->pos.y < ENTER_Y) bar.SetY(ENTER_Y).SetAlpha(ENTER_ALPHA);
  Slide(SHOWN_Y, 1, SLIDE_TIME, [this] { Root().SetInput(true); });
}

void BlackBarText::SlideOut(std::optional<Remark> next) {
  Slide(ENTER_Y, 0, LEAVE_TIME, [this, next] {
    scene["obj_int_blackbartext"].SetY(HIDDEN_Y).SetAlpha(1);
    ShowPortrait("");
    if (next) SlideIn(*next);
  });
}

void BlackBarText::Slide(double y, double alpha, double time, Callback done) {
  Root().SetInput(false);
  const Object bar = scene["obj_int_blackbartext"];
  bar.Animate(Track::ALPHA, {{0, SMOOTH, bar->alpha}, {time, SMOOTH, alpha}});
  bar.Animate(Track::POS_Y, {{0, SMOOTH, bar->pos.y}, {time, SMOOTH, y}}, std::move(done));
}

void BlackBarText::ShowPortrait(const std::string& portrait) {
  for (const char* each : {HEROINE, THOUGHT, BOOK, GRANDMA, SPIRIT}) {
    scene[each].SetVisible(each == portrait).SetActive(each == portrait);
  }
}

}  // namespace game
