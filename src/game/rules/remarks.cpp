/*
 * Picks the remark that the HUD shows and decides when it comes down again. ShowBbt keeps its
 * choice of variant in the profile, so the sequence carries on from one call to the next. ShowBbt
 * and Say both stamp said_at_, which Outlive weighs against the clock and the last step done;
 * where the mode allows no text, they neither show nor stamp anything.
 */
#include "game/rules/remarks.h"

#include "engine/engine.h"
#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

constexpr char WRONG_APPLY[] = "bbt_wrongapply";
constexpr int WRONG_APPLY_VARIANTS = 4;

}  // namespace

void Remarks::ShowBbt(const std::string& key, int count, bool random) {
  if (!level.game_mode_rules.Allows(Aid::TEXT)) return;
  said_at_ = level.engine.Time();
  Value& variants = level.profile.Table()["bbt"];
  if (!variants.IsTable()) variants = Value::Table{};
  if (count <= 1) return level.interface.ShowRemark(key);

  Value& entry = variants[key];
  const int stored = entry.Int(1, count).value_or(1);
  const int variant = random ? DrawOtherThan(stored, count) : stored;
  // In turn, the entry holds the variant to come: with a count of 3, showing 3 stores 3 % 3 + 1 =
  // 1. At random it holds the one just shown, for the next draw to avoid.
  entry = random ? variant : variant % count + 1;
  level.interface.ShowRemark(Format("{}_{}", key, variant));
}

void Remarks::Say(const std::string& key, const std::string& line) {
  if (!level.game_mode_rules.Allows(Aid::TEXT)) return;
  said_at_ = level.engine.Time();
  level.interface.ShowRemark(key, line);
}

void Remarks::Withdraw(const std::string& key) {
  constexpr char VARIANT[] =
      "_0123456789";  // "bbt_x_use_pet" serves "obj_x_use_pet2", and "bbt_x_2" is "bbt_x"
  const std::string& shown = level.interface.ShownRemark();
  // A key of digits and underscores alone gives npos + 1 = 0 and an empty base, which is turned
  // away because it would match any remark.
  const std::string_view base = std::string_view(key).substr(0, key.find_last_not_of(VARIANT) + 1);
  if (base.empty() || !shown.starts_with(base)) return;
  const std::string_view rest = std::string_view(shown).substr(base.size());
  // For "bbt_refuse", a shown "bbt_refuse_2" leaves "_2" and is hidden, while "bbt_refuse_door"
  // has letters left over and stays.
  if (rest.find_first_not_of(VARIANT) == rest.npos) level.interface.HideRemark();
}

void Remarks::Outlive(bool closing) {
  const bool said_now = said_at_ == level.engine.Time();
  // A zone that a step closes, or one closed over a step's word, leaves that word up to be read.
  const double now = level.engine.Time();
  // With a close kept since 10 and asked for at this very time, a word said at 12 stays and one
  // said at 8 goes, unless a step's own time saves it.
  const bool of_a_step =
      closing && (said_at_ == level.progress.LastDoneAt() || level.progress.LastDoneAt() == now ||
                  (kept_at_ == now && said_at_ >= kept_since_));
  if (!said_now && !of_a_step) level.interface.HideRemark();
}

void Remarks::KeepThroughClose(double since) {
  kept_since_ = since;
  kept_at_ = level.engine.Time();
}

void Remarks::WrongApply() {
  Value& last = level.profile.Table()["wrongapply"][WRONG_APPLY];
  const int variant = DrawOtherThan(last.Int(), WRONG_APPLY_VARIANTS);
  last = variant;
  // The variant is already part of the key, so the default count of 1 shows it as it stands. The
  // sound below plays even where text is not allowed.
  ShowBbt(Format("{}_{}", WRONG_APPLY, variant));
  WrongApplyAudio();
}

void Remarks::WrongApplyAudio() { level.audio.PlaySfx("aud_wrongapply3"); }

int Remarks::DrawOtherThan(std::optional<int> last, int count) {
  int drawn = 0;
  // Needs a count of at least 2 when there is a last one, or no other number could be drawn and
  // the loop would not end.
  do {
    drawn = level.engine.random.Int(1, count);
  } while (drawn == last);
  return drawn;
}

}  // namespace game
