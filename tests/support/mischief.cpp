/*
 * Sends random input into the running game, then brings the player back to a room with nothing
 * open over it. Rampage takes a point from SomePoint, moves there and rolls for a key, one end of
 * a drag or a click, with all its choices drawn from the caller's generator. TidyUp keeps no
 * account of what was pressed: it looks at the game afresh each round and closes one thing at a
 * time through CloseSomething.
 */
#include "support/mischief.h"

#include <array>

#include "desktop/drawing/viewport.h"
#include "engine/format.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/scene.h"

namespace play {
namespace {

constexpr std::array KEYS{
    engine::KEY_BACKSPACE,    engine::KEY_ENTER, engine::KEY_ESCAPE, engine::KEY_SPACE, engine::KEY_F1,
    engine::KEY_BROWSER_BACK, int{'A'}};
// Zero stands twice so that it is drawn twice as often as any other pause; inputs then follow each
// other with no wait between them.
constexpr std::array PAUSES{0.0, 0.0, 0.017, 0.05, 0.1, 0.2, 0.3, 0.6};

// What closes each thing that can stand between the player and the room, topmost first.
constexpr const char* WAYS_OUT[] = {"dialog_gamemode_custom_button_center",
                                    "dialog_gamemode_button_left",
                                    "dialog_togglescreen_button_center",
                                    "dialog_options_button_right",
                                    "dialog_options_button_center",
                                    "obj_credits_btn_quit",
                                    "obj_achievements_btn_close",
                                    "spr_collectibles_black_back",
                                    "obj_collectibles_btn_exit",
                                    "obj_collectibles2_btn_exit",
                                    "spr_diary_close",
                                    "obj_map_btn_close",
                                    "wnd_int_strategy_guide_image",
                                    "btn_int_strategy_guide_button_close",
                                    "obj_int_dialog_hint_close",
                                    "obj_int_puzzlehelp_button_close",
                                    "obj_dialog_transpanent",
                                    "obj_int_button_collectibles_other",
                                    "obj_int_button_collectibles2_other"};

struct Target {
  std::string name;
  Vec2 point;
};

void CollectTargets(const engine::Object& object, engine::Scene& scene, std::vector<Target>& targets) {
  // An object that takes no input ends the walk here, so its children are left out too, even those
  // that listen themselves.
  if (!object->input) return;
  if (const auto bounds = object.ScreenBounds()) targets.push_back({object.Name(), bounds->Center()});
  for (const auto& child : object.Children()) CollectTargets(scene[child], scene, targets);
}

// Most presses go to something that listens and is not covered; blind ones would seldom meet anything.
Vec2 SomePoint(Player& player, engine::Random& random) {
  constexpr int LOOKS = 6;
  engine::Engine& engine = player.Drive().GetEngine();
  const engine::Rect screen = desktop::VisibleField(engine.Width());
  std::vector<Target> targets;
  CollectTargets(engine.scene[random.Int(0, 1) ? engine::LEVEL_LAYER : engine::INTERFACE_LAYER], engine.scene,
                 targets);
  // A centre outside the visible field could not be pointed at, so it goes before the draw.
  std::erase_if(targets, [&](const Target& target) { return !screen.Contains(target.point); });
  if (targets.empty() || random.Int(0, 4) == 0) {
    return {random.Real(screen.x, screen.x + screen.w - 1), random.Real(screen.y, screen.y + screen.h - 1)};
  }
  // Draws until a target is the one picked at its own centre. The sixth draw is taken even if
  // covered, which ends the loop when everything is.
  for (int look = 1;; ++look) {
    const Target target = random.Pick(targets);
    if (look == LOOKS || engine.scene.Pick(target.point) == target.name) return target.point;
  }
}

bool CloseSomething(Player& player) {
  Names ways(std::begin(WAYS_OUT), std::end(WAYS_OUT));
  for (const auto& zone : player.Zones()) {
    for (const auto& picture : player.Find(zone, "spr_")) {
      if (picture.ends_with("_big")) ways.push_back(picture);  // a note held up to read
    }
  }
  // One press for each call, because closing the topmost thing can change what is open beneath it.
  // The held-up notes were added last and so are tried last.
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
  // Taken from the engine, not assumed to be up, so a button already held is released by the first
  // roll that is not a key.
  bool down = hand.GetEngine().pointer.Down();
  for (int i = 0; i < inputs && player.Level() == level; ++i) {
    at = SomePoint(player, random);
    hand.Move(at);
    if (const int roll = random.Int(0, 9); roll == 0) {
      const int key = random.Pick(KEYS);
      player.Note(engine::Format("wild key {}", key), at);
      hand.Key(key);
    } else if (down || roll <= 3) {  // the two ends of a drag
      // The note reads the state before the next line flips it: with the button down it says
      // release, then down becomes false and Release is called.
      player.Note(down ? "wild release" : "wild press", at);
      (down = !down) ? hand.Press(at) : hand.Release(at);
    } else {
      player.Note("wild click", at);
      hand.Press(at);
      hand.Release(at);
    }
    player.Wait(random.Pick(PAUSES));
  }
  // The loop can end halfway through a drag, by count or by a change of level; this lets the
  // button up at the last point.
  if (down) hand.Release(at);
}

void TidyUp(Player& player) {
  constexpr Vec2 NOWHERE{512, 4};
  constexpr double LONGEST_FADE = 1.1;
  // Each round waits at least 1.1 s, so thirty of them give slow closings over half a minute
  // before giving up.
  for (int round = 0; round < 30; ++round) {
    player.Drive().Move(NOWHERE);  // a banner stays while it is pointed at
    player.Wait(LONGEST_FADE);
    if (player.Level() == "menu") return;
    if (!player.Drive().GetEngine().pointer.Dragged().empty()) {
      player.ClickAt(NOWHERE);
    } else if (!CloseSomething(player) && player.Room() != "rm_credits") {  // whose button comes late
      // Nothing found may only mean that something is still on its way, so it looks once more
      // after settling before it calls the screen clear.
      player.Settle();
      if (!CloseSomething(player)) return;
    }
  }
  player.GiveUp("something does not close");
}

}  // namespace play
