#include "game/story/cut_scene.h"

#include <memory>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/hints.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr double HUD_FADE_TIME = 0.3;
constexpr double SKIP_SOUND_FADE = 0.2;
constexpr double AMBIENCE_BACK_FADE = 1;

// One showing. The skip button and the end of the picture each hold it, and the first of them ends it.
class Showing : public std::enable_shared_from_this<Showing> {
 public:
  Showing(Level& level, CutScene scene, Callback done)
      : level_(level), scene_(std::move(scene)), done_(std::move(done)) {}

  void Start() {
    level_.locks.Lock(false);
    ShowHud(false);
    level_.interface.HideRemark();   // the last remark would hang over the picture
    level_.hints.DeleteAllHintFx();  // and the hint that pointed at what started it
    stagecraft_.Hide(scene_.hides);
    level_.audio.StopAllMus();
    // A film in the video dialog hides the room, and its own sound plays alone. A film with no sound of its
    // own keeps the room's air under it, or the player would sit in a silence.
    if (scene_.stops_ambience || (!scene_.video.empty() && !scene_.sound.empty())) {
      ambience_ = level_.audio.Started(Channel::ENV);
      level_.audio.StopAllEnv();
    }
    if (!scene_.sound.empty()) {
      level_.audio.PlaySfx(scene_.sound);
      if (scene_.voiced) level_.audio.PlayAudio(Channel::VOC, Voice());
    }

    const auto self = shared_from_this();
    level_.interface.DialogVideoShow(scene_.video, true, [self] { self->End(true); });
    if (!scene_.subtitle.empty() && scene_.subtitle_delay <= 0) {
      level_.interface.DialogVideoSubtitleShow(scene_.subtitle);
    } else if (!scene_.subtitle.empty()) {
      level_.effects.DelayFunc(scene_.subtitle_delay, [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (self && !self->ended_) self->level_.interface.DialogVideoSubtitleShow(self->scene_.subtitle);
      });
    }
    const Action picture = scene_.action ? scene_.action : stagecraft_.Plays(Picture());
    picture([self] { self->End(false); });
  }

 private:
  void End(bool skipped) {
    if (std::exchange(ended_, true)) return;
    const auto alive = shared_from_this();  // stopping drops both holders
    level_.scene[Picture()].StopPlaying();
    engine::Run(scene_.stop);
    if (skipped && !scene_.sound.empty()) {
      level_.audio.StopAudio(Channel::SFX, SoundPath(scene_.sound), SKIP_SOUND_FADE);
      level_.audio.StopAudio(Channel::VOC, Voice(), SKIP_SOUND_FADE);
    }
    level_.interface.DialogVideoSubtitleHide();
    level_.interface.DialogVideoHide();
    ShowHud(true);
    stagecraft_.Reveal(scene_.hides);
    // The room's ambience comes back with the room, unless the room is being left.
    if (!ambience_.empty() && level_.room_switcher.GetCurrent() == room_ && !level_.room_switcher.Switching())
      level_.audio.EnvPlay(ambience_, AMBIENCE_BACK_FADE);
    engine::Run(done_);
  }

  void ShowHud(bool visible) const {
    if (!scene_.hides_hud) return;
    level_.interface.ShowHud(visible, HUD_FADE_TIME, /*menu=*/true);  // the pause key still answers
  }

  const std::string& Picture() const { return scene_.video.empty() ? scene_.animation : scene_.video; }
  std::string Voice() const { return SoundPath(scene_.sound + "_voc"); }

  Level& level_;
  Stagecraft stagecraft_{level_};
  CutScene scene_;
  Callback done_;
  const std::string room_ = level_.room_switcher.GetCurrent();
  Names ambience_;  // that the film took down
  bool ended_ = false;
};

}  // namespace

Action ShowCutScene(Level& level, CutScene scene) {
  return [&level, scene = std::move(scene)](Callback done) {
    std::make_shared<Showing>(level, scene, std::move(done))->Start();
  };
}

}  // namespace game
