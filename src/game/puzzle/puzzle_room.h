// What hidden-object scenes and mini-games share: each is written once, for the story and for its replay.
//
// The replay is the same class and layout under another word: "magichos_scr" for "magichos". The code spells
// names as the story has them and passes them through `Own`; the layout writes "{scene}" for the word, and
// marks what only one of the two has with if="story" or unless="story". Pictures and texts keep the story's
// word.
//
// The variant decides how a win ends. In the story the win is counted among the chapter's achievements, the
// story part runs (see `StoryPart`), and play goes on in the exit room. In the replay the clean replay win is
// counted and the player goes back to the mystery room.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/room.h"
#include "game/puzzle/own_names.h"
#include "game/puzzle/story_part.h"
#include "game/puzzle/variant.h"
#include "game/story/steps.h"

namespace game {

struct PuzzleDef {
  std::string chapter;               // whose folder holds the layout: "level1"
  std::string word;                  // "magichos"
  std::string host;                  // the room with its gate: "hall"
  std::string ambience;              // none: what plays goes on
  std::string exit;                  // where the story goes on after the win: "rm_shore"; none, the host
  std::string win_sound;             // as the win begins, in the puzzle's own name: "aud_win_entrymg"
  WinOrder replay_win = REPLAY_WIN;  // a mini-game's win steps in the replay
};

class PuzzleRoom : public Room, protected Steps, protected OwnNames {
 public:
  Layout GetLayout(const std::string& level_name) const override;
  // The story's exit; the replay's is the host, which only a saved game names.
  std::optional<std::string> ExitRoom() const override;
  // Back to the exit room, or from a replay to the mystery room.
  void LeaveScene() override;
  void StopVisit() final { StopOwnActions(); }
  void StopActions(const std::string& /*event*/) final { StopOwnActions(); }

 protected:
  // `kind` is "ho" or "mg".
  PuzzleRoom(Level& level, const std::string& kind, PuzzleDef def, Variant variant);

  bool InStory() const { return variant_ == Variant::STORY; }
  std::string HostRoom() const { return "rm_" + def_.host; }
  const PuzzleDef& Def() const { return def_; }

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
  // The story's own steps in the puzzle's room, after `InitPuzzle`. The replay has none.
  virtual void InitStory() {}

  void InitHint();
  // Calls `InitPuzzle`, and `InitStory` in the story.
  void InitViews();
  void StartSoundAndMap(const std::string& music);
  void PlayWinSound() const;

  const StoryPart story;

 private:
  PuzzleDef def_;
  Variant variant_;
};

}  // namespace game
