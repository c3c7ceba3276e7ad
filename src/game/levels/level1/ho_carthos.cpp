// The old carriage: six couples of things lie under twelve covers, which are lifted two at a time.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/strings.h"
#include "game/interface/int_taskpanel.h"
#include "game/levels/common/cursor.h"
#include "game/levels/common/effects.h"
#include "game/levels/common/puzzle/hidden_object_scene.h"
#include "game/levels/level1/rooms.h"
#include "game/shared/interface/interface.h"

namespace game::level1 {
namespace {

constexpr double FADE = 0.3;
constexpr double SLIDE_TIME = 0.4;
constexpr double SLIDE_LOCK = 1;  // from the start of a slide to the next press
constexpr double MATCH_SHOWN = 0.5;
constexpr double MISS_SHOWN = 1;

enum class Moves { COVER, OBJECT };

struct Half {
  const char* pair;
  int number;
  Vec2 closed;
  Vec2 open;
  Moves moves = Moves::COVER;

  std::string Name() const { return Format("{}_{}", pair, number); }
};

// The halves of a couple stand side by side.
constexpr std::array<Half, 12> HALVES{{
    {"blade", 1, {586, 433}, {586, 531}},
    {"blade", 2, {114, 432}, {-14, 304}},
    {"cup", 1, {704, 44}, {704, -98}},
    {"cup", 2, {253, 509}, {294, 468}},
    {"horseshoe", 1, {219, 76}, {297, 115}},
    {"horseshoe", 2, {887, 244}, {819, 235}},
    {"letter", 1, {616, 123}, {629, 202}},
    {"letter", 2, {239, 370}, {182, 399}, Moves::OBJECT},
    {"rake", 1, {872, 72}, {884, -95}},
    {"rake", 2, {269, 320}, {347, 318}},
    {"spoon", 1, {682, 326}, {678, 248}, Moves::OBJECT},
    {"spoon", 2, {409, 170}, {483, 118}},
}};

const Half& Partner(const Half& half) { return half.number == 1 ? *(&half + 1) : *(&half - 1); }

// The first pick that a record holds open, if any.
const Half* ReadFirstPick(const Value& record) {
  const Value::List& picks = record.Get("name_task_objects").Items();
  if (picks.empty() || picks.back().Items().size() != 1) return nullptr;
  const auto half = std::ranges::find(HALVES, picks.back().At(0).Text().value_or(""), &Half::Name);
  return half == HALVES.end() ? nullptr : &*half;
}

class CartHos : public HiddenObjectScene {
 public:
  CartHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level1", .word = "carthos", .host = "summercastle"},
                           .reward = "file",
                           .own_panel = true},
                          variant) {}

  void Close() override {
    HiddenObjectScene::Close();
    SetFindSound(true);
  }

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void StartOver() override { Save(); }
  void Restore() override;
  void Enter() override;

  void TaskComplete(const Half& half);
  void PickFirst(const Half& half);
  void Match(const Half& first, const Half& second);
  void Miss(const Half& first, const Half& second);
  void Uncover(const Half& half);
  Action CoversBoth(const Half& first, const Half& second, double delay);
  void JoinSilhouettes(const Half& half);
  void TaskPanelUpdate();
  void Save();

  void SetFindSound(bool on) {
    if (auto* panel = level.interface.Find<TaskPanel>()) panel->sound_play = on;
  }
  bool IsMatched(const Half& half) const { return IsFound(half.Name()) && IsFound(Partner(half).Name()); }
  int CouplesLeft() const {
    return static_cast<int>(std::ranges::count_if(HALVES, [this](auto& half) { return !IsMatched(half); }) /
                            2);
  }
  Object Cover(const Half& half) const { return Obj("spr_carthos_overlap_{}", half.Name()); }
  Object Mover(const Half& half) const {
    return half.moves == Moves::COVER ? Cover(half) : scene[TaskObject(half.Name())];
  }
  // Side 1 of the panel shows the first pick, and side 2 the second.
  Object Silhouette(const Half& half, int side) const {
    return Obj("spr_carthos_silhouette_{}_{}", half.pair, side);
  }
  Object Counter() const { return Obj("txt_carthos_taskpanel"); }

  const Half* first_pick_ = nullptr;
};

void CartHos::InitPuzzle() {
  for (const Half& half : HALVES) {
    Cover(half).SetInput(true).OnPress([this, &half] { TaskComplete(half); });
    level.cursor.SetOnHover(Cover(half), CURSOR_HAND);
  }
}

HoTasks CartHos::Tasks() const {
  HoTasks tasks;
  for (const Half& half : HALVES) {
    tasks.push_back({.name = half.Name(), .hint = {{{Cover(half).Name(), Cover(Partner(half)).Name()}}}});
  }
  return tasks;
}

// Every field follows from the finds and the open pick, so the panel and the hint cannot disagree.
void CartHos::Save() {
  Value::List couples;
  Value::List halves;
  for (const Half& half : HALVES) {
    if (half.number != 1 || !IsMatched(half)) continue;
    couples.push_back(Value::List{half.pair, half.pair});
    halves.push_back(Value::List{half.Name(), Partner(half).Name()});
  }
  if (first_pick_) {
    couples.push_back(Value::List{Value(first_pick_->pair)});
    halves.push_back(Value::List{Value(first_pick_->Name())});
  }
  Value& record = EditRecord();
  record["couples"] = std::move(couples);
  record["name_task_objects"] = std::move(halves);
  record["couples_count"] = CouplesLeft();
  record["choose"] = first_pick_ ? first_pick_->pair : "";
  record["choose_clk"] = first_pick_ ? first_pick_->Name() : "";
}

void CartHos::Restore() {
  first_pick_ = ReadFirstPick(Record());
  if (first_pick_ && IsMatched(*first_pick_)) first_pick_ = nullptr;
  Save();

  for (const Half& half : HALVES) {
    Cover(half).SetInput(!IsMatched(half) && &half != first_pick_);
    if (IsMatched(half)) Obj("pfx_carthos_{}", half.Name()).Delete();
  }
  if (!first_pick_) return;
  Mover(*first_pick_).SetPos(first_pick_->open);
  Silhouette(*first_pick_, 1).SetAlpha(1);
  Counter().SetScale(0);
}

void CartHos::Enter() {
  SetFindSound(false);  // a couple chimes once, not twice
  TaskPanelUpdate();
}

void CartHos::TaskComplete(const Half& half) {
  Uncover(half);
  if (const Half* first = std::exchange(first_pick_, nullptr)) {
    Silhouette(half, 2).FadeTo(1, FADE);
    first == &Partner(half) ? Match(*first, half) : Miss(*first, half);
  } else {
    PickFirst(half);
  }
  Save();
}

void CartHos::PickFirst(const Half& half) {
  first_pick_ = &half;
  Counter().ScaleTo(0, FADE);
  Silhouette(half, 1).FadeTo(1, FADE);
  Locked(Waits(SLIDE_LOCK));
}

void CartHos::Match(const Half& first, const Half& second) {
  for (const Half* half : {&first, &second}) {
    Find(half->Name(), TaskObject(half->Name()));
    Obj("pfx_carthos_{}", half->Name()).Delete();
  }
  Sfx("aud_hide_sfx");
  const Action show = Together({InOrder({Waits(FADE), Does([this, &first] { JoinSilhouettes(first); })}),
                                CoversBoth(first, second, MATCH_SHOWN)});
  // From the last find on, the lock is the win's.
  Won() ? show({}) : Locked(show);
}

void CartHos::Miss(const Half& first, const Half& second) {
  const auto clear_panel = [this, &first, &second] {
    Counter().ScaleTo(1, FADE);
    Silhouette(first, 1).FadeTo(0, FADE);
    Silhouette(second, 2).FadeTo(0, FADE);
  };
  Locked(Together({InOrder({Waits(2 * FADE), Does(clear_panel)}), CoversBoth(first, second, MISS_SHOWN)}),
         [this, &first, &second] {
           for (const Half* half : {&first, &second}) Cover(*half).SetInput(true);
         });
}

void CartHos::Uncover(const Half& half) {
  Cover(half).SetInput(false);
  Mover(half).MoveTo(half.open, SLIDE_TIME, SMOOTH);
  Sfx("aud_uncover_ho");
}

Action CartHos::CoversBoth(const Half& first, const Half& second, double delay) {
  const auto slide_back = [this, &first, &second] {
    for (const Half* half : {&first, &second}) Mover(*half).MoveTo(half->closed, SLIDE_TIME, SMOOTH);
  };
  return InOrder({Waits(delay), Does(slide_back), Sounds("aud_cover_ho"), Waits(SLIDE_LOCK)});
}

// The two silhouettes dissolve, and meet in the middle of the panel as they do.
void CartHos::JoinSilhouettes(const Half& half) {
  for (const int side : {1, 2}) {
    const Object silhouette = Silhouette(half, side).Stop(Track::ALPHA).SetAlpha(0);
    level.effects.PlayEffectHO(silhouette.Name());
    scene[silhouette.Name() + "_effect"].AnimateBy(Track::POS_X,
                                                   {{0, LINEAR, 0}, {FADE, LINEAR, -silhouette->pos.x}});
  }
  CouplesLeft() > 0 ? Counter().ScaleTo(1, FADE) : Obj("spr_carthos_obj").FadeTo(1, FADE);
  TaskPanelUpdate();
}

void CartHos::TaskPanelUpdate() {
  Counter()
      .SetParam(3, level.engine.strings.Get("str_taskpanel_couple_ho"))
      .SetParam(4, Format("{}", CouplesLeft()));
  if (CouplesLeft() > 0) return;
  Counter().SetAlpha(0);
  Reveal({Own("spr_carthos_silhouette_cageamulet")});
  Obj("spr_carthos_cageamulet").SetInput(true);
}

}  // namespace

std::unique_ptr<Room> MakeCartHos(Level& level, Variant variant) {
  return std::make_unique<CartHos>(level, variant);
}

}  // namespace game::level1
