// The chips before the treasury grate. A chain dragged through three or more chips of one colour clears them;
// ten of each colour cleared within nine moves open the grate, behind which the staff head waits. The chips
// that drop in next wait in sight over their columns, so that a move can be planned rather than hoped for,
// and the slate on the wall says as soon as no luck can save the game in play. Its words stand there rather
// than in the bar at the top, which would hide the chutes.
// The room stays with the open grate until the head is taken, and taking it leads back to the treasury.
#include <algorithm>
#include <cmath>

#include "engine/pointer.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/level3/chain_board.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/rules/remarks.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game::level3 {
namespace {

using Cell = ChainBoard::Cell;

constexpr Vec2 FIRST_CELL{375, 238};  // the middle of row 1, column 1
constexpr double PITCH = 140;
constexpr double DIMMED = 0.5;      // the chips that cannot join the chain
constexpr double EXCHANGE = 0.201;  // a released chain shows its sparks so long
constexpr double CLEAR = 0.3;
constexpr double FALL = 0.3;
constexpr double BEAT = 0.001;  // the waits outlast their animations by this
constexpr double WIN_FADE = 0.5;
constexpr int FEW_MOVES = 4;
// While a chain is drawn, its colour's count shows in gold what it would leave.
constexpr Color FORESEEN{1, 0.82, 0.3};
constexpr Color MET{0.55, 1, 0.55};
constexpr Color WHITE{1, 1, 1};
constexpr double MET_ALPHA = 0.4;
constexpr char OUT_OF_MOVES[] = "str_gratemg_out_of_moves";
constexpr char WASTED[] = "str_gratemg_wasted";      // a chain of a colour whose ten are cleared
constexpr char HOPELESS[] = "str_gratemg_hopeless";  // the moves left cannot meet the quotas
// With nothing else to say: the chips still owed, the moves left, and the chain that each move must average.
constexpr char PACE[] = "str_gratemg_pace";
constexpr double JAPANESE_LABEL = 24;  // under this, the moves are counted in red
constexpr char TREASURY[] = "rm_treasury";

Vec2 CellPos(Cell cell) { return CellCentre(cell, FIRST_CELL, PITCH); }

// At angle 0 a spark points up; a positive angle turns it counter-clockwise.
double SparkAngle(Cell from, Cell to) {
  return std::atan2(static_cast<double>(from.column - to.column), static_cast<double>(from.row - to.row));
}

bool Holds(const std::vector<Cell>& cells, Cell cell) {
  return std::ranges::find(cells, cell) != cells.end();
}

class GrateMg : public MiniGame {
 public:
  GrateMg(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "level3",
                  .word = "gratemg",
                  .host = "treasury",
                  .ambience = "aud_treasury_env",
                  .win_sound = "aud_win_gratemg"},
                 variant) {}

  // A replay saved as won has nothing left to show.
  void Open() override {
    if (Won() && !InStory()) return LeaveWon();
    MiniGame::Open();
  }
  void PreClose() override {
    LetGo();
    MiniGame::PreClose();
  }
  void Skip(const std::string& event) override;
  void Reset(const std::string& /*event*/) override {
    if (!Won() && !Winning() && !busy_) StartOver();
  }

 private:
  void InitPuzzle() override;
  void InitStory() override;
  void StartOver() override;
  void Restore() override;
  void ShowWon() override;
  // The grate stays open with the staff head behind it, until she takes it.
  void AfterWin() override {}

  void Hover(Cell cell);
  void Unhover();
  void StartChain(Cell cell);
  void Extend(Cell cell);
  void StayOnBoard(Cell cell);
  void Release();
  void Resolve(const std::vector<Cell>& chain);
  Action Falls(const std::vector<Cell>& chain, const ChainBoard::Move& move) const;
  void EndMove(const std::string& said);
  void Finish();
  void LetGo();

  // Every chip on its own cell in its colour, the sparks out, and the counts.
  void Show() const;
  void ShowAtRest() const;
  void ShowCounts() const;
  void ShowWaiting() const;
  // The slate's word, or none; a game that can no longer be won also turns the runes red.
  void Notice(const std::string& text) const;
  void ShowHope(const std::string& said = "") const;
  void Rim(bool hopeful) const;
  void Foresee() const;
  void Save();
  bool Holding() const;

  Object Chip(Cell cell) const { return Obj("obj_gratemg_chip_{}_{}", cell.row, cell.column); }
  Object Picture(Cell cell) const { return Obj("spr_gratemg_chip_{}_{}", cell.row, cell.column); }
  Object Hold(Cell cell) const { return Obj("obj_gratemg_chip_obj_{}_{}", cell.row, cell.column); }
  Object Spark(Cell cell) const { return Obj("anm_gratemg_chip_anims_{}_{}", cell.row, cell.column); }
  std::string ChipPicture(int colour) const {
    return Format("assets/levels/level3/mg_gratemg/layers/chip_{}", colour);
  }

  ChainBoard board_;
  std::vector<Cell> group_;  // of the chip last under the pointer, or pressed
  std::vector<Cell> chain_;  // the chain being drawn, its head last
  bool open_ = false;        // a chain is being drawn
  bool busy_ = false;        // a taken chain is being cleared
};

void GrateMg::InitPuzzle() {
  // The Japanese word for the moves is longer.
  if (level.handheld.Language() == "ja") {
    engine::TextStyle style = Obj("txt_gratemg_panel")->lettering->style;
    style.size = JAPANESE_LABEL;
    Obj("txt_gratemg_panel").SetStyle(style);
  }
  for (const Cell cell : ChainBoard::Cells()) {
    const std::string suffix = Format("_{}_{}", cell.row, cell.column);
    Obj("obj_gratemg_chip").CloneTree(suffix, Own("obj_gratemg_chips")).SetPos(CellPos(cell));
    Obj("anm_gratemg_chip_anims").CloneTree(suffix, Own("obj_gratemg_chips_anims")).SetPos(CellPos(cell));
    Hold(cell)
        .OnHover([this, cell] { Hover(cell); }, [this] { Unhover(); })
        .On(Event::DRAG_START, [this, cell] { StartChain(cell); })
        .On(Event::DRAG_ENTER, [this, cell] { Extend(cell); })
        .On(Event::DRAG_MOVE, [this, cell] { StayOnBoard(cell); })
        .On(Event::DROP, [this] { Release(); });
  }
}

void GrateMg::InitStory() {
  Get({.item = "staffhead", .object = Own("spr_gratemg_staffhead"), .after = [this] {
         level.room_switcher.GotoRoom(TREASURY);
       }});
}

void GrateMg::StartOver() {
  board_ = ChainBoard::Deal(level.engine.random);
  Save();
  Show();
  ShowHope();
}

void GrateMg::Restore() {
  board_ = ChainBoard::Read(Record(), level.engine.random);
  Save();
  Show();
  ShowHope();
}

void GrateMg::Notice(const std::string& text) const {
  if (text.empty()) {
    Obj("obj_gratemg_notice").SetAlpha(0);
    return;
  }
  Obj("txt_gratemg_notice").SetText(text);
  Obj("obj_gratemg_notice").SetAlpha(1);
}

// A word already said keeps the slate; otherwise it shows how far behind the moves left are, from the first
// move on, so that the need for long chains is plain long before the game is lost.
void GrateMg::ShowHope(const std::string& said) const {
  const bool hopeful = board_.CanStillMeet();
  Rim(hopeful);
  if (!hopeful) return Notice(HOPELESS);
  if (!said.empty()) return Notice(said);
  int owed = 0;
  for (int colour = 1; colour <= ChainBoard::COLOURS; ++colour) owed += board_.Quota(colour);
  const int moves = board_.MovesLeft();
  Obj("txt_gratemg_notice")
      .SetText(PACE)
      .SetParam(0, std::to_string(owed))
      .SetParam(1, std::to_string(moves))
      .SetParam(2, std::to_string((owed + moves - 1) / std::max(moves, 1)));
  Obj("obj_gratemg_notice").SetAlpha(1);
}

// Gold while the game can still be won, red once it cannot.
void GrateMg::Rim(bool hopeful) const {
  Obj("anm_gratemg_wrong").SetAlpha(hopeful ? 0 : 1);
  Obj("anm_gratemg_brimsel").SetAlpha(hopeful ? 1 : 0);
}

void GrateMg::Save() {
  Value& record = EditRecord();
  board_.Write(record);
  Value tunes;
  for (int colour = 1; colour <= ChainBoard::COLOURS; ++colour) tunes.Append(0);
  record["match3_music_play"] = std::move(tunes);
  record["match3_countAnim"] = 0;
}

void GrateMg::Show() const {
  for (const Cell cell : ChainBoard::Cells()) {
    Chip(cell).SetPos(CellPos(cell)).SetEnabled(true);
    Hold(cell).SetPos({}).SetEnabled(true);
    Picture(cell).SetRes(ChipPicture(board_.At(cell)));
  }
  ShowAtRest();
  ShowCounts();
  ShowWaiting();
}

void GrateMg::ShowWaiting() const {
  for (int column = 1; column <= ChainBoard::SIZE; ++column) {
    for (int place = 0; place < ChainBoard::SIZE; ++place)
      Obj("spr_gratemg_waiting_{}_{}", column, place).SetRes(ChipPicture(board_.Waiting(column, place)));
  }
}

void GrateMg::ShowAtRest() const {
  for (const Cell cell : ChainBoard::Cells()) {
    Picture(cell).SetAlpha(1);
    Spark(cell).StopPlaying().SetAlpha(0).SetInput(false);
  }
  ShowCounts();
}

// A colour whose ten are cleared shows its chip dimmed beside a green 0, in play as after a load: done, and
// worth nothing more.
void GrateMg::ShowCounts() const {
  for (int colour = 1; colour <= ChainBoard::COLOURS; ++colour) {
    const bool met = board_.Quota(colour) == 0;
    Obj("spr_gratemg_{}", colour).SetAlpha(met ? MET_ALPHA : 1);
    Obj("txt_gratemg_{}", colour).SetRawText(std::to_string(board_.Quota(colour))).SetTint(met ? MET : WHITE);
  }
  const Color tint = board_.MovesLeft() < FEW_MOVES ? Color{1, 0, 0} : Color{1, 1, 1};
  Obj("txt_gratemg_panel").SetTint(tint);
  Obj("txt_gratemg_panel_count").SetRawText(std::to_string(board_.MovesLeft())).SetTint(tint);
}

// The pointer only rests on a chip between chains; while one is drawn, the pointer carries its hand-hold.
void GrateMg::Hover(Cell cell) {
  if (open_ || busy_ || Winning()) return;
  group_ = board_.Group(cell);
  chain_.clear();
  level.cursor.SetCursor(CURSOR_HAND);
}

void GrateMg::Unhover() {
  if (!open_ && !busy_) ShowAtRest();
  level.cursor.SetCursor(CURSOR_DEFAULT);
}

void GrateMg::StartChain(Cell cell) {
  if (busy_ || Winning() || Won()) return LetGo();
  for (const Cell other : ChainBoard::Cells()) {
    if (board_.At(other) != board_.At(cell)) Picture(other).SetAlpha(DIMMED);
  }
  if (open_) return;
  group_ = board_.Group(cell);
  chain_ = {cell};
  open_ = true;
  Sfx("aud_clk_chip3");
  // A press let go on the spot would leave the hand-hold in the hand.
  level.engine.pointer.AtRelease([this] {
    if (Holding()) level.engine.pointer.EndDrag();
  });
}

// A chip joins when it is of the chain's group, not on the chain yet, and touches its head.
void GrateMg::Extend(Cell cell) {
  if (!open_ || chain_.empty() || !Holds(group_, cell) || Holds(chain_, cell)) return;
  const Cell head = chain_.back();
  if (!ChainBoard::Touch(head, cell)) return;
  const bool diagonal = head.row != cell.row && head.column != cell.column;
  Spark(head)
      .SetAlpha(1)
      .SetInput(false)
      .SetBlend(engine::Blend::ADD)
      .SetAngle(SparkAngle(head, cell))
      .SetScale(Vec2{1, diagonal ? std::sqrt(2.0) : 1.0})
      .Play(Format("connect{}", board_.At(cell)));
  chain_.push_back(cell);
  Sfx("aud_matching");
  Foresee();
}

// A chain long enough to take shows what its colour would have left to clear.
void GrateMg::Foresee() const {
  if (!board_.Takes(chain_)) return;
  const int colour = board_.At(chain_.front());
  const int left = std::max(0, board_.Quota(colour) - static_cast<int>(chain_.size()));
  Obj("txt_gratemg_{}", colour).SetRawText(std::to_string(left)).SetTint(FORESEEN);
}

// Carried off the board, the chain is let go.
void GrateMg::StayOnBoard(Cell cell) {
  if (!open_ || Hold(cell).Overlaps(Own("obj_gratemg_panel"))) return;
  chain_.clear();
  level.engine.pointer.EndDrag();
}

// A second release of one gesture finds no chain open, and does nothing.
void GrateMg::Release() {
  if (!open_) return;
  open_ = false;
  ShowAtRest();
  const std::vector<Cell> chain = std::exchange(chain_, {});
  if (board_.Takes(chain)) Resolve(chain);
}

// From the release to the end of the move input is locked, and a winning move's end takes the lock again at
// once for the win: nothing else acts while the chain is cleared or the grate opens.
void GrateMg::Resolve(const std::vector<Cell>& chain) {
  busy_ = true;
  // The new deal is in play: the word about the old one has had its say, as has one about a wasted move.
  const int colour = board_.At(chain.front());
  const std::string said = board_.Quota(colour) == 0 ? WASTED : "";
  Notice(said);
  const auto move = board_.Take(chain);
  Obj("txt_gratemg_{}", colour).SetRawText(std::to_string(board_.Quota(colour)));

  std::vector<Action> clearing{Waits(CLEAR + BEAT)};
  for (const Cell cell : chain) clearing.push_back(Fades(Picture(cell).Name(), 0, CLEAR));
  Locked(InOrder({Waits(EXCHANGE), Sounds("aud_chips_disapier"), Together(std::move(clearing)),
                  Falls(chain, *move)}),
         [this, said] { EndMove(said); });
}

// The chips above a cleared one fall into its place; the cleared chips bring in the new ones from above,
// each column's as one block.
Action GrateMg::Falls(const std::vector<Cell>& chain, const ChainBoard::Move& move) const {
  // The chutes are let down at once: what they held is on its way onto the board.
  std::vector<Action> falling{Does([this] { ShowWaiting(); })};
  for (const ChainBoard::Fall& fall : move.falls)
    falling.push_back(MovesTo(Chip(fall.from).Name(), CellPos(fall.to), FALL, EASE_IN));
  for (int column = 1; column <= ChainBoard::SIZE; ++column) {
    std::vector<Cell> cleared;
    for (const Cell cell : ChainBoard::Cells()) {
      if (cell.column == column && Holds(chain, cell)) cleared.push_back(cell);
    }
    std::size_t next = 0;
    for (const ChainBoard::Arrival& arrival : move.arrivals) {
      if (arrival.to.column != column || next >= cleared.size()) continue;
      const Cell carrier = cleared[next++];
      const Vec2 to = CellPos(arrival.to);
      falling.push_back(Does([this, carrier, arrival, to] {
        Chip(carrier).SetPos(to - Vec2{0, PITCH * arrival.drop});
        Picture(carrier).SetRes(ChipPicture(board_.At(arrival.to))).SetAlpha(0);
        Spark(carrier).SetAlpha(0).SetInput(false);
      }));
      falling.push_back(MovesTo(Chip(carrier).Name(), to, FALL, EASE_IN));
      falling.push_back(Fades(Picture(carrier).Name(), 1, FALL));
    }
  }
  falling.push_back(Waits(FALL + BEAT));
  return Together(std::move(falling));
}

void GrateMg::EndMove(const std::string& said) {
  busy_ = false;
  Show();
  if (board_.Met()) return Finish();
  // The lost game's red rim stays over the new deal with the word about it, until the first move there.
  if (board_.MovesLeft() == 0) {
    StartOver();
    Rim(false);
    return Notice(OUT_OF_MOVES);
  }
  Save();
  ShowHope(said);
}

// A winning move is let play out to its win.
void GrateMg::Skip(const std::string& /*event*/) {
  if (Won() || Winning() || board_.Met()) return;
  LetGo();
  // A move that is being cleared is cut short where it stands; its lock passes to the win.
  StopOwnActions();
  busy_ = false;
  Finish();
}

// The board fades, the bars rise, and the staff head is there to be taken.
void GrateMg::Finish() {
  open_ = false;
  const Names fading{Own("obj_gratemg_chips_anims"), Own("obj_gratemg_chips"),
                     Own("obj_gratemg_text_panel"),  Own("spr_gratemg_board"),
                     Own("anm_gratemg_brimsel"),     Own("anm_gratemg_wrong"),
                     Own("obj_gratemg_waiting"),     Own("obj_gratemg_notice")};
  std::vector<Action> fades;
  for (const std::string& object : fading) fades.push_back(Fades(object, 0, WIN_FADE));
  // In the story the game ends with a word about what the lifted bars show.
  Win(InOrder({Together(std::move(fades)), Plays(Own("anm_gratemg_grid"), "grid_open"), Does([this] {
                 if (InStory()) Remark("bbt_gratemg_open");
               })}));
}

void GrateMg::ShowWon() {
  Delete({Own("obj_gratemg_text_panel"), Own("spr_gratemg_grid"), Own("obj_gratemg_chips_anims"),
          Own("obj_gratemg_chips"), Own("spr_gratemg_board"), Own("anm_gratemg_brimsel"),
          Own("anm_gratemg_wrong"), Own("obj_gratemg_waiting"), Own("obj_gratemg_notice")});
  if (!InStory()) return;
  Delete({Own("anm_gratemg_grid")});
  if (!Done("get_staffhead")) Enable({Own("spr_gratemg_staffhead")});
}

void GrateMg::LetGo() {
  if (Holding()) level.engine.pointer.EndDrag();
  open_ = false;
  chain_.clear();
}

bool GrateMg::Holding() const {
  const std::string held = level.engine.pointer.Dragged();
  return !held.empty() &&
         std::ranges::any_of(ChainBoard::Cells(), [&](Cell cell) { return Hold(cell).Name() == held; });
}

}  // namespace

std::unique_ptr<Room> MakeGrateMg(Level& level, Variant variant) {
  return std::make_unique<GrateMg>(level, variant);
}

}  // namespace game::level3
