// Everything there is to read, met once in each width: every phrase of every talk, every diary page, every
// guide page and every window of the story's buttons. A picture or text that one of them lacks is a miss as
// soon as it is set, so reaching each is enough.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/format.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

// How long a window takes to open or close, with time to spare.
constexpr double FADE = 1.5;
// A talk's phrase has room for four lines between the borders of its box and the prompt to go on.
constexpr char PHRASE[] = "txt_int_dialog_character";
constexpr double PHRASE_ROOM = 120;

class Everything : public testing::TestWithParam<ChapterInWidth> {
 protected:
  void Open(const std::string& button, const std::string& shot) {
    player.Click(button);
    player.Wait(FADE);
    player.Look(engine::Format("read-{}-{}-{}", GetParam().chapter->level, GetParam().width, shot));
  }

  // Presses `button` while it can be pressed and `until` does not hold, once a page.
  int Leaf(const std::string& button, const std::string& shot, const std::function<bool()>& until = {}) {
    constexpr int MOST_PAGES = 60;
    int pages = 0;
    while (pages < MOST_PAGES && player.CanPress(button)) {
      Open(button, engine::Format("{}-{}", shot, ++pages));
      if (until && until()) break;
    }
    return pages;
  }

  void ReadWindows() {
    const std::string room = player.Room();
    GoTo(player, room);
    player.Settle();

    Open("obj_int_button_map_button", "map");
    Open("obj_map_btn_diary", "diary");
    // It opens at the last page found: back to the first, and on through all of them.
    const int back = Leaf("spr_diary_arrow_left", "diary-back");
    EXPECT_EQ(Leaf("spr_diary_arrow_right", "diary"), back);
    Open("spr_diary_close", "diary-closed");
    // The map's ways to the rooms of the collector's extras, each of which leads back.
    for (const auto& [way, back] : {std::pair{"obj_map_btn_collectibles2", "obj_collectibles2_btn_exit"},
                                    {"obj_map_btn_collectibles", "obj_collectibles_btn_exit"},
                                    {"obj_map_btn_achiev", "obj_achievements_btn_close"}}) {
      if (!player.CanPress("obj_map_btn_close")) Open("obj_int_button_map_button", "map");
      Open(way, way);
      Open(back, std::string(way) + "-left");
      player.Settle();
    }
    if (player.CanPress("obj_map_btn_close")) Open("obj_map_btn_close", "map-closed");

    Open("obj_int_button_guide", "guide");
    // Its pages are a ring that closes at the contents.
    EXPECT_GT(Leaf("btn_int_strategy_guide_button_next", "guide",
                   [&] { return player.Sees("obj_int_strategy_guide_toc"); }),
              1);
    Open("btn_int_strategy_guide_button_close", "guide-closed");

    Open("obj_int_button_menu", "options");
    Open("dialog_options_button_right", "options-closed");
    player.Settle();
    EXPECT_EQ(player.Room(), room);
  }

  Player player{NewGame(GetParam()), GetParam().chapter->level};
};

TEST_P(Everything, IsReadOnceWithNothingMissing) {
  const Chapter& chapter = *GetParam().chapter;
  player.skips_scenes = false;  // every phrase and film to its end
  std::set<std::string> crowded;
  // Each phrase is measured as it is set, while its box fades in, since the player reads on at once.
  player.on_tick = [&] {
    const Value phrase = player.Drive().Object(PHRASE);
    if (phrase.IsNull() || *phrase.Get("draw_height").Number() <= PHRASE_ROOM) return;
    crowded.insert(*phrase.Get("text").Text());
  };
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    if (step == chapter.last_step) ReadWindows();  // with every diary page of the chapter found
    DoStep(player, step);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  EXPECT_THAT(crowded, testing::IsEmpty()) << "phrases that run past the box of their talk";
}

INSTANTIATE_TEST_SUITE_P(Chapters, Everything, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
