/*
 * Turns a chapter's plan into a factory for its level module. When the module starts, it adds the
 * HUD, sets the menu rooms, installs the composite items and loads the level, in that order. Only
 * after a load that succeeds does it bring achievements, collections, tutorial, keys, pet and
 * music up to date.
 */
#include "game/story/chapter_level.h"

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_pet.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/achievements.h"
#include "game/rules/collections.h"
#include "game/rules/item_drops.h"
#include "game/rules/tutorial.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"

namespace game {

// Gives a new table at each call, so a chapter can change its own copy. Depths written here are
// the level's own and may differ from the widget table's, as with DIALOG_CHARACTER, 8 here and 26
// there.
HudTable StoryHud() {
  return {{
      {WidgetId::PAUSE, 10000000},
      {WidgetId::BTN_MENU, 12},
      {WidgetId::BTN_GUIDE, 13, true},
      {WidgetId::BTN_HINT, 12},
      {WidgetId::BTN_SKIP, 13},
      {WidgetId::BTN_INFO, 12},
      {WidgetId::BTN_RESET, 12},
      {WidgetId::INVENTORY, 12},
      {WidgetId::TASK_PANEL, 10},
      {WidgetId::EFFECTS, 11},
      {WidgetId::BTN_MAP, 14},
      {WidgetId::DIALOG_HO, 16},
      {WidgetId::BTN_LOCK},
      {WidgetId::LOCK},
      {WidgetId::FRAME_SUBROOM, 8},
      {WidgetId::POPUP},
      {WidgetId::BLACK_BAR_TEXT, 1500},
      {WidgetId::DIALOG},
      {WidgetId::DIALOG_VIDEO, 26},
      {WidgetId::DIALOG_CHARACTER, 8},
      {WidgetId::STRATEGY_GUIDE},
      {WidgetId::WINDOW},
      {WidgetId::TUTORIAL},
      {WidgetId::MAP, 26},
      {WidgetId::CHANGE_DIFFICULT, 0},
      {WidgetId::PANEL_NOTIFICATION},
      {WidgetId::DIALOG_HINT},
      {WidgetId::BUTTON_TASK, 1},
      {WidgetId::DIALOG_TASK, 20},
      {WidgetId::DIARY, 28},
      {WidgetId::PET, 11},
      {WidgetId::DEPLOY_INV, 10},
      {WidgetId::PUZZLE_HELP, 13},
      {WidgetId::MINI_HO, 14},
      {WidgetId::COLLECTIBLES2, 25, true},
      {WidgetId::COLLECTIBLES, 25, true},
      {WidgetId::ACHIEVEMENTS, 25, true},
      {WidgetId::MORPH, 25, true},
  }};
}

namespace {

class ChapterLevel : public LevelModule {
 public:
  ChapterLevel(Level& level, LevelPlan plan, CompositeItemsFactory composite_items)
      : LevelModule(level), plan_(std::move(plan)), composite_items_(std::move(composite_items)) {}

  void Start(const std::optional<std::string>& param) override {
    const bool collectors = level.engine.facts.collectors_edition;
    // A plan's HUD is taken whole or not at all: a single row is enough to keep StoryHud out, so a
    // chapter with differences has to supply the complete table.
    level.interface.WidgetsAdd(plan_.hud.rows.empty() ? StoryHud() : plan_.hud);
    // This replaces whatever list the plan came with.
    plan_.menu_moduls = {"rm_credits"};
    if (collectors)
      plan_.menu_moduls = {"rm_credits", "rm_collectibles2", "rm_collectibles", "rm_achievements"};

    // The factory may be empty, and calling an empty std::function throws, hence the test. The
    // items are handed over before LevelLoad runs.
    if (composite_items_) level.level_loader.SetCompositeItems(composite_items_(level));
    // When LevelLoad answers false, the catching up is skipped altogether.
    if (level.level_loader.LevelLoad(plan_, param)) CatchUp();
  }

 private:
  // These need the records that the load has made, and the handlers of the rooms.
  void CatchUp() {
    // The hard mode count below takes the game mode from the profile.
    level.game_mode_rules.UpdatePerformanceMode();
    level.achievements.CountHardMode(level.profile.GetGameMode());
    level.collections.Collectibles2Load();
    level.collections.SetCollectEventDone();
    level.collections.SetMorphEventDone();
    level.tutorial.TutorialSetParams();
    level.key_tasks.KeyUpdate();
    // The handler is kept for later uses of the pet and holds this module's pointer, so it must
    // not be called once the module is gone. Each use gets one outcome: UsePet is tried first, and
    // a refusal is looked for only when it fails.
    level.interface.PetFuncUse([this] {
      if (level.item_drops.UsePet()) return;
      // A place that wants the companion later says why not yet; anywhere else it has its own word.
      if (level.item_drops.RefusePet(Pet::GetUseObj())) return level.interface.PetRefused();
      level.interface.PetWrongUse();
    });
    // A scene or a puzzle that the game resumes in has begun its own music as it opened.
    const std::string& room = level.room_switcher.GetCurrent();
    if (!room.starts_with("ho_") && !room.starts_with("mg_")) level.audio.PlayMusEnv();
  }

  LevelPlan plan_;
  CompositeItemsFactory composite_items_;
};

}  // namespace

LevelFactory MakeChapter(LevelPlan plan, CompositeItemsFactory composite_items) {
  // The plan and the item factory are captured by value, as the caller's own may be gone when the
  // level is made. Each call copies them again, so the menu rooms that Start writes into its plan
  // do not leak into the next level made.
  return [=](Level& level) { return std::make_unique<ChapterLevel>(level, plan, composite_items); };
}

}  // namespace game
