/*
 * Fills the story window from the profile each time it opens, and turns its presses into a start,
 * a continuation or a reset. Show and Prepare share Open, so the window made ready early is built
 * by the same steps as the one shown. Play and Restart both make their story the current one
 * before anything else acts on it. A reset takes two steps: the press remembers the story and
 * asks, and the wipe waits for ResetConfirmed.
 */
#include "game/interface/dialogs/play_choice_dialog.h"

#include "engine/layouts.h"
#include "game/interface/dialogs/game_mode_dialog.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/services/cursor.h"

namespace game {
namespace {

constexpr double PANEL_OFFSET = 222;  // of each panel from the centre, when there are two
constexpr double UNAVAILABLE_ALPHA = 0.35;

}  // namespace

void PlayChoiceDialog::Show() {
  DialogWindowShow([this] { Open(); });
}

void PlayChoiceDialog::Prepare() {
  Open();
  level.engine.layouts.Expect(Window());
}

void PlayChoiceDialog::Open() {
  // The bonus panel needs both the collector's edition and a won main story. With both, the panels
  // stand at -222 and 222; otherwise the main one is alone at 0 and the other is disabled.
  const bool bonus =
      level.engine.facts.collectors_edition && level.profile.GetChapter(ProgressType::STD).gamewin;
  PlacePanel(ProgressType::STD, bonus ? -PANEL_OFFSET : 0, true);
  PlacePanel(ProgressType::EXT, bonus ? PANEL_OFFSET : 0, bonus);
  FillPanel(ProgressType::STD);
  FillPanel(ProgressType::EXT);
}

void PlayChoiceDialog::PlacePanel(ProgressType story, double x, bool shown) const {
  Part("spr", ToString(story)).SetX(x).SetEnabled(shown);
  Part("obj", Format("{}_buttons", ToString(story))).SetX(x).SetEnabled(shown);
}

void PlayChoiceDialog::FillPanel(ProgressType story) const {
  const std::string_view word = ToString(story);
  const Chapter state = level.profile.GetChapter(story);
  // One flag drives the play text and the reset button together: a story not yet started offers
  // "play", and its reset is dimmed to 0.35 and takes no press.
  Part("txt", Format("{}_button_play", word))
      .SetText(state.gamestart ? "str_dialog_playchoice_continue" : "str_dialog_playchoice_play");
  Part("spr", Format("{}_button_reset", word))
      .SetInput(state.gamestart)
      .SetAlpha(state.gamestart ? 1 : UNAVAILABLE_ALPHA);

  // Only a room of the game goes into a path, whatever the profile holds.
  const bool in_room =
      state.gamestart && state.currentroom && level.game.GetCatalogue().rooms.contains(*state.currentroom);
  Part("spr", Format("{}_miniback", word))
      .SetRes(in_room ? Format("assets/levels/{}/{}/miniback", state.chapter, *state.currentroom)
                      : Format("assets/levels/common/playchoice/playchoice_{}_miniback", word));
}

void PlayChoiceDialog::ButtonMouseDown(const std::string& button, const std::string& param) {
  // Any word but "ext" counts as the main story.
  const ProgressType story = param == "ext" ? ProgressType::EXT : ProgressType::STD;
  if (button == "play") {
    Play(story);
  } else if (button == "reset") {
    resetprogress_ = story;
    level.system_dialogs.common.Show("reset");
  } else {
    Close();
  }
}

void PlayChoiceDialog::Play(ProgressType story) {
  const Chapter state = level.profile.GetChapter(story);
  // A story that is won and not begun again has nothing to continue, so its "finish" box opens
  // over this window, and the current progress stays as it was.
  if (state.gamewin && !state.gamestart)
    return level.system_dialogs.common.Show(Format("finish{}", ToString(story)));
  Close();
  // StartCurrentStory is not told which story to run, so the choice has to be in the profile
  // before that call.
  level.profile.SetCurrentProgress(story);
  level.cursor.Show(CURSOR_DEFAULT);
  level.menu_operations.StartCurrentStory();
}

void PlayChoiceDialog::Restart(ProgressType story) {
  level.profile.SetCurrentProgress(story);
  level.profile.ProgressReset(story, true);
  // The wipe is saved before the mode is asked for, so it does not depend on the answer. This
  // window is not closed here, hence the refill of its panel.
  level.profile.Save();
  FillPanel(story);
  level.system_dialogs.gamemode.Show(GameModeDialog::Row::NEWGAME);
}

}  // namespace game
