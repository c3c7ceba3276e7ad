// The two times in which the story plays.
#pragma once

namespace game {

enum class Season { SUMMER, WINTER };

}  // namespace game
