// A lock shows: while a press would be lost, the pointer is busy, and the first press once it is not works.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/cursors.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "game/interface/frame/int_lock.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char BUSY[] = "assets/cursors/cursor_busy";
constexpr double STEP = engine::Engine::STEP;
constexpr double PATIENCE = 30;
constexpr char SKIP_FILM[] = "obj_int_dialog_video_skip";
constexpr char ROOM_BLACK[] = "spr_room_black_screen";
constexpr char FILM_BLACK[] = "spr_int_dialog_video_black";

bool ShowsBusy(Player& player) {
  const auto* cursor = player.Drive().GetEngine().cursors.Current();
  return cursor && cursor->picture == BUSY;
}

// Keeps the pointer on the object through whatever plays, until the pointer does not show busy. Gives how
// long it did.
double WaitWhileBusy(Player& player, const std::string& object) {
  double busy = 0;
  for (player.Drive().Move(player.Center(object)); ShowsBusy(player); busy += STEP) {
    EXPECT_TRUE(player.Locked() || !player.CanPress(object))
        << "busy at " << busy << " s with nothing locked";
    if (busy > PATIENCE) {
      ADD_FAILURE() << "the pointer stays busy over " << object;
      break;
    }
    player.Wait(STEP);
    player.Drive().Move(player.Center(object));  // a zone carries it while it zooms
  }
  EXPECT_TRUE(player.CanPress(object)) << object << " takes no press, and the pointer does not say so";
  return busy;
}

// And then presses it once.
double PressOnceWhenFree(Player& player, const std::string& object) {
  const double busy = WaitWhileBusy(player, object);
  player.ClickAt(player.Center(object));
  return busy;
}

TEST(BusyPointer, AfterTheBookWakesItsDeskAnswersTheFirstPressWhileItSpeaks) {
  Player player(SavedBefore(CHAPTER_1, "use_pet2", "rm_hall"), "level1");
  Approach(player, "use_pet2");
  const Hint hint = HintOf(player, "use_pet2");
  player.Drag(hint.item, hint.target);
  EXPECT_GT(PressOnceWhenFree(player, "spr_book_airsymbol"), 1.0);  // the griffin at the ravens
  EXPECT_TRUE(player.Exists("vid_book_static2_voc1")) << "the book has finished speaking";
  player.Settle();
  EXPECT_TRUE(player.Done("get_airsymbol"));
}

// The pet, as a step names it: its press area in the panel.
bool IsPet(const std::string& item) {
  return item.starts_with("obj_") && item.find("_clk_") != std::string::npos;
}

bool PetCalls(Player& player) {
  return std::ranges::any_of(player.Find("int_pet", "anm_"), [&player](const std::string& anim) {
    return anim.find("_signal_") != std::string::npos && player.Sees(anim);
  });
}

// A place that wants the pet makes it call as it opens; the hand that takes it up at once, while it calls,
// and drops it there, sets it to work.
void PetWhileItCalls(Player& player, const std::string& step, const Hint& hint) {
  Approach(player, step);
  if (!PetCalls(player)) return;
  // Pressed where it sits, whether or not it takes the press yet, and dragged over.
  const Vec2 from = player.Center(hint.item);
  const Vec2 to = player.Center(hint.target);
  drive::Driver& drive = player.Drive();
  drive.Move(from);
  drive.Press(from);
  for (int i = 1; i <= 4; ++i) drive.Move(from + (to - from) * i / 4);
  drive.Release(to);
  EXPECT_TRUE(player.Await([&] { return player.Locked() || player.Done(step); }))
      << "the pet, pressed as it calls in " << player.Room() << ", does not come along to " << hint.target;
}

// A zone that wants the griffin makes it call; it is calling to be taken, so the pointer is not busy over it
// and the first drag carries it, while it hops.
TEST(BusyPointer, TheCallingGriffinIsCarriedByTheFirstDrag) {
  Player player(SavedBefore(CHAPTER_1, "use_pet1", "rm_grove"), "level1");
  Approach(player, "use_pet1");
  const Hint hint = HintOf(player, "use_pet1");
  ASSERT_TRUE(PetCalls(player));
  EXPECT_EQ(WaitWhileBusy(player, hint.item), 0);
  const Vec2 from = player.Center(hint.item);
  const Vec2 to = player.Center(hint.target);
  player.Drive().Press(from);
  for (int move = 1; move <= 4; ++move) {
    player.Drive().Move(from + (to - from) * move / 4);
    player.Wait(0.1);
  }
  player.Drive().Release(to);
  player.Settle();
  EXPECT_TRUE(player.Done("use_pet1"));
}

TEST(BusyPointer, TheFirstPressAfterARoomOrAZoneOpensWorks) {
  {
    Player player(SavedAfter(CHAPTER_1, {"win_entrymg"}, "rm_wintercastle"), "level1");
    player.Settle();
    player.Click("grm_wintercastle_hall");
    EXPECT_GT(PressOnceWhenFree(player, "obj_hall_clk_second_floor"), 0.2);
    player.Wait(1);
    EXPECT_FALSE(player.CanPress("obj_hall_clk_second_floor")) << "the gallery's look did not start";
  }
  {
    Player player(SavedBefore(CHAPTER_1, "get_firesymbol", "rm_hall"), "level1");
    player.Settle();
    const Hint hint = HintOf(player, "get_firesymbol");
    player.Click(hint.zz_gate);
    player.Wait(STEP);
    EXPECT_GT(PressOnceWhenFree(player, hint.target), 0.2);
    player.Settle();
    EXPECT_TRUE(player.Done("get_firesymbol"));
  }
}

// The first press in a room whose opening scene waits for a press anywhere starts the scene, and is taken by
// it; but it is seen to be taken, in every such room (those of the upper chamber, the central hall and the
// bonus chapter's hall play as they are entered): a glint answers it where it landed, and once the scene and
// what its end brings up are over, the press counts on the drawn thing it was aimed at, with no second one.
TEST(BusyPointer, APressThatStartsARoomsOpeningSceneIsSeenToBeTaken) {
  struct Opening {
    const Chapter* chapter;
    const char* scene;
    const char* room;
    const char* area;
  };
  const Opening openings[] = {
      {&CHAPTER_EXT, "see_danger", "rm_summercastle4", "obj_summercastle4_clk_danger"},
      {&CHAPTER_EXT, "see_ignition", "rm_entryhall", "obj_entryhall_clk_ignition"},
      {&CHAPTER_1, "see_second_floor", "rm_hall", "obj_hall_clk_second_floor"},
      {&CHAPTER_1, "see_actionincastle", "rm_grove", "obj_grove_clk_actionincastle"},
      {&CHAPTER_1, "see_grandma_danger", "rm_wintercastle", "obj_wintercastle_clk_grandma_danger"},
      {&CHAPTER_1, "see_too_hot", "rm_summercastle", "obj_summercastle_clk_too_hot"},
      {&CHAPTER_2, "see_departing_scoundrel", "rm_pier", "obj_pier_clk_departing_scoundrel"},
  };
  for (const Opening& opening : openings) {
    Player player(SavedBefore(*opening.chapter, opening.scene, opening.room), opening.chapter->level);
    player.Settle();
    engine::Scene& scene = player.Drive().GetEngine().scene;
    // A point away from the scene's own spot where the area lies over something drawn, or else any.
    const Vec2 spot = scene[opening.area].ScreenPos();
    std::optional<Vec2> aim;
    std::string thing;
    for (double y = 100; y < 620 && thing.empty(); y += 20) {
      for (double x = 40; x < 1000 && thing.empty(); x += 20) {
        if ((Vec2{x, y} - spot).Length() < 150 || scene.Pick({x, y}) != opening.area) continue;
        if (!aim) aim = Vec2{x, y};
        const std::string beneath = scene.Pick({x, y}, opening.area);
        if (beneath.empty() || scene[beneath]->res.empty() || !scene[beneath].ScreenBounds() ||
            scene[beneath].ScreenBounds()->w > 300)
          continue;
        aim = Vec2{x, y};
        thing = beneath;
      }
    }
    ASSERT_TRUE(aim) << opening.room << ": its opening scene's area takes no press";
    player.ClickAt(*aim);
    player.Wait(0.1);
    player.Look(engine::Format("opening-press-{}", opening.room));
    EXPECT_TRUE(player.Sees(engine::Format("spr_{}_press_glint", game::GetObjectName(opening.room))))
        << opening.room << ": nothing answers the press on " << thing;
    for (int tick = 0; tick < 1200 && !player.Done(opening.scene); ++tick) player.Wait(0.1);
    ASSERT_TRUE(player.Done(opening.scene)) << opening.room;
    // Once what the scene's end brings up, a card or a talk, has been read: it is taken, or it answers.
    bool answered = false;
    for (int tick = 0; tick < 100 && !answered; ++tick) {
      for (const char* card : {"obj_int_dialog_task", "obj_int_dialog_character_skip"}) {
        if (player.CanPress(card)) player.Click(card);
      }
      player.Wait(0.1);
      answered = !thing.empty() && (!player.Sees(thing) || scene[thing].Animating(engine::Track::SCALE));
    }
    player.Look(engine::Format("opening-given-{}", opening.room));
    EXPECT_TRUE(answered || thing.empty())
        << opening.room << ": " << thing << " is neither taken nor stirs once the scene is over";
    player.Settle();
    EXPECT_FALSE(player.Exists(engine::Format("spr_{}_press_glint", game::GetObjectName(opening.room))));
    EXPECT_THAT(player.Misses(), testing::IsEmpty()) << opening.room;
  }
}

// The court's bag, pressed as the court comes, starts the demon's scene; once the scene and its card are
// over, the bag is taken by that same press.
TEST(BusyPointer, APressThatStartsAnOpeningSceneCountsOnWhatItFellOnOnceItIsOver) {
  Player player(SavedBefore(CHAPTER_EXT, "see_danger", "rm_summercastle4"), CHAPTER_EXT.level);
  player.Settle();
  ASSERT_FALSE(player.Done("see_danger"));
  player.ClickAt(player.Center("spr_summercastle4_bag"));
  EXPECT_TRUE(player.Await(
      [&] {
        for (const char* card : {SKIP_FILM, "obj_int_dialog_task", "obj_int_dialog_character_skip"}) {
          if (player.CanPress(card)) player.Click(card);
        }
        return player.Done("get_bag");
      },
      PATIENCE));
  EXPECT_TRUE(player.Done("see_danger"));
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// The balloon's flight, watched or skipped, ends with the tramp getting up, and no lock: the first press on
// the storage's handle meanwhile opens the storage.
TEST(BusyPointer, TheFirstPressAfterAFilmWorks) {
  for (const bool skips : {false, true}) {
    SCOPED_TRACE(skips ? "skipped" : "watched");
    Player player(SavedBefore(CHAPTER_2, "see_departing_scoundrel", "rm_pier"), "level2");
    player.skips_scenes = skips;
    Approach(player, "see_departing_scoundrel");
    player.Click(HintOf(player, "see_departing_scoundrel").target);
    player.Settle();
    ASSERT_FALSE(player.Done("see_departing_scoundrel")) << "nothing plays on after the film";
    PressOnceWhenFree(player, "gzz_pier_storage");
    EXPECT_TRUE(player.Await([&] { return player.Zones() == Names{"zz_storage"}; }, 3));
    // The tramp gets up in the room, and the scene ends there.
    player.CloseZones();
    player.Settle();
    EXPECT_TRUE(player.Done("see_departing_scoundrel"));
  }
}

class FirstPress : public testing::TestWithParam<const Chapter*> {};

// Over the whole chapter: once its thing can be pressed, a step that is one press takes the first. A step of
// several presses moves its hint on with each. A tutorial page takes a press to close, so it goes first.
TEST_P(FirstPress, OnWhatAStepAsksForIsNeverLost) {
  PlayEachStep(*GetParam(), [](Player& player, const std::string& step, const Hint& hint) {
    if (hint.type == "use" && IsPet(hint.item)) return PetWhileItCalls(player, step, hint);
    if (hint.type != "get" && hint.type != "click") return;
    Approach(player, step);
    player.Settle();
    while (player.CanPress("grd_int_tutorial")) {
      player.Click("grd_int_tutorial");
      player.Settle();
    }
    const Hint now = HintOf(player, step);
    if (player.Done(step) || now.target != hint.target || !player.CanPress(hint.target)) return;
    player.Click(hint.target);
    // Until the step is done, or its hint moves on, or a talk takes it on, what it started plays: its
    // target may not take a second press meanwhile, for that would be lost. A film is skipped.
    const auto moved_on = [&] {
      const Hint after = HintOf(player, step);
      return player.Done(step) || after.target != now.target || after.zz != now.zz ||
             player.Sees("obj_int_dialog_character") || player.Sees("obj_int_dialog_task");
    };
    bool taken = false;
    EXPECT_TRUE(player.Await([&] {
      if (moved_on()) return true;
      if (player.CanPress(SKIP_FILM)) {
        player.Click(SKIP_FILM);
      } else {
        taken = taken || (!player.Locked() && player.CanPress(hint.target));
      }
      return false;
    })) << "the first press on "
        << hint.target << " in " << player.Room() << " did nothing";
    EXPECT_FALSE(taken) << hint.target << " in " << player.Room() << " takes presses that it loses";
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, FirstPress, testing::ValuesIn(Chapters()), ChapterName());

// Drawn near whole, and nothing that takes presses lies over its middle but the lock's blockers, whether or
// not it takes them itself yet: a player presses it there.
bool DrawnInSight(Player& player, const std::string& object) {
  constexpr double SHOWN = 0.6;
  if (!player.Sees(object) || player.ShownAlpha(object) < SHOWN) return false;
  // A tip's page, from the moment it is put up, takes the next press, whatever that lies on.
  engine::Scene& scene = player.Drive().GetEngine().scene;
  if (scene["int_tutorial_impl"]->visible) return false;
  // A room that comes, or that a film gives back, is in sight once it shows through the black.
  for (const char* black : {ROOM_BLACK, FILM_BLACK}) {
    if (player.Sees(black) && player.ShownAlpha(black) > 1 - SHOWN) return false;
  }
  const std::string over = scene.Pick(player.Center(object), "int_lock");
  if (over.empty()) return true;
  // What takes the press is the thing itself, one of its parts, or what holds it, such as its room.
  for (std::string up = over; !up.empty(); up = scene[up].Parent()) {
    if (up == object) return true;
  }
  for (std::string up = object; !up.empty(); up = scene[up].Parent()) {
    if (up == over) return true;
  }
  return false;
}

// What a step that is one press in the place on the screen asks for, or "".
std::string OnePressTarget(Player& player, const std::string& step) {
  const Hint hint = HintOf(player, step);
  if ((hint.type != "get" && hint.type != "click") || !hint.item.empty() || step.starts_with("win_") ||
      hint.room == "int_deploy_inv")
    return "";
  return play::FirstPress(player, step) == hint.target ? hint.target : "";
}

// After a press on its target, the step is done, or its hint moves on, or a talk or a film takes over.
bool TookThePress(Player& player, const std::string& step, const Hint& pressed) {
  return player.Await([&] {
    if (player.CanPress(SKIP_FILM)) player.Click(SKIP_FILM);
    const Hint after = HintOf(player, step);
    return player.Done(step) || after.target != pressed.target || after.zz != pressed.zz ||
           player.Sees("obj_int_dialog_character") || player.Sees("obj_int_dialog_task");
  });
}

class FirstFrame : public testing::TestWithParam<const Chapter*> {};

// Over the whole chapter: a press on what a step asks for counts from the first frame that draws it in sight,
// as a room fades in or a close-up zooms in on the way to it, and as the step before it ends, whatever the
// pointer shows. One press, never a second.
TEST_P(FirstFrame, APressOnWhatAStepAsksForCountsFromTheFrameThatDrawsIt) {
  std::string ending;         // the step whose end is watched for the next one's target
  std::optional<Hint> early;  // pressed as that step ended
  std::string early_step;
  int pressed = 0;
  PlayEachStep(
      *GetParam(),
      [&](Player& player, const std::string& step, const Hint& hint) {
        player.on_tick = [&] {
          if (ending.empty() || early || !player.Done(ending) || OpenSteps(player).empty()) return;
          const std::string next = NextStep(player);
          const std::string target = OnePressTarget(player, next);
          if (target.empty() || !DrawnInSight(player, target)) return;
          early_step = next;
          early = HintOf(player, next);
          player.Drive().Move(player.Center(target));
          player.Drive().Press(player.Center(target));
          player.Drive().Release(player.Center(target));
        };
        ending = "";
        if (hint.type != "get" && hint.type != "click") return;
        // On the way: each press that leads there, and then the frames until the target is drawn.
        for (int way = 0; way < 6 && !player.Done(step) && !step.starts_with("win_"); ++way) {
          player.Settle();
          while (player.CanPress("grd_int_tutorial")) {
            player.Click("grd_int_tutorial");
            player.Settle();
          }
          const std::string first = play::FirstPress(player, step);
          if (first.empty() || first == hint.target || !player.CanPress(first)) break;
          player.Click(first);
          for (double waited = 0; waited < PATIENCE; waited += STEP) {
            if (HintOf(player, step).target != hint.target || player.Done(step)) break;
            if (!DrawnInSight(player, hint.target)) {
              player.Wait(STEP);
              continue;
            }
            const Hint now = HintOf(player, step);
            player.Drive().Move(player.Center(hint.target));
            player.Drive().Press(player.Center(hint.target));
            player.Drive().Release(player.Center(hint.target));
            ++pressed;
            EXPECT_TRUE(TookThePress(player, step, now))
                << "a press on " << hint.target << " in " << player.Room()
                << " as soon as it was drawn did nothing";
            return;
          }
        }
        // A puzzle's moves play on past its win, and are not to be pressed across.
        if (!step.starts_with("win_")) ending = step;
      },
      [&](Player& player, const std::string&, const Hint&) {
        ending = "";
        if (!early) return;
        ++pressed;
        EXPECT_TRUE(player.Done(early_step) || TookThePress(player, early_step, *early))
            << "a press on " << early->target << " in " << player.Room()
            << " as soon as it was drawn, as the step before ended, did nothing";
        early.reset();
      });
  EXPECT_GT(pressed, 10);
}

INSTANTIATE_TEST_SUITE_P(Chapters, FirstFrame, testing::ValuesIn(Chapters()), ChapterName());

class PressAtOnce : public testing::TestWithParam<const Chapter*> {};

// Over the whole chapter: the moment what a take, a use or a press started lets go of the input, the next
// thing to press on the way on lies open to the hand, under no banner, card, panel or blocker left behind.
TEST_P(PressAtOnce, TheNextPressOnceAStepLetsGoReachesWhatItAimsAt) {
  int reached = 0;
  PlayEachStep(*GetParam(), [&reached](Player& player, const std::string& step, const Hint& hint) {
    if (hint.type != "get" && hint.type != "click" && hint.type != "use") return;
    Approach(player, step);
    player.Settle();
    while (player.CanPress("grd_int_tutorial")) {
      player.Click("grd_int_tutorial");
      player.Settle();
    }
    const Hint now = HintOf(player, step);
    if (player.Done(step) || now.target != hint.target || !player.CanPress(now.target)) return;
    if (!now.item.empty() && !player.CanPress(now.item)) return;
    now.item.empty() ? player.Click(now.target) : player.Drag(now.item, now.target);
    for (double waited = 0; player.Locked(); waited += STEP) {
      ASSERT_LT(waited, PATIENCE) << step << " keeps the lock";
      player.Wait(STEP);
    }
    // A film, a talk or a card that the step brings takes the next press, as it shows, a card from the
    // first moment of its fade; what plays on is let play, a film skipped.
    const auto brought = [&] {
      return player.Sees("obj_int_dialog_character") || player.CanPress("obj_int_dialog_task") ||
             player.Sees("obj_int_dialog_task") || player.Sees("int_dialog_video");
    };
    if (!player.Done(step) || brought()) {
      player.Await([&] {
        if (player.CanPress(SKIP_FILM)) player.Click(SKIP_FILM);
        const Hint after = HintOf(player, step);
        return player.Done(step) || after.target != now.target || after.zz != now.zz ||
               player.Sees("obj_int_dialog_character") || player.Sees("obj_int_dialog_task");
      });
      return;
    }
    // What is pressed first is reckoned from the room: a zone left open is closed first, by its own press.
    const Names open = OpenSteps(player);
    if (!player.Zones().empty() || open.empty()) return;
    const std::string first = play::FirstPress(player, open.front());
    if (first.empty() || !player.Sees(first)) return;
    if (player.CanPress(first)) {
      ++reached;
      return;
    }
    // What came up as it ended, a tutorial's page or the film that follows, shows and takes the press.
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const std::string over = scene.Pick(player.Center(first));
    for (std::string up = over; !up.empty(); up = scene[up].Parent()) {
      if (up == "int_tutorial" || up == "int_dialog_video") return;
    }
    ADD_FAILURE() << first << " in " << player.Room() << " lies under " << over << " as " << step
                  << " lets go";
  });
  EXPECT_GT(reached, 10);
}

INSTANTIATE_TEST_SUITE_P(Chapters, PressAtOnce, testing::ValuesIn(Chapters()), ChapterName());

class DragWhilePlaying : public testing::TestWithParam<const Chapter*> {};

// Over the whole chapter: an item that nothing wants there, dragged from the bar onto the place while what a
// use or a take started there still plays, is answered once it is over, as a drag after it or two presses
// would be, and not by a word that it must wait which goes as soon as it is read; the item stays in the bar.
TEST_P(DragWhilePlaying, ADragWhileAStepPlaysIsAnsweredOnceItIsOver) {
  int answered = 0;
  PlayEachStep(*GetParam(), [&answered](Player& player, const std::string& step, const Hint& hint) {
    if (hint.type != "get" && hint.type != "use") return;
    if (!hint.item.empty() && !hint.item.starts_with("inv_")) return;  // the companion
    Approach(player, step);
    player.Settle();
    const Hint now = HintOf(player, step);
    if (player.Done(step) || now.target != hint.target || !player.CanPress(now.target)) return;
    if (!now.item.empty() && !player.CanPress(now.item)) return;
    // An item in sight in the bar that no open step wants.
    Names wanted;
    for (const std::string& open : OpenSteps(player)) wanted.push_back(HintOf(player, open).item);
    std::string spare;
    for (const std::string& item : player.Inventory()) {
      if (item != now.item && std::ranges::count(wanted, item) == 0 && player.CanPress(item) &&
          player.Drive().Object(item).Get("draggable").IsSet())
        spare = item;
    }
    if (spare.empty()) return;
    const Vec2 place = player.Center(now.target);
    const Vec2 from = player.Center(spare);
    const Names zones = player.Zones();
    const std::string room = player.Room();
    const std::size_t done = DoneStepCount(player);
    // A place of the scene, not of the HUD, where a drop while input is held takes the item home. What is
    // taken is asked before the press, as it flies off into the bar.
    engine::Scene& scene = player.Drive().GetEngine().scene;
    for (std::string up = now.target; !up.empty(); up = scene[up].Parent()) {
      if (up == engine::INTERFACE_LAYER) return;
    }
    now.item.empty() ? player.Click(now.target) : player.Drag(now.item, now.target);
    // What the step plays holds the input; a close-up's zoom is not that.
    if (!scene.Pick(from).starts_with(game::InputLock::BLOCKER)) return;
    // A quick hand: pressed, carried and let go between two frames.
    player.Drive().Press(from);
    player.Drive().Move((from + place) / 2);
    player.Drive().Move(place);
    player.Drive().Release(place);
    // A film, a talk, a card or a tutorial's page that the step brings is another scene: a drag from before
    // it is not carried into it.
    bool interrupted = false;
    const auto wait = [&] {
      interrupted = interrupted || player.Sees("obj_int_dialog_character") ||
                    player.Sees("obj_int_dialog_task") || player.Sees("int_dialog_video") ||
                    player.CanPress("grd_int_tutorial");
      player.Wait(STEP);
    };
    double waited = 0;
    for (; player.Locked() && waited < game::InputLock::KEPT_DRAG_TIME; waited += STEP) wait();
    // What is said from the end of the lock on, for as long as a kept drag may take to come round.
    std::set<std::string> said;
    for (double after = 0; after < 1.5; after += STEP) {
      said.insert(Shown(player));
      wait();
    }
    if (interrupted) {
      // As the story plays on from here: a film is skipped.
      player.Await([&] {
        if (player.CanPress(SKIP_FILM)) player.Click(SKIP_FILM);
        return player.Done(step) && !player.Sees("int_dialog_video");
      });
      return;
    }
    player.Settle();
    if (player.Locked() || player.Room() != room || player.Zones() != zones ||
        player.Sees("obj_int_dialog_character") || player.Sees("obj_int_dialog_task") ||
        player.Sees("int_dialog_video") || !player.CanPress(spare))
      return;
    // A step that the first opened may have wanted it there after all.
    if (std::ranges::count(player.Inventory(), spare) == 0 || DoneStepCount(player) > done + 1) return;
    SCOPED_TRACE(spare + " dragged onto " + now.target + " while " + step + " played");
    EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "") << "still in the hand";
    // The same drag now, unhurried, says what the kept one should have said.
    const std::string later = Answer(player, [&] { player.DragTo(spare, place); });
    if (later.empty() || DoneStepCount(player) > done + 1) return;
    const auto kind = [](const std::string& line) {
      return line.substr(0, line.find_last_not_of("0123456789_") + 1);
    };
    EXPECT_TRUE(std::ranges::any_of(said, [&](const std::string& line) { return kind(line) == kind(later); }))
        << "the drag was not answered as it is now, by " << later << ", but by "
        << testing::PrintToString(said);
    ++answered;
  });
  EXPECT_GT(answered, 3);
}

INSTANTIATE_TEST_SUITE_P(Chapters, DragWhilePlaying, testing::ValuesIn(Chapters()), ChapterName());

// The griffin already in hand, its page has nothing to teach; and a press on any page is the page's, whatever
// the hand holds.
TEST(BusyPointer, TheGriffinInHandBringsNoPageAndAPressOnAPageUsesNothing) {
  drive::DriverOptions saved = SavedBefore(CHAPTER_1, "use_pet1", "rm_grove");
  (*saved.profile)["see_tutorial"]["state"]["no"] = 0;
  (*saved.profile)["see_tutorial"]["start"] = 1;
  Player player(saved, "level1");
  player.Settle();
  const Hint hint = HintOf(player, "use_pet1");
  player.Wait(3);
  player.Click(hint.item);
  player.Click(hint.zz_gate);
  player.Wait(3);
  EXPECT_FALSE(player.Sees("txt_int_tutorial"))
      << player.Drive().Object("txt_int_tutorial").Get("text").Text().value_or("");
  player.Look("griffin-in-hand");
  EXPECT_FALSE(player.Done("use_pet1"));
}

}  // namespace
}  // namespace play
