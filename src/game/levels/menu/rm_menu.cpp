// The main menu: the way into the story, the options, the profiles, the extras and a phone's store pages.
#include <utility>

#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/strings.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/options_dialog.h"
#include "game/interface/dialogs/play_choice_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/parallax.h"
#include "game/levels/menu/rooms.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"

namespace game::menu {
namespace {

using engine::Device;

constexpr char SUB_MENU[] = "menu_port_hub_sub_menu";
constexpr double FIRST_FADE_TIME = 0.6;
constexpr double GEAR_STEP = engine::PI / 4;
constexpr double GEAR_TURN_TIME = 1;
constexpr double GEAR_REST_TIME = 0.5;
constexpr double PHONE_POLL_TIME = 0.5;
constexpr int MAIN_MENU_OPENED = 2;  // the analytics event

// A phone's button that shows while the device is online, until the player has taken it up.
struct Offer {
  const char* button;
  bool (Handheld::*taken)() const;
};
constexpr Offer OFFERS[] = {{"menu_but_save50", &Handheld::PromotionUsed},
                            {"menu_but_sequel", &Handheld::Rated}};

class MainMenu : public MenuRoom<MainMenuRoom> {
 public:
  explicit MainMenu(Level& level) : MenuRoom(level, "rm_menu") {}

  Layout GetLayout(const std::string& level_name) const override {
    Layout layout = Room::GetLayout(level_name);
    layout.variables = {{"phone", level.handheld.IsPhone() ? "1" : "0"},
                        {"collectors", CollectorsEdition() ? "1" : "0"}};
    return layout;
  }

  void Init() override {
    BindGameButtons();
    BindPhoneButtons();
    AddDecorations({"obj_menu_anim", "menu_objects_logo"});
    Listen<GameModeNotice>([this](const auto&) { ShowStoryEnd(); });  // it follows every change of player
    if (level.engine.facts.device == Device::ANDROID) {
      SetShown("menu_but_forum", false);
      scene["menu_but_credits"].SetX(engine::FIELD_CENTER.x);
    }
  }

  void PreOpen() override {
    for (const char* group : {"menu_ce_buttons_left", "menu_ce_buttons_right"}) {
      scene[group].SetEnabled(CollectorsEdition());
    }
    scene["spr_menu_logo_ce"].SetVisible(CollectorsEdition());
    level.audio.PlayAudio(Channel::ENV, "common/audio/aud_main_menu_env", true);
    level.audio.PlayAudio(Channel::MUS, "common/audio/aud_main_theme_mus", true);
    // The story that the player goes on with is heard with its own music from its first room.
    if (const Chapter story = level.profile.GetChapter(level.profile.CurrentProgress()); story.gamestart)
      level.audio.ExpectRoomMusic(story.chapter, story.currentroom.value_or(""));
    ShowStoryEnd();
    ShowSideGroups();
    ShowSubMenu(false);
    Run(GearTurns());
    Run(parallax_.Follows(*this));
    if (level.handheld.IsPhone()) OpenOnPhone();
    // The windows that the menu may open at once have their pictures made ready while it fades in.
    level.system_dialogs.playchoice.Prepare();
    level.engine.layouts.Expect(level.system_dialogs.common.Window());
  }

  void Open() override {
    if (!CollectorsEdition()) return;
    if (!AnnounceWin(ProgressType::STD, "bonusunlock")) AnnounceWin(ProgressType::EXT, "secretunlock");
  }

  // The menu shows no name, and keeps its places on a wide screen.
  void SetProfileText(const std::string& /*name*/) override {}
  void ButtonSetPos() override {}

  bool SubMenuActive() const override { return sub_menu_active_; }
  void CloseGearSubMenu() override {
    PressSlowly("spr_menu_but_back_button", [this] { ShowSubMenu(false); });
  }

 private:
  // The story has gone on into a chapter that the game does not have yet.
  void ShowStoryEnd() {
    const std::string chapter = level.profile.GetChapter(ProgressType::STD).chapter;
    scene["obj_menu_to_be_continued"].SetVisible(!level.kernel.HasLevel(chapter));
  }

  void BindGameButtons() {
    scene["menu_but_play"].OnPress(
        [this] { PressSlowly("menu_but_play", [this] { level.menu_operations.MenuPlay(); }); });
    scene["menu_but_extra"].OnPress(
        [this] { PressSlowly("menu_but_extra", [this] { level.menu_operations.MenuExtra(); }); });
    BindButton("menu_but_options", [this] { level.menu_operations.MenuOptions(); });
    BindButton("menu_but_credits", [this] { level.menu_operations.MenuCredits(); });
    BindButton("menu_but_profile", [this] { level.menu_operations.MenuProfile(); });
    BindButton("menu_but_quit", [this] { level.menu_operations.MenuQuit(); });
    scene["menu_but_gear"].OnPress([this] { OpenGearSubMenu(); });
    scene["spr_menu_but_back_button"].OnPress([this] { CloseGearSubMenu(); });
  }

  // A desktop's layout hides these.
  void BindPhoneButtons() {
    BindButton("menu_but_moregames", [this] { level.handheld.Show(PhonePage::MORE_GAMES); });
    BindButton("menu_but_forum", [this] { level.handheld.Show(PhonePage::FORUM); });
    BindButton("menu_but_sequel", [this] { level.menu_operations.MenuSneakPeak(); });
    BindButton("menu_but_save50", [this] { level.menu_operations.MenuSave50(); });
    scene["menu_but_support"].OnPress([this] { level.system_dialogs.options.SupportDown(); });
    scene["menu_but_terms"].OnPress([this] { level.system_dialogs.options.TermsDown(); });
    scene["menu_but_privacy"].OnPress([this] { level.system_dialogs.options.PolicyDown(); });
  }

  void ShowSideGroups() {
    const bool fade_in = level.menu_operations.MenuGetFirstPlay() && !std::exchange(faded_in_, true);
    for (const char* group : {"menu_objects_left", "menu_objects_right"}) {
      SetShown(group, true);
      if (!fade_in) continue;
      scene[group].SetAlpha(0);
      Run(Fades(group, 1, FIRST_FADE_TIME));
    }
  }

  // Tells once what a won story has opened. `notice` names both the message box and the profile's flag.
  bool AnnounceWin(ProgressType story, const std::string& notice) {
    const Chapter state = level.profile.GetChapter(story);
    if (!state.gamewin || state.gamestart || level.profile.Table().Get(notice).IsSet()) return false;
    // It would replace what the start-up checks have to say, so it waits for the next visit.
    if (level.system_dialogs.common.IsShown()) return true;
    level.system_dialogs.common.Show(notice);
    level.profile.Table()[notice] = true;
    level.profile.Save();
    return true;
  }

  // By an eighth of a turn at a time, from wherever the last visit left it.
  Action GearTurns() const {
    const std::string gear = "spr_menu_but_gear";
    return Repeats(InOrder({Decides([this, gear] {
                              const double angle = scene[gear]->angle;
                              return Animates(
                                  gear, Track::ANGLE,
                                  {{0, LINEAR, angle}, {GEAR_TURN_TIME, LINEAR, angle + GEAR_STEP}});
                            }),
                            Waits(GEAR_REST_TIME, Name())}));
  }

  void OpenGearSubMenu() {
    scene["txt_menu_sub_menu_version_txt"].SetRawText(
        Format("{} {}", level.engine.strings.Get("txt_sub_menu_version"), level.profile.Version()));
    PressSlowly("menu_but_gear", [this] { ShowSubMenu(true); });
  }

  void ShowSubMenu(bool shown) {
    sub_menu_active_ = shown;
    SetShown(SUB_MENU, shown);
  }

  void OpenOnPhone() {
    level.handheld.Report(MAIN_MENU_OPENED);
    if (level.engine.facts.device == Device::IOS) {
      Run(InOrder({Waits(PHONE_POLL_TIME, Name()),
                   Does([this] { level.handheld.Show(PhonePage::PERFORMANCE_WARNING); })}));
    } else {
      level.engine.SetReducedPerformance(true);
      level.engine.log.Write("The performance mode is reduced on Android.");
    }
    for (const Offer& offer : OFFERS)
      Run(WaitsFor([this, &offer] { return ShowOffer(offer); }, PHONE_POLL_TIME, Name()));
  }

  // Shows the offer while it stands, and answers whether it has been taken up: then there is nothing more
  // to show.
  bool ShowOffer(const Offer& offer) {
    const bool taken = (level.handheld.*offer.taken)();
    SetShown(offer.button, !taken && level.handheld.Online());
    return taken;
  }

  Parallax parallax_{level, Word()};
  bool faded_in_ = false;
  bool sub_menu_active_ = false;
};

}  // namespace

std::unique_ptr<Room> MakeMainMenu(Level& level) { return std::make_unique<MainMenu>(level); }

}  // namespace game::menu
