// The bonus chapter's composite items, and the inventory items of the whole chapter.
#pragma once

#include <memory>

#include "game/kernel/room.h"

namespace game::levelext {

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level);

}  // namespace game::levelext
