// Hands the widgets' click messages and the engine's notices to whoever answers them.
#pragma once

#include "engine/notices.h"
#include "game/shared/module.h"

namespace game {

class KernelMessages : public Module {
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
