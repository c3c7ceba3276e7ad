// The duel with Tim on the hex board, which ends chapter 1: each stage won is an attack on his spell.
#include "game/levels/level1/hex/board_view.h"
#include "game/levels/level1/hex/pieces_view.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/rules/mini_game_frame.h"
#include "game/services/handheld.h"
#include "game/story/hand_over.h"

namespace game::level1 {
namespace {

constexpr double PATH_BOARD_SCALE = 1.25;
constexpr ButtonPlaces TOP_RIGHT{.info = {{883, -348}, true}, .reset = {{883, -348}, true}};
const NextPlace CHAPTER_2{.room = "rm_ruins", .chapter = "level2"};

class FinalMg : public MiniGame {
 public:
  FinalMg(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "level1", .word = "finalmg", .host = "caverm", .ambience = "aud_caverm_env"},
                 variant, TOP_RIGHT) {}

  void Open() override;
  void PreClose() override;
  void Skip(const std::string&) override;
  void Reset(const std::string&) override;
  std::optional<std::string> GetInfo() override { return game_.Packing() ? "2" : "1"; }

 private:
  void InitPuzzle() override;
  void StartOver() override;
  void Restore() override;
  void Enter() override;
  void AfterWin() override { HandOver(level, CHAPTER_2); }

  void BeginStage(int stage);
  void Save() { EditRecord()["game"] = InStory() ? game_.Write() : game_.WriteReplay(); }
  void Show();
  void JudgePacking();
  void StageWon();
  void NextStage();
  void LastAttack();
  Action Attacks(Action blow) const;
  void PlayOutro(Callback done);

  HexGame game_;
  BoardView board_{level, *this};
  PiecesView pieces_{level, *this, game_};
  // Off during an attack and while the room is left, when pieces may still be landing: a stage is won once.
  bool in_play_ = false;
};

void FinalMg::InitPuzzle() {
  board_.Init([this] { StageWon(); });
  pieces_.Init([this] { Save(); }, [this] { JudgePacking(); });
}

void FinalMg::StartOver() {
  BeginStage(1);
  Show();
}

void FinalMg::Restore() {
  game_ = HexGame::Read(Record().Get("game"));
  Show();
}

void FinalMg::Enter() {
  story.LockMap({"caverm"});
  level.handheld.SetTouchDrag(game_.Packing());
  Obj("obj_finalmg_table").SetVisible(!Won());
}

// The game may have been closed during the last landing, or during the closing video.
void FinalMg::Open() {
  if (Won()) return LeaveWon();
  MiniGame::Open();
  in_play_ = true;
  JudgePacking();
}

void FinalMg::PreClose() {
  in_play_ = false;
  level.handheld.SetTouchDrag(true);
  MiniGame::PreClose();
}

void FinalMg::Skip(const std::string&) {
  if (std::exchange(in_play_, false)) LastAttack();
}

void FinalMg::Reset(const std::string&) {
  if (!in_play_) return;
  BeginStage(game_.Stage());
  Show();
}

void FinalMg::BeginStage(int stage) {
  game_ = HexGame(stage);
  Save();
}

void FinalMg::Show() {
  level.handheld.SetTouchDrag(game_.Packing());
  Obj("obj_finalmg_cells").SetScale(game_.Packing() ? 1 : PATH_BOARD_SCALE);
  board_.Show(game_);
  pieces_.Show();
}

void FinalMg::JudgePacking() {
  if (game_.board.Full()) StageWon();
}

void FinalMg::StageWon() {
  if (!std::exchange(in_play_, false)) return;
  game_.Stage() == HexGame::LAST_STAGE ? LastAttack() : NextStage();
}

// She says that the stage struck home, as its attack plays, before the next one is laid out.
void FinalMg::NextStage() {
  BeginStage(game_.Stage() + 1);
  Remark("bbt_finalmg_stage_won");
  const auto set_up = [this] {
    Show();
    Reveal({Own("anm_finalmg_player"), Own("anm_finalmg_villain")});
    Hide({Own("anm_finalmg_attack")});
  };
  Locked(
      InOrder({Attacks(Plays(Own("anm_finalmg_attack"))), Does(set_up), Fades(Own("obj_finalmg_table"), 1)}),
      [this] { in_play_ = true; });
}

// The duel is won as the last attack begins: the board's Rules, Reset and Skip go with the board.
void FinalMg::LastAttack() {
  level.mini_game_frame.MiniGameHide();
  Locked(Attacks(Together({Plays(Own("anm_finalmg_attack")), Plays(Own("anm_finalmg_attack2"))})), [this] {
    level.handheld.SetTouchDrag(true);
    Win(story.Only([this](Callback done) { PlayOutro(std::move(done)); }));
  });
}

// The attack brings its own pictures of the two fighters.
Action FinalMg::Attacks(Action blow) const {
  return InOrder({Fades(Own("obj_finalmg_table"), 0), Does([this] {
                    Hide({Own("anm_finalmg_player"), Own("anm_finalmg_villain")});
                  }),
                  Sounds("aud_attack"), std::move(blow)});
}

void FinalMg::PlayOutro(Callback done) {
  scene[Name()].Animate(Track::TINT, {{0, LINEAR, 1}, {0.5, LINEAR, 1}, {2, LINEAR, 0}});
  const Action outro =
      Shows({.video = "vid_finalmg_outro_lvl1", .sound = "aud_caverm_outro", .stops_ambience = true});
  outro(std::move(done));
  story.KeyTaskDone();
}

}  // namespace

std::unique_ptr<Room> MakeFinalMg(Level& level, Variant variant) {
  return std::make_unique<FinalMg>(level, variant);
}

}  // namespace game::level1
