// What hidden-object scenes and mini-games share: each is written once, for the story and for its replay.
//
// The replay is the same class and layout under another word: "magichos_scr" for "magichos". The code spells
// names as the story has them and passes them through `Own`; the layout writes "{scene}" for the word, and
// marks what only one of the two has with if="story" or unless="story". Pictures and texts keep the story's
// word.
#pragma once

#include <string>

#include "game/kernel/room.h"
#include "game/puzzle/own_names.h"
#include "game/puzzle/variant.h"
#include "game/story/steps.h"

namespace game {

struct PuzzleDef {
  std::string chapter;   // whose folder holds the layout: "level1"
  std::string word;      // "magichos"
  std::string host;      // the room with its gate: "hall"
  std::string ambience;  // none: what plays goes on
};

class PuzzleRoom : public Room, protected Steps, protected OwnNames {
 public:
  Layout GetLayout(const std::string& level_name) const override;

 protected:
  // `kind` is "ho" or "mg".
  PuzzleRoom(Level& level, const std::string& kind, PuzzleDef def, Variant variant);

  bool InStory() const { return variant_ == Variant::STORY; }
  std::string HostRoom() const { return "rm_" + def_.host; }

  // The win step, whose record also holds the saved state. Keep no reference to the record.
  std::string WinStep() const { return "win_" + Word(); }
  bool Started() const;
  bool Won() const { return Done(WinStep()); }
  const Value& Record() const;
  Value& EditRecord();

  // Binds handlers and builds what the layout lacks. The profile is not loaded yet.
  virtual void InitPuzzle() = 0;
  // The first entry: writes the start state over every field of the record, and shows it. A replay that was
  // won before still holds its old fields.
  virtual void StartOver() = 0;
  // The first entry after a load, into a puzzle in progress: shows the saved state. The record may hold
  // anything; what is missing or impossible becomes the start state.
  virtual void Restore() = 0;
  // Every entry, under the black, after either of those.
  virtual void Enter() {}

  void InitHint();
  void StartSoundAndMap(const std::string& music);

 private:
  PuzzleDef def_;
  Variant variant_;
};

}  // namespace game
