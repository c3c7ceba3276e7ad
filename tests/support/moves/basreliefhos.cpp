// The bas-relief: whichever piece or thing the hint shows, the loose pieces dragged home first.
#include "support/moves.h"

namespace play {
namespace {

const Moves BASRELIEFHOS("basreliefhos", FollowTaskHint);

}  // namespace
}  // namespace play
