// The level's screen furniture: the widget registry, the modal list, and a facade for each widget operation.
// A facade does nothing, or gives a default, in a level that has not added its widget, so the same room code
// runs in every level. Rooms, puzzles, the story patterns and the developer tools reach the widgets only
// through these operations, and so do the rules but for the talk, whose phrases drive their box; `Find` is
// for the interface's own widgets and for the tests' eyes.
#pragma once

#include <functional>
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

namespace game {

struct HoTask;
enum class ZoneFrame;
enum class PetKind;
enum class PetStyle;
enum class Season;

// The group in front of the HUD for what belongs to no widget: flying copies, effects, timers.
inline constexpr char INT_TOP[] = "int_top";

enum class Difficulty { CASUAL, HARD };
enum class TaskState { NEW_TASK, DONE_TASK, CURRENT_TASK };

class Interface : public Module {
 public:
  static constexpr double WIDGET_FADE_TIME = 0.6;

  using Module::Module;

  // ---- The registry: interface.cpp

  void Init();
  // Without a depth it gets that of the widget table or, if that has none, its number in the order of adding.
  // A widget that the level already has only takes the depth.
  void WidgetAdd(WidgetId id, std::optional<double> z = {});
  // The rows that the edition has, in their order.
  void WidgetsAdd(const HudTable& table);
  void WidgetRemove(WidgetId id);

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
  void WidgetSetInput(WidgetId id, bool on);
  void WidgetSetVisible(WidgetId id, bool visible, bool fade = false, double time = WIDGET_FADE_TIME);
  // Every widget at once. The pause overlay keeps its input.
  void InterfaceSetInput(bool on);
  void InterfaceSetVisible(bool visible, bool fade = false);
  // What a scene in the room hides: the hint and guide buttons, the bar, the pet and the map button, and with
  // `menu` the menu button too. A fade of 0 is at once.
  void ShowHud(double fade, bool menu = false);
  void HideHud(double fade, bool menu = false);

  // A modal widget is listed from the start of its show to the start of its hide.
  void AddIntToList(const std::string& name);
  void RemoveIntFromList();
  std::optional<std::string> GetIntShown() const;
  std::optional<std::string> HideInt();  // dismisses the top one, and names it

  // The word under which the project's configuration keeps the recharge times: "casual" or "adv".
  std::string GetGameModeDesc() const;
  double GetGlobalVector(const std::string& first, const std::string& last) const;  // their distance
  // Short for SizedFrame::Resize. The corner cells are the grid's own.
  void FrameGridSet(const std::string& grid_name, Vec2 size);

  // The glow is "spr_<the sender after its prefix>_focus" unless another is named.
  void ButtonMouseEnterAnim(const std::string& sender, const std::string& focus = {});
  void ButtonMouseLeaveAnim(const std::string& sender, const std::string& focus = {});
  void EnableHoZoom(const std::string& object, bool on, bool only_object = false);
  void EnableZoom(bool on);

  // The developer tools' hooks.
  // Each does nothing while there is no console: always in the player's build. The reset rebuilds it.
  void CheaterReset();
  void CheaterStep();
  void CheaterLock(bool locked);
  void CheaterUpdateRoom(const std::string& room);
  void CheaterUpdateSubroom(const std::string& zone);
  bool CheaterExecuting() const { return cheater_ && cheater_->ExecutingProgress(); }
  DeveloperConsole* Cheater() { return cheater_.get(); }

  // ---- The winter look of the HUD: freeze.cpp

  void SetFreeze(const std::string& room);

  // ---- Overlays: overlay_facades.cpp

  void BBTShow(const std::string& text);
  void BBTHide();
  const std::string& BBTShown() const;  // the remark's key, "" when the bar is empty
  void DialogShow(const std::string& text, Vec2 pos = engine::FIELD_CENTER);
  // A puzzle's rules: the same notice, under which the level stands still.
  void RulesShow(const std::string& text);
  void DialogHide();

  void ShowFrameSubroom(const std::string& zone, ZoneFrame frame);
  void ConstructFrameSubroom(Vec2 picture_size, std::optional<Vec2> button = {});
  void HideFrameSubroom();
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
  void PanelNotificationHide();

  bool LockOn() const;
  // Rooms lock through Locks, not through these.
  void LockShow();
  void LockHide();
  void CustomLockShow(const std::string& name);
  void CustomLockHide(const std::string& name);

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
  Names InventoryItems() const;  // in the order of their first add
  // Who hears of a drop of an item that no step of the level ever takes: it has still been put somewhere.
  void InventoryOnStrayDrop(std::function<void(const std::string& item)> heard) {
    stray_drop_ = std::move(heard);
  }
  void InventoryStrayDrop(const std::string& item) const {
    if (stray_drop_) stray_drop_(item);
  }

  void TaskPanelShow(std::vector<HoTask> tasks);
  void TaskPanelHide();
  void TaskPanelTaskComplete(const std::string& ho_name, const std::string& task, const std::string& object,
                             bool no_anim = false);
  std::string TaskPanelGetTaskId(const std::string& ho_name, const std::string& task) const;
  void TaskPanelHoHintShow();
  std::vector<HintTarget> TaskPanelGetHoHint();  // empty when there is nothing to point at
  void TaskPanelTaskUnmark(const std::string& ho_name, const std::string& task);
  void TaskPanelTaskMark(const std::string& ho_name, const std::string& task);
  void TaskPanelShowTitle();
  void TaskPanelHideTitle();
  void TaskPanelShowTextPanel(const std::string& ho_name);
  void TaskPanelHideTextPanel(const std::string& ho_name);
  std::vector<HoTask> TaskPanelUnfoundTasks() const;  // with the counts that remain
  void TaskPanelChime(bool on);                       // at each find

  // Recharge times are the share, 0 to 1, of a full recharge that is still to run.
  void ButtonHintShow();
  void ButtonHintHide();
  void ButtonHintReload(double reload_time);
  double ButtonHintGetTime() const;
  void ButtonHintPhrase(const std::string& id);
  void ButtonHintPress();        // charged at once, and pressed
  void ButtonHintStartReload();  // its recharge's picture starts over
  void ButtonSkipShow();
  void ButtonSkipHide();
  void ButtonSkipReload(double reload_time, double multiplier = 1);
  double ButtonSkipGetTime() const;
  void ButtonSkipStartReload();
  void ButtonSkipPhrase(const std::string& id);
  void ButtonInfoShow();
  void ButtonInfoHide();
  // The rules and reset buttons at their usual places: at once, or when they have next slid out.
  void ButtonInfoDefaultPlaces();
  void ButtonInfoDefaultPlacesLater();
  void ButtonResetShow();
  void ButtonResetHide();
  void ButtonTaskUpdate(bool active, const std::string& task);
  void ChangeDifficultUpdateGameMode(Difficulty mode);

  std::string GetCurrentInv() const;  // "deploy_inv_torch" while that close-up is fully open, else ""
  void DeployInvShow(const std::string& item);
  void DeployInvHide();
  const std::string& DeployInvShownName() const;  // also while it fades in or out; "" when none
  bool DeployInvOnScreen() const;                 // between its fades
  // Runs at each opening of the item's close-up, before it shows: "aeronautsign".
  void DeployInvOnPreOpen(const std::string& item, Callback pre_open);
  std::string GetCurrentComplexInv() const;  // likewise
  void ComplexInvShow(const std::string& object);
  void ComplexInvHide();

  void PuzzleHelpShow(const std::string& text, Vec2 pos = engine::FIELD_CENTER);
  void PuzzleHelpHide();
  void PuzzleHelpReload(double time_remain);
  double PuzzleHelpGetTime() const;

  void PetFuncUse(Callback func_use);
  void PetAdd(PetKind pet, PetStyle style);
  void PetSetStyle(PetKind pet, PetStyle style);
  void PetInput(bool on);
  // Flies off to its place, and `done` runs once it is there; at once without a pet.
  void PetFly(Callback done);
  void PetDoNotDrop();
  void PetReturn();
  void PetWrongUse();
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
  void DialogVideoSubtitleShow(const std::string& text);
  void DialogVideoSubtitleHide();
  void DialogCharacterShow(const std::string& object);
  void DialogCharacterHide();
  void DialogCharacterSkip();  // as its skip does
  void DialogHintShow(const std::string& room);
  void DialogHintHide();
  // Hides the dialog instead when it is shown; `func_end` is then dropped.
  void DialogTaskShow(const std::string& task, TaskState state, Callback func_end = {});
  void DialogTaskHide();
  void StrategyGuideShow(std::optional<int> page = {});
  void MapShow();
  void MapVisitRoom(const std::string& room);
  void MapLockRoom(const std::string& room, bool lock);
  void MapActiveTaskRoom(const std::string& room, bool active);
  void MapActiveCollectRoom(const std::string& room, bool active);
  void MapUpdateTime(Season season);  // of the player's screen
  void MapUpdateBack(Season season);
  void DiaryShow();
  void DiaryHide();
  void ShowAchievements(const std::string& name);
  // The banners that slide out with a find.
  void CoinBannerShow();
  void CoinBannerHide();
  void CollectibleBannerShow(const std::string& key);  // "<chapter>_<n>"
  void CollectibleBannerHide();
  void MorphBannerShow(int caught);

 private:
  std::map<WidgetId, std::unique_ptr<Widget>> widgets_;
  int widgets_added_ = 0;
  Names modal_list_;
  int finds_left_ = 0;  // in the shown hidden-object scene
  std::unique_ptr<DeveloperConsole> cheater_;
  std::function<void(const std::string& item)> stray_drop_;
};

}  // namespace game
