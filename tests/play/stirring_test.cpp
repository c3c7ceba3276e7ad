// What moves by itself in a room or a zone, as a raven on a branch, a butterfly or a pot's steam, answers a
// press: with a word of its own, or by what lies under it, as the zone that it stands in; never with nothing.
// Every chapter, in each view as the story reaches it, in both widths. A puzzle's or a
// hidden-object scene's pieces are their own affair, and a glow is light, not a thing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/scene.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char IDLE[] = "idle";    // the sequence of what moves by itself
constexpr char GLOW[] = "/light";  // a glow's picture

// Whether a crop leaves anything of the object to see, as a flower that shows only through a lens does not
// until the lens is over it.
bool CropShowsIt(const Value& object) {
  const Value crop = object.Get("crop");
  if (crop.IsNull()) return true;
  const auto box = crop.Items();
  const auto at = [&](int i) { return box[i].Number().value_or(0); };
  const double half_w = object.Get("draw_width").Number().value_or(0) / 2;
  const double half_h = object.Get("draw_height").Number().value_or(0) / 2;
  return at(0) < half_w && at(0) + at(2) > -half_w && at(1) < half_h && at(1) + at(3) > -half_h;
}

// The things drawn in the view, visible, that move by themselves; of a group that moves, what it holds.
void Moving(Player& player, const std::string& name, Names& found) {
  const Value object = player.Drive().Object(name);
  if (object.IsNull() || !object.Get("visible").IsSet() || object.Get("alpha").Number() == 0) return;
  if (object.Get("sequence").Text() == IDLE && object.Get("playing").IsSet() &&
      object.Get("draw_width").Number() > 0 && CropShowsIt(object) &&
      object.Get("res").Text().value_or("").find(GLOW) == std::string::npos)
    found.push_back(name);
  for (const Value& child : object.Get("children").Items()) Moving(player, *child.Text(), found);
}

// Whether a press there lands in the view, not on the HUD or beyond the field.
bool InView(Player& player, Vec2 at) {
  // What lies beyond the field is not on every screen.
  if (at.x < 0 || at.x > engine::FIELD_SIZE.x || at.y < 0 || at.y > engine::FIELD_SIZE.y) return false;
  engine::Scene& scene = player.Drive().GetEngine().scene;
  for (std::string up = scene.Pick(at); !up.empty(); up = scene[up].Parent()) {
    if (up == engine::INTERFACE_LAYER) return false;
  }
  return true;
}

class Stirring : public testing::TestWithParam<ChapterInWidth> {};

TEST_P(Stirring, WhatMovesByItselfAnswersAPress) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  std::set<std::string> pressed;
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    Approach(player, step);
    if (!player.Locked() && !player.Sees("obj_int_dialog_character") && !ItemCloseUpOpen(player)) {
      const Names zones = player.Zones();
      const std::string view = zones.empty() ? player.Room() : zones.back();
      Names moving;
      if (view.starts_with("rm_") || view.starts_with("zz_")) Moving(player, view, moving);
      for (const std::string& name : moving) {
        const Vec2 at = player.Center(name);
        // What lies over it may be what the next step presses, as the first press on a room that starts its
        // film: that press is the step's, and the thing is asked once it is done.
        if (step.starts_with("see_") &&
            player.Drive().GetEngine().scene.Pick(at) == HintOf(player, step).target)
          continue;
        if (!pressed.insert(view + " " + name).second || !InView(player, at)) continue;
        const std::size_t done = DoneStepCount(player);
        const std::string under = player.Drive().GetEngine().scene.Pick(at);
        const std::string said = Answer(player, [&] { player.ClickAt(at); });
        const bool did = DoneStepCount(player) != done || player.Zones() != zones ||
                         (zones.empty() && player.Room() != view);
        EXPECT_TRUE(did || !said.empty())
            << name << " moves in " << view << " and a press on it, which reaches "
            << (under.empty() ? "the room" : under) << ", says nothing";
        if (player.Zones() != zones || player.Locked()) break;  // the view has changed under the rest
      }
    }
    DoStep(player, step);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Stirring, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
