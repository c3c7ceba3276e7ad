/*
 * Puts a dimmed field over the level, lets the user pin numbered notes on it, and leaves once a
 * screenshot has been answered. Toggle opens the field, and each press on it runs Mark, which
 * builds a mark, a backing, an edit box and a red band joining mark to backing. FinishNote turns
 * the edit box into plain text or drops an empty note, and only then can the next one begin. The
 * parts share no pointers: they are found by scene names built from the note's number, so those
 * names must match across the methods.
 */
#include "game/devtools/review_mode.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "game/devtools/cheater.h"
#include "game/devtools/console_look.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level.h"
#include "game/services/cursor.h"

namespace game {

using engine::Kind;
using engine::Object;
using engine::Vec2;

namespace {

constexpr char FIELD[] = "obj_cheater_review_field";
constexpr double MARK_SIZE = 64;  // its picture, at scale 1; each plus or minus adds or takes a tenth
constexpr double BACK_HALF_WIDTH = 150;
constexpr engine::Color RED{1, 0, 0};

std::string Note(const char* kind, const char* part, int n) {
  return Format("{}_cheater_review_field_{}_{}", kind, part, n);
}

}  // namespace

// The first call opens the field. The next one only asks for a screenshot, and the field stays up
// until the notice arrives, so that the notes are in the picture.
void ReviewMode::Toggle() {
  if (!enabled_) {
    enabled_ = true;
    level.scene[engine::LEVEL_LAYER].SetActive(false);
    level.scene.Create(Kind::GROUP, FIELD, engine::APPLICATION_ROOT)
        .SetDepth(2000)
        .SetInputRect(engine::Rect{-171, 0, 1366, 768})
        .SetInput(true)
        .OnPress([this] { Mark(); });
    level.scene.Create(Kind::SPRITE, "spr_cheater_review_field_dim", FIELD)
        .SetRes(CHEATER_BACK)
        .SetPos({512, 384})
        .SetScale(Vec2{1366, 768} / 2)
        .SetTint({0, 0, 0})
        .SetAlpha(0.15)
        .SetDepth(-1)
        .SetInput(false);
    level.scene.Create(Kind::TEXT, "txt_cheater_review_field", FIELD)
        .SetStyle({.size = 28, .color = RED, .outline = 3})
        .SetPos({512, 60})
        .SetRawText("REVIEW: click to add a note, Pause or F12 to save")
        .SetInput(false)
        .Loop(engine::Track::ALPHA,
              {{0, engine::SMOOTH, 0.5}, {1.5, engine::SMOOTH, 1.0}, {3.0, engine::SMOOTH, 0.5}});
    return;
  }
  // A note still being typed is settled first, so the picture shows it as finished text, or not at
  // all if it is empty.
  if (editing_) FinishNote();
  // Subscribed before the request below, so the answer cannot come unheard. A failed save ends the
  // mode just as a good one does.
  answer_ = level.engine.bus.Subscribe<engine::ScreenshotSavedNotice>([this](const auto& notice) {
    level.kernel.LogStamped(
        Format("Review screenshot {} {}", notice.path, notice.saved ? "saved" : "failed"));
    answer_.reset();
    End();
  });
  level.engine.RequestScreenshot();
}

// Dropping the subscription comes before the check, so a screenshot still awaited can no longer
// end a later session. A call while the mode is off changes nothing else.
void ReviewMode::End() {
  answer_.reset();
  if (!enabled_) return;
  enabled_ = false;
  editing_ = false;
  dragged_.reset();
  level.scene.Delete({FIELD});
  level.scene[engine::LEVEL_LAYER].SetActive(true);
}

void ReviewMode::Mark() {
  if (editing_) return;
  // End does not reset the count, so numbering carries on in the next session.
  const int n = ++mark_count_;
  const Vec2 at = level.engine.pointer.Position();
  engine::Scene& scene = level.scene;
  const Object mark = scene.Create(Kind::SPRITE, Note("spr", "mark", n), FIELD);
  // Mark and backing take no input until FinishNote turns it on, so neither can be dragged during
  // typing.
  mark.SetRes(CHEATER_BACK).SetSize(Vec2{MARK_SIZE, MARK_SIZE}).SetPos(at).SetDraggable(true).SetInput(false);
  mark.SetStaysDropped(true);
  mark.Loop(
      engine::Track::TINT,
      {{0, engine::SMOOTH, RED}, {0.3, engine::SMOOTH, engine::Color{1, 1, 1}}, {0.6, engine::SMOOTH, RED}});
  mark.On(engine::Event::DRAG_START, [this, n] {
    level.cursor.Show(CURSOR_NULL);
    dragged_ = n;
  });
  mark.On(engine::Event::DRAG_MOVE, [this, n, mark] {
    mark.SetPos(level.engine.pointer.Position());
    LinkUpdate(n);
  });
  mark.On(engine::Event::DROP, [this] {
    level.cursor.Show(CURSOR_DEFAULT);
    dragged_.reset();
  });
  // The backing goes on the side with more room: a press at x 400 puts its centre at 586, spanning
  // 436 to 736, and one at 900 puts it at 714.
  const Vec2 back_at{at.x > 512 ? at.x - 186 : at.x + 186, at.y};
  const Object back = scene.Create(Kind::SPRITE, Note("spr", "back", n), FIELD);
  back.SetRes(CHEATER_BACK).SetPos(back_at).SetScale({BACK_HALF_WIDTH, 32}).SetTint({1, 1, 0.85});
  back.SetDraggable(true).SetStaysDropped(true).SetInput(false);
  back.On(engine::Event::DRAG_START, [this] { level.cursor.Show(CURSOR_NULL); });
  back.On(engine::Event::DRAG_MOVE, [this, n, back] {
    const Vec2 to = level.engine.pointer.Position();
    back.SetPos(to);
    level.scene[Note("txt", "text", n)].SetPos(to - Vec2{BACK_HALF_WIDTH - 8, 0});
    LinkUpdate(n);
  });
  back.On(engine::Event::DROP, [this] { level.cursor.Show(CURSOR_DEFAULT); });
  scene.Create(Kind::EDIT, Note("ted", "text", n), FIELD)
      .SetStyle(
          {.size = 16, .color = {0, 0, 0}, .wrap = 2 * BACK_HALF_WIDTH - 16, .align = engine::Align::START})
      .SetPos(back_at - Vec2{BACK_HALF_WIDTH - 8, 0})
      .SetRawText(Format("{}. ", n))
      .On(engine::Event::SUBMIT, [this] { console_.ReviewTextEditingDone(); });
  level.engine.pointer.Focus(Note("ted", "text", n));
  scene.Create(Kind::SPRITE, Note("grd", "link", n), FIELD).SetRes(CHEATER_BACK).SetTint(RED).SetInput(false);
  LinkUpdate(n);
  // Must be set before BackUpdate, which returns at once when no note is being edited.
  editing_ = true;
  scene.Create(Kind::TIMER, Note("tmr", "text", n), FIELD);
  BackUpdate();
}

// The backing grows with the typed lines until the note is finished.
void ReviewMode::BackUpdate() {
  if (!editing_) return;
  const int n = mark_count_;
  const double height = level.scene[Note("ted", "text", n)].DrawnSize().y;
  // The vertical scale is half the backing's height: text 40 high gives 28 and is held at 32, text
  // 60 high gives 38.
  level.scene[Note("spr", "back", n)].SetScale({BACK_HALF_WIDTH, std::max(32.0, height / 2 + 8)});
  level.scene[Note("tmr", "text", n)].StartTimer(0.01, [this] { BackUpdate(); });
}

void ReviewMode::FinishNote() {
  if (!editing_) return;
  editing_ = false;
  const int n = mark_count_;
  engine::Scene& scene = level.scene;
  scene.Delete({Note("tmr", "text", n)});
  const Object edit = scene[Note("ted", "text", n)];
  // Look and text are both taken before the edit box is deleted, as the text object below is built
  // from them.
  const auto snapshot = edit.Snapshot();
  const std::string text = edit.ShownText();
  edit.Delete();
  // A note left as its bare number counts as empty.
  if (text.empty() || text == Format("{}. ", n) || text == Format("{}.", n)) {
    // The dropped note's number is not given out again, so the numbers on screen can have gaps.
    scene.Delete({Note("spr", "mark", n), Note("spr", "back", n), Note("grd", "link", n)});
    return;
  }
  const Object mark = scene[Note("spr", "mark", n)];
  mark.Stop(engine::Track::TINT).TintTo(RED, 0.3, engine::SMOOTH).SetInput(true);
  scene[Note("spr", "back", n)].SetInput(true);
  // The backing's drag handler moves this object by its name, to keep the text on the backing.
  const Object shown = scene.Create(Kind::TEXT, Note("txt", "text", n), FIELD);
  if (snapshot) shown.Restore(*snapshot);
  shown.SetRawText(text).SetInput(false);
}

void ReviewMode::MarkUp() {
  if (!dragged_) return;
  const Object mark = level.scene[Note("spr", "mark", *dragged_)];
  mark.SetScale(mark->scale.x + 0.1);
}

void ReviewMode::MarkDown() {
  if (!dragged_) return;
  const Object mark = level.scene[Note("spr", "mark", *dragged_)];
  mark.SetScale(mark->scale.x - 0.1);
}

// A red band from the mark's edge to the facing edge of the backing.
void ReviewMode::LinkUpdate(int n) {
  const Object mark = level.scene[Note("spr", "mark", n)];
  const Object back = level.scene[Note("spr", "back", n)];
  if (!mark.Exists() || !back.Exists()) return;
  Vec2 from = mark->pos;
  Vec2 to = back->pos;
  const double a = std::atan2(to.y - from.y, to.x - from.x);
  const double mark_half = MARK_SIZE / 2 * mark->scale.x;
  const double back_half_h = back->scale.y;
  // The angle picks the facing sides, split near the diagonals (0.785 is about a quarter of pi).
  // With the mark at x 400, scale 1, and the backing level with it at 586, the band runs from 432
  // to 436.
  if (a >= -0.785 && a < 0.785) {
    from.x += mark_half;
    to.x -= BACK_HALF_WIDTH;
  } else if (a >= -2.355 && a < -0.785) {
    from.y -= mark_half;
    to.y += back_half_h;
  } else if (a >= 0.785 && a < 2.355) {
    from.y += mark_half;
    to.y -= back_half_h;
  } else {
    from.x -= mark_half;
    to.x += BACK_HALF_WIDTH;
  }
  const Vec2 middle = (from + to) / 2;
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  level.scene[Note("grd", "link", n)]
      .SetPos(middle)
      .SetScale({length / 2, 2})
      .SetAngle(std::atan2(to.y - from.y, to.x - from.x));
}

}  // namespace game
