// The treasury's chest: twenty-four old coins, twelve faces struck twice each. A press lights a coin, and a
// press on its twin takes both; with every pair taken, the coin with a hole is left at the bottom.
#include <optional>

#include "game/interface/frame/interface.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/hidden_object_scene.h"

namespace game::level3 {
namespace {

constexpr int PAIRS = 12;
constexpr int COINS = 2 * PAIRS;
constexpr char HOLED_COIN[] = "coinwithhole";
constexpr double GLOW = 0.3;

struct ChestCoin {
  int pair = 0;
  int side = 0;

  ChestCoin Twin() const { return {pair, 3 - side}; }
  bool operator==(const ChestCoin&) const = default;
};

std::string CoinTask(const ChestCoin& coin) { return Format("coin_{}_{}", coin.pair, coin.side); }

class ChestHos3 : public HiddenObjectScene {
 public:
  ChestHos3(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level3",
                                      .word = "chesthos3",
                                      .host = "treasury",
                                      .ambience = "aud_treasury_env"},
                           .reward = HOLED_COIN},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Restore() override;
  void Enter() override;

  void TaskClk(const ChestCoin& coin);
  void Select(const ChestCoin& coin);
  void Deselect();
  void Match(const ChestCoin& first, const ChestCoin& second);
  // With a coin lit the hint shows only its twin; with none, any coin left.
  void HintSet(std::optional<ChestCoin> selected = std::nullopt);
  void OfferHoledCoin();

  Object CoinObject(const ChestCoin& coin) const { return scene[TaskObject(CoinTask(coin))]; }
  Object Light(const ChestCoin& coin) const { return Obj("spr_chesthos3_{}_light", CoinTask(coin)); }
  std::string HintArea(const ChestCoin& coin) const {
    return Own("obj_chesthos3_coin_hint_{}_{}", coin.pair, coin.side);
  }

  // Lives as long as the level: a coin lit when the player left is still lit on the way back.
  std::optional<ChestCoin> selected_;
};

void ChestHos3::InitPuzzle() {
  BindFind(HOLED_COIN);
  for (int pair = 1; pair <= PAIRS; ++pair) {
    for (const int side : {1, 2}) CoinObject({pair, side}).OnPress([=, this] { TaskClk({pair, side}); });
  }
}

HoTasks ChestHos3::Tasks() const {
  HoTasks tasks;
  for (const int side : {1, 2}) {
    for (int pair = 1; pair <= PAIRS; ++pair) {
      const ChestCoin coin{pair, side};
      tasks.push_back({.name = CoinTask(coin), .hint = {{{HintArea(coin)}}}});
    }
  }
  tasks.push_back(PlainTask(HOLED_COIN));
  return tasks;
}

void ChestHos3::Restore() {
  HintSet(selected_);
  if (FoundCount() >= COINS) OfferHoledCoin();
}

void ChestHos3::Enter() {
  if (FoundCount() >= COINS) level.interface.ShowTaskPicture(Word(), false);
}

void ChestHos3::TaskClk(const ChestCoin& coin) {
  Sfx("aud_clk_metal_tin");
  if (!selected_) return Select(coin);
  if (*selected_ == coin) return Deselect();
  if (*selected_ == coin.Twin()) return Match(*selected_, coin);
  Deselect();
  TaskClk(coin);
}

void ChestHos3::Select(const ChestCoin& coin) {
  selected_ = coin;
  HintSet(coin);
  Light(coin).FadeTo(1, GLOW);
}

void ChestHos3::Deselect() {
  Light(*selected_).FadeTo(0, GLOW);
  selected_.reset();
  HintSet();
}

void ChestHos3::Match(const ChestCoin& first, const ChestCoin& second) {
  Find(CoinTask(first), CoinObject(first).Name());
  Find(CoinTask(second), CoinObject(second).Name());
  Deselect();
  if (FoundCount() < COINS) return;
  OfferHoledCoin();
  level.interface.ShowTaskPicture(Word(), false);
}

void ChestHos3::HintSet(std::optional<ChestCoin> selected) {
  for (int pair = 1; pair <= PAIRS; ++pair) {
    for (const int side : {1, 2}) {
      const ChestCoin coin{pair, side};
      // A taken coin's area goes with it: left behind, it would take the presses meant for the holed coin
      // that lies under it.
      const bool left = !IsFound(CoinTask(coin));
      scene[HintArea(coin)].SetInput(left && (!selected || coin == selected->Twin()));
    }
  }
}

// The holed coin ends the scene, and with it the way back to the treasury.
void ChestHos3::OfferHoledCoin() { scene[TaskObject(HOLED_COIN)].SetInput(true); }

}  // namespace

std::unique_ptr<Room> MakeChestHos3(Level& level, Variant variant) {
  return std::make_unique<ChestHos3>(level, variant);
}

}  // namespace game::level3
