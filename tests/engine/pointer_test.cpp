/*
 * Plays pointer strokes over a small scene and compares what the handlers noted, in order, with
 * the expected list. The handlers append to one log in the fixture, and reading it empties it, so
 * each comparison covers only what came since the last. Press, move and release act at once, while
 * flights and the blinking caret need ticks to run.
 */
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene_fixture.h"

namespace engine {
namespace {

class PointerTest : public SceneFixture {
 protected:
  // Notes each of these events as its word and the object's name, such as "press a". A handler
  // that a test sets afterwards for one of the events replaces its note, which is then missing
  // from the expected list.
  Object Watched(const std::string& name, Vec2 pos, std::string_view parent = LEVEL_ROOT) {
    const Object tile = Tile(name, pos, parent);
    for (const auto& [event, word] : {std::pair{Event::PRESS, "press "},
                                      {Event::RELEASE, "release "},
                                      {Event::DRAG_START, "start "},
                                      {Event::DROP, "drop "},
                                      {Event::DRAG_ENTER, "over "},
                                      {Event::DRAG_LEAVE, "off "}}) {
      tile.On(event, Note(word + name));
    }
    return tile;
  }
  void Click(Vec2 at) {
    pointer.Press(at);
    pointer.Release(at);
  }
  // There is no move in between: the release alone has to carry the object to its end and across
  // what lies on the way.
  void Drag(Vec2 from, Vec2 to) {
    pointer.Press(from);
    pointer.Release(to);
  }
};

TEST_F(PointerTest, TheFrontObjectTakesTheEventAndAReleaseGoesToWhatLiesUnderIt) {
  Watched("a", {100, 100});
  Watched("b", {200, 100});
  Drag({100, 100}, {200, 100});
  // As a child of a with an empty position, the cover lies right over a and takes the whole click
  // without a note.
  Tile("cover", {}, "a");
  Click({100, 100});
  EXPECT_EQ(TakeNotes(), (Names{"press a", "release b"}));
}

// The window takes no presses beyond the field; a driver that sends one must not leave anything held.
TEST_F(PointerTest, APressBeyondTheScreenReachesNothingAndHoldsNothing) {
  // Centred at 780 and 60 high, the rug reaches from 750 to 810, so the point at 799 lies on it
  // and only the screen's edge keeps the press away.
  Watched("rug", {512, 780}).SetSize(Vec2{200, 60}).SetDraggable(true);
  Click({512, 799});
  Drag({512, 799}, {512, 760});
  EXPECT_EQ(pointer.Dragged(), "");
  EXPECT_FALSE(pointer.Down());
  Click({512, 760});  // on screen, the rug is pressed and taken into the hand
  EXPECT_EQ(TakeNotes(), (Names{"press rug", "start rug"}));
  EXPECT_EQ(pointer.Dragged(), "rug");
}

TEST_F(PointerTest, ALockAMoveOrADeletionSendsLeave) {
  // The tile is lost to the pointer in five ways: its parent stops taking input, it moves away,
  // its parent is deleted, a new tile without hover handlers takes its name, or the pointer
  // leaves.
  const Callback changes[] = {[&] { scene["room"].SetInput(false); }, [&] { scene["tile"].SetX(500); },
                              [&] { scene["room"].Delete(); }, [&] { Tile("tile"); },
                              [&] { pointer.Leave(); }};
  for (const Callback& change : changes) {
    Group("room");
    Tile("tile", {}, "room").OnHover(Note("enter"), Note("leave"));
    pointer.Move({});
    Tick();
    change();
    Wait(0.1);
    EXPECT_EQ(TakeNotes(), (Names{"enter", "leave"}));
  }
}

TEST_F(PointerTest, AHeldObjectFollowsIsDroppedWithoutInputAndGoesBack) {
  const Object coin = Watched("coin", {100, 100}).SetDraggable(true);
  Watched("purse", {300, 100}).OnHover(Note("enter"), Note("leave"));
  coin.On(Event::DROP, [&] { Note(coin.Overlaps("purse") ? "in" : "out")(); });
  // Gripped 10 right of its centre, the coin keeps that distance: with the pointer at 310 it lies
  // at 300.
  pointer.Press({110, 100});
  coin.SetInput(false);
  pointer.Move({310, 100});
  EXPECT_THAT(coin->pos, IsAt(300, 100));
  pointer.Release({310, 100});
  EXPECT_EQ(TakeNotes(), (Names{"press coin", "start coin", "over purse", "in", "off purse"}));
  EXPECT_THAT(coin->pos, IsAt(100, 100));
}

// A drop may have changed what lies under the pointer without its moving: it is hovered again at the next
// tick, also where it is the object that was hovered before the carry.
TEST_F(PointerTest, AfterADropWhatLiesUnderThePointerIsEnteredAnew) {
  Tile("chip", {100, 100}).SetDraggable(true).OnHover(Note("enter chip"), Note("leave chip"));
  Tile("other", {300, 100}).OnHover(Note("enter other"), Note("leave other"));
  for (const Vec2 end : {Vec2{100, 100}, Vec2{300, 100}}) {
    pointer.Move({100, 100});
    Tick();
    // Discards the first entry, so that both rounds start alike with the pointer resting on the
    // chip.
    TakeNotes();
    pointer.Press({100, 100});
    pointer.Move({200, 100});
    pointer.Release(end);
    Tick();
    Tick();
    const Names expected =
        end.x == 100 ? Names{"leave chip", "enter chip"} : Names{"leave chip", "enter other"};
    EXPECT_EQ(TakeNotes(), expected);
  }
}

TEST_F(PointerTest, AnObjectThatIsTakenInChargeOrStaysDoesNotGoBack) {
  // Taken before any piece exists and used for each one made later, so the handle must find its
  // object by name.
  const Object piece = scene["piece"];
  // Each handler is paired with the x expected right after the drop; a piece left alone would be
  // back at 100. The move has only begun, as no tick runs, so x is still 2000, and a deleted piece
  // reads as 0.
  const std::pair<Callback, double> cases[] = {{[&] { piece.SetX(7); }, 7},
                                               {[&] { piece.MoveTo({}, 1); }, 2000},
                                               {[&] { piece.Delete(); }, 0},
                                               {[&] {
                                                  Tile("piece", {2000, 100});
                                                },
                                                2000}};
  for (const auto& [drop, x] : cases) {
    Tile("piece", {100, 100}).SetDraggable(true).On(Event::DROP, drop);
    Drag({100, 100}, {2000, 100});
    EXPECT_EQ(piece->pos.x, x);
    EXPECT_EQ(pointer.Dragged(), "");
  }

  Properties staying = *Tile("piece", {100, 100}).SetDraggable(true).Snapshot();
  staying.stays_dropped = true;
  piece.Restore(staying);
  Drag({100, 100}, {2000, 100});
  // Dropped at 2000, yet found at 1010: a piece that stays is brought back to where it can be
  // picked.
  EXPECT_EQ(scene.Pick({1010, 100}), "piece");
}

TEST_F(PointerTest, AClickKeepsItInTheHandAndTheNextPressOnlyDrops) {
  Watched("coin", {100, 100}).SetDraggable(true);
  Watched("door", {300, 100});
  Drag({100, 100}, {103, 102});
  EXPECT_EQ(pointer.Dragged(), "coin");
  EXPECT_FALSE(pointer.Held());
  // The press ends the carry on the door and is spent on that: the door notes neither a press nor
  // a release.
  Click({300, 100});
  EXPECT_EQ(TakeNotes(), (Names{"press coin", "start coin", "over door", "drop coin", "off door"}));
}

// What a click took into the hand lies still until the hand moves, so a player may well press on it to drag
// it on, or press twice before letting go: it is let go where the release lands, and a click puts it down.
TEST_F(PointerTest, APressOnWhatIsInTheHandHoldsItUntilTheRelease) {
  const Object coin = Tile("coin", {100, 100}).SetDraggable(true);
  Tile("purse", {300, 100});
  coin.On(Event::DROP, [&] { Note(coin.Overlaps("purse") ? "in" : "out")(); });
  const struct {
    const char* how;
    Callback stroke;
  } strokes[] = {{"clicked up, then dragged from where it lies",
                  [&] {
                    Click({100, 100});
                    // This press lands on the coin itself, so it takes hold again; a press
                    // elsewhere would drop the coin.
                    pointer.Press({100, 100});
                    pointer.Move({200, 100});
                  }},
                 {"pressed twice", [&] {
                    pointer.Press({100, 100}), pointer.Press({100, 100});
                  }}};
  for (const auto& [how, stroke] : strokes) {
    stroke();
    EXPECT_TRUE(pointer.Held()) << how;
    EXPECT_EQ(TakeNotes(), Names{}) << how;
    pointer.Release({300, 100});
    EXPECT_EQ(TakeNotes(), Names{"in"}) << how;
    EXPECT_EQ(pointer.Dragged(), "") << how;
  }
  Click({100, 100});
  Click({100, 100});
  EXPECT_EQ(TakeNotes(), Names{"out"});
  EXPECT_EQ(pointer.Dragged(), "");
}

TEST_F(PointerTest, ADropHandlerMayKeepTheObjectOrThrow) {
  const Object pet = Tile("pet", {100, 100}).SetDraggable(true).On(Event::DROP, [&] { pointer.DoNotDrop(); });
  Drag({100, 100}, {200, 100});
  Click({300, 100});
  pointer.Move({400, 100});
  EXPECT_THAT(pet->pos, IsAt(400, 100));
  pet.On(Event::DROP, [] { throw std::runtime_error("drop"); });
  pointer.Press({400, 100});
  // The press before landed on the pet, so the drop comes with this release. The exception reaches
  // the caller, and the pet must be out of the hand by then.
  EXPECT_THROW(pointer.Release({400, 100}), std::runtime_error);
  EXPECT_EQ(pointer.Dragged(), "");
}

// The developer tools' bot carries by itself: with the switches off, a script starts no carry and a drop
// handler keeps nothing in the hand.
TEST_F(PointerTest, ScriptDragsAndDropRefusalCanBeSwitchedOff) {
  const Object pet = Tile("pet", {100, 100}).SetDraggable(true).On(Event::DROP, [&] { pointer.DoNotDrop(); });
  pointer.SetScriptDrags(false);
  pointer.SetDropRefusal(false);
  pointer.StartDrag("pet");
  EXPECT_EQ(pointer.Dragged(), "");
  Drag({100, 100}, {200, 100});  // a press still carries it, and the release drops it for good
  EXPECT_EQ(pointer.Dragged(), "");

  pointer.SetScriptDrags(true);
  pointer.SetDropRefusal(true);
  EXPECT_TRUE(pointer.ScriptDrags() && pointer.DropRefusal());
  pointer.StartDrag("pet");
  pointer.EndDrag();
  EXPECT_EQ(pointer.Dragged(), "pet");
}

TEST_F(PointerTest, AFastStrokeEntersEveryCellUntilAHandlerEndsIt) {
  for (int i = 0; i < 5; ++i) Watched(std::to_string(i), {30.0 * i, 0}).SetSize(Vec2{30, 30});
  Group("pen").On(Event::DROP, [&] { Note("drop")(), pointer.EndDrag(); });
  scene["0"].OnPress([&] { pointer.StartDrag("pen"), pointer.AtRelease(Note("up")); });
  scene["3"].On(Event::DRAG_ENTER, [&] { pointer.EndDrag(); });
  Drag({0, 0}, {120, 0});
  // Cell 3 ends the carry as it is entered, so cell 4 hears nothing. The callback set for the
  // release still waits for the real one and comes last.
  EXPECT_EQ(TakeNotes(), (Names{"off 0", "over 1", "off 1", "over 2", "off 2", "drop", "off 3", "up"}));
}

TEST_F(PointerTest, AnItemWhoseHolderFliesToTheCursorIsDroppedUnderThePointer) {
  Group("slot", WIDGET_ROOT).SetPos({100, 700});
  Group("holder", "slot");
  const Object item = Tile("item", {}, "holder").SetDraggable(true);
  item.On(Event::DRAG_START, [&] {
    flights.FlyToCursor("holder", [&] { item.SetInput(true); });
    item.SetInput(false);
  });
  item.On(Event::DROP, [&] {
    flights.Stop("holder");
    Note(item.Overlaps("lock") ? "used" : "missed")();
    // A drop before the holder arrives stops the flight that would have given the item its input
    // back, so this return has to do it; the second pick-up relies on it.
    flights.FlyBack("holder", "slot", 1, [&] { item.SetInput(true); });
  });
  Tile("lock", {600, 200}).OnPress(Note("press lock"));

  // Dropped before a single tick, when no flight can have advanced, the item must still overlap
  // the lock.
  Drag({100, 700}, {600, 200});
  Wait(1);
  Click({100, 700});
  Wait(1);
  pointer.Move({300, 300});
  EXPECT_THAT(item.ScreenPos(), IsAt(300, 300));
  Click({600, 200});
  Wait(1);
  EXPECT_EQ(TakeNotes(), (Names{"used", "used"}));
  EXPECT_THAT(item.ScreenPos(), IsAt(100, 700));
}

TEST_F(PointerTest, AnyHandlerMayClearEverything) {
  for (const Event event : {Event::ENTER, Event::PRESS, Event::DRAG_START, Event::DRAG_MOVE,
                            Event::DRAG_ENTER, Event::DRAG_LEAVE, Event::DROP, Event::LEAVE}) {
    // The handler clears the scene that holds it and then goes on using what it captured, so it
    // has to stay alive until it returns.
    const Handler clear = [&] { scene.Clear(), pointer.Reset(), Note("cleared")(); };
    Tile("piece", {100, 100}).SetDraggable(true).On(event, clear);
    Tile("cell", {200, 100}).On(event, clear);
    Drag({100, 100}, {300, 100});
    Tick();
    // Both objects carry the handler, but after the first clearing nothing is left to call, hence
    // a single note.
    EXPECT_EQ(TakeNotes(), Names{"cleared"});
    EXPECT_EQ(pointer.Dragged(), "");
  }
}

TEST_F(PointerTest, AnEditCountsLettersNotBytesAndShowsABlinkingCaret) {
  const Object edit = scene.Create(Kind::EDIT, "edit", LEVEL_ROOT).SetSize(Vec2{200, 30}).SetInput(true);
  Properties limited = *edit.Snapshot();
  limited.lettering.Edit().max_length = 3;
  edit.Restore(limited).On(Event::SUBMIT, Note("submit")).On(Event::CHANGE, Note("change"));
  pointer.Type("unheard");
  Click({90, 0});
  // The line break and the stray byte are left out. "Zoë" is three letters in four bytes and fills
  // the limit, so the last two characters find no room.
  pointer.Type("Z\n\xffoë€!");
  EXPECT_EQ(edit->lettering->text, "Zoë");
  pointer.Type("!");
  pointer.EditKey(8);
  pointer.EditKey(13);
  EXPECT_EQ(edit->lettering->text, "Zo");
  EXPECT_EQ(TakeNotes(), (Names{"change", "change", "submit"}));
  EXPECT_EQ(Drawn().size(), 2);
  Wait(0.6);
  EXPECT_EQ(Drawn().size(), 1);
}

// A key and the letter that it types may both be told of one press, in either order, or only one of them.
TEST_F(PointerTest, ALetterKeyTypesItsLetterOnceHoweverThePressIsTold) {
  struct Telling {
    const char* what;
    std::vector<std::variant<int, std::string>> told;
    std::string shown;
  };
  // A key types its small letter at once, and a letter told next for the same press replaces it:
  // 'M' gives "m", then "M" takes its place. Another key in between, here 16, ends the pairing, so
  // "a" is added again. A key refused at the limit must not let its letter replace the one before:
  // 'D' and then "d" leave "abc".
  const Telling tellings[] = {
      {"keys alone", {'M', 'I', '2', ' ', 'A', 'A'}, "mi2 aa"},
      {"a key, then its letter", {'M', std::string("M"), 'I', std::string("i")}, "Mi"},
      {"a letter, then its key", {std::string("M"), 'M', std::string("i"), 'I'}, "Mi"},
      {"the typed letter's accent stands", {'E', std::string("\u00e9"), 'E'}, "\u00e9e"},
      {"another key between", {'A', 16, std::string("a")}, "aa"},
      {"beyond the limit", {'A', 'B', 'C', 'D', std::string("d"), 'E'}, "abc"},
  };
  for (const Telling& telling : tellings) {
    SCOPED_TRACE(telling.what);
    scene.Clear();
    const Object edit = scene.Create(Kind::EDIT, "edit", LEVEL_ROOT).SetSize(Vec2{200, 30}).SetInput(true);
    Properties limited = *edit.Snapshot();
    // The limit is 3 for the case that overruns it and 6 for the rest, just enough for "mi2 aa".
    limited.lettering.Edit().max_length = 3 + 3 * (telling.shown != "abc");
    edit.Restore(limited);
    Click({90, 0});
    for (const auto& told : telling.told) {
      if (const int* code = std::get_if<int>(&told)) {
        pointer.EditKey(*code);
      } else {
        pointer.Type(std::get<std::string>(told));
      }
    }
    EXPECT_EQ(edit->lettering->text, telling.shown);
  }
}

}  // namespace
}  // namespace engine
