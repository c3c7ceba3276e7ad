// The old carriage: six couples of things lie under twelve covers, which are lifted two at a time.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/strings.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"

namespace game::level1 {
namespace {

constexpr double FADE = 0.3;
constexpr double SLIDE_TIME = 0.4;
constexpr double SLIDE_LOCK = SLIDE_TIME;  // from the start of the slide back to the next press: the slide
constexpr double MATCH_SHOWN = 0.5;
constexpr double MISS_SHOWN = 1;

constexpr int COUPLES = 6;

enum class Moves { COVER, OBJECT };

struct Half {
  const char* pair;
  int number;
  Moves moves = Moves::COVER;

  std::string Name() const { return Format("{}_{}", pair, number); }
};

// The halves of a couple stand side by side.
constexpr std::array<Half, 2 * COUPLES> HALVES{{
    {"blade", 1},
    {"blade", 2},
    {"cup", 1},
    {"cup", 2},
    {"horseshoe", 1},
    {"horseshoe", 2},
    {"letter", 1},
    {"letter", 2, Moves::OBJECT},
    {"rake", 1},
    {"rake", 2},
    {"spoon", 1, Moves::OBJECT},
    {"spoon", 2},
}};

// Where what moves stands, closed and lifted. The closed place is its own in the layout.
struct Slide {
  Vec2 closed;
  Vec2 open;
};

const Half& Partner(const Half& half) { return half.number == 1 ? *(&half + 1) : *(&half - 1); }

// Of each couple in the record, the half that was picked first.
std::vector<const Half*> ReadFirstPicks(const Value& record) {
  std::vector<const Half*> picks;
  for (const Value& couple : record.Get("name_task_objects").Items()) {
    const auto half = std::ranges::find(HALVES, couple.At(0).Text().value_or(""), &Half::Name);
    if (half != HALVES.end()) picks.push_back(&*half);
  }
  return picks;
}

class CartHos : public HiddenObjectScene {
 public:
  CartHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level1", .word = "carthos", .host = "summercastle"},
                           .reward = "file",
                           .own_panel = true,
                           .find_chime = false},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override;
  void Restore() override;
  void Enter() override { TaskPanelUpdate(); }

  void TaskComplete(const Half& half);
  void PickFirst(const Half& half);
  void Match(const Half& first, const Half& second);
  void Miss(const Half& first, const Half& second);
  void Uncover(const Half& half);
  Action CoversBoth(const Half& first, const Half& second, double delay);
  void ShowSilhouette(const Half& half, int side) const;
  void JoinSilhouettes(const Half& half);
  void TaskPanelUpdate();

  bool IsMatched(const Half& half) const { return IsFound(half.Name()) && IsFound(Partner(half).Name()); }
  int CouplesLeft() const { return COUPLES - static_cast<int>(matched_.size()); }
  Object Cover(const Half& half) const { return Obj("spr_carthos_overlap_{}", half.Name()); }
  Object Mover(const Half& half) const {
    return half.moves == Moves::COVER ? Cover(half) : scene[TaskObject(half.Name())];
  }
  // Side 1 of the panel shows the first pick, and side 2 the second.
  Object Silhouette(const Half& half, int side) const {
    return Obj("spr_carthos_silhouette_{}_{}", half.pair, side);
  }
  Object Counter() const { return Obj("txt_carthos_taskpanel"); }
  // The line fades out and back at its own size, so that it is never seen in small print.
  void ShowCounter(bool shown) const { Counter().SetScale(1).FadeTo(shown ? 1 : 0, FADE); }
  const Slide& SlideOf(const Half& half) const { return slides_[&half - HALVES.data()]; }

  std::array<Slide, 2 * COUPLES> slides_{};
  std::vector<const Half*> matched_;  // the first pick of each couple that was found, in their order
  const Half* first_pick_ = nullptr;
};

void CartHos::InitPuzzle() {
  for (const Half& half : HALVES) {
    slides_[&half - HALVES.data()] = {.closed = Mover(half)->pos,
                                      .open = Obj("pnt_carthos_{}_open", half.Name())->pos};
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

// Every field is written from the same picks, so the panel and the hint cannot disagree.
void CartHos::Save() {
  Value::List couples;
  Value::List halves;
  for (const Half* half : matched_) {
    couples.push_back(Value::List{half->pair, half->pair});
    halves.push_back(Value::List{half->Name(), Partner(*half).Name()});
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

// The finds say which couples are matched; the saved picks only give their order, and the one that is open.
void CartHos::Restore() {
  std::vector<const Half*> picks = ReadFirstPicks(Record());
  if (!picks.empty() && !IsMatched(*picks.back())) first_pick_ = picks.back();
  for (const Half& half : HALVES) picks.push_back(&half);
  for (const Half* half : picks) {
    const auto same_couple = [half](const Half* other) { return other == half || other == &Partner(*half); };
    if (IsMatched(*half) && std::ranges::none_of(matched_, same_couple)) matched_.push_back(half);
  }

  for (const Half& half : HALVES) {
    Cover(half).SetInput(!IsMatched(half) && &half != first_pick_);
    if (IsMatched(half)) Obj("pfx_carthos_{}", half.Name()).Delete();
  }
  if (!first_pick_) return;
  Mover(*first_pick_).SetPos(SlideOf(*first_pick_).open);
  Silhouette(*first_pick_, 1).SetAlpha(1);
  Counter().SetAlpha(0);
}

void CartHos::TaskComplete(const Half& half) {
  Uncover(half);
  if (const Half* first = std::exchange(first_pick_, nullptr)) {
    ShowSilhouette(half, 2);
    first == &Partner(half) ? Match(*first, half) : Miss(*first, half);
  } else {
    PickFirst(half);
  }
  Save();
}

// The second pick may follow at once: held back until this cover had risen, it came a second late, and read
// as a press that did nothing.
void CartHos::PickFirst(const Half& half) {
  first_pick_ = &half;
  ShowCounter(false);
  ShowSilhouette(half, 1);
}

// A silhouette comes into the panel once the line has gone from there, never over it.
void CartHos::ShowSilhouette(const Half& half, int side) const {
  const double wait = Counter()->alpha > 0 ? FADE : 0;
  Silhouette(half, side).Animate(Track::ALPHA, {{0, LINEAR, 0}, {wait, LINEAR, 0}, {wait + FADE, LINEAR, 1}});
}

void CartHos::Match(const Half& first, const Half& second) {
  matched_.push_back(&first);
  for (const Half* half : {std::min(&first, &second), std::max(&first, &second)}) {
    Find(half->Name(), TaskObject(half->Name()));
    Obj("pfx_carthos_{}", half->Name()).Delete();
  }
  Sfx("aud_hide_sfx");  // once for the two
  const Action show = Together({InOrder({Waits(FADE), Does([this, &first] { JoinSilhouettes(first); })}),
                                CoversBoth(first, second, MATCH_SHOWN)});
  // From the last find on, the lock is the win's.
  Won() ? show({}) : Locked(show);
}

void CartHos::Miss(const Half& first, const Half& second) {
  const auto clear_panel = [this, &first, &second] {
    Silhouette(first, 1).FadeTo(0, FADE);
    Silhouette(second, 2).FadeTo(0, FADE);
  };
  // The line comes back once the two silhouettes have gone, not between them as they go.
  Locked(Together(
             {InOrder({Waits(2 * FADE), Does(clear_panel), Waits(FADE), Does([this] { ShowCounter(true); })}),
              CoversBoth(first, second, MISS_SHOWN)}),
         [this, &first, &second] {
           for (const Half* half : {&first, &second}) Cover(*half).SetInput(true);
         });
}

void CartHos::Uncover(const Half& half) {
  Cover(half).SetInput(false);
  Mover(half).MoveTo(SlideOf(half).open, SLIDE_TIME, SMOOTH);
  Sfx("aud_uncover_ho");
}

Action CartHos::CoversBoth(const Half& first, const Half& second, double delay) {
  const auto slide_back = [this, &first, &second] {
    for (const Half* half : {&first, &second}) Mover(*half).MoveTo(SlideOf(*half).closed, SLIDE_TIME, SMOOTH);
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
  if (CouplesLeft() > 0) {
    ShowCounter(true);
  } else {
    Obj("spr_carthos_obj").FadeTo(1, FADE);
  }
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
