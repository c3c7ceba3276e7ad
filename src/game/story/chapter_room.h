// The pattern of every story room: its visit, its ambience, its collector's items, and its steps.
#pragma once

#include <string>

#include "game/kernel/room.h"
#include "game/story/steps.h"

namespace game {

// When a visit starts the room's ambience: as the room takes input, or already under the black.
enum class AmbienceAt { OPEN, PRE_OPEN };

struct RoomDef {
  std::string name;    // "grove"
  std::string way_in;  // the room whose exit "grm_<way_in>_<name>" leads here: the first visit's hint
  bool on_map = true;
  std::string ambience;  // "aud_<name>_env"
  AmbienceAt ambience_at = AmbienceAt::OPEN;
  Names decorations;        // these and "obj_<name>_anim" stand still in the reduced performance mode
  std::string morph;        // the key of its morphing object: "1_3"
  std::string collectible;  // and of its collectible
};

// What a puzzle's win leaves for its host's next visit: it plays once, under the input lock, as the room
// fades in, and its end state shows from then on. The host keeps a flag for it in the win's record.
struct ReturnSight {
  std::string win;   // "win_entrymg"
  std::string seen;  // the flag: "open_door"
  Action play;
  Callback loc;  // the play's end state when left out
};

class ChapterRoom : public Room, protected Steps {
 public:
  ChapterRoom(Level& level, RoomDef def);

  void Init() final;
  void PreOpen() final;
  void Open() final;
  // Also the puzzles in the room's own view go, stopping what they started.
  void StopVisit() final;
  // For the in-zoom puzzle that the event is the win step of.
  void StopActions(const std::string& event) final;
  void Skip(const std::string& event) final;
  void Reset(const std::string& event) final;

 protected:
  // Declares the room's zones and steps. The profile is not loaded yet.
  virtual void InitSteps() = 0;
  // Under the black: once for each story, and then at every visit.
  virtual void FirstVisit() {}
  virtual void Visit() {}
  // At every visit, when the room takes input.
  virtual void Arrive() {}
  // At every visit, at the moment that `ambience_at` names. A room whose ambience depends on its state, or
  // has a layer of a zone's, plays it here.
  virtual void StartAmbience() { PlayAmbience(); }

  // Runs at every visit and, once the room has been visited, at every load: for what a visit does to the map.
  void OnVisited(Callback change);
  // The room's ambience, alone or with a zone's.
  void PlayAmbience(const std::string& layer = {}) const;
  // The exit "grm_<room>_<to>" opens.
  void OpenExit(const std::string& to) const { OpenGate(Format("grm_{}_{}", Word(), to)); }
  // The pet calls for attention while its step is still to do.
  void SignalPet(std::string_view step) const;
  // Leaves the open zone, if any, for another room.
  void Leave(const std::string& room) const;
  void ShowOnReturn(ReturnSight sight);

 private:
  void InitVisit();
  void InitCollections();
  std::string VisitStep() const { return "opn_" + Word(); }
  bool Seen(const ReturnSight& sight) const;
  void PlayReturnSights();

  RoomDef def_;
  std::vector<ReturnSight> return_sights_;
};

}  // namespace game
