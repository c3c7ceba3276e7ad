// The fourth dial: six moons that light up from the thinnest to the full, and hum while any of them is lit.
#include "game/levels/level1/superpuzzle/part.h"
#include "game/levels/level1/superpuzzle/pentagram_board.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr char HUM[] = "common/audio/aud_active_signs_env";
constexpr char PUT_OUT[] = "bbt_superpuzzle1_moons_out";
constexpr double FADE_TIME = 0.5;

class Pentagram : public Part {
 public:
  explicit Pentagram(PartHost host) : Part(std::move(host)) {
    for (int sign = 1; sign <= PentagramBoard::SIGNS; ++sign)
      level_.cursor.ShowOnHover(Sign(sign).OnPress([this, sign] { Press(sign); }), CURSOR_HAND);
  }

  void Load(const Value& saved) override {
    board_ = PentagramBoard::Read(saved);
    for (int sign = 1; sign <= PentagramBoard::SIGNS; ++sign) {
      Light(sign).SetAlpha(board_.Lit(sign));
      Sign(sign).SetInput(!board_.Lit(sign));
    }
  }

  Value Save() const override { return board_.Write(); }

  void Resume() override {
    if (board_.Begun()) level_.audio.PlayAudio(Channel::ENV, HUM, true);
  }

  void Suspend() override { level_.audio.StopAudio(Channel::ENV, HUM, FADE_TIME); }

 private:
  Object Sign(int sign) const { return Obj("spr_superpuzzle1_mg_4_sign{}", sign); }
  Object Light(int sign) const { return Obj("anm_superpuzzle1_mg_4_sign{}_light", sign); }

  void Press(int sign) {
    Sfx("aud_clk_sign");
    Light(sign).SetAlpha(1);
    if (!board_.Press(sign)) return PutOut();
    level_.remarks.Withdraw(PUT_OUT);  // the new round is under way
    Resume();
    EndMove(board_.Solved());
  }

  // A wrong moon says so as all of them go out, so that the dark dial is not taken for a fault.
  void PutOut() {
    Suspend();
    Remark(PUT_OUT);
    std::vector<Action> fades;
    for (int sign = 1; sign <= PentagramBoard::SIGNS; ++sign)
      fades.push_back(Fades(Light(sign).Name(), 0, FADE_TIME, SMOOTH));
    Locked(Together(fades), [this] {
      Load({});
      EndMove(false);
    });
  }

  PentagramBoard board_;
};

}  // namespace

std::unique_ptr<Part> MakePentagram(PartHost host) { return std::make_unique<Pentagram>(std::move(host)); }

}  // namespace game::level1
