// The tower under the ghost forest's roots: four chips on three posts that meet under a door. A chip goes
// from post to post through the middle, never onto a smaller one; with all four on the third post the door
// spins and drops away, and the fork behind it can be taken, which leads back to the forest.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "game/kernel/room_switcher.h"
#include "game/levels/levelext/rooms.h"
#include "game/levels/levelext/tower_board.h"
#include "game/puzzle/mini_game.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game::levelext {
namespace {

// The place of each chip on each post, in the game field: on every post chip 1 lies farthest out.
constexpr Vec2 PLACES[TowerBoard::CHIPS][TowerBoard::POSTS]{
    {{284, 208}, {736, 212}, {511, 602}},
    {{334, 237}, {689, 239}, {511, 545}},
    {{383, 265}, {639, 267}, {511, 488}},
    {{433, 293}, {589, 294}, {511, 431}},
};
// Where the posts meet, which every chip passes; the door turns about it, and the chips hang under it.
constexpr Vec2 MIDDLE{512, 341};
// A move runs at an even pace, but the longest, from the far end of one post to the far end of another, is
// over well within a second: a slow chip looked as if it had landed in the wrong place.
constexpr double SECONDS_PER_UNIT = 0.0018;
constexpr double LONGEST_MOVE = 0.7;
constexpr double LIGHT_TIME = 0.3;
// While a chip is selected, the places where it may land glow faintly; the one under the pointer, fully.
constexpr double OFFERED = 0.45;
constexpr double TURN = 6.28;
constexpr double TURN_TIME = 1;
constexpr double DROP = 740;
constexpr double DROP_END = 2;
constexpr double SKIP_PAUSE = 0.5;
constexpr char MOVING[] = "aud_metal_chip_move";

// On the door.
Vec2 SpotOf(int chip, int post) { return PLACES[chip - 1][post - 1] - MIDDLE; }

class RootRoom : public MiniGame {
 public:
  RootRoom(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "levelext",
                  .word = "rootroom",
                  .host = "ghostforest",
                  .win_sound = "aud_win_rootroom"},
                 variant) {}

  // A replay saved as won has nothing left to show.
  void Open() override {
    if (Won() && !InStory()) return LeaveWon();
    MiniGame::Open();
  }
  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void InitStory() override;
  void StartOver() override { Show(TowerBoard()); }
  void Restore() override { Show(TowerBoard::Read(Record().Get("state"))); }
  void ShowWon() override;
  // The fork waits behind the fallen door until it is taken.
  void AfterWin() override {}

  void PressChip(int chip);
  void PressTarget(int chip, int post);
  void Arrived(int chip, int round);
  void Land(int chip);
  // The selected chip's places glow where it may land, the others are dark.
  void LightTargets(const std::optional<int>& hovered = {}) const;
  void Finish();
  // The door spins once about the middle and drops out of the picture, with the chips on it.
  Action DoorFalls() const;
  void Show(const TowerBoard& board);
  void PlaceChips(const TowerBoard& board) const;
  void SetInput() const;
  void Save() { EditRecord()["state"] = board_.Write(); }

  Object Chip(int chip) const { return Obj("spr_rootroom_chip_{}", chip); }
  Object ChipLight(int chip) const { return Obj("spr_rootroom_chip_{}_focus", chip); }
  Object Target(int chip, int post) const { return Obj("obj_rootroom_but_{}_{}", chip, post); }
  Object TargetLight(int chip, int post) const { return Obj("spr_rootroom_but_{}_{}_focus", chip, post); }

  TowerBoard board_;
  std::optional<int> selected_;
  // The chips on their way; the others take presses meanwhile. A new board starts a new round, and a slide
  // of an earlier round that ends does nothing.
  std::set<int> sliding_;
  int round_ = 0;
};

void RootRoom::InitPuzzle() {
  const auto cursor = [this](CursorId id) { return [this, id] { level.cursor.SetCursor(id); }; };
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip) {
    Chip(chip)
        .OnPress([this, chip] { PressChip(chip); })
        .OnHover(cursor(CURSOR_HAND), cursor(CURSOR_DEFAULT));
    for (int post = 1; post <= TowerBoard::POSTS; ++post) {
      Target(chip, post)
          .OnPress([this, chip, post] { PressTarget(chip, post); })
          .OnHover(
              [this, post] {
                level.cursor.SetCursor(CURSOR_HAND);
                LightTargets(post);
              },
              [this] {
                level.cursor.SetCursor(CURSOR_DEFAULT);
                LightTargets();
              });
    }
  }
  Obj("spr_rootroom_bush1").Loop(Track::ANGLE, {{0, SMOOTH, 0.0}, {2, SMOOTH, 0.05}, {4, SMOOTH, 0.0}});
  Obj("spr_rootroom_bush2").Loop(Track::ANGLE, {{0, SMOOTH, 0.0}, {2.5, SMOOTH, -0.05}, {5, SMOOTH, 0.0}});
  SetInput();
}

void RootRoom::InitStory() {
  Get({.item = "fork", .object = Own("spr_rootroom_fork"), .after = [this] {
         level.room_switcher.GotoRoom("rm_ghostforest");
       }});
}

void RootRoom::ShowWon() {
  Delete({Own("spr_rootroom_door")});
  if (!Done("get_fork")) Enable({Own("spr_rootroom_fork")});
}

// A press selects a chip, or lets it go, and shows at once where it may land; it may be pressed while another
// chip is still on its way.
void RootRoom::PressChip(int chip) {
  Sfx("aud_clk_metal_chip1");
  const std::optional<int> before =
      std::exchange(selected_, selected_ == chip ? std::nullopt : std::optional(chip));
  if (selected_) ChipLight(chip).FadeTo(1, LIGHT_TIME);
  if (before) ChipLight(*before).FadeTo(0, LIGHT_TIME);
  LightTargets();
  SetInput();
}

void RootRoom::LightTargets(const std::optional<int>& hovered) const {
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip) {
    for (int post = 1; post <= TowerBoard::POSTS; ++post) {
      const bool offered = selected_ == chip && board_.CanMove(chip, post);
      TargetLight(chip, post).FadeTo(offered ? (hovered == post ? 1 : OFFERED) : 0, LIGHT_TIME);
    }
  }
}

// The chip travels to the middle and out along its new post, at an even pace, and lands on the place that
// glowed.
void RootRoom::PressTarget(int chip, int post) {
  if (selected_ != chip || !board_.CanMove(chip, post)) return;
  const Vec2 from = Chip(chip)->pos;
  const Vec2 to = SpotOf(chip, post);
  const double in = std::hypot(from.x, from.y);
  const double out = std::hypot(to.x, to.y);
  const double both = std::min(LONGEST_MOVE, SECONDS_PER_UNIT * (in + out));
  const double first = in + out > 0 ? both * in / (in + out) : 0;
  board_.Move(chip, post);
  selected_.reset();
  sliding_.insert(chip);
  LightTargets();
  SetInput();
  Sfx(MOVING);
  const Action slide = Together({Fades(ChipLight(chip).Name(), 0, LIGHT_TIME),
                                 Animates(Chip(chip).Name(), Track::POS,
                                          {{0, LINEAR, from}, {first, LINEAR, Vec2{}}, {both, LINEAR, to}})});
  // The last move wins once every chip has landed, and nothing takes a press meanwhile.
  if (board_.Solved()) return Locked(slide, [this, chip, round = round_] { Arrived(chip, round); });
  Save();
  // A slide cut short, as the game is left, ends where the board has the chip, so that it can move again.
  const Cue::Undo lands = OwnCue().OnStop([this, chip] { Land(chip); });
  Run(slide, [this, chip, round = round_, lands] {
    lands.Drop();
    Arrived(chip, round);
  });
}

void RootRoom::Land(int chip) {
  if (!sliding_.erase(chip)) return;
  Chip(chip).Stop(Track::POS).SetPos(SpotOf(chip, board_.PostOf(chip)));
  ChipLight(chip).Stop(Track::ALPHA).SetAlpha(0);
  if (sliding_.empty()) level.audio.StopAudio(Channel::SFX, SoundPath(MOVING));
  SetInput();
}

void RootRoom::Arrived(int chip, int round) {
  if (round != round_ || !sliding_.erase(chip)) return;
  if (sliding_.empty()) level.audio.StopAudio(Channel::SFX, SoundPath(MOVING));
  Sfx("aud_chip_placing");
  SetInput();
  if (sliding_.empty() && board_.Solved()) Finish();
}

void RootRoom::Finish() {
  Win(DoorFalls());
  SetInput();
}

Action RootRoom::DoorFalls() const {
  const std::string door = Own("spr_rootroom_door");
  return Together({Animates(door, Track::ANGLE, {{0, SMOOTH, 0.0}, {TURN_TIME, SMOOTH, TURN}}),
                   AnimatesBy(door, Track::POS_Y,
                              {{0, LINEAR, 0.0}, {TURN_TIME, LINEAR, 0.0}, {DROP_END, SMOOTH, DROP}})});
}

// The chips jump onto the third post, and the door opens a moment later.
void RootRoom::Skip(const std::string&) {
  if (Won() || Winning()) return;
  TowerBoard solved;
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip) solved.Move(chip, TowerBoard::POSTS);
  ++round_;
  sliding_.clear();
  selected_.reset();
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip) ChipLight(chip).Stop(Track::ALPHA).SetAlpha(0);
  LightTargets();
  PlaceChips(solved);
  WinAfter(Waits(SKIP_PAUSE), DoorFalls());
  SetInput();
}

void RootRoom::Reset(const std::string&) {
  if (Won() || Winning()) return;
  Show(TowerBoard());
}

void RootRoom::Show(const TowerBoard& board) {
  board_ = board;
  selected_.reset();
  ++round_;
  sliding_.clear();
  LightTargets();
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip) ChipLight(chip).Stop(Track::ALPHA).SetAlpha(0);
  PlaceChips(board_);
  SetInput();
  Save();
}

void RootRoom::PlaceChips(const TowerBoard& board) const {
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip)
    Chip(chip).Stop(Track::POS).SetPos(SpotOf(chip, board.PostOf(chip)));
}

// A chip takes a press when it can move and is not on its way; the selected chip's target places, where it
// may go. Once the last move is made, nothing does.
void RootRoom::SetInput() const {
  const bool playing = !Winning() && !Won() && !board_.Solved();
  for (int chip = 1; chip <= TowerBoard::CHIPS; ++chip) {
    Chip(chip).SetInput(playing && !sliding_.contains(chip) && board_.Movable(chip));
    for (int post = 1; post <= TowerBoard::POSTS; ++post)
      Target(chip, post).SetInput(playing && selected_ == chip && board_.CanMove(chip, post));
  }
}

}  // namespace

std::unique_ptr<Room> MakeRootRoom(Level& level, Variant variant) {
  return std::make_unique<RootRoom>(level, variant);
}

}  // namespace game::levelext
