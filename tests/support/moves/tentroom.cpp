// The tent: its list, with each tool dragged onto its place as the hint shows.
#include "support/moves.h"

namespace play {
namespace {

const Moves TENTROOM("tentroom", FollowTaskHint);

}  // namespace
}  // namespace play
