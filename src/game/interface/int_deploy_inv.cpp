#include "game/interface/int_deploy_inv.h"

#include "game/interface/frame/interface.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char PANEL[] = "obj_int_deploy_inv";
constexpr char BACK[] = "spr_int_deploy_inv_back";
constexpr char CLOSE[] = "spr_int_deploy_inv_close";
constexpr std::string_view CLOSE_UP_PREFIX = "deploy_inv_";
constexpr double SHOW_ANIM_TIME = 0.5;
// From the middle of the screen: the button keeps to the panel's corner on the narrow screen and moves out
// towards the wide one's edge.
constexpr double CLOSE_X = 440;
constexpr double WIDE_CLOSE_X = 610;

}  // namespace

void DeployInv::Init() {
  for (const char* control : {CLOSE, BACK})
    scene[control].OnPress([this] { level.engine.bus.Send(CommandCloseDeployInv{}); });
  level.hover_glow.BindButton(scene[CLOSE], "int_deploy_inv_close");
}

void DeployInv::Show(const std::string& item) {
  // One on its way out goes at once: the press that asks for this one is not lost to its fade.
  if (closing_) {
    scene[PANEL].Stop(Track::ALPHA);
    Closed();
  }
  if (!show_obj_.empty()) return;
  level.interface.OpenModal(Name());
  show_obj_ = "deploy_" + item;
  home_ = scene[show_obj_].Parent();
  scene[PANEL].SetActive(true).SetVisible(true);
  scene[show_obj_].AttachTo(BACK).SetPos({});
  RunHook(&Hooks::PreOpen);
  Fade(0, 1, [this] { Opened(); });
}

void DeployInv::Opened() {
  RunHook(&Hooks::Open);
  show_ = true;
  scene[PANEL].SetInput(true);
  scene[show_obj_].SetInput(true).SetActive(true);
}

void DeployInv::Hide() {
  if (!show_) return;
  level.interface.CloseModal();
  show_ = false;
  closing_ = true;
  scene[PANEL].SetInput(false);  // the bar and the room take presses again as it fades
  RunHook(&Hooks::PreClose);
  level.engine.bus.Send(DeployInvClosedNotice{show_obj_.substr(CLOSE_UP_PREFIX.size())});
  Fade(1, 0, [this] { Closed(); });
}

std::optional<Object> DeployInv::CloseButton() const {
  if (show_obj_.empty()) return std::nullopt;
  return scene[CLOSE];
}

void DeployInv::Closed() {
  closing_ = false;
  RunHook(&Hooks::Close);
  scene[PANEL].SetEnabled(false);
  scene[show_obj_].Detach().AttachTo(home_).SetInput(false).SetActive(false);
  show_obj_.clear();
}

// Only the way in holds the player.
void DeployInv::Fade(double from, double to, Callback done) {
  if (to > from) level.locks.CustomLock(true, Name());
  scene[BACK].SetCached(true);
  scene[PANEL].Animate(Track::ALPHA, {{0, SMOOTH, from}, {SHOW_ANIM_TIME, SMOOTH, to}}, [this, done] {
    level.locks.CustomLock(false, Name());
    scene[BACK].SetCached(false);
    done();
  });
}

void DeployInv::RunHook(Callback Hooks::*hook) {
  const auto hooks = hooks_.find(show_obj_.substr(CLOSE_UP_PREFIX.size()));
  if (hooks != hooks_.end()) engine::Run(hooks->second.*hook);
}

void DeployInv::WideScreenUpdate() { scene[CLOSE].SetX(Margin() > 0 ? WIDE_CLOSE_X : CLOSE_X); }

}  // namespace game
