// The opening of the application: the game's two marks, a word about sound, and the intro video.
#include <array>

#include "engine/notices.h"
#include "game/kernel/kernel.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/menu_room.h"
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

class Intro : public MenuRoom<> {
 public:
  explicit Intro(Level& level) : MenuRoom(level, "rm_intro") {}

  void Init() override {
    // A press cuts the mark's stay short.
    logo_.OnPress([this] {
      StopOwnActions();
      Run(MarkGoes());
    });
    NextMark();
    level.engine.bus.Send(engine::LevelLoadedNotice{});
  }

  void Open() override { Run(InOrder({ReadyToStart(), FirstNotesMade(), MarkComes()})); }

 private:
  // An iPhone tells when the game may begin.
  Action ReadyToStart() const {
    return WaitsFor(
        [this] { return level.engine.facts.device != engine::Device::IOS || level.handheld.ReadyToStart(); },
        READY_POLL_TIME, Name());
  }

  Action FirstNotesMade() const {
    return Decides([this] {
      const double since = level.engine.Time();
      return WaitsFor(
          [this, since] {
            return level.engine.Time() - since >= LONGEST_NOTES_WAIT || level.audio.SfxReady(LogoSound());
          },
          NOTES_POLL_TIME, Name());
    });
  }

  std::string LogoSound() const {
    return OnLastScreen() ? std::string("aud_play_with_sound")
                          : Format("aud_logo_{}", SCREENS[screens_shown_ - 1]);
  }

  // The field keeps its proportions on every screen, so the logos need no correction.
  void NextMark() {
    const char* const id = SCREENS[screens_shown_++];
    scene["spr_intro_logo_back"].SetRes(Format("assets/levels/menu/rm_intro/back_{}", id));
    scene["spr_intro_logo"].SetRes(Format("assets/levels/menu/rm_intro/logo_{}", id));
    logo_.SetInput(false).SetAlpha(0);
  }

  bool OnLastScreen() const { return screens_shown_ == SCREENS.size(); }

  // Each mark comes with its own few notes, and the word about sound over a soft chord. It stays a while,
  // and a press may end the stay.
  Action MarkComes() {
    return InOrder({Does([this] { level.audio.PlaySfx(LogoSound()); }), Fades(logo_.Name(), 1, FADE_TIME),
                    Sets([this] { logo_.SetInput(true); }), Waits(HOLD_TIME, Name()), MarkGoes()});
  }

  Action MarkGoes() {
    return InOrder(
        {Sets([this] { logo_.SetInput(false); }), Fades(logo_.Name(), 0, FADE_TIME), Decides([this] {
           if (OnLastScreen()) return VideoPlays();
           return InOrder({Sets([this] { NextMark(); }), MarkComes()});
         })});
  }

  Action VideoPlays() const {
    const Object video = scene["vid_intro_video"];
    return InOrder({ShowCutScene(level, {.video = "obj_intro_video",
                                         .action = Plays(video.Name()),
                                         .stop = [video] { video.StopPlaying(); },
                                         .sound = "aud_preintro"}),
                    Does([this] {
                      if (level.handheld.IsPhone()) level.engine.bus.Send(engine::LoadingScreenCommand{});
                    }),
                    Waits(LEAVE_DELAY), Does([this] { level.room_switcher.GotoRoom("rm_menu"); })});
  }

  const Object logo_ = scene["obj_intro_logo"];
  std::size_t screens_shown_ = 0;
};

}  // namespace

std::unique_ptr<Room> MakeIntro(Level& level) { return std::make_unique<Intro>(level); }

}  // namespace game::menu
