// The airship's hold: the pieces of the three boards, whichever the hint shows; the bellows comes by itself.
#include "support/moves.h"

namespace play {
namespace {

const Moves HOLDROOM("holdroom", FollowTaskHint);

}  // namespace
}  // namespace play
