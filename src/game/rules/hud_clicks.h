// The rules' answer to the HUD's clicks and to the engine's notices: each is handed to whoever answers it.
#pragma once

#include "engine/notices.h"
#include "game/kernel/module.h"

namespace game {

class HudClicks : public Module {
 public:
  using Module::Module;

  void Subscribe();

 private:
  template <typename Message>
  void On(Callback handler) {
    Listen<Message>([handler = std::move(handler)](const Message&) { handler(); });
  }

  void SubscribeClicks();
  void SubscribeNotices();
  void GuideClicked();
  void LevelKey(int key);
  void ScreenModeAnswered(const engine::ScreenModeNotice& notice);
  void SaveFailed();
  void TellOfFailedSave();

  bool save_failed_ = false;
};

}  // namespace game
