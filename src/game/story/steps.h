// Turns declared steps into play. From one declaration it derives the press binding or the drop handler, the
// hint record, the stage subscriptions and the replay after a load.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/kernel/event_queue.h"
#include "game/kernel/room.h"
#include "game/kernel/zone_view.h"
#include "game/rules/dialogue.h"
#include "game/rules/item_drops.h"
#include "game/story/cut_scene.h"
#include "game/story/stagecraft.h"
#include "game/story/step_shapes.h"

namespace game {

enum class PetKind;

// A puzzle played inside a zone, or in the room's own view: the opening and closing of its view reach it, and
// the room's skip and reset reach it by its win step. `ZonePuzzle` is the pattern that implements it.
class PuzzleInZone : public PuzzleHost {
 public:
  // Under the black, as the view comes.
  virtual void PreOpen() = 0;
  // As the room's own view takes input; a zone's puzzle has begun at its `PreOpen`.
  virtual void Open() {}
  // As the view goes: it stops all that the puzzle has started.
  virtual void PreClose() = 0;
  virtual std::string WinStep() const = 0;
};

struct ZoneDef {
  std::string name;  // "log": the zone "zz_log" behind the gate "gzz_<room>_log"
  std::string gate;
  Zone parent = nullptr;
  ZoneView view;
  Callback enter;  // what a press or a drop on the gate does in place of opening the zone
  Names emptied_when;
  Callback pre_open, open, pre_close, close;
  // Played in the zone: it comes and goes with it, and takes the room's skip and reset.
  PuzzleInZone* puzzle = nullptr;
};

class Steps : public Stagecraft {
 public:
  Steps(Level& level, Place home) : Stagecraft(level), home_(std::move(home)) {}

  // Declarations, for `Init`.
  Zone AddZone(ZoneDef zone);
  void Get(GetStep step);
  void Use(UseStep step);
  // The pet flies off before `play` ("anm_<place>_use_pet") and comes back after it. With a `finish` of its
  // own, the step calls the pet back itself.
  void UsePet(UseStep step, PetKind kind);
  // Gives the names of the steps, for the finale.
  Names Fit(Sockets sockets);
  void Click(ClickStep step);
  void See(SceneStep step);
  void AddFinale(Finale finale);
  void Refuse(Refusal refusal);
  // A drop of the item on this place gets a remark, and nothing else. With a `play`, that comes first, under
  // the input lock: the place shows why it will not have the item.
  // A refusal's word that a step has made untrue goes: it would say something else now.
  void KeepTrue(const std::string& remark, std::function<std::string()> now);
  void RefuseDrop(const std::string& item, Zone zone, std::string place, std::string remark,
                  Action play = {});
  // A coin that lies in the zone, or in the room, taken at a press.
  void Coin(int number, Zone zone = nullptr);
  // The coin of a zone that shuts for good is taken along, if it still lies there.
  void CoinComesAlong(int number, Zone zone) const;
  // Points a step's hint at another object from now on, for a step whose place moves as it is played.
  void MoveHint(const std::string& step, std::string target) const;
  // Shows another module's step in this room's view, once it is done.
  void Mirror(const std::string& step, Callback loc);

  // Whether every piece of a counted item is in the bar: the counter is gone once the last piece is in.
  bool Gathered(const CountedItem& counted) const;

  // Starts a get, click or scene step of any room of the level as its press does. A step that is done is
  // passed over. `Starts` makes the callback, and has the load check that the step can be started.
  void Start(const std::string& step) const;
  Callback Starts(const std::string& step) const;
  // Completes a step that has no shape here, such as an in-zoom puzzle's win: sets it done, runs its
  // handlers, and closes its zone if that is now empty.
  void Complete(const std::string& step);
  // The stages of such a step.
  void OnDone(const std::string& step, Zone zone, Callback loc, Callback zz);
  // A puzzle played in the room's own view, under the mini-game frame: it comes and goes with the room's
  // visits, and takes the frame's skip and reset.
  void HostInRoom(PuzzleInZone& puzzle) { in_view_.push_back(&puzzle); }
  // The puzzle whose win step this is, if the room hosts it, in a zone or in its own view.
  PuzzleHost* PuzzleWonBy(std::string_view win) const;

  // The room's own view for no zone.
  const Place& PlaceOf(Zone zone) const { return zone ? *zone : home_; }

  Action Shows(CutScene scene) const { return ShowCutScene(level_, std::move(scene)); }
  // A dialogue, while the speaker's `figure` in the room stands back. It ends with input free.
  Action Talks(std::string dialogue, std::vector<Phrase> phrases, std::string figure) const;

 protected:
  const Place& Home() const { return home_; }
  // What a step says once it is done, where it has a line for it, unless something was said since it
  // `began`.
  void Tell(const std::string& step, std::optional<double> began = {}) const;
  Zone AddPlace(Place place);
  const std::vector<PuzzleInZone*>& PuzzlesInView() const { return in_view_; }
  // On a visit: what follows a zone's closing and was cut short by leaving the room plays again from its
  // start, so that its step gets done.
  void ResumeAfterClosing();
  // Places whose steps are done: what they drew goes, and they take no more presses or drops, but a press
  // where one lay that nothing else answers, in its view, still says that it is served.
  void Serve(const Names& places, const Place& place);

 private:
  struct Turn;  // what a press starts: the step, its play and its ending

  const Place& Owner(const Place& place) const;  // whose view `loc` changes
  void AddHint(const std::string& step, const Place& place, HintType type, std::string target,
               std::string item = {});
  void AddStarter(Turn run, const Names& pressed);
  std::string UseSound(const std::string& item, const Place& place) const;
  DropTaker AddUse(UseStep step, const std::string& carried, const std::string& hint_item);
  bool DroppedOn(const std::string& carried, const std::string& target, const Place& place) const;
  // What a use place says to an item that it will not have now: the right one too early, or another. The
  // right one is what the step carries there, an item of the bar or the companion.
  std::string RefusalOf(const UseStep& step, const std::string& carried, const std::string& dropped,
                        const std::string& place) const;
  // What a press says on a place that has no remark of its own.
  std::string WantOf(const std::string& target, const Place& place) const;
  std::string ServedOf(const std::string& target) const;
  // An item that stays in the bar after its use, let go again on the place that it served, says that its work
  // there is done, in the words of the place served. Elsewhere, nothing.
  std::string ServedAgain(const UseStep& step) const;
  bool InView(const Place& place) const;
  // A press on a scene's area that covers its room was aimed at something there: the room, where it landed,
  // and the thing drawn there.
  struct AimedPress {
    std::string room;
    std::string drawn;
    Vec2 at;
  };
  // A glint answers the press where it landed. None for a start that was no press.
  AimedPress AnswerPress(const std::string& area) const;
  // Once the scene that took the press is over, what it was aimed at is given it, if it still lies there to
  // take it; otherwise what was drawn there nods: it is still to do.
  void GiveBack(const AimedPress& aimed, int looks = 240) const;
  void GiveCounted(const CountedItem& counted, const std::string& piece) const;

  void Subscribe(const std::string& step, StepStage stage, Callback handler, const std::string& scope);
  void SubscribeViews(const std::string& step, const Place& place, Callback loc, Callback zz);
  static void StageByEndState(const Place& place, const Action& play, Callback& loc, Callback& zz);
  void Perform(const Turn& run);
  bool ShownOpen(const Place& place) const;
  // Closes the close-up that the step has emptied. When the player's own take emptied it and nothing else
  // plays or follows, a press right after its close `stays` with it: it lands nowhere else.
  void CloseEmptiedZone(const std::string& step, bool stays = false) const;
  Finish DoneAfterClosing(const std::string& step, const Place& zone, AfterClosing then, Callback after);
  // Plays what follows the zone's closing, and then sets the step done; `give` calls the step's item stage
  // once, however often this starts.
  void ConcludeAfterClosing(const std::string& step, const AfterClosing& then, const Callback& give,
                            const Callback& after);
  // The finales of which the step is one, and whose other steps are all done.
  std::vector<const Finale*> FinalesClosedBy(const std::string& step) const;
  std::vector<const Place*> ZonesEmptiedBy(const std::string& step) const;

  Place home_;
  std::deque<Place> places_;
  std::deque<Finale> finales_;
  std::map<std::string, std::string> refusals_;                  // the remark of each refusing place
  std::map<std::string, std::function<std::string()>> pressed_;  // what a press there says now
  std::map<std::string, Names> wanting_;                         // the steps still to use each place
  // The items that each place takes, as the bar names them, and the steps that take them.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> taking_;
  std::map<std::string, Callback> after_closing_;  // what waits for each zone's closing
  std::map<std::string, Callback> tells_;          // what a part of a fitting says once it is in
  std::map<std::string, Callback> concluding_;     // what follows a closing, by step, until the step is done
  std::vector<PuzzleInZone*> puzzles_;
  std::vector<PuzzleInZone*> in_view_;
  // The last word of a refusal whose word changes with the story, and how it is chosen now.
  struct SaidWord {
    std::string remark;
    std::function<std::string()> now;
  };
  std::optional<SaidWord> said_;
  engine::Subscription steps_done_;
  // The places whose steps are done, what is left of each, and the view that holds it.
  struct ServedPlace {
    std::string target, left;
    const Place* place;
  };
  std::vector<ServedPlace> served_;
  engine::Subscription unanswered_;
  // An item let go on the thing in the room whose close-up holds its place is used there once the close-up
  // has zoomed in, as if it had been let go on the place.
  struct CarriedDrop {
    std::string zone;
    std::function<void()> use;
  };
  void CarryThrough(CarriedDrop drop);
  std::optional<CarriedDrop> carried_;
  engine::Subscription zoomed_;
};

}  // namespace game
