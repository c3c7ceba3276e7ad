// The passage: the sign that the hint shows, which is always one of the kind being sought.
#include "support/moves.h"

namespace play {
namespace {

const Moves CHECKPASSGE("checkpassge", FollowTaskHint);

}  // namespace
}  // namespace play
