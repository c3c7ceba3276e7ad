// The mystery room: chooses a scene or a puzzle to play again, and notes the replays that have been won.
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/replay_book.h"
#include "game/levels/menu/rooms.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/locks.h"

namespace game::menu {
namespace {

// The book's own record lies under this key in the same set of values that NoteWins reads the
// replays from.
constexpr char RECORD[] = "mysteryroom";
constexpr char AMBIENCE[] = "common/audio/aud_hall_env";
constexpr double AMBIENCE_FADE_IN = 1;
constexpr double AMBIENCE_FADE_OUT = 0.5;
constexpr double CROSS_FADE_TIME = 0.3;

std::string Button(std::string_view key) { return Format("obj_mysteryroom_button_{}", key); }

std::string PictureOf(const ReplayBook& book) {
  return "assets/levels/menu/rm_mysteryroom/layers/screens/miniback_" + book.Room();
}

class MysteryRoom : public MenuRoom<> {
 public:
  explicit MysteryRoom(Level& level) : MenuRoom(level, "rm_mysteryroom") {}

  void Init() override {
    // The name of a list is also the key of its button, and Select uses it again to find where the
    // chosen mark goes.
    for (const ReplayList list : REPLAY_LISTS)
      BindButton(Button(ToString(list)), [=, this] { Choose(list); });
    BindButton(Button("arrow_left"), [this] { Turn(-1); });
    BindButton(Button("arrow_right"), [this] { Turn(1); });
    BindButton(Button("menu"), [this] { level.room_switcher.GotoRoom("rm_extra"); });
    scene[Button("play")].OnPress([this] { Play(); });
    for (const char* key : {"mg", "ho", "arrow_left", "arrow_right", "play", "menu"})
      ChimeOnHover(Button(key));
    level.system_dialogs.common.AddType("replaytocome", MessageBox::Notice());
    AddDecorations({"obj_mysteryroom_anims"});
  }

  // The book is read afresh at each opening, so that replays won since the last visit are noted
  // before anything is drawn. Select then writes the updated book back, and the two covers follow
  // from it: the plain one shows until all is won, the gold one from then on.
  void PreOpen() override {
    ReplayBook book(Replays().Get(RECORD));
    book.NoteWins(Replays());
    Select(book);
    scene["spr_mysteryroom_over"].SetVisible(!book.AllWon());
    scene["spr_mysteryroom_over_gold"].SetAlpha(book.AllWon() ? 1 : 0);
  }

  void Open() override {
    level.audio.StopAllEnv();
    level.audio.EnvPlay({AMBIENCE}, AMBIENCE_FADE_IN);
    level.locks.Lock(false);
  }

  void PreClose() override {
    level.audio.StopAudio(Channel::ENV, AMBIENCE, AMBIENCE_FADE_OUT);
    level.audio.StopMusEnv();
  }

 private:
  // A reference into the profile, so that an assignment through it changes the stored progress
  // itself.
  Value& Replays() { return level.profile.ProgressSet(ProgressType::SCR); }
  bool Playable() const { return level.game.GetCatalogue().rooms.contains(book_.Room()); }

  void Choose(ReplayList list) {
    // A press on the list already chosen would only fade a picture into itself.
    if (list == book_.List()) return;
    ReplayBook next = book_;
    next.Choose(list);
    CrossFadeTo(next);
  }

  void Turn(int steps) {
    // The turn is made on a copy: book_ keeps the old choice until the cross-fade is over and
    // Select takes the new one.
    ReplayBook next = book_;
    next.Turn(steps);
    CrossFadeTo(next);
  }

  // The clone must be taken before SetRes, as it carries the old picture while screen_ takes the
  // new one at alpha 0. Both fades last 0.3 seconds, and the clone is deleted after its own. The
  // callback holds a copy of `next`, because the caller's book is gone by the time it runs.
  void CrossFadeTo(const ReplayBook& next) {
    const Object old = screen_.Clone("_anm", "obj_mysteryroom_mg");
    screen_.SetRes(PictureOf(next)).SetAlpha(0);
    Locked(Together({InOrder({Fades(old.Name(), 0, CROSS_FADE_TIME), Deletes({old.Name()})}),
                     Fades(screen_.Name(), 1, CROSS_FADE_TIME)}),
           [this, next] { Select(next); });
  }

  // Brings the record, the picture and the labels into line with one book. book_ is set first,
  // since Playable() reads it. PreOpen calls this directly and so shows the picture without a
  // fade.
  void Select(const ReplayBook& book) {
    book_ = book;
    Replays()[RECORD] = book.ToRecord();
    screen_.SetRes(PictureOf(book));
    scene["txt_mysteryroom_title"].SetText("pop_" + GetObjectName(book.Scene()));
    scene["txt_mysteryroom_to_come"].SetVisible(!Playable());
    scene["txt_mysteryroom_button_count"]
        .SetParam(0, std::to_string(book.Place()))
        .SetParam(1, std::to_string(book.Length()));
    scene["spr_mysteryroom_chosen"].SetPos(scene[Button(ToString(book.List()))]->pos);
  }

  void Play() {
    // A room that the catalogue lacks gets the notice instead, and the profile stays untouched.
    if (!Playable()) return level.system_dialogs.common.Show("replaytocome");
    // The chapter is read, changed in two fields and written back, which keeps whatever else it
    // holds. This and the choice of SCR as the current progress must come before
    // StartCurrentStory, which starts whatever story is current.
    Chapter state = level.profile.GetChapter(ProgressType::SCR);
    state.chapter = "levelscr";
    state.currentroom = book_.Room();
    level.profile.SetChapter(ProgressType::SCR, state);
    level.profile.SetCurrentProgress(ProgressType::SCR);
    book_.ForgiveHelp(Replays());
    level.cursor.Show(CURSOR_DEFAULT);
    level.menu_operations.StartCurrentStory();
  }

  const Object screen_ = scene["spr_mysteryroom_screen"];
  ReplayBook book_;
};

}  // namespace

std::unique_ptr<Room> MakeMysteryRoom(Level& level) { return std::make_unique<MysteryRoom>(level); }

}  // namespace game::menu
