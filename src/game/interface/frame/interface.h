// The level's screen furniture: the widget registry, the modal list, and a facade for each widget operation.
// A facade does nothing, or gives a default, in a level that has not added its widget, so the same room code
// runs in every level. Rooms, puzzles, the story patterns and the developer tools reach the widgets only
// through these operations, and so do the rules but for the talk, whose phrases drive their box; `Find` is
// for the interface's own widgets and for the tests' eyes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/frame/hud_table.h"
#include "game/interface/frame/tutorial_arrow.h"
#include "game/interface/frame/widget.h"
#include "game/interface/frame/widget_id.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/developer_console.h"
#include "game/kernel/object_names.h"

namespace game {

struct HoTask;
using HoTasks = std::vector<HoTask>;
enum class PetKind;
enum class PetStyle;
enum class Season;

enum class Difficulty { CASUAL, HARD };
enum class TaskState { NEW_TASK, DONE_TASK, CURRENT_TASK };
enum class Recharger { HINT, SKIP, PUZZLE_HELP };
enum class MapMark { LOCKED, TASK, COIN };  // held shut; a step to do there; a coin left there
enum class MapPart { SCREEN, HANDS };
enum class BannerUse { ACHIEVEMENT, COLLECTIBLE, COIN, MORPH };

class Interface : public Module {
 public:
  static constexpr double WIDGET_FADE_TIME = 0.6;

  using Module::Module;
  ~Interface() override;

  // ---- The registry: interface.cpp

  void Init();
  // Without a depth it gets that of the widget table or, if that has none, its number in the order of adding.
  // A widget that the level already has only takes the depth.
  void WidgetAdd(WidgetId id, std::optional<double> z = {});
  // The rows that the edition has, in their order.
  void WidgetsAdd(const HudTable& table);

  // Null when the level has not added it.
  Widget* Find(WidgetId id) const;
  template <typename T>
  T* Find() const {
    for (const auto& [id, widget] : widgets_) {
      if (auto* found = dynamic_cast<T*>(widget.get())) return found;
    }
    return nullptr;
  }

  Object WidgetRoot(WidgetId id) const;  // a missing object when the level has not added it
  void SetWidgetInput(WidgetId id, bool on);
  // A widget fades over `fade` seconds, or comes and goes at once.
  void ShowWidget(WidgetId id, bool shown, double fade = 0);
  // Every widget at once. The pause overlay keeps its input.
  void SetHudInput(bool on);
  void ShowWholeHud(bool visible, bool fade = false);
  // What a scene in the room hides: the hint and guide buttons, the bar, the pet and the map button, and with
  // `menu` the menu button too. A fade of 0 is at once.
  void ShowHud(bool shown, double fade, bool menu = false);
  // What a film over the whole screen hides: those of the same widgets that are in sight, which it names
  // for `ShowHudAgain` to bring back as they were.
  std::vector<WidgetId> HideHudInSight(double fade);
  void ShowHudAgain(const std::vector<WidgetId>& hidden, double fade);

  // A modal widget is listed from the start of its show to the start of its hide.
  void OpenModal(const std::string& name);
  void CloseModal();
  std::optional<std::string> TopModal() const;
  std::optional<std::string> DismissTopModal();  // dismisses the top one, and names it

  // Short for SizedFrame::Resize. The corner cells are the grid's own.
  void FrameGridSet(const std::string& grid_name, Vec2 size);

  // The developer tools' hooks.
  // Each does nothing while there is no console: always in the player's build. The reset rebuilds it.
  void CheaterReset();
  bool CheaterExecuting() const { return cheater_ && cheater_->ExecutingProgress(); }
  DeveloperConsole* Cheater() { return cheater_.get(); }

  // ---- The winter look of the HUD: freeze.cpp

  void SetFreeze(const std::string& room);

  // ---- Overlays: overlay_facades.cpp

  void ShowRemark(const std::string& text, const std::string& line = {});  // `line`: shown in its place
  void HideRemark();
  const std::string& ShownRemark() const;  // the remark's key, "" when the bar is empty
  void DialogShow(const std::string& text, Vec2 pos = engine::FIELD_CENTER);
  // A puzzle's rules: the same notice, under which the level stands still.
  void RulesShow(const std::string& text);
  void DialogHide();

  void BlockSubroomClose(bool block);

  // `func` runs at once, to fill the window.
  void WindowShow(const std::string& window, Callback func = {}, Vec2 pos_beg = engine::FIELD_CENTER,
                  Vec2 pos_end = engine::FIELD_CENTER);
  void WindowHide(const std::string& window);
  // The top window goes, or else the top panel, as the back key takes them; false when none was open.
  bool WindowCloseTop();

  void PopupShow(const std::string& text, const Names& params = {});
  void PopupHide();

  void TutorialShow(const std::string& text, bool block_input = false, Vec2 pos = engine::FIELD_CENTER,
                    const TutorialArrows& arrows = {}, bool force = false);
  void TutorialHide(bool force = false);
  void TutorialOfferNo(bool offered);  // the tip's button that turns the rest of the tips down

  void PanelNotificationShow(const std::string& type, const std::string& text);

  bool LockOn() const;  // the main lock or a named one; rooms lock through Locks

  // ---- The play HUD: hud_facades.cpp

  void InventoryShowObject(const std::string& item);
  void InventoryOpen();
  void InventoryClose();
  void InventoryAutoHideSet(bool autohide, bool force = false);
  bool InventoryAutoHideGet() const;
  void InventoryAutoHideLoad();
  // `object` flies into the bar, as the picture `res` if one is given. `func_end` runs when it has arrived.
  void InventoryItemAdd(const std::string& item, const std::string& object = {}, const std::string& res = {},
                        Callback func_end = {});
  void InventoryItemRemove(const std::string& item);
  void InventoryPutBack(const std::string& item);  // from the hand, used nowhere
  // What `item` became flies in as `object` and takes its slot.
  void InventoryItemReplace(const std::string& item, const std::string& by, const std::string& object);
  Names InventoryItems() const;  // in the order of their first add

  // The task list of the shown hidden-object scene, by task ids "tsk_<scene>_<task>". HoFrame shows it.
  void ShowTasks(const HoTasks& tasks);
  void HideTasks();
  void TickTask(const std::string& task_id, const std::string& object, bool no_anim = false);
  void UnmarkTask(const std::string& task_id);
  void PointAtTask();                         // the hint's sparkle on what is left
  std::vector<HintTarget> TaskHintTargets();  // empty when there is nothing to point at
  void ShowTaskTitle(bool shown);
  // A scene's own picture panel in place of the lines.
  void ShowTaskPicture(const std::string& scene_word, bool shown);
  HoTasks UnfoundTasks() const;  // with the counts that remain
  void ChimeAtFinds(bool on);

  // The share, 0 to 1, of a full recharge that is still to run.
  void Recharge(Recharger aid, double share);
  void Discharge(Recharger aid);  // it has been used, and recharges from empty
  double RechargeLeft(Recharger aid) const;
  // A mini-game's skip, reset and rules in place of the hint button, or the hint button back.
  void ShowPuzzleButtons(bool shown);
  // The rules and reset buttons that are still sliding out of a room that has gone, away at once.
  void PutAwayPuzzleButtons();
  // The rules and reset buttons at their usual places: at once, or when they have next slid out.
  void PlacePuzzleButtons(bool at_next_slide);

  std::string GetCurrentInv() const;  // "deploy_inv_torch" while that close-up is fully open, else ""
  void DeployInvShow(const std::string& item);
  void DeployInvHide();
  const std::string& DeployInvShownName() const;  // also while it fades in or out; "" when none
  // Runs at each opening of the item's close-up, before it shows: "aeronautsign".
  void DeployInvOnPreOpen(const std::string& item, Callback pre_open);
  std::string GetCurrentComplexInv() const;  // likewise
  void ComplexInvShow(const std::string& object);
  void ComplexInvHide();

  void PuzzleHelpShow(const std::string& text, Vec2 pos = engine::FIELD_CENTER);
  void PuzzleHelpHide();

  void PetFuncUse(Callback func_use);
  // The companion takes its perch on the bar, or keeps it, in the look of its state; once it is free it also
  // takes presses and drops.
  void ShowPet(PetKind pet, PetStyle style);
  // Flies off to its place, and `done` runs once it is there; at once without a pet.
  void PetFly(Callback done);
  void KeepPetOnHand();
  void PetReturn();
  void PetWrongUse();
  void PetRefused();  // the place it was brought to has said why not yet
  void PetSignal();
  std::string PetGetHintObj(const std::string& pet) const;  // "" without a pet panel

  // ---- Story panels: panel_facades.cpp

  void DialogHoShow();
  bool DialogHoPress();  // as its button does, when it is shown; false when it is not
  // The skip button shows after `skip_time`. A `frame_count` makes `object` a series of pictures.
  void DialogVideoShow(const std::string& object, bool block_input = false, Callback skip_func = {},
                       double skip_time = 0, int frame_count = 0);
  void DialogVideoHide();
  void DialogVideoSkip();  // as its skip button does
  bool DialogVideoActive() const;
  // Runs `then` once the film that is up has gone, or at once without one.
  void AfterDialogVideo(Callback then);
  void DialogVideoSubtitleShow(const std::string& text);
  void DialogVideoSubtitleHide();
  void DialogHintShow(const std::string& room);
  void DialogHintHide();
  // Hides the dialog instead when it is shown; `func_end` is then dropped.
  void DialogTaskShow(const std::string& task, TaskState state, Callback func_end = {});
  void StrategyGuideShow(std::optional<int> page = {});
  // A room is named without its prefix: "grove".
  void ShowMap();
  void VisitOnMap(const std::string& room);  // also the player's place
  void MarkOnMap(const std::string& room, MapMark mark, bool on);
  // The player's screen in its season, or the hands that hold the map.
  void SeasonOnMap(MapPart part, Season season);
  void DiaryShow();
  // The banners that slide out with an achievement or a find.
  void AnnounceAchievement(const std::string& icon, const std::string& title);
  void AnnounceCollectible(const std::string& key);  // "<chapter>_<n>"
  void AnnounceCount(BannerUse use, int count);      // the coins found, or the changelings caught
  void WithdrawBanner(BannerUse use);

  // The bar opened to show what a tip points at, and closes with the tip's answer, unless a hint has
  // pointed into it meanwhile.
  bool tip_opened_bar = false;

 private:
  bool PressAnswersFullHand() const;

  std::map<WidgetId, std::unique_ptr<Widget>> widgets_;
  int widgets_added_ = 0;
  Names modal_list_;
  std::unique_ptr<DeveloperConsole> cheater_;
};

}  // namespace game
