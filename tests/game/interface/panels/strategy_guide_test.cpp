/*
 * Turns through the strategy guide in a running chapter and checks its order of pages, its
 * pictures and the place it keeps. The pages form a ring with the contents between the last and
 * the first, and two tests walk that ring by the arrows. The counter's text tells which page is
 * up; only the part before the slash is compared, so the number of pages may change.
 */
#include <set>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/pictures.h"
#include "game/interface/frame/interface.h"
#include "panel_fixture.h"

namespace game {
namespace {

constexpr char CONTENTS[] = "obj_int_strategy_guide_toc";
constexpr char NEXT[] = "btn_int_strategy_guide_button_next";
constexpr char PREVIOUS[] = "btn_int_strategy_guide_button_prev";

class StrategyGuideTest : public PanelTest {
 protected:
  std::string Counter() { return Find("txt_int_strategy_guide_count").ShownText(); }
};

TEST_F(StrategyGuideTest, TurnsPagesEnlargesPicturesAndReopensWhereItWasLeft) {
  Click("int_button_guide");
  Look("guide_contents");
  Click("obj_int_strategy_guide_toc_chapter_2");
  // The entry for chapter 2 leads to page 2, and one turn makes it 3. Enlarging a picture and
  // closing the guide must leave that number alone, as the check after the restart shows.
  EXPECT_TRUE(Counter().starts_with("2/"));
  Click(NEXT);
  Look("guide_page");
  Click("obj_int_strategy_guide_page_image_1");
  Look("guide_picture");
  // The enlarged picture is dismissed by pressing it, before the guide's own close button is used.
  Click("wnd_int_strategy_guide_image");
  Click("btn_int_strategy_guide_button_close");
  EXPECT_FALSE(level().interface.TopModal());
  EXPECT_TRUE(Find("rm_grove")->active);

  RestartLevel();
  Click("int_button_guide");
  EXPECT_TRUE(Counter().starts_with("3/"));
}

TEST_F(StrategyGuideTest, NoPressReachesTheFrozenRoomWhileItOpens) {
  // Without this the refusal below would prove nothing.
  ASSERT_TRUE(CanPress("rm_grove"));
  // A tenth of a second, not the usual 1.2, puts the check in the middle of the opening.
  Click("int_button_guide", 0.1);
  EXPECT_FALSE(CanPress("rm_grove"));
}

TEST_F(StrategyGuideTest, EveryPageFitsThePaperAndHasItsPictures) {
  constexpr double PAPER_HEIGHT = 455;
  Click("int_button_guide");
  // The first turn leaves the contents and the loop ends on coming back to them, so it passes
  // through the pages once. It relies on the ring being closed.
  for (Click(NEXT); !Sees(CONTENTS); Click(NEXT)) {
    EXPECT_LE(Find("txt_int_strategy_guide_page").DrawnSize().y, PAPER_HEIGHT) << Counter();
    for (int slot = 1; slot <= 6; ++slot) {
      const Object picture = Find(Format("spr_int_strategy_guide_page_image_{}", slot));
      // An unused slot passes; a slot that is seen must name a picture the engine has.
      EXPECT_TRUE(!Sees(picture.Name()) || level().engine.pictures.Has(picture->res)) << picture->res;
    }
  }
}

TEST_F(StrategyGuideTest, ThePagesCloseIntoARingThroughTheContents) {
  // A number far beyond the last page opens the contents.
  level().interface.StrategyGuideShow(9999);
  Wait(1);
  EXPECT_TRUE(Sees(CONTENTS));
  Click(PREVIOUS);
  EXPECT_FALSE(Sees(CONTENTS));
  Look("guide_last");
  Click(NEXT);
  EXPECT_TRUE(Sees(CONTENTS));
  Click(NEXT);
  EXPECT_TRUE(Counter().starts_with("1/"));
}

// A room's picture takes tens of milliseconds to draw, which a turn would otherwise wait for.
TEST_F(StrategyGuideTest, ThePicturesOfAPageAreExpectedBeforeTheTurnToIt) {
  const auto upcoming = [&] {
    std::set<std::string> pictures;
    for (const engine::DrawItem& item : level().engine.UpcomingPictures().items)
      pictures.insert(item.picture);
    return pictures;
  };
  Click("int_button_guide");
  int seen = 0;
  // From the contents the turns lead to page 1, page 2, page 1, the contents and the last page, so
  // both directions and both ends of the ring are covered.
  for (const char* turn : {NEXT, NEXT, PREVIOUS, PREVIOUS, PREVIOUS}) {
    // Taken before the click, since after it the engine already looks ahead from the new page.
    const std::set<std::string> expected = upcoming();
    Click(turn);
    for (int slot = 1; slot <= 6; ++slot) {
      const Object picture = Find(Format("spr_int_strategy_guide_page_image_{}", slot));
      if (!Sees(picture.Name())) continue;
      ++seen;
      EXPECT_TRUE(expected.contains(picture->res)) << picture->res << " on " << Counter();
    }
  }
  // Guards against a pass in which hardly any picture was compared: at least three must have been.
  EXPECT_GT(seen, 2);
}

}  // namespace
}  // namespace game
