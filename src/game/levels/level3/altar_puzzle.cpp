#include "game/levels/level3/altar_puzzle.h"

#include <cmath>

#include "game/services/cursor.h"
#include "game/services/locks.h"

namespace game::level3 {
namespace {

constexpr double RAY_LENGTH = 448;  // the ray's picture, along its own x axis
// The rays lie over the stones, so that one passing a third stone is seen as one ray; each stops at the rim
// of the stones it joins.
constexpr double STONE_RIM = 22;
// A ray's knot sits on its stone's edge, clear of the rune, where its colour tells at a glance whose it is.
constexpr double KNOT_OUT = 30;
constexpr double SNAP_TIME = 0.12;
constexpr double SWAP_TIME = 0.25;
constexpr double SKIP_PAUSE = 1.0;
constexpr double PULSE = 0.5;
constexpr double PULSE_LOW = 0.35;  // a red light dims but never goes out, so a glance always finds it
constexpr Color GREEN{0, 1, 0};
constexpr Color RED{1, 0, 0};
constexpr Color WHITE{1, 1, 1};
constexpr char LIGHTS[] = "assets/levels/level3/rm_treasury/zz_altar3/anims/{}";
constexpr char ZONE[] = "zz_altar3";

std::string Stone(int stone) { return Format("spr_altar3_stone_{}", stone); }
std::string LightName(int light) { return Format("spr_altar3_elemamulet_light{}", light); }
std::string Ray(int ray) {
  const RuneBoard::Ray& joins = RuneBoard::Rays()[ray - 1];
  return Format("anm_altar3_ray_{}_{}", joins.from, joins.to);
}
// Where the ray is fastened to the rim of its first (1) or second (2) stone.
std::string Knot(int ray, int end) {
  const RuneBoard::Ray& joins = RuneBoard::Rays()[ray - 1];
  return Format("spr_altar3_knot_{}_{}_{}", joins.from, joins.to, end);
}

}  // namespace

void AltarPuzzle::InitPuzzle() {
  for (int stone = 1; stone <= RuneBoard::STONES; ++stone) {
    scene[Stone(stone)]
        .SetDraggable(true)
        .On(Event::DRAG_START, [this, stone] { StartDrag(stone); })
        .On(Event::DRAG_MOVE, [this, stone] { Drag(stone); })
        .On(Event::DROP, [this, stone] { Drop(stone); })
        .OnHover([this] { level.cursor.SetCursor(CURSOR_HAND); },
                 [this] { level.cursor.SetCursor(CURSOR_DEFAULT); });
  }
}

// The first opening keeps the start, so that the record always holds the board.
void AltarPuzzle::Restore() {
  board_ = RuneBoard::Read(Record());
  board_.Write(EditRecord());
  LayOut();
}

void AltarPuzzle::LayOut() const {
  for (int stone = 1; stone <= RuneBoard::STONES; ++stone) {
    scene[Stone(stone)].Stop(Track::POS).SetPos(RuneBoard::Slot(board_.SlotOf(stone)));
  }
  for (int ray = 1; ray <= static_cast<int>(RuneBoard::Rays().size()); ++ray) LayRay(ray);
  Paint();
  Light();
}

// From the rim of one stone to the other's. Stones that touch give a ray of no length, lying flat.
void AltarPuzzle::LayRay(int ray) const {
  const RuneBoard::Ray& joins = RuneBoard::Rays()[ray - 1];
  const Vec2 from = scene[Stone(joins.from)]->pos;
  const Vec2 to = scene[Stone(joins.to)]->pos;
  const Vec2 along = to - from;
  const double angle = std::atan2(-along.y, along.x);
  const double length = std::hypot(along.x, along.y) - 2 * STONE_RIM;
  const bool shown = std::isfinite(length) && length > 0;
  const Object& object = scene[Ray(ray)];
  object.SetPos((from + to) / 2)
      .SetAngle(shown ? angle : 0)
      .SetScale(Vec2{shown ? length / RAY_LENGTH : 0, object->scale.y});
  const Vec2 rim = shown ? along * (KNOT_OUT / std::hypot(along.x, along.y)) : Vec2{};
  scene[Knot(ray, 1)].SetPos(from + rim).SetVisible(shown);
  scene[Knot(ray, 2)].SetPos(to - rim).SetVisible(shown);
}

void AltarPuzzle::Tint(int ray, Color tint) const {
  for (const std::string& name : {Ray(ray), Knot(ray, 1), Knot(ray, 2)}) scene[name].SetTint(tint);
}

void AltarPuzzle::Paint() const {
  RuneBoard::Positions stones;
  for (int stone = 1; stone <= RuneBoard::STONES; ++stone) stones[stone - 1] = scene[Stone(stone)]->pos;
  const std::vector<bool> crossed = RuneBoard::Crossed(stones);
  for (size_t ray = 0; ray < crossed.size(); ++ray) {
    Tint(static_cast<int>(ray) + 1, crossed[ray] ? RED : GREEN);
  }
}

// A light that is not yet answered pulses red, never fading out of sight.
void AltarPuzzle::Light() const {
  for (int light = 1; light <= RuneBoard::LIGHTS; ++light) {
    const Object& object = scene[LightName(light)];
    object.Stop(Track::ALPHA).SetAlpha(1);
    if (board_.LightOn(light)) {
      object.SetRes(Format(LIGHTS, "green")).SetActive(false);
    } else {
      object.SetRes(Format(LIGHTS, "red"))
          .SetActive(true)
          .Loop(Track::ALPHA, {{0, LINEAR, 1}, {PULSE, LINEAR, PULSE_LOW}, {2 * PULSE, LINEAR, 1}});
    }
  }
}

void AltarPuzzle::StartDrag(int stone) const {
  Sfx("aud_clk_chip3");
  for (const int ray : RuneBoard::RaysOf(stone)) Tint(ray, WHITE);
}

void AltarPuzzle::Drag(int stone) const {
  for (const int ray : RuneBoard::RaysOf(stone)) LayRay(ray);
}

// The stone goes to the slot under it, or back to its own; a stone that lay there takes the dropped one's
// old slot. The stones glide into place before anything is judged.
void AltarPuzzle::Drop(int stone) {
  const int old = board_.SlotOf(stone);
  const int other = board_.MoveTo(stone, RuneBoard::SlotAt(scene[Stone(stone)]->pos));
  std::vector<Action> glides{MovesTo(Stone(stone), RuneBoard::Slot(board_.SlotOf(stone)), SNAP_TIME)};
  if (other != 0) glides.push_back(MovesTo(Stone(other), RuneBoard::Slot(old), SWAP_TIME));
  Locked(Together(std::move(glides)), [this] { Judge(); });
}

void AltarPuzzle::Judge() {
  LayOut();
  if (board_.Untangled()) return Won(Opens());
  board_.Write(EditRecord());
}

void AltarPuzzle::Won(const Action& finale) {
  if (!legend_) return Win(finale);
  WinUnrecorded(finale, legend_);
}

void AltarPuzzle::ZoomedIn() {
  if (!AwaitsRecord()) return;
  level.locks.CustomLock(true, ZONE);
  Sfx("aud_wood_slide1");
  Plays("anm_altar3_paper_out")([this] {
    RecordWin();
    level.locks.CustomLock(false, ZONE);
  });
}

Action AltarPuzzle::Opens() const {
  return InOrder({Sounds("aud_win_altar"),
                  Together({Plays("anm_altar3_doors_open"), Fades("obj_altar3_mg", 0),
                            Fades("obj_altar3_stones", 0), Fades("anm_altar3_stone_places", 0)})});
}

void AltarPuzzle::Skip(const std::string&) {
  board_.Solve();
  LayOut();
  Won(InOrder({Waits(SKIP_PAUSE), Opens()}));
}

void AltarPuzzle::Reset(const std::string&) {
  board_.Reset();
  board_.Write(EditRecord());
  LayOut();
}

}  // namespace game::level3
