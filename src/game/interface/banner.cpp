#include "game/interface/banner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/pointer.h"
#include "engine/strings.h"
#include "game/interface/frame/int_frame_subroom.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_button_info.h"
#include "game/interface/int_deploy_inv.h"
#include "game/interface/int_dialog_character.h"
#include "game/interface/int_inventory.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/tutorial.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"
#include "game/services/hover_glow.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr double STAY_TIME = 3;
// Once a find waits behind it, one stays on only until it has been in sight this long, and then makes way
// quickly for the find, which comes in quicker too, so that a find is told within a second of being taken.
constexpr double HURRIED_STAY = 0.3;
constexpr double HURRIED_LEAVE = 0.1;
// A medal's banner sent off for a find comes in again after it only if it was up too short a time to be read:
// one that came to rest whole in sight for a moment has been seen, and told again would read as won twice.
constexpr double MEDAL_READ = 1.5;
constexpr double MEDAL_SEEN_AT_REST = 0.4;
// A keepsake's banner names its find, and a name seen for a blink is not read: one sent off for the next find
// sooner than this leaves its name to her, in the black bar, unless she has just said something else.
constexpr double NAME_READ = 1.2;
constexpr char NAMED_IN_PASSING[] = "bbt_collectible_named";
// One that has rested this long in sight has been read: it goes as the player moves on to another room or
// close-up, rather than standing on over it, and sent off by a film, a talk or a card, it does not come in
// again afterwards, in the next room or over a close-up opened there.
constexpr double READ_AT_REST = 1.0;
// A close-up opened soon after one came to rest may have been opened from it: it goes with the close-up only
// once it has rested a little longer.
constexpr double READ_BEFORE_A_CLOSE_UP = 1.5;
constexpr double FOLLOWING_SLIDE_TIME = 0.3;
constexpr double COUNT_SEEN = 0.6;      // a counter's new count has rolled in and is read
constexpr double MAKE_WAY_TIME = 0.15;  // out of a close-up's way, quicker than a plain leave
// A find's banner stays on until the hand has pressed once more, so that it is not missed while the player
// looks, and at most this long.
constexpr double LONGEST_STAY = 12;
constexpr double LOOK_AGAIN = 0.25;
// A press so soon after it came to rest was meant for what lay there before: until then the banner takes no
// press, and one reaches what lies beneath it.
constexpr double HEEDLESS_TIME = 0.8;
// Beside a close-up's close button, the room it leaves between them.
constexpr double ASIDE_GAP = 8;

// The places of a counter.
constexpr int UNITS = 1;
constexpr int TENS = 2;

int DigitOf(int number, int place) { return (place == UNITS ? number : number / 10) % 10; }

bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

struct Banner::Row {
  const char* name;
  double root_x;  // on a narrow screen
  double start_x;
  double end_x;
  const char* title = "";  // the ending of its text object's name
  const char* bonus_room = "";
  double zones_close_time = 0;  // the wait before that room opens, when zoom zones must close first
  bool hover_holds = false;
  std::optional<TutorialPage> tutorial = {};
  bool follows = false;       // comes after the banners announced at the same moment
  bool stays_unseen = false;  // a find's, which stays on until the next press
};

const Banner::Row& Banner::RowOf(Use use) {
  static constexpr Row ROWS[] = {
      {"int_achievements", 853, 286, 61, "_achiev_name", "rm_achievements", 0.7, true, {}, true},
      {"int_button_collectibles", 0, -117, 110, "_button_name", "rm_collectibles", 0.3, true,
       TutorialPage::COLLECTIBLES, false, true},
      {"int_button_collectibles2", 0, 1151, 901, "", "rm_collectibles2", 0.5, false, TutorialPage::COINS},
      {"int_button_morph", 0, 1151, 901},
  };
  return ROWS[static_cast<int>(use)];
}

Banner::Banner(Level& level, Use use) : Widget(level, RowOf(use).name), row_(RowOf(use)) {}

Object Banner::Part(std::string_view prefix, std::string_view suffix) const {
  return scene[Format("{}_{}{}", prefix, Name(), suffix)];
}

void Banner::Init() {
  Listen<ZoneNotice>([this](const ZoneNotice& notice) {
    if (notice.phase == ZonePhase::GOING) LeaveOnceRead(READ_BEFORE_A_CLOSE_UP);
    if (notice.phase == ZonePhase::UNFRAMED) TellTheTipLeftForLater();
  });
  // One that has been read in a room does not follow the player into the next one.
  Listen<RoomNotice>([this](const RoomNotice& notice) {
    if (notice.phase == RoomPhase::GOING || notice.phase == RoomPhase::ENTERING) LeaveOnceRead(READ_AT_REST);
  });
  home_y_ = Part("obj")->pos.y;
  Part("obj").SetX(row_.start_x).SetEnabled(false);
  Part("tmr", "_wait").AttachTo(Name());
  Part("obj", "_other").OnPress([this] { Hide(); });
  for (const Object& control : {Part("obj", "_button"), Part("spr", "_back"), Part("spr", "_icon")}) {
    control.OnPress([this] { Press(); }).OnHover([this] { Hover(true); }, [this] { Hover(false); });
  }
}

bool Banner::Read(double at_rest) const {
  return out_ && rested_at_ && level.engine.Time() - *rested_at_ >= at_rest && !WaitsForTutorial();
}

// It keeps to the edge from which it comes.
void Banner::WideScreenUpdate() {
  Root().SetX(row_.root_x + std::copysign(Margin(), row_.start_x - row_.end_x));
}

void Banner::Announce(const std::string& icon, const std::string& text_id) {
  Part("spr", "_icon").SetRes(icon);
  Part("txt", row_.title).SetText(text_id);
  named_ = text_id;
  tip_in_.reset();  // news of its own
  tip_presses_.reset();
  SlideIn();
}

// The new count is shown as the banner comes in, as the line that tells of the find is: the count before it,
// still up for the slide, read as a find not yet counted. Once at rest the digits that changed spring.
void Banner::AnnounceCount(int count) {
  const int before = std::max(count - 1, 0);
  for (const int place : {UNITS, TENS}) {
    Part("obj", Format("_frame_{}", place)).Stop(Track::SCALE_Y).Stop(Track::POS_Y).SetScale(1).SetY(0);
    Digit(place).SetRawText(std::to_string(DigitOf(count, place)));
  }
  counting_ = count;
  tip_in_.reset();
  tip_presses_.reset();
  SlideIn([=, this] {
    counting_.reset();
    AnmChangeNum(UNITS, DigitOf(count, UNITS));
    if (DigitOf(count, TENS) != DigitOf(before, TENS)) AnmChangeNum(TENS, DigitOf(count, TENS));
  });
}

// A banner fades in where it rests, so that no part of it ever lies past the screen's edge, and waits while
// another is up, so that they come one at a time. One that would cover the close button of the close-up on
// show rests just below or above it, so that a find is told at its find, in a close-up too; only where there
// is no room for it does it wait until the close-up is closed. Over a close-up its tip is left for a later
// find in a room, so that the tip covers none of the close-up's things.
void Banner::SlideIn(Callback arrived) {
  if (!out_) StepAside();
  const bool covers = CoversCloseUp();
  // What earns a medal is told first: a medal's banner lets those of the same moment go ahead.
  const bool yields = row_.follows && !std::exchange(yielded_, true);
  // And it lets them go ahead for as long as they wait, for another banner or for the room.
  const bool behind = row_.follows && AnotherWaits();
  // A medal waits for the hand to be free, too: one won as a puzzle ends and the room changes would come in
  // over the change and again in the next room, as if won twice.
  const bool held = !out_ && (InFilmTalkOrCard() || (row_.follows && Busy()));
  if (held && !held_in_) held_in_ = level.zoom_zones.View();
  if (covers || (!out_ && (AnotherIsUp() || yields || behind || held))) {
    if (covers && out_) Hide(MAKE_WAY_TIME);
    if (!covers && !out_ && !row_.follows) HurryOthers();  // a medal may wait its turn
    waiting_ = !out_;
    Part("tmr", "_wait").StartTimer(0, [this, arrived = std::move(arrived)]() mutable {
      SlideIn(std::move(arrived));
    });
    return;
  }
  // A find's banner held back by a film, a talk or a card that led elsewhere is no news once it is over: it
  // would come in over a room or a close-up that has nothing to do with the find, and its count is told with
  // the next one. One with a tip still to tell, and a medal, always come in.
  if (const auto view = std::exchange(held_in_, std::nullopt);
      !out_ && !row_.follows && view && *view != level.zoom_zones.View() && !TipUntold()) {
    yielded_ = false;
    return KeepForNextShowing();
  }
  // Nor does one coming back with the tip its close-up kept, once the player has gone on to another close-up
  // or room: there it would tell a count that seems to be of a find not yet made. The tip waits for a find.
  if (const auto view = std::exchange(tip_in_, std::nullopt);
      !out_ && view && *view != level.zoom_zones.View()) {
    yielded_ = false;
    tip_presses_.reset();
    return KeepForNextShowing();
  }
  if (!out_) {
    tip_later_ = level.zoom_zones.IsInSubRoom();
    tip_after_close_up_ = tip_later_ && TipUntold();
    over_puzzle_ = PuzzleOpen();
    shown_at_ = level.engine.Time();
    remark_before_ = level.interface.ShownRemark();
    hurried_ = false;
  }
  const double slide_time = std::exchange(waiting_, false) ? FOLLOWING_SLIDE_TIME : SLIDE_TIME;
  out_ = true;
  yielded_ = false;
  rested_at_.reset();
  MakeWay();
  Part("tmr", "_hide").StopPlaying();
  level.audio.PlaySfx("aud_achievement_show");
  const Object body = Part("obj");
  if (!body->visible) body.SetX(row_.end_x).SetAlpha(0);
  Part("tmr", "_heed").StopPlaying();
  body.SetEnabled(true).SetInput(false);  // until it has been in sight a moment
  body.FadeTo(1, slide_time * (1 - body->alpha), EASE_OUT, [this, arrived = std::move(arrived)] {
    // A close-up opened while it came in keeps its tip for later too.
    if (WaitsForTutorial() && level.zoom_zones.IsInSubRoom()) tip_later_ = tip_after_close_up_ = true;
    engine::Run(arrived);
    Stay();
  });
}

bool Banner::Up() const { return Part("obj")->visible; }

bool Banner::AnotherIsUp() const {
  const Banner* banners[] = {level.interface.Find<AchievementBanner>(),
                             level.interface.Find<CollectibleBanner>(), level.interface.Find<CoinBanner>(),
                             level.interface.Find<MorphBanner>()};
  return std::ranges::any_of(banners,
                             [this](const Banner* other) { return other && other != this && other->Up(); });
}

void Banner::HurryOthers() {
  Banner* banners[] = {level.interface.Find<AchievementBanner>(), level.interface.Find<CollectibleBanner>(),
                       level.interface.Find<CoinBanner>(), level.interface.Find<MorphBanner>()};
  for (Banner* other : banners) {
    if (other && other != this && other->Up()) other->Hurry();
  }
}

// It leaves once it has been in sight for the hurried stay, on its way in or at rest, and a counter once its
// new count has been read. One that waits for its tip's answer leaves too, and its tip comes with a later
// find, rather than keeping the find untold until the player answers it; and a medal's comes in again after
// the find, unless it had been up long enough to be read.
void Banner::Hurry() {
  if (!shown_at_ || std::exchange(hurried_, true)) return;
  if (WaitsForTutorial()) {
    level.interface.TutorialHide();
    tip_later_ = true;
  }
  if (rested_at_) HurryOff();
}

void Banner::HurryOff() {
  const auto off = [this] {
    const double now = level.engine.Time();
    const bool read = (shown_at_ && now - *shown_at_ >= MEDAL_READ) ||
                      (rested_at_ && now - *rested_at_ >= MEDAL_SEEN_AT_REST);
    const bool name_read = shown_at_ && now - *shown_at_ >= NAME_READ;
    const std::string& said = level.interface.ShownRemark();
    const bool spoken_since = !said.empty() && said != remark_before_;
    if (row_.stays_unseen && !name_read && !spoken_since && !named_.empty() &&
        level.game_mode_rules.Allows(Aid::TEXT)) {
      std::string line = level.engine.strings.Get(NAMED_IN_PASSING);
      if (const auto at = line.find("{0}"); at != line.npos)
        line.replace(at, 3, level.engine.strings.Get(named_));
      level.interface.ShowRemark(NAMED_IN_PASSING, line);
    }
    Hide(HURRIED_LEAVE);
    if (row_.follows && !read) SlideIn();
  };
  double left = HURRIED_STAY - (level.engine.Time() - *shown_at_);
  if (Digit(UNITS).Exists()) left = std::max(left, COUNT_SEEN - (level.engine.Time() - *rested_at_));
  if (left <= 0) return off();
  Part("tmr", "_hide").StartTimer(left, off);
}
bool Banner::AnotherWaits() const {
  const Banner* banners[] = {level.interface.Find<CollectibleBanner>(), level.interface.Find<CoinBanner>(),
                             level.interface.Find<MorphBanner>()};
  return std::ranges::any_of(
      banners, [this](const Banner* other) { return other && other != this && other->waiting_; });
}

void Banner::Stay() {
  // Nor does it bring the tip up once the player has pressed on in the room as it came: it would stand over
  // what she has just pressed, and read as news of that.
  if (const auto presses = std::exchange(tip_presses_, std::nullopt);
      presses && *presses != level.engine.pointer.Presses() && TipUntold()) {
    tip_later_ = true;
    return Hide(MAKE_WAY_TIME);
  }
  rested_at_ = level.engine.Time();
  presses_at_rest_ = level.engine.pointer.Presses();
  Part("pfx", "_anim").Play();
  Part("tmr", "_heed").StartTimer(HEEDLESS_TIME, [this] { Part("obj").SetInput(true); });
  if (hurried_) return HurryOff();
  // The answer to its tutorial page hides it.
  if (!WaitsForTutorial()) Part("tmr", "_hide").StartTimer(STAY_TIME, [this] { Leave(); });
  // A medal or a count, once read in a room, makes way at the next press there: the player has turned back
  // to the room, and it would stand over what she looks at. A find's stays for that press already; in a scene
  // every press is a find, and the banner keeps its time.
  if (!row_.stays_unseen && !WaitsForTutorial()) {
    Part("tmr", "_glance").StartTimer(READ_AT_REST, [this] {
      glanced_at_ = level.engine.pointer.Presses();
      LeaveAtPress();
    });
  }
  if (row_.tutorial && !tip_later_) level.tutorial.TutorialShow(*row_.tutorial);
}

void Banner::LeaveAtPress() {
  if (!out_ || !rested_at_) return;
  const bool in_room = GetObjectPrefix(level.room_switcher.GetCurrent()) == "rm";
  if (in_room && level.engine.pointer.Presses() != glanced_at_) return Hide(MAKE_WAY_TIME);
  glanced_at_ = level.engine.pointer.Presses();
  Part("tmr", "_glance").StartTimer(LOOK_AGAIN, [this] { LeaveAtPress(); });
}

// Its stay is over: a find's banner that no press has followed yet looks again a moment later.
void Banner::Leave() {
  const bool unseen = row_.stays_unseen && !hurried_ && rested_at_ &&
                      level.engine.pointer.Presses() == presses_at_rest_ &&
                      level.engine.Time() - *rested_at_ < LONGEST_STAY;
  if (!unseen) return Hide();
  Part("tmr", "_hide").StartTimer(LOOK_AGAIN, [this] { Leave(); });
}

bool Banner::TipUntold() const {
  return row_.tutorial && level.tutorial.IsRunning() && !level.tutorial.TutorialIsShown(*row_.tutorial);
}

// A first find in a close-up left its tip for later, so as not to cover the close-up's things: once the
// close-up has closed, the banner comes in again with it, so that the tip follows its find and does not wait
// for a find in a room, which may be the third.
void Banner::TellTheTipLeftForLater() {
  if (!std::exchange(tip_after_close_up_, false) || !TipUntold() || level.zoom_zones.IsInSubRoom()) return;
  if (out_) Hide(MAKE_WAY_TIME);
  tip_in_ = level.zoom_zones.View();
  tip_presses_ = level.engine.pointer.Presses();
  SlideIn();
}

void Banner::LeaveOnceRead(double at_rest) {
  if (Read(at_rest) && !counting_) Hide(MAKE_WAY_TIME);
}

bool Banner::WaitsForTutorial() const {
  return row_.tutorial && !tip_later_ && level.tutorial.IsRunning() &&
         !level.tutorial.TutorialIsShown(*row_.tutorial);
}

// From its slide in to its leave: a close-up opened under it, whose close button it would cover, sends it
// away at once, as it does not move once it is in (a banner that stepped down below a close button as it
// lay there read as one that would not go), and a talk, a film or a card begun under it sends it off until it
// is over, when it comes in again with its tip, unless it had been read.
void Banner::MakeWay() {
  if (!out_) return;
  // A puzzle opened under it sends it off for good: over the board it read as part of the puzzle, and lay
  // where the pieces or the way out were. One told of a find in a puzzle stays.
  if (!over_puzzle_ && PuzzleOpen()) return Hide(MAKE_WAY_TIME);
  const bool held = InFilmTalkOrCard();
  if (!held && !CoversCloseUp()) {
    Part("tmr", "_wait").StartTimer(0, [this] { MakeWay(); });
    return;
  }
  if (held && WaitsForTutorial()) {
    level.interface.TutorialHide();
    tip_later_ = true;
  }
  // A count that came to rest in sight has been seen, and the next find tells it again; so has a medal that
  // rested long enough to be made out, and told again after the film or the talk it would read as won twice.
  const bool counter = Digit(UNITS).Exists();
  const bool seen =
      Read(READ_AT_REST) ||
      (rested_at_ && (counter || (row_.follows && level.engine.Time() - *rested_at_ >= MEDAL_SEEN_AT_REST)));
  Hide(MAKE_WAY_TIME);
  if (held && !seen) SlideIn();
}

// Where it stays, it would lie over the close button of a zone's close-up or of an item's. A close-up that
// still zooms in or out has its button on the way, not where it rests: what it passes over is not covered.
std::optional<Rect> Banner::CoveredButton() const {
  if (level.zoom_zones.IsAnim()) return std::nullopt;
  auto staying = Part("spr", "_back").ScreenBounds();
  if (!staying) return std::nullopt;
  staying->x += row_.end_x - Part("obj")->pos.x;
  const auto* frame = level.interface.Find<FrameSubroom>();
  const auto* item = level.interface.Find<DeployInv>();
  for (const auto& button :
       {frame ? frame->CloseButton() : std::nullopt, item ? item->CloseButton() : std::nullopt}) {
    const auto button_area = button && button->InTree() ? button->ScreenBounds() : std::nullopt;
    if (button_area && Meet(*staying, *button_area)) return button_area;
  }
  return std::nullopt;
}

// From its own place it moves down past the close button it would cover, or else up past it, as long as it
// stays whole above the inventory bar, open or not, and below the screen's top.
void Banner::StepAside() {
  const Object body = Part("obj");
  body.Stop(Track::POS_Y).SetY(home_y_);
  const auto button = CoveredButton();
  const auto staying = Part("spr", "_back").ScreenBounds();
  if (!button || !staying) return;
  const auto* bar = level.interface.Find<Inventory>();
  const double bar_top = bar ? bar->OpenTop() : engine::FIELD_SIZE.y;
  const double below = button->y + button->h + ASIDE_GAP - staying->y;
  const double above = button->y - ASIDE_GAP - (staying->y + staying->h);
  for (const double shift : {below, above}) {
    const double top = staying->y + shift;
    if (top < ASIDE_GAP || top + staying->h > bar_top) continue;
    body.SetY(home_y_ + shift);
    if (!CoversCloseUp()) return;
  }
  body.SetY(home_y_);
}

void Banner::Hide(double slide_time) {
  Part("tmr", "_wait").StopPlaying();
  waiting_ = false;
  if (!std::exchange(out_, false)) return;
  shown_at_.reset();
  if (WaitsForTutorial()) level.interface.TutorialHide();  // never a page that belongs to something else
  Part("tmr", "_hide").StopPlaying();
  Part("tmr", "_heed").StopPlaying();
  Part("tmr", "_glance").StopPlaying();
  KeepForNextShowing();
  level.audio.PlaySfx("aud_achievement_hide");
  const Object body = Part("obj");
  body.SetInput(false).FadeTo(0, slide_time * body->alpha, EASE_IN, [this, body, told = !tip_later_] {
    body.SetX(row_.start_x).SetEnabled(false);
    if (row_.tutorial && told) level.tutorial.TutorialSetShown(*row_.tutorial);
  });
}

// Sent away before it came to rest, or never shown, it still keeps the count for its next showing.
void Banner::KeepForNextShowing() {
  waiting_ = false;
  if (!counting_) return;
  for (const int place : {UNITS, TENS}) Digit(place).SetRawText(std::to_string(DigitOf(*counting_, place)));
  counting_.reset();
}

void Banner::Hover(bool over) {
  const std::string button = Name() + "_button";
  over ? level.hover_glow.DialogButtonMouseEnter(button) : level.hover_glow.DialogButtonMouseLeave(button);
  if (row_.hover_holds) Part("tmr", "_hide").SetActive(!over);
}

// A banner waits for the end of a conversation, a film or a task's card, which it would cover or stand
// beside: by a card it read as a second card stacked on it.
bool Banner::InFilmTalkOrCard() const {
  const auto* talk = level.interface.Find<DialogCharacter>();
  return (talk && talk->Shown()) || level.interface.WidgetRoot(WidgetId::DIALOG_VIDEO)->visible ||
         scene["obj_int_dialog_task"]->visible;
}

bool Banner::Busy() const {
  return level.interface.LockOn() || level.room_switcher.Switching() || level.kernel.Switching();
}

bool Banner::PuzzleOpen() const {
  const auto* rules = level.interface.Find<ButtonInfo>();
  return rules && rules->Shown();
}

void Banner::Press() {
  // A conversation or a film keeps the player where it happens; the room would open under it, and the story's
  // buttons come back over the room when it ends.
  if (InFilmTalkOrCard()) return;
  Hide();
  if (*row_.bonus_room) level.engine.bus.Send(EventBonusRoomClick{row_.bonus_room, row_.zones_close_time});
}

Object Banner::Digit(int place) const {
  return Part("txt", place == UNITS ? "_num_coins_unit" : "_num_coins_scores");
}

// The digit is squashed flat, and springs up again showing its new value.
void Banner::AnmChangeNum(int place, int digit) {
  const Object frame = Part("obj", Format("_frame_{}", place));
  Part("spr", Format("_roll_{}", place))
      .Animate(Track::ALPHA, {{0, SMOOTH, 0}, {0.1, SMOOTH, 1}, {0.4, SMOOTH, 1}, {0.5, SMOOTH, 0}});
  frame.AnimateBy(Track::POS_Y, {{0, SMOOTH, 50}, {0.15, SMOOTH, 0}});
  frame.Animate(Track::SCALE_Y, {{0, SMOOTH, 1}, {0.1, SMOOTH, 0}, {0.25, SMOOTH, 0}}, [=, this] {
    Digit(place).SetRawText(std::to_string(digit));
    frame.AnimateBy(Track::POS_Y, {{0, LINEAR, -50}, {0.1, LINEAR, 0}, {0.2, LINEAR, 5}, {0.3, LINEAR, 0}});
    frame.Animate(Track::SCALE_Y, {{0, LINEAR, 0}, {0.1, LINEAR, 1}, {0.2, LINEAR, 1.7}, {0.3, LINEAR, 1}});
  });
}

void AchievementBanner::Show(const std::string& icon, const std::string& title) { Announce(icon, title); }

void CollectibleBanner::Show(const std::string& key) {
  Announce(Format("assets/interface/int_collect/level{}/{}", GetObjectPrefix(key), key),
           "str_collectibles_name_" + key);
}

void CoinBanner::Show(int count) { AnnounceCount(count); }

void MorphBanner::Show(int count) { AnnounceCount(count); }

}  // namespace game
