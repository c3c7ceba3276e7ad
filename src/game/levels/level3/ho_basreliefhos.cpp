// The bas-relief in the forest glade: twelve things carved in its stone, three of them broken. The amethyst's
// three shards, the sun's ray and the canoe's paddle lie loose at its foot, each fitting its own hollow
// alone.
#include <algorithm>
#include <array>

#include "game/levels/level3/rooms.h"
#include "game/puzzle/hidden_object_scene.h"

namespace game::level3 {
namespace {

constexpr int OBJECTS = 12;
constexpr int SHARDS = 3;
constexpr char AMETHYST[] = "obj_4";
constexpr char SUN[] = "obj_5";
constexpr char CANOE[] = "obj_7";

std::string ObjectTask(int number) { return Format("obj_{}", number); }

// Which of the amethyst's shards are in their hollows. Anything but a list of flags leaves a shard loose.
struct ReliefState {
  std::array<bool, SHARDS> use_ametyst{};

  static ReliefState Read(const Value& record) {
    ReliefState state;
    for (int i = 0; i < SHARDS; ++i) state.use_ametyst[i] = record.Get("use_ametyst").At(i).IsSet();
    return state;
  }
  void Write(Value& record) const { record["use_ametyst"] = Value::ListOf(use_ametyst); }

  bool AmethystWhole() const { return std::ranges::all_of(use_ametyst, std::identity{}); }
};

class BasreliefHos : public HiddenObjectScene {
 public:
  BasreliefHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level3",
                                      .word = "basreliefhos",
                                      .host = "forestglade",
                                      .ambience = "aud_forestglade_env"},
                           .reward = "jar"},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override { state_.Write(EditRecord()); }
  void Restore() override;

  void PlaceShard(int shard);
  void ShowShardIn(int shard);
  void ShowAmethystWhole();
  void ShowSunWhole();
  void ShowCanoeWhole();

  std::string Shard(int shard) const { return Own("spr_basreliefhos_obj_4_drag{}", shard); }
  std::string ShardPlace(int shard) const { return Own("obj_basreliefhos_use_amethyst{}", shard); }
  std::string Piece(const std::string& task) const { return TaskObject(task) + "_drag"; }
  std::string PiecePlace(const char* kind) const { return Own("obj_basreliefhos_use_{}", kind); }

  ReliefState state_;
};

void BasreliefHos::InitPuzzle() {
  for (int number = 1; number <= OBJECTS; ++number) BindFind(ObjectTask(number));
  // Taken up, by a drag or a click, a loose piece says where it belongs.
  for (int shard = 1; shard <= SHARDS; ++shard) {
    BindDrag({.object = Shard(shard),
              .place = ShardPlace(shard),
              .sound = "aud_get",
              .lifted_line = "bbt_basreliefhos_shard_lifted",
              .placed = [=, this] { PlaceShard(shard); }});
  }
  BindDrag({.object = Piece(SUN),
            .place = PiecePlace("sun"),
            .sound = "aud_get",
            .lifted_line = "bbt_basreliefhos_ray_lifted",
            .placed = [this] { Unmark(SUN); }});
  BindDrag({.object = Piece(CANOE),
            .place = PiecePlace("canoe"),
            .sound = "aud_get",
            .lifted_line = "bbt_basreliefhos_prow_lifted",
            .placed = [this] { Unmark(CANOE); }});
  OnUnmark(AMETHYST, [this] { ShowAmethystWhole(); });
  OnUnmark(SUN, [this] { ShowSunWhole(); });
  OnUnmark(CANOE, [this] { ShowCanoeWhole(); });
}

// A broken thing's hint sends its loose pieces home first, and then finds it.
HoTasks BasreliefHos::Tasks() const {
  HoTasks tasks;
  for (int number = 1; number <= OBJECTS; ++number) {
    const std::string task = ObjectTask(number);
    std::vector<HoHintGroup> pieces;
    if (task == AMETHYST) {
      for (int shard = 1; shard <= SHARDS; ++shard) pieces.push_back({{Shard(shard), ShardPlace(shard)}});
    } else if (task == SUN) {
      pieces.push_back({{Piece(SUN), PiecePlace("sun")}});
    } else if (task == CANOE) {
      pieces.push_back({{Piece(CANOE), PiecePlace("canoe")}});
    }
    if (pieces.empty()) {
      tasks.push_back(PlainTask(task));
      continue;
    }
    pieces.push_back({{TaskObject(task)}});
    tasks.push_back({.name = task, .marked = true, .hint = std::move(pieces)});
  }
  return tasks;
}

// The shards and the amethyst's mark are saved a moment apart: whichever is further holds. A shard that is in
// takes its hollow with it, so that no hint is left pointing there.
void BasreliefHos::Restore() {
  state_ = ReliefState::Read(Record());
  if (IsUnmarked(AMETHYST)) state_.use_ametyst.fill(true);
  for (int shard = 1; shard <= SHARDS; ++shard) {
    if (state_.use_ametyst[shard - 1]) ShowShardIn(shard);
  }
  if (state_.AmethystWhole() && !IsUnmarked(AMETHYST)) Unmark(AMETHYST);
}

void BasreliefHos::PlaceShard(int shard) {
  state_.use_ametyst[shard - 1] = true;
  Save();
  ShowShardIn(shard);
  Sfx("aud_drop_crystal");
  if (state_.AmethystWhole()) Unmark(AMETHYST);
}

void BasreliefHos::ShowShardIn(int shard) {
  Delete({Shard(shard), Shard(shard) + "_shadow", ShardPlace(shard)});
  Reveal({Own("spr_basreliefhos_obj_4_part{}", shard)});
}

void BasreliefHos::ShowAmethystWhole() {
  Names parts;
  for (int part = 1; part <= SHARDS + 1; ++part) parts.push_back(Own("spr_basreliefhos_obj_4_part{}", part));
  Delete(parts);
  Enable({TaskObject(AMETHYST)});
}

void BasreliefHos::ShowSunWhole() {
  Delete({PiecePlace("sun"), Piece(SUN), Piece(SUN) + "_shadow", Own("spr_basreliefhos_obj_5_part1")});
  Enable({TaskObject(SUN)});
}

void BasreliefHos::ShowCanoeWhole() {
  Delete({PiecePlace("canoe"), Piece(CANOE), Piece(CANOE) + "_shadow"});
  scene[TaskObject(CANOE)].SetInput(true);
  Reveal({Own("spr_basreliefhos_obj_7_part")});
}

}  // namespace

std::unique_ptr<Room> MakeBasreliefHos(Level& level, Variant variant) {
  return std::make_unique<BasreliefHos>(level, variant);
}

}  // namespace game::level3
