/*
 * Gives a puzzle its names, layout, sounds and saved record, for either the story or the replay.
 * The word made by SceneWord runs through the room name, the win step and the Own names, so the
 * two variants keep separate progress. When the puzzle is left, InStory decides between the exit
 * room and the menu level.
 */
#include "game/puzzle/puzzle_room.h"

#include "game/kernel/kernel.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/hints.h"
#include "game/services/audio.h"

namespace game {
namespace {

constexpr double AMBIENCE_FADE = 1;

std::string SceneWord(const PuzzleDef& def, Variant variant) {
  return variant == Variant::REPLAY ? Format("{}{}", def.word, REPLAY_SUFFIX) : def.word;
}

// To the hint, a puzzle is a zone of its host.
Place PuzzleView(Level& level, const std::string& room, const std::string& host) {
  const std::string word = GetObjectName(room);
  // Room "ho_magichos" with host "hall" gives the gate "gho_hall_magichos".
  const std::string gate = Format("g{}_{}_{}", GetObjectPrefix(room), host, word);
  return {.word = word,
          .scope = room,
          .hint = {.room = "rm_" + host, .zz = room, .zz_gate = gate},
          .enter = [&level, room] { level.room_switcher.GotoRoom(room); }};
}

}  // namespace

// The bases read the word and host before def is moved into def_. Room comes first, because the
// bases after it are built from Name and Word.
PuzzleRoom::PuzzleRoom(Level& level, const std::string& kind, PuzzleDef def, Variant variant)
    : Room(level, kind + "_" + SceneWord(def, variant)),
      Steps(level, PuzzleView(level, Name(), def.host)),
      OwnNames(level.scene, def.word, Word()),
      story(level, variant),
      def_(std::move(def)),
      variant_(variant) {}

Room::Layout PuzzleRoom::GetLayout(const std::string&) const {
  // The path uses the story's word in both variants, so they share one layout, while "scene"
  // carries the variant's own word.
  return {Format("assets/levels/{0}/{1}_{2}/mod_{2}", def_.chapter, GetObjectPrefix(Name()), def_.word),
          {{"scene", Word()}, {"story", InStory() ? "1" : "0"}}};
}

// A replay goes on in the mystery room, which is no room of its level.
std::optional<std::string> PuzzleRoom::ExitRoom() const {
  if (!InStory()) return std::nullopt;
  return !def_.exit.empty() ? def_.exit : HostRoom();
}

void PuzzleRoom::LeaveScene() {
  InStory() ? Room::LeaveScene() : level.kernel.LevelSwitch(MENU_LEVEL, FROM_REPLAY);
}

bool PuzzleRoom::Started() const { return level.progress.IsEventStart(WinStep()); }

const Value& PuzzleRoom::Record() const { return level.progress.Record(WinStep()); }

Value& PuzzleRoom::EditRecord() { return level.progress.EditRecord(WinStep()); }

void PuzzleRoom::InitHint() { level.hints.Add(WinStep(), Home().hint).type = HintType::WIN; }

void PuzzleRoom::InitViews() {
  InitPuzzle();
  if (InStory()) InitStory();
}

void PuzzleRoom::StartSoundAndMap(const std::string& music) {
  level.audio.PlayMusEnv(SoundPath(music), true);
  if (!def_.ambience.empty()) level.audio.EnvPlay({SoundPath(Own("{}", def_.ambience))}, AMBIENCE_FADE);
  story.VisitMap(def_.host);
}

void PuzzleRoom::PlayWinSound() const {
  // Own needs a literal pattern, so the name goes in as an argument: "aud_win_entrymg" becomes
  // "aud_win_entrymg_scr" in the replay.
  if (!def_.win_sound.empty()) Sfx(Own("{}", def_.win_sound));
}

}  // namespace game
