/*
 * Plays the game in a real window alongside a twin engine that runs inside this process. Each
 * gesture is first made in the twin, which is left to come to rest and remembered as a Sight; then
 * xdotool makes the same gesture on the desktop, and Follow waits until the window looks like the
 * twin. The twin also tells where objects are, so their points must be read before it acts, while
 * they are still in place. sight_ carries the last resting look from one gesture to the next.
 */
#include "support/window/window_player.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/draw_list.h"
#include "engine/format.h"
#include "engine/scene.h"

namespace play {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using engine::Format;

constexpr char VIDEO_SKIP[] = "obj_int_dialog_video_skip";
constexpr auto GLANCE = 200ms;
constexpr auto RETRY_AFTER = 4s;  // a lock does not show, and swallows a press that comes too early
constexpr auto LAST_MOTION = 3s;  // the screen looks right a little before its step is done
constexpr auto PATIENCE = 120s;
constexpr double SAME_SCREEN = 0.97;
constexpr double SAME_DETAIL = 0.8;

// Used both to draw the twin and to turn field points into desktop pixels, so the two pictures can
// be compared pixel by pixel.
const desktop::Viewport VIEWPORT(engine::WIDE_WIDTH, engine::FIELD_SIZE.y,
                                 desktop::VisibleField(engine::WIDE_WIDTH));

// Gives the twin a data folder of its own, so it and the game do not share files.
std::string CopyOf(const std::string& folder, const desktop::TemporaryDir& copy) {
  fs::copy(folder, copy.Path(), fs::copy_options::recursive);
  return copy.Path();
}

// Gestures are xdotool's commands.
std::string MoveTo(Vec2 point) {
  const Vec2 pixel = VIEWPORT.to_screen(point);
  return Format(" mousemove {:.0f} {:.0f} sleep 0.1 ", pixel.x, pixel.y);
}

// Goes by way of the midpoint: from (100, 100) to (300, 200) the pointer stops at (200, 150)
// first.
std::string CarryTo(Vec2 from, Vec2 to) { return MoveTo((from + to) / 2) + MoveTo(to) + "sleep 0.4 "; }

Names Words(const std::string& line) {
  std::istringstream words(line);
  return {std::istream_iterator<std::string>(words), {}};
}

}  // namespace

// Finds the game beside the running executable, whatever the working directory is.
Names GameCommand(const std::string& data_dir) {
  return {fs::read_symlink("/proc/self/exe").replace_filename("corvessa"), "--data-dir", data_dir};
}

WindowPlayer::WindowPlayer(VirtualDesktop& desktop, const std::string& data_dir)
    : desktop_(desktop),
      twin_({.data_dir = CopyOf(data_dir, twin_data_dir_)}),
      renderer_(twin_.Drive().GetEngine().pictures, twin_.Drive().GetEngine().log),
      game_(GameCommand(data_dir)) {
  constexpr double LONGEST_OPENING = 30;
  if (!twin_.Await([this] { return twin_.CanPress(VIDEO_SKIP); }, LONGEST_OPENING)) twin_.GiveUp("no video");
  // The gesture does nothing; this only waits for the window to show the video's button. The
  // window is then mapped, which FocusWindow needs.
  Follow("starting", {"sleep", "0"});
  desktop_.FocusWindow();
  SkipVideo();
}

Vec2 WindowPlayer::Reach(const std::string& object) {
  const std::optional<Vec2> point = twin_.Drive().Point(object);
  if (!point) twin_.GiveUp("cannot press " + object);
  return *point;
}

void WindowPlayer::Click(const std::string& object) {
  const Vec2 point = Reach(object);
  twin_.ClickAt(point);
  Follow("pressing " + object, Words(MoveTo(point) + "click 1"));
}

void WindowPlayer::Drag(const std::string& object, const std::string& target) {
  const Vec2 from = Reach(object), to = twin_.Center(target);
  twin_.DragTo(object, to);
  Follow("dragging " + object, Words(MoveTo(from) + "mousedown 1" + CarryTo(from, to) + "mouseup 1"));
}

void WindowPlayer::Carry(const std::string& object, const std::string& target) {
  const Vec2 from = Reach(object), to = twin_.Center(target);
  twin_.Carry(object, target);
  Follow("carrying " + object, Words(MoveTo(from) + "click 1" + CarryTo(from, to) + "click 1"));
}

// The text is passed as one argument, not through Words, which would split it at its spaces.
void WindowPlayer::Type(const std::string& text) {
  twin_.Drive().Type(text);
  Follow("typing", {"type", text});
}

void WindowPlayer::SkipVideo() { Click(VIDEO_SKIP); }

// Polls instead of calling Wait at once, so that a window that ignores the request ends in Stuck
// and not in an endless wait.
int WindowPlayer::Close() {
  std::this_thread::sleep_for(LAST_MOTION);
  desktop_.CloseWindow();
  for (const auto deadline = Clock::now() + PATIENCE; game_.Running(); std::this_thread::sleep_for(GLANCE)) {
    if (Clock::now() > deadline) throw Stuck("the window does not close");
  }
  return game_.Wait();
}

const desktop::Bitmap& WindowPlayer::TwinScreen() {
  engine::DrawList list;
  twin_.Drive().GetEngine().Draw(list);
  renderer_.Render(list, VIEWPORT);
  return renderer_.Screen();
}

// Lets the twin settle, then keeps only the samples that stay alike over 12 looks, 0.7 apart, or
// 8.4 in the twin's time. Snow and idle motion drop out this way.
Sight WindowPlayer::SightAtRest() {
  constexpr int LOOKS = 12;  // long enough for a remark to come and go
  constexpr double BETWEEN_LOOKS = 0.7;
  // One thing often follows another after a breath.
  for (int breath = 0; breath < 3; ++breath) {
    twin_.Wait(BETWEEN_LOOKS);
    twin_.Await([this] { return !twin_.Locked() || twin_.CanPress(VIDEO_SKIP); });
  }
  // Of a video, only the button stands still.
  if (twin_.CanPress(VIDEO_SKIP)) {
    const engine::Rect button = *twin_.Drive().GetEngine().scene[VIDEO_SKIP].ScreenBounds();
    const Vec2 corner = VIEWPORT.to_screen({button.x, button.y});
    // The inset leaves out the button's edges, where the video may show through. A button at (100,
    // 50), 200 wide and 40 high, is sampled from (110, 60) to (290, 80).
    const int left = corner.x, top = corner.y, inset = button.h / 4;
    return {TwinScreen(),
            {left + inset, top + inset, left + int(button.w) - inset, top + int(button.h) - inset}};
  }
  Sight sight(TwinScreen(), VIEWPORT.shown);
  for (int look = 0; look < LOOKS; ++look) {
    twin_.Wait(BETWEEN_LOOKS);
    sight.KeepSteady(TwinScreen());
  }
  return sight;
}

// Expects the twin to have made the gesture already. The first call has an empty sight before it,
// so come and gone are empty and count as fully alike.
void WindowPlayer::Follow(const std::string& what, const Names& gesture) {
  const Sight before = std::exchange(sight_, SightAtRest());
  const Sight come = sight_.Unlike(before), gone = before.Unlike(sight_);
  const auto deadline = Clock::now() + PATIENCE;
  desktop_.Xdotool(gesture);
  for (auto tried = Clock::now();; std::this_thread::sleep_for(GLANCE)) {
    const desktop::Bitmap screen = desktop_.Screen();
    // The whole screen alone would not do: a change to 1% of the samples leaves the old screen
    // 0.99 alike, above the limit. The details that are new must show as well.
    if (sight_.Likeness(screen) >= SAME_SCREEN && come.Likeness(screen) >= SAME_DETAIL) return;
    if (Clock::now() > deadline || !game_.Running()) {
      const fs::path shot = fs::temp_directory_path() / "corvessa-stuck-window.png";
      screen.WritePng(shot);
      twin_.GiveUp(Format("after {} the window ({}) does not look as its twin", what, shot.string()));
    }
    // Repeats the gesture only while the old details still show, since a second press after the
    // screen has moved on could hit something else.
    if (Clock::now() > tried + RETRY_AFTER && gone.Likeness(screen) >= SAME_DETAIL) {
      desktop_.Xdotool(gesture);
      tried = Clock::now();
    }
  }
}

}  // namespace play
