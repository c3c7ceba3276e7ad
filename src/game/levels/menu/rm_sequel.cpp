// A phone's preview of the next game: three thumbnails that zoom to the middle and page in a loop.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/kernel/room_switcher.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/rooms.h"
#include "game/services/handheld.h"

namespace game::menu {
namespace {

using engine::FIELD_CENTER;

constexpr int SCREENS = 3;
constexpr std::array<double, SCREENS> MARKER_X{-48, 0, 47};
constexpr double THUMBNAIL_SCALE = 0.3;
constexpr double ENTERING_SCALE = 0.4;
constexpr double ZOOMED_DEPTH = 11;
constexpr double SHADE = 0.6;
constexpr double SLIDE_DISTANCE = 1100;
constexpr double DEPTH_TIME = 0.1;
constexpr double SHADE_TIME = 0.2;
constexpr double ZOOM_TIME = 0.3;
constexpr double SLIDE_TIME = 1;
// The longest part of a turn: the slide of 1 second, then 0.3 seconds in which the arrows come
// back. ArrowDown holds taps off for the same time.
constexpr double PAGE_TIME = 1.3;
constexpr int SEQUEL_LEFT = 0;  // the analytics event

class Sequel : public MenuRoom<> {
 public:
  explicit Sequel(Level& level) : MenuRoom(level, "rm_sequel") {}

  void DefineOperations() override {
    // A call without a number means the current screenshot, so a caller need not know which one is
    // zoomed to send it back.
    DefineOperation("ScreenDown",
                    [this](auto& call) { ScreenDown(static_cast<int>(call.Number(0, current_))); });
    DefineOperation("ArrowDown", [this](auto& call) { ArrowDown(static_cast<int>(call.Number(0))); });
    DefineOperation("BackDown", [this](auto&) {
      level.handheld.Report(SEQUEL_LEFT);
      Leave();
    });
    DefineOperation("SequelDown", [this](auto&) {
      level.handheld.AskForRating();
      Leave();
    });
    DefineOperation("SequelFeedbackDown", [this](auto&) {
      level.handheld.Show(PhonePage::FEEDBACK);
      Leave();
    });
  }

  // The homes are noted before any movement changes a position or depth; both ways back to the
  // thumbnails rely on them. Screens count from 1 and the array from 0.
  void Init() override {
    for (int number = 1; number <= SCREENS; ++number) {
      homes_[number - 1] = {Screen(number)->pos, Screen(number)->depth};
    }
  }

  void PreClose() override { level.handheld.Report(SEQUEL_LEFT); }

 private:
  struct Place {
    Vec2 pos;
    double depth = 0;
  };

  Object Screen(int number) const { return scene[Format("spr_sequel_screen_{}", number)]; }

  // Answers false while the last movement is still running.
  bool BeginMovement(double lock_time) {
    // Tests and sets the flag in one step. Only the last step of Move clears it, so a caller that
    // gets true must go on to call Move, or no later press would be accepted.
    if (std::exchange(sliding_, true)) return false;
    PlayClick();
    level.handheld.TapDown(lock_time);
    return true;
  }

  void ScreenDown(int number) {
    if (!BeginMovement(Handheld::TAP_TIME)) return;
    current_ = number;
    const std::string screen = Screen(number).Name();
    // A scale of exactly 1 marks the zoomed state, so the same press works both ways. A thumbnail
    // at 0.3 grows to 1 at the centre with depth 11; a screenshot at 1 shrinks to 0.3 and returns
    // to its home.
    const bool zoom_in = Screen(number)->scale.x != 1;
    const Place to = zoom_in ? Place{FIELD_CENTER, ZOOMED_DEPTH} : homes_[number - 1];
    scene["spr_sequel_screen_black"].SetInput(zoom_in);
    marker_.SetX(MARKER_X[number - 1]);
    arrows_.SetEnabled(zoom_in);
    Move(
        {MovesTo(screen, to.pos, ZOOM_TIME, SMOOTH),
         ScalesTo(screen, zoom_in ? 1 : THUMBNAIL_SCALE, ZOOM_TIME, SMOOTH),
         Animates(screen, Track::DEPTH, {{0, LINEAR, Screen(number)->depth}, {DEPTH_TIME, LINEAR, to.depth}}),
         Fades("spr_sequel_screen_black", zoom_in ? SHADE : 0, SHADE_TIME),
         Animates(arrows_.Name(), Track::ALPHA,
                  {{0, LINEAR, 0}, {DEPTH_TIME, LINEAR, 0}, {DEPTH_TIME + ZOOM_TIME, LINEAR, 1}}),
         Fades("spr_sequel_circles", zoom_in ? 1 : 0, ZOOM_TIME)});
  }

  void ArrowDown(int way) {
    if (!BeginMovement(PAGE_TIME)) return;
    // Must be built before current_ changes, because SlidesAway takes the screenshot that leaves
    // from it.
    const Action away = SlidesAway(way);
    // Wraps round in both directions. From 3 with way 1 it is (2 + 1 + 3) % 3 + 1 = 1; from 1 with
    // way -1 it is (0 - 1 + 3) % 3 + 1 = 3. Adding SCREENS keeps the remainder from being
    // negative.
    current_ = (current_ - 1 + way + SCREENS) % SCREENS + 1;
    // The next screenshot starts from its place among the thumbnails, slightly enlarged and
    // already at the zoomed depth.
    const std::string screen = Screen(current_).SetDepth(ZOOMED_DEPTH).SetScale(ENTERING_SCALE).Name();
    const double marker_x = MARKER_X[current_ - 1];
    // The marker fades out in 0.3 seconds, jumps while it cannot be seen, and fades in over the
    // remaining 0.7, so it is done when the old screenshot is gone.
    Move({away, MovesTo(screen, FIELD_CENTER, ZOOM_TIME, SMOOTH),
          InOrder({Fades(marker_.Name(), 0, ZOOM_TIME, SMOOTH),
                   Sets([this, marker_x] { marker_.SetX(marker_x); }),
                   Fades(marker_.Name(), 1, SLIDE_TIME - ZOOM_TIME, SMOOTH)}),
          Animates(arrows_.Name(), Track::ALPHA,
                   {{0, LINEAR, 1}, {ZOOM_TIME, LINEAR, 0}, {SLIDE_TIME, LINEAR, 0}, {PAGE_TIME, LINEAR, 1}}),
          ScalesTo(screen, 1, PAGE_TIME, SMOOTH)});
  }

  // The zoomed screenshot shrinks off the screen, and is then back among the thumbnails.
  Action SlidesAway(int way) const {
    // The screenshot and its home are copied into the last step, as current_ names another one
    // when that runs. Way 1 moves it to the right and -1 to the left. It ends at the thumbnail
    // scale, so only position and depth are left to restore.
    const Object screen = Screen(current_);
    const Place home = homes_[current_ - 1];
    return InOrder(
        {Together({ScalesTo(screen.Name(), THUMBNAIL_SCALE, SLIDE_TIME, SMOOTH),
                   MovesTo(screen.Name(), FIELD_CENTER + Vec2{SLIDE_DISTANCE * way, 0}, SLIDE_TIME, SMOOTH)}),
         Sets([screen, home] { screen.SetPos(home.pos).SetDepth(home.depth); })});
  }

  // The parts play together, and the next movement may begin once they are over. Leaving finishes them at
  // once.
  void Move(std::vector<Action> parts) {
    Run(Finishes(InOrder({Together(std::move(parts)), Sets([this] { sliding_ = false; })})));
  }

  void Leave() {
    PlayClick();
    level.room_switcher.GotoRoom("rm_menu");
  }

  const Object arrows_ = scene["obj_sequel_btn_screen_hub"];
  const Object marker_ = scene["spr_sequel_circle"];
  std::array<Place, SCREENS> homes_;
  int current_ = 1;  // the screenshot that is zoomed, or was last
  bool sliding_ = false;
};

}  // namespace

std::unique_ptr<Room> MakeSequel(Level& level) { return std::make_unique<Sequel>(level); }

}  // namespace game::menu
