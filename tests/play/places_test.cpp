// What every use place of the chapter does before its item is used there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/strings.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char REMARK_BAR[] = "obj_int_blackbartext_transpanent";

// Plays the chapter, and tries something before each use step.
void BeforeEachUse(const Chapter& chapter, void (*try_out)(Player& player, const std::string& step)) {
  Player player(NewGame(chapter, 1), chapter.level);
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    if (step.starts_with("use_")) try_out(player, step);
    DoStep(player, step);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// Whether the use's item is carried in: from the bar, or the pet. A loose piece lies at its place already.
// The magnifier is not carried but becomes a loupe, and its places are flowers that nothing shows but its
// lens: unseen, they take no press, which falls on whatever lies under them.
bool Carried(const Hint& hint) {
  if (hint.item == "inv_miraclemagnifier") return false;
  return hint.item.starts_with("inv_") || hint.item.starts_with("obj_grifon") ||
         hint.item.starts_with("obj_cat");
}

// Goes to the step's place, and turns its zone round if it lies on the far side.
Hint Face(Player& player, const std::string& step) {
  Approach(player, step);
  if (const Hint hint = HintOf(player, step); hint.type == "click") player.Click(hint.target);
  player.Settle();
  return HintOf(player, step);
}

// A slot that only marks where the hint points, inside a larger place, takes no press of its own: the press
// falls on the place about it.
std::string Pressed(Player& player, const std::string& target) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  for (std::string up = target; !up.empty(); up = scene[up].Parent()) {
    if (player.CanPress(up)) return up;
  }
  return target;
}

// The remark down on the screen, or "": one that has slid away above it keeps its text.
std::string Said(Player& player) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  return scene["obj_int_blackbartext"]->pos.y > 0 ? scene["txt_int_blackbartext"]->lettering->text : "";
}

class UsePlaces : public testing::TestWithParam<const Chapter*> {};

TEST_P(UsePlaces, APressGetsARemarkAndChangesNothing) {
  BeforeEachUse(*GetParam(), [](Player& player, const std::string& step) {
    const Hint hint = Face(player, step);
    // A place in a character's picture comes with the talk that Face has begun, which a skip ends with the
    // use done.
    if (player.Done(step) || player.Sees("obj_int_dialog_character") || !Carried(hint)) return;
    if (player.CanPress(REMARK_BAR)) player.Click(REMARK_BAR);
    ASSERT_TRUE(player.Await([&] { return !player.CanPress(REMARK_BAR); }));

    player.Click(Pressed(player, hint.target));
    EXPECT_TRUE(player.Await([&] { return player.CanPress(REMARK_BAR) && !player.Locked(); }, 3));
    EXPECT_FALSE(player.Done(step));
    player.Wait(1);
    player.Look("refused-" + step);
  });
}

class PlaceRemarks : public testing::TestWithParam<const Chapter*> {};

// Pressed before its item is there, a place says what it lacks; once served, it takes that back. And what
// is up as any step of a zone is done, such as the count of what still holds that the step before said, goes
// with it, unless the step says it anew.
TEST_P(PlaceRemarks, WhatAPlaceSaidItLackedGoesOnceItIsServed) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  const auto remark = [&] { return Said(player); };
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    std::string said;
    if (step.starts_with("use_")) {
      // A place that the magnifier's lens alone shows, or one in a character's picture, is not pressed.
      const Hint hint = Face(player, step);
      if (Carried(hint) && !player.Done(step) && !player.Sees("obj_int_dialog_character") &&
          player.CanPress(Pressed(player, hint.target))) {
        player.Click(Pressed(player, hint.target));
        player.Await([&] { return !remark().empty() && !player.Locked(); }, 3);
        said = remark();
      }
    } else if (HintOf(player, step).type == "click") {
      Approach(player, step);
      if (!player.Zones().empty()) said = remark();
    }
    // Whatever the step itself says is its own.
    bool said_again = false;
    player.on_tick = [&] { said_again = said_again || (remark() != said && !remark().empty()); };
    DoStep(player, step);
    player.on_tick = {};
    if (!said.empty() && !said_again) {
      EXPECT_NE(remark(), said);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, PlaceRemarks, testing::ValuesIn(Chapters()), ChapterName());

// A refusal that is up when the right item is then used goes with the use: the griffin's refusal of the lens,
// and then the lens that lights the forest's fire.
TEST(UsePlaceRemarks, ARefusalGoesOnceAnItemIsTaken) {
  const Chapter& chapter = ChapterOfLevel("level3");
  Player player(NewGame(chapter, 1), chapter.level);
  PlayThrough(player, "get_lens");
  ASSERT_EQ(NextStep(player), "use_lens");
  const Hint hint = HintOf(player, "use_lens");
  Approach(player, "use_lens");
  ShowItem(player, hint.item);
  const std::string refusal = Answer(player, [&] { player.Drag(hint.item, "obj_int_pet_grifon"); });
  ASSERT_FALSE(refusal.empty());
  player.Drag(hint.item, hint.target);
  player.Settle();
  ASSERT_TRUE(player.Done("use_lens"));
  EXPECT_NE(Said(player), refusal);
}

// What a use place says, by its name and the string tables: a press brings one of its own remarks,
// "bbt_<place>_...", which says what it lacks first; an item dropped there too early brings
// "bbt_<place>_use_<item>_wrong", where the string tables have one.
struct Says {
  std::string step, place, item;
  std::string remark;   // how every remark of the place begins, or "" for a place that the tables give none
  std::string refusal;  // what a drop of the item says while the step cannot yet be done, or ""
};

std::string WithoutNumber(std::string name) {
  while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
  return name;
}

// The chapter's use places, from its step table and its string tables.
std::vector<Says> SayingPlaces(Player& player) {
  const engine::Strings& strings = player.Drive().GetEngine().strings;
  std::vector<Says> table;
  for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
    const std::string step = *row.Get("name").Text();
    if (!step.starts_with("use_") || row.Get("hint").IsNull()) continue;
    const Hint hint = HintOf(player, step);
    const std::size_t use = hint.target.find("_use_");
    if (!hint.target.starts_with("obj_") || !hint.item.starts_with("inv_") || use == std::string::npos)
      continue;
    Says says{step, hint.target, hint.item};
    // The remark for this step's item, less its number and the plural of the parts that the place takes.
    const std::string stem = WithoutNumber(hint.target.substr(4));
    for (const std::string& word : {stem, stem.substr(0, stem.size() - 1)}) {
      if (strings.Has("bbt_" + word) || strings.Has("bbt_" + word + "1"))
        says.remark = "bbt_" + hint.target.substr(4, use - 3);
    }
    // A refusal names the item by its kind: "bbt_alchemical_use_flower_wrong" for the wonderful flowers.
    const std::string item = WithoutNumber(hint.item.substr(4));
    for (std::size_t from = 0; from < item.size() && says.refusal.empty(); ++from) {
      const std::string key = "bbt_" + hint.target.substr(4, use + 1) + item.substr(from) + "_wrong";
      if (strings.Has(key)) says.refusal = key;
    }
    table.push_back(says);
  }
  return table;
}

// Before each step, at its place: every use place there whose step is still to do is pressed once, and the
// item that it takes, held before the step can be done, is dropped on it once; each says what is its own.
TEST_P(UsePlaces, EachSaysItsRemarkAndRefusesWhatComesTooEarly) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  const std::vector<Says> table = SayingPlaces(player);
  std::set<std::string> pressed, refused;
  const auto try_out = [&](const Says& says) {
    if (player.Locked() || player.Done(says.step) || !InSight(player, says.place)) return;
    // A place that takes no press yet, waiting for another step, is not there to be asked; a press that
    // does a step of its own, such as the moss over a slot that comes away, asks nothing either.
    const std::string& target = says.place;
    if (!says.remark.empty() && player.CanPress(target) && !pressed.contains(says.place)) {
      const std::size_t done = DoneStepCount(player);
      const std::string said = Answer(player, [&] { player.Click(target); });
      if (DoneStepCount(player) == done) {
        pressed.insert(says.place);
        EXPECT_TRUE(said.starts_with(says.remark))
            << says.place << " says \"" << said << "\", not " << says.remark << "...";
      }
    }
    const Names held = player.Inventory();
    const bool early = std::ranges::count(OpenSteps(player), says.step) == 0;
    if (!early || std::ranges::count(held, says.item) == 0 || !refused.insert(says.place).second) return;
    const std::string said = Answer(player, [&] {
      ShowItem(player, says.item);
      player.Drag(says.item, target);
    });
    if (!says.refusal.empty()) {
      EXPECT_EQ(said, says.refusal) << says.item << " dropped on " << says.place << " before its time";
    } else {
      // Without a refusal of its own the place still answers, and not with the words that ask for the item.
      EXPECT_NE(said, "") << says.item << " dropped on " << says.place << " before its time";
      EXPECT_NE(said, "bbt_" + target.substr(4))
          << says.item << " dropped on " << says.place << " before its time";
    }
    EXPECT_FALSE(player.Done(says.step));
  };
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    Approach(player, step);
    for (const Says& says : table) try_out(says);
    DoStep(player, step);
  }
  // Every place that the tables give a remark or a refusal was tried before its item was used there.
  for (const Says& says : table) {
    EXPECT_TRUE(says.remark.empty() || pressed.contains(says.place)) << says.place << " was never pressed";
    EXPECT_TRUE(says.refusal.empty() || refused.contains(says.place)) << says.place << " never refused";
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// Let go on the thing in the room whose close-up holds its place, an item opens the close-up and goes on to
// the place; the pet stays in the hand for it. For a close-up inside a close-up the outer one opens, and
// the item comes back for the drop there.
TEST_P(UsePlaces, ADropOnTheGateOpensTheZoneAndGoesOnToThePlace) {
  BeforeEachUse(*GetParam(), [](Player& player, const std::string& step) {
    const Hint hint = Face(player, step);
    if (!hint.zz.starts_with("zz_") || !Carried(hint)) return;
    GoTo(player, hint.room);
    const Names held = player.Inventory();

    ShowItem(player, hint.item);
    player.Drag(hint.item, hint.zz_gate);
    player.Settle();
    if (!hint.subzz.empty() || !hint.item.starts_with("inv_")) {
      EXPECT_THAT(player.Zones(), testing::ElementsAre(hint.zz));
      EXPECT_EQ(player.Inventory(), held);
      EXPECT_FALSE(player.Done(step));
    }
    if (!hint.item.starts_with("inv_")) {
      player.ClickAt(player.Center(hint.target));
      player.Settle();
      EXPECT_TRUE(player.Done(step)) << "the pet stays in the hand";
    } else if (hint.subzz.empty()) {
      EXPECT_TRUE(player.Done(step)) << hint.item << " on " << hint.zz_gate << " did not go on to its place";
    }
  });
}

// Into a place that several items go into, each to its own socket, an item let go at the place's corner is
// seen to glide from the hand to its socket, rather than to appear at once where it was not let go.
TEST_P(UsePlaces, AnItemLetGoInAPlaceOfSeveralSocketsGlidesFromTheHand) {
  constexpr double NEAR_HAND = 60;
  constexpr double CORNER = 20;
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  std::map<std::string, int> sharing;  // how many uses go into each place
  for (const game::GraphRow& row : chapter.graph) {
    if (row.name.starts_with("use_")) ++sharing[HintOf(player, row.name).target];
  }
  int tried = 0;
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    const Hint hint = HintOf(player, step);
    if (step.starts_with("use_") && sharing[hint.target] > 1 && hint.item.starts_with("inv_") &&
        hint.zz.starts_with("zz_")) {
      Face(player, step);
      const auto place = player.Drive().GetEngine().scene[hint.target].ScreenBounds();
      ASSERT_TRUE(place) << hint.target;
      const Vec2 let_go{place->x + CORNER, place->y + CORNER};
      std::set<std::string> shown;
      for (const std::string& sprite : player.Find(hint.zz, "spr_")) {
        if (player.Sees(sprite)) shown.insert(sprite);
      }
      ShowItem(player, hint.item);
      player.DragTo(hint.item, let_go);
      player.Wait(0.05);
      const auto at_hand = [&](const std::string& sprite) {
        return !shown.contains(sprite) && player.Sees(sprite) &&
               (player.Drive().GetEngine().scene[sprite].ScreenPos() - let_go).Length() < NEAR_HAND;
      };
      const Names now = player.Find(hint.zz, "spr_");
      EXPECT_TRUE(std::ranges::any_of(now, at_hand)) << hint.item << " let go on " << hint.target;
      player.Settle();
      EXPECT_TRUE(player.Done(step)) << hint.item << " let go on " << hint.target;
      ++tried;
    }
    if (!player.Done(step)) DoStep(player, step);
  }
  RecordProperty("tried", tried);
}

INSTANTIATE_TEST_SUITE_P(Chapters, UsePlaces, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
