// A shelf of three other games, each with a close-up and a link to its store page.
#include "engine/notices.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/levels/menu/menu_room.h"
#include "game/levels/menu/rooms.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game::menu {
namespace {

// There is no store yet: this domain is reserved for examples.
constexpr char STORE[] = "https://store.example";
constexpr double MENU_BUTTON_X_NARROW = 950;
constexpr double MENU_BUTTON_X_WIDE = 1076;

struct Product {
  const char* key;
  bool has_editions;  // else one page serves every platform and edition
};
// The key builds every name a product needs here: the key "zw" gives the zone "zz_zw", the cover
// "obj_moregames_game_zw", the button "btn_moregames_button_zw" and the path of its page.
constexpr Product PRODUCTS[] = {{"zv", false}, {"zw", true}, {"zy", true}};

class MoreGames : public MenuRoom<> {
 public:
  explicit MoreGames(Level& level) : MenuRoom(level, "rm_moregames") {}

  void Init() override {
    for (const Product& product : PRODUCTS) InitProduct(product);
    for (const char* mark :
         {"obj_moregames_collectors_edition", "zz_zw_collectors_edition", "zz_zy_collectors_edition"}) {
      scene[mark].SetVisible(CollectorsEdition());
    }
    BindButton("spr_moregames_button_main_menu", [this] { level.room_switcher.GotoRoom("rm_menu"); });
    AddDecorations({"anm_moregames_front", "anm_moregames_back", "anm_moregames_rear"});
    Listen<engine::ScreenChangeNotice>([this](const auto&) { PlaceMenuButton(); });
    // The notice only tells of later changes of the screen, so the first placement is made by
    // hand.
    PlaceMenuButton();
  }

 private:
  // Ties a cover to its close-up and a button to its store page. The zone is defined before the
  // cover can be pressed, and the handlers keep their own copies of the zone's name and the
  // product, since both outlive this call.
  void InitProduct(const Product& product) {
    const std::string zone = Format("zz_{}", product.key);
    level.room_switcher.Define(zone);
    const Object cover = scene[Format("obj_moregames_game_{}", product.key)];
    level.cursor.ShowOnHover(cover, CURSOR_LOUPE);
    cover.OnPress([this, zone] { level.zoom_zones.GotoSubRoom(zone); });
    scene[Format("btn_moregames_button_{}", product.key)].OnPress(
        [this, product] { level.handheld.OpenLink(StoreLink(product)); });
  }

  // On a Mac, the collector's edition leads "zw" to the path zw/mac_ce, and the other edition to
  // zw/mac_se. Every device but a Mac gets "win". "zv" has no editions, so its path is just zv.
  std::string StoreLink(const Product& product) const {
    if (!product.has_editions) return Format("{}/{}", STORE, product.key);
    const bool mac = level.engine.facts.device == engine::Device::MAC;
    return Format("{}/{}/{}_{}", STORE, product.key, mac ? "mac" : "win", CollectorsEdition() ? "ce" : "se");
  }

  void PlaceMenuButton() {
    // Only an exact match with the wide width moves the button out to 1076; any other width gets
    // 950.
    const bool wide = level.engine.Width() == engine::WIDE_WIDTH;
    scene["btn_moregames_button_main_menu"].SetX(wide ? MENU_BUTTON_X_WIDE : MENU_BUTTON_X_NARROW);
  }
};

}  // namespace

std::unique_ptr<Room> MakeMoreGames(Level& level) { return std::make_unique<MoreGames>(level); }

}  // namespace game::menu
