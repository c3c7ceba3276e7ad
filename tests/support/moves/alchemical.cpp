// The alchemical table: whatever its strip offers. The ingredients come from the hall's own moves.
#include "support/moves.h"

namespace play {
namespace {

const Moves ALCHEMICAL("alchemical", FollowTaskHint);

}  // namespace
}  // namespace play
