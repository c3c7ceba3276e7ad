// The credits, which every level can show, and which close a story that has been won.
#include <utility>

#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/credits_pages.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/rooms.h"
#include "game/rules/bonus_rooms.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game::menu {
namespace {

constexpr double QUIT_FADE_IN_START = 4;
constexpr double QUIT_READY = 5;
constexpr double QUIT_FADE_OUT_START = 0.5;
constexpr double QUIT_GONE = 0.8;
constexpr double END_FADE_TIME = 2;
// The words that close a won bonus chapter stay under the seal's page and go as the names come in.
constexpr double STORY_END_SHOWN = 6.5;
constexpr double STORY_END_FADE = 1;
constexpr char STORY_END[] = "txt_credits_story_end";

constexpr std::pair<const char*, double> RUSSIAN_FONT_SIZES[] = {
    {"txt_credits_title", 28}, {"txt_credits_subtitle", 26}, {"txt_credits_text", 24}};

class Credits : public MenuRoom<CreditsRoom> {
 public:
  explicit Credits(Level& level) : MenuRoom(level, "rm_credits") {}

  void Init() override {
    quit_.OnPress([this] { Exit(); });
    ChimeOnHover(quit_.Name());
    if (level.handheld.Language() != "ru") return;
    for (const auto& [text, size] : RUSSIAN_FONT_SIZES) SetFontSize(text, size);
  }

  void PreOpen() override {
    left_ = false;
    SetShown("spr_credits_colectorsedition", CollectorsEdition());
    quit_.SetAlpha(0).SetInput(false);
    // The bonus chapter's summer is not closed on the game's winter.
    const bool summer = StoryFinished() && level.profile.CurrentProgress() == ProgressType::EXT;
    SetShown(STORY_END, summer);
    scene[STORY_END].SetAlpha(1);
    SetShown("spr_credits_summer", summer);
    SetShown("obj_credits_motes", summer);
    SetShown("obj_credits_snow", !summer);
    MarkStoryWon();
  }

  void Open() override {
    pages_.Start([this] { Run(Fades(Name(), 0, END_FADE_TIME), [this] { Leave(); }); });
    Run(InOrder({Waits(STORY_END_SHOWN), Fades(STORY_END, 0, STORY_END_FADE)}));
    Run(Animates(quit_.Name(), Track::ALPHA,
                 {{0, LINEAR, 0}, {QUIT_FADE_IN_START, LINEAR, 0}, {QUIT_READY, LINEAR, 1}}),
        [this] { quit_.SetInput(true); });
    level.audio.StopAllMus();
    level.audio.PlayMusEnv("common/audio/mus_env/aud_track4_mus_env");
  }

  // Of the two ways out, the slower has stopped with the visit.
  void Close() override {
    level.bonus_rooms.ExitBonusRm();
    pages_.Clear();
  }

  void Exit() override {
    scene[Name()].SetInput(false);
    Run(Animates(quit_.Name(), Track::ALPHA,
                 {{0, LINEAR, 1}, {QUIT_FADE_OUT_START, LINEAR, 1}, {QUIT_GONE, LINEAR, 0}}),
        [this] { Leave(); });
    PlayClick();
  }

 private:
  bool StoryFinished() {
    const ProgressType story = level.profile.CurrentProgress();
    if (story == ProgressType::SCR) return false;
    const char* const last_step = story == ProgressType::STD ? "win_rescue" : "use_lichamulet";
    return level.profile.ProgressSet(story).Get(last_step).Get("done").IsSet();
  }

  // In the standard edition a won main story opens nothing, and is not marked.
  void MarkStoryWon() {
    const ProgressType story = level.profile.CurrentProgress();
    if (!StoryFinished() || (story == ProgressType::STD && !CollectorsEdition())) return;
    Chapter state = level.profile.GetChapter(story);
    state.gamewin = true;
    state.gamestart = false;
    level.profile.SetChapter(story, state);
  }

  void Leave() {
    if (std::exchange(left_, true)) return;
    level.audio.StopAllMus();
    if (!StoryFinished())
      return level.room_switcher.GotoRoom(level.room_switcher.GetCurrentRoom().value_or("rm_menu"));
    level.profile.Save();
    level.engine.SaveSettings();
    level.cursor.Show(CURSOR_DEFAULT);
    level.kernel.LevelSwitch(MENU_LEVEL, FROM_GAME);
  }

  const Object quit_ = scene["obj_credits_btn_quit"];
  CreditsPages pages_{level};
  bool left_ = false;
};

}  // namespace

std::unique_ptr<Room> MakeCredits(Level& level) { return std::make_unique<Credits>(level); }

}  // namespace game::menu
