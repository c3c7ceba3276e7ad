#include "game/levels/levelext/levelext_inv.h"

#include "game/story/composite_items.h"

namespace game::levelext {
namespace {

// For now it holds the chapter's inventory items alone; the close-ups come with their parts.
class LevelExtInv : public CompositeItems {
 public:
  explicit LevelExtInv(Level& level) : CompositeItems(level, "levelext") {}

 private:
  void InitItems() override {}
};

}  // namespace

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level) {
  return std::make_unique<LevelExtInv>(level);
}

}  // namespace game::levelext
