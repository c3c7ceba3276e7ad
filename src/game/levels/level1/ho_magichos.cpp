// The study behind the chained door: a list of things, a purse that wants its coins back, and five runes
// that show only through a magnifier.
#include <algorithm>
#include <array>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/rules/remarks.h"
#include "game/services/effects.h"

namespace game::level1 {
namespace {

constexpr int COINS = 3;
constexpr int SYMBOLS = 5;
// Every task but the last: Tasks lists twelve, and the twelfth, the sign, is the one that needs
// the magnifier.
constexpr int FINDS_BEFORE_LOUPE = 11;
constexpr char BAG[] = "bag";
constexpr char FORCE_SIGN[] = "forcesign";
constexpr std::array ANIMATED_TASKS{"wolf", "onion", "scale"};

constexpr double FADE = 0.3;
constexpr double COIN_FALL = 100;
constexpr double COIN_FALL_TIME = 0.4;
constexpr double FOLLOW_STEP = 0.01;
// The glass, from the magnifier's origin, which follows the pointer: the pointer is where it looks.
constexpr Rect LENS{-60, -60, 120, 120};
// A crop window far from any part of a symbol, so that nothing of it is drawn.
constexpr Rect UNSEEN{-1000, -1000, 1, 1};

// What the scene saves beside its finds.
struct StudyState {
  bool loupe = false;
  std::array<bool, COINS> coins{};
  std::array<bool, SYMBOLS> lock{};

  // Whatever the record lacks reads as not done. Restore then squares the result with the marks of
  // the tasks.
  static StudyState Read(const Value& record) {
    StudyState state{.loupe = record.Get("loupe").IsSet()};
    for (int i = 0; i < COINS; ++i) state.coins[i] = record.Get("coins").At(i).IsSet();
    for (int i = 0; i < SYMBOLS; ++i) state.lock[i] = record.Get("lock").At(i).IsSet();
    return state;
  }

  void Write(Value& record) const {
    record["loupe"] = loupe;
    record["coins"] = Value::ListOf(coins);
    record["lock"] = Value::ListOf(lock);
    // Written for the record only. Read leaves it out and works it out again from the five
    // symbols.
    record["lock_open"] = LockOpen();
  }

  // Counts what is still false: with only the first of three coins in the purse it gives 2.
  auto CoinsLeft() const { return std::ranges::count(coins, false); }
  auto SymbolsLeft() const { return std::ranges::count(lock, false); }
  bool LockOpen() const { return SymbolsLeft() == 0; }
};

class MagicHos : public HiddenObjectScene {
 public:
  MagicHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level1",
                                      .word = "magichos",
                                      .host = "hall",
                                      .ambience = "aud_magichos_env"},
                           .reward = FORCE_SIGN},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override { state_.Write(EditRecord()); }
  void Restore() override;
  void Enter() override;

  void TaskComplete(const std::string& task);
  void OfferLoupe();

  void DropCoin(int coin);
  Action PurseCloses() const;

  void GetLoupe();
  void DragLoupe();
  void ClickLoupe();
  void SymbolRevealed(int symbol);

  // The looks of the saved state.
  void ShowCoinInPurse(int coin);
  void ShowPurseClosed();
  void ShowSymbolsLeft();
  void ShowCoverOpen();

  // What the glass shows, not what lies under its handle.
  bool UnderLoupe(int symbol) const {
    // A symbol without bounds on the screen is never under the glass. Otherwise the two rectangles
    // must overlap, and touching edges do not count: with the pointer at x 400 the glass spans 340
    // to 460, so a symbol that begins at 455 is seen and one that begins at 460 is not.
    const auto seen = Symbol(symbol).ScreenBounds();
    const Vec2 at = Loupe().ScreenPos();
    const Rect glass{at.x + LENS.x, at.y + LENS.y, LENS.w, LENS.h};
    return seen && seen->x < glass.x + glass.w && glass.x < seen->x + seen->w &&
           seen->y < glass.y + glass.h && glass.y < seen->y + seen->h;
  }
  Object Coin(int coin) const { return Obj("spr_magichos_coin{}", coin); }
  Object CoinHint(int coin) const { return Obj("obj_magichos_coin{}_hint", coin); }
  Object Symbol(int symbol) const { return Obj("spr_magichos_hidden{}", symbol); }
  Object HidingPlace(int symbol) const { return Obj("obj_magichos_rune{}", symbol); }
  Object Detail(int symbol) const { return Obj("spr_magichos_detail{}", symbol); }
  Object Loupe() const { return Obj("spr_magichos_loupe_drag"); }
  Object PanelText(int stage) const { return Obj("txt_magichos_taskpanel{}", stage); }

  StudyState state_;
  int revealing_ = 0;  // symbols whose effect still plays
};

void MagicHos::InitPuzzle() {
  for (const HoTask& task : Tasks()) BindFind(task.name, [this, name = task.name] { TaskComplete(name); });
  // Borrows the handler of the scale itself, so it must come after the loop that binds the tasks.
  Obj("obj_magichos_scale_hint").OnPress(scene[TaskObject("scale")].GetHandler(Event::PRESS));
  for (int coin = 1; coin <= COINS; ++coin) {
    BindDrag({.object = Coin(coin).Name(), .place = Own("obj_magichos_use_coin"), .placed = [=, this] {
                DropCoin(coin);
              }});
    Coin(coin).OnPress([this] { Remark("bbt_magichos_coin"); });
  }
  Obj("spr_magichos_loupe").OnPress([this] { GetLoupe(); });
  // Both ends of a press count, so the glass may be clicked on a symbol or carried there and let
  // go.
  for (const Event event : {Event::PRESS, Event::RELEASE}) Loupe().On(event, [this] { ClickLoupe(); });
  // A press that comes with the hand, before the glass has caught up with it, is the glass's all the same.
  for (int symbol = 1; symbol <= SYMBOLS; ++symbol) Symbol(symbol).OnPress([this] { ClickLoupe(); });
  // The looks hang on the unmarking, not on the last coin or symbol, so play and Restore reach
  // them by the same way.
  OnUnmark(BAG, [this] { ShowPurseClosed(); });
  OnUnmark(FORCE_SIGN, [this] { ShowCoverOpen(); });
}

HoTasks MagicHos::Tasks() const {
  // The hint points at the separate object that shares the scale's press, not at the scale.
  const HoTask scale{.name = "scale", .hint = {{{Own("obj_magichos_scale_hint")}}}};

  HoTask bag{.name = BAG, .marked = true};
  // The steps of the bag: three coins, each with its place in the purse, and then the bag itself,
  // four in all.
  for (int coin = 1; coin <= COINS; ++coin) bag.hint.push_back({{Coin(coin).Name(), CoinHint(coin).Name()}});
  bag.hint.push_back({{TaskObject(BAG)}});

  // Seven steps: the magnifier, the five symbols and the sign under the cover.
  HoTask sign{.name = FORCE_SIGN, .marked = true, .hint = {{{Own("spr_magichos_loupe")}}}};
  for (int symbol = 1; symbol <= SYMBOLS; ++symbol) sign.hint.push_back({{Symbol(symbol).Name()}});
  sign.hint.push_back({{TaskObject(FORCE_SIGN)}});

  return {PlainTask("turtle"),
          PlainTask("spider"),
          scale,
          PlainTask("flower"),
          PlainTask("eye"),
          PlainTask("cube"),
          PlainTask("wolf"),
          bag,
          PlainTask("bird"),
          PlainTask(InStory() ? "onion" : "bat"),
          PlainTask(InStory() ? "bat" : "onion"),
          sign};
}

void MagicHos::Restore() {
  state_ = StudyState::Read(Record());
  // A chain's steps and its task's mark are saved a moment apart: whichever is further holds.
  if (IsUnmarked(BAG)) state_.coins.fill(true);
  if (IsUnmarked(FORCE_SIGN)) state_.lock.fill(true);
  // Unmark runs the handlers set in InitPuzzle, which close the purse or open the cover. This is
  // for a record saved after the last step but before the mark.
  if (state_.CoinsLeft() == 0 && !IsUnmarked(BAG)) Unmark(BAG);
  if (state_.LockOpen() && !IsUnmarked(FORCE_SIGN)) Unmark(FORCE_SIGN);
  // A magnifier saved as taken counts only if the finds that lead to it are there too.
  state_.loupe = state_.loupe && FoundCount() >= FINDS_BEFORE_LOUPE;

  for (const std::string task : ANIMATED_TASKS) {
    // TaskComplete removes the animation in play; a find from the record has not passed through
    // it.
    if (IsFound(task)) Obj("anm_magichos_{}", task).Delete();
  }
  for (int coin = 1; coin <= COINS; ++coin) {
    if (state_.coins[coin - 1]) ShowCoinInPurse(coin);
  }
  for (int symbol = 1; symbol <= SYMBOLS; ++symbol) {
    // Only the symbols already found need a change: their hiding place goes and their detail
    // shows.
    if (!state_.lock[symbol - 1]) continue;
    HidingPlace(symbol).Delete();
    Detail(symbol).SetAlpha(1);
  }
}

void MagicHos::Enter() {
  // The offer comes first, because GetLoupe deletes the very picture that it makes pressable.
  OfferLoupe();
  if (state_.loupe && !state_.LockOpen()) GetLoupe();
}

void MagicHos::TaskComplete(const std::string& task) {
  // The find's effect plays on the still picture.
  Obj("anm_magichos_{}", task).Delete();
  scene[TaskObject(task)].SetVisible(true);
  OfferLoupe();
}

void MagicHos::OfferLoupe() {
  // Called after each find and on entering, and does nothing until the eleventh.
  if (FoundCount() < FINDS_BEFORE_LOUPE) return;
  Obj("spr_magichos_loupe").SetInput(true);
  Enable({Own("pfx_magichos_loupe")});
  level.interface.ShowTaskPicture(Word(), false);
  level.interface.ShowTaskTitle(false);
}

// ---- The purse

// What the purse said of its coins no longer holds once one is back in it.
void MagicHos::DropCoin(int coin) {
  // Asked before this coin is counted, which happens only in the callback below: one left now
  // means that this is the last.
  const bool last = state_.CoinsLeft() == 1;
  level.remarks.Withdraw("bbt_magichos_use_coin");
  level.remarks.Withdraw("bbt_magichos_coin");
  const Object falling = Obj("spr_magichos_coin{}_drop", coin).SetVisible(true);
  // The offset runs from 100 above the coin's own place to 0, so the coin lands where the layout
  // has it.
  const Action fall =
      AnimatesBy(falling.Name(), Track::POS_Y, {{0, EASE_OUT, -COIN_FALL}, {COIN_FALL_TIME, EASE_OUT, 0}});
  Sfx("aud_drop_coin");
  // The looks change at once, so this coin cannot be dragged a second time while it falls.
  ShowCoinInPurse(coin);
  Locked(InOrder({fall, Does([falling] { falling.Delete(); }), last ? PurseCloses() : Action()}), [=, this] {
    state_.coins[coin - 1] = true;
    Save();
    // After Save, so the third coin is on record before the mark goes. Restore mends a record that
    // stops between the two.
    if (last) Unmark(BAG);
  });
}

// Only the picture of the closing. The bag becomes pressable in ShowPurseClosed, when Unmark runs.
Action MagicHos::PurseCloses() const {
  return Together({Sounds("aud_purse_close"), Fades(Own("spr_magichos_bag_open"), 0, FADE, SMOOTH),
                   Fades(Own("spr_magichos_bag_over"), 0, FADE, SMOOTH),
                   Fades(TaskObject(BAG), 1, FADE, SMOOTH)});
}

void MagicHos::ShowCoinInPurse(int coin) {
  Coin(coin).SetInput(false);
  CoinHint(coin).SetInput(false);
  Obj("spr_magichos_coin{}_shadow", coin).Delete();
  // From the first coin on, a press on the purse brings a different remark. Setting it again with
  // the next coin changes nothing.
  Obj("obj_magichos_use_coin").OnPress([this] { Remark("bbt_magichos_use_coin2"); });
}

void MagicHos::ShowPurseClosed() {
  Delete({Own("spr_magichos_bag_open"), Own("spr_magichos_bag_over"), Own("obj_magichos_use_coin")});
  // When Restore meets a bag that was already found, its picture must not come back.
  if (!IsFound(BAG)) scene[TaskObject(BAG)].SetAlpha(1).SetInput(true);
}

// ---- The magnifier

void MagicHos::GetLoupe() {
  // Runs on the press that takes the magnifier, and again from Enter when a saved game goes on
  // with it in hand.
  state_.loupe = true;
  Save();
  Delete({Own("spr_magichos_loupe"), Own("obj_magichos_use_lock"), Own("obj_magichos_loupe_early")});
  for (int symbol = 1; symbol <= SYMBOLS; ++symbol) {
    HidingPlace(symbol).SetVisible(true);
    // Input marks a symbol as still to be revealed: DragLoupe and ClickLoupe pass over those
    // without it.
    Symbol(symbol).SetInput(true);
  }
  PanelText(1).SetAlpha(0);
  PanelText(2).SetAlpha(1);
  ShowSymbolsLeft();
  Loupe().SetAlpha(1);
  Sfx("aud_drag_ho");
  DragLoupe();
}

// Starts its own timer anew on each call, and so follows the pointer every 0.01 until
// ShowCoverOpen deletes the timer.
void MagicHos::DragLoupe() {
  Obj("tmr_magichos_drag").StartTimer(FOLLOW_STEP, [this] { DragLoupe(); });
  Loupe().SetScreenPos(level.engine.pointer.Position());

  // Over the exit it is put away, or it would take the press that leaves.
  const bool in_hand = !LiesOver(Obj("obj_magichos_hide_loupe"), Obj("obj_magichos_loupe_gate"));
  Loupe().SetVisible(in_hand).SetInput(in_hand);
  for (int symbol = 1; symbol <= SYMBOLS; ++symbol) {
    if (!Symbol(symbol)->input) continue;  // revealed, or being so
    // The crop is in the symbol's own coordinates, so the glass is too: an origin at (30, 20)
    // gives a window from (-30, -40) to (90, 80).
    const Vec2 origin = Loupe().PosIn(Symbol(symbol).Name());
    const Rect window{origin.x + LENS.x, origin.y + LENS.y, LENS.w, LENS.h};
    Symbol(symbol).SetCrop(in_hand && UnderLoupe(symbol) ? window : UNSEEN);
  }
}

void MagicHos::ClickLoupe() {
  // The glass looks where the pointer is now, not where it stood a tick ago.
  DragLoupe();
  // Over the exit the glass is put away, and a press there reveals nothing.
  if (!Loupe()->visible) return;
  for (int symbol = 1; symbol <= SYMBOLS; ++symbol) {
    if (!Symbol(symbol)->input || !UnderLoupe(symbol)) continue;
    // Held until the last effect ends. With two symbols under one press, revealing_ goes to 2, and
    // only the second SymbolRevealed brings it to 0 and lets go.
    Lock(true);
    ++revealing_;
    Sfx("aud_clk_ho_smal");
    // The effect shows the whole symbol, not just the part that was under the glass.
    Symbol(symbol).SetCrop(std::nullopt);
    level.effects.PlayEffectHO(Symbol(symbol).Name(), [=, this] { SymbolRevealed(symbol); });
    Symbol(symbol).FadeTo(0, FADE);
    // The detail comes in as the symbol goes: when the symbol has faded out at 0.3, the detail is
    // at (0.3 - 0.1) / 0.4, half its alpha.
    Detail(symbol).Animate(Track::ALPHA, {{0, LINEAR, 0}, {0.1, LINEAR, 0}, {0.5, LINEAR, 1}});
  }
}

// Symbols count only here, at their step's end, since one press may reveal two.
void MagicHos::SymbolRevealed(int symbol) {
  state_.lock[symbol - 1] = true;
  Save();
  HidingPlace(symbol).Delete();
  // Let go before the cover opens, which takes a lock of its own below.
  if (--revealing_ == 0) Lock(false);
  if (!state_.LockOpen()) return ShowSymbolsLeft();

  Sfx("aud_open_chest");
  Locked(Together({Fades(Own("spr_magichos_cover_open"), 1), Fades(Own("spr_magichos_cover"), 0),
                   Fades(TaskObject(FORCE_SIGN), 1)}),
         [this] { Unmark(FORCE_SIGN); });
}

void MagicHos::ShowSymbolsLeft() {
  PanelText(2).SetParam(0, Format("{}", state_.SymbolsLeft()));
  // The text for a single symbol replaces the one with the number.
  if (state_.SymbolsLeft() == 1) PanelText(2).SetText("str_magichos_lock_one");
}

void MagicHos::ShowCoverOpen() {
  // Deleting the timer ends the loop of DragLoupe, which would otherwise go on moving a glass that
  // is gone. The rest is listed in full because Restore may come here without GetLoupe.
  Delete({Own("spr_magichos_cover"), Own("obj_magichos_use_lock"), Own("spr_magichos_loupe"),
          Own("obj_magichos_loupe_early"), Own("tmr_magichos_drag"), Loupe().Name()});
  Obj("spr_magichos_cover_open").SetAlpha(1).SetInput(true);
  scene[TaskObject(FORCE_SIGN)].SetAlpha(1).SetInput(true);
  Hide({PanelText(1).Name(), PanelText(2).Name()});
  Reveal({PanelText(3).Name()});
}

}  // namespace

std::unique_ptr<Room> MakeMagicHos(Level& level, Variant variant) {
  return std::make_unique<MagicHos>(level, variant);
}

}  // namespace game::level1
