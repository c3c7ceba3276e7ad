// Chapter 2's composite items (the axe, the stick and the secret sign) and its counted plummets.
#pragma once

#include <memory>

#include "game/kernel/room.h"
#include "game/story/step_shapes.h"

namespace game::level2 {

// The house's three plummets, shown by the number carried rather than by which was found.
extern const CountedItem PLUMMETS;

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level);

}  // namespace game::level2
