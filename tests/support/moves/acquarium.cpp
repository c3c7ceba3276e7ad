// The aquarium: its list, with the pearl and the hammer dragged onto their places as the hint shows.
#include "support/moves.h"

namespace play {
namespace {

const Moves ACQUARIUM("acquarium", FollowTaskHint);

}  // namespace
}  // namespace play
