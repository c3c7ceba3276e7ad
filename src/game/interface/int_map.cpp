/*
 * Shows the map sheets over the room, marks rooms on them and turns a release on a marker into
 * travel. Setters such as LockMapRoom only record flags in rooms_, which Show turns into what is
 * seen: it picks the sheet, marks the player's room, then dresses each marker, in that order. Hide
 * fades the map out, and HideEnd detaches the content and runs the callbacks that waited.
 * pos_player_, marked_ and the marker handlers all point into rooms_, so that vector must not grow
 * or be reordered after Init.
 */
#include "game/interface/int_map.h"

#include <algorithm>
#include <utility>

#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char CONTENT_ROOT[] = "obj_int_map_impl_root";
constexpr char BLOCKER[] = "int_map_input";
constexpr char GENERAL[] = "obj_map_general";
constexpr char POPUP[] = "obj_map_popup_window";
constexpr char PLAYER_MARKER[] = "obj_map_marker_player_here";
// The two constants go by the step taken, not by the object's own name: this one adds 1 to the
// screen number, the other takes 1 away.
constexpr char NEXT_ARROW[] = "spr_map_btn_arrow_left";
constexpr char PREVIOUS_ARROW[] = "spr_map_btn_arrow_right";
constexpr char RESOURCES[] = "assets/interface/resources/map";

constexpr int SCREEN_COUNT = 4;
constexpr double SHOW_ANIM_TIME = 0.3;
constexpr double HIDE_ANIM_TIME = 0.3;
constexpr double SCREEN_CHANGE_TIME = 0.3;
constexpr double CLOUDS_DELAY = 0.6;
constexpr double POPUP_IN_TIME = 0.1;
constexpr double POPUP_STAY_TIME = 1.5;
constexpr double POPUP_OUT_TIME = 0.2;
constexpr double LIGHT_TIME = 0.3;
constexpr double SWAY = 4;
constexpr double SWAY_TIME = 3.2;
constexpr int LAST_SCROLL_FRAME = 54;

constexpr double CLOSE_POS_X = 1258;
constexpr double POPUP_RISE = 100;
constexpr Vec2 POPUP_MIN_POS{270, 110};

struct BonusButton {
  const char* button;
  const char* room;
};
constexpr BonusButton BONUS_BUTTONS[] = {{"obj_map_btn_collectibles2", "rm_collectibles2"},
                                         {"obj_map_btn_collectibles", "rm_collectibles"},
                                         {"obj_map_btn_achiev", "rm_achievements"}};

std::string_view Word(Season season) { return season == Season::SUMMER ? "summer" : "winter"; }

}  // namespace

MapRoom* Map::FindRoom(std::string_view key) {
  const auto room = std::ranges::find(rooms_, key, &MapRoom::key);
  return room == rooms_.end() ? nullptr : &*room;
}

// With prefix "spr", screen 2, key "grove" and suffix "_shadow" the name is
// spr_map_screen_2_grove_shadow. The scene has to follow this pattern for the rooms in the table.
Object Map::Part(std::string_view prefix, const MapRoom& room, std::string_view suffix) const {
  return scene[Format("{}_map_screen_{}_{}{}", prefix, room.screen, room.key, suffix)];
}

Object Map::Screen(int number) const { return scene[Format("obj_map_screen_{}", number)]; }

Object Map::Light(const MapRoom& room) const {
  return scene[Format("spr_map_screen_{}_in_{}_light", room.screen, room.key)];
}

void Map::Init() {
  BindButtons();
  BindMarkers();
  // The content stays detached while the map is closed. The sway reaches 4 at 1.6 and is back at 0
  // at 3.2, so each round starts where the last one ended.
  Impl().Detach().LoopBy(Track::POS_Y,
                         {{0, SMOOTH, 0}, {SWAY_TIME / 2, SMOOTH, SWAY}, {SWAY_TIME, SMOOTH, 0}});
}

void Map::BindButtons() {
  scene["obj_map_btn_close"].OnPress([this] { Close(); });
  level.cursor.ShowOnHover(scene["obj_map_back_empty_clk"].OnPress([this] { Close(); }), CURSOR_DOWN);
  scene["obj_map_btn_diary"].OnPress([this] { level.interface.DiaryShow(); });
  scene[NEXT_ARROW].OnPress([this] { ArrowMDown(1); });
  scene[PREVIOUS_ARROW].OnPress([this] { ArrowMDown(-1); });

  if (!level.engine.facts.collectors_edition) return;
  scene["obj_map_legend_coin"].SetVisible(true);
  for (const BonusButton& bonus : BONUS_BUTTONS) {
    scene[bonus.button].SetEnabled(true).OnPress([this, &bonus] { ButtonDown(bonus.room); });
  }
}

void Map::BindMarkers() {
  for (const MapRoom& room : rooms_) {
    Part("obj", room, "_marker")
        .OnPress([this, &room] { MarkerMEnter(room); })
        .On(Event::RELEASE, [this, &room] { MarkerMDown(room); });
  }
}

void Map::WideScreenUpdate() { scene["obj_map_btn_close"].SetX(CLOSE_POS_X + Margin()); }

// Moves the player on the map and uncovers the room for good: no method here resets visit. If the
// map is open, the marker stays on the old room until the next Show calls MarkPlayer.
void Map::VisitMapRoom(std::string_view name) {
  MapRoom* room = FindRoom(name);
  if (!room) return;
  room->visit = true;
  pos_player_ = room;
  Part("obj", *room).SetEnabled(true);
  Part("spr", *room, "_shadow").SetVisible(false);
  Part("spr", *room, "_unlock").SetVisible(true);
}

void Map::LockMapRoom(std::string_view name, bool lock) {
  if (MapRoom* room = FindRoom(name)) room->lock = lock;
}

void Map::ActiveTaskRoom(std::string_view name, bool active) {
  if (MapRoom* room = FindRoom(name)) room->activ = active;
}

void Map::ActiveCollectRoom(std::string_view name, bool active) {
  if (MapRoom* room = FindRoom(name)) room->collect2 = active;
}

void Map::UpdateMapTime(Season time) {
  if (!pos_player_) return;
  const int screen = pos_player_->screen;
  // A screen drawn in one season only keeps it, whatever the time of the story.
  if (!scene[Format("obj_map_screen_{}_{}", screen, Word(time))].Exists()) return;
  scene["obj_map_legends_parts"].SetPos(scene[Format("pnt_map_legend_{}_{}", screen, Word(time))]->pos);
  for (const Season layer : {Season::WINTER, Season::SUMMER}) {
    scene[Format("obj_map_screen_{}_{}", screen, Word(layer))].SetEnabled(layer == time);
  }
}

void Map::UpdateMapBack(Season time) {
  const bool bonus_chapter = level.progress.Current() == ProgressType::EXT;
  for (const std::string_view side : {"lft", "rgt"}) {
    // Only the first letter of the side goes into the file name, so "lft" in winter takes l_hand2.
    // In the bonus chapter both hands give way to their _ext sprites.
    scene[Format("spr_int_map_back_hand_{}", side)]
        .SetRes(Format("{}/{}_hand{}", RESOURCES, side.front(), time == Season::SUMMER ? 1 : 2))
        .SetPos(scene[Format("pnt_map_hand_{}_{}", side, Word(time))]->pos)
        .SetVisible(!bonus_chapter);
    scene[Format("spr_int_map_back_hand_{}_ext", side)].SetVisible(bonus_chapter);
  }
  // "I am here" is whoever speaks in the black bar.
  const std::string here = Format("{}/{}", RESOURCES, bonus_chapter ? "player_grandma" : "player");
  for (const char* marker :
       {"spr_map_marker_player_here", "anm_map_marker_player_here", "spr_map_legend_here"}) {
    scene[marker].SetRes(here);
  }
}

void Map::Show() {
  // A second call while open does nothing, so OpenModal is matched by the one CloseModal in Hide.
  if (std::exchange(open_, true)) return;
  level.interface.DialogHintHide();
  level.interface.HideRemark();  // a remark speaks of the room, which the map covers
  level.interface.OpenModal(Name());
  if (level.level_loader.Plan().name != "level1" || level.progress.IsEventDone("get_int_diary")) {
    scene["obj_map_btn_diary"].SetEnabled(true);
  }
  SetCurrentScreen(pos_player_ ? pos_player_->screen : 1);
  // Has to come before the loop, which leaves out the pin of the room held in marked_.
  MarkPlayer(pos_player_);
  for (const MapRoom& room : rooms_) CheckMapRoom(room);
  level.room_switcher.SetCurrentRoomActive(false);

  Impl().AttachTo(Name());
  scene[CONTENT_ROOT].SetEnabled(true);
  // The blocker takes the input until the fade is over, so that no marker is pressed on a
  // half-shown map.
  scene[BLOCKER].SetInput(true);
  Inner().SetCached(true);
  Root().SetAlpha(0).FadeTo(1, SHOW_ANIM_TIME, SMOOTH, [this] {
    Inner().SetCached(false).SetInput(true);
    scene[BLOCKER].SetInput(false);
  });
}

void Map::Hide() {
  // open_ falls as the fade begins, so IsInMap and AfterClosing count the map as closed from here
  // on, while callbacks queued earlier still wait for HideEnd.
  if (!std::exchange(open_, false)) return;
  level.interface.CloseModal();
  level.audio.PlaySfx("aud_map_close");
  level.room_switcher.SetCurrentRoomActive(true);
  scene[BLOCKER].SetInput(true);
  Inner().SetInput(false).SetCached(true);
  Root().FadeTo(0, HIDE_ANIM_TIME, SMOOTH, [this] { HideEnd(); });
}

void Map::HideEnd() {
  Inner().SetCached(false);
  scene[CONTENT_ROOT].SetEnabled(false);
  scene[POPUP].Stop(Track::ALPHA).SetAlpha(0);
  Impl().Detach();
  level.handheld.ReleasePicturesOnPhone();
  MarkPlayer(nullptr);
  // The list is emptied before the first callback runs, so one that opens the map again can queue
  // new work without disturbing this loop.
  for (Callback& then : std::exchange(after_closing_, {})) engine::Run(then);
}

void Map::AfterClosing(Callback then) {
  if (!open_) return engine::Run(then);
  after_closing_.push_back(std::move(then));
}

void Map::SetCurrentScreen(int number) {
  current_screen_ = number;
  // Alpha goes back to 1 because ArrowMDown leaves a sheet it has faded out at 0.
  for (int screen = 1; screen <= SCREEN_COUNT; ++screen)
    Screen(screen).SetEnabled(screen == number).SetAlpha(1);
  // A chapter's sheet is drawn from what this chapter knows: another chapter's rooms lie there under
  // their clouds, as if never reached. So an arrow leads only to a sheet with a room of this chapter.
  scene[PREVIOUS_ARROW].SetEnabled(HoldsRoomOfLevel(number - 1));
  // Screen 4 asks for a screen 5 here. HoldsRoomOfLevel is false for a screen that does not exist,
  // which keeps ArrowMDown within range.
  scene[NEXT_ARROW].SetEnabled(HoldsRoomOfLevel(number + 1));
  AnmRouteRoom();
}

// The clouds over a room lift once, at the first look after its discovery.
void Map::AnmRouteRoom() {
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    if (GetObjectPrefix(row.name) != "opn") continue;
    const Object clouds =
        scene[Format("anm_map_screen_{}_{}_clouds", current_screen_, GetObjectName(row.name))];
    // Clouds are looked up on the current screen only, so a room on another sheet keeps its first
    // lift until that sheet is shown.
    if (!clouds.Exists()) continue;
    // A room one has been in is no longer under clouds, and the one one stands in never lifts them late.
    const MapRoom* room = FindRoom(GetObjectName(row.name));
    const bool visited = room && room->visit;
    const bool discovered = visited || level.progress.IsEventDone(row.name);
    // An undiscovered room keeps its clouds. A visited one, or a discovered one with "anm_map" in
    // its record, has none. A discovered room without that mark still shows them now and gets the
    // animation below.
    const bool lifted =
        visited ||
        (discovered && (room == pos_player_ || level.progress.Record(row.name).Get("anm_map").IsSet()));
    clouds.StopPlaying().SetVisible(!lifted);
    if (lifted && (visited || room == pos_player_) && level.progress.IsEventDone(row.name)) {
      level.progress.EditRecord(row.name)["anm_map"] = true;
    }
    if (!discovered || lifted) continue;

    // Marked before the clouds play, so the next pass through here, even by turning the sheet,
    // finds them lifted.
    level.progress.EditRecord(row.name)["anm_map"] = true;
    level.locks.Lock(true);
    level.effects.DelayFunc(CLOUDS_DELAY, [this, clouds] {
      level.locks.Lock(false);
      clouds.Play();
    });
  }
  if (level.level_loader.Plan().name != "level1") scene["obj_map_screen_1_clouds"].SetAlpha(0);
}

bool Map::HoldsRoomOfLevel(int number) const {
  return Screen(number).Exists() && std::ranges::any_of(rooms_, [this, number](const MapRoom& room) {
           return room.screen == number && level.level_loader.FindRoom(Format("rm_{}", room.key)) != nullptr;
         });
}

void Map::MarkPlayer(const MapRoom* room) {
  // Clears the old highlight first, so the same room given twice ends up highlighted. With null
  // only this clearing happens, as HideEnd needs.
  if (const MapRoom* before = std::exchange(marked_, room)) Highlight(*before, false);
  if (!room) return;
  Highlight(*room, true);
  const bool still = room->screen == SCREEN_COUNT;
  scene["spr_map_marker_player_here"].SetVisible(still);
  scene["anm_map_marker_player_here"].SetVisible(!still);
  scene[PLAYER_MARKER]
      .SetVisible(true)
      .AttachTo(Part("obj", *room, "_marker").Name())
      .SetPos(Part("pnt", *room, "_here")->pos);
}

void Map::Highlight(const MapRoom& room, bool here) {
  Part("spr", room, "_marker_silhoette_1").SetAlpha(here ? 1 : 0);
  Part("anm", room, "_scrolls")
      .SetRes(Format("{}/anims/anm_scrolls_{}", RESOURCES, here ? "yellow" : "blue"))
      .Play("DoAnim")
      .SetFrame(level.engine.random.Int(1, LAST_SCROLL_FRAME));
}

// `room` must be an element of rooms_, not a copy, because the test against marked_ compares
// addresses.
void Map::CheckMapRoom(const MapRoom& room) {
  const MarkerLook look = LookOf(room, level.game_mode_rules.Allows(Aid::TASKS));
  // Another chapter's rooms are only there to be looked at.
  const bool in_level = level.level_loader.FindRoom(Format("rm_{}", room.key)) != nullptr;
  Part("obj", room, "_marker").SetVisible(look.shown && in_level).SetInput(look.takes_press && in_level);
  // Where one stands, the heroine's marker is the visited pin; work still to do there keeps its own pin,
  // beside her.
  const bool here = &room == marked_;
  Part("spr", room, "_marker").SetVisible(look.picture && !here);
  Part("spr", room, "_marker_light").SetVisible(look.task_light);
  Part("spr", room, "_marker_collect2").SetVisible(look.coin_badge);
  Part("spr", room, "_marker_blocked").SetVisible(look.blocked_badge);
}

void Map::MarkerMEnter(const MapRoom& room) {
  level.cursor.Show(CURSOR_HAND);
  const Vec2 marker = Part("obj", room, "_marker").PosIn(GENERAL);
  scene["txt_map_popup_window_title"].SetText(Format("pop_{}", room.key));
  scene["spr_map_popup_window_ico"].SetRes(
      Format("{}/layers/screen_{}/miniback/{}", RESOURCES, room.screen, room.key));
  // The popup sits 100 above the marker but stays within the minimum: a marker at (200, 150) gives
  // (270, 110), one at (600, 400) gives (600, 300).
  scene[POPUP]
      .SetPos({std::max(marker.x, POPUP_MIN_POS.x), std::max(marker.y - POPUP_RISE, POPUP_MIN_POS.y)})
      .SetAlpha(0)
      .FadeTo(1, POPUP_IN_TIME);
  Light(room).FadeTo(1, LIGHT_TIME);
  // A press held for 1.5 puts the preview away again; the release still travels, since MarkerMDown
  // does not ask whether the popup is up.
  level.handheld.TapDownTimerNoLock(POPUP_STAY_TIME, [this, &room] { MarkerMLeave(room); });
}

void Map::MarkerMLeave(const MapRoom& room) {
  level.cursor.Show(CURSOR_DEFAULT);
  scene[POPUP].FadeTo(0, POPUP_OUT_TIME);
  Light(room).FadeTo(0, LIGHT_TIME);
}

void Map::MarkerMDown(const MapRoom& room) {
  // Stopped first, or MarkerMLeave could still run later for a press that is over.
  level.handheld.StopTapDownTimer();
  level.cursor.Show(CURSOR_DEFAULT);
  scene[POPUP].Stop(Track::ALPHA).SetAlpha(0);
  // The press may have been on another marker than the release.
  for (const MapRoom& other : rooms_) Light(other).Stop(Track::ALPHA).SetAlpha(0);
  const std::string target = Format("rm_{}", room.key);
  if (level.room_switcher.GetCurrent() != target) level.room_switcher.GotoRoom(target);
  Close();
}

void Map::ArrowMDown(int step) {
  const Object old_screen = Screen(current_screen_);
  SetCurrentScreen(current_screen_ + step);
  level.locks.Lock(true);
  // SetCurrentScreen has just disabled the old sheet, so it is brought back for the cross-fade and
  // disabled again at its end. The lock holds off a second arrow press in between.
  old_screen.SetVisible(true).SetActive(true).FadeTo(0, SCREEN_CHANGE_TIME, SMOOTH);
  Screen(current_screen_).SetAlpha(0).FadeTo(1, SCREEN_CHANGE_TIME, SMOOTH, [this, old_screen] {
    level.locks.Lock(false);
    old_screen.SetEnabled(false);
  });
}

// The bonus room lifts the lock when it opens.
void Map::ButtonDown(const std::string& bonus_room) {
  // In a level without this room the press does nothing and the map stays open.
  if (!level.level_loader.FindRoom(bonus_room)) return;
  level.engine.bus.Send(EventBonusRoomClick{bonus_room});
  level.locks.Lock(true);
  Close();
}

}  // namespace game
