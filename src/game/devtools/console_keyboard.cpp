/*
 * Draws the keys as pairs of a picture and a label, and types by reading the label back. Changing
 * the layer therefore only rewrites labels: layout_ and shifted_ choose one of four tables, and
 * Update copies it onto the keys. Keys are named "row_number", both from 1, and the tables are
 * indexed by the same pair less one. The typed text lives in the scene object named by LINE, which
 * has to exist before a key is pressed.
 */
#include "game/devtools/console_keyboard.h"

#include <array>

#include "engine/format.h"
#include "engine/scene.h"
#include "game/devtools/console_look.h"
#include "game/services/cursor.h"

namespace game {
namespace {

using engine::Kind;

// "zz" leaves a key's label as it is.
constexpr char SAME[] = "zz";
using Layer = std::array<std::array<const char*, 11>, 4>;
// The real number of keys in each row. The tables are 11 wide, and their entries past these counts
// have to be SAME, or Update would write to a label that was never created, such as 2_10.
constexpr int KEYS_IN_ROW[] = {11, 9, 9, 4};

constexpr Layer LETTERS = {{
    {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", SAME},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l", SAME, SAME},
    {"shift", "z", "x", "c", "v", "b", "n", "m", SAME, SAME, SAME},
    {SAME, ",", SAME, ".", SAME, SAME, SAME, SAME, SAME, SAME, SAME},
}};
constexpr Layer CAPITALS = {{
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", SAME},
    {"A", "S", "D", "F", "G", "H", "J", "K", "L", SAME, SAME},
    {"shift", "Z", "X", "C", "V", "B", "N", "M", SAME, SAME, SAME},
    {SAME, ",", SAME, ".", SAME, SAME, SAME, SAME, SAME, SAME, SAME},
}};
constexpr Layer SIGNS = {{
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", SAME},
    {"#", "/", "{", "}", "(", ")", "*", ":", "\"", SAME, SAME},
    {"shift", "[", "]", "+", "=", "-", "_", ";", SAME, SAME, SAME},
    {SAME, ",", SAME, ".", SAME, SAME, SAME, SAME, SAME, SAME, SAME},
}};
// Reached by shift from the signs, and nearly empty on purpose of SAME: keys without an entry keep
// their label from SIGNS and go on typing it. Only the backslash and the apostrophe are new.
constexpr Layer MORE_SIGNS = {{
    {SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME},
    {SAME, "\\", SAME, SAME, SAME, SAME, SAME, SAME, "'", SAME, SAME},
    {"shift", SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME, SAME},
    {SAME, ",", SAME, ".", SAME, SAME, SAME, SAME, SAME, SAME, SAME},
}};

// The distance between the starts of neighbouring narrow keys: 40 of key and 4 of gap.
constexpr double PITCH = 44;
constexpr engine::Vec2 KEY_SIZE{40, 32};

std::string Picture(const std::string& key) { return "spr_cheater_console_keyboard_keys_" + key; }
std::string Label(const std::string& key) { return "txt_cheater_console_keyboard_keys_" + key; }

// The special keys' own labels, which no layer changes.
std::string SpecialLabel(int row, int key) {
  if (row == 1 && key == 11) return "<-";
  if (row == 3 && key == 9) return "enter";
  if (row == 4 && key == 1) return "123";
  if (row == 4 && key == 3) return "space";
  return "";
}

}  // namespace

// The scene and the cursor are kept as references and have to outlive the keyboard. `enter` may be
// empty, as it is tested before the call.
ConsoleKeyboard::ConsoleKeyboard(engine::Scene& scene, Cursor& cursor, const std::string& parent,
                                 std::function<void()> enter)
    : scene(scene), cursor(cursor), enter_(std::move(enter)) {
  Build(parent);
}

void ConsoleKeyboard::Build(const std::string& parent) {
  scene.Create(Kind::GROUP, KEYS, parent).SetPos({0, 50}).SetVisible(false).SetInput(false);
  for (int row = 1; row <= 4; ++row) {
    // Each row starts 14 further right than the one above: 20, 34, 48, 62.
    double x = 20 + (row - 1) * 14;
    for (int n = 1; n <= KEYS_IN_ROW[row - 1]; ++n) {
      const std::string key = Format("{}_{}", row, n);
      // The space bar, five keys wide: 200 instead of 40.
      const bool wide = row == 4 && n == 3;
      const engine::Vec2 size{wide ? KEY_SIZE.x * 5 : KEY_SIZE.x, KEY_SIZE.y};
      const double centre = x + size.x / 2;
      scene.Create(Kind::SPRITE, Picture(key), KEYS)
          .SetRes(CHEATER_BACK)
          .SetPos({centre, (row - 1) * (KEY_SIZE.y + 6)})
          .SetScale(size / 2)
          .SetTint({1, 1, 1})
          .SetInput(true)
          .OnPress([this, key] { Type(key); })
          .OnHover([this, key] { Hover(key, true); }, [this, key] { Hover(key, false); });
      scene.Create(Kind::TEXT, Label(key), KEYS)
          .SetStyle({.size = 14, .color = {0, 0, 0}, .align = engine::Align::CENTER})
          .SetPos({centre, (row - 1) * (KEY_SIZE.y + 6)})
          .SetDepth(1)
          .SetInput(false)
          .SetRawText(SpecialLabel(row, n));
      // Moves on by the key's own width and the gap of 4: 44 after a narrow key, 204 after the
      // space bar.
      x += size.x + PITCH - KEY_SIZE.x;
    }
  }
  // These five keys get their own handlers in place of plain typing, which would put their label,
  // such as "<-", into the line. It has to come after the loop, which creates the pictures.
  scene[Picture("1_11")].OnPress([this] { Backspace(); });
  scene[Picture("3_1")].OnPress([this] { ShiftDown(); });
  scene[Picture("3_9")].OnPress([this] {
    // The line runs first, then the keyboard hides and falls back to the small letters.
    if (enter_) enter_();
    Toggle();
  });
  scene[Picture("4_1")].OnPress([this] { Switch(); });
  scene[Picture("4_3")].OnPress([this] { Space(); });
  Update();
}

bool ConsoleKeyboard::Shown() const { return scene[KEYS]->visible; }

// Each show starts at the small letters.
void ConsoleKeyboard::Toggle() {
  // Visibility in the scene is the only record of whether the keyboard is shown. The layout is
  // reset on hiding too, but the labels are rewritten only on the next show.
  const bool show = !Shown();
  scene[KEYS].SetVisible(show).SetInput(show);
  layout_ = "abc";
  shifted_ = false;
  scene[Label("4_1")].SetRawText("123");
  if (show) Update();
}

void ConsoleKeyboard::Update() {
  const Layer& layer = layout_ == "abc" ? (shifted_ ? CAPITALS : LETTERS) : (shifted_ ? MORE_SIGNS : SIGNS);
  for (int row = 1; row <= 4; ++row) {
    for (int n = 1; n <= 11; ++n) {
      const std::string entry = layer[row - 1][n - 1];
      // Skipping SAME keeps the special keys' labels, and under MORE_SIGNS the labels of the layer
      // before.
      if (entry != SAME) scene[Label(Format("{}_{}", row, n))].SetRawText(entry);
    }
  }
}

void ConsoleKeyboard::ShiftDown() {
  shifted_ = !shifted_;
  Update();
}

// The switch key names the layout that the next press goes back to.
void ConsoleKeyboard::Switch() {
  // The label has to be written before layout_ changes. From the letters it becomes "abc" while
  // the layout turns to "123"; the next press reverses both.
  scene[Label("4_1")].SetRawText(layout_);
  layout_ = layout_ == "abc" ? "123" : "abc";
  shifted_ = false;
  Update();
}

void ConsoleKeyboard::Backspace() {
  std::string text = scene[LINE].ShownText();
  // pop_back on an empty string is undefined, so an empty line returns here.
  if (text.empty()) return;
  text.pop_back();
  scene[LINE].SetRawText(text);
}

void ConsoleKeyboard::Type(const std::string& key, const std::string& symbol) {
  // Space passes its symbol, because its label reads "space". Other typing keys pass none and give
  // what their label shows at that moment.
  const std::string typed = symbol.empty() ? scene[Label(key)].ShownText() : symbol;
  scene[LINE].SetRawText(scene[LINE].ShownText() + typed);
  // Shift holds for one typed key: after "A" the labels are small again. A space uses it up as
  // well.
  if (shifted_) ShiftDown();
}

// Only the red channel changes, so a white key turns cyan under the cursor and white again when it
// leaves.
void ConsoleKeyboard::Hover(const std::string& key, bool over) {
  const engine::Object picture = scene[Picture(key)];
  engine::Color tint = picture->tint;
  tint.r = over ? 0 : 1;
  picture.SetTint(tint);
  cursor.Show(over ? CURSOR_HAND : CURSOR_DEFAULT);
}

}  // namespace game
