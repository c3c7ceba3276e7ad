// What the whole-game tests know of each chapter. A new chapter joins them with a row here, in Chapters(),
// and its moves.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/kernel/level_plan.h"
#include "support/player.h"

namespace play {

// A coin, collectible or morphing object.
struct Treasure {
  std::string object;
  std::string room;
  std::string reachable_after;
};

struct Chapter {
  std::string level;
  std::string progress;  // the profile's set: "std" or "ext"
  std::vector<game::GraphRow> graph;
  Names openings;  // what a new game has done before the player can act
  int map_screen;  // the map's page of the chapter's rooms
  std::string last_step;
  std::string next_level;
  std::string next_room;
  std::vector<Treasure> treasures;
  Names unsaved;    // objects whose look starts afresh after a load
  Names leftovers;  // the items that are still in the bar at the end
};

extern const Chapter CHAPTER_1;
extern const Chapter CHAPTER_2;
extern const Chapter CHAPTER_3;
extern const Chapter CHAPTER_EXT;

// Every chapter that the game offers, in the story's order.
const std::vector<const Chapter*>& Chapters();

// Whether the graph can be played through as the hints and the tests trust it: each step stands once and
// needs only steps that stand before it, so that no need goes round in a circle and every step is reached
// by doing those before it; the story's openings and its last step are steps of it.
void ExpectPlayableGraph(const Chapter& chapter);

// The chapter that plays in this level, or whose graph holds this step, of all that are known.
const Chapter& ChapterOfLevel(const std::string& level);
const Chapter& ChapterOfStep(const std::string& step);

// Its row, with what it needs.
const game::GraphRow& Row(const Chapter& chapter, const std::string& step);

// A new game of the chapter in casual mode, with a profile made beforehand.
drive::DriverOptions NewGame(const Chapter& chapter, std::uint64_t seed);

// Whether the story has gone on to the next chapter.
bool Finished(Player& player, const Chapter& chapter);

// 1 to `usual`, or to the number in CORVESSA_SEEDS.
std::vector<int> Seeds(int usual);

// A chapter played with a seed, for the tests that run each chapter with several.
struct Run {
  const Chapter* chapter;
  int seed;

  friend void PrintTo(const Run& run, std::ostream* out) { *out << run.chapter->level << "_" << run.seed; }
};

// Each chapter with each of the seeds.
std::vector<Run> Runs(int usual_seeds);

// A chapter seen in one of the two widths, for the tests that look at the screen in both.
struct ChapterInWidth {
  const Chapter* chapter;
  int width;

  friend void PrintTo(const ChapterInWidth& seen, std::ostream* out) {
    *out << seen.chapter->level << "_" << seen.width;
  }
};

// Each chapter in each width.
std::vector<ChapterInWidth> ChaptersInWidths();

// A new game of the chapter in that width, in the collector's edition with all that lies about.
drive::DriverOptions NewGame(const ChapterInWidth& seen);

// Names a test that plays one chapter after its level.
struct ChapterName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param->level;
  }
};

}  // namespace play
