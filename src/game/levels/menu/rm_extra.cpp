// The extras: pictures and music to keep, the way into the bonus chapter, and the doors to the other bonus
// rooms.
#include <array>
#include <optional>

#include "game/interface/dialogs/game_mode_dialog.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/rooms.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game::menu {
namespace {

using engine::Device;

// Runs a room of five tabs that share one picture window, one text plate and one set of buttons. A
// pointer to the shown tab decides what the buttons do and what is drawn, and each tab remembers
// its own page. Pressing a tab stops the music, moves the pointer and redraws everything; turning
// a page redraws only the picture and the counter. On the music tab a page is a track, so turning
// it also plays it. Saving asks first and then exports the current page.
constexpr char LAYERS[] = "assets/levels/menu/rm_extra/layers";
constexpr char AMBIENCE[] = "common/audio/aud_bonus_env";
constexpr double AMBIENCE_FADE_TIME = 0.5;
constexpr double TRACK_FADE_TIME = 0.2;
constexpr double PAGE_FADE_TIME = 0.4;

// Tracks are numbered from 1 in the scene, so track 3 is TRACKS[2]. A new entry also needs its own
// music, play and stop objects there.
constexpr std::array TRACKS{"common/audio/aud_main_theme_mus", "common/audio/aud_ho_mus",
                            "common/audio/mus_env/aud_track4_mus_env",
                            "common/audio/mus_env/aud_track5_mus_env"};

constexpr const char* LABELS[] = {"wallpapers",   "conceptart",     "music", "achievements", "bonus_chapter",
                                  "collectibles", "collectibles_2", "save",  "secretroom",   "screensaver"};
// A language that is not listed keeps the font size it already has.
constexpr std::pair<const char*, double> LABEL_SIZES[] = {{"ru", 20}, {"fr", 20}, {"ja", 20}, {"de", 18}};

enum class Tab { WALLPAPERS, CONCEPT_ART, MUSIC, BONUS_CHAPTER, SCREENSAVER };

// The word names the tab's button, and for the two picture galleries their folder as well. Pages
// count from 1.
struct Screen {
  Tab tab;
  const char* word;
  int pages = 0;  // only a gallery has any
  int page = 1;
};

class Extras : public MenuRoom<> {
 public:
  explicit Extras(Level& level) : MenuRoom(level, "rm_extra") {}

  void Init() override {
    FitLabels();
    BindButtons();
    AddMessageBoxes();
    AddDecorations({"anm_extra_back"});
  }

  // The tab and page of the last visit are still set, so coming back to the music tab starts its
  // track again.
  void PreOpen() override {
    level.audio.PlayAudio(Channel::ENV, AMBIENCE, true);
    Button("screensaver").SetEnabled(level.engine.facts.device == Device::PC);
    ShowTab();
  }

  void Close() override {
    level.audio.StopAudio(Channel::ENV, AMBIENCE, AMBIENCE_FADE_TIME);
    StopTrack();
  }

 private:
  Object Button(std::string_view key) const { return scene[Format("btn_extra_{}", key)]; }
  bool On(Tab tab) const { return shown_->tab == tab; }

  void FitLabels() {
    for (const auto& [language, size] : LABEL_SIZES) {
      if (level.handheld.Language() != language) continue;
      for (const char* label : LABELS) SetFontSize(Format("txt_extra_{}", label), size);
    }
  }

  void BindButtons() {
    const auto bind = [this](std::string_view key, Callback action) {
      ChimeOnHover(Button(key).OnPress(std::move(action)).Name());
    };
    // The handler keeps a reference into screens_, a member array whose elements stay in place as
    // long as the room does.
    for (Screen& screen : screens_) bind(screen.word, [this, &screen] { SwitchTo(screen); });
    for (int n = 1; n <= std::ssize(TRACKS); ++n) bind(Format("music_{}", n), [=, this] { PressTrack(n); });
    bind("change_lft", [this] { TurnPage(-1); });
    bind("change_rgt", [this] { TurnPage(1); });
    // The tab is looked at when the button is pressed, not when it is bound, so one button can ask
    // different questions.
    bind("save", [this] { Ask(On(Tab::MUSIC) ? "savemusic" : "saveart"); });
    bind("set", [this] { Ask(On(Tab::SCREENSAVER) ? "setscreensaver" : "setwallpaper"); });
    bind("play", [this] { EnterBonusChapter(); });
    bind("secretroom", [this] { EnterMysteryRoom(); });
    bind("achievements", [this] { Visit("rm_achievements"); });
    bind("collectibles", [this] { Visit("rm_collectibles"); });
    bind("collectibles_2", [this] { Visit("rm_collectibles2"); });
    Button("mainmenu").OnPress([this] { Visit("rm_menu"); });
  }

  void AddMessageBoxes() {
    MessageBox& box = level.system_dialogs.common;
    const auto add_offer = [&box](const char* type, Callback action) {
      box.AddType(type, {.left = MessageBox::Button{"ok", action}, .right = MessageBox::Button{"no", {}}});
    };
    // The accepted offers share one action, because Export picks the file by the tab that is
    // shown.
    for (const char* type : {"savemusic", "saveart", "setwallpaper"}) add_offer(type, [this] { Save(); });
    add_offer("setscreensaver", [this] { InstallScreensaver(); });
    for (const char* type :
         {"unlockextra", "unlocksecret", "bonustocome", "exported", "exportfailed", "installfailed"}) {
      box.AddType(type, MessageBox::Notice());
    }
  }

  void SwitchTo(Screen& screen) {
    // Pressing the tab already shown changes nothing, so a playing track goes on.
    if (&screen == shown_) return;
    StopTrack();
    shown_ = &screen;
    ShowTab();
    PlayClick();
  }

  void ShowTab() {
    const bool gallery = shown_->pages > 0;
    const bool music = On(Tab::MUSIC);
    Button("change_lft").SetEnabled(gallery);
    Button("change_rgt").SetEnabled(gallery);
    // The galleries use this plate as a page counter, so it is visible there but takes a press
    // only on the bonus chapter's tab.
    Button("play").SetVisible(!On(Tab::SCREENSAVER)).SetInput(On(Tab::BONUS_CHAPTER));
    scene["spr_extra_play"].SetVisible(!gallery);  // a counter should not look like a button
    Button("save").SetEnabled(gallery && !(music && level.engine.facts.device == Device::IOS));
    Button("set").SetEnabled(On(Tab::SCREENSAVER));
    scene["obj_extra_music_list"].SetEnabled(music);
    scene["spr_extra_chosen"].SetPos(Button(shown_->word)->pos);
    // A page turn that was cut short may have left the picture faded, so the fade is stopped
    // before full alpha is set.
    window_.Stop(Track::ALPHA).SetAlpha(1).SetVisible(!music);
    music ? PlayTrack(shown_->page) : ShowPage();
  }

  // A gallery's plate reads like 3/12. The music tab leaves the window's picture alone, since
  // ShowTab has hidden it.
  void ShowPage() {
    const Object plate = scene["txt_extra_play"];
    if (shown_->pages > 0) {
      plate.SetRawText(Format("{}/{}", shown_->page, shown_->pages));
      if (!On(Tab::MUSIC)) window_.SetRes(Format("{}/{}/mini/{}", LAYERS, shown_->word, shown_->page));
    } else {
      plate.SetText("str_extra_play");
      window_.SetRes(Format("{}/{}", LAYERS, On(Tab::SCREENSAVER) ? "screensaver_back" : "picture_1"));
    }
  }

  void TurnPage(int step) {
    // Adding the page count keeps the remainder from going negative: with 12 pages, a step back
    // from 1 gives (0 - 1 + 12) % 12 + 1 = 12, and a step on from 12 gives 1. The count must not
    // be zero, which holds because the arrows are enabled only for galleries.
    const int page = (shown_->page - 1 + step + shown_->pages) % shown_->pages + 1;
    if (On(Tab::MUSIC)) return PlayTrack(page);
    // The page changes between the two fades, while the picture cannot be seen.
    Locked(InOrder({Fades(window_.Name(), 0, PAGE_FADE_TIME), Sets([this, page] {
                      shown_->page = page;
                      ShowPage();
                    }),
                    Fades(window_.Name(), 1, PAGE_FADE_TIME)}));
  }

  // When nothing plays, the empty value equals no track, so the press starts one.
  void PressTrack(int track) { playing_ == track ? StopTrack() : PlayTrack(track); }

  // The old track must be stopped before playing_ changes, because StopTrack finds by it which
  // sound to stop and which row to unmark.
  void PlayTrack(int track) {
    StopTrack();
    shown_->page = track;
    playing_ = track;
    level.audio.PlayAudio(Channel::MUS, TRACKS[track - 1], true);
    MarkTrack(track, true);
    ShowPage();
  }

  // Does nothing when no track plays, so it can be called from any tab. The page is kept, and a
  // stopped track can still be saved.
  void StopTrack() {
    if (!playing_) return;
    level.audio.StopAudio(Channel::MUS, TRACKS[*playing_ - 1], TRACK_FADE_TIME);
    MarkTrack(*playing_, false);
    playing_.reset();
  }

  // All rows share one light. Unmarking the old row puts it out, so that has to come before the
  // new row is marked.
  void MarkTrack(int track, bool playing) {
    scene[Format("spr_extra_play_{}", track)].SetAlpha(playing ? 0 : 1);
    scene[Format("spr_extra_stop_{}", track)].SetAlpha(playing ? 1 : 0);
    scene["spr_extra_music_choise_light"]
        .SetAlpha(playing ? 1 : 0)
        .SetY(Button(Format("music_{}", track))->pos.y);
  }

  void Ask(const std::string& type) {
    PlayClick();
    level.system_dialogs.common.Show(type);
  }

  void Save() {
    level.system_dialogs.common.Show(Export() == engine::ExportResult::DONE ? "exported" : "exportfailed");
  }

  // Page 3 of the concept art is exported from conceptart/3_art, not from the mini picture in the
  // window. Whatever is neither music nor concept art counts as a wallpaper.
  engine::ExportResult Export() const {
    engine::Documents& documents = level.engine.documents;
    const int page = shown_->page;
    if (On(Tab::MUSIC)) {
      return documents.ExportSound(Format("assets/levels/{}", TRACKS[page - 1]),
                                   Format("Soundtrack {}", page));
    }
    if (On(Tab::CONCEPT_ART)) {
      return documents.ExportPicture(Format("{}/conceptart/{}_art", LAYERS, page),
                                     Format("Concept art {}", page));
    }
    return documents.ExportPicture(Format("{}/wallpapers/{}", LAYERS, page), Format("Wallpaper {}", page));
  }

  void InstallScreensaver() {
    if (!level.handheld.InstallScreensaver(Format("{}/screensaver/corvessa.scr", LAYERS))) {
      level.system_dialogs.common.Show("installfailed");
    }
  }

  // A bonus chapter already begun is let in even if the main story is not marked as won.
  void EnterBonusChapter() {
    const Chapter bonus = level.profile.GetChapter(ProgressType::EXT);
    MessageBox& box = level.system_dialogs.common;
    if (!bonus.gamestart && !level.profile.GetChapter(ProgressType::STD).gamewin)
      return box.Show("unlockextra");
    if (!level.kernel.HasLevel(bonus.chapter)) return box.Show("bonustocome");
    // Set only after both refusals, so that a player who is turned away keeps the current story.
    level.profile.SetCurrentProgress(ProgressType::EXT);
    // The credits clear gamestart when they mark a win, so a won chapter passes on to the next
    // case.
    if (bonus.gamestart) {
      level.cursor.Show(CURSOR_DEFAULT);
      level.menu_operations.StartCurrentStory();
    } else if (bonus.gamewin) {
      box.Show("finishext");
    } else {
      level.system_dialogs.gamemode.Show(GameModeDialog::Row::NEWGAME);
    }
  }

  void EnterMysteryRoom() {
    if (!level.profile.GetChapter(ProgressType::EXT).gamewin)
      return level.system_dialogs.common.Show("unlocksecret");
    Visit("rm_mysteryroom");
  }

  void Visit(const std::string& room) {
    PlayClick();
    level.room_switcher.GotoRoom(room);
  }

  const Object window_ = scene["spr_extra_window_picture"];
  std::array<Screen, 5> screens_{{{Tab::WALLPAPERS, "wallpapers", 12},
                                  {Tab::CONCEPT_ART, "conceptart", 10},
                                  {Tab::MUSIC, "music", TRACKS.size()},
                                  {Tab::BONUS_CHAPTER, "bonus_chapter"},
                                  {Tab::SCREENSAVER, "screensaver"}}};
  // Points into this object's own array, so a copy of the room would still point at the first
  // one's tabs.
  Screen* shown_ = &screens_.front();
  // Counts from 1 like the pages, and is kept apart from them because a page stays chosen when its
  // track stops.
  std::optional<int> playing_;
};

}  // namespace

std::unique_ptr<Room> MakeExtra(Level& level) { return std::make_unique<Extras>(level); }

}  // namespace game::menu
