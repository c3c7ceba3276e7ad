// The chest in the grove: six pairs, one object of which is locked in a diary, and then the saw.
#include <algorithm>
#include <array>

#include "engine/pointer.h"
#include "game/levels/common/effects.h"
#include "game/levels/common/puzzle/hidden_object_scene.h"
#include "game/levels/level1/rooms.h"
#include "game/shared/kernel.h"
#include "game/shared/progress.h"

namespace game::level1 {
namespace {

constexpr int KINDS = 6;
constexpr int PIECES = 4;
constexpr char IN_DIARY[] = "objects_4_1";
constexpr char MAIN_TASK[] = "object_main";

constexpr double FIRST_ICON_X = -215;
constexpr double ICON_STEP = 86;
constexpr double FULL_BAR = 101;
constexpr double BAR_STEP = 50;
constexpr double FADE = 0.3;
constexpr Color MAIN_TASK_READY{1, 0.45, 1};

constexpr std::array<Vec2, PIECES> PIECE_TARGETS{{{88, 76}, {6, 56}, {110, -41}, {23, -58}}};
constexpr double SNAP = 60;
constexpr Vec2 PIECE_REACH{260, 150};  // from the middle of the zone

// What the scene saves beside its finds.
struct ChestState {
  bool use_key = false;
  bool clk_saw = false;
  std::array<bool, PIECES> puzzle_place{};
  std::array<Vec2, PIECES> puzzle_pos{{{-157, 71}, {40, -114}, {-187, -71}, {118, 66}}};

  static ChestState Read(const Value& record) {
    ChestState state{.use_key = record.Get("use_key").IsSet(), .clk_saw = record.Get("clk_saw").IsSet()};
    for (int i = 0; i < PIECES; ++i) {
      const Value& pos = record.Get("puzzle_pos").At(i);
      const auto x = pos.Get("x").Number(-PIECE_REACH.x, PIECE_REACH.x);
      const auto y = pos.Get("y").Number(-PIECE_REACH.y, PIECE_REACH.y);
      if (x && y) state.puzzle_pos[i] = {*x, *y};
      state.puzzle_place[i] = record.Get("puzzle_place").At(i).IsSet();
      if (state.puzzle_place[i]) state.puzzle_pos[i] = PIECE_TARGETS[i];
    }
    return state;
  }

  void Write(Value& record) const {
    record["use_key"] = use_key;
    record["clk_saw"] = clk_saw;
    record["puzzle_place"] = Value::ListOf(puzzle_place);
    Value& positions = record["puzzle_pos"] = Value::List{};
    for (const Vec2 pos : puzzle_pos) positions.Append(Value::Table{{"x", pos.x}, {"y", pos.y}});
  }

  bool PictureWhole() const { return std::ranges::count(puzzle_place, false) == 0; }
};

std::string PairTask(int kind, int number) { return Format("objects_{}_{}", kind, number); }

class ChestHos : public HiddenObjectScene {
 public:
  ChestHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level1",
                                      .word = "chesthos",
                                      .host = "grove",
                                      .ambience = "aud_grove_env"},
                           .reward = "saw",
                           .own_panel = true},
                          variant) {}

  void HoComplete() override {
    HiddenObjectScene::HoComplete();
    Delete({Own("obj_chesthos_gates")});
  }

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void StartOver() override { ChestState().Write(EditRecord()); }
  void Restore() override;
  void Enter() override {
    if (InStory()) Tutor(TutorialPage::HO_SCENE);
  }
  void Reward() override { level.progress.SetEventDone("get_int_diary"); }

  void TaskComplete(int kind, int number);
  void ShortenBar(int kind);
  void TaskPanelUpdate(int kind);
  void Fly(const Object& from, const Object& to, Callback arrival = {});
  void TakeDiary();

  void TryUseKey();
  void PuzzleDragDrop(int piece);
  void PiecePlaced(int piece);
  void ClkSawCover();

  // The looks of the saved state.
  void ShowDiaryOpen();
  void ShowPiece(int piece);
  void ShowPictureWhole();
  void ShowSaw();

  int FoundOf(int kind) const { return IsFound(PairTask(kind, 1)) + IsFound(PairTask(kind, 2)); }
  double IconX(int kind) const;
  Vec2 PointerInZone() const {
    return level.engine.pointer.Position() - Obj("zz_chesthos_diary").ScreenPos();
  }
  bool HandleInZone(int piece) const { return Handle(piece).Overlaps(Own("zz_chesthos_diary")); }
  Object Icon(int kind) const { return Obj("spr_chesthos_icon_{}", kind); }
  Object Bar(int kind) const { return Obj("spr_chesthos_crop_{}", kind); }
  Object Piece(int piece) const { return Obj("spr_chesthos_puzzle_{}", piece); }
  Object Handle(int piece) const { return Obj("spr_chesthos_puzzle_{}_clone", piece); }
  void Save() { state_.Write(EditRecord()); }

  ChestState state_;
  int trails_ = 0;
};

void ChestHos::InitPuzzle() {
  for (int kind = 1; kind <= KINDS; ++kind) {
    Icon(kind).SetX(FIRST_ICON_X + (kind - 1) * ICON_STEP);
    for (const int number : {1, 2}) {
      scene[TaskObject(PairTask(kind, number))].OnPress([=, this] { TaskComplete(kind, number); });
    }
  }
  BindFind(MAIN_TASK);
  Obj("obj_chesthos_clk_saw").OnPress([this] { ClkSawCover(); });

  AddZone({.name = Own("chesthos_diary"), .gate = Own("gzz_chesthos_diary")});
  Obj("spr_chesthos_key").On(Event::DROP, [this] { TryUseKey(); }).On(Event::DRAG_START, [this] {
    Obj("spr_chesthos_key_shadow").SetAlpha(0);
    Sfx("aud_take_smal");
  });
  for (int piece = 1; piece <= PIECES; ++piece) {
    const auto lift = [=, this] {
      Piece(piece).SetDepth(1);
      Sfx("aud_drag_ho");
    };
    const auto follow = [=, this] {
      if (HandleInZone(piece)) Piece(piece).SetPos(PointerInZone());
    };
    Handle(piece).On(Event::DRAG_START, lift).On(Event::DRAG_MOVE, follow);
    Handle(piece).On(Event::DROP, [=, this] { PuzzleDragDrop(piece); });
    ShowPiece(piece);
  }
}

HoTasks ChestHos::Tasks() const {
  const std::string zone = Own("zz_chesthos_diary");
  std::vector<HoHintGroup> through_diary{{{Own("spr_chesthos_key"), Own("obj_chesthos_use_key")}},
                                         {{Own("gzz_chesthos_diary")}}};
  for (int piece = 1; piece <= PIECES; ++piece) {
    through_diary.push_back({{Piece(piece).Name(), Own("obj_chesthos_puzzle_hint_{}", piece)}, zone});
  }
  through_diary.push_back({{TaskObject(IN_DIARY)}, zone});

  HoTasks tasks;
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (const int number : {1, 2}) {
      HoTask& task = tasks.emplace_back(PlainTask(PairTask(kind, number)));
      if (task.name == IN_DIARY) task.hint = through_diary;
    }
  }
  tasks.push_back({.name = MAIN_TASK, .hint = {{{Own("obj_chesthos_clk_saw")}}, {{TaskObject(MAIN_TASK)}}}});
  return tasks;
}

void ChestHos::Restore() {
  state_ = ChestState::Read(Record());
  if (state_.use_key) ShowDiaryOpen();
  for (int piece = 1; piece <= PIECES; ++piece) ShowPiece(piece);
  if (state_.PictureWhole()) ShowPictureWhole();
  if (IsFound(IN_DIARY)) Delete({Own("gzz_chesthos_diary"), Own("spr_chesthos_diary")});

  for (int kind = 1; kind <= KINDS; ++kind) {
    Rect window = Bar(kind)->crop.value_or(Rect{});
    window.w = FULL_BAR - BAR_STEP * FoundOf(kind);
    Bar(kind).SetCrop(window);
    Icon(kind).SetX(IconX(kind));
    if (FoundOf(kind) == 2) Icon(kind).Delete();
  }
  if (FoundCount() < 2 * KINDS) return;
  Reveal({Own("txt_chesthos_main_task")});
  Enable({Own("obj_chesthos_clk_saw")});
  if (state_.clk_saw) ShowSaw();
}

void ChestHos::TaskComplete(int kind, int number) {
  const std::string task = PairTask(kind, number);
  Fly(scene[TaskObject(task)], Icon(kind), [=, this] { ShortenBar(kind); });
  Find(task, TaskObject(task));
  if (task == IN_DIARY) TakeDiary();
}

void ChestHos::Fly(const Object& from, const Object& to, Callback arrival) {
  const auto marker = [n = ++trails_, this](const Object& at, const char* role) {
    return scene.Create(Kind::GROUP, Format("{}_{}{}", at.Name(), role, n), at.Parent())
        .SetPos(at->pos)
        .Name();
  };
  const std::string trail = marker(from, "fly");
  const std::string target = marker(to, "target");
  FlyWithTrail(trail, target, [=, this] {
    Delete({trail, target});
    engine::Run(arrival);
  });
}

void ChestHos::ShortenBar(int kind) {
  const Object bar = Bar(kind);
  const int found = FoundOf(kind);
  const Keys width{{0, LINEAR, bar->crop.value_or(Rect{}).w}, {FADE, SMOOTH, FULL_BAR - BAR_STEP * found}};
  bar.Animate(Track::CROP_W, width, [=, this] {
    // The pause belongs to the scene, and so waits while the player is elsewhere.
    if (found == 2)
      level.effects.DelayFunc(
          FADE, [=, this] { TaskPanelUpdate(kind); }, Name());
  });
}

// An icon's place is its rank among the kinds that are left.
double ChestHos::IconX(int kind) const {
  double x = FIRST_ICON_X;
  for (int before = 1; before < kind; ++before) x += FoundOf(before) < 2 ? ICON_STEP : 0;
  return x;
}

void ChestHos::TaskPanelUpdate(int kind) {
  level.effects.PlayEffectHO(Icon(kind).Name());
  Icon(kind).Delete();
  for (int later = kind + 1; later <= KINDS; ++later) {
    const double x = Icon(later)->pos.x;
    Icon(later).Animate(Track::POS_X, {{0, LINEAR, x}, {0.5, LINEAR, x}, {0.8, SMOOTH, IconX(later)}});
  }
  for (int any = 1; any <= KINDS; ++any) {
    if (Icon(any).Exists()) return;
  }
  Locked(Fades(Own("txt_chesthos_main_task"), 1, FADE, SMOOTH),
         [this] { Enable({Own("obj_chesthos_clk_saw")}); });
}

void ChestHos::TakeDiary() {
  CloseSubRoom();
  if (InStory()) {
    level.progress.SetEventDone("get_int_diary");
    Fly(Obj("spr_chesthos_diary"), scene["spr_int_button_map_button"]);
  }
  Delete({Own("gzz_chesthos_diary"), Own("spr_chesthos_diary")});
}

void ChestHos::TryUseKey() {
  Obj("spr_chesthos_key_shadow").SetAlpha(1);
  if (!level.common.ApplyObj(Own("spr_chesthos_key"), Own("obj_chesthos_use_key"), DropPlace::ROOM)) return;
  Delete({Own("spr_chesthos_key"), Own("spr_chesthos_key_shadow"), Own("spr_chesthos_diary_lock")});
  Sfx("aud_key_insert");
  Locked(Plays(Own("anm_chesthos_diary")), [this] {
    state_.use_key = true;
    Save();
    ShowDiaryOpen();
  });
}

void ChestHos::ShowDiaryOpen() {
  Delete({Own("spr_chesthos_key"), Own("spr_chesthos_key_shadow"), Own("spr_chesthos_diary_lock"),
          Own("anm_chesthos_diary"), Own("obj_chesthos_use_key")});
  Enable({Own("gzz_chesthos_diary")});
}

// On a touch screen a piece lands above the finger that would hide it.
double FingerLift(const engine::PlatformFacts& facts) {
  if (facts.device == engine::Device::ANDROID) return 100;
  if (facts.device == engine::Device::IOS) return facts.tablet ? 50 : 75;
  return 0;
}

void ChestHos::PuzzleDragDrop(int piece) {
  const Vec2 at =
      HandleInZone(piece) ? PointerInZone() - Vec2{0, FingerLift(level.engine.facts)} : Piece(piece)->pos;
  Vec2& pos = state_.puzzle_pos[piece - 1];
  pos = {std::clamp(at.x, -PIECE_REACH.x, PIECE_REACH.x), std::clamp(at.y, -PIECE_REACH.y, PIECE_REACH.y)};
  Sfx("aud_drop_ho");
  ShowPiece(piece);
  Save();

  const Vec2 target = PIECE_TARGETS[piece - 1];
  if (std::abs(pos.x - target.x) >= SNAP || std::abs(pos.y - target.y) >= SNAP) return;
  Locked(Animates(Piece(piece).Name(), Track::POS, {{0, LINEAR, pos}, {FADE, EASE_OUT, target}}),
         [=, this] { PiecePlaced(piece); });
}

void ChestHos::PiecePlaced(int piece) {
  state_.puzzle_place[piece - 1] = true;
  state_.puzzle_pos[piece - 1] = PIECE_TARGETS[piece - 1];
  Save();
  ShowPiece(piece);
  if (!state_.PictureWhole()) return;
  Locked(Together({Fades(Own("obj_chesthos_diary_puzzles"), 0), Fades(TaskObject(IN_DIARY), 1)}),
         [this] { ShowPictureWhole(); });
}

void ChestHos::ShowPiece(int piece) {
  const bool placed = state_.puzzle_place[piece - 1];
  const Vec2 pos = state_.puzzle_pos[piece - 1];
  Piece(piece).SetPos(pos).SetDepth(placed ? -1 : 0);  // a loose piece never hides under a placed one
  Handle(piece).SetPos(pos).SetInput(!placed);
  if (placed) Delete({Own("obj_chesthos_puzzle_hint_{}", piece)});
}

void ChestHos::ShowPictureWhole() {
  Delete({Own("obj_chesthos_diary_puzzles")});
  scene[TaskObject(IN_DIARY)].SetAlpha(1).SetInput(true);
}

void ChestHos::ClkSawCover() {
  Sfx("aud_clk_cloth");
  Locked(Plays(Own("anm_chesthos_saw")), [this] {
    state_.clk_saw = true;
    Save();
    ShowSaw();
  });
}

void ChestHos::ShowSaw() {
  Delete({Own("obj_chesthos_clk_saw"), Own("anm_chesthos_saw")});
  Enable({TaskObject(MAIN_TASK)});
  Obj("txt_chesthos_main_task").SetTint(MAIN_TASK_READY);
}

}  // namespace

std::unique_ptr<Room> MakeChestHos(Level& level, Variant variant) {
  return std::make_unique<ChestHos>(level, variant);
}

}  // namespace game::level1
