/*
 * Registers the front end's rooms and the level that holds them. AddMenu keeps the room names that
 * AddRooms returns, and the level's factory picks from them for each MenuLevel it makes.
 * MenuLevel::Start then adds the widgets and loads those rooms.
 */
#include "game/levels/menu/menu.h"
#include "game/services/game_mode_rules.h"

#include "game/interface/frame/interface.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/kernel.h"
#include "game/levels/menu/rooms.h"

namespace game {
namespace {

class MenuLevel : public LevelModule {
 public:
  MenuLevel(Level& level, Names rooms) : LevelModule(level), rooms_(std::move(rooms)) {}

  void Start(const std::optional<std::string>& param) override {
    using enum WidgetId;
    level.interface.WidgetAdd(WINDOW);
    level.interface.WidgetAdd(PAUSE, 666);
    for (const WidgetId id : {DIALOG_VIDEO, EFFECTS, STRATEGY_GUIDE, POPUP, LOCK})
      level.interface.WidgetAdd(id);
    level.interface.WidgetAdd(FRAME_SUBROOM, 8);
    level.menu_operations.MenuLoad(param, rooms_);
    level.game_mode_rules.UpdatePerformanceMode();
    level.kernel.ProjectSet(level.menu_operations.MenuGetFirstPlay());
    level.interface.CheaterReset();
  }

 private:
  Names rooms_;
};

}  // namespace

void AddMenu(Catalogue& catalogue) {
  using namespace menu;

  const Names standard = catalogue.AddRooms({
      {"rm_intro", MakeIntro},
      {"rm_obb", MakeObb},
      {"rm_menu", MakeMainMenu},
      {"rm_moregames", MakeMoreGames},
      {"rm_credits", MakeCredits},
      {"rm_sequel", MakeSequel},
  });

  // These are registered in either edition; the edition decides only whether the menu level is
  // given their names.
  const Names collectors = catalogue.AddRooms({
      {"rm_extra", MakeExtra},
      {"rm_achievements", MakeAchievements},
      {"rm_collectibles2", MakeCollectibles2},
      {"rm_collectibles", MakeCollectibles},
      {"rm_mysteryroom", MakeMysteryRoom},
  });

  // The lists are captured by value, because AddMenu has returned by the time a level is made.
  // Each call extends its own copy, so the captured lists stay unchanged. The edition is asked for
  // here because it is reached through the level.
  catalogue.levels[MENU_LEVEL] = [standard, collectors](Level& level) {
    Names rooms = standard;
    if (level.engine.facts.collectors_edition)
      rooms.insert(rooms.end(), collectors.begin(), collectors.end());
    return std::make_unique<MenuLevel>(level, std::move(rooms));
  };
}

}  // namespace game
