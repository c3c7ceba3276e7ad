/*
 * Swings one zoom zone between two faces and bends hints to the face that shows. side_ is the
 * shared state: Show alone changes it, along with the visible group, its input and the zone's
 * picture, while Turn, Open and the hint lookups go by it. Init binds the arrows to Turn; AddSteps
 * leaves lookups that read side_ only when a hint is asked for.
 */
#include "game/levels/level1/two_sided_pole.h"

#include "game/kernel/zoom_zones.h"
#include "game/rules/hints.h"
#include "game/rules/remarks.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"

namespace game::level1 {
namespace {

using enum PoleSide;

constexpr char ZONE[] = "zz_pole";
constexpr Vec2 ZONE_POS{512, 350};
constexpr double HALF_TURN_TIME = 0.15;

struct SideNames {
  std::string word;
  std::string loose_item;  // lies there for the taking
  std::string arrow;       // the one that the hint shows from here
};

SideNames NamesOf(PoleSide side) {
  return side == TIME ? SideNames{"time", "roadsignpart1", "obj_pole_change_2"}
                      : SideNames{"elements", "pennantpiece1", "obj_pole_change_1"};
}

PoleSide Opposite(PoleSide side) { return side == TIME ? ELEMENTS : TIME; }

}  // namespace

void TwoSidedPole::Init() {
  for (const int n : {1, 2}) {
    const Object light = scene[Format("spr_pole_arrow_{}_light", n)];
    const auto enter = [this, light] {
      level.cursor.Show(CURSOR_HAND);
      HoverGlow::FadeIn(light);
    };
    const auto leave = [this, light] {
      level.cursor.Show(CURSOR_DEFAULT);
      HoverGlow::FadeOut(light);
    };
    scene[Format("obj_pole_change_{}", n)].OnPress([this] { Turn(); }).OnHover(enter, leave);
  }
}

void TwoSidedPole::AddSteps(PoleSide side, const Names& steps) {
  for (const auto& step : steps) {
    level.hints.Edit(step).lookup = [this, side, step](HintRecord& hint) {
      if (!Shows(side)) LeadRound(step, hint);
    };
  }
}

// Before turning for the far side's loose item, the player is shown the one that lies in front of them.
void TwoSidedPole::LeadRound(const std::string& step, HintRecord& hint) const {
  const SideNames near = NamesOf(side_);
  // With TIME in front, the step get_pennantpiece1 points at spr_pole_roadsignpart1 until
  // get_roadsignpart1 is done. After that, and for other steps of the far side, the hint becomes a
  // click on obj_pole_change_2.
  if (step == "get_" + NamesOf(Opposite(side_)).loose_item && !Done("get_" + near.loose_item)) {
    hint.get_obj = "spr_pole_" + near.loose_item;
    return;
  }
  hint.type = HintType::CLICK;
  hint.use_place = near.arrow;
  hint.get_obj.clear();
  hint.inv_obj.clear();
}

void TwoSidedPole::Open(std::optional<PoleSide> side) {
  if (side) {
    Show(*side);
    Reveal({"obj_tower_" + NamesOf(*side).word});
    Hide({"obj_tower_" + NamesOf(Opposite(*side)).word});
  }
  // The story overrules even the side asked for. get_magicsign2 is tested first, so it decides
  // when both steps are done.
  if (Done("get_magicsign2")) {
    Show(TIME);
  } else if (Done("use_timeamulet")) {
    Show(ELEMENTS);
  }
  level.zoom_zones.GotoSubRoom(ZONE, {.end = ZONE_POS});
}

// What was said of the side that turns away goes with it.
void TwoSidedPole::Turn() {
  const auto widens = [this](double from, double to) {
    return Animates(ZONE, Track::SCALE_X, {{0, LINEAR, from}, {HALF_TURN_TIME, LINEAR, to}});
  };
  level.remarks.Outlive(false);
  // The sides change at zero width, where the switch of picture is not seen.
  Locked(InOrder({widens(1, 0), Does([this] { Show(Opposite(side_)); }), widens(0, 1)}));
}

void TwoSidedPole::Show(PoleSide side) {
  // side_ still names the old side here, so hiding must come before the assignment.
  scene["obj_pole_" + NamesOf(side_).word].SetVisible(false).SetInput(false);
  side_ = side;
  const std::string word = NamesOf(side).word;
  scene["obj_pole_" + word].SetVisible(true).SetInput(true);
  scene[ZONE].SetRes(scene[Format("spr_pole_{}_back", word)]->res);
}

}  // namespace game::level1
