#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "support/story.h"

namespace play {
namespace {

using testing::IsEmpty;

const game::Catalogue& Castle() {
  static const game::Catalogue catalogue =
      levelext::ChapterExtOf({{"rm_summercastle4", game::levelext::MakeSummerCastle4}});
  return catalogue;
}

class InCastle : public levelext::RoomPlayer {
 public:
  explicit InCastle(const Names& done, int width = engine::WIDE_WIDTH)
      : RoomPlayer(Castle(), "summercastle4", done, width) {}
};

TEST(SummerCastle4, Smoke) {
  InCastle player({});
  player.LookAt("start");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
