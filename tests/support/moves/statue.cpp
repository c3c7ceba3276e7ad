// The statue's square: the signs, whichever the hint shows, and then the key in the plinth.
#include "support/moves.h"

namespace play {
namespace {

const Moves STATUE("statue", FollowTaskHint);

}  // namespace
}  // namespace play
