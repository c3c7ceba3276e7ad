// The passage behind the temple's gate: twelve signs of four kinds glint in its walls, and the way through
// opens to the one who finds them kind by kind, as the tablet by the door asks for them.
#include <array>

#include "engine/random.h"
#include "game/kernel/event_queue.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/hidden_object_scene.h"

namespace game::level3 {
namespace {

constexpr int KINDS = 4;
constexpr int COPIES = 3;
constexpr double TURN = 0.3;  // each half of the tablet's turn

std::string SymbolTask(int kind, int copy) { return Format("symbol{}_{}", kind, copy); }

// The kind being sought, and how many of it are found. Kinds are found in turn, so the finds alone say both:
// the record's fields are written for whoever reads them, and a load takes the finds' word. A kind whose
// signs are all found is passed over, whatever came before it.
struct PassageState {
  int current = 1;        // 1 to 4, and 5 once all are found
  int current_count = 0;  // 0 to 2

  static PassageState Read(const std::array<int, KINDS>& found_of_kind) {
    PassageState state;
    while (state.current <= KINDS && found_of_kind[state.current - 1] >= COPIES) ++state.current;
    if (state.current <= KINDS) state.current_count = found_of_kind[state.current - 1];
    return state;
  }
  void Write(Value& record) const {
    record["current"] = current;
    record["current_count"] = current_count;
  }
};

class CheckPassge : public HiddenObjectScene {
 public:
  CheckPassge(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level3", .word = "checkpassge", .host = "templeofelements"},
                           .own_panel = true},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override { state_.Write(EditRecord()); }
  void Restore() override;

  void InitAnimation();
  std::array<int, KINDS> FoundOfKinds() const;
  void TaskComplete(int kind, int copy);
  void OfferKind();
  void ShowKind();

  Object Symbol(int kind, int copy) const { return scene[TaskObject(SymbolTask(kind, copy))]; }
  Object Light(int kind, int copy) const { return Obj("spr_checkpassge_light{}_{}", kind, copy); }
  Object Counter() const { return Obj("txt_checkpassge_taskpanel"); }
  std::string Picture(int kind) const {
    return Format("assets/levels/level3/ho_checkpassge/layers/inv/inv{}", kind);
  }
  void ShowLeft() const { Counter().SetRawText(Format("x{}", COPIES - state_.current_count)); }

  PassageState state_;
};

void CheckPassge::InitPuzzle() {
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy)
      Symbol(kind, copy).SetInput(kind == 1).OnPress([=, this] { TaskComplete(kind, copy); });
  }
  InitAnimation();
}

HoTasks CheckPassge::Tasks() const {
  HoTasks tasks;
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) tasks.push_back(PlainTask(SymbolTask(kind, copy)));
  }
  return tasks;
}

// Each light dims once, at a pace of its own, and comes back.
void CheckPassge::InitAnimation() {
  const auto pulse = [this](const Object& light) {
    const double t = level.engine.random.Int(4, 6);
    const double a = level.engine.random.Int(4, 6) / 10.0;
    light.Animate(Track::ALPHA, {{0, LINEAR, 1}, {t, LINEAR, a}, {2 * t, LINEAR, 1}});
  };
  for (int copy = 1; copy <= COPIES; ++copy) {
    pulse(Obj("spr_checkpassge_light{}", copy));
    for (int kind = 1; kind <= KINDS; ++kind) pulse(Light(kind, copy));
  }
}

void CheckPassge::Restore() {
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) {
      if (IsFound(SymbolTask(kind, copy))) Light(kind, copy).Delete();
    }
  }
  state_ = PassageState::Read(FoundOfKinds());
  OfferKind();
  if (state_.current <= KINDS) ShowKind();
}

std::array<int, KINDS> CheckPassge::FoundOfKinds() const {
  std::array<int, KINDS> found{};
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) found[kind - 1] += IsFound(SymbolTask(kind, copy));
  }
  return found;
}

void CheckPassge::TaskComplete(int kind, int copy) {
  if (kind != state_.current || IsFound(SymbolTask(kind, copy))) return;
  Find(SymbolTask(kind, copy), Symbol(kind, copy).Name());
  Light(kind, copy).Delete();
  const std::array<int, KINDS> found = FoundOfKinds();
  Counter().SetRawText(Format("x{}", COPIES - found[kind - 1]));
  state_ = PassageState::Read(found);
  Save();
  if (state_.current == kind) return;
  OfferKind();
  if (state_.current > KINDS) return;

  // The tablet turns to the next kind while it is edge-on.
  const std::string tablet = Own("obj_checkpassge_taskpanel_objects");
  Locked(InOrder({Animates(tablet, Track::SCALE, {{0, LINEAR, 1}, {TURN, LINEAR, 0}}),
                  Sets([this] { ShowKind(); }),
                  Animates(tablet, Track::SCALE, {{0, LINEAR, 0}, {TURN, LINEAR, 1}})}));
}

void CheckPassge::OfferKind() {
  if (state_.current > KINDS) return;
  for (int copy = 1; copy <= COPIES; ++copy) Symbol(state_.current, copy).SetInput(true);
}

void CheckPassge::ShowKind() {
  Obj("spr_checkpassge_taskpanel").SetRes(Picture(state_.current));
  ShowLeft();
}

// The chime that every other scene's win dialog gives goes with the player back to the temple, where the
// passage door then swings open.
}  // namespace

std::unique_ptr<Room> MakeCheckPassge(Level& level, Variant variant) {
  return std::make_unique<CheckPassge>(level, variant);
}

}  // namespace game::level3
