/*
 * Runs the companion's panel as a small state machine in doing_: at rest, carried by the pointer,
 * away, or in an interlude while it calls or returns. A press picks the pet up, Drop hands the
 * matter to func_use_, and that callback answers with one of the public calls, which set the next
 * state. A new animation goes through Act, which first stops whatever is playing and thereby ends
 * an interlude, so the new state is set after Act, not before.
 */
#include "game/interface/int_pet.h"

#include <utility>

#include "engine/pointer.h"
#include "engine/strings.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr char PANEL[] = "obj_int_pet";
constexpr std::array PETS{PetKind::GRIFON, PetKind::CAT};
constexpr std::array STYLES{PetStyle::NORMAL, PetStyle::LOCK, PetStyle::NONE};
// StopAnimations goes through this list, so a sequence that is missing from it would go on playing
// under the next one.
constexpr std::array SEQUENCES{"static", "ready", "ready2", "use", "return", "cancel", "signal"};

// Indexed by enum value, so the words here and below must keep the order of the enums in the
// header: PetKind::CAT is 1 and gives "cat".
const char* Word(PetKind pet) { return std::array{"grifon", "cat"}[static_cast<int>(pet)]; }
const char* Word(PetStyle style) { return std::array{"normal", "lock", "none"}[static_cast<int>(style)]; }

std::string ClickArea(PetKind pet, PetStyle style) { return Format("obj_{}_clk_{}", Word(pet), Word(style)); }
std::string Group(PetKind pet) { return Format("obj_int_pet_{}", Word(pet)); }
std::string CursorPicture(PetKind pet) { return Format("spr_{}_cursor", Word(pet)); }

}  // namespace

std::string Pet::GetHintObj(PetKind pet) { return ClickArea(pet, PetStyle::NORMAL); }

void Pet::Init() {
  for (const PetKind pet : PETS) {
    for (const PetStyle style : STYLES) {
      SetDefFunc(pet, style);
      level.cursor.ShowOnHover(scene[ClickArea(pet, style)], CURSOR_HAND);
    }
    scene[GetHintObj(pet)].OnHover([this] { Focus(true); }, [this] { Focus(false); });
  }
  scene[GetUseObj()].On(Event::DROP, [this] { Drop(); });
}

void Pet::WideScreenUpdate() { Root().SetX(-Margin()); }

void Pet::AddPet(PetKind pet, PetStyle style) {
  if (current_) {
    StopAnimations(*current_);
    scene[Group(*current_)].AttachTo("obj_int_pet_storage");
  }
  current_ = pet;
  scene[Group(pet)].AttachTo("obj_int_pet_1");
  SetStyle(pet, style);
}

void Pet::SetStyle(PetKind pet, PetStyle style) {
  // Has to come before the style is stored: Animation builds its names from StyleOf, and
  // afterwards would no longer reach the old style's sequences.
  StopAnimations(pet);
  styles_[static_cast<std::size_t>(pet)] = style;
  for (const PetStyle each : STYLES) {
    scene[Format("obj_{}_{}", Word(pet), Word(each))].SetVisible(each == style);
    scene[ClickArea(pet, each)].SetVisible(each == style).SetInput(each == style);
  }
  Act(pet, "static");
}

void Pet::Input(bool on) {
  scene[PANEL].SetInput(on);
  scene[INPUT_DUMMY].SetInput(!on);
}

void Pet::SetFreeze(bool frozen) { scene["spr_int_pet_freeze"].SetVisible(frozen); }

void Pet::SetCustomFunc(PetKind pet, PetStyle style, Callback func) {
  scene[ClickArea(pet, style)].OnPress([func = std::move(func)] { engine::Run(func); });
}

void Pet::SetDefFunc(PetKind pet, PetStyle style) {
  SetCustomFunc(pet, style, [this, pet, style] {
    switch (style) {
      case PetStyle::NORMAL: return PickUp(pet);
      case PetStyle::LOCK: {
        // A pet may say what holds it; any other is only "trapped".
        const std::string own = Format("bbt_{}_lock", Word(pet));
        return level.engine.bus.Send(CommandRemark{level.engine.strings.Has(own) ? own : "bbt_grifon_lock"});
      }
      case PetStyle::NONE: return level.engine.bus.Send(CommandRemark{Format("bbt_{}_none", Word(pet))});
    }
  });
}

void Pet::Focus(bool on) {
  const Object glow = scene["anm_int_pet_1_focus"];
  on ? HoverGlow::FadeIn(glow) : HoverGlow::FadeOut(glow);
  // While the pet is carried the cursor is left alone; PickUp relies on this when it takes the
  // focus away.
  if (!IsGetPet()) level.cursor.Show(on ? CURSOR_HAND : CURSOR_DEFAULT);
}

// ---- Animations

Object Pet::Animation(PetKind pet, std::string_view sequence) const {
  return scene[Format("anm_{}_{}_{}", Word(pet), sequence, Word(StyleOf(pet)))];
}

// An interlude that is cut short must still give the panel its input back.
void Pet::StopAnimations(PetKind pet) {
  for (const char* sequence : SEQUENCES) Animation(pet, sequence).StopPlaying().SetVisible(false);
  if (doing_ != Doing::INTERLUDE) return;
  doing_ = Doing::REST;
  Input(true);
}

void Pet::Act(PetKind pet, std::string_view sequence, Callback done) {
  StopAnimations(pet);
  Animation(pet, sequence).SetVisible(true).Play(std::move(done));
}

void Pet::Interlude(PetKind pet, std::string_view sequence, Callback func_after, bool takes_press) {
  Act(pet, sequence, [this, pet, func_after = std::move(func_after)] {
    // Act finds doing_ still at INTERLUDE, sets it to REST and opens the panel again, so
    // func_after starts with the pet ready and may begin another interlude.
    Act(pet, "static");
    engine::Run(func_after);
  });
  // Set after Act, whose StopAnimations would otherwise take the new interlude for an old one and
  // end it.
  doing_ = Doing::INTERLUDE;
  Input(takes_press);
}

// The bonus chapter's cat has sounds of its own.
std::string Pet::Sound(std::string_view name) const {
  return Format("common/audio/{}{}", name, level.profile.CurrentProgress() == ProgressType::STD ? "" : "1");
}

void Pet::PetSignal(std::optional<PetKind> pet) {
  if (!pet) pet = current_;
  if (pet && StyleOf(*pet) == PetStyle::NORMAL) PetDisturbed(*pet);
}

void Pet::PetDisturbed(PetKind pet, Callback func_after) {
  // A pet that is busy, carried, away or not the current one stays silent, and func_after is then
  // not called.
  if (pet != current_ || doing_ != Doing::REST) return;
  level.audio.PlayAudio(Channel::SFX, Sound("aud_pet_signals"));
  // The pet calls to be taken along: a press that comes while it calls is not lost.
  Interlude(pet, "signal", std::move(func_after), /*takes_press=*/true);
}

// ---- Carrying

void Pet::PickUp(PetKind pet) {
  Act(pet, "ready", [this, pet] { Act(pet, "ready2"); });
  PutOnCursor();
  level.engine.pointer.StartDrag(GetUseObj());
  level.audio.PlayAudio(Channel::SFX, Sound("aud_clk_pet"));
  Focus(false);
}

void Pet::PutOnCursor() {
  doing_ = Doing::CARRIED;
  scene[CursorPicture(*current_)].SetVisible(true);
  scene[GetUseObj()].AttachTo(engine::INTERFACE_LAYER).SetPos(level.engine.pointer.Position());
}

void Pet::FuncUse(Callback func_use) {
  // An empty callback leaves the former one in place.
  if (func_use) func_use_ = std::move(func_use);
}

void Pet::Drop() {
  // While a zoom zone is still opening, the pet waits in the hand.
  const auto* lock = level.interface.Find<InputLock>();
  if (lock && lock->IsLocked()) return level.engine.pointer.DoNotDrop();

  // Pet and cursor are put in order before func_use_ runs, because its answer may set the state
  // again: PetFly to AWAY, DoNotDrop to CARRIED.
  doing_ = Doing::REST;
  scene[GetUseObj()].AttachInPlace(PANEL);
  for (const PetKind pet : PETS) scene[CursorPicture(pet)].SetVisible(false);
  level.cursor.Show(CURSOR_DEFAULT);
  level.audio.StopAudio(Channel::SFX, Sound("aud_clk_pet"));
  // A cut-scene or a dialog may have come up since it was picked.
  func_use_ && !level.interface.TopModal() ? engine::Run(func_use_) : Settle();
}

void Pet::Settle() {
  Act(*current_, "cancel", [this] { Act(*current_, "static"); });
  doing_ = Doing::REST;
}

void Pet::DoNotDrop() {
  if (!current_) return;
  // Undoes the work of Drop from within func_use_: the pet returns to the pointer and the drag
  // goes on.
  Act(*current_, "ready2");
  PutOnCursor();
  level.engine.pointer.DoNotDrop();
}

void Pet::PetFly(Callback endfunc) {
  // With no pet there is nothing to animate, yet the callback still runs, so whatever waits for it
  // goes on. PetReturn does the same.
  if (!current_) return engine::Run(std::move(endfunc));
  Act(*current_, "use", std::move(endfunc));
  // AWAY keeps PetDisturbed quiet while the pet is gone.
  doing_ = Doing::AWAY;
}

void Pet::PetReturn(Callback func_after) {
  if (!current_) return engine::Run(std::move(func_after));
  level.audio.PlayAudio(Channel::SFX, Sound("aud_pet_comes_back"));
  Interlude(*current_, "return", std::move(func_after));
}

void Pet::PetWrongUse() {
  if (!current_) return;
  // Dropped as the hand pressed a panel, it was not meant for anything.
  const bool on_panel = level.kernel.PointerOnOverlay();
  // Dropping the pet on its own click area means putting it back, which earns no remark; neither
  // does a drop on a panel. In each case PetRefused follows and the pet settles.
  if (!on_panel && !scene[GetUseObj()].Overlaps(ClickArea(*current_, StyleOf(*current_)))) {
    level.engine.bus.Send(CommandWrongApply{});
  }
  PetRefused();
}

void Pet::PetRefused() {
  if (!current_) return;
  level.audio.PlayAudio(Channel::SFX, Sound("aud_declk_pet"));
  Settle();
}

}  // namespace game
