// The shapes of story steps. A room declares each step once, saying only what is its own; whatever it leaves
// out takes the conventional name given here. `Steps` derives the rest.
//
// A step changes the world through stages, each run live and again after every load, so a stage sets an end
// state, without sound or animation:
//   inv  the inventory and the HUD, at once and wherever the player is
//   loc  the room's view, when the room is next shown
//   zz   the step's zoom zone or close-up, when it is next open
// `play` and `after` run live only. The stage of a step's own view (`zz` in a zone or a close-up, `loc` in
// the room) begins with the end state of its `play`, so a room writes there only what the play does not show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/rules/hint_record.h"
#include "game/story/stagecraft.h"

namespace game {

// Where steps are played: a room's own view, a zoom zone, or a composite item's close-up.
struct Place {
  enum class Kind { ROOM, ZONE, CLOSE_UP };

  Kind kind = Kind::ROOM;
  std::string word;   // the <place> of the conventional names: "log"
  std::string scope;  // whose showing releases its stages: "zz_log"
  HintRecord hint;    // how the hint finds it
  std::string gate;   // an item dropped on this leads here
  Callback enter;
  const Place* parent = nullptr;  // the zone that a nested zone opens from
  Names emptied_when;             // the last of these steps closes the zone and deletes its gate
};

// Left out, a step's zone is the room's own view.
using Zone = const Place*;

// The four things that end a step, in their usual order. A step that needs another order gives a `finish`.
struct Ending {
  Callback unlock;
  Callback set_done;
  Callback run_stages;
  Callback follow_up;  // closes an emptied zone, then runs `after`
};
using Finish = std::function<void(const Ending&)>;

// What follows a zone's closing, for a step that is done only once it is over. It is given the step's `inv`
// end stage to call when it hands over what the step gives; the end gives it otherwise.
using AfterClosing = std::function<Action(const Callback& give)>;

// An item gathered in pieces, shown as one stack: "inv_<item>" with "inv_<item>_text" and "_text_max".
struct CountedItem {
  std::string item;
  Names pictures;  // by the number held; there are as many as there are pieces
};

// The player takes something.
struct GetStep {
  std::string item;  // gives "inv_<item>"; without one, `inv` says what is gained
  std::string name;  // "get_<item>"
  Zone zone = nullptr;
  std::string object;       // what is pressed and flies: "spr_<place>_<item>"
  std::string flies;        // the object; another flies to the bar in its place
  std::string hint_object;  // the object; another takes the press too
  bool on_press = true;     // false: nothing is pressed, and only `Start` or `Starts` gets it
  Names mirror;             // its pictures in the room's view, which go with it
  bool composite = false;   // a click opens the item's close-up, and a drag carries it
  const CountedItem* piece_of = nullptr;
  std::string sound = "aud_get_inv_sfx";
  std::string lock;  // a named lock in place of the input lock; taken only with `play` or `finish`
  Action play;
  Callback inv, loc, zz;
  Finish finish;
  Callback after;
};

// The player drops an item, or the pet, on its place.
struct UseStep {
  std::string item;  // takes "inv_<item>"; for the pet, the step's word: "pet1"
  std::string name;  // "use_<item>"
  Zone zone = nullptr;
  Names places;               // "obj_<place>_use_<item>"; they go with the step
  std::string hint_place;     // where the hint points: the first place
  bool keeps_places = false;  // other steps share them
  Names needs;                // steps that must be done, for the place and for the gate
  Condition place_guard, gate_guard;
  std::string gate;             // the zone's
  Callback enter;               // what a drop on the gate does: opens the zone
  bool gate_when_done = false;  // the gate still takes the item once the step is done
  bool item_stays = false;
  // An item with several uses flies back from this object, unless all the others are done.
  std::string returns_from;
  Names other_uses;
  std::string sound;  // "aud_use_<item>_<room>"
  std::string lock;
  std::string animation;  // "anm_<place>_use_<item>", unless there is a `play`; it goes with the step
  Action play;            // the animation's sequence "DoAnim"
  Callback inv;
  Callback beg;  // as `zz`, but from the start of `play`
  Callback loc, zz;
  Finish finish;
  // In place of a `finish`: the zone closes, the room's view shows the step, and this plays in the room; the
  // step is done at its end, before `after`. A game left meanwhile finds the step still to do.
  AfterClosing after_closing;
  Callback after;
};

// The player presses something, and it happens.
struct ClickStep {
  std::string name;  // "clk_chest"
  Zone zone = nullptr;
  std::string area;  // "obj_<place>_<name>"; it goes with the step
  bool keeps_area = false;
  std::string hint_object;  // the area; another takes the press too
  std::string sound;
  std::string lock;
  Action play;
  Callback inv, loc, zz;
  Finish finish;
  Callback after;
};

// A piece of the story is told. Afterwards the music starts again and the heroine has her say.
struct SceneStep {
  std::string name;  // "see_grandma_danger"
  // "obj_<room>_clk_<scene>"; it goes with the step. A scene that the layout gives none is started by
  // `Start`, and has no hint.
  std::string area;
  std::string hint_object;  // the area; another takes the press too
  Action play;
  Callback inv, loc;
  bool leads_on = false;  // straight into another scene, which brings music and remark
  std::string music;      // a piece to play before the playlist goes on
  std::string remark;     // "bbt_phrase_after_<scene>"
  int diary_page = 0;
  Callback after;
};

// What happens when the last of several steps is done, in whatever order they came. Each part follows the
// same part of that last step.
struct Finale {
  Names steps;
  Action play;
  bool alongside = false;  // `play` runs together with the last step's, not after it
  Callback loc, zz;
  Callback after;
};

// A press on a place whose item is still missing.
struct Refusal {
  enum class Numbering { COUNT, ANY };

  Names places;
  std::string remark;                      // "bbt_" and the first place without its prefix
  Names counting;                          // appends a number by these steps:
  Numbering numbering = Numbering::COUNT;  // 1 plus those done; or 1 while none is and 2 once any is
  std::function<std::string()> rule;       // the room's own choice of remark, in place of all three
  std::string sound;
  Action play;  // under the input lock, while the remark shows
  bool locks = true;
};

// Parts that are set into one thing, in any order: a use step for each, one refusal for them all, and a
// finale when the last is in. By default a part places its picture in its socket and shows its mirror in
// the room's view; each may say otherwise. A place that several parts share goes with the last of them.
struct Sockets {
  struct Part {
    std::string item;
    std::string picture;  // shows it in its socket
    std::string mirror;   // and in the room's view
    Placing placing;
    std::string name;        // "use_<item>"
    std::string place;       // "obj_<place>_use_<item>"
    std::string hint_place;  // the place
    std::string sound;       // the sockets' own
    Action play;             // in place of the placing
    Callback inv;            // as a use's
    Callback loc, zz;        // in place of showing the mirror and the picture
    Action refused;          // a refusal of its own on its place, with the shared remark and count
  };

  Zone zone = nullptr;
  Names needs;
  std::vector<Part> parts;
  std::string sound;  // the first part's use sound
  // Needs no places, and counts the parts that are in. Its remark is the first place's, less the number.
  Refusal refusal;
  Finale finale;  // its steps are the parts'
};

}  // namespace game
