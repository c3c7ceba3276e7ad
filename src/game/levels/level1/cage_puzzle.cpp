#include "game/levels/level1/cage_puzzle.h"

#include <algorithm>
#include <set>

#include "game/rules/remarks.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr char HANDLE[] = "spr_cage_handl";
constexpr char SAVED_PRESSES[] = "save";

constexpr double SLIDE_TIME = 0.5;
constexpr double JAM_TRAVEL = 7;
constexpr double JAM_BEAT = 0.12;
constexpr int JAM_COUNT = 3;
constexpr Color JAMMED_TINT{1, 0.35, 0.3};
constexpr double HANDLE_TRAVEL = 186;
constexpr Color PRESSED_TINT{0.45, 0.45, 0.45};

// A bar's home is its parent's origin.
struct Bar {
  int number;
  int button;
  Vec2 retracted;

  std::string Name() const { return Format("spr_cage_metall{}", number); }
};

constexpr Bar BARS[] = {{1, 6, {0, -110}}, {2, 4, {0, -60}},  {3, 1, {-118, 0}}, {4, 1, {0, 80}},
                        {5, 5, {0, -170}}, {6, 4, {-250, 0}}, {7, 2, {-125, 0}}, {8, 3, {0, -110}},
                        {9, 6, {0, -110}}, {10, 7, {315, 0}}, {11, 7, {190, 0}}};

// Where two bars cross, the first of each pair lies over the second: the first to draw back is the upper.
constexpr std::pair<int, int> LIES_ACROSS[] = {{3, 5},  {5, 6},  {5, 10}, {6, 8}, {10, 8},
                                               {10, 1}, {10, 9}, {8, 7},  {7, 1}};
constexpr double LIFT = 1.18;  // a bar that holds another shows itself so much larger while that one jams
constexpr double HOVER_LIFT = 1.1;  // and a little larger while the pointer rests on that one's button
constexpr Color ASIDE_TINT{0.42, 0.42, 0.48};  // the bars that neither are that button's nor lie across them

// The buttons whose two bars are joined by a yoke, which goes into the button with them.
constexpr int YOKED[] = {6, 7};

std::string ButtonName(int button) { return Format("spr_cage_detail{}", button); }
std::string YokeName(int button) { return Format("spr_cage_yoke{}", button); }
bool Yoked(int button) { return std::ranges::count(YOKED, button) > 0; }

Keys Slide(Vec2 from, Vec2 to) { return {{0, SMOOTH, from}, {SLIDE_TIME, SMOOTH, to}}; }

}  // namespace

void CagePuzzle::InitPuzzle() {
  // Pointed at, a button raises the bars that still lie across its own and dims the rest, so that what holds
  // a bar is seen before it is tried.
  for (int button = 1; button <= CageLock::BUTTONS; ++button) {
    OnPress(ButtonName(button), [this, button] { Press(button); });
    const auto hover = [this, button](CursorId cursor, bool pointed) {
      return [=, this] {
        level.cursor.SetCursor(cursor);
        Point(button, pointed);
      };
    };
    scene[ButtonName(button)].OnHover(hover(CURSOR_HAND, true), hover(CURSOR_DEFAULT, false));
  }
  OnPress(HANDLE, [this] { PullHandle(); });
}

void CagePuzzle::Restore() {
  lock_ = CageLock::Read(Record().Get(SAVED_PRESSES));
  Store();
  Show();
}

void CagePuzzle::Store() { EditRecord()[SAVED_PRESSES] = lock_.Write(); }

void CagePuzzle::Show() const {
  for (int button = 1; button <= CageLock::BUTTONS; ++button) {
    const bool pressed = lock_.IsPressed(button);
    scene[ButtonName(button)].SetInput(!pressed).SetTint(pressed ? PRESSED_TINT : engine::WHITE);
  }
  for (const Bar& bar : BARS) scene[bar.Name()].SetAlpha(lock_.IsPressed(bar.button) ? 0 : 1);
  for (const int button : YOKED) scene[YokeName(button)].SetAlpha(lock_.IsPressed(button) ? 0 : 1);
  scene[HANDLE].SetInput(lock_.Released());
  scene["spr_cage_handl_light"].SetVisible(lock_.Released());
}

void CagePuzzle::Press(int button) {
  const bool accepted = lock_.Press(button);
  if (accepted) level.remarks.Withdraw("bbt_cage_jammed");
  Locked(accepted ? Retracts(button) : Jams(button), [this, accepted] {
    accepted ? Store() : SpringBack();
    Tutor(TutorialPage::SKIP_AND_RESET);
  });
}

Action CagePuzzle::Retracts(int button) const {
  std::vector<Action> slides{Sounds("aud_stem_retracts")};
  for (const Bar& bar : BARS) {
    if (bar.button == button) slides.push_back(Animates(bar.Name(), Track::POS, Slide({}, bar.retracted)));
  }
  if (Yoked(button)) slides.push_back(Fades(YokeName(button), 0, SLIDE_TIME, SMOOTH));
  return InOrder({Together(slides), Does([this] { Show(); })});
}

// The bars that cannot come glow red as they strain, so that a jam does not pass for a press that missed,
// and each bar still lying across one of them rises towards the eye, so that what holds them is seen.
Action CagePuzzle::Jams(int button) const {
  const auto tug = [](double travel) { return std::clamp(travel, -JAM_TRAVEL, JAM_TRAVEL); };
  std::vector<Action> tugs{Sounds("aud_xx_lock_part"), Does([this] { Remark("bbt_cage_jammed"); })};
  for (const Bar& bar : BARS) {
    if (bar.button != button) continue;
    tugs.push_back(Shakes(bar.Name(), {tug(bar.retracted.x), tug(bar.retracted.y)}, JAM_BEAT, JAM_COUNT));
    tugs.push_back(Animates(bar.Name(), Track::TINT,
                            {{0, SMOOTH, engine::WHITE},
                             {JAM_BEAT, SMOOTH, JAMMED_TINT},
                             {JAM_BEAT * JAM_COUNT * 2, SMOOTH, JAMMED_TINT},
                             {JAM_BEAT * (JAM_COUNT * 2 + 2), SMOOTH, engine::WHITE}}));
  }
  // A bar that lies across both of a button's bars rises once: a second animation of it would replace the
  // first, which would then never end.
  std::set<int> rising;
  for (const auto& [upper, lower] : LIES_ACROSS) {
    if (BARS[lower - 1].button == button && !lock_.IsPressed(BARS[upper - 1].button)) rising.insert(upper);
  }
  for (const int upper : rising) {
    tugs.push_back(Animates(BARS[upper - 1].Name(), Track::SCALE,
                            {{0, LINEAR, 1.0},
                             {JAM_BEAT * 2, SMOOTH, LIFT},
                             {JAM_BEAT * JAM_COUNT * 2, LINEAR, LIFT},
                             {JAM_BEAT * (JAM_COUNT * 2 + 2), SMOOTH, 1.0}}));
  }
  return Together(tugs);
}

// At once, and with no animation of its own: a jam's rise and glow, which the lock waits for, are never cut
// short, and a bar in a jam is left to it.
void CagePuzzle::Point(int button, bool pointed) const {
  std::set<int> lit;  // the buttons with a bar shown
  for (const Bar& bar : BARS) {
    const bool across = std::ranges::any_of(LIES_ACROSS, [&](const auto& pair) {
      return pair.first == bar.number && BARS[pair.second - 1].button == button;
    });
    const bool shown = !pointed || bar.button == button || across;
    if (shown) lit.insert(bar.button);
    const Object sprite = scene[bar.Name()];
    if (sprite.Animating(Track::SCALE) || sprite.Animating(Track::TINT)) continue;
    sprite.SetScale(pointed && across ? HOVER_LIFT : 1).SetTint(shown ? engine::WHITE : ASIDE_TINT);
  }
  // A yoke is as bright as the brighter of its bars.
  for (const int yoked : YOKED)
    scene[YokeName(yoked)].SetTint(lit.contains(yoked) ? engine::WHITE : ASIDE_TINT);
}

void CagePuzzle::SpringBack() {
  if (lock_.Pressed().empty()) return;
  std::vector<Action> slides{Sounds("aud_stem_extends")};
  for (const Bar& bar : BARS) {
    if (lock_.IsPressed(bar.button))
      slides.push_back(Animates(bar.Name(), Track::POS, Slide(bar.retracted, {})));
  }
  for (const int button : YOKED) {
    if (lock_.IsPressed(button)) slides.push_back(Fades(YokeName(button), 1, SLIDE_TIME, SMOOTH));
  }
  lock_ = {};
  Store();
  Show();
  Locked(Together(slides));
}

// Plays the missing presses, and stores none of them.
void CagePuzzle::Skip(const std::string& event) {
  level.tutorial.TutorialSetShown(TutorialPage::SKIP_AND_RESET);
  const auto button = lock_.Next();
  if (!button) return PullHandle();
  lock_.Press(*button);
  Locked(Retracts(*button), [this, event] { Skip(event); });
}

void CagePuzzle::PullHandle() {
  Win(InOrder({Sounds("aud_clk_final_lock_part"), MovesTo(HANDLE, {HANDLE_TRAVEL, 0}, SLIDE_TIME, SMOOTH),
               OpensDoor()}));
}

Action CagePuzzle::OpensDoor() const {
  return InOrder({Sounds("aud_win_zz_cage"), Fades("obj_cage_mg", 0, SLIDE_TIME, SMOOTH),
                  Deletes({"anm_cage_pet"}),
                  Together({Fades("spr_cage_door", 0, SLIDE_TIME, SMOOTH),
                            Fades("spr_cage_door_open", 1, SLIDE_TIME, SMOOTH), Plays("anm_cage_emote")})});
}

void CagePuzzle::ShowWon() {
  Delete({"spr_cage_door", "obj_cage_mg", "anm_cage_pet", "anm_cage_emote"});
  Reveal({"spr_cage_door_open"});
  Enable({"spr_cage_dragonsymbol2", "anm_cage_pet2"});
}

}  // namespace game::level1
