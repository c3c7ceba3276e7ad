/*
 * Builds a cheat overlay from scene objects with fixed names and drives it by command words. The
 * constructor only creates the objects; Init has to follow, to attach the window and hide the
 * list. CheIosCheater takes the commands, and "rooms" and "progress" rebuild the list, whose rows
 * act on a press and then close it through CheIosClk. Rows, search and execution share places
 * counted from 1 in the plan's progress_names_room, and the row names carry that place. SetScroll
 * and MoveThumb share scroll_factor_, the list's travel for one unit of the thumb's.
 */
#include "game/devtools/cheater_ios.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/message_bus.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "engine/scene.h"
#include "game/devtools/console_look.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/rules.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"

namespace game {

using engine::Color;
using engine::Kind;

namespace {

// Rows that fit without scrolling; SetScroll counts only the rows beyond these as overflow.
constexpr int ROWS_SHOWN = 16;
constexpr double ROW_PITCH_IOS = 32;
// The thumb's range: MoveThumb clamps its y to 0..474, and SetScroll spreads the list's overflow
// over that distance.
constexpr double THUMB_TRAVEL = 474;
// The list's y while the thumb is at 0. Both update methods create the list here and MoveThumb
// offsets from it, so the value has to stay common to them.
constexpr double LIST_REST_Y = -233;
constexpr std::size_t SEARCH_MAX = 15;
constexpr Color YELLOW{1, 1, 0};
constexpr Color RED{1, 0, 0};

// Decides only the greying of buttons in the "visible" command. The other commands ask whether
// there is current progress instead.
bool InMenuRoom(const std::string& room) {
  return room == "rm_menu" || room == "rm_sequel" || room == "rm_extra" || room == "rm_intro";
}

// Switches alpha, input, active and visible together, so a hidden frame is off in all four
// respects and a shown one is fully back.
void ShowFrame(const engine::Object& object, bool on) {
  object.SetAlpha(on ? 1 : 0).SetInput(on).SetActive(on).SetVisible(on);
}

engine::TextStyle RowStyle(Color color = {1, 1, 1}) {
  return {.size = 17, .color = color, .align = engine::Align::START};
}

}  // namespace

CheaterIos::CheaterIos(Level& level) : level(level) {
  engine::Scene& scene = level.scene;
  scene.Create(Kind::GROUP, "wnd_dialog_cheater");
  scene.Create(Kind::GROUP, "wnd_dialog_cheater_button", "wnd_dialog_cheater");
  scene.Create(Kind::TEXT, "txt_dialog_cheater_fps", "wnd_dialog_cheater")
      .SetRawText("Show")
      .SetPos({60, 20});
  scene.Create(Kind::TEXT, "txt_dialog_cheater_room", "wnd_dialog_cheater").SetRawText("").SetPos({60, 50});
  scene.Create(Kind::TIMER, "tmr_dialog_cheater_fps", "wnd_dialog_cheater");
  // The buttons stand in a column 34 apart: "hint" at 90, "next" at 124, and so on to "f6" at 430.
  // CheIosCheater builds the same names to blink and tint them, so a renamed button has to change
  // there too.
  double y = 90;
  for (const char* button :
       {"hint", "next", "rooms", "progress", "finish", "f1", "f2", "f3", "f4", "f5", "f6"}) {
    scene.Create(Kind::SPRITE, Format("wnd_dialog_cheater_{}", button), "wnd_dialog_cheater_button")
        .SetRes(CHEATER_BACK)
        .SetPos({60, y})
        .SetScale({50, 14})
        .SetInput(true);
    y += 34;
  }
  scene.Create(Kind::SPRITE, "spr_dialog_cheater_visible", "wnd_dialog_cheater").SetRes(CHEATER_BACK);
  scene.Create(Kind::SPRITE, "wnd_dialog_cheater_button_example", "wnd_dialog_cheater").SetRes(CHEATER_BACK);
  scene.Create(Kind::GROUP, "obj_dialog_cheater_list_full", "wnd_dialog_cheater").SetPos({512, 384});
  scene.Create(Kind::GROUP, "obj_dialog_cheater_full", "obj_dialog_cheater_list_full");
  // The thumb's parent stays in place and is shown or hidden by SetScroll; only the thumb inside
  // it moves, from y 0 to 474.
  scene.Create(Kind::GROUP, "obj_dialog_cheater_scroll_full", "obj_dialog_cheater_list_full")
      .SetPos({240, -240});
  scene.Create(Kind::SPRITE, "spr_dialog_cheater_scroll", "obj_dialog_cheater_scroll_full")
      .SetRes(CHEATER_BACK)
      .SetScale({10, 20})
      .SetDraggable(true);
  scene.Create(Kind::GROUP, "wnd_cheater_ios_keyboard", "obj_dialog_cheater_list_full").SetPos({0, 300});
  scene.Create(Kind::TEXT, "txt_dialog_cheater_search", "wnd_cheater_ios_keyboard")
      .SetStyle(RowStyle(YELLOW));
  scene.Create(Kind::TEXT, "txt_dialog_cheater_result", "wnd_cheater_ios_keyboard")
      .SetStyle(RowStyle(YELLOW));
}

// Puts the window into its starting state: attached to the widget root, with the button group and
// the list off. The button group's alpha has to be exactly 0 or 1, because the "visible" command
// reads it as its state.
void CheaterIos::Init() {
  engine::Scene& scene = level.scene;
  scene["wnd_dialog_cheater"].AttachTo(engine::WIDGET_ROOT).SetInput(true).SetAlpha(1).SetPos({0, 0});
  scene["wnd_dialog_cheater_button"].SetAlpha(0).SetInput(false);
  ShowFrame(scene["obj_dialog_cheater_list_full"], false);
  // Starts the room label's refresh, which re-arms itself from then on.
  CheIosFps();
  scene["wnd_dialog_cheater_button_example"].OnPress([this] {
    level.engine.log.Write("\u0441heater_ios.example_function");
    level.rules.AndroidBackPressed();
  });
}

// Dips the alpha to half and back within 0.4 seconds. It ends at 1, so a blinked button is left
// fully opaque.
void CheaterIos::Blink(const std::string& button) {
  level.scene[button].Animate(
      engine::Track::ALPHA,
      {{0, engine::LINEAR, 1.0}, {0.2, engine::LINEAR, 0.5}, {0.4, engine::LINEAR, 1.0}});
}

// Runs the handlers queued for the current room, and does nothing when there is no current room.
void CheaterIos::RunRoomQueue() {
  if (const auto& room = level.room_switcher.GetCurrentRoom()) level.event_queue.CallRoomEventHandlers(*room);
}

void CheaterIos::CheIosCheater(const std::string& command) {
  // The drag commands return here, before the tap and the blink below.
  if (command == "drag1" || command == "drag0") return level.handheld.SetTouchDrag(command == "drag1");
  // Sets the win flag in both chapter states. The state is read, changed in one field and written
  // back, so its other fields keep their values. The command then goes on to the tap and its
  // button's blink.
  if (command == "finish") {
    for (const ProgressType type : {ProgressType::STD, ProgressType::EXT}) {
      Chapter state = level.profile.GetChapter(type);
      state.gamewin = true;
      level.profile.SetChapter(type, state);
    }
  }
  level.handheld.TapDown(0.1);
  static const std::map<std::string, std::pair<std::string, int>> LEVEL_KEYS = {
      {"level1", {"f1", 112}}, {"level2", {"f2", 113}},   {"level3", {"f3", 114}},
      {"level4", {"f4", 115}}, {"levelscr", {"f5", 116}}, {"levelalt", {"f6", 117}}};
  static const std::map<std::string, std::string> BUTTONS = {
      {"hint", "wnd_dialog_cheater_hint"},         {"next", "wnd_dialog_cheater_next"},
      {"visible", "spr_dialog_cheater_visible"},   {"rooms", "wnd_dialog_cheater_rooms"},
      {"progress", "wnd_dialog_cheater_progress"}, {"finish", "wnd_dialog_cheater_finish"}};
  // The chapter commands are complete in this block and return, so none of the branches below sees
  // them.
  if (const auto key = LEVEL_KEYS.find(command); key != LEVEL_KEYS.end()) {
    Blink("wnd_dialog_cheater_" + key->second.first);
    engine::ProfileStore& profiles = level.engine.profiles;
    // With an empty profile list, a profile is added and set before the key notice goes out. An
    // existing list is left alone, and ProfileSet is skipped when Add reports failure, as back()
    // needs an element.
    if (profiles.List().empty() && profiles.Add("Cheater"))
      level.profile.ProfileSet(profiles.List().back(), true);
    level.engine.bus.Send(engine::LevelKeyNotice{key->second.second});
    return;
  }
  if (const auto button = BUTTONS.find(command); button != BUTTONS.end()) Blink(button->second);
  const bool in_menu = !level.progress.Current();
  if (command == "next") {
    if (!in_menu) {
      // The same place is passed as first and last, so at most one step is done. When all are done
      // the place is the last one, which CheIosProgressExecute skips as already done.
      const int first = CheIosProgressFindPlace();
      CheIosProgressExecute(first, first);
    }
  } else if (command == "hint") {
    level.interface.Recharge(Recharger::HINT, 0);
  } else if (command == "visible") {
    const engine::Object group = level.scene["wnd_dialog_cheater_button"];
    // The group's alpha doubles as the toggle's state, so there is no separate flag to keep in
    // step.
    const bool show = group->alpha != 1;
    level.scene["txt_dialog_cheater_fps"].SetRawText(show ? "Hide" : "Show");
    group.SetAlpha(show ? 1 : 0).SetInput(show);
    // Hiding the buttons also closes an open list and clears its search.
    if (!show) return CheIosClk();
    // In a menu room these four buttons are grey and take no input. This is worked out only when
    // the group is shown, so a later change of room does not alter it until the next show.
    const bool grey = InMenuRoom(level.room_switcher.GetCurrent());
    for (const char* button : {"hint", "next", "rooms", "progress"}) {
      level.scene[Format("wnd_dialog_cheater_{}", button)]
          .SetTint(grey ? Color{0.5, 0.5, 0.5} : Color{1, 1, 1})
          .SetInput(!grey);
    }
  } else if ((command == "rooms" || command == "progress") && !in_menu) {
    // The list has to be rebuilt before it is shown, so that it holds the steps still open now.
    // The search keyboard comes up only for the steps, since Search looks for progress rows.
    command == "rooms" ? CheIosRoomUpdate() : CheIosProgressUpdate();
    ShowFrame(level.scene["obj_dialog_cheater_list_full"], true);
    ShowFrame(level.scene["wnd_cheater_ios_keyboard"], command == "progress");
  }
}

// Scans from the start, so a gap left by a step done out of order is found first. An empty graph
// gives 0, for which CheIosProgressExecute does no steps.
int CheaterIos::CheIosProgressFindPlace() const {
  const auto& graph = level.level_loader.Plan().progress_names_room;
  for (std::size_t i = 0; i < graph.size(); ++i) {
    if (!level.progress.IsEventDone(graph[i].name)) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(graph.size());
}

// Does the open steps from first to last, both included, with the range cut to the graph: 0 to 99
// in a graph of 40 becomes 1 to 40. Steps already done are skipped, so their subscribers are not
// queued again.
void CheaterIos::CheIosProgressExecute(int first, int last) {
  if (!level.progress.Current()) return;
  const auto& graph = level.level_loader.Plan().progress_names_room;
  for (int i = std::max(first, 1); i <= std::min<int>(last, static_cast<int>(graph.size())); ++i) {
    const std::string& name = graph[i - 1].name;
    if (level.progress.IsEventDone(name)) continue;
    level.progress.SetEventDone(name);
    level.event_queue.AddSubscribersToQueue(name);
  }
  // The queue runs once, after the whole range is marked done, so the handlers meet the final
  // progress and not a state halfway through.
  RunRoomQueue();
}

void CheaterIos::CheIosProgressUpdate() {
  engine::Scene& scene = level.scene;
  scene.Delete({"obj_dialog_cheater_list"});
  scene.Create(Kind::GROUP, "obj_dialog_cheater_list", "obj_dialog_cheater_full").SetPos({0, LIST_REST_Y});
  const auto& graph = level.level_loader.Plan().progress_names_room;
  int row = 0;
  for (std::size_t i = 0; i < graph.size(); ++i) {
    const std::string& name = graph[i].name;
    if (level.progress.IsEventDone(name)) continue;
    // The row counts only open steps and sets the position and stripe, while the place is the
    // step's index in the graph and sets the names. With steps 1 and 2 done, step 3 stands in row
    // 1 at y 0 but is named with 3.
    ++row;
    const int place = static_cast<int>(i) + 1;
    const std::string group = Format("obj_dialog_cheater_progress_{}", place);
    scene.Create(Kind::GROUP, group, "obj_dialog_cheater_list").SetPos({0, ROW_PITCH_IOS * (row - 1)});
    Color back = row % 2 == 0 ? Color{0.5, 0.5, 0.5} : Color{1, 1, 1};
    if (name.find("win_") != std::string::npos) back = {1, 0.7, 0.7};
    scene.Create(Kind::SPRITE, Format("spr_dialog_cheater_progress_{}", place), group)
        .SetRes(CHEATER_BACK)
        .SetScale({120, 15})
        .SetTint(back)
        .SetInput(true)
        .OnPress([this, place] {
          // A press does the open steps from the first one up to this row, not this row alone. The
          // start is looked up at the time of the press.
          CheIosProgressExecute(CheIosProgressFindPlace(), place);
          CheIosClk();
        });
    Color text{0, 0, 0};
    // The first matching test decides the colour here, so a name with both "win_" and "use_" gets
    // the first one's.
    if (name.find("win_") != std::string::npos || name.find("opn_") != std::string::npos)
      text = {1, 0.7, 0.7};
    else if (name.find("vid_") != std::string::npos || name.find("clk_") != std::string::npos)
      text = {0.7, 0.7, 1};
    else if (name.find("use_") != std::string::npos)
      text = {0.7, 1, 0.7};
    scene.Create(Kind::TEXT, Format("txt_dialog_cheater_progress_{}", place), group)
        .SetStyle(RowStyle(text))
        .SetPos({-110, 0})
        .SetDepth(1)
        .SetRawText(name);
  }
  SetScroll(row);
}

void CheaterIos::CheIosRoomUpdate() {
  engine::Scene& scene = level.scene;
  scene.Delete({"obj_dialog_cheater_list"});
  scene.Create(Kind::GROUP, "obj_dialog_cheater_list", "obj_dialog_cheater_full").SetPos({0, LIST_REST_Y});
  const auto& rooms = level.level_loader.Plan().room_names;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const int place = static_cast<int>(i) + 1;
    // A copy, because the press handler keeps the name beyond this pass of the loop.
    const std::string room = rooms[i];
    const std::string group = Format("obj_dialog_cheater_room_{}", place);
    scene.Create(Kind::GROUP, group, "obj_dialog_cheater_list").SetPos({0, ROW_PITCH_IOS * (place - 1)});
    scene.Create(Kind::SPRITE, Format("spr_dialog_cheater_room_{}", place), group)
        .SetRes(CHEATER_BACK)
        .SetScale({120, 15})
        .SetTint(place % 2 == 0 ? Color{0.5, 0.5, 0.5} : Color{1, 1, 1})
        .SetInput(true)
        .OnPress([this, room] {
          level.room_switcher.GotoRoom(room);
          CheIosClk();
        });
    Color text{0, 0, 0};
    // Two separate tests, so for a name that holds both marks the later "ho_" colour wins.
    if (room.find("mg_") != std::string::npos) text = {1, 0.7, 0.7};
    if (room.find("ho_") != std::string::npos) text = {0.7, 0.7, 1};
    scene.Create(Kind::TEXT, Format("txt_dialog_cheater_room_{}", place), group)
        .SetStyle(RowStyle(text))
        .SetPos({-110, 0})
        .SetDepth(1)
        .SetRawText(room);
  }
  SetScroll(static_cast<int>(rooms.size()));
}

// Works out how far the list moves for each unit of thumb travel. For 31 rows the overflow is 15 *
// 32 = 480, and 480 / 474 gives about 1.013. With 16 rows or fewer the factor is 0 and the scroll
// bar is hidden.
void CheaterIos::SetScroll(int rows) {
  const double overflow = (rows - ROWS_SHOWN) * ROW_PITCH_IOS;
  const bool scrolls = overflow >= 1;
  scroll_factor_ = scrolls ? overflow / THUMB_TRAVEL : 0;
  level.scene["obj_dialog_cheater_scroll_full"].SetAlpha(scrolls ? 1 : 0).SetInput(scrolls);
}

// Closes the list and resets the search and the scrolling. The thumb goes back to 0 because the
// next list is created at its rest position; the two would disagree otherwise.
void CheaterIos::CheIosClk() {
  search_.clear();
  level.scene["txt_dialog_cheater_search"].SetRawText("");
  level.scene["txt_dialog_cheater_result"].SetRawText("").SetStyle(RowStyle(YELLOW));
  ShowFrame(level.scene["obj_dialog_cheater_list_full"], false);
  level.scene["spr_dialog_cheater_scroll"].SetY(0);
  ShowFrame(level.scene["wnd_cheater_ios_keyboard"], false);
  scroll_factor_ = 0;
}

// Places the thumb from the pointer and moves the list the other way. With 31 rows the thumb's
// end, 474, puts the list at -480 - 233 = -713, which brings the last row into the window.
void CheaterIos::MoveThumb(double offset) {
  const double y = std::clamp(level.engine.pointer.Position().y - 20 - offset, 0.0, THUMB_TRAVEL);
  level.scene["spr_dialog_cheater_scroll"].SetY(y);
  level.scene["obj_dialog_cheater_list"].SetY(-y * scroll_factor_ + LIST_REST_Y);
}

void CheaterIos::Search() {
  const auto& graph = level.level_loader.Plan().progress_names_room;
  const engine::Object result = level.scene["txt_dialog_cheater_result"];
  level.scene["txt_dialog_cheater_search"].SetRawText(search_);
  std::vector<std::string> groups;
  int found = 0;
  for (std::size_t i = 0; i < graph.size(); ++i) {
    // Done steps are passed over because CheIosProgressUpdate made no row for them. The group name
    // has to be built from the same place, i + 1.
    if (level.progress.IsEventDone(graph[i].name)) continue;
    const std::string group = Format("obj_dialog_cheater_progress_{}", i + 1);
    // Clears the dimming of the previous search before the new one is applied.
    level.scene[group].SetTint({1, 1, 1});
    if (graph[i].name.find(search_) != std::string::npos) {
      ++found;
    } else {
      groups.push_back(group);
    }
  }
  // An empty search matches every name, so it has to be caught before the count is shown. The
  // comma with void() lets a chained setter stand in a return from a void function.
  if (search_.empty()) return result.SetRawText("").SetStyle(RowStyle(YELLOW)), void();
  if (found == 0) return result.SetRawText("Not Found").SetStyle(RowStyle(RED)), void();
  result.SetRawText(Format("Found: {}", found)).SetStyle(RowStyle(YELLOW));
  // Dims the rows that do not match. This is reached only with at least one match, so "Not Found"
  // leaves the list undimmed.
  for (const std::string& group : groups) level.scene[group].SetTint({0.3, 0.3, 0.3});
}

// The key is stored first because CheIosButtonFadeOn reads it from last_key_. At 15 characters a
// further key still sounds and flashes but adds nothing to the search.
void CheaterIos::CheIosButtonTap(char character) {
  last_key_ = character;
  level.audio.PlaySfx("aud_enter_name");
  CheIosButtonFadeOn();
  if (search_.size() < SEARCH_MAX) search_ += character;
  Search();
}

void CheaterIos::CheIosButtonFadeOn() {
  if (!last_key_) return;
  level.scene[Format("wnd_cheater_ios_keyboard_{}", *last_key_)].Animate(
      engine::Track::TINT, {{0, engine::LINEAR, Color{1, 1, 1}},
                            {0.15, engine::LINEAR, Color{0.6, 0.6, 0.6}},
                            {0.3, engine::LINEAR, Color{1, 1, 1}}});
}

// Writes the current room's name and re-arms the timer, so the label follows a change of room
// within about 0.2 seconds. Without a current room the old text stays.
void CheaterIos::CheIosFps() {
  if (const auto& room = level.room_switcher.GetCurrentRoom())
    level.scene["txt_dialog_cheater_room"].SetRawText(*room);
  level.scene["tmr_dialog_cheater_fps"].StartTimer(0.2, [this] { CheIosFps(); });
}

}  // namespace game
