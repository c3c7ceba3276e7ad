/*
 * Runs the life of a story room around the hooks that a concrete room overrides. Init wires the
 * visit, the decorations and the collector's items before the room declares its own steps. PreOpen
 * then brings the room up to date and starts what the visit shows, Open begins play, and StopVisit
 * ends what the room and the puzzles in its view have going. Events that belong to a puzzle are
 * passed on to it, and the sight that a won puzzle leaves is kept until it has been played.
 */
#include "game/story/chapter_room.h"

#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/collections.h"
#include "game/rules/hints.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

constexpr double AMBIENCE_FADE = 1;

Place RoomView(Level& level, const std::string& word) {
  const std::string room = "rm_" + word;
  return {.word = word, .scope = room, .hint = {.room = room}, .enter = [&level, room] {
            level.room_switcher.GotoRoom(room);
          }};
}

}  // namespace

// Both bases read def.name before def_ takes the definition over, as bases are built before
// members.
ChapterRoom::ChapterRoom(Level& level, RoomDef def)
    : Room(level, "rm_" + def.name), Steps(level, RoomView(level, def.name)), def_(std::move(def)) {
  if (def_.ambience.empty()) def_.ambience = Format("aud_{}_env", Word());
  def_.decorations.push_back(Format("obj_{}_anim", Word()));
}

void ChapterRoom::Init() {
  InitVisit();
  level.game_mode_rules.AddDecorations(Name(), def_.decorations);
  InitCollections();
  InitSteps();
}

void ChapterRoom::InitVisit() {
  if (def_.on_map) OnVisited([this] { level.map_flags.VisitMapRoom(Word()); });
  if (def_.way_in.empty()) return;
  // With the way in "hall" and the room "grove", the hint points at "grm_hall_grove" in "rm_hall".
  level.hints.Add(VisitStep(), {.type = HintType::CLICK,
                                .room = "rm_" + def_.way_in,
                                .use_place = Format("grm_{}_{}", def_.way_in, Word())});
}

void ChapterRoom::InitCollections() {
  if (!def_.morph.empty()) {
    const std::string step = "get_collect_morph_item_" + def_.morph;
    scene[Format("spr_{}_collect_morph_item", Word())].OnPress(
        [this, step] { level.collections.GetMorphItem(step); });
    Mirror(step, [this] { Delete({Format("obj_{}_morph", Word())}); });
  }
  if (!def_.collectible.empty()) {
    const std::string step = "get_collect_item_" + def_.collectible;
    const std::string sprite = Format("spr_{}_collect_item", Word());
    scene[sprite].OnPress([this, step] { level.collections.GetCollectItem(step); });
    Mirror(step, [this, sprite] { Delete({sprite}); });
  }
}

void ChapterRoom::PreOpen() {
  if (!def_.morph.empty()) level.collections.MorphItemMorphing();
  if (!Done(VisitStep())) {
    // Marked before FirstVisit runs, so the hook already finds the visit step done, and later
    // visits pass it by.
    level.progress.SetEventDone(VisitStep());
    FirstVisit();
  }
  PlayReturnSights();
  for (PuzzleInZone* puzzle : PuzzlesInView()) puzzle->PreOpen();
  Visit();
  level.event_queue.CallEventHandler(VisitStep());
  if (def_.ambience_at == AmbienceAt::PRE_OPEN) StartAmbience();
}

void ChapterRoom::Open() {
  if (def_.ambience_at == AmbienceAt::OPEN) StartAmbience();
  for (PuzzleInZone* puzzle : PuzzlesInView()) puzzle->Open();
  Arrive();
  ResumeAfterClosing();
}

void ChapterRoom::StopVisit() {
  StopOwnActions();
  for (PuzzleInZone* puzzle : PuzzlesInView()) puzzle->PreClose();
}

void ChapterRoom::StopActions(const std::string& event) {
  // An event that no puzzle here is won by gives null, and nothing happens; Skip and Reset keep
  // the same rule.
  if (PuzzleHost* puzzle = PuzzleWonBy(event)) puzzle->StopActions(event);
}

void ChapterRoom::Skip(const std::string& event) {
  if (PuzzleHost* puzzle = PuzzleWonBy(event)) puzzle->Skip(event);
}

void ChapterRoom::Reset(const std::string& event) {
  if (PuzzleHost* puzzle = PuzzleWonBy(event)) puzzle->Reset(event);
}

void ChapterRoom::OnVisited(Callback change) {
  level.event_queue.AddSubscriber(VisitStep(), std::move(change));
}

void ChapterRoom::PlayAmbience(const std::string& layer) const {
  Names paths{SoundPath(def_.ambience)};
  if (!layer.empty()) paths.push_back(SoundPath(layer));
  level.audio.EnvPlay(paths, AMBIENCE_FADE);
}

void ChapterRoom::SignalPet(std::string_view step) const {
  if (!Done(step)) level.interface.PetSignal();
}

void ChapterRoom::Leave(const std::string& room) const {
  CloseSubRoom();
  level.room_switcher.GotoRoom(room);
}

void ChapterRoom::ShowOnReturn(ReturnSight sight) {
  if (!sight.loc) sight.loc = sight.play.EndState();
  Mirror(sight.win, [this, sight] {
    // A win whose sight has not played yet shows nothing here, so the room keeps its old look
    // until PlayReturnSights changes it.
    if (Seen(sight)) engine::Run(sight.loc);
  });
  // Moved only now, as the callback above had to take its own copy first.
  return_sights_.push_back(std::move(sight));
}

bool ChapterRoom::Seen(const ReturnSight& sight) const {
  return level.progress.Record(sight.win).Get(sight.seen).IsSet();
}

void ChapterRoom::PlayReturnSights() {
  for (const ReturnSight& sight : return_sights_) {
    if (!Done(sight.win) || Seen(sight)) continue;
    Locked(sight.play, [this, sight] {
      // Set when the play ends, not when it starts, so a sight that is cut short is still due at
      // the next visit.
      level.progress.EditRecord(sight.win)[sight.seen] = true;
      engine::Run(sight.loc);
    });
  }
}

}  // namespace game
