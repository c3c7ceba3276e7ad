// The lich's private room, the chapter's last: Corvessa faces the lich, breaks his six seals in a battle of
// two rounds, and the lich's amulet ends him, and the chapter with him.
#include "game/interface/frame/key_tasks.h"
#include "game/levels/levelext/battle_puzzle.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/achievements.h"
#include "game/rules/bonus_rooms.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char WIN[] = "win_battle";
constexpr char GATES[] = "obj_privateroom_gates";
constexpr char BOARD[] = "obj_privateroom_mg";
constexpr char CHAINS[] = "anm_privateroom_mg_start";
constexpr char LICH_ENV[] = "aud_lich_env";
constexpr int DIARY_PAGE = 8;
constexpr double LICH_FADE_IN = 1;
constexpr double LICH_FADE_OUT = 0.2;
constexpr double TINT_DELAY = 0.3;
// The rooms about the lich's chamber, which the map holds shut while the battle is fought in it. They are let
// go whenever the player leaves by the castle's half of the map, so that the way back stays open.
const Names MAP_ROOMS{"palaces", "lichstronghold", "privateroom", "ghostforest"};

class PrivateRoom : public ChapterRoom {
 public:
  explicit PrivateRoom(Level& level)
      : ChapterRoom(level, {.name = "privateroom", .way_in = "palaces", .morph = "4_3"}),
        battle_(level, *this, [this] { Beaten(); }) {}

  void Close() override {
    if (battle_.InPlay()) HoldMap(false);
    level.audio.StopAudio(Channel::ENV, SoundPath(LICH_ENV), LICH_FADE_OUT);
  }

 private:
  void InitSteps() override;
  void FirstVisit() override {
    level.audio.StopAllMus();
    level.audio.PlayMusEnv(SoundPath("aud_tention4_mus"));
  }
  void Arrive() override;
  void StartAmbience() override;

  void InitBeforeBattle();
  void InitAmulet();
  Action Outro() const;
  void EndChapter() const;
  void HoldMap(bool hold) const { level.map_flags.LockMapRooms(MAP_ROOMS, hold); }
  void Beaten() const;

  BattlePuzzle battle_;
};

void PrivateRoom::InitSteps() {
  InitBeforeBattle();
  // Beaten, the lich stays beaten: a reload shows him as the live win left him.
  battle_.Init(nullptr, [this] {
    Delete({"anm_privateroom_lich1"});
    scene["anm_privateroom_lich3"].SetVisible(true).Play();
    scene[GATES].SetInput(true);
    Enable({"obj_privateroom_use_lichamulet"});
  });
  InitAmulet();
}

void PrivateRoom::InitBeforeBattle() {
  const Names figures{"anm_privateroom_lich1", "anm_privateroom_corvessa", "anm_privateroom_corvessa_light"};
  // The lich rises to speak in his own picture; Corvessa stands where she is and hears him out.
  See({.name = "see_before_battle",
       .play = InOrder({Does([this] { scene["anm_privateroom_lich1"].StopPlaying().SetFrame(0); }),
                        Shows({.animation = "anm_privateroom_before_battle",
                               .sound = "aud_privateroom_beforebattle",
                               .subtitle = "str_sub_before_battle_1",
                               .hides = {GATES, "anm_privateroom_lich1"},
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
                        })}),
       .loc =
           [this] {
             Delete({"anm_privateroom_before_battle", "anm_privateroom_lich1"});
             Enable({BOARD});
             scene["anm_privateroom_lich2"].SetVisible(true).Play();
           },
       .leads_on = true,
       .diary_page = DIARY_PAGE,
       .after =
           [this] {
             battle_.Start();
             HoldMap(true);
           }});
}

// The battle is won: the map lets the rooms go, the beaten lich is heard, and what is left to do is said.
void PrivateRoom::Beaten() const {
  HoldMap(false);
  level.audio.PlayAudio(Channel::ENV, SoundPath(LICH_ENV), false, LICH_FADE_IN);
  Remark("bbt_privateroom_use_lichamulet");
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
  return InOrder(
      {Does([this] { level.audio.StopAudio(Channel::ENV, SoundPath(LICH_ENV), LICH_FADE_OUT); }),
       Together({InOrder({Waits(TINT_DELAY), Does([this] {
                            scene[Name()].SetTint({0, 0, 0});
                          })}),
                 Shows({.video = "vid_privateroom_outro_ext", .sound = "aud_privateroom_outroext"})})});
}

void PrivateRoom::EndChapter() const {
  level.key_tasks.KeyTaskDone(false);
  level.audio.PlayMusEnv();
  level.achievements.PassingHardCoreWin();
  level.bonus_rooms.EnterBonusRm("rm_credits");
}

void PrivateRoom::Arrive() {
  // The amulet was spent and the profile saved before the credits could mark the chapter won: they come now.
  if (Done("use_lichamulet")) return EndChapter();
  if (!battle_.InPlay()) return;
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
