// Time stands still in the cavern's mouth, and the heroine parries three arrows, the nearest first.
#include "game/levels/level1/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/rules/map_flags.h"

namespace game::level1 {
namespace {

constexpr int ARROWS = 3;
constexpr engine::Color PARRIED{0, 1, 0};
constexpr double FADE_TIME = 0.3;
// Gap between one arrow's return and the next when the puzzle is skipped: after a shared fade-out
// the three wait 0, 0.4 and 0.8 seconds.
constexpr double SKIP_STAGGER = 0.4;

std::string Area(int arrow) { return Format("obj_timewarp2_arrow{}", arrow); }
std::string Picture(int arrow) { return Format("spr_timewarp2_arrow{}", arrow); }

class TimeWarp2 : public MiniGame {
 public:
  explicit TimeWarp2(Level& level)
      : MiniGame(level,
                 {.chapter = "level1",
                  .word = "timewarp2",
                  .host = "shore",
                  .ambience = "aud_caverm_env",
                  .exit = "rm_caverm"},
                 Variant::STORY) {}

  // Holds the puzzle shut until use_sabre is done. The sabre's own step calls this again from
  // `after`, which is when play begins for a first-time player.
  void Open() override {
    if (Done("use_sabre")) MiniGame::Open();
  }
  void Skip(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void StartOver() override;
  void Restore() override {}  // three presses are not worth saving
  void Enter() override;

  void Parry(int arrow);
  void Miss(int arrow);
  void Finish();

  // Runs from 1 to ARROWS + 1. Each parry moves it on by one, so the arrows below it are the
  // parried ones, and Miss relies on that.
  int cuurent_choise_ = 1;  // the arrow that is next
};

void TimeWarp2::InitPuzzle() {
  Use({.item = "sabre",
       .sound = "aud_saber",
       .play = Does([this] { scene["spr_timewarp2_sabre"].FadeTo(1, FADE_TIME); }),
       .zz = [this] { Reveal({"spr_timewarp2_sabre"}); },
       .after = [this] { Open(); }});
  for (int arrow = 1; arrow <= ARROWS; ++arrow) {
    scene[Area(arrow)].OnPress([this, arrow] { arrow == cuurent_choise_ ? Parry(arrow) : Miss(arrow); });
  }
}

// Until the blade is in her hand, she says what the still arrows ask of her.
void TimeWarp2::Enter() {
  level.map_flags.LockMapRooms({"shore", "summercastle"}, true);
  if (!Done("use_sabre")) Remark("bbt_timewarp2_use_sabre");
}

// Undoes what Parry leaves behind: the count, the green tint and the closed input. The white tint
// also clears a miss's flash, which ends with the red channel at 1.
void TimeWarp2::StartOver() {
  cuurent_choise_ = 1;
  for (int arrow = 1; arrow <= ARROWS; ++arrow) {
    scene[Picture(arrow)].SetTint(engine::WHITE);
    scene[Area(arrow)].SetInput(true);
  }
}

// Closing the area keeps a second press on the same arrow from counting as a miss. As arrows are
// taken in order, the highest number is also the last parry.
void TimeWarp2::Parry(int arrow) {
  scene[Picture(arrow)].SetTint(PARRIED);
  scene[Area(arrow)].SetInput(false);
  ++cuurent_choise_;
  Sfx("aud_clk_sign");
  if (arrow == ARROWS) Finish();
}

// Flashes the pressed arrow with those already parried: with arrow 1 parried, a press on 3 flashes
// 3 and 1. Parried arrows take no presses, so no picture is animated twice.
void TimeWarp2::Miss(int arrow) {
  const Keys flash{{0, LINEAR, 0}, {0.2, LINEAR, 1}, {0.4, LINEAR, 0}, {0.6, LINEAR, 1}};
  std::vector<Action> flashes{Animates(Picture(arrow), Track::TINT_R, flash)};
  for (int lit = 1; lit < cuurent_choise_; ++lit)
    flashes.push_back(Animates(Picture(lit), Track::TINT_R, flash));
  Sfx("aud_clk_wrong");
  Locked(Together(flashes), [this] { StartOver(); });
}

void TimeWarp2::Skip(const std::string&) {
  std::vector<Action> arrows;
  // The tint changes while the picture is faded out, so the green first shows as each arrow
  // returns.
  for (int arrow = 1; arrow <= ARROWS; ++arrow) {
    const std::string picture = Picture(arrow);
    arrows.push_back(
        InOrder({Fades(picture, 0, FADE_TIME), Does([=, this] { scene[picture].SetTint(PARRIED); }),
                 Waits((arrow - 1) * SKIP_STAGGER), Fades(picture, 1, FADE_TIME)}));
  }
  Locked(Together(arrows), [this] { Finish(); });
}

void TimeWarp2::Finish() {
  Hide({"anm_timewarp2_env"});
  Sfx("aud_reflectthespear");
  Win(Plays("anm_timewarp2_win"));
}

}  // namespace

std::unique_ptr<Room> MakeTimeWarp2(Level& level) { return std::make_unique<TimeWarp2>(level); }

}  // namespace game::level1
