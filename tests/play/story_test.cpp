// The story from an empty data folder, through the menu and every chapter that the game offers, to the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/format.h"
#include "engine/profile_store.h"
#include "game/catalogue/full_catalogue.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/replays.h"
#include "support/story.h"

namespace play {
namespace {

struct Way {
  std::string mode;
  bool collectors;
  int width;
  bool skips_scenes;
  bool brings_items;  // by a press on the item and one on its place, where the others drag

  friend void PrintTo(const Way& way, std::ostream* out) { *out << way.mode; }
};

// With CORVESSA_SHOTS set, keeps a picture of each place, scene and dialog as it comes to rest.
class Album {
 public:
  Album(Player& player, std::string prefix) : player_(player), prefix_(std::move(prefix)) {}

  void Take(const std::string& subject) {
    player_.Look(engine::Format("{}-{:03}-{}", prefix_, ++count_, subject));
  }

  void Tick() {
    constexpr int FIRST_LOOK = 70;  // ticks
    constexpr int NEXT_LOOKS = 270;
    for (const char* panel : {"obj_int_dialog_video_skip", "obj_int_dialog_character", "obj_int_dialog_task",
                              "obj_int_dialog_ho"}) {
      int& shown = ticks_shown_[panel];
      shown = player_.Sees(panel) ? shown + 1 : 0;
      if (shown % NEXT_LOOKS == FIRST_LOOK) Take(panel);
    }
  }

 private:
  Player& player_;
  std::string prefix_;
  int count_ = 0;
  std::map<std::string, int> ticks_shown_;
};

// Every task card of the game is whole or gone: never drawn faint or small over the room, never empty, and
// never closed before its whole text has stood long enough to be read, however quickly it is pressed.
class CardWatch {
 public:
  explicit CardWatch(Player& player) : player_(player) {}

  void Tick() {
    engine::Scene& scene = player_.Drive().GetEngine().scene;
    const bool drawn = player_.Sees(CARD);
    const std::string text = scene["txt_int_dialog_task_description"].ShownText();
    if (drawn) {
      EXPECT_DOUBLE_EQ(player_.ShownAlpha(CARD), 1) << "a faint card: " << text;
      EXPECT_DOUBLE_EQ(scene[CARD]->scale.x, 1) << "a card too small to read: " << text;
      EXPECT_FALSE(text.empty()) << "an empty card";
      // While it types, its letters come by a timer of their own.
      const bool whole = !scene["tmr_txt_int_dialog_task_description"].Exists();
      whole_for_ = whole ? whole_for_ + engine::Engine::STEP : 0;
    } else if (was_drawn_) {
      EXPECT_GE(whole_for_, LEAST_READ) << "closed before it could be read: " << last_text_;
      whole_for_ = 0;
    }
    was_drawn_ = drawn;
    last_text_ = text;
  }

 private:
  static constexpr char CARD[] = "grd_int_dialog_task_card";
  static constexpr double LEAST_READ = 0.7;  // seconds

  Player& player_;
  bool was_drawn_ = false;
  double whole_for_ = 0;
  std::string last_text_;
};

// The diary pages that the story has found before each chapter begins, and by the story's end.
const std::map<std::string, int> PAGES_BEFORE{{"level2", 6}, {"level3", 9}};
constexpr int STORY_PAGES = 13;

// The button of a message that only tells something.
constexpr char MESSAGE_OK[] = "dialog_common_button_center";

class Story : public testing::TestWithParam<Way> {
 protected:
  // From its first room to its end, with what lies about on the way.
  void PlayChapter(const Chapter& chapter) {
    SCOPED_TRACE(chapter.level);
    ASSERT_TRUE(player.Await([&] { return player.Level() == chapter.level; }, 60));
    // The diary comes along from one chapter to the next with every page of the story so far.
    if (PAGES_BEFORE.contains(chapter.level)) {
      EXPECT_GE(DiaryPages(chapter.progress), PAGES_BEFORE.at(chapter.level));
    }
    std::vector<Treasure> lying = way.collectors ? chapter.treasures : std::vector<Treasure>{};
    while (!Finished(player, chapter)) {
      player.Settle();
      std::erase_if(lying, [&](const Treasure& treasure) {
        if (!player.Done(treasure.reachable_after)) return false;
        Collect(player, treasure.object, treasure.room);
        return true;
      });
      const std::string step = NextStep(player);
      Approach(player, step);
      player.Wait(0.5);  // for the panels to fade
      album.Take("before-" + step);
      if (step == chapter.last_step) {
        EXPECT_THAT(lying, testing::IsEmpty());
        EXPECT_THAT(player.Inventory(), testing::UnorderedElementsAreArray(chapter.leftovers));
        for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
          const std::string name = *row.Get("name").Text();
          const bool hidden = !way.collectors && name.starts_with("get_collect_morph");
          EXPECT_TRUE(row.Get("done").IsSet() || hidden || name == step) << name;
        }
      }
      DoStep(player, step);
      ExpectNothingOutlivesItsUse(chapter, step);
    }
  }

  int DiaryPages(const std::string& progress) {
    return player.Drive()
        .Profile()
        .Get("progress")
        .Get(progress)
        .Get("common")
        .Get("diary")
        .Get("max")
        .Int()
        .value_or(0);
  }

  // Whatever is in the bar is still wanted by a step to come, or is carried on to what follows the chapter.
  void ExpectNothingOutlivesItsUse(const Chapter& chapter, const std::string& after) {
    if (player.Level() != chapter.level) return;  // handed over, with what the next chapter gives
    std::set<std::string> wanted(chapter.leftovers.begin(), chapter.leftovers.end());
    for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
      if (row.Get("done").IsSet()) continue;
      // A use is named for its item, as the ring given in a talk whose hint points at the talker.
      const std::string name = *row.Get("name").Text();
      if (name.starts_with("use_")) wanted.insert("inv_" + name.substr(4));
      if (row.Get("hint").IsNull()) continue;
      const Hint hint = HintOf(player, name);
      wanted.insert({hint.item, hint.zz_gate, hint.subzz_gate, hint.target});
    }
    for (const std::string& item : player.Inventory())
      EXPECT_TRUE(wanted.contains(item))
          << item << " is still in the bar after " << after << ", its last use";
  }

  // The bonus chapter, from the main menu's play choice to its credits and back; then every replay.
  void PlayBonusChapter(const Chapter& bonus) {
    // The collector's edition has just told that the bonus chapter is open.
    ASSERT_EQ(player.CanPress(MESSAGE_OK), way.collectors);
    if (way.collectors) player.Click(MESSAGE_OK);
    player.Click("menu_but_play");
    player.Wait(1);
    ASSERT_EQ(player.CanPress("btn_dialog_playchoice_ext_button_play"), way.collectors);
    if (!way.collectors) {
      player.Click("dialog_playchoice_button_center");
      return;
    }
    player.Click("btn_dialog_playchoice_ext_button_play");
    PlayChapter(bonus);
    ASSERT_TRUE(player.Await([&] { return player.Level() == "menu"; }, 120));
    player.Settle();
    EXPECT_TRUE(player.Drive().Profile().Get("progress").Get("ext").Get("common").Get("gamewin").IsSet());
    EXPECT_TRUE(player.Drive().Profile().Get("secretunlock").IsSet());
    album.Take("bonus-end");
    // It tells that the mystery room is open.
    ASSERT_TRUE(player.CanPress(MESSAGE_OK));
    player.Click(MESSAGE_OK);

    const Names won = PlayEveryReplay(player);
    EXPECT_EQ(won.size(), 28u);
    EXPECT_TRUE(player.Sees("spr_mysteryroom_over_gold"));
    EXPECT_TRUE(player.Drive().Profile().Get("achievements").Get("win_secret_1").Get("done").IsSet());
    album.Take("replays-won");
  }

  // A film's words lie on their band from the moment they come until they have gone: the first moment they
  // do not, with where it was.
  void WatchTheWords() {
    constexpr char WORDS[] = "txt_int_dialog_video_subtitle";
    constexpr char BAND[] = "spr_int_dialog_video_band";
    if (!bare_words.empty() || !player.Exists(WORDS)) return;
    const double words = player.ShownAlpha(WORDS);
    if (words > 0 && player.ShownAlpha(BAND) < words)
      bare_words = engine::Format("{} {}: words at {} over a band at {}", player.Level(), player.Room(),
                                  words, player.ShownAlpha(BAND));
  }

  const Way& way = GetParam();
  Player player{{.facts = {.collectors_edition = way.collectors}, .width = way.width}};
  Album album{player, way.mode};
  std::string bare_words;
};

// Each chapter in turn, the first from the menu and each next one from the last one's hand-over; in the
// collector's edition then the bonus chapter and the replays.
TEST_P(Story, IsPlayedFromTheMenuThroughEveryChapter) {
  player.skips_scenes = way.skips_scenes;
  player.brings_items = way.brings_items;
  CardWatch cards{player};
  player.on_tick = [&] {
    album.Tick();
    cards.Tick();
    WatchTheWords();
  };
  StartNewGame(player, "Wren", way.mode);

  std::vector<const Chapter*> story, bonus;
  for (const Chapter* chapter : Chapters()) (chapter->progress == "ext" ? bonus : story).push_back(chapter);
  for (const Chapter* chapter : story) {
    PlayChapter(*chapter);
    if (HasFatalFailure()) return;
  }
  // The story ends in the menu once won, or goes on in the next chapter's first room, or, while the game does
  // not have that chapter, the menu says that it is still to come and leads back to the same end.
  const Chapter& last = *story.back();
  if (last.next_level == "menu") {
    // The story is won, and the credits have led back to the menu, which promises nothing more.
    ASSERT_TRUE(player.Await([&] { return player.Level() == "menu"; }, 60));
    player.Settle();
    EXPECT_FALSE(player.Sees("obj_menu_to_be_continued"));
    // The collector's edition tells once that the bonus chapter is open; the standard edition has none.
    EXPECT_EQ(player.Drive().Profile().Get("bonusunlock").IsSet(), way.collectors);
    album.Take("end");
    for (const Chapter* chapter : bonus) PlayBonusChapter(*chapter);
  } else if (game::FullCatalogue().levels.contains(last.next_level)) {
    ASSERT_TRUE(player.Await([&] { return player.Level() == last.next_level; }, 60));
    player.Settle();
    EXPECT_EQ(player.Room(), last.next_room);
    album.Take("next-chapter");
  } else {
    ASSERT_TRUE(player.Await([&] { return player.Level() == "menu"; }, 60));
    player.Settle();
    EXPECT_TRUE(player.Sees("obj_menu_to_be_continued"));
    album.Take("end");
    player.Click("menu_but_play");
    player.Wait(2);
    album.Take("continue");
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  EXPECT_EQ(bare_words, "") << "in every film the story plays, the words lie on their band";

  // The story's end is on the disk without a clean exit.
  Player later({.data_dir = player.Drive().DataDir()});
  const Value saved = later.Drive().Profile().Get("progress").Get(last.progress);
  EXPECT_EQ(saved.Get("common").Get("currentroom").Text(), last.next_room);
  EXPECT_TRUE(saved.Get(last.last_step).Get("done").IsSet());
  if (last.next_level == "menu") {
    EXPECT_EQ(saved.Get("common").Get("diary").Get("max").Int(), STORY_PAGES);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, Story,
                         testing::Values(Way{"casual", true, engine::WIDE_WIDTH, false, false},
                                         Way{"hardcore", false, engine::NARROW_WIDTH, true, true},
                                         Way{"custom", true, engine::NARROW_WIDTH, true, true}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
