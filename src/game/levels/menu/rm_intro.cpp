// The opening of the application: the game's two marks, a word about sound, and the intro video.
#include <array>

#include "engine/notices.h"
#include "game/kernel/kernel.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/rooms.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"
#include "game/story/cut_scene.h"

namespace game::menu {
namespace {

constexpr std::array SCREENS{"qvn", "yk", "sound"};
constexpr double FADE_TIME = 0.8;
constexpr double HOLD_TIME = 1.5;
constexpr double READY_POLL_TIME = 1;
constexpr double LEAVE_DELAY = 0.6;
// A first start has the first mark's notes still to make: the mark waits for them, so that it is seen and
// heard at once, but never long.
constexpr double NOTES_POLL_TIME = 0.05;
constexpr double LONGEST_NOTES_WAIT = 3;

class Intro : public Room {
 public:
  explicit Intro(Level& level) : Room(level, "rm_intro") {}

  void Init() override {
    logo_.OnPress([this] { IntroLogoHide(); });
    UpdateLogoToNextRes();
    level.engine.bus.Send(engine::LevelLoadedNotice{});
  }

  void Open() override { IsGameCanStartTimer(); }

 private:
  void IsGameCanStartTimer() {
    const bool waiting = level.engine.facts.device == engine::Device::IOS && !level.handheld.ReadyToStart();
    if (!waiting) return AwaitFirstNotes(level.engine.Time());
    scene["tmr_intro_gamecanstart"].StartTimer(READY_POLL_TIME, [this] { IsGameCanStartTimer(); });
  }

  void AwaitFirstNotes(double since) {
    if (level.engine.Time() - since >= LONGEST_NOTES_WAIT || level.audio.SfxReady(LogoSound()))
      return IntroLogoShow();
    scene["tmr_intro_gamecanstart"].StartTimer(NOTES_POLL_TIME, [this, since] { AwaitFirstNotes(since); });
  }

  std::string LogoSound() const {
    return OnLastScreen() ? std::string("aud_play_with_sound")
                          : Format("aud_logo_{}", SCREENS[screens_shown_ - 1]);
  }

  // The field keeps its proportions on every screen, so the logos need no correction.
  void UpdateLogoToNextRes() {
    const char* const id = SCREENS[screens_shown_++];
    scene["spr_intro_logo_back"].SetRes(Format("assets/levels/menu/rm_intro/back_{}", id));
    scene["spr_intro_logo"].SetRes(Format("assets/levels/menu/rm_intro/logo_{}", id));
    logo_.SetInput(false).SetAlpha(0);
  }

  bool OnLastScreen() const { return screens_shown_ == SCREENS.size(); }

  // Each mark comes with its own few notes, and the word about sound over a soft chord.
  void IntroLogoShow() {
    level.audio.PlaySfx(LogoSound());
    logo_.FadeTo(1, FADE_TIME, LINEAR, [this] { IntroLogoActivate(); });
  }

  // The hold is an animation, so that the fade-out of a click replaces it.
  void IntroLogoActivate() {
    logo_.SetInput(true).FadeTo(1, HOLD_TIME, LINEAR, [this] { IntroLogoHide(); });
  }

  void IntroLogoHide() {
    logo_.SetInput(false).FadeTo(0, FADE_TIME, LINEAR, [this] {
      if (OnLastScreen()) return IntroVideoPlay();
      UpdateLogoToNextRes();
      IntroLogoShow();
    });
  }

  void IntroVideoPlay() {
    const Object video = scene["vid_intro_video"];
    ShowCutScene(level, {.video = "obj_intro_video",
                         .action = [video](Callback done) { video.Play(std::move(done)); },
                         .stop = [video] { video.StopPlaying(); },
                         .sound = "aud_preintro"})([this] { IntroVideoEnd(); });
  }

  void IntroVideoEnd() {
    scene["tmr_intro_videoend"].AttachTo(CMN_TIMERS).StartTimer(LEAVE_DELAY, [this] {
      level.room_switcher.GotoRoom("rm_menu");
    });
    if (level.handheld.IsPhone()) level.engine.bus.Send(engine::LoadingScreenCommand{});
  }

  const Object logo_ = scene["obj_intro_logo"];
  std::size_t screens_shown_ = 0;
};

}  // namespace

std::unique_ptr<Room> MakeIntro(Level& level) { return std::make_unique<Intro>(level); }

}  // namespace game::menu
