/*
 * Builds the table of tutorial pages: the place of each box, its arrows, and whether it outlasts a
 * "no". Tutorial::TutorialShow fetches the table and looks up a page by its enum value, so a page
 * without a row here does not show.
 */
#include "game/rules/tutorial_pages.h"

namespace game {

std::vector<TutorialPageRecord> TutorialPages(const std::string& griffin) {
  using enum TutorialPage;
  // Names the fourth field of a row; rows that leave it out keep the default, false.
  constexpr bool NOSKIP = true;
  // Angles are in radians: a quarter turn is 1.57 and a half turn 3.14, so the -LEFT of COINS
  // points right.
  constexpr double UP = 0;
  constexpr double LEFT = 1.57;
  constexpr double DOWN = 3.14;
  // These two arrows are shared, each by two pages: USE_PET and PET, SKIP_AND_RESET and
  // SKIP_BUTTON.
  const TutorialArrow at_griffin{{45, -100}, 2.6, griffin};
  const TutorialArrow at_skip{{0, -100}, DOWN, "obj_int_button_skip_impl"};

  // A page stands beside what it describes and never over it, below the remark bar, and with its 450 units
  // inside the narrow screen.
  return {
      {WELCOME, {512, 200}, {}, NOSKIP},
      {PICK_UP, {512, 150}, {{{750, 450}, DOWN}}},
      {ZOOM_ZONE, {270, 150}, {{{950, 200}, DOWN}}},
      {IN_ZOOM_ZONE, {240, 440}, {{{-80, 0}, -1.4, "spr_roadsign_dragonsymbol1"}}},
      {COMPOSITE_ITEM, {512, 200}, {{{0, -50}, DOWN, "inv_torch"}}},
      {COMBINE, {250, 150}, {{{0, -50}, DOWN, "inv_flint"}, {{90, -130}, DOWN, "obj_torch_use_flint"}}},
      {HO_GATE, {512, 150}, {{{150, 420}, DOWN}}},
      {HO_SCENE, {512, 410}, {}},
      {HO_LIST, {512, 410}, {{{512, 625}, DOWN}}},
      {INFO_BUTTON, {300, 600}, {{{150, 0}, 1.47, "obj_int_button_info_impl"}}},
      {SKIP_AND_RESET, {512, 590}, {at_skip, {{150, 0}, LEFT, "obj_int_button_reset_impl"}}, NOSKIP},
      {USE_PET, {512, 430}, {at_griffin, {{50, -50}, 2.3, "obj_tree_use_pet1"}}, NOSKIP},
      {PUZZLE_HELP, {790, 150}, {{{0, 50}, UP, "obj_superpuzzle1_hint"}}},
      {SKIP_BUTTON, {512, 150}, {at_skip}},
      {COLLECTIBLES, {512, 150}, {{{0, 150}, UP, "spr_int_button_collectibles_back"}}},
      {COINS, {512, 150}, {{{-190, 0}, -LEFT, "spr_int_button_collectibles2_back"}}},
      {TWO_SIDED_ZONE,
       {245, 150},
       {{{0, -80}, DOWN, "obj_pole_change_1"}, {{0, -80}, DOWN, "obj_pole_change_2"}},
       NOSKIP},
      {PET, {512, 150}, {at_griffin}, NOSKIP},
      {MAP, {512, 150}, {{{0, -72}, DOWN, "obj_int_button_map_button"}}},
  };
}

}  // namespace game
