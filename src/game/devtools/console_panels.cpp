// The console's strip of buttons, its panels and their lists of steps and rooms.
#include <algorithm>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/devtools/cheater.h"
#include "game/devtools/console_keyboard.h"
#include "game/devtools/console_look.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/object_names.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/hints.h"
#include "game/services/cursor.h"

namespace game {

using engine::Color;
using engine::Kind;
using engine::Object;
using engine::Vec2;

namespace {

constexpr double STRIP_DEPTH = 1000;

// Light text gets an outline of 2 and dark text none. The channels are summed against 1.5: white
// gives 3 and is outlined, black gives 0 and is not.
engine::TextStyle Style(double size, Color color = {1, 1, 1}, engine::Align align = engine::Align::START) {
  const bool light = color.r + color.g + color.b > 1.5;
  return {.size = size, .color = color, .outline = light ? 2.0 : 0.0, .align = align};
}

// The label itself takes no input.
Object Label(engine::Scene& scene, const std::string& name, const std::string& parent, Vec2 pos, double size,
             const std::string& text) {
  return scene.Create(Kind::TEXT, name, parent)
      .SetStyle(Style(size))
      .SetPos(pos)
      .SetRawText(text)
      .SetInput(false);
}

// A flat box of the given size, centred on `pos`.
Object Box(engine::Scene& scene, const std::string& name, const std::string& parent, Vec2 pos, Vec2 size,
           Color tint) {
  return scene.Create(Kind::SPRITE, name, parent)
      .SetRes(CHEATER_BACK)
      .SetPos(pos)
      .SetScale(size / 2)
      .SetTint(tint);
}

// Lowers only the channels above the threshold, each by the same amount. When the threshold is at
// least the amount, as in the call below, no channel drops under 0.
Color Darker(Color color, double by, double above) {
  const auto lower = [&](double value) { return value > above ? value - by : value; };
  return {lower(color.r), lower(color.g), lower(color.b)};
}

// The first four characters choose the tint, and a name without a known prefix stays white. A done
// step is darkened: "win_" goes from 0.9, 0.3, 0.9 to 0.5, 0.3, 0.5. The black of "opn_" has no
// channel to lower and looks the same either way.
Color ProgressTint(const std::string& name, bool done) {
  const std::string kind = name.substr(0, 4);
  Color tint{1, 1, 1};
  if (kind == "use_") tint = {1, 0.8, 0.8};
  if (kind == "get_") tint = {0.8, 1, 0.8};
  if (kind == "opn_") tint = {0, 0, 0};
  if (kind == "win_") tint = {0.9, 0.3, 0.9};
  if (kind == "mmg_") tint = {1, 0.65, 0.65};
  if (kind == "dlg_") tint = {0, 0.8, 0.8};
  return done ? Darker(tint, 0.4, 0.4) : tint;
}

Color RoomTint(const std::string& room) {
  const std::string prefix = GetObjectPrefix(room);
  if (prefix == "ho") return {1, 1, 0.85};
  if (prefix == "mg") return {1, 0.85, 1};
  return {1, 0.85, 0.85};
}

}  // namespace

// Creates the console's root, disabled, then what hangs under it. The root has to come first as
// the parent, and ShowFps last, since it writes to the fps label and starts the fps timer made
// here.
void Cheater::Build() {
  engine::Scene& scene = level.scene;
  scene.Create(Kind::GROUP, CHEATER_ROOT, engine::APPLICATION_ROOT).SetDepth(STRIP_DEPTH).SetEnabled(false);
  Box(scene, "spr_cheater_strip", CHEATER_ROOT, {512, 16}, {1024, 32}, {0.1, 0.1, 0.15}).SetAlpha(0.85);
  Label(scene, "txt_cheater_current_room", CHEATER_ROOT, {8, 16}, 14, "");
  Label(scene, "txt_cheater_current_subroom", CHEATER_ROOT, {150, 16}, 14, "");
  Box(scene, "spr_cheater_current_lock", CHEATER_ROOT, {290, 16}, {14, 14}, {0, 1, 0});
  Label(scene, "txt_cheater_current_fps", CHEATER_ROOT, {850, 16}, 12, "");
  Label(scene, "txt_cheater_current_version", CHEATER_ROOT, {850, 40}, 12,
        Format("ver: {}", level.engine.config.version.empty() ? "unknown" : level.engine.config.version));
  scene.Create(Kind::TIMER, "tmr_cheater_subroom", CHEATER_ROOT);
  scene.Create(Kind::TIMER, "tmr_cheater_fps", CHEATER_ROOT);
  // Unlike the two timers above, this one hangs under the application root and not under the
  // console's.
  scene.Create(Kind::TIMER, "tmr_cheater_skip", engine::APPLICATION_ROOT);
  BuildPanels();
  ShowFps();
}

// Creates the strip's panel buttons, the hidden lists they stand for and the option buttons. The
// rows of the lists are not made here: ShowProgress and ShowRooms fill the "names" groups.
void Cheater::BuildPanels() {
  engine::Scene& scene = level.scene;
  // Under everything of the console: a press beside an open panel closes it.
  Box(scene, "cheater_close", CHEATER_ROOT, {512, 384}, {1366, 768}, {0, 0, 0})
      .SetAlpha(0.01)
      .SetDepth(-1)
      .SetInput(false)
      .OnPress([this] { Close(); });

  // Without current progress the step and room buttons are disabled, and the script button alone
  // is usable. The state is taken once, at the time of building.
  const bool in_menu = !level.progress.Current();
  // The buttons stand 96 apart, with their centres at 385, 481 and 577.
  double x = 340;
  for (const std::string panel : {"progress", "room", "execute"}) {
    const std::string group = Format("cheater_{}", panel);
    scene.Create(Kind::GROUP, group, CHEATER_ROOT).SetEnabled(!in_menu || panel == "execute");
    const Object back =
        Box(scene, Format("spr_cheater_{}_back", panel), group, {x + 45, 16}, {88, 24}, PANEL_CLOSED);
    // The handlers copy the panel's name, since the loop variable is gone by the time of a press.
    back.SetInput(true).OnPress([this, panel] { ButtonDown(panel); });
    back.OnHover([this, panel] { ButtonMouseEnter(panel, "back"); },
                 [this, panel] { ButtonMouseLeave(panel, "back"); });
    scene.Create(Kind::TEXT, Format("txt_cheater_{}_back", panel), group)
        .SetStyle(Style(13, {0, 0, 0}, engine::Align::CENTER))
        .SetPos({x + 45, 16})
        .SetRawText(panel);
    // The list hangs under the console's root and not under its button's group, so hiding or
    // showing it leaves the button alone. HeightChange uses the same resting y, 84, for short
    // buttons.
    const Object list = scene.Create(Kind::GROUP, Format("cheater_{}_list", panel), CHEATER_ROOT);
    list.SetPos({90, 84}).SetVisible(false).SetInput(false).SetDepth(1);
    x += 96;
  }
  // The progress panel: its columns, paging arrows and the done-row switch.
  for (const std::string type : {"progress", "room"}) {
    const std::string list = Format("cheater_{}_list", type);
    scene.Create(Kind::GROUP, Format("cheater_{}_names", type), list);
    for (const std::string side : {"left", "right"}) {
      const std::string arrow = Format("obj_cheater_{}_arrow_{}", type, side);
      // The right arrow's 800 is 5 * 160, the place of a sixth column, just past the five that
      // make a page. The y of 340 is that of row 18, the middle one of 35. Both arrows start
      // hidden, and SetArrow turns them on.
      scene.Create(Kind::GROUP, arrow, list)
          .SetPos({side == "left" ? -60.0 : 800.0, 340})
          .SetInputRect(engine::Rect{-15, -30, 30, 60})
          .SetVisible(false)
          .SetInput(false)
          .OnPress([this, side, type] { MoveList(side, type); });
      Box(scene, Format("spr_cheater_{}_arrow_{}", type, side), arrow, {0, 0}, {30, 60}, {1, 0.9, 0.4});
      Label(scene, arrow + "_text", arrow, {-6, 0}, 20, side == "left" ? "<" : ">")
          .SetStyle(Style(20, {0, 0, 0}));
    }
  }
  Box(scene, "spr_cheater_progress_check_back", "cheater_progress_list", {60, -24}, {120, 22},
      {0.9, 0.9, 0.9})
      .SetInput(true)
      .OnPress([this] { ProgressCheckDown(); })
      .OnHover([this] { ButtonMouseEnter("progress_check", "back"); },
               [this] { ButtonMouseLeave("progress_check", "back"); });
  scene.Create(Kind::TEXT, "txt_cheater_progress_check", "cheater_progress_list")
      .SetStyle(Style(12, {0, 0, 0}, engine::Align::CENTER))
      .SetPos({60, -24})
      .SetRawText("show done");
  Box(scene, "spr_cheater_progress_step", "cheater_progress_list", {190, -24}, {100, 22}, {0.8, 1, 0.8})
      .SetInput(true)
      .OnPress([this] { ProgressStep(); })
      .OnHover([this] { ButtonMouseEnter("progress", "step"); },
               [this] { ButtonMouseLeave("progress", "step"); });
  scene.Create(Kind::TEXT, "txt_cheater_progress_step", "cheater_progress_list")
      .SetStyle(Style(12, {0, 0, 0}, engine::Align::CENTER))
      .SetPos({190, -24})
      .SetRawText("step");

  // The script panel: the line, and its buttons.
  Box(scene, "spr_cheater_execute_field", "cheater_execute_list", {300, 0}, {620, 30}, {0.15, 0.15, 0.2});
  // The name has to equal ConsoleKeyboard::LINE, because the on-screen keys read and write this
  // object by it. Submitting here calls ReviewTextEditingDone, while the on-screen enter calls
  // ConsoleDown.
  scene.Create(Kind::EDIT, "ted_cheater_execute", "cheater_execute_list")
      .SetStyle(Style(14))
      .SetPos({0, 0})
      .SetInputRect(engine::Rect{0, -15, 600, 30})
      .SetInput(true)
      .On(engine::Event::SUBMIT, [this] { ReviewTextEditingDone(); });
  Box(scene, "spr_cheater_console_clear", "cheater_execute_list", {650, 0}, {70, 26}, {1, 0.8, 0.8})
      .SetInput(true)
      .OnPress([this] { ConsoleClearDown(); })
      .OnHover([this] { ButtonMouseEnter("console", "clear"); },
               [this] { ButtonMouseLeave("console", "clear"); });
  scene.Create(Kind::TEXT, "txt_cheater_console_clear", "cheater_execute_list")
      .SetStyle(Style(12, {0, 0, 0}, engine::Align::CENTER))
      .SetPos({650, 0})
      .SetRawText("clear");

  Box(scene, "spr_cheater_console_keyboard", "cheater_execute_list", {730, 0}, {80, 26}, {0.9, 0.9, 1})
      .SetInput(true)
      .OnPress([this] { keyboard_->Toggle(); })
      .OnHover([this] { ButtonMouseEnter("console", "keyboard"); },
               [this] { ButtonMouseLeave("console", "keyboard"); });
  scene.Create(Kind::TEXT, "txt_cheater_console_keyboard", "cheater_execute_list")
      .SetStyle(Style(12, {0, 0, 0}, engine::Align::CENTER))
      .SetPos({730, 0})
      .SetRawText("keyboard");
  // Its keys hang under the script list, which therefore has to exist by now.
  keyboard_ = std::make_unique<ConsoleKeyboard>(scene, level.cursor, "cheater_execute_list",
                                                [this] { ConsoleDown(); });

  // The option buttons.
  double ox = 670;
  // Three buttons 66 apart, at 670, 736 and 802. Their names are also the keys that ControlButtons
  // takes.
  for (const std::string option : {"mode", "sound", "skip"}) {
    Box(scene, Format("spr_cheater_{}_back", option), CHEATER_ROOT, {ox, 16}, {60, 24}, {1, 1, 1})
        .SetInput(true)
        .OnPress([this, option] {
          if (option == "mode") return ChangeMode();
          option == "sound" ? SoundOnOff() : SkipVideo();
        })
        .OnHover([this, option] { ButtonMouseEnter(option, "back"); },
                 [this, option] { ButtonMouseLeave(option, "back"); });
    scene.Create(Kind::TEXT, Format("txt_cheater_{}_back", option), CHEATER_ROOT)
        .SetStyle(Style(12, {0, 0, 0}, engine::Align::CENTER))
        .SetPos({ox, 16})
        .SetRawText(option == "mode" ? "tall" : option);
    ox += 66;
  }
  // Enables the three options, now that their boxes and texts exist.
  ControlButtons({{"mode", 1}, {"skip", 1}, {"sound", 1}});
}

// Tall buttons: the strip and its buttons grow, and the panels open lower.
void Cheater::HeightChange() {
  // Reads is_ipad_, so the flag has to be set before the call. Positions and heights are written
  // as absolute values and widths are read back unchanged, so repeated calls do not add up.
  const bool tall = is_ipad_;
  engine::Scene& scene = level.scene;
  const double strip = tall ? 56 : 32;
  const double middle = strip / 2;
  const double button = tall ? 48 : 24;
  // Scales are half sizes, as in Box: 512 is half the strip's width of 1024, and a tall strip of
  // 56 gets 28.
  scene["spr_cheater_strip"].SetY(middle).SetScale({512, strip / 2});
  for (const char* label : {"txt_cheater_current_room", "txt_cheater_current_subroom",
                            "spr_cheater_current_lock", "txt_cheater_current_fps"}) {
    scene[label].SetY(middle);
  }
  for (const std::string name : {"progress", "room", "execute", "mode", "sound", "skip"}) {
    const engine::Object back = scene[Format("spr_cheater_{}_back", name)];
    back.SetY(middle).SetScale({back->scale.x, button / 2});
    scene[Format("txt_cheater_{}_back", name)].SetY(middle);
    // Only the three panels have a list; "mode", "sound" and "skip" are in the same loop for their
    // boxes and texts, hence the test.
    if (scene[Format("cheater_{}_list", name)].Exists())
      scene[Format("cheater_{}_list", name)].SetY(tall ? 104 : 84);
  }
  const double small = tall ? 40 : 22;
  for (const char* name : {"progress_check_back", "progress_step"}) {
    const engine::Object box = scene[Format("spr_cheater_{}", name)];
    box.SetY(tall ? -30 : -24).SetScale({box->scale.x, small / 2});
  }
  scene["txt_cheater_progress_check"].SetY(tall ? -30 : -24);
  scene["txt_cheater_progress_step"].SetY(tall ? -30 : -24);
  for (const char* name : {"spr_cheater_console_clear", "spr_cheater_console_keyboard"}) {
    const engine::Object box = scene[name];
    box.SetScale({box->scale.x, (tall ? 40 : 26) / 2.0});
  }
  scene["spr_cheater_but"]
      .SetY(tall ? 78 : 50)
      .SetScale({scene["spr_cheater_but"]->scale.x, tall ? 16.0 : 10.0});
  scene["txt_cheater_but"].SetY(tall ? 78 : 50);
}

// Refreshes the figures and re-arms its own timer, about five times a second. One call from Build
// is enough to keep it going.
void Cheater::ShowFps() {
  level.scene["txt_cheater_current_fps"].SetRawText(
      Format("fps: {:.1f}; draws: {};", level.engine.FrameRate(), level.engine.DrawCalls()));
  level.scene["tmr_cheater_fps"].StartTimer(0.2, [this] { ShowFps(); });
}

// ---- The lists

void Cheater::ReadyColumn(const std::string& type, int c) {
  // Makes column c ready for rows: creates it on first use, places it and attaches it again if
  // MoveList or a fresh show detached it. Columns count from 1 over the whole list, so column 1 is
  // at x 0 and column 6 at 800, whatever the page.
  const std::string name = Format("cheater_{}_column_{}", type, c);
  if (!level.scene[name].Exists()) level.scene.Create(Kind::GROUP, name);
  level.scene[name].SetX(RECORD_WIDTH * (c - 1)).AttachTo(Format("cheater_{}_names", type));
}

void Cheater::SetArrow(const std::string& side, const std::string& type, bool on) {
  level.scene[Format("obj_cheater_{}_arrow_{}", type, side)].SetVisible(on).SetInput(on);
}

// Builds the signs put before a step's name from its hint record, and sets the count to 0 even
// when there is no record. Later signs go in front, so a step with both "M" and "D" reads "DM".
std::string Cheater::Marks(const std::string& name, int& count) const {
  std::string marks;
  count = 0;
  const auto record = level.hints.Find(name);
  if (!record) return marks;
  if (!record->inv_obj.empty()) {
    int users = 0;
    // The step itself is among the names counted, so two users mean that at least one other step
    // needs the same inventory object.
    for (const std::string& other : GetProgressNames()) {
      const auto hint = level.hints.Find(other);
      if (hint && hint->inv_obj == record->inv_obj) ++users;
    }
    // The comma keeps the count under the same condition as the sign; split into two statements
    // without braces, it would always run.
    if (users >= 2) marks = "M" + marks, ++count;
  }
  if (record->room == "int_deploy_inv") marks = "D" + marks, ++count;
  if (record->room == "int_diary") marks = "*" + marks, ++count;
  return marks;
}

// Creates row n on first use and afterwards reuses its objects, so everything that can differ
// between shows is set again below: position, colours, text, handlers and parent. ReadyColumn has
// to run first for column c.
void Cheater::PlaceRow(const std::string& type, int n, int c, const std::string& text, Color back,
                       Color label, engine::Handler press) {
  engine::Scene& scene = level.scene;
  const std::string column = Format("cheater_{}_column_{}", type, c);
  const std::string label_name = Format("txt_cheater_{}_{}", type, n);
  const std::string back_name = Format("spr_cheater_{}_{}", type, n);
  if (!scene[back_name].Exists()) {
    Box(scene, back_name, column, {0, 0}, {RECORD_WIDTH - 2, ROW_PITCH - 2}, back).SetInput(true);
    scene.Create(Kind::TEXT, label_name, column).SetStyle(Style(12, label)).SetX(-76).SetInput(false);
  }
  // Turns the running number into a place within the column: row 35 of column 1 is at 34 * 20 =
  // 680, and row 36 of column 2 is back at 0.
  const double y = ((n - 1) - (c - 1) * LINE_MAX_COUNT) * ROW_PITCH;
  // Attaching again matters for a reused row, which an earlier show may have detached.
  scene[back_name].SetY(y).SetTint(back).OnPress(std::move(press)).AttachTo(column);
  scene[back_name].OnHover([this] { level.cursor.Show(CURSOR_HAND); },
                           [this] { level.cursor.Show(CURSOR_DEFAULT); });
  scene[label_name].SetY(y).SetStyle(Style(12, label)).SetRawText(text).AttachTo(column);
}

// Done rows that are hidden are left out before the rows are paged, so a page always holds its 175 rows.
void Cheater::ShowProgress(std::optional<int> shift) {
  // No shift means a fresh show from the first column, with paging reset. A shift of 0 is
  // different: it comes from MoveList, which handles the offset and the left arrow itself.
  if (!shift) {
    column_.progress = 0;
    SetArrow("left", "progress", false);
    level.scene["cheater_progress_names"].SetX(0);
  }
  const int s = shift.value_or(0);
  const auto names = GetProgressNames();
  std::vector<int> shown;
  for (int i = 1; i <= static_cast<int>(names.size()); ++i) {
    // Keeps the step's own number, so a row still knows its step after the done ones are dropped.
    // With steps 1 to 3 done and hidden, row 1 stands for step 4.
    if (is_show_done_ || !IsDone(names[i - 1])) shown.push_back(i);
  }
  // The shift counts columns, so pages overlap. With 200 rows shown, shift 0 covers rows 1 to 175
  // and shift 1 covers rows 36 to 200.
  const int page_first = s * LINE_MAX_COUNT;
  const int page_end = std::min<int>(static_cast<int>(shown.size()), (s + COLUMN_MAX_COUNT) * LINE_MAX_COUNT);
  if (!shift) {
    // Takes away columns that earlier paging left beyond the first page. The search ends at the
    // first number without a column, so it relies on columns being numbered without gaps.
    for (int c = COLUMN_MAX_COUNT + 1; level.scene[Format("cheater_progress_column_{}", c)].Exists(); ++c)
      level.scene[Format("cheater_progress_column_{}", c)].Detach();
  }
  // Rows of an earlier, longer show leave the panel.
  for (int n = page_end + 1; level.scene[Format("spr_cheater_progress_{}", n)].Exists(); ++n) {
    level.scene[Format("spr_cheater_progress_{}", n)].Detach();
    level.scene[Format("txt_cheater_progress_{}", n)].Detach();
  }
  for (int r = page_first; r < page_end; ++r) {
    const int n = r + 1;
    // Integer division puts rows 0 to 34 in column 1 and row 35 in column 2.
    const int c = r / LINE_MAX_COUNT + 1;
    ReadyColumn("progress", c);
    const int i = shown[r];
    const std::string& name = names[i - 1];
    int marks = 0;
    const std::string text = Marks(name, marks) + name;
    const bool done = IsDone(name);
    // White text for "opn_", whose box is black; the other tints get black text.
    const Color label = name.starts_with("opn_") ? Color{1, 1, 1} : Color{0, 0, 0};
    // The handler takes the step's number i, not the row number n, which changes when done rows
    // are hidden.
    PlaceRow("progress", n, c, text, ProgressTint(name, done), label, [this, i] { ProgressRowClick(i); });
  }
  // More rows lie beyond this page, so there is something to move right to. This is also the only
  // limit on moving right, as MoveList has none of its own.
  SetArrow("right", "progress", static_cast<int>(shown.size()) > page_end);
}

void Cheater::ProgressRowClick(int index) {
  // Passes the range from the first open step to the pressed one, so the steps in between are
  // included. For a done row that lies before the first open step, the range's start is greater
  // than its end.
  ProgressExecute(ProgressFind(), index);
  ButtonDown("progress");
}

// Works like ShowProgress, with a missing shift meaning a fresh start. Rooms are not filtered, so
// row j is always room j and no stale rows have to be removed.
void Cheater::ShowRooms(std::optional<int> shift) {
  if (!shift) {
    for (int c = COLUMN_MAX_COUNT + 1; level.scene[Format("cheater_room_column_{}", c)].Exists(); ++c)
      level.scene[Format("cheater_room_column_{}", c)].Detach();
    column_.room = 0;
    SetArrow("left", "room", false);
    level.scene["cheater_room_names"].SetX(0);
  }
  const int s = shift.value_or(0);
  const auto& rooms = level.level_loader.Plan().room_names;
  const int count = static_cast<int>(rooms.size());
  int page_end = std::min(count, (s + COLUMN_MAX_COUNT) * LINE_MAX_COUNT);
  // With 176 rooms the first page would end at 175; it takes the last room too, in column 6, and
  // the right arrow stays off. The test can hold only when the page cut the list short, since
  // page_end equals count otherwise.
  if (page_end == count - 1) page_end = count;  // one room more than a page goes into a sixth column
  for (int j = s * LINE_MAX_COUNT + 1; j <= page_end; ++j) {
    const int c = (j - 1) / LINE_MAX_COUNT + 1;
    ReadyColumn("room", c);
    const std::string room = rooms[j - 1];
    // The room's name is copied into the handler, which outlives this pass of the loop.
    PlaceRow("room", j, c, room, RoomTint(room), {0, 0, 0}, [this, room] {
      level.room_switcher.GotoRoom(room);
      ButtonDown("room");
    });
  }
  SetArrow("right", "room", page_end < count);
}

void Cheater::MoveList(const std::string& side, const std::string& type) {
  // A reference into column_, so the new shift is stored for the next move. It stops at 0 on the
  // left.
  int& shift = type == "progress" ? column_.progress : column_.room;
  shift = std::max(0, shift + (side == "right" ? 1 : -1));
  // The value is passed even when it is 0, so the show methods take it as paging and not as a
  // fresh start.
  type == "progress" ? ShowProgress(shift) : ShowRooms(shift);
  // Slides the whole group one column width per shift. The columns keep their own x, so at shift 1
  // column 2 stands at 160 - 160 = 0, where column 1 was.
  level.scene[Format("cheater_{}_names", type)].SetX(-RECORD_WIDTH * shift);
  // The one column that left the page: moving right to shift 1 drops column 1, and moving left to
  // shift 0 drops column 0 + 5 + 1 = 6. It is detached and not deleted, so ReadyColumn can bring
  // it back.
  const int gone = side == "right" ? shift : shift + COLUMN_MAX_COUNT + 1;
  level.scene[Format("cheater_{}_column_{}", type, gone)].Detach();
  // The show methods switch the left arrow off only on a fresh start, so paging has to set it
  // here.
  SetArrow("left", type, shift != 0);
}

// The text names what the next press will do. The list is shown afresh from the first column,
// because hiding or adding done rows changes the row numbers and with them the old shift's
// meaning.
void Cheater::ProgressCheckDown() {
  is_show_done_ = !is_show_done_;
  level.scene["txt_cheater_progress_check"].SetRawText(is_show_done_ ? "hide done" : "show done");
  ShowProgress();
}

}  // namespace game
