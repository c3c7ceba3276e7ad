// The lich's private room, the chapter's last: Corvessa faces the lich, breaks his six seals in a battle of
// two rounds, and the lich's amulet ends him, and the chapter with him.
#include <numbers>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/progress.h"
#include "game/levels/levelext/battle_board.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/achievements.h"
#include "game/rules/bonus_rooms.h"
#include "game/rules/hints.h"
#include "game/rules/map_flags.h"
#include "game/rules/mini_game_frame.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char WORD[] = "battle";
constexpr char WIN[] = "win_battle";
constexpr char GATES[] = "obj_privateroom_gates";
constexpr char BOARD[] = "obj_privateroom_mg";
constexpr char CHAINS[] = "anm_privateroom_mg_start";
constexpr char BACK[] = "anm_privateroom_mg_back";
constexpr char TURN[] = "spr_privateroom_mg_btn_turn";
constexpr char LICH_ENV[] = "aud_lich_env";
constexpr char MG_PATH[] = "assets/levels/levelext/rm_privateroom/layers/mg/";
constexpr int DIARY_PAGE = 6;
constexpr int CENTRE = 7;
constexpr double FADE = 0.3;
constexpr double REST = 0.3;
constexpr double SWAP_END = 0.8;
constexpr double TURN_TIME = 0.5;
constexpr double SKIP_DELAY = 0.5;
constexpr double LICH_FADE_IN = 1;
constexpr double LICH_FADE_OUT = 0.2;
constexpr double TINT_DELAY = 0.3;
constexpr double RAISED = 2;
constexpr Vec2 TURN_OFFSET{30, -60};
// The rooms about the lich's chamber, which the map holds shut while the battle is fought in it. They are let
// go whenever the player leaves by the castle's half of the map, so that the way back stays open.
const Names MAP_ROOMS{"palaces", "lichstronghold", "privateroom", "ghostforest"};

// The ring of places, clockwise from the upper left around the centre.
constexpr Vec2 PLACES[BattleBoard::PLACES] = {{407, 293}, {514, 231}, {618, 291},
                                              {618, 413}, {513, 475}, {409, 414}};

std::string Polygon(int level, int place) {
  return Format("spr_privateroom_mg_level{}_polygon_{}", level, place);
}
std::string Board(int level) { return Format("obj_privateroom_mg_level{}", level); }
std::string Picture(int level, int shape, bool home) {
  return Format("{}{}_{}{}", MG_PATH, level, home ? "fill" : "fig", shape);
}

// The battle: its moves, its two rounds and its win, drawn on the room's own board.
class Battle : public Module, public PuzzleHost, protected Stagecraft {
 public:
  Battle(Level& level, Steps& room) : Module(level), Stagecraft(level), room_(room) {}

  void Init();
  // The battle's start, at the end of the chains.
  void Begin();
  // From the saved record, once a level's load has reached the room.
  void Restore();
  // Once the chains have bound the lich the board is up, even in a game whose record of the battle was lost.
  bool InPlay() const {
    return (level.progress.IsEventStart(WIN) || Done("see_before_battle")) && !Done(WIN);
  }
  const BattleBoard& Now() const { return board_; }

  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void Press(int place);
  void PressTurn();
  // Draws the board, and tells whether a place has newly come home.
  bool Draw() const;
  void MoveEnded();
  void Save() { board_.Write(level.progress.EditRecord(WIN)); }
  void Deselect();
  void ShowTurn(bool shown) const;
  void WinLevel();
  void Struck();
  void RoundEnded();

  Object Piece(int place) const { return scene[Polygon(board_.Level(), place)]; }
  Object Glow(int place) const { return scene[Polygon(board_.Level(), place) + "_focus"]; }
  void FadeGlow(int place, double alpha, Callback done = {}) const {
    const Object glow = Glow(place);
    glow.Animate(Track::ALPHA, {{0, LINEAR, glow->alpha}, {FADE, LINEAR, alpha}}, std::move(done));
  }

  Steps& room_;
  BattleBoard board_ = BattleBoard::Start(1);
  std::optional<int> selected_;
  bool won_ = false;
};

void Battle::Init() {
  level.hints.Add(WIN, {.type = HintType::CLICK, .room = "rm_privateroom"});
  room_.HostInRoom(WIN, *this);
  for (const int board : {1, 2})
    for (int place = 1; place <= BattleBoard::PLACES; ++place)
      level.cursor.SetOnHover(scene[Polygon(board, place)].OnPress([this, place] { Press(place); }),
                              CURSOR_HAND);
  level.cursor.SetOnHover(scene[TURN].OnPress([this] { PressTurn(); }), CURSOR_HAND);
  Draw();
}

void Battle::Begin() {
  board_ = BattleBoard::Start(1);
  Save();
  Draw();
  level.mini_game_frame.MiniGameShow(WORD);
}

void Battle::Restore() {
  board_ = BattleBoard::Read(level.progress.Record(WIN));
  Save();  // a record that held no board holds the one drawn now
  selected_.reset();
  const bool second = board_.Level() == 2;
  scene[Board(1)].SetVisible(!second).SetInput(!second);
  scene[Board(2)].SetVisible(second).SetInput(second);
  for (int place = 1; place <= BattleBoard::PLACES; ++place) Glow(place).SetAlpha(0);
  ShowTurn(false);
  Draw();
}

bool Battle::Draw() const {
  const int level = board_.Level();
  bool newly_home = false;
  for (int place = 1; place <= BattleBoard::PLACES; ++place) {
    const bool home = board_.Home(place);
    const std::string picture = Picture(level, board_.ShapeAt(place), home);
    const Object icon = scene[Polygon(level, place) + "_ico"];
    newly_home |= home && icon->res != picture;
    icon.SetRes(picture);
    Piece(place).SetAngle(level == 2 ? board_.AngleAt(place) : 0).SetDepth(0).SetPos(PLACES[place - 1]);
  }
  scene[Polygon(level, CENTRE) + "_ico"].SetRes(Picture(level, CENTRE, board_.AnyHome()));
  return newly_home;
}

void Battle::Press(int place) {
  Lock(true);
  Sfx("aud_clk_chip4");
  const bool second = board_.Level() == 2;
  if (!selected_) {
    FadeGlow(place, 1, [this] { MoveEnded(); });
    selected_ = place;
    if (second) {
      scene[TURN].SetPos(PLACES[place - 1] + TURN_OFFSET);
      ShowTurn(true);
    }
    return;
  }
  const int other = *std::exchange(selected_, std::nullopt);
  if (second) ShowTurn(false);
  if (other == place) return FadeGlow(place, 0, [this] { MoveEnded(); });

  board_.Swap(place, other);
  FadeGlow(place, 0);
  FadeGlow(other, 0);
  const Vec2 from = PLACES[other - 1];
  const Vec2 to = PLACES[place - 1];
  Piece(place).SetDepth(RAISED).Animate(Track::POS,
                                        {{0, LINEAR, to}, {REST, LINEAR, to}, {SWAP_END, LINEAR, from}});
  Piece(other).SetDepth(RAISED).Animate(
      Track::POS, {{0, LINEAR, from}, {REST, LINEAR, from}, {SWAP_END, LINEAR, to}}, [this] { MoveEnded(); });
  level.effects.DelayFunc(REST, [this] { Sfx("aud_chip4_replace"); });
}

void Battle::ShowTurn(bool shown) const {
  const Object turn = scene[TURN];
  turn.Animate(Track::ALPHA, {{0, LINEAR, turn->alpha}, {FADE, LINEAR, shown ? 1.0 : 0.0}}).SetInput(shown);
}

void Battle::PressTurn() {
  if (!selected_ || board_.Level() != 2) return;
  Lock(true);
  Sfx("aud_turn_chip");
  const int place = *selected_;
  const double from = board_.AngleAt(place);
  Piece(place).SetDepth(RAISED).Animate(
      Track::ANGLE, {{0, LINEAR, from}, {TURN_TIME, LINEAR, from + std::numbers::pi / 3}}, [this, place] {
        board_.Turn(place);
        MoveEnded();
      });
}

void Battle::MoveEnded() {
  Lock(false);
  const bool won = board_.Won();
  if (Draw()) Sfx("aud_chip_shines4");
  if (won) return WinLevel();
  Save();
}

void Battle::Deselect() {
  if (const auto place = std::exchange(selected_, std::nullopt)) Glow(*place).Stop(Track::ALPHA).SetAlpha(0);
  if (board_.Level() == 2) scene[TURN].Stop(Track::ALPHA).SetAlpha(0).SetInput(false);
}

void Battle::Reset(const std::string&) {
  if (!InPlay()) return;
  board_ = BattleBoard::Start(board_.Level());
  Save();
  Deselect();
  Draw();
}

void Battle::Skip(const std::string&) {
  if (!InPlay()) return;
  Lock(true);
  Deselect();
  board_.Solve();
  Draw();
  level.effects.DelayFunc(SKIP_DELAY, [this] { WinLevel(); });
}

void Battle::WinLevel() {
  Lock(true);
  Sfx("aud_sign_shines");
  Hide({BACK});
  if (board_.Level() == 1) {
    // The second round is kept once the chains have bound the lich again; a game left before then comes back
    // to the first round one move short, to be won and watched again.
    board_ = BattleBoard::Start(2);
    Draw();
    scene[Board(1)].SetInput(false).SetVisible(false);
    scene["anm_privateroom_mg_win1"].SetVisible(true).Play("DoAnim", [this] { Struck(); });
    return;
  }
  won_ = true;
  scene[Board(2)].SetInput(false).SetVisible(false);
  scene["anm_privateroom_mg_win2"].SetVisible(true).Play("DoAnim", [this] {
    Delete({"anm_privateroom_mg_win2", "anm_privateroom_lich2"});
    scene["anm_privateroom_player"].SetVisible(true).SetFrame(0).Play("DoAnim");
    scene["anm_privateroom_lich2_damaged"].SetVisible(true).Play("DoAnim", [this] { RoundEnded(); });
  });
}

// After the first round the lich reels, and the chains bind him again for the second.
void Battle::Struck() {
  Delete({"anm_privateroom_mg_win1"});
  scene["anm_privateroom_lich2"].StopPlaying().SetVisible(false);
  scene["anm_privateroom_player"].SetVisible(true).SetFrame(0).Play("DoAnim");
  scene["anm_privateroom_lich1_damaged"].SetVisible(true).Play("DoAnim", [this] {
    scene["anm_privateroom_lich2"].SetVisible(true).SetFrame(0).Play();
    Hide({"anm_privateroom_player"});
    Delete({"anm_privateroom_lich1_damaged"});
    Sfx("aud_chains_appearance");
    scene[CHAINS].SetVisible(true).Play("DoAnim", [this] { RoundEnded(); });
  });
}

void Battle::RoundEnded() {
  Lock(false);
  if (!won_) {
    Save();
    Delete({CHAINS});
    scene[Board(2)].SetVisible(true).SetInput(true);
    Reveal({BACK});
    return;
  }
  Delete({"anm_privateroom_lich2_damaged"});
  Reveal({BACK});
  level.mini_game_frame.MiniGameHide(WORD);
  // The room's stage of the win shows the beaten lich and opens the way out.
  room_.Complete(WIN);
  level.achievements.PassingMgWin(WORD);
  level.map_flags.LockMapRooms(MAP_ROOMS, false);
  level.audio.PlayAudio(Channel::ENV, SoundPath(LICH_ENV), false, LICH_FADE_IN);
}

class PrivateRoom : public ChapterRoom {
 public:
  explicit PrivateRoom(Level& level)
      : ChapterRoom(level, {.name = "privateroom", .way_in = "palaces", .morph = "4_3"}),
        battle_(level, *this) {}

  void Close() override {
    if (battle_.InPlay()) {
      level.mini_game_frame.MiniGameHide(WORD);
      HoldMap(false);
    }
    level.audio.StopAudio(Channel::ENV, SoundPath(LICH_ENV), LICH_FADE_OUT);
  }

 private:
  void InitSteps() override;
  void FirstVisit() override {
    level.audio.StopAllMus();
    level.audio.PlayMusEnv(SoundPath("aud_tention4_mus"));
  }
  void Visit() override;
  void Arrive() override;
  void StartAmbience() override;

  void InitBeforeBattle();
  void InitAmulet();
  Action Outro() const;
  void EndChapter() const;
  void HoldMap(bool hold) const { level.map_flags.LockMapRooms(MAP_ROOMS, hold); }

  Battle battle_;
  bool restored_ = false;
};

void PrivateRoom::InitSteps() {
  battle_.Init();
  InitBeforeBattle();
  InitAmulet();
  // Beaten, the lich stays beaten: a reload shows him as the live win left him.
  OnDone(WIN, nullptr,
         [this] {
           Delete({BOARD, "anm_privateroom_lich2", "anm_privateroom_lich1", "anm_privateroom_lich2_damaged",
                   "anm_privateroom_mg_win1", "anm_privateroom_mg_win2", CHAINS});
           scene["anm_privateroom_lich3"].SetVisible(true).Play();
           Hide({"anm_privateroom_player"});
           scene[GATES].SetInput(true);
           Enable({"obj_privateroom_use_lichamulet"});
         },
         {});
}

void PrivateRoom::InitBeforeBattle() {
  const Names figures{"anm_privateroom_lich1", "anm_privateroom_corvessa", "anm_privateroom_corvessa_light"};
  See({.name = "see_before_battle",
       .play = InOrder({Does([this, figures] {
                          for (const std::string& figure : figures) scene[figure].StopPlaying().SetFrame(0);
                        }),
                        Shows({.animation = "anm_privateroom_before_battle",
                               .sound = "aud_privateroom_beforebattle",
                               .subtitle = "str_sub_before_battle_1",
                               .hides = {GATES, "anm_privateroom_lich1", "anm_privateroom_corvessa",
                                         "anm_privateroom_corvessa_light"},
                               .hides_hud = true}),
                        Does([this] {
                          Remark("bbt_privateroom_before_battle");
                          Lock(true);  // while the chains bind the lich
                        }),
                        Sounds("aud_chains_appearance"), Plays(CHAINS), Does([this, figures] {
                          Lock(false);
                          scene[GATES].SetInput(false);
                          Enable({BOARD});
                          Hide({CHAINS});
                          for (const std::string& figure : figures) scene[figure].SetVisible(true).Play();
                          battle_.Begin();
                          HoldMap(true);
                        })}),
       .loc =
           [this] {
             Delete({"anm_privateroom_before_battle", "anm_privateroom_lich1"});
             Enable({BOARD});
             scene["anm_privateroom_lich2"].SetVisible(true).Play();
           },
       .leads_on = true,
       .diary_page = DIARY_PAGE});
}

void PrivateRoom::InitAmulet() {
  Use({.item = "lichamulet",
       .needs = {WIN},
       .sound = "aud_use_lichamulet_privateroom",
       .play = Outro(),
       .after = [this] { EndChapter(); }});
  // The beaten lich still says what he is waiting for.
  Refuse({.places = {"obj_privateroom_use_lichamulet"}, .locks = false});
}

Action PrivateRoom::Outro() const {
  return InOrder({Does([this] {
                    level.audio.StopAudio(Channel::ENV, SoundPath(LICH_ENV), LICH_FADE_OUT);
                    level.effects.DelayFunc(TINT_DELAY, [this] { scene[Name()].SetTint({0, 0, 0}); });
                  }),
                  Shows({.video = "vid_privateroom_outro_ext", .sound = "aud_privateroom_outroext"})});
}

void PrivateRoom::EndChapter() const {
  level.key_tasks.KeyTaskDone(false);
  level.audio.PlayMusEnv();
  level.achievements.PassingHardCoreWin();
  level.bonus_rooms.EnterBonusRm("rm_credits");
}

// A load while the battle runs brings back the round and the board as the last move left them.
void PrivateRoom::Visit() {
  if (std::exchange(restored_, true) || !battle_.InPlay()) return;
  battle_.Restore();
}

void PrivateRoom::Arrive() {
  // The amulet was spent and the profile saved before the credits could mark the chapter won: they come now.
  if (Done("use_lichamulet")) return EndChapter();
  if (!battle_.InPlay()) return;
  level.mini_game_frame.MiniGameShow(WORD);
  scene[GATES].SetInput(false);
  HoldMap(true);
}

void PrivateRoom::StartAmbience() {
  PlayAmbience();
  if (Done(WIN) && !Done("use_lichamulet"))
    level.audio.PlayAudio(Channel::ENV, SoundPath(LICH_ENV), false, LICH_FADE_IN);
}

}  // namespace

std::unique_ptr<Room> MakePrivateRoom(Level& level) { return std::make_unique<PrivateRoom>(level); }

}  // namespace game::levelext
