// Conversations with characters: phrases, speakers, choices, and small games held inside a dialogue.
// assets/templates/dialogue.xml shows what a room's layout supplies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/kernel/module.h"

namespace game {

enum class PhraseType { CONTINUE, QUESTION, ANSWER, ATTACH };

// One of the up to three choices that a phrase offers.
struct PhraseVersion {
  int phrase = 0;  // the answer it leads to
  std::string icon = "talk";
  int id = 0;  // its first position, which names its text; set by the start
};

// Phrases are numbered from 1, in the order of their list.
struct Phrase {
  PhraseType type = PhraseType::CONTINUE;
  std::string character;    // empty keeps the speaker
  bool only_one = false;    // read from the first phrase: only the speaker shows
  std::optional<int> next;  // of a phrase with versions: where it leads once they are used up
  int parent = 0;           // of an answer: the phrase whose versions it answers
  std::vector<PhraseVersion> versions;
  double time = 2;      // until the choices are in
  Callback func_start;  // an attach phrase runs it again when its game has faded in
  Callback func_fin;    // at the press that leaves a continue phrase; a skip does not run it
};

class DialogCharacter;

class Dialogue : public Module {
 public:
  using Module::Module;

  // Plays "dlg_<shown room>_<object_name>". The figure in the room, `dialog_character_loc`, fades meanwhile.
  void DialogCharacterStart(std::string object_name, std::vector<Phrase> list_phrases,
                            Callback end_function = {}, std::string dialog_character_loc = {});
  void DialogCharacterShow(const std::string& object_name);
  void DialogCharacterHide();
  // At once, and without its end: for a talk whose owner stopped it as the player left, since the next room
  // takes over the screen.
  void DialogCharacterClose();
  void DialogCharacterSkipClick();
  void DialogCharacterChangeCharacters(const std::string& new_character);
  void DialogCharacterStopAllVid();
  void DialogCharacterAttachEnd();  // the attached game is finished

  bool Running() const { return running_; }

 private:
  void ShowPhrase(int number);
  void SetUpContinue(int number);
  void SetUpAnswer(int number);
  void SetUpAttach(int number);
  void LeaveAttach(int next);
  void Offer(int parent, double time);
  void Choose(int phrase, int parent);
  void Speak(int number);
  void Finish();

  Phrase& At(int number) { return phrases_.at(number - 1); }
  bool Has(int number) const { return number >= 1 && number <= static_cast<int>(phrases_.size()); }
  DialogCharacter* Box() const;
  Object DialogueScene() const;
  Object Part(const std::string& name) const;
  std::string Voice(int number) const;
  void FadeLocked(const Object& object, double from, double to, Callback done);

  std::vector<Phrase> phrases_;
  std::string object_;
  std::string stem_;  // "<room>_<object>"
  Callback end_function_;
  std::string location_;
  std::string still_;  // what of the room stands still behind the talk: its morphing object
  bool only_one_ = false;
  int current_phrase_ = 1;
  std::string speaker_;
  bool running_ = false;
};

}  // namespace game
