// Chapter 3's composite items (the element amulet, the keeper emblem and its scroll, the staff and the
// spyglass) and its counted sphere amulet.
#pragma once

#include <memory>

#include "game/kernel/room.h"
#include "game/story/step_shapes.h"

namespace game::level3 {

// The waterfall's three sphere-amulet pieces, shown by the number carried rather than by which was found.
extern const CountedItem SPHERE_AMULET;

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level);

}  // namespace game::level3
