#include "support/story.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/format.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "support/chapters.h"
#include "support/moves.h"

namespace play {
namespace {

using engine::Format;
using game::GetObjectName;

constexpr char CLOSE_UP_ROOM[] = "int_deploy_inv";
constexpr char MAP_BUTTON[] = "obj_int_button_map_button";
constexpr char MAGNIFIER[] = "inv_miraclemagnifier";
constexpr char LOUPE[] = "obj_levelext_inv_magnifier";  // what the magnifier turns into, pressed in the bar
constexpr char CLOSE_UP_PANEL[] = "obj_int_deploy_inv";
constexpr char CLOSE_UP_CLOSE[] = "spr_int_deploy_inv_close";
constexpr int MOST_TRIES = 12;
constexpr double BAR_SLIDE = 1;  // seconds, at most

engine::Object ObjectOf(Player& player, const std::string& name) {
  return player.Drive().GetEngine().scene[name];
}

// The open exits of a room, by the room that each leads to.
std::map<std::string, std::string> Exits(Player& player, const std::string& room) {
  const std::string prefix = Format("grm_{}_", GetObjectName(room));
  std::map<std::string, std::string> exits;
  for (const auto& gate : player.Find(room, prefix)) {
    if (ObjectOf(player, gate)->input) exits["rm_" + gate.substr(prefix.size())] = gate;
  }
  return exits;
}

// The first exit on the shortest walk, or "".
std::string WayTo(Player& player, const std::string& goal) {
  std::map<std::string, std::string> first_exit{{player.Room(), ""}};
  for (std::deque<std::string> open{player.Room()}; !open.empty(); open.pop_front()) {
    const std::string so_far = first_exit[open.front()];
    for (const auto& [room, gate] : Exits(player, open.front())) {
      if (first_exit.emplace(room, so_far.empty() ? gate : so_far).second) open.push_back(room);
    }
  }
  return first_exit[goal];
}

// The room that the hint to a room's first visit points into, or "" for a room that no exit leads to.
std::string WayIn(Player& player, const std::string& room) {
  const std::string visit = "opn_" + GetObjectName(room);
  const Value steps = player.Drive().Steps();
  for (const Value& row : steps.Items()) {
    if (row.Get("name").Text() == visit) return row.Get("hint").Get("room").Text().value_or("");
  }
  return "";
}

// A continued game sets up each room only as it is entered, and until then the room's exits stand as its
// layout has them, often shut. With no open walk to the room, the walk goes to the room it is entered from,
// as its visit's hint names it, and on back from there; once in that room, its own exits show as they are.
std::string WayToOrIn(Player& player, const std::string& goal) {
  std::set<std::string> tried;
  for (std::string room = goal; room.starts_with("rm_") && tried.insert(room).second;) {
    if (room == player.Room()) return "";
    if (std::string exit = WayTo(player, room); !exit.empty()) return exit;
    room = WayIn(player, room);
  }
  return "";
}

// A room without a marker lies behind the one that its exit leads to, or, for a game without an exit, in the
// room that hosts it.
std::string Outside(Player& player, const std::string& room) {
  const auto exits = Exits(player, room);
  if (!exits.empty()) return exits.begin()->first;
  return room.starts_with("rm_") ? room : HintOf(player, "win_" + GetObjectName(room)).room;
}

void TakeMap(Player& player, const std::string& room) {
  const int screen = ChapterOfLevel(player.Level()).map_screen;
  const auto marker = [screen](const std::string& of) {
    return Format("obj_map_screen_{}_{}_marker", screen, GetObjectName(of));
  };
  player.Click(MAP_BUTTON);
  player.Settle();
  player.Await([&] { return player.CanPress("obj_map_btn_close"); });  // the map is open and takes presses
  // The room itself, or one that leads to it, where its marker does not show yet.
  for (const std::string& goal : {room, Outside(player, room)}) {
    if (player.CanPress(marker(goal))) return player.Click(marker(goal));
  }
  // A game may lock the rooms about it, its own host among them, until one has left it for another.
  const std::string here = player.Room();
  for (const auto& row : ChapterOfLevel(player.Level()).graph) {
    if (!row.room.empty() && row.room != room && row.room != here && player.CanPress(marker(row.room)))
      return player.Click(marker(row.room));
  }
  player.GiveUp("the map leads nowhere");
}

void CloseOverlays(Player& player) {
  player.Settle();
  for (int tries = 0; tries < MOST_TRIES; ++tries) {
    if (ItemCloseUpOpen(player)) {
      player.Click(CLOSE_UP_CLOSE);
    } else if (const Names zones = player.Zones(); !zones.empty()) {
      player.Click("obj_int_frame_subroom_button_" + zones.back());
    } else {
      return;
    }
    player.Settle();
  }
  player.GiveUp("a zone does not close");
}

bool IsIn(Player& player, const std::string& place) {
  if (place.starts_with("deploy_")) return ItemCloseUpOpen(player) && player.Sees(place);
  if (ItemCloseUpOpen(player)) return false;
  const Names zones = player.Zones();
  return place == (zones.empty() ? player.Room() : zones.back());
}

// Where the step is done: its zone's zone, its zone, or its room.
const std::string& PlaceOf(const Hint& hint) {
  return !hint.subzz.empty() ? hint.subzz : hint.zz.empty() ? hint.room : hint.zz;
}

// A place with no target of its own holds a puzzle.
bool IsPuzzle(const std::string& step) { return step.starts_with("win_"); }

void Attempt(Player& player, const std::string& step) {
  Approach(player, step);
  if (player.Done(step)) return;
  const Hint hint = HintOf(player, step);
  if (IsPuzzle(step)) return Solve(player, GetObjectName(step));
  // A loose piece of the place itself, such as a part of the amulet on the desk, is carried to its spot.
  const bool loose = !hint.item.empty() && !hint.item.starts_with("inv_") &&
                     player.Drive().Object(hint.item).Get("draggable").IsSet();
  if (loose) return player.Drag(hint.item, hint.target);
  // The magnifier is not carried: pressed, it turns into a loupe, which a press over the hidden flower ends.
  // A loupe already out, its place in the bar empty, is simply led there.
  if (hint.item == MAGNIFIER) {
    if (!player.Sees(LOUPE)) {
      ShowItem(player, hint.item);
      player.Click(hint.item);
    }
    const Vec2 flower = player.Center(hint.target);
    player.Drive().Move(flower);
    player.Wait(0.05);
    return player.ClickAt(flower);
  }
  // A hint may point at the way to the place first, such as the arrow that turns a zone round.
  if (hint.item.empty() || !game::Contains(hint.target, "_use")) return player.Click(hint.target);
  ShowItem(player, hint.item);
  // An item with parts to add opens its close-up on a click, and is always dragged.
  const bool brought =
      player.brings_items && hint.item.starts_with("inv_") && !player.Exists("deploy_" + hint.item);
  brought ? player.Carry(hint.item, hint.target) : player.Drag(hint.item, hint.target);
}

}  // namespace

Hint HintOf(Player& player, const std::string& step) {
  const Value steps = player.Drive().Steps();
  for (const Value& row : steps.Items()) {
    if (row.Get("name").Text() != step || row.Get("hint").IsNull()) continue;
    const auto field = [&](const char* name) { return row.Get("hint").Get(name).Text().value_or(""); };
    return {field("type"),
            field("room"),
            field("zz"),
            field("zz_gate"),
            field("get_obj") + field("use_place"),
            field("inv_obj"),
            field("subzz"),
            field("subzz_gate")};
  }
  player.GiveUp(step + " has no hint record");
}

Names OpenSteps(Player& player) {
  const Value steps = player.Drive().Steps();
  std::set<std::string> done;
  Names open;
  for (const Value& row : steps.Items()) {
    const auto is_done = [&](const Value& need) { return done.contains(*need.Text()); };
    if (row.Get("done").IsSet()) {
      done.insert(*row.Get("name").Text());
    } else if (!row.Get("hint").IsNull() && std::ranges::all_of(row.Get("needs").Items(), is_done)) {
      open.push_back(*row.Get("name").Text());
    }
  }
  // A zone may be held shut for a while, as the altar is while the statue stands in its place: its steps
  // wait, unless nothing else is open.
  const auto held_shut = [&player](const std::string& step) {
    const Hint hint = HintOf(player, step);
    if (hint.zz_gate.empty() || IsIn(player, hint.zz)) return false;
    const engine::Object gate = ObjectOf(player, hint.zz_gate);
    return gate.Exists() && !gate->visible;
  };
  if (!std::ranges::all_of(open, held_shut)) std::erase_if(open, held_shut);
  return open;
}

void GoTo(Player& player, const std::string& room) {
  CloseOverlays(player);
  for (int tries = 0; player.Room() != room; ++tries) {
    if (tries == MOST_TRIES) player.GiveUp("no way leads to " + room);
    // A room's opening scene stands in front of its exits, and takes the press in their place.
    const std::string exit = WayToOrIn(player, room);
    exit.empty() ? TakeMap(player, room)
                 : player.ClickAt(player.Drive().Point(exit).value_or(player.Center(exit)));
    CloseOverlays(player);
  }
}

void Approach(Player& player, const std::string& step) {
  player.Settle();
  const Hint hint = HintOf(player, step);
  if (IsIn(player, PlaceOf(hint))) return;
  if (!hint.subzz.empty() && IsIn(player, hint.zz)) {
    player.Click(hint.subzz_gate);
    return player.Settle();
  }
  if (hint.room == CLOSE_UP_ROOM) {
    // A puzzle's buttons, or its task list, stand where the bar would be.
    player.Room().starts_with("rm_") ? CloseOverlays(player) : GoTo(player, Outside(player, player.Room()));
    ShowItem(player, hint.zz_gate);
  } else {
    GoTo(player, hint.room);
  }
  if (hint.zz.empty()) return;
  // Coming back may end what was left under way there, such as the talk that follows a close-up whose gate
  // is gone with it.
  if (!player.CanPress(hint.zz_gate)) {
    player.Settle();
    if (player.Done(step)) return;
  }
  player.Click(hint.zz_gate);
  player.Settle();
  if (hint.subzz.empty()) return;
  player.Click(hint.subzz_gate);
  player.Settle();
}

std::string FirstPress(Player& player, const std::string& step) {
  const Hint hint = HintOf(player, step);
  if (IsIn(player, PlaceOf(hint))) {
    if (IsPuzzle(step)) return "";  // its pieces take the presses, not the picture its hint marks
    if (hint.item != MAGNIFIER) return hint.target;
    // The hidden flower takes no press of its own: the loupe, once out, finds it under the pointer.
    if (player.Sees(LOUPE)) return "";
    ShowItem(player, hint.item);
    return hint.item;
  }
  // An item's close-up left open, waiting for a part still to be found, lies over the room: it closes first.
  if (ItemCloseUpOpen(player)) return CLOSE_UP_CLOSE;
  if (!hint.subzz.empty() && IsIn(player, hint.zz)) return hint.subzz_gate;
  const auto towards = [&player](const std::string& room) {
    const std::string exit = WayToOrIn(player, room);
    return exit.empty() ? MAP_BUTTON : exit;
  };
  if (hint.room == CLOSE_UP_ROOM) {
    // Out of a puzzle first, whose buttons or task list stand where the bar would be.
    if (!player.Room().starts_with("rm_")) return towards(Outside(player, player.Room()));
    ShowItem(player, hint.zz_gate);
    return hint.zz_gate;
  }
  if (player.Room() != hint.room) return towards(hint.room);
  return hint.zz_gate.empty() ? hint.target : hint.zz_gate;
}

void DoStep(Player& player, const std::string& step) {
  try {
    // A few steps take several presses, and their hint moves on with each. What a press started may play on
    // without a lock for a moment, its thing no longer taking presses, and the step is done at its end.
    constexpr double TAIL = 2;
    for (int tries = 0; !player.Done(step); ++tries) {
      if (tries == 4) player.GiveUp("it does not get done");
      Attempt(player, step);
      player.Settle();
      const bool playing_on =
          !IsPuzzle(step) && !player.Done(step) && !player.CanPress(HintOf(player, step).target);
      if (playing_on && player.Await([&] { return player.Done(step); }, TAIL)) player.Settle();
    }
    // A won story rolls the credits, which the player closes once their button shows.
    if (player.Room() == "rm_credits") {
      player.Click("obj_credits_btn_quit");
      if (!player.Await([&] { return player.Level() == "menu"; }, 60))
        player.GiveUp("the credits do not close");
      player.Settle();
    }
  } catch (const Stuck& stuck) {
    throw Stuck(Format("{}: {}", step, stuck.what()));
  }
}

std::string NextStep(Player& player) {
  const Names open = OpenSteps(player);
  if (open.empty()) player.GiveUp("no step is open");
  return open.front();
}

void PlayThrough(Player& player, const std::string& step) {
  while (player.Settle(), !player.Done(step)) DoStep(player, NextStep(player));
}

void PlayEachStep(const Chapter& chapter, const StepLook& before, const StepLook& after) {
  Player player(NewGame(chapter, 1), chapter.level);
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    const Hint hint = HintOf(player, step);
    if (before) before(player, step, hint);
    DoStep(player, step);
    if (after) after(player, step, hint);
  }
}

void OpenZone(Player& player, const std::string& zone) {
  if (IsIn(player, zone)) return;
  const std::string gate = Format("gzz_{}_{}", GetObjectName(player.Room()), GetObjectName(zone));
  const auto missing = [&player](const std::string& name) { return player.Drive().Object(name).IsNull(); };
  if (missing(gate)) {
    // A zone inside another zone is entered from there.
    for (const std::string& outer : player.Find(game::ROOM_HUB, "zz_")) {
      const std::string inner_gate = Format("gzz_{}_{}", GetObjectName(outer), GetObjectName(zone));
      if (outer == zone || missing(inner_gate)) continue;
      OpenZone(player, outer);
      player.Click(inner_gate);
      return player.Settle();
    }
  }
  CloseOverlays(player);
  player.Click(gate);
  player.Settle();
}

void Collect(Player& player, const std::string& object, std::string room) {
  ComeTo(player, object, std::move(room));
  player.Click(object);
  player.Settle();
}

void ComeTo(Player& player, const std::string& object, std::string room) {
  if (room.empty()) room = player.Room();
  std::string place = object;
  while (place != room && !place.starts_with("zz_")) {
    place = ObjectOf(player, place).Parent();
    if (place.empty()) player.GiveUp("there is no " + object);
  }
  if (!IsIn(player, place)) GoTo(player, room);
  if (place != room) OpenZone(player, place);
}

void PlayGathering(Player& player, const Chapter& chapter, const std::function<void(const Treasure&)>& taking,
                   const std::function<void()>& between) {
  std::vector<Treasure> lying = chapter.treasures;
  while (player.Settle(), !Finished(player, chapter)) {
    std::erase_if(lying, [&](const Treasure& treasure) {
      if (!player.Done(treasure.reachable_after)) return false;
      if (taking) taking(treasure);
      Collect(player, treasure.object, treasure.room);
      return true;
    });
    if (between) between();
    DoStep(player, NextStep(player));
  }
  EXPECT_THAT(lying, testing::IsEmpty());
}

void ShowItem(Player& player, const std::string& item) {
  if (!item.starts_with("inv_")) return;  // the pet
  const Names items = player.Inventory();
  if (std::ranges::count(items, item) == 0) player.GiveUp(item + " is not in the inventory");

  const engine::Object slot = ObjectOf(player, "hub_int_inventory_" + GetObjectName(item));
  for (std::size_t presses = 0; presses <= items.size() + 1; ++presses) {
    if (!player.CanPress("spr_int_inventory")) player.Settle();
    if (player.CanPress("spr_int_inventory_over")) player.Click("spr_int_inventory_over");
    player.Await([&] { return !slot.Animating(engine::Track::POS); });
    if (slot->scale.x == 0) {
      // The arrows ride on the bar: while it is shut, the next round opens it first.
      const char* arrow = slot->pos.x < 0 ? "obj_int_inventory_btn_left" : "obj_int_inventory_btn_right";
      if (player.CanPress(arrow)) player.Click(arrow);
    } else if (player.Await([&] { return player.CanPress(item); }, BAR_SLIDE)) {
      return;  // else the bar has closed by itself, and is opened again
    }
  }
  player.GiveUp("the bar does not scroll to " + item);
}

// A bar slid away above the screen keeps its last text, and shows none.
std::string Shown(Player& player) {
  const bool down = ObjectOf(player, "obj_int_blackbartext")->pos.y > 0;
  return down && player.Sees("txt_int_blackbartext")
             ? player.Drive().Object("txt_int_blackbartext").Get("text").Text().value_or("")
             : "";
}

// A remark still coming in or going takes no press: it is let come to rest first, and then sent off.
static void LetRemarkGo(Player& player) {
  const engine::Object bar = ObjectOf(player, "obj_int_blackbartext");
  player.Await([&] { return !bar.Animating(engine::Track::POS_Y); }, 1);
  if (player.CanPress("obj_int_blackbartext_transpanent")) player.Click("obj_int_blackbartext_transpanent");
}

std::string RemarkOn(Player& player, const std::string& object) {
  LetRemarkGo(player);
  player.Await([&] { return Shown(player).empty(); }, 3);
  player.Click(object);
  player.Await([&] { return !Shown(player).empty() && !player.Locked(); }, 3);
  return Shown(player);
}

std::string RemarkOnDrop(Player& player, const std::string& zone, const std::string& item,
                         const std::string& place) {
  OpenZone(player, zone);
  ShowItem(player, item);
  player.Drag(item, place);
  player.Settle();
  return Shown(player);
}

std::string AnswerToDrop(Player& player, const std::string& item, engine::Vec2 point) {
  ShowItem(player, item);
  return Answer(player, [&] { player.DragTo(item, point); });
}

std::string Answer(Player& player, const std::function<void()>& act) {
  LetRemarkGo(player);
  player.Await([&] { return Shown(player).empty(); }, 5);
  act();
  player.Await([&] { return !Shown(player).empty() && !player.Locked(); }, 3);
  // A line that another takes over at once was not the answer.
  const engine::Object bar = ObjectOf(player, "obj_int_blackbartext");
  player.Await([&] { return !bar.Animating(engine::Track::POS_Y); }, 1);
  const std::string said = Shown(player);
  player.Settle();
  return said;
}

std::string AnswerOverLast(Player& player, const std::function<void()>& act) {
  constexpr char AGAIN[] = "txt_int_blackbartext_again";
  const auto said = [&] {
    const std::string line = Shown(player);
    if (line.empty() || !player.Sees(AGAIN)) return line;
    return line + " " + player.Drive().Object(AGAIN).Get("text").Text().value_or("");
  };
  const std::string before = said();
  act();
  const engine::Object bar = ObjectOf(player, "obj_int_blackbartext");
  const bool answered = player.Await(
      [&] {
        const std::string now = said();
        return !now.empty() && now != before && !bar.Animating(engine::Track::POS_Y) && !player.Locked();
      },
      3);
  const std::string now = answered ? said() : "";
  player.Settle();
  return now;
}

bool InSight(Player& player, const std::string& place) {
  const Names zones = player.Zones();
  const std::string shown = zones.empty() ? player.Room() : zones.back();
  engine::Scene& scene = player.Drive().GetEngine().scene;
  // An item's close-up lies over the room and its zones, whose places it hides.
  const bool close_up = player.Sees(CLOSE_UP_PANEL);
  for (std::string up = place; !up.empty(); up = scene[up].Parent()) {
    if (up.find("deploy_inv") != std::string::npos) return player.Sees(place);
    if (up == shown) return !close_up && player.Sees(place);
  }
  return false;
}

void ToTheCreditsAndBack(Player& player) {
  constexpr char CREDITS[] = "dialog_options_button_credits";
  constexpr char QUIT[] = "obj_credits_btn_quit";
  if (!player.CanPress(CREDITS)) player.Click("obj_int_button_menu");
  if (!player.Await([&] { return player.CanPress(CREDITS); })) player.GiveUp("the options do not open");
  player.Click(CREDITS);
  // The credits' own button shows late, and takes a press only while nothing locks the game.
  if (!player.Await([&] { return player.CanPress(QUIT); }, 30)) player.GiveUp("the credits cannot be closed");
  player.Click(QUIT);
  if (!player.Await([&] { return player.Room() != "rm_credits"; })) player.GiveUp("the credits stay");
  player.Settle();
}

std::size_t DoneStepCount(Player& player) {
  const Value steps = player.Drive().Steps();
  return std::ranges::count_if(steps.Items(), [](const Value& row) { return row.Get("done").IsSet(); });
}

bool Moving(Player& player, std::string object, bool fading) {
  using engine::Track;
  for (engine::Scene& scene = player.Drive().GetEngine().scene; !object.empty();
       object = scene[object].Parent()) {
    for (const Track track : {Track::POS, Track::POS_X, Track::POS_Y, Track::SCALE, Track::ALPHA}) {
      if ((fading || track != Track::ALPHA) && scene[object].Animating(track)) return true;
    }
  }
  return false;
}

bool ItemCloseUpOpen(Player& player) {
  constexpr char OPENING[] = "obj_int_lock_int_deploy_inv";  // the lock that it holds on its way in
  if (!player.Sees(CLOSE_UP_PANEL)) return false;
  engine::Scene& scene = player.Drive().GetEngine().scene;
  return scene[CLOSE_UP_PANEL]->input || (scene[OPENING].Exists() && scene[OPENING]->input);
}

namespace {

// A film: the dialog that plays every cut-scene, and the HUD that one in the dialog's own picture hides.
constexpr char FILM[] = "int_dialog_video";
constexpr const char* HUD[] = {"int_inventory", "int_button_hint", "int_button_map", "int_button_guide",
                               "int_pet"};
constexpr char HINT_EFFECT[] = "obj_hint_";

}  // namespace

Names FilmWatch::Over(Player& player) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  const double film = player.Sees(FILM) ? player.ShownAlpha(FILM) : 0;
  const bool rising = film > last_;
  last_ = film;
  if (film < 0.5) return {};
  const auto in_sight = [&](const std::string& name) {
    return player.Sees(name) && player.ShownAlpha(name) > 0.05;
  };
  Names over;
  for (const std::string& effect : player.Find(engine::APPLICATION_ROOT, HINT_EFFECT)) {
    if (in_sight(effect)) over.push_back(effect);
  }
  // The HUD lies under the film, and shows only while the film is still faint.
  const bool whole = std::ranges::any_of(scene[FILM].Children(), [&](const std::string& child) {
    return scene[child].GetKind() == engine::Kind::VIDEO && player.Sees(child);
  });
  if (!whole || !rising) return over;
  for (const char* part : HUD) {
    if (player.Sees(part) && player.ShownAlpha(part) > 0.5) over.push_back(part);
  }
  return over;
}

}  // namespace play
