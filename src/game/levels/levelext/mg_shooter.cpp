// The two demons of the palaces. They take turns: a demon leaps up and can be shot in the air, or throws a
// bone, which can be shot down in flight. Each has two lives; the player has none to lose. The sight hangs
// 100 above the pointer, and the shots land where the sight stands.
//
// One turn runs at a time. Every turn has its number, and whatever the turn left running (its animations'
// ends, its timers, a flying arrow) answers only while that number is the current one; a shot ends the turn
// itself, so the leap or the flight it cut short starts nothing. Cancelling a turn, as Reset and leaving the
// game do, stops all of it at once.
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
#include "game/services/effects.h"

namespace game::levelext {
namespace {

constexpr double BONE_LIVE = 2;       // into the throw, when the bone can be hit
constexpr double THROW_SOUND = 1;     // into the throw
constexpr double SHOT_OPENS = 0.9;    // into the leap
constexpr double SHOT_WINDOW = 2.46;  // and for how long the demon can be hit
constexpr double SIGHT_ABOVE = 100;   // the sight's height over the pointer
constexpr int BONE_LEAD = 18;         // frames: a bone shot aims where the bone will be
constexpr double AIM_PERIOD = 0.03;
constexpr double BAR_TIME = 0.3;
constexpr double LIFE_FADE_FROM = 2.3;
constexpr double LIFE_FADE_TO = 2.6;
constexpr char LAYERS[] = "assets/levels/levelext/mg_shooter/layers/";
constexpr char BOW[] = "use_bowandarrows";
constexpr char THROW_SOUND_NAME[] = "aud_demon_throws_bone";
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
  void Attack(int turn);
  void Jump(int turn);
  void CancelTurn();
  void Shot(int demon);
  void ShotBone();
  void ShotEnd(int turn);
  void Aim();
  bool OverGame() const;
  void SetProgress(int demon, bool animate) const;
  void Save() { lives_.Write(EditRecord()); }
  void Victory();

  void StorySfx(std::string_view sound) const {
    if (InStory()) Sfx(sound);
  }
  void After(double seconds, const char* timer, Callback func) const {
    level.effects.DelayFunc(seconds, std::move(func), CMN_TIMERS, Own("tmr_shooter_{}", timer));
  }
  void DropTimer(const char* timer) const { scene[Own("tmr_shooter_{}", timer)].Delete(); }

  Object Demon(int d, std::string_view what = "") const { return Obj("obj_shooter_demon{}{}", d, what); }
  Object Anim(int d, std::string_view what) const { return Obj("anm_shooter_demon{}_{}", d, what); }
  Object Flight(int d, int b) const { return Obj("anm_shooter_demon{}_bone{}", d, b); }
  Object Bone(int d, int b) const { return Obj("spr_shooter_demon{}_bone{}", d, b); }
  Object Arrow() const { return Obj("anm_shooter_arrow"); }
  Object Sight() const { return Obj("spr_shooter_aim"); }

  DemonLives lives_;
  bool first_demon_ = true;
  int demon_ = 0;         // of the running turn; 0 before the first
  int bone_ = 0;          // thrown in the running attack
  int turn_ = 0;          // the running turn's number
  bool running_ = false;  // a turn is under way, and has not been shot
  bool attack_ = false;   // the running turn throws, or else leaps
  int count_shot_ = 0;    // bones shot so far: numbers their crashes
};

void Shooter::InitPuzzle() {
  const auto aim = [this](bool green) {
    return [this, green] { Sight().SetRes(Format("{}{}", LAYERS, green ? "aim_green" : "aim")); };
  };
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    const Object area = Demon(d, "_shot");
    area.On(Event::PRESS, [this, d] { Shot(d); }).On(Event::RELEASE, [this, d] { Shot(d); });
    area.OnHover(aim(true), aim(false));
    for (int b = 1; b <= 2; ++b) {
      const Object bone = Bone(d, b);
      bone.On(Event::PRESS, [this] { ShotBone(); }).On(Event::RELEASE, [this] { ShotBone(); });
      bone.OnHover(aim(true), aim(false));
    }
  }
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
  Sight().AttachTo(INT_TOP).SetVisible(false);
  if (InStory() && Playing()) HoldRooms(true);
}

void Shooter::Open() {
  if (!Playing()) return;  // the demons wait for the bow
  MiniGame::Open();
  Begin();
}

void Shooter::Begin() {
  Sight().SetVisible(true);
  NextTurn();
  Aim();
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
  CancelTurn();
  DropTimer("aim");
  level.cursor.SetCursor(CURSOR_DEFAULT);
  Sight().SetVisible(false).Detach();
  if (InStory()) HoldRooms(false);
  MiniGame::Close();
}

void Shooter::HoldRooms(bool hold) const { level.map_flags.LockMapRooms(HELD_ROOMS, hold); }

void Shooter::NextTurn() {
  DropTimer("demon_bone");
  DropTimer("demon_shot");
  if (demon_ != 0) {
    Demon(demon_, "_shot").SetInput(false);
    Anim(demon_, "damaged").SetVisible(false);
  }
  const int turn = ++turn_;
  running_ = true;
  demon_ = lives_.NextDemon(first_demon_);
  attack_ = level.engine.random.Int(1, 2) == 1;
  StorySfx("aud_demon_jump");
  attack_ ? Attack(turn) : Jump(turn);
}

void Shooter::Attack(int turn) {
  const int d = demon_;
  const Object attack = Anim(d, "attack");
  attack.SetVisible(true).SetFrame(0).Play("DoAnim", [attack] { attack.SetVisible(false); });
  bone_ = level.engine.random.Int(1, 2);
  const Object flight = Flight(d, bone_);
  flight.SetInput(false).SetVisible(true).SetFrame(0);
  After(BONE_LIVE, "demon_bone", [flight] { flight.SetInput(true); });
  if (InStory()) {
    After(THROW_SOUND, "demon_throws_bone", [this] {
      if (!Won()) Sfx(THROW_SOUND_NAME);
    });
  }
  flight.Play("DoAnim", [this, turn, d, flight] {
    if (turn != turn_) return;
    flight.SetVisible(false).SetInput(false);
    if (!running_) return;  // shot: the arrow ends the turn
    Anim(d, "attack").SetVisible(false);
    const Object hurt = Obj("anm_shooter_player_damaged");
    hurt.SetVisible(true).SetFrame(0).Play("DoAnim", [hurt] { hurt.SetVisible(false); });
    NextTurn();
  });
}

void Shooter::Jump(int turn) {
  const int d = demon_;
  Anim(d, "jump").SetVisible(true).SetFrame(0).Play("DoAnim", [this, turn, d] {
    if (turn != turn_ || !running_) return;
    StorySfx("aud_demon_land");
    Anim(d, "jump").SetVisible(false);
    Anim(d, "out").SetVisible(true).SetFrame(0).Play("DoAnim", [this, turn, d] {
      if (turn != turn_ || !running_) return;
      Anim(d, "out").SetVisible(false);
      NextTurn();
    });
  });
  const Object area = Demon(d, "_shot");
  After(SHOT_OPENS, "demon_shot", [this, area] {
    area.SetInput(true);
    After(SHOT_WINDOW, "demon_shot", [area] { area.SetInput(false); });
  });
}

// Everything the running turn set going stops, and nothing of it answers later.
void Shooter::CancelTurn() {
  ++turn_;
  running_ = false;
  for (const char* timer : {"demon_bone", "demon_shot", "demon_throws_bone"}) DropTimer(timer);
  if (InStory()) level.audio.StopAudio(Channel::SFX, SoundPath(THROW_SOUND_NAME), 0.3);
  Arrow().StopPlaying().SetVisible(false);
  Obj("anm_shooter_player_damaged").StopPlaying().SetVisible(false);
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    for (const char* what : {"damaged", "attack", "jump", "out"})
      Anim(d, what).StopPlaying().SetVisible(false);
    for (int b = 1; b <= 2; ++b) Flight(d, b).StopPlaying().SetVisible(false).SetFrame(0).SetInput(false);
    Demon(d, "_shot").SetInput(false);
  }
}

void Shooter::Shot(int demon) {
  const Object area = Demon(demon, "_shot");
  if (!running_ || attack_ || demon != demon_ || !area.TakesInput()) return;
  area.SetInput(false);
  running_ = false;
  DropTimer("demon_shot");
  const int turn = turn_;
  const Object arrow = Arrow();
  arrow.SetScreenPos(level.engine.pointer.Position() - Vec2{0, SIGHT_ABOVE}).SetVisible(true).SetFrame(0);
  StorySfx("aud_demon_shooting");
  arrow.Play("DoAnim", [this, turn, demon, arrow] {
    if (turn != turn_) return;
    lives_.Hit(demon);
    SetProgress(demon, true);
    arrow.SetVisible(false);
    for (const char* what : {"jump", "out"}) Anim(demon, what).StopPlaying().SetVisible(false);
    Anim(demon, "damaged").SetVisible(true).SetFrame(0).Play("DoAnim", [this, turn] { ShotEnd(turn); });
  });
}

void Shooter::ShotEnd(int turn) {
  if (turn != turn_) return;
  if (lives_.Won()) return Victory();
  Save();
  NextTurn();
}

// The arrow flies to where the bone will be 18 frames on.
void Shooter::ShotBone() {
  if (!running_ || !attack_) return;
  const Object flight = Flight(demon_, bone_);
  if (!Bone(demon_, bone_).TakesInput()) return;
  running_ = false;
  flight.SetInput(false);
  const int frame = flight.Exists() ? flight->frame : 0;
  flight.SetFrame(frame + BONE_LEAD);
  const Vec2 at = Bone(demon_, bone_).ScreenPos();
  flight.SetFrame(frame);
  DropTimer("demon_throws_bone");
  if (InStory()) level.audio.StopAudio(Channel::SFX, SoundPath(THROW_SOUND_NAME), 0.3);
  const int turn = turn_;
  const Object arrow = Arrow();
  arrow.SetScreenPos(at).SetVisible(true).SetFrame(0);
  StorySfx("aud_demon_shooting");
  arrow.Play("DoAnim", [this, turn, flight, at, arrow] {
    if (turn != turn_) return;
    ++count_shot_;
    const Object crash = Obj("anm_shooter_bonecrash").Clone(Format("_{}", count_shot_), Name());
    crash.SetScreenPos(at).SetVisible(true).SetFrame(0).Play("DoAnim", [crash] { crash.Delete(); });
    flight.StopPlaying().SetVisible(false);
    arrow.SetVisible(false);
    NextTurn();
  });
}

// Whether the pointer is over the game itself, and not over a button, the map or a dialog in front of it.
bool Shooter::OverGame() const {
  for (std::string over = level.engine.pointer.Hovered(); !over.empty(); over = scene[over].Parent()) {
    if (over == Name()) return true;
  }
  return level.engine.pointer.Hovered().empty();
}

// The sight follows the pointer over the game; in the replay it stands in for the pointer altogether.
void Shooter::Aim() {
  const Vec2 pointer = level.engine.pointer.Position();
  Sight().SetScreenPos(pointer - Vec2{0, SIGHT_ABOVE}).SetVisible(OverGame());
  if (!InStory()) level.cursor.SetCursor(CURSOR_NULL);
  After(AIM_PERIOD, "aim", [this] { Aim(); });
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

void Shooter::Reset(const std::string& /*event*/) {
  if (!Playing()) return;
  CancelTurn();
  lives_ = {};
  Save();
  for (int d = 1; d <= DemonLives::DEMONS; ++d) {
    Demon(d).SetAlpha(1);
    SetProgress(d, false);
  }
  NextTurn();
}

void Shooter::Victory() {
  if (Won()) return;
  CancelTurn();
  DropTimer("aim");
  level.cursor.SetCursor(CURSOR_DEFAULT);
  if (InStory()) HoldRooms(false);
  Win();
}

}  // namespace

std::unique_ptr<Room> MakeShooter(Level& level, Variant variant) {
  return std::make_unique<Shooter>(level, variant);
}

}  // namespace game::levelext
