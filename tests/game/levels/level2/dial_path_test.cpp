#include "game/levels/level2/dial_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game::level2 {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(DialPath, APressTurnsTheOpenLinkedDialsAndTheDragonflyWalksOverLockedOnes) {
  DialPath path;
  EXPECT_TRUE(path.Locked(1));
  EXPECT_TRUE(path.Locked(12));
  EXPECT_FALSE(path.Locked(2));
  EXPECT_THAT(path.Walk(), IsEmpty());

  // Dial 5 turns 3 but never dial 1, which stands at its win angle.
  EXPECT_THAT(path.Turned(5), ElementsAre(3, 5));
  path.Press(5);
  EXPECT_EQ(path.Turns(5), 2);
  EXPECT_TRUE(path.Locked(5));
  EXPECT_EQ(path.Turns(3), 2);
  EXPECT_TRUE(path.Locked(3));          // at the second of its two win angles
  EXPECT_THAT(path.Walk(), IsEmpty());  // dial 2 is still open, though 3 is locked beyond it

  // From -4.71 a quarter turn comes round to 0, where dial 2 locks; the dragonfly goes over 2 and 3.
  path.Press(2);
  EXPECT_EQ(path.Turns(2), 0);
  EXPECT_THAT(path.Walk(), ElementsAre(2, 3));
  EXPECT_EQ(path.Dragonfly(), 3);
  EXPECT_FALSE(path.BoxOpen());
}

TEST(DialPath, AShortestWayOpensTheBoxAndASkipGoesStraightThere) {
  DialPath path;
  for (const int dial : {2, 3, 4, 6, 9}) {
    path.Press(dial);
    path.Walk();
    EXPECT_FALSE(path.BoxOpen()) << dial;
  }
  path.Press(11);
  EXPECT_EQ(path.Walk().back(), 12);
  EXPECT_TRUE(path.BoxOpen());

  DialPath skipped;
  skipped.Press(5);  // dial 3 at its second win angle stays there
  skipped.Solve();
  EXPECT_EQ(skipped.Turns(3), 2);
  EXPECT_EQ(skipped.Turns(4), 1);
  EXPECT_EQ(skipped.Turns(7), 0);
  EXPECT_THAT(skipped.Walk(), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
  EXPECT_TRUE(skipped.BoxOpen());

  skipped.Reset();
  EXPECT_EQ(skipped.Dragonfly(), 1);
  for (int dial = 2; dial <= 11; ++dial) EXPECT_FALSE(skipped.Locked(dial)) << dial;
}

TEST(DialPath, KeepsItsAnglesAsTheDialsShowThemAndReadsOnlyWhatPlayCanLeave) {
  DialPath path;
  path.Press(2);
  path.Walk();
  Value record;
  path.Write(record);
  EXPECT_EQ(
      record.Get("state").ToJson(),
      Value::FromJson("[0, 0, -1.57, -4.71, -3.14, -4.71, -1.57, -3.14, -1.57, 0, -1.57, -4.71]")->ToJson());
  EXPECT_EQ(record.Get("dragonfly_pos"), Value(2));
  Value again;
  DialPath::Read(record).Write(again);
  EXPECT_EQ(again, record);

  Value start;
  DialPath().Write(start);
  const auto with = [&record](const char* field, const char* json) {
    Value damaged = record;
    damaged[field] = *Value::FromJson(json);
    return damaged;
  };
  for (const Value& damaged : {
           Value(), with("state", "[0, 0, -1.57]"),
           with("state", "[0, 0, -1.5, -4.71, -1.57, -4.71, -1.57, -3.14, -1.57, -4.71, -1.57, -4.71]"),
           with("state", "[0, 0, -7.85, -4.71, -1.57, -4.71, -1.57, -3.14, -1.57, -4.71, -1.57, -4.71]"),
           with("state", "[-1.57, 0, -1.57, -4.71, -1.57, -4.71, -1.57, -3.14, -1.57, -4.71, -1.57, -4.71]"),
           with("state", "[0, 0, -1.57, -4.71, -1.57, -4.71, -1.57, -3.14, -1.57, -4.71, -1.57, 0]"),
           with("dragonfly_pos", "3"),   // over the open dial 3
           with("dragonfly_pos", "1"),   // short of the locked dial 2
           with("dragonfly_pos", "12"),  // past the last would have opened the box
       }) {
    Value read;
    DialPath::Read(damaged).Write(read);
    EXPECT_EQ(read, start) << damaged.ToJson();
  }
}

}  // namespace
}  // namespace game::level2
