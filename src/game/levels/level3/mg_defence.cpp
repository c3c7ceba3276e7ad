// The duel in the stone hall: two stone golems and Tim, spellbound behind their force field. Each turn every
// guard still standing takes up its sword or hides behind its shield, and the player answers each in turn
// with the sword or the shield button; then the three exchanges are fought one after the other. The rules
// are `Duel`'s; this is the view, which plays them out and saves the lives at each exchange.
#include <array>

#include "game/levels/level3/duel.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"
#include "game/services/locks.h"

namespace game::level3 {
namespace {

constexpr double LIGHT_TIME = 0.3;
constexpr double ICON_TIME = 0.3;
constexpr double FIELD_TIME = 0.3;
constexpr double HEALTH_TIME = 0.5;
constexpr double HIT_MOMENT = 1.8;  // into a guard's sword stroke, when it lands
constexpr int SHIELD_PIECES = 6;
constexpr char LAYERS[] = "assets/levels/level3/mg_defence/layers/";
constexpr char STONE_HALL[] = "rm_stonehall";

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
  void NewTurn();
  // Stances and answers.
  void Serve();
  void Answer(Stance answer);
  // Exchanges.
  void Exchange();
  void ExchangeEnd();
  void GuardStrikes(int guard, bool wounded);
  void GuardBashes(int guard, bool wounded);
  void BashEnd(int guard, const Object& reaction);
  void PlayerPart(Stance answer);
  void SetShield(int guard, bool intact) const;
  void SetHealth(bool animate) const;
  void ReleaseNamedLocks() const;
  void Victory();

  void NamedLock(bool on, const std::string& name) const { level.locks.CustomLock(on, Own("{}", name)); }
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

  Duel duel_;
  std::array<Stance, Duel::GUARDS> stances_{};
  std::vector<std::string> answers_;  // this turn's, in guard order: "sword", "shield", or "cross"
  int served_ = 0;                    // the guard being served: 0 before the first
  bool first_enter_ = false;
  bool winning_ = false;
};

void Defence::InitPuzzle() {
  for (const Stance answer : {Stance::SWORD, Stance::SHIELD}) {
    const Object button = Obj("obj_defence_button_{}", StanceName(answer));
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
  if (Won() || first_enter_) return;
  first_enter_ = true;
  NewTurn();
}

// Everyone stands again, and a new turn begins at guard 1. What the guards were playing stops; the player's
// own stroke has ended before a third wound is counted.
void Defence::Restart() {
  if (Won() || winning_) return;
  duel_ = {};
  DrawStances();
  served_ = 0;
  answers_.clear();
  SetHealth(false);
  Save();
  Field().Stop(Track::ALPHA).SetAlpha(1);
  for (const char* layer : {"_attack2", "_shieldbash2"}) Anim(2, layer).SetVisible(false).StopPlaying();
  for (int guard = 1; guard <= Duel::GUARDS; ++guard) {
    Anim(guard).SetVisible(true).SetFrame(0).Play("DoAnim");
    Icon(guard).Stop(Track::ALPHA).SetAlpha(0);
    Light(guard).Stop(Track::ALPHA).SetAlpha(0);
    for (const char* sequence : GUARD_SEQUENCES) Anim(guard, sequence).SetVisible(false).StopPlaying();
    SetShield(guard, true);
  }
  Group(1).SetDepth(1);
  Group(3).SetDepth(3);
  // The stopped sequences never reach their ends, where their locks would have been released.
  ReleaseNamedLocks();
  Serve();
}

void Defence::NewTurn() {
  served_ = 0;
  DrawStances();
  answers_.clear();
  Serve();
}

// The next guard takes its stance and waits for an answer; a fallen one is passed over with a cross.
void Defence::Serve() {
  ++served_;
  const int guard = served_;
  if (duel_.Down(guard)) {
    answers_.push_back("cross");
    if (answers_.size() < Duel::GUARDS) return Serve();
    served_ = 0;
    return Exchange();
  }
  const Stance stance = stances_[guard - 1];
  const std::string take = Format("_get{}", StanceName(stance));
  const std::string lock = Format("defence_AnimGuard_{}", StanceName(stance));
  Anim(guard).SetVisible(false).StopPlaying().SetFrame(0);
  Anim(guard, take).SetVisible(true).SetFrame(0);
  NamedLock(true, lock);
  Sfx(stance == Stance::SWORD ? GuardSound(guard, "aud_golem_rise_sword", "aud_tim_rise_sword")
                              : GuardSound(guard, "aud_golem_hides", "aud_tim_hides"));
  Anim(guard, take).Play("DoAnim", [this, guard, take, lock] {
    Anim(guard, take).SetVisible(false).SetFrame(0);
    Anim(guard, take + "_static").SetVisible(true).SetFrame(0).Play("DoAnim");
    NamedLock(false, lock);
    Lock(true);
    Light(guard).Animate(Track::ALPHA, {{0, LINEAR, 0}, {LIGHT_TIME, LINEAR, 1}}, [this] { Lock(false); });
  });
}

void Defence::Answer(Stance answer) {
  if (Won() || winning_ || served_ < 1 || answers_.size() >= static_cast<std::size_t>(served_)) return;
  answers_.emplace_back(StanceName(answer));
  const int slot = static_cast<int>(answers_.size());
  Lock(true);
  Sfx("aud_clk_chip1");
  Icon(slot).SetRes(Format("{}ico{}", LAYERS, StanceName(answer)));
  Icon(slot).Animate(Track::ALPHA, {{0, LINEAR, 0}, {ICON_TIME, LINEAR, 1}});
  Light(slot).Animate(Track::ALPHA, {{0, LINEAR, 1}, {LIGHT_TIME, LINEAR, 0}}, [this] {
    if (answers_.size() < Duel::GUARDS) return Serve();
    served_ = 0;
    Exchange();
  });
}

// One guard's exchange: the wounds are dealt and saved as it begins, and the player's part decides when it
// is over.
void Defence::Exchange() {
  Lock(true);
  ++served_;
  const int guard = served_;
  const std::string& answer = answers_[guard - 1];
  if (answer == "cross") return ExchangeEnd();
  const Stance given = answer == "sword" ? Stance::SWORD : Stance::SHIELD;
  const Stance stance = stances_[guard - 1];
  const Duel::Exchange exchange = duel_.Play(guard, given, stance);
  if (exchange.player_wounded) SetHealth(true);
  if (!duel_.Won()) Save();
  stance == Stance::SWORD ? GuardStrikes(guard, exchange.guard_wounded)
                          : GuardBashes(guard, exchange.guard_wounded);
  PlayerPart(given);
}

void Defence::ExchangeEnd() {
  if (winning_) return;  // the last blow of a won duel
  const int guard = served_;
  if (duel_.Lost()) {
    Lock(false);
    return Restart();
  }
  if (duel_.Down(guard)) {
    Icon(guard).SetRes(Format("{}cross", LAYERS));
    if (guard != 2) Field().FadeTo(duel_.ForceField(), FIELD_TIME);
  }
  if (duel_.Won()) return Lock(false);  // the guard's part brings the victory
  if (guard < Duel::GUARDS) return Exchange();
  // The turn is over: the answers fade, and the crosses of the fallen stay.
  bool first = true;
  for (int standing = 1; standing <= Duel::GUARDS; ++standing) {
    if (duel_.Down(standing)) continue;
    Icon(standing).FadeTo(0, ICON_TIME, LINEAR,
                          first ? Callback([this] {
                            Lock(false);
                            NewTurn();
                          })
                                : Callback());
    first = false;
  }
}

void Defence::GuardStrikes(int guard, bool wounded) {
  const Object attack = Anim(guard, "_attack");
  Anim(guard, "_getsword_static").SetVisible(false).StopPlaying().SetFrame(0);
  attack.SetVisible(true).SetFrame(0);
  if (guard != 2) Group(guard).SetDepth(5);
  NamedLock(true, "defence_AnimGuardAttack_sword");
  Sfx(GuardSound(guard, "aud_golem_attack", "aud_tim_attack"));
  attack.Play("DoAnim", [this, guard, attack] {
    if (!duel_.Down(guard)) Anim(guard).SetVisible(true).SetFrame(0).Play("DoAnim");
    NamedLock(false, "defence_AnimGuardAttack_sword");
    attack.SetVisible(false).SetFrame(0);
    if (guard != 2) Group(guard).SetDepth(guard);
  });
  if (guard == 2) {
    const Object second = Anim(2, "_attack2");
    second.SetVisible(true).SetFrame(0).Play("DoAnim", [second] { second.SetVisible(false); });
  }
  level.effects.DelayFunc(HIT_MOMENT, [this, guard, wounded, attack] {
    if (duel_.Down(guard)) {
      attack.SetVisible(false).StopPlaying().SetFrame(0);
      NamedLock(false, "defence_AnimGuardAttack_sword");
      if (duel_.Won()) {
        Anim(2, "_attack2").StopPlaying();
        Victory();
      }
    } else if (wounded && duel_.Lives(guard) < Duel::GUARD_LIVES) {
      SetShield(guard, false);
    }
  });
}

void Defence::GuardBashes(int guard, bool wounded) {
  const Object bash = Anim(guard, "_shieldbash");
  const Object reaction =
      Anim(guard, Format("_shieldbreak{}", wounded ? Duel::GUARD_LIVES - duel_.Lives(guard) : 0));
  Anim(guard, "_getshield_static").SetVisible(false).StopPlaying().SetFrame(0);
  bash.SetVisible(true).SetFrame(0);
  Sfx(GuardSound(guard, "aud_golem_protect", "aud_tim_protect"));
  NamedLock(true, "defence_AnimGuardAttack_shield");
  if (guard != 2) {
    Group(guard).SetDepth(5);
    bash.Play("DoAnim", [this, guard, bash, reaction] {
      reaction.SetVisible(true).SetFrame(0);
      Sfx("aud_golem_stepback");
      bash.SetVisible(false).SetFrame(0);
      reaction.Play("DoAnim", [this, guard, reaction] { BashEnd(guard, reaction); });
    });
    return;
  }
  // Tim's bash has a second layer, whose end brings the reaction; the bash's own end closes it.
  const Object second = Anim(2, "_shieldbash2");
  second.SetVisible(true).SetFrame(0).Play("DoAnim", [this, bash, second, reaction] {
    second.SetVisible(false);
    reaction.SetVisible(true).SetFrame(0);
    Sfx("aud_golem_stepback");
    if (duel_.Won()) {
      bash.SetVisible(false).SetFrame(0);
      Victory();
    }
    reaction.Play("DoAnim");
  });
  bash.Play("DoAnim", [this, reaction] { BashEnd(2, reaction); });
}

void Defence::BashEnd(int guard, const Object& reaction) {
  if (duel_.Won()) return;  // the victory releases the lock
  NamedLock(false, "defence_AnimGuardAttack_shield");
  Anim(guard, "_shieldbash").SetVisible(false).SetFrame(0);
  if (!duel_.Down(guard)) {
    if (duel_.Lives(guard) < Duel::GUARD_LIVES) SetShield(guard, false);
    Anim(guard).SetVisible(true).SetFrame(0).Play("DoAnim");
  }
  reaction.SetVisible(false);
  if (guard != 2) Group(guard).SetDepth(guard);
}

void Defence::PlayerPart(Stance answer) {
  const Object part = Player(answer == Stance::SWORD ? "_attack" : "_block");
  Sfx(answer == Stance::SWORD ? "aud_attacking" : "aud_protecting");
  Player().SetVisible(false).StopPlaying().SetFrame(0);
  part.SetVisible(true).SetFrame(0).Play("DoAnim", [this, part] {
    Player().SetVisible(true).Play("DoAnim");
    part.SetVisible(false);
    ExchangeEnd();
  });
}

// The intact shield lies in pieces over each of the guard's sequences; without them the shield shows cracked.
void Defence::SetShield(int guard, bool intact) const {
  for (const char* suffix : SHIELD_SUFFIXES) {
    for (int piece = 1; piece <= SHIELD_PIECES; ++piece)
      Obj("spr_defence_guard_{}{}_part1_{}", guard, suffix, piece).SetVisible(intact);
  }
}

// The bar's window slides a third of its width along the picture for each wound.
void Defence::SetHealth(bool animate) const {
  const Object bar = Health();
  const auto crop = bar.Exists() ? bar->crop : std::nullopt;
  if (!crop) return;
  const double x = -crop->w * (0.5 + static_cast<double>(duel_.Wounds()) / Duel::PLAYER_LIVES);
  if (!animate) {
    bar.Stop(Track::CROP_X).SetCrop(Rect{x, crop->y, crop->w, crop->h});
    return;
  }
  bar.Animate(Track::CROP_X, {{0, LINEAR, crop->x}, {HEALTH_TIME, LINEAR, x}});
}

void Defence::ReleaseNamedLocks() const {
  for (const char* lock : {"defence_AnimGuard_sword", "defence_AnimGuard_shield",
                           "defence_AnimGuardAttack_sword", "defence_AnimGuardAttack_shield"})
    NamedLock(false, lock);
}

// Tim is free. In the story the hall goes dark over the victory's film; the replay simply counts it.
void Defence::Victory() {
  if (Won() || winning_) return;
  winning_ = true;
  ReleaseNamedLocks();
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
