#include "game/levels/levelext/arbor_aim.h"
#include "game/rules/item_drops.h"

#include "engine/random.h"
#include "game/kernel/kernel.h"

namespace game::levelext {
namespace {

constexpr char SIGHT[] = "spr_arbor_aim";
constexpr char SIGHT_LIT[] = "spr_arbor_aim_lit";  // the sight's gold ring while a shot would hit
constexpr char TARGET[] = "obj_arbor_check_obj";
constexpr char FIELD[] = "obj_arbor_clk";
constexpr char ARROW[] = "anm_arbor_arrow";
constexpr char STATUE[] = "anm_arbor_statue";
constexpr char HIT[] = "anm_arbor_hit";
constexpr char STUCK[] = "spr_arbor_bolt_stuck";  // the bolt that hit, left in the target
constexpr double STUCK_SHOWS = 0.3;
constexpr char RANGE[] = "obj_arbor_range";  // the sight's parent
constexpr int STATUE_LAST_FRAME = 5000;

}  // namespace

void ArborAim::InitPuzzle() {
  // The field takes every shot: the sight and the arrows take no input of their own.
  scene[FIELD].OnPress([this] { Shoot(); });
}

int ArborAim::Draw() const { return level.engine.random.Int(0, AimSweep::DROP); }

void ArborAim::StartAim() {
  scene[SIGHT].SetVisible(true).SetActive(true).SetPos({AimSweep::LEFT, AimSweep::Height(Draw())});
  Sweep();
}

// The pass is quick, so the sight shows when to shoot: it lights up gold for as long as it lies over the
// target, the very test that a shot makes.
void ArborAim::Sweep() {
  Run(EachFrame([this] {
    const bool on = scene[SIGHT]->visible && level.item_drops.ApplyObj(SIGHT, TARGET, DropPlace::ZONE);
    scene[SIGHT_LIT].SetAlpha(on ? 1 : 0);
  }));
  ProcessAim();
}

// Each pass ends where the next begins, so the sweep runs on by itself until the zone closes or a Skip.
void ArborAim::ProcessAim() {
  const Object sight = scene[SIGHT];
  const Vec2 from = sight->pos;
  const Vec2 to{AimSweep::NextX(from.x), AimSweep::Height(Draw())};
  Run(Animates(SIGHT, Track::POS, {{0, LINEAR, from}, {AimSweep::PASS, SMOOTH, to}}),
      [this] { ProcessAim(); });
}

// Every shot is seen: its arrow stands where the sight was and fades, in the target too as the statue rocks
// under the hit, where the bolt stays.
void ArborAim::Shoot() {
  const std::string arrow = LooseArrow();
  // Cut short by the zone's closing or a skip, it is gone at once.
  const Action stands = arrow.empty() ? Waits(0) : Finishes(InOrder({Plays(arrow), Deletes({arrow})}));
  if (level.item_drops.ApplyObj(SIGHT, TARGET, DropPlace::ZONE)) {
    StopOwnActions();  // the sweep and the sight's light: the game is over
    scene[SIGHT].SetVisible(false).SetActive(false);
    scene[SIGHT_LIT].SetAlpha(0);
    Win(Together({stands, Plays(HIT), Fades(STUCK, 1, STUCK_SHOWS),
                  InOrder({Sounds("aud_arrow_target"), Plays(STATUE)})}),
        won_);
    return;
  }
  Sfx("aud_crossbowshot");
  Run(stands);
}

std::string ArborAim::LooseArrow() const {
  int n = 1;
  while (n <= AimSweep::MAX_ARROWS && scene[Format("{}_{}", ARROW, n)].Exists()) ++n;
  if (n > AimSweep::MAX_ARROWS) return "";
  const Object arrow = scene[ARROW].Clone(Format("_{}", n), RANGE);
  arrow.SetPos(scene[SIGHT]->pos - AimSweep::ARROW_TIP).SetVisible(true).SetActive(true);
  return arrow.Name();
}

// Skipped, the sight hides where its sweep stopped.
void ArborAim::Skip(const std::string&) {
  scene[SIGHT].SetVisible(false);
  Win(Does([] {}), won_);
}

void ArborAim::ShowWon() {
  Enable({"spr_arbor_bagpattern3"});
  scene[STATUE].SetVisible(true).SetFrame(STATUE_LAST_FRAME);
  scene[STUCK].SetAlpha(1);
  Delete({FIELD});
}

}  // namespace game::levelext
