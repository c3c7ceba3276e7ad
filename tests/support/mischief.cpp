#include "support/mischief.h"

#include <array>

#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/scene.h"

namespace play {
namespace {

constexpr std::array KEYS{
    engine::KEY_BACKSPACE,    engine::KEY_ENTER, engine::KEY_ESCAPE, engine::KEY_SPACE, engine::KEY_F1,
    engine::KEY_BROWSER_BACK, int{'A'}};
constexpr std::array PAUSES{0.0, 0.0, 0.017, 0.05, 0.1, 0.2, 0.3, 0.6};

// What closes each thing that can stand between the player and the room, topmost first.
constexpr const char* WAYS_OUT[] = {"dialog_gamemode_custom_button_center",
                                    "dialog_gamemode_button_left",
                                    "dialog_togglescreen_button_center",
                                    "dialog_options_button_right",
                                    "dialog_options_button_center",
                                    "obj_credits_btn_quit",
                                    "obj_achievements_btn_close",
                                    "obj_collectibles_btn_close",
                                    "obj_collectibles2_btn_close",
                                    "spr_diary_close",
                                    "obj_map_btn_close",
                                    "btn_int_strategy_guide_button_close",
                                    "obj_int_dialog_hint_close",
                                    "obj_int_puzzlehelp_button_close",
                                    "obj_dialog_transpanent",
                                    "obj_int_button_collectibles_other",
                                    "obj_int_button_collectibles2_other"};

void CollectPressable(const engine::Object& object, engine::Scene& scene, std::vector<Vec2>& points) {
  if (!object->input) return;
  if (const auto bounds = object.ScreenBounds()) points.push_back(bounds->Center());
  for (const auto& child : object.Children()) CollectPressable(scene[child], scene, points);
}

// Most presses go to something that listens; blind ones would seldom meet anything.
Vec2 SomePoint(Player& player, engine::Random& random) {
  engine::Engine& engine = player.Drive().GetEngine();
  std::vector<Vec2> points;
  CollectPressable(engine.scene[random.Int(0, 1) ? engine::LEVEL_LAYER : engine::INTERFACE_LAYER],
                   engine.scene, points);
  if (!points.empty() && random.Int(0, 3) > 0) return random.Pick(points);
  const double margin = (engine.Width() - engine::FIELD_SIZE.x) / 2;
  return {random.Real(-margin, engine::FIELD_SIZE.x + margin), random.Real(0, engine::FIELD_SIZE.y)};
}

bool CloseSomething(Player& player) {
  Names ways(std::begin(WAYS_OUT), std::end(WAYS_OUT));
  for (const auto& zone : player.Zones()) {
    for (const auto& picture : player.Find(zone, "spr_")) {
      if (picture.ends_with("_big")) ways.push_back(picture);  // a note held up to read
    }
  }
  for (const auto& way : ways) {
    if (const auto point = player.Drive().Point(way)) {
      player.ClickAt(*point);
      return true;
    }
  }
  return false;
}

}  // namespace

void Rampage(Player& player, engine::Random& random, int inputs) {
  drive::Driver& hand = player.Drive();
  const std::string level = player.Level();
  Vec2 at;
  bool down = false;
  for (int i = 0; i < inputs && player.Level() == level; ++i) {
    at = SomePoint(player, random);
    hand.Move(at);
    if (const int roll = random.Int(0, 9); roll == 0) {
      hand.Key(random.Pick(KEYS));
    } else if (down || roll <= 3) {  // the two ends of a drag
      player.Note(down ? "wild release" : "wild press", at);
      (down = !down) ? hand.Press(at) : hand.Release(at);
    } else {
      player.Note("wild click", at);
      hand.Press(at);
      hand.Release(at);
    }
    player.Wait(random.Pick(PAUSES));
  }
  if (down) hand.Release(at);
}

void TidyUp(Player& player) {
  constexpr Vec2 NOWHERE{512, 4};
  constexpr double LONGEST_FADE = 1.1;
  for (int round = 0; round < 30; ++round) {
    player.Wait(LONGEST_FADE);
    if (player.Level() == "menu") return;
    if (!player.Drive().GetEngine().pointer.Dragged().empty()) {
      player.ClickAt(NOWHERE);
    } else if (!CloseSomething(player) && player.Room() != "rm_credits") {  // whose button comes late
      player.Settle();
      if (!CloseSomething(player)) return;
    }
  }
  player.GiveUp("something does not close");
}

}  // namespace play
