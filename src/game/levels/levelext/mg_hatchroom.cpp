// The lock of the cellar hatch in the entry hall: 23 numbered pieces on 23 numbered slots, joined by links.
// Two pieces change places only along a link; with every piece on the slot of its number the lock opens,
// the pieces' plate lifts away and the bucket in the cellar can be taken, which leads back to the hall.
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_button_info.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/levelext/hatch_graph.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/puzzle/swap_board.h"

namespace game::levelext {
namespace {

constexpr double LIGHT_TIME = 0.1;
constexpr double SWAP_TIME = 0.5;
constexpr double SKIP_TIME = 1.5;
constexpr int SKIP_SHORTEST = 3;  // tenths of a second, for a piece's slide home
constexpr int SKIP_LONGEST = 6;
constexpr double LIFT = -800;
constexpr double LIFT_TIME = 1.3;
constexpr double COUNT_FADE = 0.25;  // the count is gone before the rising plate reaches it
constexpr char PIECE[] = "spr_hatchroom_object";

// The rules in the top right corner, the reset in the top left: the lock fills the rest.
constexpr ButtonPlaces TOP_CORNERS{.info = {{883, -348}, true}, .reset = {{0, -418}}};

class HatchRoom : public MiniGame {
 public:
  HatchRoom(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "levelext",
                  .word = "hatchroom",
                  .host = "entryhall",
                  .win_sound = "aud_win_hatchroom"},
                 variant, TOP_CORNERS),
        board_(level, HatchGraph::Start()) {}

  // A replay saved as won has nothing left to show.
  void Open() override {
    if (Won() && !InStory()) return LeaveWon();
    MiniGame::Open();
  }
  // The buttons go back at once: the next puzzle may be entered before they would have slid out.
  void PreClose() override {
    MiniGame::PreClose();
    level.interface.PlacePuzzleButtons(false);
  }
  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void InitStory() override;
  void StartOver() override;
  void Restore() override;
  void ShowWon() override;
  // The bucket waits in the open cellar until it is taken.
  void AfterWin() override {}

  void Highlight(const std::string& piece, bool selected) const;
  void ShowLinks(std::optional<int> piece) const;
  void HideGoal() const;
  void ShowHome(bool quiet) const;
  void Swapped();
  void Finish();
  // The lock glows, and the plate with the pieces lifts away from the open cellar.
  Action PlateLifts() const;
  void Save() { EditRecord()["state"] = board_.Now().Write(); }

  Object Piece(int piece) const { return Obj("{}{}", PIECE, piece); }
  Object HomeLight(int piece) const { return Obj("{}{}_light", PIECE, piece); }
  Object NearLight(int piece) const { return Obj("{}{}_light_near", PIECE, piece); }
  Object SelectLight(int piece) const { return Obj("{}{}_light_click", PIECE, piece); }
  Object Goal() const { return Obj("spr_hatchroom_goal"); }
  Object Link(int slot, int other) const {
    return Obj("spr_hatchroom_link{}_{}", std::min(slot, other), std::max(slot, other));
  }
  Object WayMark(int slot, int other) const {
    return Obj("spr_hatchroom_way{}_{}", std::min(slot, other), std::max(slot, other));
  }

  SwapBoard board_;
  std::vector<Vec2> slots_;
};

void HatchRoom::InitPuzzle() {
  for (int piece = 1; piece <= HatchGraph::SIZE; ++piece) slots_.push_back(Piece(piece)->pos);
  board_.Init({
      .pieces = Own(PIECE),
      .press_sound = "aud_clk_metal_chip",
      .swap_sound = "aud_replace_metal_chip",
      .highlight = [this](const auto& piece, bool selected) { Highlight(piece, selected); },
      .move = [this](const auto& piece, Vec2, Vec2 to,
                     bool) { return MovesTo(piece, to, SWAP_TIME, SMOOTH); },
      .swapped = [this] { Swapped(); },
      .linked = [](int slot, int other) { return HatchGraph::Linked(slot, other); },
  });
  ShowLinks({});
}

void HatchRoom::InitStory() {
  Get({.item = "bucket", .object = Own("spr_hatchroom_bucket"), .after = [this] {
         level.room_switcher.GotoRoom("rm_entryhall");
       }});
}

void HatchRoom::StartOver() {
  board_.Reset();
  ShowLinks({});
  ShowHome(true);
  Save();
}

void HatchRoom::Restore() {
  board_.Restore(Record().Get("state"));
  ShowHome(true);
  Save();
}

void HatchRoom::ShowWon() {
  Delete({Own("obj_hatchroom_objects"), Own("txt_hatchroom_home")});
  if (!Done("get_bucket")) Enable({Own("spr_hatchroom_bucket")});
}

// The selected piece glows, and so do the links of its slot: the ways it can go. A gold ring marks the slot
// where it belongs, unless it stands there, and a gold trail of grooves leads it there.
void HatchRoom::Highlight(const std::string& piece, bool selected) const {
  const int number = std::stoi(piece.substr(Own(PIECE).size()));
  SelectLight(number).FadeTo(selected ? 1 : 0, LIGHT_TIME);
  ShowLinks(selected ? std::optional(number) : std::nullopt);
  if (selected && board_.Now().SlotOf(number) != number) {
    Goal().SetPos(slots_[number - 1]).FadeTo(1, LIGHT_TIME);
  } else {
    HideGoal();
  }
}

void HatchRoom::HideGoal() const { Goal().Stop(Track::ALPHA).SetAlpha(0); }

// The links of the piece's slot, and its way home: with every piece brought home along its own trail, the
// plate can be cleared one piece at a time without working the order out ahead.
void HatchRoom::ShowLinks(std::optional<int> piece) const {
  for (const auto& [from, to] : HatchGraph::Links()) {
    Link(from, to).SetAlpha(0);
    WayMark(from, to).SetAlpha(0);
  }
  if (!piece) return;
  const int slot = board_.Now().SlotOf(*piece);
  for (const int other : HatchGraph::LinksOf(slot)) Link(slot, other).SetAlpha(1);
  const std::vector<int> way = HatchGraph::WayHome(board_.Now(), *piece);
  for (std::size_t step = 1; step < way.size(); ++step) WayMark(way[step - 1], way[step]).SetAlpha(1);
}

// A piece on its own slot is lit, one a groove away from it is ringed, and the count over the plate says how
// many are home. One that has just come home chimes, once for the pieces of one move.
void HatchRoom::ShowHome(bool quiet) const {
  bool arrived = false;
  int at_home = 0;
  for (int piece = 1; piece <= HatchGraph::SIZE; ++piece) {
    const int slot = board_.Now().SlotOf(piece);
    const bool home = slot == piece;
    arrived |= home && HomeLight(piece)->alpha != 1;
    at_home += home;
    HomeLight(piece).Stop(Track::ALPHA).SetAlpha(home ? 1 : 0);
    NearLight(piece).SetAlpha(!home && HatchGraph::Linked(slot, piece) ? 1 : 0);
  }
  Obj("txt_hatchroom_home").SetParam(0, Format("{}", at_home));
  if (arrived && !quiet) Sfx("aud_shine_element1");
}

void HatchRoom::Swapped() {
  ShowHome(false);
  board_.Now().Solved() ? Finish() : Save();
}

// Every piece slides home in its own time, and the lock opens.
void HatchRoom::Skip(const std::string&) {
  if (Won() || Winning()) return;
  for (int piece = 1; piece <= HatchGraph::SIZE; ++piece) {
    SelectLight(piece).Stop(Track::ALPHA).SetAlpha(0);
    NearLight(piece).SetAlpha(0);
  }
  HideGoal();
  std::vector<Action> slides{Waits(SKIP_TIME)};
  for (int piece = 1; piece <= HatchGraph::SIZE; ++piece) {
    const double seconds = level.engine.random.Int(SKIP_SHORTEST, SKIP_LONGEST) / 10.0;
    slides.push_back(MovesTo(Piece(piece).Name(), slots_[piece - 1], seconds, SMOOTH));
  }
  WinAfter(InOrder({Together(std::move(slides)), Does([this] { ShowLinks({}); })}), PlateLifts());
}

// A reset puts the pieces back as the hatch was found, at once.
void HatchRoom::Reset(const std::string&) {
  if (Won() || Winning()) return;
  board_.Reset();
  for (int piece = 1; piece <= HatchGraph::SIZE; ++piece) SelectLight(piece).Stop(Track::ALPHA).SetAlpha(0);
  HideGoal();
  ShowLinks({});
  ShowHome(false);
  Save();
}

void HatchRoom::Finish() {
  ShowLinks({});
  Win(PlateLifts());
}

// The count says all are home, and fades as the plate begins to rise, before the plate passes through it.
Action HatchRoom::PlateLifts() const {
  const std::string count = Own("txt_hatchroom_home");
  return InOrder({Sets([this, count] { scene[count].SetParam(0, Format("{}", HatchGraph::SIZE)); }),
                  Plays(Own("anm_hatchroom_win")),
                  Together({AnimatesBy(Own("obj_hatchroom_objects"), Track::POS_Y,
                                       {{0, SMOOTH, 0.0}, {LIFT_TIME, SMOOTH, LIFT}}),
                            Fades(count, 0, COUNT_FADE)})});
}

}  // namespace

std::unique_ptr<Room> MakeHatchRoom(Level& level, Variant variant) {
  return std::make_unique<HatchRoom>(level, variant);
}

}  // namespace game::levelext
