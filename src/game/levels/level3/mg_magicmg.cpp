// Grandmother's locket, opened in the sunlight: a picture of the temple in six colours of light, which has to
// be made one colour before it carries her there. The glow spreads from the cell marked at the bottom left; a
// colour button turns the whole glowing patch to that colour, and the patch takes in every cell of it that
// touches it.
#include "engine/random.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/level3/colour_field.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/services/cursor.h"
#include "game/story/hand_over.h"

namespace game::level3 {
namespace {

using Cell = ColourField::Cell;

constexpr Vec2 FIRST_CELL{240, 80};  // row 1, column 1 in the board's group
constexpr double PITCH = 60;
constexpr double OPEN = 0.6;  // a cell's width as it lies open; it turns edge-on to 0
constexpr double TURN_TIME = 0.3;
constexpr double PULSE_SCALE = 1.1;
constexpr double PULSE_TIME = 1;
constexpr double GLOW_TIME = 0.3;
constexpr double GLOW_LOW = 0.3;   // the patch's light at its dimmest, never out
constexpr double WHOLE_PAUSE = 1;  // the finished picture stands this long before it glows away
constexpr double SKIP_HOLD = 1;    // and a skipped one, after it has turned open
constexpr char TEMPLE[] = "rm_templeofelements";
constexpr int DIARY_PAGE = 10;
// The locket takes her far from these; the map keeps them shut while she plays.
const Names LEFT_BEHIND{"timsroom3", "village3", "house3"};

class MagicMg : public MiniGame {
 public:
  MagicMg(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "level3",
                  .word = "magicmg",
                  .host = "timsroom3",
                  .ambience = "aud_timsroom3_env",
                  .exit = TEMPLE},
                 variant),
        field_(ColourField::Filled(1)) {}

  // Once the picture is whole, the locket has done its work: she is at the temple, or the replay is over.
  void Open() override {
    if (Won()) return InStory() ? level.room_switcher.GotoRoom(TEMPLE) : LeaveWon();
    MiniGame::Open();
  }
  // The arrival's own music plays on.
  void Close() override {
    if (!teleported_) MiniGame::Close();
  }
  void Skip(const std::string& event) override;
  void Reset(const std::string& /*event*/) override {
    if (!Won()) Deal();
  }

 private:
  void InitPuzzle() override;
  void StartOver() override { Deal(); }
  void Restore() override;
  void ShowWon() override;
  void Enter() override {
    if (!Won()) story.LockMap(LEFT_BEHIND);
  }
  void AfterWin() override;

  void Deal();
  void Press(int colour);
  void Moved();
  void Finish();
  // Every cell's picture in its colour, at rest.
  void Draw() const;
  void Pulse() const;
  void StopPulse() const;
  Action Turns(const std::vector<Cell>& cells, double from, double to) const;
  void Save() { EditRecord()["state"] = field_.Write(); }

  Object Group(Cell cell) const { return Obj("obj_magicmg_object_{}_{}", cell.row, cell.column); }
  Object Picture(Cell cell) const { return Obj("spr_magicmg_object_{}_{}", cell.row, cell.column); }
  Object CellGlow(Cell cell) const { return Obj("spr_magicmg_object_glow_{}_{}", cell.row, cell.column); }
  Object Button(int colour) const { return Obj("spr_magicmg_button{}", colour); }
  Object Glow(int colour) const { return Obj("spr_magicmg_button{}_light", colour); }

  ColourField field_;
  bool teleported_ = false;
};

void MagicMg::InitPuzzle() {
  const Object board = Obj("obj_magicmg_field");
  for (const Cell cell : ColourField::Cells()) {
    Obj("obj_magicmg_object")
        .CloneTree(Format("_{}_{}", cell.row, cell.column), board.Name())
        .SetPos(CellCentre(cell, FIRST_CELL, PITCH))
        .SetScale(Vec2{OPEN, 1});
  }
  for (int colour = 1; colour <= ColourField::COLOURS; ++colour) {
    const Object glow = Glow(colour);
    const auto hover = [this, glow](CursorId cursor, double alpha) {
      return [=, this] {
        level.cursor.SetCursor(cursor);
        glow.FadeTo(alpha, GLOW_TIME);
      };
    };
    Button(colour)
        .SetInput(true)
        .OnPress([this, colour] { Press(colour); })
        .OnHover(hover(CURSOR_HAND, 1), hover(CURSOR_DEFAULT, 0));
  }
}

void MagicMg::Deal() {
  field_ = ColourField::Deal(level.engine.random);
  StopPulse();
  Save();
  Draw();
  Pulse();
}

void MagicMg::Restore() {
  const auto saved = ColourField::Read(Record().Get("state"));
  if (!saved) return Deal();
  field_ = *saved;
  StopPulse();
  Draw();
  Pulse();
}

// After a load, and for the moment before the way leads on: the picture whole, in the colour it was won in.
void MagicMg::ShowWon() {
  const auto saved = ColourField::Read(Record().Get("state"));
  field_ = ColourField::Filled(saved ? saved->StartColour() : field_.StartColour());
  StopPulse();
  Draw();
}

void MagicMg::Press(int colour) {
  if (Won() || colour == field_.StartColour()) return;
  Sfx("aud_clk_chip2");
  const std::vector<Cell> region = field_.Region();
  Locked(InOrder({Turns(region, OPEN, 0), Does([this, colour] {
                    field_.Recolour(colour);
                    Draw();
                  }),
                  Turns(region, 0, OPEN)}),
         [this] { Moved(); });
}

// The patch has its new colour: it spreads over what that colour joins to it, or the picture is whole.
void MagicMg::Moved() {
  StopPulse();
  if (field_.Whole()) return Locked(Waits(WHOLE_PAUSE), [this] { Finish(); });
  Save();
  Draw();
  Pulse();
}

// The whole picture turns over and comes back in one colour, which need not be any it had. Nothing is saved.
void MagicMg::Skip(const std::string& /*event*/) {
  if (Won()) return;
  field_ = ColourField::Filled(level.engine.random.Int(1, ColourField::COLOURS));
  StopPulse();
  const std::vector<Cell> all = ColourField::Cells();
  Locked(InOrder({Turns(all, OPEN, 0), Does([this] { Draw(); }), Turns(all, 0, OPEN), Waits(SKIP_HOLD)}),
         [this] { Finish(); });
}

// The locket's light fills the room and carries her off.
void MagicMg::Finish() {
  const auto darken = [this] {
    scene[Name()].Animate(Track::TINT, {{0, LINEAR, 1}, {0.5, LINEAR, 1}, {1, LINEAR, 0}});
  };
  Win(story.Only(InOrder({Does(darken), Shows({.video = "vid_magicmg_superteleport",
                                               .sound = "aud_timsroom3_superteleportation",
                                               .stops_ambience = true})})));
}

void MagicMg::AfterWin() {
  teleported_ = true;
  HandOver(level, {.room = TEMPLE,
                   .diary_page = DIARY_PAGE,
                   .music = "aud_tention1_mus",
                   .remark = "bbt_phrase_after_teleportation"});
}

void MagicMg::Draw() const {
  for (const Cell cell : ColourField::Cells()) {
    Picture(cell)
        .SetRes(Format("assets/levels/level3/mg_magicmg/layers/{}", field_.At(cell)))
        .SetScale(Vec2{1, 1});
  }
}

// The glowing patch swells and shrinks, and the light over each of its cells breathes with it.
void MagicMg::Pulse() const {
  for (const Cell cell : field_.Region()) {
    Picture(cell).Loop(Track::SCALE,
                       {{0, LINEAR, 1}, {PULSE_TIME / 2, LINEAR, PULSE_SCALE}, {PULSE_TIME, LINEAR, 1}});
    CellGlow(cell).Loop(Track::ALPHA,
                        {{0, LINEAR, GLOW_LOW}, {PULSE_TIME / 2, LINEAR, 1}, {PULSE_TIME, LINEAR, GLOW_LOW}});
  }
}

void MagicMg::StopPulse() const {
  for (const Cell cell : ColourField::Cells()) {
    Picture(cell).Stop(Track::SCALE).SetScale(1);
    CellGlow(cell).Stop(Track::ALPHA).SetAlpha(0);
  }
}

Action MagicMg::Turns(const std::vector<Cell>& cells, double from, double to) const {
  std::vector<Action> turns;
  for (const Cell cell : cells) {
    turns.push_back(
        Animates(Group(cell).Name(), Track::SCALE_X, {{0, LINEAR, from}, {TURN_TIME, LINEAR, to}}));
  }
  return Together(std::move(turns));
}

}  // namespace

std::unique_ptr<Room> MakeMagicMg(Level& level, Variant variant) {
  return std::make_unique<MagicMg>(level, variant);
}

}  // namespace game::level3
