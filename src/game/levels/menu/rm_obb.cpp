// Android's waiting room: follows the download of the expansion file, and leads to the intro once it is
// there.
#include "engine/log.h"
#include "engine/notices.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/rooms.h"
#include "game/services/handheld.h"

namespace game::menu {
namespace {

using engine::ExpansionState;

// Compared letter for letter with the name in the notice, so its spelling has to stay as it is.
constexpr char UNKNOWN_STATE[] = "OBB_STATE_UNKOWN";
constexpr double PROGRESS_TIME = 1;
constexpr double HIDE_TIME = 0.1;
constexpr double HIDE_ALPHA = 0.1;

// The switch has no default, which lets a compiler warn when a new state is left out. NONE, and
// any value outside the list, falls through to "none".
std::string_view ToString(ExpansionState state) {
  switch (state) {
    case ExpansionState::DOWNLOAD: return "download";
    case ExpansionState::FAILED: return "error";
    case ExpansionState::READY: return "ready";
    case ExpansionState::NONE: break;
  }
  return "none";
}

class Obb : public MenuRoom<> {
 public:
  explicit Obb(Level& level) : MenuRoom(level, "rm_obb") {}

  void Init() override { Log("[Init]"); }

  // The state is asked for once per opening and settles the path: a download is followed through
  // notices, a failure shows its text, and READY and NONE both fade the hub and go on to the
  // intro.
  void PreOpen() override {
    Log("[PreOpen]");
    const ExpansionState state = level.handheld.Expansion();
    Log(Format("[Open] need_download {}", ToString(state)));
    if (state == ExpansionState::DOWNLOAD) {
      StartTimerProgress("str_rm_obb_download");
      FollowDownload();
    } else if (state == ExpansionState::FAILED) {
      StartTimerProgress("str_rm_obb_error");
    } else {
      StartAnimHideByLocalObb();
    }
  }

  void Open() override { Log("[Open]"); }

  void PreClose() override {
    Log("[PreClose]");
    // The handlers hold `this`, so the subscriptions are given up as the room closes.
    on_state_ = on_progress_ = on_completed_ = nullptr;
  }

  void Close() override { Log("[Close]"); }

 private:
  void Log(std::string_view line) const { level.engine.log.Write(Format("[menu::obb] {}", line)); }

  // Only a download needs these subscriptions. The one for states is kept until PreClose, while
  // the other two are dropped as soon as the download completes.
  void FollowDownload() {
    engine::MessageBus& bus = level.engine.bus;
    on_state_ =
        bus.Subscribe<engine::ExpansionStateNotice>([this](auto& notice) { DownloadStateChanged(notice); });
    on_completed_ = bus.Subscribe<engine::ExpansionCompletedNotice>(
        [this](auto&) { on_progress_ = on_completed_ = nullptr; });
    on_progress_ = bus.Subscribe<engine::ExpansionProgressNotice>([this](auto& notice) {
      Log("[UpdateProgress] ");
      if (notice.done > 0) Log("[UpdateProgress] ...");
    });
  }

  void DownloadStateChanged(const engine::ExpansionStateNotice& notice) {
    Log("[DownloadStateChanged] state= " + notice.name);
    const engine::PlatformFacts& facts = level.engine.facts;
    // Every state is logged above, but only developer and editor builds show it on screen. An
    // empty name would make a text key with nothing after its prefix, so it stops here too.
    if (notice.name.empty() || !(facts.developer_build || facts.editor_build)) return;
    if (notice.name == UNKNOWN_STATE) Log(Format("[DownloadStateChanged] number= {}", notice.state));
    scene["txt_obb_progress_download"].SetText("str_rm_obb_progress_" + notice.name);
  }

  // The text changes at once. The wait of one second only ends in a log line, and nothing else in
  // the room depends on it.
  void StartTimerProgress(const std::string& text) {
    Log("[StartTimerProgress]");
    scene["txt_obb_progress"].SetText(text);
    Run(InOrder({Waits(PROGRESS_TIME, Name()), Does([this] { Log("[UpdateTimerProgress] 0"); })}));
  }

  void StartAnimHideByLocalObb() {
    Log("[StartAnimHideByLocalObb]");
    // The hub is already hidden and takes no input, so the fade from 0.1 to 0 is not seen. What
    // matters is its end, which calls EndAnimHide after 0.1 seconds.
    scene["obj_obb_hub"].SetInput(false).SetVisible(false).SetAlpha(HIDE_ALPHA);
    Run(Fades("obj_obb_hub", 0, HIDE_TIME), [this] { EndAnimHide(); });
  }

  // The last step of the path without a download: it clears the text before the room is left for
  // the intro.
  void EndAnimHide() {
    Log("[EndAnimHide]");
    scene["txt_obb_progress"].SetText("");
    Log("[GotoRoom] rm_intro");
    level.room_switcher.GotoRoom("rm_intro");
  }

  engine::Subscription on_state_;
  engine::Subscription on_progress_;
  engine::Subscription on_completed_;
};

}  // namespace

std::unique_ptr<Room> MakeObb(Level& level) { return std::make_unique<Obb>(level); }

}  // namespace game::menu
