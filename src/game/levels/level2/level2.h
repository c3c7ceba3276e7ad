// Chapter 2: the islands beyond the frozen castle, where the griffin's trail leads.
#pragma once

namespace game {

struct Catalogue;

void AddLevel2(Catalogue& catalogue);

}  // namespace game
