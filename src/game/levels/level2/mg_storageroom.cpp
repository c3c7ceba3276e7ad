// The storage's lock at the pier: a picture in thirty shuffled tiles, two of which change places at a time.
// A tile in its own cell shows it by a gold frame, and the chosen tile's own cell is marked by a dashed one,
// so that the sky's look-alike tiles can be told apart; a small copy of the painting beside the doors shows
// it whole.
#include "game/levels/level2/rooms.h"
#include "game/levels/level2/tile_grid.h"
#include "game/puzzle/mini_game.h"
#include "game/puzzle/swap_board.h"

namespace game::level2 {
namespace {

constexpr double SWAP_TIME = 0.6;
constexpr double PASSING = 20;  // tiles of one column pass each other side by side
constexpr double SKIP_TIME = 0.5;
// The rules and reset buttons stand beside the picture.
constexpr ButtonPlaces BESIDE{.info = {.shift = {0, -350}}, .reset = {.shift = {0, -350}}};

class StorageRoom : public MiniGame {
 public:
  StorageRoom(Level& level, Variant variant)
      : MiniGame(
            level,
            {.chapter = "level2", .word = "storageroom", .host = "pier", .win_sound = "aud_win_storageroom"},
            variant, variant == Variant::STORY ? std::optional(BESIDE) : std::nullopt),
        board_(level, TileGrid::Start()) {}

  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void StartOver() override { Reset({}); }
  void Restore() override {
    board_.Restore(TileGrid::Read(Record().Get("state")));
    MarkHome();
  }

  Action Slides(const std::string& tile, Vec2 from, Vec2 to, bool pressed) const;
  Action Opens() const;
  void Save() { EditRecord()["state"] = TileGrid::Write(board_.Now()); }
  bool MarkHome() const;
  void MarkGoal(std::optional<int> tile) const;
  void Swapped();

  SwapBoard board_;
};

void StorageRoom::InitPuzzle() {
  board_.Init({
      .pieces = Own("spr_storageroom_puzzle"),
      .press_sound = "aud_clk_chip",
      .swap_sound = "aud_chip_replace",
      .highlight =
          [this](const std::string& tile, bool on) {
            const Object light = Obj("spr_storageroom_light");
            light.SetVisible(on);
            if (on) light.SetPos(scene[tile]->pos);
            MarkGoal(on ? std::optional(std::stoi(tile.substr(Own("spr_storageroom_puzzle").size())))
                        : std::nullopt);
          },
      .move = std::bind_front(&StorageRoom::Slides, this),
      .swapped = [this] { Swapped(); },
  });
}

// Frames every tile in its own cell; true when one has come home.
bool StorageRoom::MarkHome() const {
  bool came = false;
  for (int n = 1; n <= TileGrid::TILES; ++n) {
    const Object mark = scene[board_.Piece(n) + "_home"];
    const bool home = board_.Now().SlotOf(n) == n;
    came |= home && !mark->visible;
    mark.SetVisible(home);
  }
  return came;
}

// The cell where the chosen tile belongs, unless it stands there already.
void StorageRoom::MarkGoal(std::optional<int> tile) const {
  const Object goal = Obj("spr_storageroom_goal");
  const bool away = tile && board_.Now().SlotOf(*tile) != *tile;
  goal.SetVisible(away);
  if (away) goal.SetPos(board_.Slot(*tile));
}

void StorageRoom::Swapped() {
  if (MarkHome()) Sfx("aud_chip_shines");
  board_.Now().Solved() ? Win(Opens()) : Save();
}

void StorageRoom::Skip(const std::string&) {
  MarkGoal(std::nullopt);
  Locked(board_.SlidesHome(SKIP_TIME, SMOOTH), [this] { Win(Opens()); });
}

void StorageRoom::Reset(const std::string&) {
  board_.Reset();
  MarkGoal(std::nullopt);
  MarkHome();
  Save();
}

// Both tiles rise above the others, and the one pressed last passes on the right.
Action StorageRoom::Slides(const std::string& tile, Vec2 from, Vec2 to, bool pressed) const {
  const double aside = pressed ? PASSING : -PASSING;
  const auto depth = [this, tile](double value) { return Does([=, this] { scene[tile].SetDepth(value); }); };
  return InOrder(
      {depth(2),
       Together(
           {Animates(tile, Track::POS_X,
                     {{0, LINEAR, from.x}, {SWAP_TIME / 2, SMOOTH, to.x + aside}, {SWAP_TIME, SMOOTH, to.x}}),
            Animates(tile, Track::POS_Y, {{0, LINEAR, from.y}, {SWAP_TIME, SMOOTH, to.y}})}),
       depth(0)});
}

// The picture is whole: the lock falls away and the doors swing open.
Action StorageRoom::Opens() const {
  return InOrder({Sounds(Own("aud_win_storageroom")),
                  Hides({Own("obj_storageroom_puzzles"), Own("obj_storageroom_lock"),
                         Own("spr_storageroom_light"), Own("obj_storageroom_model")}),
                  Plays(Own("anm_storageroom_win"))});
}

}  // namespace

std::unique_ptr<Room> MakeStorageRoom(Level& level, Variant variant) {
  return std::make_unique<StorageRoom>(level, variant);
}

}  // namespace game::level2
