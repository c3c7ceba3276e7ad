// The console's own keyboard, for a machine without one: four rows of keys that type into the script line,
// with a letter layout and a sign layout, each with a shift that holds for one key.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class Cursor;

class ConsoleKeyboard {
 public:
  static constexpr char KEYS[] = "cheater_console_keyboard_keys";
  static constexpr char LINE[] = "ted_cheater_execute";

  // `enter` runs the line. The keys hang under `parent`, hidden until the keyboard button is pressed.
  ConsoleKeyboard(engine::Scene& scene, Cursor& cursor, const std::string& parent,
                  std::function<void()> enter);

  void Toggle();  // the keyboard button
  bool Shown() const;
  void Update();  // the labels of the current layer
  void ShiftDown();
  void Switch();
  void Backspace();
  void Space() { Type("4_3", " "); }
  void Type(const std::string& key, const std::string& symbol = {});
  const std::string& Layout() const { return layout_; }
  bool Shifted() const { return shifted_; }

 private:
  void Build(const std::string& parent);
  void Hover(const std::string& key, bool over);

  engine::Scene& scene;
  Cursor& cursor;
  std::function<void()> enter_;
  std::string layout_ = "abc";
  bool shifted_ = false;
};

}  // namespace game
