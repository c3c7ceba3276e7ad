/*
 * Runs a swap puzzle from its first press to its win. SwapBoard handles the presses and calls back
 * into Swapped, which lights the pieces at home and then either saves the position or plays Comes,
 * the winning sequence. The position lives in board_ and, between openings, in the "state" field
 * of the win step's record. Init must come first; input stays off until SymbolPlaced.
 */
#include "game/levels/level2/aeronaut_sign.h"

#include "game/interface/frame/interface.h"
#include "game/kernel/progress.h"
#include "game/rules/achievements.h"
#include "game/rules/mini_game_frame.h"

namespace game::level2 {
namespace {

constexpr char WORD[] = "aeronautsign";
constexpr char PIECES[] = "spr_deploy_inv_aeronautsign_puzzle";
constexpr char GROUP[] = "obj_deploy_inv_aeronautsign_mg";
constexpr char SIGN[] = "spr_deploy_inv_aeronautsign";
constexpr char DETAIL1[] = "spr_deploy_inv_aeronautsign_detail1";
constexpr char DETAIL2[] = "spr_deploy_inv_aeronautsign_detail2";
// Spread, the wings still lie inside the panel's window.
constexpr Vec2 DETAIL1_WON{256, -192};
constexpr Vec2 DETAIL2_WON{-255, -194};

constexpr double SWAP_TIME = 0.3;
constexpr double SKIP_TIME = 0.5;
constexpr double OPENING_TIME = 0.9;
constexpr double LIGHTS_OUT = 0.2;

std::string Light(int n) { return Format("spr_deploy_inv_aeronautsign_light_{}", n); }

}  // namespace

AeronautSign::AeronautSign(Level& level, Callback won)
    : Module(level), Stagecraft(level), won_(std::move(won)), board_(level, SignGraph::Start()) {}

void AeronautSign::Init() {
  board_.Init({
      .pieces = PIECES,
      .press_sound = "aud_clk_chip1",
      .swap_sound = "aud_slide_chips",
      .highlight = [this](const std::string& piece, bool on) { scene[piece + "_light"].SetVisible(on); },
      .move =
          [this](const std::string& piece, Vec2 from, Vec2 to, bool) {
            // Only the movement is given here; the board calls Swapped through its own hook, where
            // the rules of winning and saving are applied.
            return Animates(piece, Track::POS, {{0, LINEAR, from}, {SWAP_TIME, LINEAR, to}});
          },
      .swapped = [this] { Swapped(); },
      .linked = &SignGraph::Linked,
  });
  board_.Restore(SignGraph::Start());
  scene[GROUP].SetInput(false);
}

bool AeronautSign::InPlay() const { return Done("use_airshipsymbol") && !Done(WIN_STEP); }

bool AeronautSign::PanelOpen() const { return level.interface.GetCurrentInv() == PANEL; }

void AeronautSign::SymbolPlaced() {
  scene[Piece(1)].SetAlpha(1);
  scene[GROUP].SetInput(!Done(WIN_STEP));
  // If the panel is already open when the symbol lands, its opening has gone by without the frame,
  // so Opened is run again by hand.
  if (PanelOpen()) Opened();
}

void AeronautSign::Opened() {
  // A won sign is set straight to its final look; the saved position is not read and the frame
  // stays away.
  if (Done(WIN_STEP)) return ShowWon();
  Restore();
  if (InPlay()) level.mini_game_frame.MiniGameShow(WORD);
}

void AeronautSign::Restore() {
  board_.Restore(SignGraph::Read(level.progress.Record(WIN_STEP).Get("state")));
  // Written back at once, so that the record matches the board even where Read had to choose the
  // position itself.
  Save();
  LightHome();
}

void AeronautSign::Save() { level.progress.EditRecord(WIN_STEP)["state"] = board_.Now().Write(); }

bool AeronautSign::LightHome() const {
  bool lit = false;
  for (int n = 1; n <= SignGraph::PIECES; ++n) {
    const bool home = board_.Now().SlotOf(n) == n;
    // The old visibility has to be read before the next line sets it. A piece 3 in slot 3 whose
    // light is off makes the answer true; if its light was already on, it adds nothing, so the
    // sound in Swapped does not repeat.
    lit |= home && !scene[Light(n)]->visible;
    scene[Light(n)].SetVisible(home).SetAlpha(1);
  }
  return lit;
}

void AeronautSign::Swapped() {
  if (LightHome()) Sfx("aud_chip_shines");
  // The winning swap returns before Save. The record keeps its earlier position until Comes writes
  // the solution, and won_ follows only after that.
  if (board_.Now().Solved()) return Locked(Comes(), won_);
  Save();
}

// The pieces settle, and the sign's two wings swing out.
Action AeronautSign::Comes() const {
  std::vector<Action> lights_out;
  for (int n = 1; n <= SignGraph::PIECES; ++n) lights_out.push_back(Fades(Light(n), 0, LIGHTS_OUT, SMOOTH));
  return InOrder(
      {Sounds("aud_win_aeronautsing"), Does([this] {
         level.mini_game_frame.MiniGameHide(WORD);
         level.achievements.PassingMgWin(WORD);
       }),
       Together({MovesTo(DETAIL1, DETAIL1_WON, OPENING_TIME, SMOOTH),
                 MovesTo(DETAIL2, DETAIL2_WON, OPENING_TIME, SMOOTH), Together(std::move(lights_out))}),
       Does([this] {
         level.progress.EditRecord(WIN_STEP)["state"] = SignGraph::Solution().Write();
         // Sets again what the animations have just reached. ShowWon has to give the whole final
         // look by itself, because Opened also calls it with no animation before it.
         ShowWon();
       })});
}

void AeronautSign::ShowWon() const {
  scene[GROUP].SetInput(false);
  scene[SIGN].SetInput(true);
  scene[DETAIL1].SetPos(DETAIL1_WON);
  scene[DETAIL2].SetPos(DETAIL2_WON);
  for (int n = 1; n <= SignGraph::PIECES; ++n) {
    scene[Piece(n)].SetAlpha(1);
    scene[Light(n)].SetVisible(false);
  }
}

void AeronautSign::Skip(const std::string&) {
  if (!PanelOpen() || !InPlay()) return;
  // Goes to Comes directly rather than through Swapped, so a skip ends in the same sequence,
  // record and callback as a played win.
  Locked(InOrder({board_.SlidesHome(SKIP_TIME, SMOOTH), Comes()}), won_);
}

void AeronautSign::Reset(const std::string&) {
  if (!PanelOpen() || !InPlay()) return;
  board_.Reset();
  // The answer is dropped on purpose: pieces that start at home light up without the sound.
  LightHome();
  Save();
}

}  // namespace game::level2
