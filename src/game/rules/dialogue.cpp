/*
 * Plays a conversation as a walk through numbered phrases over the scene "dlg_<room>_<object>".
 * DialogCharacterStart stores the list, hides the interface and shows phrase 1; ShowPhrase
 * prepares the box for the phrase's type, and the press or choice that follows calls it again with
 * the next number. A number outside the list ends the talk through DialogCharacterHide, which
 * fades the scene out and leaves the clearing up to Finish. Object names are built from stem_, so
 * it must be set before a part is looked up, and running_ keeps late calls from going on with a
 * talk that has ended.
 */
#include "game/rules/dialogue.h"

#include <algorithm>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_character.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/rules.h"
#include "game/services/audio.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr double FADE_TIME = 0.3;
constexpr double GAME_DEPTH = 101;

constexpr double SPEAKER_SCALE = 1.05;
constexpr double SPEAKER_DEPTH = 10;
constexpr double LISTENER_DEPTH = 1;
constexpr Color LISTENER_TINT{0.4, 0.4, 0.4};

void Fade(const Object& object, double from, double to, Callback done = {}) {
  object.SetAlpha(from).FadeTo(to, FADE_TIME, LINEAR, std::move(done));
}

void StopVideos(engine::Scene& scene, const Object& object) {
  if (GetObjectPrefix(object.Name()) == "vid") {
    object.SetVisible(false).StopPlaying();
    return;
  }
  for (const std::string& child : object.Children()) StopVideos(scene, scene[child]);
}

}  // namespace

// Null when the interface has no such widget. DialogCharacterStart then refuses the talk, so the
// phrase steps use the pointer unchecked.
DialogCharacter* Dialogue::Box() const { return level.interface.Find<DialogCharacter>(); }

Object Dialogue::DialogueScene() const { return scene["dlg_" + stem_]; }

Object Dialogue::Part(const std::string& name) const { return scene[Format("obj_{}_{}", stem_, name)]; }

std::string Dialogue::Voice(int number) const {
  return Format("common/audio/aud_{}_{}_voc", object_, number);
}

// The story goes on even if a layout lacks the object.
void Dialogue::FadeLocked(const Object& object, double from, double to, Callback done) {
  if (!object.Exists()) return engine::Run(std::move(done));
  // The lock is taken here and given back before `done` runs, because `done` may begin a locked
  // fade of its own, as when LeaveAttach comes to the end of the list.
  level.locks.Lock(true);
  Fade(object, from, to, [this, done = std::move(done)] {
    level.locks.Lock(false);
    engine::Run(done);
  });
}

void Dialogue::DialogCharacterStart(std::string object_name, std::vector<Phrase> list_phrases,
                                    Callback end_function, std::string dialog_character_loc) {
  if (!Box()) return engine::Run(std::move(end_function));
  object_ = std::move(object_name);
  const std::string room = GetObjectName(level.room_switcher.GetCurrent());
  stem_ = Format("{}_{}", room, object_);
  // The room behind the talk is its backdrop: what changes its look of itself waits until the talk is over.
  still_ = Format("obj_{}_morph", room);
  scene[still_].SetActive(false);
  phrases_ = std::move(list_phrases);
  end_function_ = std::move(end_function);
  location_ = std::move(dialog_character_loc);
  only_one_ = !phrases_.empty() && phrases_.front().only_one;
  speaker_.clear();
  running_ = true;
  // Numbered before any choice is used up, so a text keeps its name: once version 1 of three is
  // erased, the others still read "_question_2" and "_question_3".
  for (Phrase& phrase : phrases_) {
    for (int id = 0; PhraseVersion & version : phrase.versions) version.id = ++id;
  }

  level.rules.InterfaceSetVisible(false);
  // The talk comes in over the figure in the room, which goes only once it is whole: faded out together, each
  // would show the other through it.
  scene[location_].Stop(Track::ALPHA).SetAlpha(1);
  FadeLocked(DialogueScene(), 0, 1, [this] { scene[location_].SetAlpha(0); });
  level.audio.VolumeFadingOn();
  DialogCharacterShow(object_);
  level.interface.SetWidgetInput(WidgetId::INVENTORY, false);
  // Comes last: an empty list ends the talk right here, and DialogCharacterHide must find all of
  // the above in place to undo it.
  ShowPhrase(1);
}

void Dialogue::DialogCharacterShow(const std::string& object_name) {
  current_phrase_ = 1;
  if (auto* box = Box()) box->Show(object_name);
}

void Dialogue::ShowPhrase(int number) {
  if (!running_) return;
  // With five phrases, a last one without `next` leads to 6, which is how a talk ends by itself.
  if (!Has(number)) return DialogCharacterHide();
  // Needs the old number, so it stands before current_phrase_ changes.
  level.audio.StopAudio(Channel::VOC, Voice(current_phrase_));
  current_phrase_ = number;
  DialogCharacterStopAllVid();

  const Phrase phrase = At(number);  // a copy: its function may start another dialogue
  switch (phrase.type) {
    case PhraseType::CONTINUE: SetUpContinue(number); break;
    case PhraseType::QUESTION: Offer(number, phrase.time); break;
    case PhraseType::ANSWER: SetUpAnswer(number); break;
    case PhraseType::ATTACH: SetUpAttach(number); break;
  }
  engine::Run(phrase.func_start);
  if (phrase.type != PhraseType::ATTACH) Speak(number);
  DialogCharacterChangeCharacters(phrase.character);
}

void Dialogue::Speak(int number) {
  Box()->ChangePhrase(Format("str_{}_{}", stem_, number), number);
  level.audio.PlayAudio(Channel::VOC, Voice(number));
  const Object lips = scene[Format("vid_{}_{}", stem_, number)];
  lips.SetVisible(true).Play([lips] { lips.SetVisible(false); });
}

void Dialogue::SetUpContinue(int number) {
  Box()->SetContinues(true);
  Box()->SetContinue([this, fin = At(number).func_fin, next = At(number).next.value_or(number + 1)] {
    engine::Run(fin);
    ShowPhrase(next);
  });
}

// Offers what is left of the parent's versions, or else leads on to where the parent does.
void Dialogue::SetUpAnswer(int number) {
  // An answer left with parent 0 fails this test and acts as a plain continue phrase.
  const int parent = At(number).parent;
  if (!Has(parent)) return SetUpContinue(number);
  if (!At(parent).versions.empty()) return Offer(parent, At(number).time);

  // Say question 1 offers answers 2 and 3 and has `next` 4. After answer 2 the parent still holds
  // 3, which is offered above; after answer 3 nothing is left, and the press leads to 4.
  const int next = At(parent).next.value_or(number + 1);
  // For a question nested in an answer: if it leads on to another answer, what that answer's
  // parent offers comes up at once, without playing the answer.
  if (Has(next) && At(next).type == PhraseType::ANSWER && Has(At(next).parent)) {
    return Offer(At(next).parent, At(number).time);
  }
  Box()->SetContinues(false);
  Box()->SetContinue([this, next] { ShowPhrase(next); });
}

void Dialogue::Offer(int parent, double time) {
  Box()->SetContinues(false);
  std::vector<DialogCharacter::Choice> choices;
  for (const PhraseVersion& version : At(parent).versions) {
    choices.push_back({.text_id = Format("str_{}_{}_question_{}", stem_, parent, version.id),
                       .icon = version.icon,
                       .chosen = [this, parent, answer = version.phrase] { Choose(answer, parent); }});
  }
  Box()->OfferChoices(choices, time);
}

void Dialogue::Choose(int phrase, int parent) {
  auto& versions = At(parent).versions;
  const auto chosen = std::ranges::find(versions, phrase, &PhraseVersion::phrase);
  // Erased before the answer shows, since SetUpAnswer offers whatever the list still holds.
  if (chosen != versions.end()) versions.erase(chosen);
  ShowPhrase(phrase);
}

void Dialogue::SetUpAttach(int number) {
  level.audio.PlaySfx("aud_interactive_begin");
  Box()->SetContinue([this, next = At(number).next.value_or(number + 1)] { LeaveAttach(next); });
  // A press cannot leave the phrase until DialogCharacterAttachEnd turns this back on.
  Box()->ContinueArea().SetInput(false);
  Fade(Box()->PhraseBox(), 1, 0);
  const Object game = Part("mmg");
  game.SetInput(true).SetDepth(GAME_DEPTH).AttachTo("int_dialog_character_impl");
  FadeLocked(game, 0, 1, At(number).func_start);
}

void Dialogue::DialogCharacterAttachEnd() {
  if (running_) Box()->ContinueArea().SetInput(true);
}

void Dialogue::LeaveAttach(int next) {
  FadeLocked(Part("mmg"), 1, 0, [this, next] {
    Part("mmg").Detach();
    ShowPhrase(next);
  });
}

void Dialogue::DialogCharacterChangeCharacters(const std::string& new_character) {
  if (new_character.empty() || new_character == speaker_) return;
  const Object before = Part(std::exchange(speaker_, new_character));
  const Object now = Part(speaker_);
  if (only_one_) {
    before.SetAlpha(0);
    now.SetAlpha(1).SetActive(true);
    return;
  }
  before.ScaleTo(1, FADE_TIME).SetDepth(LISTENER_DEPTH);
  // Dims the new speaker too, so its white tint has to be set after the loop.
  for (const std::string& character : Part("characters").Children()) {
    scene[character].SetAlpha(1).SetTint(LISTENER_TINT);
  }
  now.SetDepth(SPEAKER_DEPTH).SetTint(engine::WHITE).SetScale(1).ScaleTo(SPEAKER_SCALE, FADE_TIME);
}

void Dialogue::DialogCharacterStopAllVid() { StopVideos(scene, Part("characters")); }

void Dialogue::DialogCharacterHide() {
  // The first call clears the flag, so a skip during the fade-out cannot start a second one and
  // run Finish twice.
  if (!std::exchange(running_, false)) return;
  level.audio.StopAllVoc();
  level.audio.VolumeFadingOff();
  if (auto* box = Box()) box->Hide();
  level.interface.SetWidgetInput(WidgetId::INVENTORY, true);
  speaker_.clear();
  // The figure is back in the room at once, under the talk as it goes.
  scene[location_].Stop(Track::ALPHA).SetAlpha(1);
  FadeLocked(DialogueScene(), 1, 0, [this] { Finish(); });
}

void Dialogue::DialogCharacterClose() {
  if (!running_) return;
  // Dropped first, as Finish runs whatever end function is still stored.
  end_function_ = {};
  DialogCharacterStopAllVid();
  DialogCharacterHide();
  // What was fading stands at its end, and the fades' own ends, which would free input, never come.
  scene[location_].Stop(Track::ALPHA).SetAlpha(1);
  DialogueScene().Stop(Track::ALPHA).SetAlpha(0);
  Part("mmg").Stop(Track::ALPHA);
  level.locks.Lock(false);
  Finish();
}

void Dialogue::Finish() {
  scene[std::exchange(still_, {})].SetActive(true);
  level.rules.InterfaceSetVisible(true);
  DialogueScene().Detach();
  Part("mmg").Detach();
  // Last, and emptied before it runs: the end function may start the next talk, which stores its
  // own.
  engine::Run(std::exchange(end_function_, {}));
}

void Dialogue::DialogCharacterSkipClick() {
  DialogCharacterStopAllVid();
  DialogCharacterHide();
}

}  // namespace game
