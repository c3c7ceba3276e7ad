// Whatever happens to the profile's file, the game neither crashes nor destroys it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/format.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/mischief.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// A data folder with one profile, in the grove with the road to the castle open.
class AnyFile : public testing::Test {
 protected:
  AnyFile() {
    drive::DriverOptions options = SavedAfter(CHAPTER_1, {"clk_map", "see_grandma_danger"}, "rm_grove");
    options.data_dir = folder.Path();
    Player player(options, "level1");
    to_castle = *player.Drive().Point("grm_grove_wintercastle");
    GoTo(player, "rm_wintercastle");
    to_grove = *player.Drive().Point("grm_wintercastle_grove");
    player.Drive().Quit();
  }

  pid_t SpawnDriver(const fs::path& script) const {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, script.c_str(), O_RDONLY, 0);
    for (const int output : {1, 2})
      posix_spawn_file_actions_addopen(&files, output, "/dev/null", O_WRONLY, 0);
    std::string program = fs::read_symlink("/proc/self/exe").replace_filename("corvessa-drive");
    std::string option = "--data-dir=" + folder.Path();
    char* const arguments[] = {program.data(), option.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &files, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    if (error) throw std::runtime_error("cannot start " + program);
    return child;
  }

  desktop::TemporaryDir folder;
  const fs::path profile = fs::path(folder.Path()) / "profile_1.json";
  Vec2 to_castle, to_grove;
};

TEST_F(AnyFile, AKillDuringSavesLeavesTheOldProfileOrTheNew) {
  // Walking to and fro saves at every exit.
  const desktop::TemporaryDir scripts;
  const fs::path script = fs::path(scripts.Path()) / "walk";
  std::ofstream walk(script);
  walk << "start level1\n";
  for (int i = 0; i < 20000; ++i) {
    const Vec2 exit = i % 2 ? to_castle : to_grove;
    walk << engine::Format("wait 0.6\npress {0} {1}\nrelease {0} {1}\n", exit.x, exit.y);
  }
  walk.close();

  engine::Random random(1);
  for (int kills = 0; kills < 12; ++kills) {
    const auto written = fs::last_write_time(profile);
    const pid_t game = SpawnDriver(script);
    int status = 0;
    while (fs::last_write_time(profile) == written) {
      ASSERT_EQ(waitpid(game, &status, WNOHANG), 0) << "the game never saved";
      std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.Int(0, 60000)));
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Player player({.data_dir = folder.Path()});
    ASSERT_TRUE(player.Done("see_grandma_danger"));
    ASSERT_THAT(*player.Record("common").Get("currentroom").Text(),
                testing::AnyOf("rm_grove", "rm_wintercastle"));
  }
}

TEST_F(AnyFile, ATruncatedProfileIsKeptAndReported) {
  const std::string whole = Contents(profile);
  for (const std::size_t length : {std::size_t{1}, whole.size() / 2, whole.size() - 3}) {
    const std::string damaged = whole.substr(0, length);
    std::ofstream(profile) << damaged;
    Player player({.data_dir = folder.Path()});
    ReachMainMenu(player);
    EXPECT_EQ(player.Drive().Object("txt_dialog_common").Get("text").Text(), "str_dialog_common_corrupt");
    player.Drive().Quit();

    Names kept;
    for (const auto& file : fs::directory_iterator(folder.Path())) kept.push_back(Contents(file));
    EXPECT_THAT(kept, testing::Contains(damaged));
  }
}

// Changes the type or range of about one field in `rarity`.
void Spoil(Value& value, engine::Random& random, int rarity) {
  const std::vector<Value> rubbish{{},
                                   true,
                                   -1,
                                   0,
                                   7,
                                   1000000,
                                   1e300,
                                   0.5,
                                   "",
                                   "../../x",
                                   Value::List{},
                                   Value::List{1, "a"},
                                   Value::Table{{"x", 1}}};
  if (random.Int(1, rarity) == 1) {
    value = random.Pick(rubbish);
  } else if (value.IsList()) {
    for (Value& item : value.EditItems()) Spoil(item, random, rarity);
  } else if (value.IsTable()) {
    for (const auto fields = value.Fields(); const auto& [key, field] : fields)
      Spoil(value[key], random, rarity);
  }
}

// The profiles are those of a real game, in the middle of each of its puzzles.
class AnyField : public testing::TestWithParam<const Chapter*> {};

TEST_P(AnyField, OfAnyTypeOrRangeCrashesNothing) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  engine::Random random(1);
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    if (step.starts_with("win_")) {
      Approach(player, step);
      for (int moves = 0; moves < 2 && !player.Done(step); ++moves) MakeMove(player, step.substr(4));
      for (const int seed : Seeds(4)) {
        Value table = player.Drive().Profile();
        seed % 2 ? Spoil(table["progress"][chapter.progress][step], random, 6) : Spoil(table, random, 25);
        Player victim({.seed = static_cast<std::uint64_t>(seed), .profile = table});
        ReachMainMenu(victim);
        victim.Drive().Start(chapter.level);
        Rampage(victim, random, 60);
        EXPECT_THAT(victim.Misses(), testing::Not(testing::Contains(testing::StartsWith("error"))))
            << table.ToJson();
      }
    }
    DoStep(player, step);
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, AnyField, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
