// The coin room: a tree at the edge of the wood, which bears every coin that has been picked up.
#include "game/interface/frame/interface.h"
#include "game/levels/menu/bonus_room.h"
#include "game/levels/menu/rooms.h"
#include "game/rules/collections.h"
#include "game/services/audio.h"

namespace game::menu {
namespace {

constexpr double AMBIENCE_FADE_TIME = 0.5;

class CoinRoom : public BonusRoom {
 public:
  explicit CoinRoom(Level& level) : BonusRoom(level, "rm_collectibles2") {}

  void Init() override {
    BindExit("obj_collectibles2_btn_exit");
    AddDecorations({"obj_collectibles2_anims"});
  }

  void PreOpen() override {
    BonusRoom::PreOpen();
    level.interface.WidgetAdd(WidgetId::BLACK_BAR_TEXT, 1500);
    level.audio.EnvPlay({"common/audio/aud_edgeofwood_env"}, AMBIENCE_FADE_TIME);
    level.audio.PlayMusEnv("common/audio/mus_env/aud_track5_mus_env", true);
    for (int n = 1; n <= COIN_COUNT; ++n) {
      scene[Format("spr_collectibles_2_collect{}", n)].SetVisible(level.collections.IsGetCollect2(n));
    }
    // The light plays on and on, and rests while the room is parked.
    Run(Repeats(InOrder({Sounds("aud_anim_forest_edge"), Plays("anm_collectibles2_light")})));
  }

  void Close() override {
    level.audio.StopMusEnv();
    if (OverGame()) level.audio.PlayMusEnv();
    BonusRoom::Close();
  }
};

}  // namespace

std::unique_ptr<Room> MakeCollectibles2(Level& level) { return std::make_unique<CoinRoom>(level); }

}  // namespace game::menu
