// Chapter 1's composite items, and its counted item.
#pragma once

#include <memory>

#include "game/levels/common/story/step_shapes.h"
#include "game/shared/room.h"

namespace game::level1 {

extern const CountedItem DRAGON_SYMBOLS;

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level);

}  // namespace game::level1
