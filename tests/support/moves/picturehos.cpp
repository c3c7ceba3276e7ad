// The closet behind the painting: whatever its strip offers.
#include "support/moves.h"

namespace play {
namespace {

const Moves PICTUREHOS("picturehos", FollowTaskHint);

}  // namespace
}  // namespace play
