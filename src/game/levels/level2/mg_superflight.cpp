// The airship's flight from the pier to the village: rocks come at it out of the horizon, and the two arrows
// swing the whole view aside. A minute of flight arrives; three hits start the flight over.
#include <string>
#include <vector>

#include "game/interface/frame/interface.h"
#include "game/levels/level2/flight.h"
#include "game/levels/level2/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/services/cursor.h"

namespace game::level2 {
namespace {

constexpr double CHECK_TIME = 0.3;
constexpr double STRAY_FADE = 0.4;  // a rock past the sides, out of sight
constexpr double STRAY_LOOK = 0.1;  // often enough that a rock fades before it is far past a side
constexpr double SWING_TIME = 3;
constexpr double TILT = 0.05;
constexpr double MARK_FADE = 0.3;
constexpr double HIT_FADE = 0.3;
constexpr double CLEAR_TIME = 0.3;  // the rocks fade out, and the new flight fades in as long
constexpr double GLOW_TIME = 0.3;
constexpr double WAITING_ALPHA = 0.35;  // an arrow while the airship cannot take another turn
constexpr double WARN_TIME = 0.2;
constexpr double VILLAGE_GROWTH = 1.6;  // of the village on the horizon, by the end of the flight

class SuperFlight : public MiniGame {
 public:
  SuperFlight(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "level2",
                  .word = "superflight",
                  .host = "aircraft",
                  .ambience = "aud_mg_superflight_env",
                  .exit = "rm_village"},
                 variant) {}

  // Once the airship has arrived, the way leads on to the village at once, and nothing is flown or counted.
  void Open() override {
    if (Won() && InStory()) return LeaveWon();
    MiniGame::Open();
  }
  // A parked flight stands still.
  void PreClose() override {
    Pause();
    strays_.Stop();
    MiniGame::PreClose();
  }
  void Skip(const std::string& /*event*/) override { Arrive(); }
  void Reset(const std::string& /*event*/) override { FlyAgain(); }

 private:
  void InitPuzzle() override;
  void StartOver() override { TakeOff(); }
  void Restore() override { TakeOff(); }  // a flight is not worth saving
  void Enter() override;

  void TakeOff();
  // The flight clock runs, and the rocks are looked at every little while.
  void FlyOn();
  void Pause();
  // The arrows show whether a press would turn the airship now, or only once it is done turning or shaking.
  void ShowArrowsReady(bool ready) const;
  void Check();
  // The story's rocks are gone once they reach past the sides, fading as they go, since a wide screen still
  // shows them there, under the buttons and the griffin; the replay's fly on until they fade. They are
  // looked at through turns and hits too, while the rocks still move.
  void LetStraysGo() const;
  // A rock on its way into the airship glows red, and only such a rock: one off its way glows not, however a
  // swing might throw it. An arrow glows red when its swing would throw a near rock into the airship. A swing
  // under way is looked at from where it leaves each rock, `swung` aside.
  void Warn(int swung = 0) const;
  void Spawn(const RockRow& row);
  void Approach(const std::string& rock) const;
  void Swing(int direction);
  static engine::Rect Drawn(const Object& rock);
  void FadeAway(const Object& rock, double after) const;
  void Hit(const std::string& rock);
  void FlyAgain();
  void Arrive();
  void ShowProgress(double clock) const;
  void ShowLives() const;

  Object Clock() const { return Obj("tmr_superflight_timer"); }
  Object Rocks() const { return Obj("obj_superflight_rocks"); }
  Object NearRocks() const { return Obj("obj_superflight_rocks_near"); }
  void ClearRocks() const;
  // The airship in one of its looks: flying on, turning or hit.
  void ShowAirship(const std::string& look) const;
  void AirshipAtHome() const;

  Flight flight_;
  int rocks_made_ = 0;
  ActionOwner checks_;  // the look at the rocks, while the airship flies on
  ActionOwner strays_;  // the look for rocks past the sides, all through the flight
  Vec2 airship_home_;   // where it flies, and where each flight starts
};

void SuperFlight::InitPuzzle() {
  airship_home_ = Obj("obj_superflight_airship")->pos;
  for (const auto& [side, direction] : {std::pair{"left", 1}, std::pair{"right", -1}}) {
    const Object arrow = Obj("spr_superflight_arrow_{}", side);
    const Object glow = Obj("spr_superflight_arrow_{}_focus", side);
    const auto hover = [this, glow](CursorId cursor, double alpha) {
      return [=, this] {
        level.cursor.SetCursor(cursor);
        glow.FadeTo(alpha, GLOW_TIME);
      };
    };
    arrow.OnPress([this, direction] { Swing(direction); })
        .OnHover(hover(CURSOR_HAND, 1), hover(CURSOR_DEFAULT, 0));
  }
}

void SuperFlight::TakeOff() {
  flight_ = {};
  // After a landing the flight shows itself whole again.
  AirshipAtHome();
  Obj("obj_superflight_controls").Stop(Track::ALPHA).SetAlpha(1);
  Rocks().Stop(Track::ALPHA).SetAlpha(1);
  NearRocks().Stop(Track::ALPHA).SetAlpha(1);
  Obj("anm_superflight_final").SetVisible(false);
  ClearRocks();
  Clock().StartStopwatch();
  Clock().SetPlaying(false);
  ShowLives();
  ShowProgress(0);
  ShowAirship("");
}

void SuperFlight::Enter() {
  if (Won()) return;
  FlyOn();
  strays_.Stop();
  if (InStory()) strays_.Run(Repeats(InOrder({Does([this] { LetStraysGo(); }), Waits(STRAY_LOOK, Name())})));
}

void SuperFlight::FlyOn() {
  ShowArrowsReady(true);
  Clock().SetPlaying(true);
  checks_.Stop();  // one look at a time
  checks_.Run(Repeats(InOrder({Does([this] { Check(); }), Waits(CHECK_TIME, Name())})));
}

void SuperFlight::Pause() {
  Clock().SetPlaying(false);
  checks_.Stop();
}

void SuperFlight::ShowArrowsReady(bool ready) const {
  for (const char* side : {"left", "right"}) {
    Obj("spr_superflight_arrow_{}", side).FadeTo(ready ? 1 : WAITING_ALPHA, GLOW_TIME);
  }
}

void SuperFlight::Check() {
  const double clock = Clock()->time;
  ShowProgress(clock);
  if (Flight::Arrived(clock)) return Arrive();
  const auto area = Obj("obj_superflight_collision").ScreenBounds();
  LetStraysGo();  // a fading one is out of the flight's way
  for (const std::string& name : Rocks().Children()) {
    const Object rock = scene[name];
    if (area && area->Contains(rock.ScreenPos())) return Hit(name);
    if (area && rock.ScreenPos().y > area->y + area->h) rock.AttachInPlace(NearRocks().Name());
  }
  if (const auto row = flight_.Due(clock)) Spawn(*row);
  Warn();
}

void SuperFlight::LetStraysGo() const {
  if (!InStory()) return;
  for (const std::string& name : Rocks().Children()) {
    if (const Object rock = scene[name]; Strayed(Drawn(rock))) FadeAway(rock, 0);
  }
}

void SuperFlight::Warn(int swung) const {
  const auto area = Obj("obj_superflight_collision").ScreenBounds();
  if (!area) return;
  bool swing_strikes[2] = {false, false};  // to the left, to the right
  struct Looked {
    std::string name;
    Vec2 at;
    engine::Rect here;
    Threat threat;
  };
  std::vector<Looked> rocks;
  for (const std::string& name : Rocks().Children()) {
    const Object rock = scene[name];
    // The hit area, where the rock's own field has it.
    const Vec2 shift = rock.ScreenPos() - rock->pos;
    const engine::Rect here{area->x - shift.x, area->y - shift.y, area->w, area->h};
    // The glow tells of the rock as the swing leaves it, not as it stood before: a rock swung into the way
    // glows at once, and one swung out of it goes dark.
    const Vec2 at = swung != 0 ? Swung(rock->pos, swung) : rock->pos;
    rocks.push_back({name, at, here, ThreatOf(at, here)});
  }
  // No rock near the airship on its way into it is left with every swing barred: the rocks barring one side
  // drift off into the haze, so that its arrow is free in time.
  std::vector<Threat> threats;
  for (const Looked& rock : rocks) threats.push_back(rock.threat);
  if (const int side = swung == 0 ? SideToFree(threats) : 0; side != 0) {
    std::erase_if(rocks, [this, side](const Looked& rock) {
      if (!(side > 0 ? rock.threat.thrown_left : rock.threat.thrown_right)) return false;
      FadeAway(scene[rock.name], 0);
      return true;
    });
  }
  for (const Looked& rock : rocks) {
    swing_strikes[0] |= rock.threat.thrown_left;
    swing_strikes[1] |= rock.threat.thrown_right;
    const std::string number = rock.name.substr(Own("spr_superflight_rock").size());
    scene[Own("spr_superflight_danger") + number].FadeTo(Strikes(rock.at, rock.here) ? 1 : 0, WARN_TIME);
  }
  Obj("spr_superflight_arrow_left_danger").FadeTo(swing_strikes[0] ? 1 : 0, WARN_TIME);
  Obj("spr_superflight_arrow_right_danger").FadeTo(swing_strikes[1] ? 1 : 0, WARN_TIME);
}

void SuperFlight::Spawn(const RockRow& row) {
  ++rocks_made_;
  const Object rock = Obj("spr_superflight_rock").Clone(Format("_{}", rocks_made_), Rocks().Name());
  rock.SetAlpha(0)
      .SetVisible(true)
      .SetPos(SpawnPoint(row.lane))
      .SetDepth(-rocks_made_)  // the later ones come from behind
      .SetRes(Format("assets/levels/level2/mg_superflight/layers/rock{}", row.picture));
  Obj("spr_superflight_danger").Clone(Format("_{}", rocks_made_), rock.Name()).SetVisible(true).SetAlpha(0);
  Approach(rock.Name());
}

// From where it stands, the rest of its way: it fades in, nears and grows, and fades out before the end line.
void SuperFlight::Approach(const std::string& name) const {
  const Object rock = scene[name];
  if (!rock.Exists()) return;
  const Vec2 at = rock->pos;
  const double alpha = rock->alpha;
  const level2::Approach way = ApproachFrom(at);
  Keys x{{0, LINEAR, at.x}}, y{{0, LINEAR, at.y}};
  if (way.quarter) {
    x.push_back({way.quarter->time, LINEAR, way.quarter->at.x});
    y.push_back({way.quarter->time, LINEAR, way.quarter->at.y});
  }
  x.push_back({way.end.time, LINEAR, way.end.at.x});
  y.push_back({way.end.time, LINEAR, way.end.at.y});
  rock.Animate(Track::POS_X, x).Animate(Track::POS_Y, y);
  rock.Animate(Track::SCALE, {{0, LINEAR, rock->scale.x}, {FADES_AT, LINEAR, FULL_SCALE}});
  rock.Animate(Track::ALPHA,
               {{0, LINEAR, alpha}, {1 - alpha, LINEAR, 1}, {FADES_AT, LINEAR, 1}, {GONE_AT, LINEAR, 0}},
               [rock] { rock.Delete(); });
}

// Where a rock is drawn on the field, at its size of the moment.
engine::Rect SuperFlight::Drawn(const Object& rock) {
  const Vec2 size = rock.DrawnSize() * rock->scale.x;
  const Vec2 at = rock.ScreenPos();
  return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

// Out of the flight's way, the rock fades out, `after` seconds from now, and is gone.
void SuperFlight::FadeAway(const Object& rock, double after) const {
  rock.AttachInPlace(NearRocks().Name());
  rock.Animate(Track::ALPHA,
               {{0, LINEAR, rock->alpha}, {after, LINEAR, rock->alpha}, {after + STRAY_FADE, LINEAR, 0}},
               [rock] { rock.Delete(); });
}

void SuperFlight::Swing(int direction) {
  for (const std::string& name : Rocks().Children()) {
    const Object rock = scene[name];
    rock.Stop(Track::POS_Y).Stop(Track::ALPHA).Stop(Track::SCALE);
    const double x = rock->pos.x;
    const double shift = direction * SwingShift(rock->pos.y);
    // One that the swing carries past a side fades before it gets there.
    const std::optional<double> strays =
        InStory() ? StraysAfter(Drawn(rock), shift, SWING_TIME) : std::nullopt;
    if (strays) FadeAway(rock, std::max(0.0, *strays - STRAY_FADE));
    // Cut short, the rock stands where the swing takes it, and comes on from there.
    Run(Finishes(InOrder({Animates(name, Track::POS_X, {{0, LINEAR, x}, {SWING_TIME, LINEAR, x + shift}}),
                          Sets([this, name, strays] {
                            if (!strays) Approach(name);
                          })})));
  }
  Pause();
  Warn(direction);
  ShowArrowsReady(false);
  const std::string turn = Own("anm_superflight_airship_{}", direction > 0 ? "left" : "right");
  ShowAirship(turn);
  Locked(
      Together(
          {Plays(turn),
           Animates(Own("obj_superflight_airship"), Track::ANGLE,
                    {{0, LINEAR, 0}, {SWING_TIME / 2, SMOOTH, TILT * direction}, {SWING_TIME, SMOOTH, 0}})}),
      [this] {
        ShowAirship("");
        FlyOn();
      });
}

void SuperFlight::Hit(const std::string& rock) {
  checks_.Stop();
  ShowArrowsReady(false);
  Sfx("uud_crush_wood");
  scene[Own("spr_superflight_life_{}", flight_.Lives())].FadeTo(1, MARK_FADE);
  scene[rock]
      .AttachInPlace(NearRocks().Name())
      .FadeTo(0, HIT_FADE, SMOOTH);  // in place of its own fade, which would delete it
  const std::string crash = Own("anm_superflight_airship_collision");
  ShowAirship(crash);
  // The last life starts the flight over, and nothing else is looked at meanwhile.
  const bool lives_left = flight_.Hit() > 0;
  Locked(Plays(crash), [this, rock, lives_left] {
    scene[rock].Delete();
    ShowAirship("");
    if (lives_left) return FlyOn();
    Remark("bbt_superflight_again");
    FlyAgain();
  });
}

void SuperFlight::FlyAgain() {
  checks_.Stop();
  ShowArrowsReady(false);
  const Keys blink{{0, LINEAR, 1}, {CLEAR_TIME, LINEAR, 0}, {2 * CLEAR_TIME, LINEAR, 1}};
  Locked(Together({Animates(Rocks().Name(), Track::ALPHA, blink),
                   Animates(NearRocks().Name(), Track::ALPHA, blink),
                   InOrder({Waits(CLEAR_TIME, Name()), Does([this] { ClearRocks(); })})}),
         [this] {
           flight_.Retry();
           Clock().StartStopwatch();
           ShowLives();
           ShowProgress(0);
           FlyOn();
         });
}

void SuperFlight::Arrive() {
  Pause();
  strays_.Stop();
  level.interface.HideRemark();  // the landing shows nothing of the flight
  Win(Plays(Own("anm_superflight_final")));
}

// The bar fills, and the village on the horizon draws nearer.
void SuperFlight::ShowProgress(double clock) const {
  const double flown = std::min(clock / Flight::LENGTH, 1.0);
  const Object bar = Obj("spr_superflight_progress_top");
  const Vec2 size = bar.DrawnSize();
  bar.SetCrop(engine::Rect{-size.x / 2, -size.y / 2, size.x * flown, size.y});
  Obj("spr_superflight_village").SetScale(1 + VILLAGE_GROWTH * flown);
}

void SuperFlight::ShowLives() const {
  for (int life = 1; life <= Flight::LIVES; ++life) {
    Obj("spr_superflight_life_{}", life).Stop(Track::ALPHA).SetAlpha(life > flight_.Lives() ? 1 : 0);
  }
}

void SuperFlight::AirshipAtHome() const {
  Obj("obj_superflight_airship")
      .Stop(Track::ANGLE)
      .Stop(Track::POS)
      .Stop(Track::SCALE)
      .SetAngle(0)
      .SetPos(airship_home_)
      .SetScale(1);
}

void SuperFlight::ClearRocks() const {
  for (const Object& group : {Rocks(), NearRocks()}) {
    for (const std::string& rock : group.Children()) scene[rock].Delete();
  }
}

void SuperFlight::ShowAirship(const std::string& look) const {
  const Object flying = Obj("anm_superflight_airship");
  flying.SetVisible(look.empty()).SetFrame(0);
  look.empty() ? flying.Play() : flying.StopPlaying();
  for (const char* other : {"left", "right", "collision"}) {
    const std::string name = Own("anm_superflight_airship_{}", other);
    if (name != look) scene[name].SetVisible(false).SetFrame(0);
  }
}

}  // namespace

std::unique_ptr<Room> MakeSuperFlight(Level& level, Variant variant) {
  return std::make_unique<SuperFlight>(level, variant);
}

}  // namespace game::level2
