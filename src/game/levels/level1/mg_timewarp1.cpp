// The rift behind the thicket: the heroine falls in, and climbs out on the far side by the living branches.
#include "game/interface/frame/interface.h"
#include "game/levels/level1/branch_climb.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/rules/map_flags.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr double HIGHLIGHT_TIME = 0.3;

struct LevelSounds {
  const char* correct;
  const char* wrong;
};
constexpr LevelSounds SOUNDS[BranchClimb::LEVELS] = {{"aud_jumptoroot", "aud_backintime"},
                                                     {"aud_getoutofthepit", "aud_backintime1"}};

class TimeWarp1 : public MiniGame {
 public:
  explicit TimeWarp1(Level& level)
      : MiniGame(level,
                 {.chapter = "level1",
                  .word = "timewarp1",
                  .host = "summercastle",
                  .ambience = "aud_shore_env",
                  .exit = "rm_shore"},
                 Variant::STORY) {}

  void Open() override {}  // the buttons come when the fall is over
  void Close() override;
  void Skip(const std::string& event) override;
  void Reset(const std::string& /*event*/) override {}

 private:
  void InitPuzzle() override;
  void StartOver() override { Keep(BranchClimb()); }
  void Restore() override { Keep(BranchClimb::Read(Record().Get("level"))); }
  void Enter() override;

  void Trap(bool trapped);
  void Land();
  void Pick(int branch, Callback then = {});
  void Keep(const BranchClimb& climb);
  void ShowOnly(const std::string& view) const;

  BranchClimb climb_;
};

void TimeWarp1::InitPuzzle() {
  for (int branch = 1; branch <= BranchClimb::BRANCHES; ++branch) {
    const Object light = Obj("srp_timewarp1_light{}", branch);
    const auto enter = [this, light] {
      level.cursor.SetCursor(CURSOR_HAND);
      Sfx("aud_guidance");
      light.FadeTo(1, HIGHLIGHT_TIME);
    };
    const auto leave = [this, light] {
      level.cursor.SetCursor(CURSOR_DEFAULT);
      light.FadeTo(0, HIGHLIGHT_TIME);
    };
    light.OnPress([this, branch] { Pick(branch); }).OnHover(enter, leave);
  }
}

void TimeWarp1::Enter() {
  Trap(true);
  level.map_flags.VisitMapRoom("summercastle");
  if (Started()) return Land();
  Sfx("aud_falling");
  Locked(Plays("anm_timewarp1_start"), [this] { Land(); });
}

void TimeWarp1::Close() {
  MiniGame::Close();
  Trap(false);
}

// In the rift there is no starting again, and no way out by the map.
void TimeWarp1::Trap(bool trapped) {
  level.interface.ShowWidget(WidgetId::BTN_RESET, !trapped);
  level.interface.SetWidgetInput(WidgetId::BTN_RESET, !trapped);
  level.map_flags.LockMapRooms({"shore", "summercastle"}, trapped);
}

void TimeWarp1::Land() {
  Delete({"anm_timewarp1_start"});
  if (!Won()) Enable({"obj_timewarp1_mg"});
  MiniGame::Open();
}

// `then` follows unless the pick wins.
void TimeWarp1::Pick(int branch, Callback then) {
  const bool holds = branch == climb_.SoundBranch();
  const LevelSounds& sounds = SOUNDS[climb_.CurrentLevel() - 1];
  const std::string leap = Format("anm_timewarp1_{}{}", holds ? "correct" : "wrong", climb_.CurrentLevel());

  Sfx(holds ? sounds.correct : sounds.wrong);
  ShowOnly(leap);
  // The fall alone does not say why, and the word comes as she slips, not once she lies at the bottom.
  if (!holds) Remark("bbt_timewarp1_wrong");
  // A leap that holds, short of the top, says so: the branches that come next would pass for a fall's.
  // On the last leap the climb's end says it.
  if (holds && climb_.CurrentLevel() < BranchClimb::LEVELS) {
    Remark("bbt_timewarp1_held");
  } else if (holds && level.interface.ShownRemark() == "bbt_timewarp1_wrong") {
    level.interface.HideRemark();  // the slip's word is answered
  }
  Locked(holds ? Plays(leap) : Plays(leap, Format("branch{}", branch)),
         [this, branch, then = std::move(then)] {
           BranchClimb next = climb_;
           next.Grab(branch);
           if (next.Solved()) return Win();
           Keep(next);
           engine::Run(then);
         });
}

void TimeWarp1::Skip(const std::string& event) {
  Pick(climb_.SoundBranch(), [this, event] { Skip(event); });
}

void TimeWarp1::Keep(const BranchClimb& climb) {
  climb_ = climb;
  EditRecord()["level"] = climb_.Write();
  ShowOnly(Format("anm_timewarp1_static{}", climb_.CurrentLevel()));
}

void TimeWarp1::ShowOnly(const std::string& view) const {
  for (int n = 1; n <= BranchClimb::LEVELS; ++n) {
    for (const char* kind : {"static", "correct", "wrong"}) Hide({Format("anm_timewarp1_{}{}", kind, n)});
  }
  Reveal({view});
}

}  // namespace

std::unique_ptr<Room> MakeTimeWarp1(Level& level) { return std::make_unique<TimeWarp1>(level); }

}  // namespace game::level1
