// The chest in the grove: six pairs, one object of which is locked in a diary, and then the saw.
#include <algorithm>
#include <array>

#include "engine/pointer.h"
#include "game/kernel/progress.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/puzzle/pairs_panel.h"
#include "game/rules/remarks.h"
#include "game/services/handheld.h"

namespace game::level1 {
namespace {

// Two objects to a kind, so 2 * 6 = 12 finds come before the main task.
constexpr int KINDS = 6;
constexpr int PIECES = 4;
// Must equal what PairTask builds for kind 4, number 1: Tasks, Restore and TaskComplete compare
// against this name.
constexpr char IN_DIARY[] = "objects_4_1";
constexpr char MAIN_TASK[] = "object_main";

constexpr PairsPanel::BarWidths BAR_WIDTHS{101, 51, 1};
constexpr double FADE = 0.3;
constexpr Color MAIN_TASK_READY{1, 0.45, 1};

// Measured on each axis apart, so the catch is a square: a piece 59 off on both axes snaps, one 60
// off on a single axis does not.
constexpr double SNAP = 60;
// The same limits serve the clamp at the drop and the reading of the record, so what was saved is
// also in range when read.
constexpr Vec2 PIECE_REACH{260, 150};  // from the middle of the zone

// What the scene saves beside its finds.
struct ChestState {
  bool use_key = false;
  bool clk_saw = false;
  std::array<bool, PIECES> puzzle_place{};
  std::array<Vec2, PIECES> puzzle_pos{};

  // A piece without a position lies at its start, and a placed one at its target.
  static ChestState Read(const Value& record, const std::array<Vec2, PIECES>& starts,
                         const std::array<Vec2, PIECES>& targets) {
    // The starts go in first, so a piece whose entry gives no usable position keeps its own.
    ChestState state{.use_key = record.Get("use_key").IsSet(),
                     .clk_saw = record.Get("clk_saw").IsSet(),
                     .puzzle_pos = starts};
    for (int i = 0; i < PIECES; ++i) {
      const Value& pos = record.Get("puzzle_pos").At(i);
      const auto x = pos.Get("x").Number(-PIECE_REACH.x, PIECE_REACH.x);
      const auto y = pos.Get("y").Number(-PIECE_REACH.y, PIECE_REACH.y);
      // Both coordinates or neither: half a position would put the piece where it never lay.
      if (x && y) state.puzzle_pos[i] = {*x, *y};
      state.puzzle_place[i] = record.Get("puzzle_place").At(i).IsSet();
      // Comes after the saved position, which it overrules, so a placed piece lies exactly on its
      // target whatever the record says.
      if (state.puzzle_place[i]) state.puzzle_pos[i] = targets[i];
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

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override { state_.Write(EditRecord()); }
  void Restore() override;
  void Enter() override { story.Tutor(TutorialPage::HO_SCENE); }
  void Reward() override { level.progress.SetEventDone("get_int_diary"); }

  void InitKind(int kind);
  void InitPiece(int piece);

  void TaskComplete(int kind, const std::string& task);
  void OfferMainTask();
  void TakeDiary();

  void UseKey();
  void PuzzleDragDrop(int piece);
  void PiecePlaced(int piece);
  void ClkSawCover();

  // The looks of the saved state.
  void ShowDiaryOpen();
  void ShowPiece(int piece);
  void ShowPictureWhole();
  void ShowSaw();

  // From screen coordinates to those of the zone, in which the pieces are kept: with the zone at
  // (500, 300), a pointer at (560, 280) gives (60, -20).
  Vec2 InZone(Vec2 point) const { return point - Obj("zz_chesthos_diary").ScreenPos(); }
  bool HandleInZone(int piece) const { return Handle(piece).Overlaps(Own("zz_chesthos_diary")); }
  Object Icon(int kind) const { return Obj("spr_chesthos_icon_{}", kind); }
  Object Piece(int piece) const { return Obj("spr_chesthos_puzzle_{}", piece); }
  Object Handle(int piece) const { return Obj("spr_chesthos_puzzle_{}_clone", piece); }
  // Where the layout puts a piece, and where its hint points.
  std::array<Vec2, PIECES> starts_{};
  // Kept as numbers because ShowPiece deletes the hint object of a placed piece, while a drop on
  // its cell still has to be measured.
  std::array<Vec2, PIECES> targets_{};
  ChestState state_;
  PairsPanel panel_{level, BAR_WIDTHS};
};

void ChestHos::InitPuzzle() {
  for (int kind = 1; kind <= KINDS; ++kind) InitKind(kind);

  BindDrag({.object = Own("spr_chesthos_key"),
            .place = Own("obj_chesthos_use_key"),
            .sound = "aud_take_smal",
            .placed = [this] { UseKey(); }});
  AddZone({.name = Own("chesthos_diary"), .gate = Own("gzz_chesthos_diary")});
  for (int piece = 1; piece <= PIECES; ++piece) {
    // The layout is read before InitPiece, which moves the piece to its place in the state.
    // Restore later falls back on these same starts.
    starts_[piece - 1] = Piece(piece)->pos;
    targets_[piece - 1] = Obj("obj_chesthos_puzzle_hint_{}", piece)->pos;
    state_.puzzle_pos[piece - 1] = starts_[piece - 1];
    InitPiece(piece);
  }

  Obj("obj_chesthos_clk_saw").OnPress([this] { ClkSawCover(); });
  BindFind(MAIN_TASK);
}

void ChestHos::InitKind(int kind) {
  panel_.Add(Icon(kind).Name(), Own("spr_chesthos_crop_{}", kind));
  for (const std::string& task : {PairTask(kind, 1), PairTask(kind, 2)}) {
    scene[TaskObject(task)].OnPress([=, this] { TaskComplete(kind, task); });
  }
}

// An unseen handle is what is dragged. The piece follows it as far as the zone reaches.
void ChestHos::InitPiece(int piece) {
  // Lifts the piece over the other loose ones, which lie at depth 0. ShowPiece puts it back at the
  // drop.
  Handle(piece).On(Event::DRAG_START, [=, this] {
    Piece(piece).SetDepth(1);
    Sfx("aud_drag_ho");
  });
  Handle(piece).On(Event::DRAG_MOVE, [=, this] {
    // Once the handle is off the zone the piece stays at its last place inside, and PuzzleDragDrop
    // takes that place for the drop.
    if (HandleInZone(piece)) Piece(piece).SetPos(InZone(level.engine.pointer.Position()));
  });
  Handle(piece).On(Event::DROP, [=, this] { PuzzleDragDrop(piece); });
  ShowPiece(piece);
}

HoTasks ChestHos::Tasks() const {
  const std::string zone = Own("zz_chesthos_diary");
  // The object in the diary is reached by a chain: the key to the lock, the open diary, each of
  // the four pieces to its cell, and then the object. The steps inside the diary also name its
  // zone.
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

// Needs the starts and targets that InitPuzzle has read. It uses the same Show methods as play
// does, so a restored scene and a played one look alike.
void ChestHos::Restore() {
  state_ = ChestState::Read(Record(), starts_, targets_);
  if (state_.use_key) ShowDiaryOpen();
  for (int piece = 1; piece <= PIECES; ++piece) ShowPiece(piece);
  if (state_.PictureWhole()) ShowPictureWhole();
  // What TakeDiary removes in play. The key and the picture may be done while the object still
  // lies in the diary, so this hangs on the find alone.
  if (IsFound(IN_DIARY)) Delete({Own("gzz_chesthos_diary"), Own("spr_chesthos_diary")});

  for (int kind = 1; kind <= KINDS; ++kind) {
    // Two yes-or-no answers add up to 0, 1 or 2 for the kind, set without any sparks.
    panel_.CountAtOnce(kind, IsFound(PairTask(kind, 1)) + IsFound(PairTask(kind, 2)));
  }
  // With fewer than 12 finds the main task has not been offered yet, and its text and cloth stay
  // as the layout has them.
  if (FoundCount() < 2 * KINDS) return;
  Reveal({Own("txt_chesthos_main_task")});
  Enable({Own("obj_chesthos_clk_saw")});
  if (state_.clk_saw) ShowSaw();
}

// The find counts at once, but the panel counts it only when the spark's callback runs. The main
// task is offered through the panel's own callback, so it follows the picture and not the find.
void ChestHos::TaskComplete(int kind, const std::string& task) {
  SendSpark(scene[TaskObject(task)], Icon(kind),
            [=, this] { panel_.Count(kind, [this] { OfferMainTask(); }); });
  Find(task, TaskObject(task));
  if (task == IN_DIARY) TakeDiary();
}

// Neither the text nor the cloth waits for the lock: a player who is just leaving finds both on the way
// back, and the lock only keeps the cloth from a press while its task fades in.
void ChestHos::OfferMainTask() {
  Obj("txt_chesthos_main_task").FadeTo(1, FADE, SMOOTH);
  Enable({Own("obj_chesthos_clk_saw")});
  Locked(Waits(FADE));
}

void ChestHos::TakeDiary() {
  CloseSubRoom();
  story.SetDone("get_int_diary",
                [this] { SendSpark(Obj("spr_chesthos_diary"), scene["spr_int_button_map_button"]); });
  Delete({Own("gzz_chesthos_diary"), Own("spr_chesthos_diary")});
}

void ChestHos::UseKey() {
  level.remarks.Withdraw("bbt_chesthos_use_key");  // it spoke of the lock, which is gone
  Delete({Own("spr_chesthos_key"), Own("spr_chesthos_key_shadow"), Own("spr_chesthos_diary_lock")});
  Sfx("aud_key_insert");
  // The key is gone from the start of the animation, but the state changes only at its end,
  // together with the looks of the open diary.
  Locked(Plays(Own("anm_chesthos_diary")), [this] {
    state_.use_key = true;
    Save();
    ShowDiaryOpen();
  });
}

// Restore comes here without UseKey having run, so the key, its shadow and the lock are deleted
// here too.
void ChestHos::ShowDiaryOpen() {
  Delete({Own("spr_chesthos_key"), Own("spr_chesthos_key_shadow"), Own("spr_chesthos_diary_lock"),
          Own("anm_chesthos_diary"), Own("obj_chesthos_use_key")});
  Enable({Own("gzz_chesthos_diary")});
}

// A drop is first saved as a loose piece, wherever it fell, and then judged: near its own cell it
// snaps, near a filled one it goes back to its start, and elsewhere it stays.
void ChestHos::PuzzleDragDrop(int piece) {
  const Vec2 at = HandleInZone(piece) ? InZone(level.handheld.DropPoint()) : Piece(piece)->pos;
  // A reference into the state: writing to it is what Save records, and near measures from it.
  Vec2& pos = state_.puzzle_pos[piece - 1];
  pos = {std::clamp(at.x, -PIECE_REACH.x, PIECE_REACH.x), std::clamp(at.y, -PIECE_REACH.y, PIECE_REACH.y)};
  Sfx("aud_drop_ho");
  // Also brings the handle back onto the piece, since it may have been dropped outside the zone.
  ShowPiece(piece);
  Save();

  // For a target at (100, 40), a drop at (150, -10) is 50 off on both axes and snaps; one at (165,
  // 40) is 65 off and stays loose.
  const auto near = [&](Vec2 cell) {
    return std::abs(pos.x - cell.x) < SNAP && std::abs(pos.y - cell.y) < SNAP;
  };
  const Vec2 target = targets_[piece - 1];
  if (!near(target)) {
    // A filled cell takes no second piece: this one slides back to where it first lay.
    for (int other = 1; other <= PIECES; ++other) {
      // Only cells already filled turn a piece away. Near an empty cell that is not its own it may
      // lie.
      if (other == piece || !state_.puzzle_place[other - 1] || !near(targets_[other - 1])) continue;
      // A copy, because the next line overwrites the place from which the slide has to begin.
      const Vec2 from = pos;
      pos = starts_[piece - 1];
      // Saved before the slide, so the record already has the piece at its start while the picture
      // is still on its way. The handle follows when ShowPiece runs at the end.
      Save();
      Locked(Animates(Piece(piece).Name(), Track::POS, {{0, LINEAR, from}, {FADE, EASE_OUT, pos}}),
             [=, this] { ShowPiece(piece); });
      return;
    }
    return;
  }
  // The piece counts as placed only when the slide ends. Until then the record has it loose at the
  // point of the drop.
  Locked(Animates(Piece(piece).Name(), Track::POS, {{0, LINEAR, pos}, {FADE, EASE_OUT, target}}),
         [=, this] { PiecePlaced(piece); });
}

void ChestHos::PiecePlaced(int piece) {
  state_.puzzle_place[piece - 1] = true;
  // The state takes the target itself, not the point of the drop, or ShowPiece would move the
  // piece off its cell again.
  state_.puzzle_pos[piece - 1] = targets_[piece - 1];
  Save();
  ShowPiece(piece);
  if (!state_.PictureWhole()) return;
  // The object in the diary fades in as the pieces fade out, but takes a press only once
  // ShowPictureWhole has run.
  Locked(Together({Fades(Own("obj_chesthos_diary_puzzles"), 0), Fades(TaskObject(IN_DIARY), 1)}),
         [this] { ShowPictureWhole(); });
}

// Brings piece, handle and hint into line with the state, and changes no state itself, so it may
// be called again at any time.
void ChestHos::ShowPiece(int piece) {
  const bool placed = state_.puzzle_place[piece - 1];
  const Vec2 pos = state_.puzzle_pos[piece - 1];
  Piece(piece).SetPos(pos).SetDepth(placed ? -1 : 0);  // a loose piece never hides under a placed one
  Handle(piece).SetPos(pos).SetInput(!placed);
  if (placed) Delete({Own("obj_chesthos_puzzle_hint_{}", piece)});
}

// Restore calls this without the fades before it, so the alpha is set here as well.
void ChestHos::ShowPictureWhole() {
  Delete({Own("obj_chesthos_diary_puzzles")});
  scene[TaskObject(IN_DIARY)].SetAlpha(1).SetInput(true);
}

// As with the key, the step is saved when its animation has ended; Restore then shows the saw
// without playing it.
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
  // The cloth is off: the line says what it hid, not that something lies under it.
  Obj("txt_chesthos_main_task").SetText("str_chesthos_main_task_found").SetTint(MAIN_TASK_READY);
}

}  // namespace

std::unique_ptr<Room> MakeChestHos(Level& level, Variant variant) {
  return std::make_unique<ChestHos>(level, variant);
}

}  // namespace game::level1
