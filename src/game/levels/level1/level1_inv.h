// Chapter 1's composite items, and its counted item.
#pragma once

#include <memory>

#include "game/kernel/room.h"
#include "game/story/step_shapes.h"

namespace game::level1 {

extern const CountedItem DRAGON_SYMBOLS;

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level);

}  // namespace game::level1
