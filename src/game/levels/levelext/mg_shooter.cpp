// The two demons of the palaces. They take turns: a demon leaps up and can be shot in the air, or throws a
// bone, which can be shot down in flight. Each has two lives; the player has none to lose. The sight hangs
// 100 above the pointer, and the shots land where the sight stands.
//
// One turn runs at a time, as the turn's own actions. A shot lets go of them: what the turn set moving plays
// on, but what would have followed (the drop, the bone reaching the player, the next turn) never comes, and
// the shot's arrow ends the turn. Reset, Skip and leaving the game stop all of it at once.
#include "engine/pointer.h"
#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/kernel.h"
#include "game/levels/levelext/demon_lives.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/rules/hints.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game::levelext {
namespace {

constexpr double BONE_LIVE = 2;       // into the throw, when the bone can be hit
constexpr double THROW_SOUND = 1;     // into the throw
constexpr double SHOT_OPENS = 0.9;    // into the leap
constexpr double SHOT_WINDOW = 2.46;  // and for how long the demon can be hit
constexpr double SIGHT_ABOVE = 100;   // the sight's height over the pointer
constexpr double SIGHT_DEPTH = 1000;  // over every part of the game
constexpr int BONE_LEAD = 18;         // frames: a bone shot aims where the bone will be
constexpr double BAR_TIME = 0.3;
constexpr double LIFE_FADE_FROM = 2.3;
constexpr double LIFE_FADE_TO = 2.6;
constexpr double MISS_STANDS = 0.5;  // a missed arrow stands where it landed, and then fades
constexpr double MISS_FADE = 0.4;    // as it drops out of the air and tips over
constexpr Vec2 MISS_DROP{0, 90};
constexpr double MISS_TILT = 0.9;
constexpr char LAYERS[] = "assets/levels/levelext/mg_shooter/layers/";
constexpr char BOW[] = "use_bowandarrows";
constexpr char THROW_SOUND_NAME[] = "aud_demon_throws_bone";
constexpr char SHOT_SOUND[] = "aud_demon_shooting";
// The rooms behind the game, which it holds shut on the map while the bow is drawn.
const Names HELD_ROOMS{"palaces", "lichstronghold", "ghostforest"};

class Shooter : public MiniGame {
 public:
  Shooter(Level& level, Variant variant)
      : MiniGame(level, {.chapter = "levelext", .word = "shooter", .host = "palaces", .exit = "rm_palaces"},
                 variant) {}

  void Open() override;
  void Close() override;
  void Skip(const std::string& /*event*/) override { Victory(); }
  void Reset(const std::string& /*event*/) override;

 private:
  void InitPuzzle() override;
  void InitStory() override;
  void StartOver() override;
  void Restore() override;
  void Enter() override;

  // The game itself, once the bow is drawn.
  bool Playing() const { return !Won() && (!InStory() || Done(BOW)); }
  void Begin();
  void BowDrawn();
  void HoldRooms(bool hold) const;

  void NextTurn();
  void Attack();
  void Jump();
  void ClearTurn();
  void Shot(int demon);
  void ShotBone(int demon, int bone);
  void ShotEnd();
  void Missed();
  void Aim() const;
  bool OverGame() const;
  bool OnTarget() const;
  void SetProgress(int demon, bool animate) const;
  void Save() { lives_.Write(EditRecord()); }
  void Victory();

  void StorySfx(std::string_view sound) const {
    if (InStory()) Sfx(sound);
  }
  // Plays the animation, and hides it at its end.
  Action PlaysOnce(const Object& animation) const {
    return InOrder({Plays(animation.Name()), Hides({animation.Name()})});
  }

  Object Demon(int d, std::string_view what = "") const { return Obj("obj_shooter_demon{}{}", d, what); }
  Object Anim(int d, std::string_view what) const { return Obj("anm_shooter_demon{}_{}", d, what); }
  Object Flight(int d, int b) const { return Obj("anm_shooter_demon{}_bone{}", d, b); }
  Object Bone(int d, int b) const { return Obj("spr_shooter_demon{}_bone{}", d, b); }
  Object Arrow() const { return Obj("anm_shooter_arrow"); }
  Object Hurt() const { return Obj("anm_shooter_player_damaged"); }
  Object Sight() const { return Obj("spr_shooter_aim"); }

  DemonLives lives_;
  bool first_demon_ = true;  // whose turn comes next while both stand, as `NextDemon` flips it
  int demon_ = 0;            // of the running turn; 0 before the first
  int crashes_ = 0;          // bones shot so far: numbers their crashes
  ActionOwner missing_;      // the arrow that hit nothing, as it lands and fades
  ActionOwner turn_;         // what the running turn has yet to do
};

void Shooter::InitPuzzle() {
  Obj("obj_shooter_miss").On(Event::PRESS, [this] { Missed(); });
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    const Object area = Demon(d, "_shot");
    area.On(Event::PRESS, [this, d] { Shot(d); }).On(Event::RELEASE, [this, d] { Shot(d); });
    for (int b = 1; b <= 2; ++b) {
      const Object bone = Bone(d, b);
      bone.On(Event::PRESS, [this, d, b] { ShotBone(d, b); }).On(Event::RELEASE, [this, d, b] {
        ShotBone(d, b);
      });
    }
  }
}

// Whether a press now would loose an arrow: the pointer is on a demon in its window or on a bone in flight.
bool Shooter::OnTarget() const {
  const std::string over = scene.Pick(level.engine.pointer.Position());
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    if (over == Demon(d, "_shot").Name() && Demon(d, "_shot").TakesInput()) return true;
    for (int b = 1; b <= 2; ++b) {
      if (over == Bone(d, b).Name() && Bone(d, b).TakesInput()) return true;
    }
  }
  return false;
}

// The bow on its place: the demons leave their hiding, the bars show, and the first demon comes.
void Shooter::InitStory() {
  Refuse({.places = {"obj_shooter_use_bowandarrows"}, .locks = false});
  Use({.item = "bowandarrows",
       .name = BOW,
       .places = {"obj_shooter_use_bowandarrows"},
       .sound = "aud_use_bowandarrows",
       .play =
           [this](Callback done) {
             for (int d = 1; d <= DemonLives::DEMONS; ++d) {
               Demon(d, "_life")
                   .Animate(Track::ALPHA,
                            {{0, LINEAR, 0}, {LIFE_FADE_FROM, LINEAR, 0}, {LIFE_FADE_TO, LINEAR, 1}},
                            d == DemonLives::DEMONS ? done : Callback());
               Obj("anm_shooter_demon{}_idle", d)
                   .SetRes(Format("assets/levels/levelext/mg_shooter/anims/anm_demon{}_out", d))
                   .SetFrame(0)
                   .Play("DoAnim");
             }
             Obj("anm_shooter_use_bow").SetVisible(true).SetFrame(0).Play("DoAnim");
           },
       .loc =
           [this] {
             Delete({"obj_shooter_demons_idle", "anm_shooter_use_bow"});
             for (int d = 1; d <= DemonLives::DEMONS; ++d) Demon(d, "_life").SetAlpha(1);
             scene["obj_shooter_clk"].SetInput(true);
           },
       .after = [this] { BowDrawn(); }});
}

void Shooter::StartOver() {
  lives_ = {};
  EditRecord()["state"] = Value(Value::Table{});
  Save();
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    Demon(d).SetAlpha(1);
    SetProgress(d, false);
  }
}

// The lives as the last hit left them; a fallen demon is gone from the hall.
void Shooter::Restore() {
  lives_ = DemonLives::Read(Record());
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    Demon(d).SetAlpha(lives_.Down(d) ? 0 : 1);
    Demon(d, "_life").SetAlpha(1);
    SetProgress(d, false);
  }
  Save();
}

void Shooter::Enter() {
  // Over the game and everything in it, but under the interface: the Rules card, read while the game stands
  // still, covers it.
  Sight().AttachTo(Name()).SetDepth(SIGHT_DEPTH).SetVisible(false);
  if (InStory() && Playing()) HoldRooms(true);
}

void Shooter::Open() {
  if (!Playing()) return;  // the demons wait for the bow
  MiniGame::Open();
  Begin();
}

// The sight follows the pointer every frame, and the first turn begins.
void Shooter::Begin() {
  Sight().SetVisible(true);
  NextTurn();
  Run(EachFrame([this] { Aim(); }));
}

void Shooter::BowDrawn() {
  MiniGame::Open();
  lives_ = {};
  Save();
  HoldRooms(true);
  Begin();
}

// Leaving by the map lets the rooms go, so that the way back stays open; the game waits for the next entry
// with its lives saved, and starts a fresh turn then.
void Shooter::Close() {
  ClearTurn();
  level.cursor.SetCursor(CURSOR_DEFAULT);
  Sight().SetVisible(false).Detach();
  if (InStory()) HoldRooms(false);
  MiniGame::Close();
}

void Shooter::HoldRooms(bool hold) const { level.map_flags.LockMapRooms(HELD_ROOMS, hold); }

void Shooter::NextTurn() {
  turn_.LetGo();
  if (demon_ != 0) {
    Demon(demon_, "_shot").SetInput(false);
    Anim(demon_, "damaged").SetVisible(false);
  }
  demon_ = lives_.NextDemon(first_demon_);
  const bool attacks = level.engine.random.Int(1, 2) == 1;
  StorySfx("aud_demon_jump");
  attacks ? Attack() : Jump();
}

// The demon throws; its bone can be hit from its second second on, and hurts the player at the end of its
// flight unless it is shot down first. Shot down or not, the bone is gone at the end of its flight.
void Shooter::Attack() {
  const int d = demon_;
  const Object attack = Anim(d, "attack");
  Run(PlaysOnce(attack));
  const Object flight = Flight(d, level.engine.random.Int(1, 2));
  flight.SetInput(false).SetVisible(true).SetFrame(0);
  const Action flies =
      InOrder({Plays(flight.Name()), Does([flight] { flight.SetVisible(false).SetInput(false); })});
  turn_.Run(Together({InOrder({Waits(BONE_LIVE), Does([flight] { flight.SetInput(true); })}),
                      story.Only(InOrder({Waits(THROW_SOUND), Sounds(THROW_SOUND_NAME)})),
                      InOrder({Unbroken(flies), Does([this, attack] {
                                 attack.SetVisible(false);
                                 Run(PlaysOnce(Hurt()));
                                 NextTurn();
                               })})}));
}

// The demon leaps, hangs in the air, where it can be shot for a while, and drops back.
void Shooter::Jump() {
  const int d = demon_;
  const Object area = Demon(d, "_shot");
  turn_.Run(Together(
      {InOrder({Plays(Anim(d, "jump").Name()), story.Only(Sounds("aud_demon_land")),
                Hides({Anim(d, "jump").Name()}), PlaysOnce(Anim(d, "out")), Does([this] { NextTurn(); })}),
       InOrder({Waits(SHOT_OPENS), Does([area] { area.SetInput(true); }), Waits(SHOT_WINDOW),
                Does([area] { area.SetInput(false); })})}));
}

// Nothing of a turn stays on the screen, or in the ears, and nothing can be shot.
void Shooter::ClearTurn() {
  if (InStory()) level.audio.StopAudio(Channel::SFX, SoundPath(THROW_SOUND_NAME), 0.3);
  Arrow().StopPlaying().SetVisible(false);
  missing_.Stop();
  Obj("anm_shooter_miss").StopPlaying().SetVisible(false);
  Hurt().StopPlaying().SetVisible(false);
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    for (const char* what : {"damaged", "attack", "jump", "out"})
      Anim(d, what).StopPlaying().SetVisible(false);
    for (int b = 1; b <= 2; ++b) Flight(d, b).StopPlaying().SetVisible(false).SetFrame(0).SetInput(false);
    Demon(d, "_shot").SetInput(false);
  }
}

void Shooter::Shot(int demon) {
  const Object area = Demon(demon, "_shot");
  if (!area.TakesInput()) return;
  area.SetInput(false);
  turn_.LetGo();
  const Object arrow = Arrow();
  arrow.SetScreenPos(level.engine.pointer.Position() - Vec2{0, SIGHT_ABOVE}).SetFrame(0);
  StorySfx(SHOT_SOUND);
  turn_.Run(InOrder({Plays(arrow.Name()), Does([this, demon, arrow] {
                       Sfx("aud_demon_hit_attack");
                       lives_.Hit(demon);
                       SetProgress(demon, true);
                       arrow.SetVisible(false);
                       for (const char* what : {"jump", "out"})
                         Anim(demon, what).StopPlaying().SetVisible(false);
                     }),
                     Plays(Anim(demon, "damaged").Name()), Does([this] { ShotEnd(); })}));
}

void Shooter::ShotEnd() {
  if (lives_.Won()) return Victory();
  Save();
  NextTurn();
}

// The arrow flies to where the bone will be 18 frames on, and the bone bursts there.
void Shooter::ShotBone(int demon, int bone) {
  const Object target = Bone(demon, bone);
  if (!target.TakesInput()) return;
  const Object flight = Flight(demon, bone);
  flight.SetInput(false);
  turn_.LetGo();
  const Vec2 at = flight.ToScreenAtFrame(flight->frame + BONE_LEAD)(target.PosIn(flight.Name()));
  if (InStory()) level.audio.StopAudio(Channel::SFX, SoundPath(THROW_SOUND_NAME), 0.3);
  const Object arrow = Arrow();
  arrow.SetScreenPos(at).SetFrame(0);
  StorySfx(SHOT_SOUND);
  turn_.Run(InOrder({Plays(arrow.Name()), Does([this, flight, at, arrow] {
                       Sfx("aud_demon_bone_crash_click");
                       const Object crash =
                           Obj("anm_shooter_bonecrash").Clone(Format("_{}", ++crashes_), Name());
                       crash.SetScreenPos(at).SetVisible(true).SetFrame(0);
                       // Cut short, it is gone at once.
                       Run(Finishes(InOrder({Plays(crash.Name()), Deletes({crash.Name()})})));
                       flight.StopPlaying().SetVisible(false);
                       arrow.SetVisible(false);
                       NextTurn();
                     })}));
}

// A press that nothing can take still looses an arrow: it lands where the sight stands, is heard to miss, and
// fades, while the turn goes on as if nothing had happened.
void Shooter::Missed() {
  if (!Playing()) return;
  // One missed arrow at a time: the last one goes as the next is loosed.
  missing_.Stop();
  const Object arrow = Obj("anm_shooter_miss");
  arrow.SetScreenPos(level.engine.pointer.Position() - Vec2{0, SIGHT_ABOVE})
      .SetVisible(true)
      .SetAlpha(1)
      .SetFrame(0);
  StorySfx(SHOT_SOUND);
  // Cut short, it is gone at once.
  arrow.SetAngle(0);
  missing_.Run(Finishes(InOrder(
      {Plays(arrow.Name()), Sounds("aud_demon_arrow_miss"), Waits(MISS_STANDS),
       Together(
           {Fades(arrow.Name(), 0, MISS_FADE),
            AnimatesBy(arrow.Name(), Track::POS, {{0, LINEAR, Vec2{0, 0}}, {MISS_FADE, EASE_IN, MISS_DROP}}),
            Animates(arrow.Name(), Track::ANGLE, {{0, LINEAR, 0}, {MISS_FADE, EASE_IN, MISS_TILT}})}),
       Hides({arrow.Name()})})));
}

// Whether the pointer is over the game itself, and not over a button, the map or a dialog in front of it.
bool Shooter::OverGame() const {
  for (std::string over = level.engine.pointer.Hovered(); !over.empty(); over = scene[over].Parent()) {
    if (over == Name()) return true;
  }
  return level.engine.pointer.Hovered().empty();
}

// The sight follows the pointer over the game, green only while a press would shoot; in the replay it stands
// in for the pointer altogether.
void Shooter::Aim() const {
  const Vec2 pointer = level.engine.pointer.Position();
  Sight().SetScreenPos(pointer - Vec2{0, SIGHT_ABOVE}).SetVisible(OverGame());
  const std::string sight = Format("{}{}", LAYERS, OnTarget() ? "aim_green" : "aim");
  if (Sight()->res != sight) Sight().SetRes(sight);
  if (!InStory()) level.cursor.SetCursor(CURSOR_NULL);
}

// The bar's window slides half its width along the strip for each life lost, and the strip moves the other
// way, so that the window stays in its plate.
void Shooter::SetProgress(int demon, bool animate) const {
  const Object bar = Obj("spr_shooter_demon{}_life_bar", demon);
  const auto crop = bar.Exists() ? bar->crop : std::nullopt;
  if (!crop) return;
  const double x = (-1.5 + 0.5 * lives_.Lives(demon)) * crop->w;
  const auto shift = [&crop](double crop_x) { return -crop_x - crop->w / 2; };
  const double from = crop->x;
  bar.Stop(Track::CROP_X).Stop(Track::POS_X).SetCrop(Rect{x, crop->y, crop->w, crop->h}).SetX(shift(x));
  if (!animate) return;
  bar.Animate(Track::CROP_X, {{0, LINEAR, from}, {BAR_TIME, LINEAR, x}});
  bar.Animate(Track::POS_X, {{0, LINEAR, shift(from)}, {BAR_TIME, LINEAR, shift(x)}});
}

// The lives come back, and a fresh turn begins; the frame has stopped the last one, and the sight with it.
void Shooter::Reset(const std::string& /*event*/) {
  if (!Playing()) return;
  StopOwnActions();
  ClearTurn();
  lives_ = {};
  Save();
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    Demon(d).SetAlpha(1);
    SetProgress(d, false);
  }
  NextTurn();
  Run(EachFrame([this] { Aim(); }));
}

void Shooter::Victory() {
  if (Won()) return;
  StopOwnActions();
  turn_.LetGo();
  ClearTurn();
  level.cursor.SetCursor(CURSOR_DEFAULT);
  if (InStory()) HoldRooms(false);
  Win();
}

}  // namespace

std::unique_ptr<Room> MakeShooter(Level& level, Variant variant) {
  return std::make_unique<Shooter>(level, variant);
}

}  // namespace game::levelext
