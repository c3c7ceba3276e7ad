// What every use place of the chapter does before its item is used there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene.h"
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

// Pressed before its item is there, a place says what it lacks; once served, it takes that back.
TEST(UsePlaceRemarks, WhatAPlaceSaidItLackedGoesOnceItIsServed) {
  Player player(NewGame(CHAPTER_1, 1), CHAPTER_1.level);
  const auto remark = [&] {
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const bool down = scene["obj_int_blackbartext"]->pos.y > 0;  // not slid away above the screen
    return down ? scene["txt_int_blackbartext"]->text : "";
  };
  while (player.Settle(), !Finished(player, CHAPTER_1)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    std::string said;
    if (step.starts_with("use_")) {
      player.Click(Face(player, step).target);
      player.Await([&] { return !remark().empty() && !player.Locked(); }, 3);
      said = remark();
    }
    DoStep(player, step);
    if (!said.empty()) {
      EXPECT_NE(remark(), said);
    }
  }
}

TEST_P(UsePlaces, ADropOnTheGateOpensTheZoneAndKeepsTheItem) {
  BeforeEachUse(*GetParam(), [](Player& player, const std::string& step) {
    const Hint hint = Face(player, step);
    if (!hint.zz.starts_with("zz_") || !Carried(hint)) return;
    GoTo(player, hint.room);
    const Names held = player.Inventory();

    ShowItem(player, hint.item);
    player.Drag(hint.item, hint.zz_gate);
    player.Settle();
    EXPECT_THAT(player.Zones(), testing::ElementsAre(hint.zz));
    EXPECT_EQ(player.Inventory(), held);
    EXPECT_FALSE(player.Done(step));

    if (hint.item.starts_with("inv_")) return;
    player.ClickAt(player.Center(hint.target));
    player.Settle();
    EXPECT_TRUE(player.Done(step)) << "the pet stays in the hand";
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, UsePlaces, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
