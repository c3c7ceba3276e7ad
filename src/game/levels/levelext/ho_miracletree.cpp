// The miracle tree in the ghost forest: six couples of things hide behind its branches. A press swings a
// thing's branches aside, and the thing rises out of the leaves in a glow; two things are shown at a time,
// and a couple stays found while any other two are covered again. Only a swing holds the input: while a
// couple found or two that missed go back, the next leaves may already be pressed. The horn is the reward.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "game/kernel/progress.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/couples.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/rules/ho_frame.h"

namespace game::levelext {
namespace {

constexpr int COUPLES = 6;
constexpr int HALVES = 2 * COUPLES;

constexpr double SWING = 1;        // a branch swings aside
constexpr double SHOWN_DEPTH = 1;  // an uncovered thing stands over every bough
// The leaves of a couple found turn to autumn, so that the boughs still to try stand out from those done.
constexpr Color AUTUMN{1.0, 0.72, 0.3};
constexpr double CLOSE = 1;        // and back
constexpr double SHOWN_MATCH = 1;  // a couple found shows a moment before its branches close
constexpr double SHOWN_MISS = 1;   // and so do two that missed, unless another press comes first
constexpr double RISEN = 1.3;      // the scale of a thing shown
constexpr double RISE = 0.3;       // how long it takes to rise, and to sink back
constexpr double GLOW = 1;         // the light behind a thing shown

// A branch, named by the half it covers, and the angle to which a half swings it.
struct Swing {
  int branch;
  double angle;
};

// Each half swings its own branch; two of them also push aside a branch of another half. The low ones swing
// up and aside, clear of the task panel and the buttons below them.
const std::array<std::vector<Swing>, HALVES> SWINGS{{
    {{0, 1.71}},
    {{1, 1.4}},
    {{2, 0.9}},
    {{3, -1.19}},
    {{4, -0.74}, {1, 0.51}},
    {{5, -0.87}, {11, 0.44}},
    {{6, 0.9}},
    {{7, 0.86}},
    {{8, 1.21}},
    {{9, -1.09}},
    {{10, -1.3}},
    {{11, 1.2}},
}};

// "1_2" for the second half of the first couple.
std::string HalfName(int half) { return Format("{}_{}", half / 2 + 1, half % 2 + 1); }
std::string Task(int half) { return "obj_" + HalfName(half); }

std::optional<int> HalfOf(const std::string& task) {
  for (int half = 0; half < HALVES; ++half) {
    if (Task(half) == task) return half;
  }
  return std::nullopt;
}

class MiracleTree : public HiddenObjectScene {
 public:
  MiracleTree(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "levelext",
                                      .word = "miracletree",
                                      .host = "ghostforest",
                                      .ambience = "aud_ghostforest_env"},
                           .reward = "horn4",
                           .own_panel = true},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void StartOver() override;
  void MendFinds() override;
  void Restore() override {
    ShowCount();
    ShowMade();
  }
  void Enter() override;
  // The horn that the won tree gives is a find of the story's own.
  void Reward() override { level.progress.SetEventDone("get_horn4"); }

  void ClkObj(int half);
  void Swung(int half);
  void CloseBranches(int half, int first, double shown);
  // Two that missed go back at once, if they still stand shown.
  void CoverMissed();
  // With a half open, only its mate's hint area points; without, all do.
  void SetHint(std::optional<int> open = std::nullopt) const;
  void ShowCount() const;
  void ShowMade() const;

  Object Sought(int half) const { return scene[TaskObject(Task(half))]; }
  // A thing and its hint area, under the boughs while it hides and over them while it shows, so that no leaf
  // of a bough swung aside, its own or a neighbour's, lies over it.
  void Uncovered(int half, bool shown) const {
    scene[Sought(half).Parent()].SetDepth(shown ? SHOWN_DEPTH : 0);
    Sought(half).ScaleTo(shown ? RISEN : 1, RISE, SMOOTH);
    Obj("spr_miracletree_glow_{}", HalfName(half)).FadeTo(shown ? GLOW : 0, RISE);
  }
  Object Branch(int half) const { return Obj("spr_miracletree_branch_{}", HalfName(half)); }
  Object HintArea(int half) const { return Obj("obj_miracletree_hint_{}", HalfName(half)); }

  Couples couples_{COUPLES};
  std::optional<std::pair<int, int>> missed_;  // two that missed, while they stand shown
  ActionOwner miss_shown_;                     // the moment that they stand so
};

void MiracleTree::InitPuzzle() {
  for (int half = 0; half < HALVES; ++half) Sought(half).OnPress([this, half] { ClkObj(half); });
}

HoTasks MiracleTree::Tasks() const {
  HoTasks tasks;
  for (int half = 0; half < HALVES; ++half)
    tasks.push_back({.name = Task(half), .hint = {{{HintArea(half).Name()}}}});
  return tasks;
}

void MiracleTree::StartOver() {
  couples_ = Couples(COUPLES);
  ShowCount();
}

// Finds are made a couple at a time, so a lone half in the record is taken back, with its object.
void MiracleTree::MendFinds() {
  std::vector<int> found;
  for (const HoFind& find : level.ho_frame.Found(Word())) {
    if (const auto half = HalfOf(find.task)) found.push_back(*half);
  }
  couples_ = Couples::Read(COUPLES, found);
  const std::vector<int> kept = couples_.Write();
  if (kept == found && found.size() == level.ho_frame.Found(Word()).size()) return;
  Value::List finds;
  for (const int half : kept)
    finds.push_back(Value::Table{{"task", Task(half)}, {"object", Sought(half).Name()}});
  EditRecord()["found"] = std::move(finds);
}

// Whatever was left going back as she left stands back among the leaves: only the half that waits for its
// mate is still shown.
void MiracleTree::Enter() {
  CoverMissed();
  for (int half = 0; half < HALVES; ++half) {
    if (couples_.Open() == half) continue;
    scene[Sought(half).Parent()].SetDepth(0);
    Sought(half).Stop(Track::SCALE).SetScale(1);
    Obj("spr_miracletree_glow_{}", HalfName(half)).Stop(Track::ALPHA).SetAlpha(0);
  }
}

void MiracleTree::ClkObj(int half) {
  if (!couples_.CanTurn(half)) return;
  CoverMissed();
  Lock(true);
  Sfx("aud_clk_weed");
  Sought(half).SetInput(false);
  Callback swung = [this, half] { Swung(half); };
  for (const Swing& swing : SWINGS[half]) {
    const Object branch = Branch(swing.branch);
    branch.Animate(Track::ANGLE, {{0, LINEAR, branch->angle}, {SWING, LINEAR, swing.angle}},
                   std::move(swung));
    swung = {};
  }
}

void MiracleTree::Swung(int half) {
  Uncovered(half, true);
  const Couples::Turn turn = couples_.TurnUp(half);
  if (turn.outcome == Couples::Outcome::FIRST) {
    SetHint(half);
    Lock(false);
    return;
  }
  SetHint();
  const int first = turn.first.value_or(half);
  Sfx("aud_clk_weed1");
  if (turn.outcome == Couples::Outcome::MATCH) {
    const int lower = std::min(first, half);
    for (const int found : {lower, lower + 1}) Find(Task(found), Sought(found).Name());
    ShowCount();
    ShowMade();
    // From the last find on, the lock is the win's.
    if (!Won()) Lock(false);
    return CloseBranches(half, first, SHOWN_MATCH);
  }
  Sought(first).SetInput(true);
  Sought(half).SetInput(true);
  Lock(false);
  missed_ = {first, half};
  miss_shown_.LetGo();
  miss_shown_.Run(InOrder({Waits(SHOWN_MISS, Name()), Does([this] { CoverMissed(); })}));
}

void MiracleTree::CoverMissed() {
  if (!missed_) return;
  miss_shown_.LetGo();
  const auto [first, half] = *std::exchange(missed_, std::nullopt);
  CloseBranches(half, first, 0);
}

// A branch that both halves moved closes once. A branch that a later press swings again goes with that
// press: its new swing takes over from the closing.
void MiracleTree::CloseBranches(int half, int first, double shown) {
  std::vector<int> closing;
  for (const int moved : {half, first}) {
    if (shown == 0) Uncovered(moved, false);
    for (const Swing& swing : SWINGS[moved]) {
      if (std::ranges::find(closing, swing.branch) == closing.end()) closing.push_back(swing.branch);
    }
  }
  if (shown > 0) {
    Run(InOrder({Waits(shown, Name()), Does([this, half, first] {
                   Uncovered(half, false);
                   Uncovered(first, false);
                 })}));
  }
  for (const int branch : closing) {
    const double angle = Branch(branch)->angle;
    Branch(branch).Animate(Track::ANGLE,
                           {{0, LINEAR, angle}, {shown, LINEAR, angle}, {shown + CLOSE, LINEAR, 0.0}});
  }
}

void MiracleTree::SetHint(std::optional<int> open) const {
  for (int half = 0; half < HALVES; ++half) HintArea(half).SetInput(!open || half == Couples::Mate(*open));
}

void MiracleTree::ShowMade() const {
  for (int half = 0; half < HALVES; ++half) {
    if (couples_.Made(half)) Obj("spr_miracletree_leaves_{}", HalfName(half)).SetTint(AUTUMN);
  }
}

void MiracleTree::ShowCount() const {
  Obj("txt_miracletree_tsk").SetParam(0, Format("{}", couples_.MadeCount()));
}

}  // namespace

std::unique_ptr<Room> MakeMiracleTree(Level& level, Variant variant) {
  return std::make_unique<MiracleTree>(level, variant);
}

}  // namespace game::levelext
