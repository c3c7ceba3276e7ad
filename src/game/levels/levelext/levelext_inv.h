// The bonus chapter's composite items (the crossbow, the blunt knife, the knowledge amulet, the fishing rod,
// the axe, the bag, the cursed king's attribute and the mace) and the miracle magnifier's loupe.
#pragma once

#include <memory>

#include "game/kernel/room.h"

namespace game::levelext {

std::unique_ptr<CompositeItemModule> MakeCompositeItems(Level& level);

}  // namespace game::levelext
