// The magic clock in the castle court: five dials, solved one after the other, lay its face bare. With its
// heart put back, it carries the heroine into the past.
#include "game/interface/frame/interface.h"
#include "game/levels/level1/rooms.h"
#include "game/levels/level1/superpuzzle/part.h"
#include "game/puzzle/mini_game.h"
#include "game/rules/achievements.h"
#include "game/services/cursor.h"
#include "game/services/game_mode_rules.h"
#include "game/story/hand_over.h"

namespace game::level1 {
namespace {

struct PartDef {
  const char* word;  // its field in the record, and the end of its group's name
  std::unique_ptr<Part> (*make)(PartHost);
};

// The order of the rows is the order of play, and a row's position gives the part its number. The
// word goes into both the record and the scene: row 2 saves under relations and shows the group
// obj_superpuzzle1_mg_2_relations. Moving or renaming a row therefore affects saved games and
// object names alike.
constexpr PartDef PARTS[] = {{"pairs", MakePairs},
                             {"relations", MakeRelations},
                             {"field", MakeField},
                             {"pentagram", MakePentagram},
                             {"twist", MakeTwist}};
constexpr int LAST_PART = std::size(PARTS);

constexpr char HEART_PLACE[] = "obj_superpuzzle_use_magicwatchpart";
constexpr char PART_SOUND[] = "aud_one_mmg_left";
constexpr double FADE_TIME = 0.3;
constexpr int DIARY_PAGE = 5;

constexpr ButtonPlaces TOP_CORNERS{.info = {{883, -348}, true}, .reset = {{0, -418}}};

// Holds full value until start, then falls to nothing at end. With 1.3 and 1.5 the keys are 1 at
// 0, 1 at 1.3 and 0 at 1.5 seconds.
Keys FadeOutBetween(double start, double end) {
  return {{0, LINEAR, 1}, {start, LINEAR, 1}, {end, LINEAR, 0}};
}

// The record holds the flags under state and one field for each dial. Which dial is in play is not
// kept in a member: Current reads it from the flags each time, so changing the record with
// SetCurrent is enough to move on, and ShowProgress then brings the scene into line.
class SuperPuzzle : public MiniGame {
 public:
  SuperPuzzle(Level& level, Variant variant)
      : MiniGame(level, {.chapter = "level1", .word = "superpuzzle1", .host = "wintercastle"}, variant,
                 TOP_CORNERS) {}

  void Open() override;
  void PreClose() override;
  void Close() override;
  void Reset(const std::string& event) override;
  void Skip(const std::string& event) override;
  std::optional<int> GetCurrentPuzzlepart() override { return Current(); }
  void SkipPuzzle(int part) override;

 private:
  void InitPuzzle() override;
  void StartOver() override;
  void Restore() override;
  void ShowWon() override;
  void AfterWin() override { level.achievements.PassingSuperPuzzleWin(); }
  void InitStory() override;

  void InitDecorations();

  // Parts count from 1.
  int Current() const;
  void SetCurrent(int part);
  Part& GetPart(int part) const { return *parts_[part - 1]; }
  void SavePart(int part) { EditRecord()[PARTS[part - 1].word] = GetPart(part).Save(); }
  void RestartPart(int part);
  void ShowProgress() const;
  void ShowHelp();
  void EndPart(int part);
  void HandOver(int part);
  void OpenFace();
  void Finish();

  Object Group(int part) const { return Obj("obj_superpuzzle1_mg_{}_{}", part, PARTS[part - 1].word); }
  Object DarkLayer(int part) const { return Obj("spr_superpuzzle1_mg{}_darklayer", part); }
  Object PartSign(int part) const { return Obj("anm_superpuzzle1_mg{}_sign", part); }
  Object Flourish(int part) const { return Obj("anm_superpuzzle1_mg{}_win", part); }
  Object HelpButton() const { return Obj("spr_superpuzzle1_btn_help"); }
  Object ForceField() const { return Obj("anm_superpuzzle1_forcefield"); }

  // Filled by InitPuzzle in the order of PARTS, so part n sits at index n - 1 and GetPart must not
  // be called before that. The callbacks given to the parts capture this puzzle, which owns them.
  std::vector<std::unique_ptr<Part>> parts_;
};

void SuperPuzzle::InitPuzzle() {
  level.cursor.SetOnHover(HelpButton().OnPress([this] { ShowHelp(); }), CURSOR_HAND);
  for (int part = 1; part <= LAST_PART; ++part) {
    parts_.push_back(PARTS[part - 1].make({.level = level,
                                           .names = *this,
                                           .moved = [this, part] { SavePart(part); },
                                           .solved = [this, part] { EndPart(part); }}));
  }
  InitDecorations();
}

void SuperPuzzle::InitDecorations() {
  Names decorations{ForceField().Name(), Own("anm_superpuzzle1_snow"), Own("obj_superpuzzle1_anim")};
  // The first pair is spelled out because a list of bare braces would give the compiler no type to
  // deduce. The counts 6, 2 and 4 add twelve lights to the three names above.
  for (const auto& [part, count] : {std::pair{2, 6}, {3, 2}, {5, 4}}) {
    for (int n = 1; n <= count; ++n) decorations.push_back(Own("anm_superpuzzle1_mg{}_light_{}", part, n));
  }
  level.game_mode_rules.AddDecorations(Name(), std::move(decorations));
}

// With its heart put back, the clock carries the heroine into the past.
void SuperPuzzle::InitStory() {
  const auto darken = [this] { scene[Name()].Animate(Track::TINT, FadeOutBetween(0.5, 2)); };
  // Until the last dial is solved, the heart's hollow lies sealed under the middle one.
  Refuse({.places = {HEART_PLACE}, .rule = [this] {
            return Done(WinStep()) ? "bbt_superpuzzle_use_magicwatchpart"
                                   : "bbt_superpuzzle_use_magicwatchpart_sealed";
          }});
  Use({.item = "magicwatchpart",
       .places = {HEART_PLACE},
       .needs = {WinStep()},
       .gate = Home().hint.zz_gate,
       .sound = "aud_use_magicwatchpart_wintercastle",
       .play = InOrder({Plays("anm_superpuzzle1_use_clockpart"), Does(darken),
                        Shows({.video = "vid_superpuzzle1_timetravel",
                               .sound = "aud_timetravel",
                               .stops_ambience = true})}),
       .after = [this] {
         // Qualified, because inside the class the plain name finds the member HandOver, which
         // takes a part number.
         game::HandOver(level, {.room = "rm_summercastle",
                                .diary_page = DIARY_PAGE,
                                .music = "aud_danger1_mus",
                                .remark = "bbt_phrase_after_timetravel",
                                .key_task = "stop_tim"});
       }});
}

// SetCurrent comes first, as ShowProgress reads the current part from the record. All five fields
// are written afresh, so nothing of an earlier game stays behind.
void SuperPuzzle::StartOver() {
  SetCurrent(1);
  for (int part = 1; part <= LAST_PART; ++part) RestartPart(part);
  ShowProgress();
}

void SuperPuzzle::Restore() {
  for (int part = 1; part <= LAST_PART; ++part) {
    // Only the dial in play gets its saved state. The others load an empty value: those before it
    // are done, and those after it are restarted by HandOver when their turn comes.
    GetPart(part).Load(part == Current() ? Record().Get(PARTS[part - 1].word) : Value());
    if (part == Current()) SavePart(part);  // a damaged state is replaced by what is shown
  }
  ShowProgress();
}

void SuperPuzzle::ShowWon() {
  for (int part = 1; part <= LAST_PART; ++part) Delete({Group(part).Name()});
  for (int part = 1; part < LAST_PART; ++part) Delete({PartSign(part).Name()});  // the last part has none
  Delete({ForceField().Name(), HelpButton().Name()});
}

// Once won, the clock has no dial to resume and ShowWon has deleted the groups, so Open and
// PreClose both do nothing. Otherwise they mirror each other: the base opens before the dial
// resumes, and the dial is suspended before the base closes.
void SuperPuzzle::Open() {
  if (Won()) return;
  MiniGame::Open();
  GetPart(Current()).Resume();
}

void SuperPuzzle::PreClose() {
  if (Won()) return;
  GetPart(Current()).Suspend();
  MiniGame::PreClose();
}

// The music of the arrival in the past plays on.
void SuperPuzzle::Close() {
  if (!Done("use_magicwatchpart")) MiniGame::Close();
}

// Restarts the dial in play and leaves the flags alone, so dials already solved stay solved.
void SuperPuzzle::Reset(const std::string& /*event*/) {
  if (Won()) return;
  GetPart(Current()).Suspend();
  RestartPart(Current());
}

void SuperPuzzle::Skip(const std::string& /*event*/) {
  if (Won()) return;
  GetPart(Current()).Suspend();
  std::vector<Action> fades;
  for (int part = 1; part <= LAST_PART; ++part) {
    // Groups of dials whose turn has not come may still be inactive, since HandOver activates them
    // one by one, so each is made active before its fade.
    fades.push_back(Fades(Group(part).SetActive(true).Name(), 0, FADE_TIME));
    PartSign(part).FadeTo(0, FADE_TIME);
  }
  Locked(Together(fades), [this] { Finish(); });
}

// Ends the dial through EndPart, just as solving it does, so the flourish and the handover to the
// next one follow as usual.
void SuperPuzzle::SkipPuzzle(int part) {
  level.interface.Recharge(Recharger::PUZZLE_HELP, 1);
  level.interface.PuzzleHelpHide();
  EndPart(part);
}

// The last part's flag is never set: its end is the win.
int SuperPuzzle::Current() const {
  // Counts the leading flags that are set: with 1, 1, 0, 0, 0 the answer is 3. The bound is tested
  // first, so the answer stays within 1 to 5 and can always index PARTS.
  int part = 1;
  while (part < LAST_PART && Record().Get("state").At(part - 1).IsSet()) ++part;
  return part;
}

void SuperPuzzle::SetCurrent(int part) {
  Value finished;
  // Flags the parts before the given one as finished: 3 gives true, true, false, false, false,
  // which Current reads back as 3.
  for (int other = 1; other <= LAST_PART; ++other) finished.Append(other < part);
  EditRecord()["state"] = finished;
}

// An empty value makes the dial start afresh, and saving at once puts that fresh state in the
// record before any move is made.
void SuperPuzzle::RestartPart(int part) {
  GetPart(part).Load({});
  SavePart(part);
}

// Works from the record alone, so it serves a new game, a restored one and a handover. At part 3
// it disables groups 1 and 2, shows their signs, takes the dark layer off the third and enables
// its group.
void SuperPuzzle::ShowProgress() const {
  for (int part = 1; part < Current(); ++part) {
    Group(part).SetEnabled(false);
    PartSign(part).SetVisible(true).SetActive(true);
  }
  DarkLayer(Current()).Delete();
  Group(Current()).SetEnabled(true);
}

void SuperPuzzle::ShowHelp() {
  level.interface.PuzzleHelpShow(Format("ifo_superpuzzle1_hint_{}", Current()));
  Sfx("aud_click_menu");
  level.tutorial.TutorialSetShown(TutorialPage::PUZZLE_HELP);
}

void SuperPuzzle::EndPart(int part) {
  // Suspended before the flourish starts, so that the finished dial is at rest while it plays.
  GetPart(part).Suspend();
  part == LAST_PART ? OpenFace() : HandOver(part);
}

void SuperPuzzle::HandOver(int part) {
  const Keys fade = FadeOutBetween(1.3, 1.5);
  if (part == 1) Sfx(PART_SOUND);
  Group(part + 1).SetActive(true);
  Group(part).Animate(Track::ALPHA, fade);
  DarkLayer(part + 1).Animate(Track::ALPHA, fade);
  Locked(Plays(Flourish(part).Name()), [this, part] {
    Flourish(part).Delete();
    // The order matters: the next dial's field is fresh before the flags name it as current, and
    // ShowProgress reads those flags, so it comes last. Until the flourish ends, the record still
    // names the solved dial.
    RestartPart(part + 1);
    SetCurrent(part + 1);
    ShowProgress();
  });
}

// The last dial solved, the clock is a puzzle no more: its buttons go at once and the Hint comes back, for
// the heart that it still wants, rather than leaving the corner empty while the face opens.
void SuperPuzzle::OpenFace() {
  level.interface.ShowPuzzleButtons(false);
  for (int part = 1; part < LAST_PART; ++part) PartSign(part).FadeTo(0, FADE_TIME);
  Group(LAST_PART).Animate(Track::ALPHA, FadeOutBetween(1.5, 2.3));
  Locked(Plays(Flourish(LAST_PART).Name()), [this] {
    Flourish(LAST_PART).Delete();
    Finish();
  });
}

// Solving the last dial and skipping the puzzle both end here. The win waits until the help button
// has faded out.
void SuperPuzzle::Finish() {
  Sfx(PART_SOUND);
  Hide({Group(LAST_PART).Name(), ForceField().Name()});
  Locked(Fades(HelpButton().Name(), 0, FADE_TIME), [this] { Win(); });
}

}  // namespace

std::unique_ptr<Room> MakeSuperPuzzle1(Level& level, Variant variant) {
  return std::make_unique<SuperPuzzle>(level, variant);
}

}  // namespace game::level1
