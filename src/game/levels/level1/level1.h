// Chapter 1: the winter castle, and its summer long ago.
#pragma once

namespace game {

struct Catalogue;

void AddLevel1(Catalogue& catalogue);

}  // namespace game
