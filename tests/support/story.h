// Plays story steps as a person with a walkthrough would: it reads the progress graph and the hint records,
// walks there through the gates, and presses or drags what they name.
#pragma once

#include <functional>
#include <string>

#include "support/player.h"

namespace play {

struct Chapter;

struct Hint {
  std::string type, room, zz, zz_gate, target, item;
  std::string subzz, subzz_gate;  // a zone inside the zone
};

// A step's hint record, as it reads now.
Hint HintOf(Player& player, const std::string& step);

// The steps that are not done, need nothing that is not, and have a hint record. In graph order.
Names OpenSteps(Player& player);

// The first of them.
std::string NextStep(Player& player);

// Opens a zone of the shown room.
void OpenZone(Player& player, const std::string& zone);

// Closes what is open and walks through the exits, or takes the map, to a room.
void GoTo(Player& player, const std::string& room);

// Goes to the step's place: its room, and there its zone, scene or close-up.
void Approach(Player& player, const std::string& step);

// The first thing that the player presses on the way to the step, from the room as it stands with no zone
// open: the exit towards the step's room or the map's button, the gate of its zone, or what the step itself
// presses; or, while an item's close-up lies open elsewhere than the step, that close-up's close button. An
// item that is pressed first, for its close-up or as the magnifier, is scrolled into sight in the bar. ""
// when the player stands in the step's place and the step is a puzzle, played by its pieces, or the loupe
// is out.
std::string FirstPress(Player& player, const std::string& step);

// Does one step, and settles. A scene or puzzle is played to its win by its moves.
void DoStep(Player& player, const std::string& step);

// Does the open steps in graph order, up to and with this one.
void PlayThrough(Player& player, const std::string& step);

// Plays a new game of the chapter a step at a time, and looks before and after each.
using StepLook = std::function<void(Player& player, const std::string& step, const Hint& hint)>;
void PlayEachStep(const Chapter& chapter, const StepLook& before, const StepLook& after = {});

// Takes a coin, collectible or morphing object, named as its picture is, in this room or the shown one.
void Collect(Player& player, const std::string& object, std::string room = {});
// Goes where the object can be pressed: its room, and the close-up that holds it.
void ComeTo(Player& player, const std::string& object, std::string room = {});

// Plays the chapter to its end, and takes each coin, collectible and morphing object as soon as it can be
// had. `taking` looks at each before it is taken, `between` after each step and the takings it allowed.
struct Treasure;
struct Chapter;
void PlayGathering(Player& player, const Chapter& chapter,
                   const std::function<void(const Treasure&)>& taking = {},
                   const std::function<void()>& between = {});

// Scrolls the inventory bar until the item shows.
void ShowItem(Player& player, const std::string& item);

// The remark showing, or "".
std::string Shown(Player& player);
// Presses the object and gives the remark that it brings up.
std::string RemarkOn(Player& player, const std::string& object);
// Opens the zone, lets the item go on the place there, and gives the remark that the drop brings up.
std::string RemarkOnDrop(Player& player, const std::string& zone, const std::string& item,
                         const std::string& place);
// Brings the item out of the bar, lets it go at the point, and gives what the black bar says to it.
std::string AnswerToDrop(Player& player, const std::string& item, engine::Vec2 point);
// What the black bar says after the act, once what it said before has gone; "" for nothing.
std::string Answer(Player& player, const std::function<void()>& act);
// What the black bar says after the act with its remark left up, with the count of a remark said again
// ("×2"); "" when nothing shows that it answered.
std::string AnswerOverLast(Player& player, const std::function<void()>& act);
// The place is drawn in the room, zone or item's close-up on the screen, and no close-up lies over it.
bool InSight(Player& player, const std::string& place);
// Opens the options by the menu button as soon as it takes a press, unless they are open, goes on to the
// credits, and closes them as soon as they let it.
void ToTheCreditsAndBack(Player& player);
// How many steps are done.
std::size_t DoneStepCount(Player& player);
// It, or something that carries it, slides, zooms or, unless `fading` is false, fades.
bool Moving(Player& player, std::string object, bool fading = true);

// A composite item's close-up is up, or on its way up. One that fades away takes no press, and counts as
// gone.
bool ItemCloseUpOpen(Player& player);

// Looks, a tick at a time, for the HUD's parts in sight over a film: a hint's effect over any, and the rest
// of the HUD through one that is a picture of its own, which covers the screen, as it fades in.
class FilmWatch {
 public:
  Names Over(Player& player);

 private:
  double last_ = 0;  // the film's alpha a tick ago
};

}  // namespace play
