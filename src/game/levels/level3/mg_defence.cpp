// The duel in the stone hall: two stone golems and Tim, spellbound behind their force field. Each turn every
// guard still standing takes up its sword or hides behind its shield, and the player answers each in turn
// with the sword or the shield button; then the three exchanges are fought one after the other. The rules
// are `Duel`'s; this is the view, which plays them out and saves the lives at each exchange.
//
// Input is locked from an answer until the next guard begins to take its stance: the answer, and after the
// last answer the exchanges and the next turn's first stance, are one chain, which Reset and leaving stop,
// and the victory lets go of, so that the blows play out under it. A press under it is lost, as the dimmed
// buttons show, not carried out later. A stance is answered as soon as it shows, while the guard still
// raises its sword or shield: a press then is not lost.
#include <array>

#include "game/levels/level3/duel.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/services/cursor.h"
#include "game/services/locks.h"

namespace game::level3 {
namespace {

constexpr double LIGHT_TIME = 0.3;
constexpr double ICON_TIME = 0.3;
constexpr double FIELD_TIME = 0.3;
constexpr double HEALTH_TIME = 0.5;
constexpr double HIT_MOMENT = 1.8;  // into a guard's sword stroke, when it lands
// While a guard's exchange is fought, the answer in its slot swells and the player's sword and shield turn
// to face it: three exchanges in a row read as one frozen picture otherwise, the player's stroke drawn over
// Tim whoever it is aimed at. The slot's ring does not light: it asks for an answer, and none is taken
// while the blows are struck.
constexpr double FIGHT_SWELL = 1.3;
// And the answer buttons dim, as they take no press until the next stance; a press on one dips it at once.
constexpr double RESTING_BUTTON = 0.45;
constexpr double BUTTON_SCALE = 0.88;
constexpr double DIP_SCALE = 0.78;
constexpr double DIP_TIME = 0.2;
constexpr double FACE_TIME = 0.25;
constexpr int SHIELD_PIECES = 6;
constexpr char LAYERS[] = "assets/levels/level3/mg_defence/layers/";
constexpr char STONE_HALL[] = "rm_stonehall";
// The duel's own lock keeps no press for later: one made while the blows are struck would answer the next
// stance the moment it shows, before it was seen.
constexpr char BLOWS[] = "defence";

// Every sequence of a guard that carries its shield; the intact pieces lie over each.
constexpr std::array<const char*, 10> SHIELD_SUFFIXES{
    "",        "_getsword", "_getsword_static", "_getshield",   "_getshield_static",
    "_attack", "_attack2",  "_shieldbash",      "_shieldbash2", "_shieldbreak0"};
// What a restart hides and stops of each guard.
constexpr std::array<const char*, 9> GUARD_SEQUENCES{
    "_getsword",   "_getsword_static", "_getshield",    "_getshield_static", "_attack",
    "_shieldbash", "_shieldbreak0",    "_shieldbreak1", "_shieldbreak2"};

class Defence : public MiniGame {
 public:
  Defence(Level& level, Variant variant)
      : MiniGame(level, {.chapter = "level3", .word = "defence", .host = "stonehall", .exit = STONE_HALL},
                 variant) {}

  void Skip(const std::string& /*event*/) override { Victory(); }
  // The reset button, and the third wound.
  void Reset(const std::string& /*event*/) override { Restart(); }

 private:
  void InitPuzzle() override;
  void StartOver() override;
  void Restore() override;
  // The first entry after a load begins a turn; later ones go on where the duel stands.
  void Enter() override;

  void Restart();
  void Save() { duel_.Write(EditRecord()); }
  void DrawStances();
  void BeginTurn();
  void Answer(Stance answer);
  void Victory();

  // Stances and answers.
  Action Serving();
  Action Stands(int guard);
  void Holds(int guard) const;  // the stance taken, and its answer awaited
  // Exchanges.
  Action Fight();
  Action Exchange(int guard);
  Action Exchanged(int guard);
  Action TurnEnds();
  Action GuardStrikes(int guard, bool wounded);
  Action GuardBashes(int guard, bool wounded);
  void BashEnd(int guard, const Object& reaction) const;
  Action PlayerPart(Stance answer) const;
  void SetShield(int guard, bool intact) const;
  void SetHealth(bool animate) const;

  std::string GuardSound(int guard, const char* golem, const char* tim) const {
    return guard == 2 ? tim : golem;
  }

  Object Group(int guard) const { return Obj("obj_defence_guard_{}", guard); }
  Object Anim(int guard, std::string_view suffix = "") const {
    return Obj("anm_defence_guard_{}{}", guard, suffix);
  }
  Object Light(int guard) const { return Obj("spr_defence_light_{}", guard); }
  Object Icon(int guard) const { return Obj("spr_defence_ico_{}", guard); }
  Object Field() const { return Obj("anm_defence_guard_2_forcefield"); }
  Object Health() const { return Obj("spr_defence_health"); }
  Object Player(std::string_view suffix = "") const { return Obj("anm_defence_player{}", suffix); }
  Object Stand() const { return Obj("obj_defence_player"); }
  Object Button(Stance answer) const { return Obj("obj_defence_button_{}", StanceName(answer)); }
  Action ButtonsFade(double alpha) const {
    return Together({Fades(Button(Stance::SWORD).Name(), alpha, LIGHT_TIME),
                     Fades(Button(Stance::SHIELD).Name(), alpha, LIGHT_TIME)});
  }
  Action Faces(int guard) const {
    return MovesTo(Stand().Name(), {Group(guard)->pos.x, Stand()->pos.y}, FACE_TIME);
  }

  Duel duel_;
  std::array<Stance, Duel::GUARDS> stances_{};
  std::vector<std::string> answers_;  // this turn's, in guard order: "sword", "shield", or "cross"
  int served_ = 0;                    // the guard served last: 0 until a turn has begun
  int fought_ = 0;                    // the guard whose exchange began last: 0 until the blows are struck
};

void Defence::InitPuzzle() {
  for (const Stance answer : {Stance::SWORD, Stance::SHIELD}) {
    const Object button = Button(answer);
    button.OnPress([this, answer] { Answer(answer); });
    level.cursor.SetOnHover(button, CURSOR_HAND);
  }
  DrawStances();
}

void Defence::DrawStances() {
  for (Stance& stance : stances_) stance = Duel::Draw(level.engine.random);
}

void Defence::StartOver() {
  duel_ = {};
  Save();
  SetHealth(false);
}

// The lives as the last exchange left them. A duel saved at its third wound is lost: it starts again.
void Defence::Restore() {
  duel_ = Duel::Read(Record());
  for (int guard = 1; guard <= Duel::GUARDS; ++guard) {
    if (duel_.Down(guard)) {
      Icon(guard).SetRes(Format("{}cross", LAYERS)).SetAlpha(1);
      Anim(guard).SetVisible(false).StopPlaying();
    }
    SetShield(guard, duel_.Lives(guard) == Duel::GUARD_LIVES);
  }
  Field().SetAlpha(duel_.ForceField());
  SetHealth(false);
  Save();
}

void Defence::Enter() {
  Stand().Stop(Track::POS).SetX(Group(2)->pos.x);
  // Left while a guard took its stance, the duel comes back with the stance taken.
  if (!Won() && served_ > 0 && fought_ == 0 && answers_.size() < static_cast<std::size_t>(served_))
    Holds(served_);
  if (Won() || served_ > 0) return;
  BeginTurn();
  Locked(BLOWS, Serving());
}

// Everyone stands again, and a new turn begins at guard 1. What was playing stops; the player's own stroke
// has ended before a third wound is counted.
void Defence::Restart() {
  if (Won()) return;
  StopOwnActions();
  duel_ = {};
  DrawStances();
  served_ = 0;
  fought_ = 0;
  answers_.clear();
  SetHealth(false);
  Save();
  Field().Stop(Track::ALPHA).SetAlpha(1);
  for (const char* layer : {"_attack2", "_shieldbash2"}) Anim(2, layer).SetVisible(false).StopPlaying();
  for (int guard = 1; guard <= Duel::GUARDS; ++guard) {
    Anim(guard).SetVisible(true).SetFrame(0).Play("DoAnim");
    Icon(guard).Stop(Track::ALPHA).Stop(Track::SCALE).SetAlpha(0).SetScale(1);
    Light(guard).Stop(Track::ALPHA).SetAlpha(0);
    for (const char* sequence : GUARD_SEQUENCES) Anim(guard, sequence).SetVisible(false).StopPlaying();
    SetShield(guard, true);
  }
  for (const Stance answer : {Stance::SWORD, Stance::SHIELD}) Button(answer).Stop(Track::ALPHA).SetAlpha(1);
  Group(1).SetDepth(1);
  Group(3).SetDepth(3);
  Stand().Stop(Track::POS).SetX(Group(2)->pos.x);
  Locked(BLOWS, Serving());
}

void Defence::BeginTurn() {
  served_ = 0;
  fought_ = 0;
  DrawStances();
  answers_.clear();
}

// The next guard takes its stance and waits for an answer; a fallen one is passed over with a cross, and once
// every guard has its answer the blows are struck.
Action Defence::Serving() {
  return Decides([this] {
    while (answers_.size() < Duel::GUARDS && duel_.Down(static_cast<int>(answers_.size()) + 1))
      answers_.emplace_back("cross");
    if (answers_.size() == Duel::GUARDS) return Fight();
    served_ = static_cast<int>(answers_.size()) + 1;
    return Stands(served_);
  });
}

// The stance shows at once, and its answer is taken from then on: the guard's raising of its sword or shield
// and the slot's light play on beside the player's press.
Action Defence::Stands(int guard) {
  const Stance stance = stances_[guard - 1];
  const Object taking = Anim(guard, Format("_get{}", StanceName(stance)));
  const std::string sound = stance == Stance::SWORD
                                ? GuardSound(guard, "aud_golem_rise_sword", "aud_tim_rise_sword")
                                : GuardSound(guard, "aud_golem_hides", "aud_tim_hides");
  return Does([this, guard, taking, sound] {
    Anim(guard).SetVisible(false).StopPlaying().SetFrame(0);
    taking.SetFrame(0);
    Sfx(sound);
    // Its exchange may begin before the stance is fully taken: then the blow takes over from it.
    Run(InOrder({Plays(taking.Name()), Does([this, guard] {
                   if (fought_ < guard) Holds(guard);
                 })}));
    Run(Animates(Light(guard).Name(), Track::ALPHA, {{0, LINEAR, 0}, {LIGHT_TIME, LINEAR, 1}}));
  });
}

void Defence::Holds(int guard) const {
  const char* stance = StanceName(stances_[guard - 1]);
  Anim(guard, Format("_get{}", stance)).StopPlaying().SetVisible(false).SetFrame(0);
  Anim(guard, Format("_get{}_static", stance)).SetVisible(true).SetFrame(0).Play("DoAnim");
  if (answers_.size() < static_cast<std::size_t>(guard)) Light(guard).Stop(Track::ALPHA).SetAlpha(1);
}

void Defence::Answer(Stance answer) {
  if (Won() || served_ < 1 || answers_.size() >= static_cast<std::size_t>(served_)) return;
  answers_.emplace_back(StanceName(answer));
  const int slot = static_cast<int>(answers_.size());
  Sfx("aud_clk_chip1");
  Run(Animates(
      Button(answer).Name(), Track::SCALE,
      {{0, LINEAR, BUTTON_SCALE}, {DIP_TIME / 2, LINEAR, DIP_SCALE}, {DIP_TIME, LINEAR, BUTTON_SCALE}}));
  Icon(slot).SetRes(Format("{}ico{}", LAYERS, StanceName(answer)));
  Light(slot).Stop(Track::ALPHA);
  Locked(
      BLOWS,
      InOrder({Together({Animates(Icon(slot).Name(), Track::ALPHA, {{0, LINEAR, 0}, {ICON_TIME, LINEAR, 1}}),
                         Fades(Light(slot).Name(), 0, LIGHT_TIME)}),
               Serving()}));
}

// The three exchanges, one after the other, under the dimmed buttons; then the answers fade, the buttons
// light up again, and the next turn begins.
Action Defence::Fight() {
  std::vector<Action> exchanges{Does([this] { Run(ButtonsFade(RESTING_BUTTON)); })};
  for (int guard = 1; guard <= Duel::GUARDS; ++guard) exchanges.push_back(Exchange(guard));
  exchanges.push_back(TurnEnds());
  return InOrder(std::move(exchanges));
}

// One guard's exchange: the wounds are dealt and saved as it begins, and the player's part decides when it
// is over; the guard's own part plays out beside it.
Action Defence::Exchange(int guard) {
  return Decides([this, guard] {
    fought_ = guard;
    const std::string& answer = answers_[guard - 1];
    if (answer == "cross") return Exchanged(guard);
    const Stance given = answer == "sword" ? Stance::SWORD : Stance::SHIELD;
    const Stance stance = stances_[guard - 1];
    const Duel::Exchange exchange = duel_.Play(guard, given, stance);
    if (exchange.player_wounded) SetHealth(true);
    if (!duel_.Won()) Save();
    const Action guard_part = stance == Stance::SWORD ? GuardStrikes(guard, exchange.guard_wounded)
                                                      : GuardBashes(guard, exchange.guard_wounded);
    const std::string swell = Icon(guard).Name();
    return InOrder(
        {Together({Does([this, guard_part] { Run(guard_part); }), Faces(guard), PlayerPart(given),
                   Animates(swell, Track::SCALE, {{0, LINEAR, 1}, {LIGHT_TIME, LINEAR, FIGHT_SWELL}})}),
         Animates(swell, Track::SCALE, {{0, LINEAR, FIGHT_SWELL}, {LIGHT_TIME, LINEAR, 1}}),
         Exchanged(guard)});
  });
}

// The third wound starts the duel again; a fallen guard gets its cross, and a fallen golem weakens the field.
Action Defence::Exchanged(int guard) {
  return Decides([this, guard] {
    if (duel_.Lost()) return Does([this] { Restart(); });
    if (duel_.Down(guard)) {
      Icon(guard).SetRes(Format("{}cross", LAYERS));
      if (guard != 2) Run(Fades(Field().Name(), duel_.ForceField(), FIELD_TIME));
    }
    return Action();
  });
}

// The answers fade, and the crosses of the fallen stay.
Action Defence::TurnEnds() {
  return Decides([this] {
    std::vector<Action> fading;
    for (int standing = 1; standing <= Duel::GUARDS; ++standing) {
      if (!duel_.Down(standing)) fading.push_back(Fades(Icon(standing).Name(), 0, ICON_TIME));
    }
    fading.push_back(Faces(2));
    fading.push_back(ButtonsFade(1));
    return InOrder({Together(std::move(fading)), Does([this] { BeginTurn(); }), Serving()});
  });
}

// The stroke lands at its moment: it fells the guard, wins the duel with Tim's, or cracks an intact shield.
Action Defence::GuardStrikes(int guard, bool wounded) {
  const Object attack = Anim(guard, "_attack");
  const Object second = Anim(2, "_attack2");
  const Action strikes = InOrder({Does([this, guard] {
                                    for (const char* held : {"_getsword", "_getsword_static"})
                                      Anim(guard, held).SetVisible(false).StopPlaying().SetFrame(0);
                                    Anim(guard, "_attack").SetFrame(0);
                                    if (guard != 2) Group(guard).SetDepth(5);
                                    Sfx(GuardSound(guard, "aud_golem_attack", "aud_tim_attack"));
                                  }),
                                  Plays(attack.Name()), Does([this, guard, attack] {
                                    if (!duel_.Down(guard))
                                      Anim(guard).SetVisible(true).SetFrame(0).Play("DoAnim");
                                    attack.SetVisible(false).SetFrame(0);
                                    if (guard != 2) Group(guard).SetDepth(guard);
                                  })});
  const Action lands = InOrder({Waits(HIT_MOMENT), Does([this, guard, wounded, attack, second] {
                                  if (duel_.Down(guard)) {
                                    attack.SetVisible(false).StopPlaying().SetFrame(0);
                                    if (duel_.Won()) {
                                      second.StopPlaying();
                                      Victory();
                                    }
                                  } else if (wounded && duel_.Lives(guard) < Duel::GUARD_LIVES) {
                                    SetShield(guard, false);
                                  }
                                })});
  if (guard != 2) return Together({strikes, lands});
  return Together({strikes, InOrder({Plays(second.Name()), Hides({second.Name()})}), lands});
}

// The guard bashes with its shield and steps back; Tim's bash has a second layer, whose end brings the
// reaction, and the bash's own end closes it.
Action Defence::GuardBashes(int guard, bool wounded) {
  const Object bash = Anim(guard, "_shieldbash");
  const Object reaction =
      Anim(guard, Format("_shieldbreak{}", wounded ? Duel::GUARD_LIVES - duel_.Lives(guard) : 0));
  const Action begins = Does([this, guard, bash] {
    for (const char* held : {"_getshield", "_getshield_static"})
      Anim(guard, held).SetVisible(false).StopPlaying().SetFrame(0);
    bash.SetFrame(0);
    Sfx(GuardSound(guard, "aud_golem_protect", "aud_tim_protect"));
    if (guard != 2) Group(guard).SetDepth(5);
  });
  if (guard != 2) {
    return InOrder({begins, Plays(bash.Name()), Does([this, bash, reaction] {
                      reaction.SetFrame(0);
                      Sfx("aud_golem_stepback");
                      bash.SetVisible(false).SetFrame(0);
                    }),
                    Plays(reaction.Name()), Does([this, guard, reaction] { BashEnd(guard, reaction); })});
  }
  const Object second = Anim(2, "_shieldbash2");
  return InOrder(
      {begins, Together({InOrder({Plays(second.Name()), Does([this, bash, second, reaction] {
                                    second.SetVisible(false);
                                    reaction.SetVisible(true).SetFrame(0).Play("DoAnim");
                                    Sfx("aud_golem_stepback");
                                    if (duel_.Won()) {
                                      bash.SetVisible(false).SetFrame(0);
                                      Victory();
                                    }
                                  })}),
                         InOrder({Plays(bash.Name()), Does([this, reaction] { BashEnd(2, reaction); })})})});
}

void Defence::BashEnd(int guard, const Object& reaction) const {
  Anim(guard, "_shieldbash").SetVisible(false).SetFrame(0);
  if (!duel_.Down(guard)) {
    if (duel_.Lives(guard) < Duel::GUARD_LIVES) SetShield(guard, false);
    Anim(guard).SetVisible(true).SetFrame(0).Play("DoAnim");
  }
  reaction.SetVisible(false);
  if (guard != 2) Group(guard).SetDepth(guard);
}

Action Defence::PlayerPart(Stance answer) const {
  const Object part = Player(answer == Stance::SWORD ? "_attack" : "_block");
  return InOrder({Does([this, answer, part] {
                    Sfx(answer == Stance::SWORD ? "aud_attacking" : "aud_protecting");
                    Player().SetVisible(false).StopPlaying().SetFrame(0);
                    part.SetFrame(0);
                  }),
                  Plays(part.Name()), Does([this, part] {
                    Player().SetVisible(true).Play("DoAnim");
                    part.SetVisible(false);
                  })});
}

// The intact shield lies in pieces over each of the guard's sequences; without them the shield shows cracked.
void Defence::SetShield(int guard, bool intact) const {
  for (const char* suffix : SHIELD_SUFFIXES) {
    for (int piece = 1; piece <= SHIELD_PIECES; ++piece)
      Obj("spr_defence_guard_{}{}_part1_{}", guard, suffix, piece).SetVisible(intact);
  }
}

// The bar's window slides a third of its width along the picture for each wound, and the picture slides the
// other way under it, so that the window stays in the plate: a heart lost turns grey at the left, inside it.
void Defence::SetHealth(bool animate) const {
  const Object bar = Health();
  const auto crop = bar.Exists() ? bar->crop : std::nullopt;
  if (!crop) return;
  const double x = -crop->w * (0.5 + static_cast<double>(duel_.Wounds()) / Duel::PLAYER_LIVES);
  const double shift = -(x + crop->w / 2);
  if (!animate) {
    bar.Stop(Track::CROP_X).Stop(Track::POS_X).SetCrop(Rect{x, crop->y, crop->w, crop->h}).SetX(shift);
    return;
  }
  bar.Animate(Track::CROP_X, {{0, LINEAR, crop->x}, {HEALTH_TIME, LINEAR, x}});
  bar.Animate(Track::POS_X, {{0, LINEAR, bar->pos.x}, {HEALTH_TIME, LINEAR, shift}});
}

// The guards are down. In the story the hall goes dark over the victory's film, which leaves Tim asleep on
// his slab for the amulet to wake; the replay simply counts it. The blows that are still being struck play
// out, and nothing of the duel follows them.
void Defence::Victory() {
  if (Won()) return;
  LetGoOwnActions();
  level.locks.CustomLock(false, BLOWS);  // the blows let go play out under the win's own lock
  const auto darken = [this] {
    scene[Name()].Animate(Track::TINT, {{0, LINEAR, 1}, {0.5, LINEAR, 1}, {1, LINEAR, 0}});
  };
  Win(story.Only(InOrder(
      {Does(darken),
       Shows({.video = "vid_defence_winning", .sound = "aud_stonehall_victory", .stops_ambience = true})})));
}

}  // namespace

std::unique_ptr<Room> MakeDefence(Level& level, Variant variant) {
  return std::make_unique<Defence>(level, variant);
}

}  // namespace game::level3
