// Whatever happens to the profile's file, the game neither crashes nor destroys it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/profile_store.h"
#include "engine/settings.h"
#include "game/kernel/game.h"
#include "game/kernel/profile.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/mischief.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

namespace fs = std::filesystem;

// Returns an empty string for a missing or empty file as well, since nothing is then inserted into
// the stream; a caller cannot tell the two apart.
std::string Contents(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// A data folder with one profile, in the grove with the road to the castle open.
class AnyFile : public testing::Test {
 protected:
  // Plays once from the grove to the castle and back out of the program, to leave a profile on
  // disk and learn both exits. Each point is looked up while its own room is open, so the second
  // lookup has to follow GoTo. The player is left in rm_wintercastle.
  AnyFile() {
    drive::DriverOptions options = SavedAfter(CHAPTER_1, {"clk_map", "see_grandma_danger"}, "rm_grove");
    options.data_dir = folder.Path();
    Player player(options, "level1");
    to_castle = *player.Drive().Point("grm_grove_wintercastle");
    GoTo(player, "rm_wintercastle");
    to_grove = *player.Drive().Point("grm_wintercastle_grove");
    player.Drive().Quit();
  }

  // The profile written so: the game tells the player that the saved game is damaged, and keeps the file.
  void ExpectKeptAndReported(const std::string& damaged) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game opens the file.
    std::ofstream(profile) << damaged;
    Player player({.data_dir = folder.Path()});
    ReachMainMenu(player);
    EXPECT_EQ(player.Drive().Object("txt_dialog_common").Get("text").Text(), "str_dialog_common_corrupt");
    player.Drive().Quit();

    Names kept;
    // The damaged text may turn up under whatever name the game gave it; only its content is
    // compared, and any other files in the folder are ignored.
    for (const auto& file : fs::directory_iterator(folder.Path())) kept.push_back(Contents(file));
    EXPECT_THAT(kept, testing::Contains(damaged));
  }

  // Starts corvessa-drive from the test binary's own directory as a separate process, because a
  // SIGKILL must not take the test with it. The script becomes its standard input and its output
  // is discarded. The caller owns the returned pid and has to reap it with waitpid.
  pid_t SpawnDriver(const fs::path& script) const {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, script.c_str(), O_RDONLY, 0);
    for (const int output : {1, 2})
      posix_spawn_file_actions_addopen(&files, output, "/dev/null", O_WRONLY, 0);
    std::string program = fs::read_symlink("/proc/self/exe").replace_filename("corvessa-drive");
    std::string option = "--data-dir=" + folder.Path();
    // argv wants writable char pointers, so program and option are named strings that live until
    // posix_spawn has returned.
    char* const arguments[] = {program.data(), option.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &files, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, and child holds no usable pid unless that
    // number is zero.
    if (error) throw std::runtime_error("cannot start " + program);
    return child;
  }

  desktop::TemporaryDir folder;
  // Members are initialised in the order of their declaration, so folder has to stay above this
  // line.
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
    // Round 0 presses to_grove, because the constructor left the player in the castle; round 1
    // presses to_castle, and so on in turn.
    const Vec2 exit = i % 2 ? to_castle : to_grove;
    walk << engine::Format("wait 0.6\npress {0} {1}\nrelease {0} {1}\n", exit.x, exit.y);
  }
  // The child opens the script by name, so everything still buffered has to reach the disk first.
  walk.close();

  engine::Random random(1);
  for (int kills = 0; kills < 12; ++kills) {
    // Taken anew in each round before the child starts, since the Player that checked the previous
    // round works in the same folder.
    const auto written = fs::last_write_time(profile);
    const pid_t game = SpawnDriver(script);
    int status = 0;
    // Waits until the child has written the profile at least once. With WNOHANG waitpid gives 0
    // while the child runs, so an early exit fails the test instead of leaving it to loop forever.
    while (fs::last_write_time(profile) == written) {
      ASSERT_EQ(waitpid(game, &status, WNOHANG), 0) << "the game never saved";
      std::this_thread::yield();
    }
    // A random delay of up to 60 ms spreads the kills over different moments of the walk, so that
    // some may fall within a later save.
    std::this_thread::sleep_for(std::chrono::microseconds(random.Int(0, 60000)));
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    // Shows that the signal ended the child, and not the end of its script, which would have made
    // the round prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    // A new game on the same folder has to find a whole profile: the old step is done, and the
    // room is one of the two that the walk goes between.
    Player player({.data_dir = folder.Path()});
    ASSERT_TRUE(player.Done("see_grandma_danger"));
    ASSERT_THAT(*player.Record("common").Get("currentroom").Text(),
                testing::AnyOf("rm_grove", "rm_wintercastle"));
  }
}

TEST_F(AnyFile, ATruncatedProfileIsKeptAndReported) {
  const std::string whole = Contents(profile);
  // Three cuts: the first character alone, the first half, and all but the last three characters,
  // where the text is nearly whole.
  for (const std::size_t length : {std::size_t{1}, whole.size() / 2, whole.size() - 3}) {
    const std::string damaged = whole.substr(0, length);
    ExpectKeptAndReported(damaged);
  }
}

// A letter changed in the name of a step or of a field: the table no longer says what the game wrote, a step
// done or a mode chosen, and is kept aside and reported as damaged rather than read as a story begun afresh.
TEST_F(AnyFile, AChangedLetterInAStepsOrAFieldsNameIsKeptAndReported) {
  const Value whole = *Value::FromJson(Contents(profile));
  // The value moves unchanged to the new key, so the result is still well-formed JSON and only the
  // check of names can notice it.
  const auto rename = [](Value& table, const std::string& key, const std::string& changed) {
    table[changed] = table.Get(key);
    table.Erase(key);
  };
  // All but the last case rename a key at some depth of the table; the last one adds a switch and
  // leaves the others alone.
  const std::pair<std::string, std::function<void(Value&)>> damages[] = {
      {"a step", [&](Value& table) { rename(table["progress"]["std"], "clk_map", "clk_mao"); }},
      {"done", [&](Value& table) { rename(table["progress"]["std"]["clk_map"], "done", "done\x01"); }},
      {"start",
       [&](Value& table) { rename(table["progress"]["std"]["see_grandma_danger"], "start", "stbrt"); }},
      {"the game mode", [&](Value& table) { rename(table, "gamemode", "gamemodf"); }},
      {"a story", [&](Value& table) { rename(table["progress"], "std", "sud"); }},
      {"a story begun",
       [&](Value& table) { rename(table["progress"]["std"]["common"], "gamestart", "gamestarv"); }},
      {"a custom switch", [](Value& table) { table["gamemode_custom"]["hinu"] = false; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // Each damage starts from a fresh copy, so that the cases do not add up.
    Value table = whole;
    damage(table);
    const std::string damaged = table.ToJson();
    ExpectKeptAndReported(damaged);
  }
}

// Changes the type or range of about one field in `rarity`.
void Spoil(Value& value, engine::Random& random, int rarity) {
  // Holds one or more values of each JSON type, with numbers that are negative, fractional or far
  // too large, so that a field can be wrong by type or merely by range.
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
  // A hit replaces the whole value and does not descend into it. The root takes part too: with a
  // rarity of 6, about one call in six turns the entire table into rubbish.
  if (random.Int(1, rarity) == 1) {
    value = random.Pick(rubbish);
  } else if (value.IsList()) {
    for (Value& item : value.EditItems()) Spoil(item, random, rarity);
  } else if (value.IsTable()) {
    // The loop runs over its own `fields`, while the changes are made through value[key].
    for (const auto fields = value.Fields(); const auto& [key, field] : fields)
      Spoil(value[key], random, rarity);
  }
}

// A data folder with two players and settings of their own, and every way that each of its files can be
// damaged. Whatever befalls one file, the game reaches its menu and goes on with the story; no step that the
// damaged file still holds is lost, and a file that cannot be taken as it is stays in the folder.
class AnyDamage : public AnyFile {
 protected:
  // Runs after AnyFile's constructor, whose profile it loads and copies for the second player.
  // Wren's table lacks see_grandma_danger.
  AnyDamage() {
    engine::Log log(nullptr);
    engine::ProfileStore store(folder.Path(), log);
    store.Choose(drive::Driver::PROFILE_NAME);
    store.Load();
    Value wren = store.Live();
    wren["progress"]["std"].Erase("see_grandma_danger");
    store.Add("Wren");
    store.Choose("Wren");
    store.Load();
    store.Live() = wren;
    store.Save();
    store.Choose(drive::Driver::PROFILE_NAME);
    store.Save();
    engine::Settings settings;
    settings.gamma = 1.2;
    settings.widescreen = false;
    settings.volumes[0] = 0.3;
    engine::ReplaceFile(Settings(), settings.Write().ToJson());
    // Has to come last: this snapshot is what Restore brings back and what the test takes as the
    // undamaged tables.
    for (const auto& file : fs::directory_iterator(folder.Path())) pristine[file.path()] = Contents(file);
  }

  fs::path Settings() const { return fs::path(folder.Path()) / "settings.json"; }
  fs::path List() const { return fs::path(folder.Path()) / "profiles.json"; }
  fs::path Wren() const { return fs::path(folder.Path()) / "profile_2.json"; }

  // Empties the folder first, because a copy that the game set aside in an earlier run could
  // otherwise pass in Kept for one from this run.
  void Restore() const {
    for (const auto& file : fs::directory_iterator(folder.Path())) fs::remove(file);
    for (const auto& [file, content] : pristine) std::ofstream(file, std::ios::binary) << content;
  }

  // Plays into the story and back out, and answers whether the game had to report a damaged file.
  bool Play() {
    Player player({.data_dir = folder.Path()});
    bool told = false;
    try {
      ReachMainMenu(player);
      // Has to be read before the click below, which dismisses the dialog.
      told = player.CanPress("dialog_common_button_center");
      const bool begun =
          player.Drive().Profile().Get("progress").Get("std").Get("common").Get("gamestart").IsSet();
      if (told) player.Click("dialog_common_button_center");
      if (!told && begun) ContinueGame(player);
    } catch (const Stuck& stuck) {
      ADD_FAILURE() << stuck.what();
    }
    EXPECT_THAT(player.Misses(), testing::Not(testing::Contains(testing::StartsWith("error"))));
    player.Drive().Quit();
    return told;
  }

  // Is any file in the folder this one, as it was damaged?
  bool Kept(const std::string& damaged, std::uintmax_t size) const {
    constexpr std::uintmax_t READABLE = 8 << 20;
    std::error_code error;
    for (const auto& file : fs::directory_iterator(folder.Path())) {
      // If file_size fails it yields the largest possible number instead of throwing, and the file
      // is passed over.
      if (fs::file_size(file, error) != size) continue;
      if (size > READABLE || engine::ReadFile(file.path()) == damaged) return true;
    }
    return false;
  }

  // The steps of a player's table that the damage left alone, and are therefore still owed to the player.
  static Names Owed(const Value& original, const std::optional<Value>& damaged) {
    Names owed;
    if (damaged && damaged->IsTable() && !damaged->Has("progress")) return owed;  // nothing of it is left
    const Value& story = damaged ? damaged->Get("progress").Get("std") : Value();
    for (const auto& [step, record] : original.Get("progress").Get("std").Fields()) {
      // A step is dropped only if the story is still a table and the step's record differs. If
      // "std" itself became a string, the steps all remain owed.
      const bool own_record_spoiled = story.IsTable() && story.Get(step) != record;
      if (record.Get("done").IsSet() && !own_record_spoiled) owed.push_back(step);
    }
    return owed;
  }

  // Whether the game still reaches this table file through one of its players, with these steps done.
  bool HasSteps(const fs::path& file, const Names& steps) const {
    auto stored = Value::FromJson(engine::ReadFile(file).value_or(""));
    if (!stored) return false;
    // The store's live table is compared as a whole below, so the name is taken out of the stored
    // one first.
    stored->Erase("profile_name");
    engine::Log log(nullptr);
    engine::ProfileStore store(folder.Path(), log);
    bool reached = false;
    for (const std::string& player : store.List()) {
      store.Choose(player);
      reached = reached || (store.Load() == engine::ProfileLoad::LOADED && store.Live() == *stored);
    }
    const Value& story = stored->Get("progress").Get("std");
    return reached && std::ranges::all_of(steps, [&](const std::string& step) {
             return story.Get(step).Get("done").IsSet();
           });
  }

  std::map<fs::path, std::string> pristine;
};

struct Damage {
  std::string kind;
  std::function<void(const fs::path& file, engine::Random& random)> apply;
};

// The lambdas outlive this function, so those that use `rewrite` capture it by value. Each expects
// the file to be freshly restored, as several of them index into its bytes or parse it without a
// check.
std::vector<Damage> Damages() {
  const auto rewrite = [](const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
  };
  return {
      {"truncation",
       [=](const fs::path& file, engine::Random& random) {
         const std::string whole = Contents(file);
         // Keeps at most size - 1 bytes, so at least one is lost; a file of 100 bytes keeps
         // between 0 and 99.
         rewrite(file, whole.substr(0, random.Int(0, static_cast<int>(whole.size()) - 1)));
       }},
      {"bit flip",
       [=](const fs::path& file, engine::Random& random) {
         std::string bytes = Contents(file);
         // XOR with a single bit always changes the byte: 'p' (0x70) with bit 0 flipped becomes
         // 'q' (0x71).
         bytes[random.Int(0, static_cast<int>(bytes.size()) - 1)] ^= static_cast<char>(1 << random.Int(0, 7));
         rewrite(file, bytes);
       }},
      {"wrong type or shape",
       [=](const fs::path& file, engine::Random& random) {
         Value stored = *Value::FromJson(Contents(file));
         Spoil(stored, random, 6);
         rewrite(file, stored.ToJson());
       }},
      {"wrong shape",  // of what holds the progress, as in the tables that the game writes
       [=](const fs::path& file, engine::Random& random) {
         Value stored = *Value::FromJson(Contents(file));
         const std::function<void(Value&)> shapes[] = {
             [](Value& table) { table["progress"] = 0; }, [](Value& table) { table["progress"]["std"] = ""; },
             [](Value& table) { table["progress"]["std"]["common"] = Value::List{}; },
             [](Value& table) { table["achievements"] = true; },
             [](Value& table) { table = Value::List{table}; }};
         random.Pick(std::vector(std::begin(shapes), std::end(shapes)))(stored);
         rewrite(file, stored.ToJson());
       }},
      {"huge",
       [=](const fs::path& file, engine::Random&) {
         Value stored = *Value::FromJson(Contents(file));
         // Well-formed JSON of more than 40 MiB: only the size is out of the ordinary.
         stored["notes"] = std::string(40 << 20, 'x');
         rewrite(file, stored.ToJson());
       }},
      {"sparse",
       [](const fs::path& file, engine::Random&) { fs::resize_file(file, std::uintmax_t{64} << 30); }},
  };
}

TEST_F(AnyDamage, ToTheListTheProfilesOrTheSettingsLosesNothingAndStopsNothing) {
  const Value player_table = *Value::FromJson(pristine.at(profile)),
              wren_table = *Value::FromJson(pristine.at(Wren()));
  engine::Random random(1);
  std::map<std::string, int> runs, told;
  for (const fs::path& target : {List(), profile, Wren(), Settings()}) {
    for (const Damage& damage : Damages()) {
      // These two kinds draw nothing random, so a second run would only repeat the first.
      const int repeats =
          damage.kind == "huge" || damage.kind == "sparse" ? 1 : static_cast<int>(Seeds(6).size());
      for (int run = 0; run < repeats; ++run) {
        // The order matters: restore, damage, then record the size and content before Play, since
        // the game may move or rewrite the file.
        Restore();
        damage.apply(target, random);
        const std::uintmax_t size = fs::file_size(target);
        // The sparse file claims 64 GiB, far too much to load; such files are recognised by size
        // alone.
        const std::string damaged = size > (8 << 20) ? "" : Contents(target);
        const auto parsed = Value::FromJson(damaged);
        SCOPED_TRACE(target.filename().string() + ", " + damage.kind + ": " + damaged.substr(0, 400));

        const std::string tally = target.filename().string() + " " + damage.kind;
        ++runs[tally];
        told[tally] += Play();
        const bool kept = Kept(damaged, size);
        // A kept file excuses lost steps only for the player whose own file was hit. If the list,
        // say, is the target, both players must still be reached with their steps in full.
        EXPECT_TRUE(HasSteps(profile, Owed(player_table, target == profile ? parsed : std::nullopt)) ||
                    (target == profile && kept));
        EXPECT_TRUE(HasSteps(Wren(), Owed(wren_table, target == Wren() ? parsed : std::nullopt)) ||
                    (target == Wren() && kept));
        // Settings hold no steps that could be checked, so here the damaged file itself must
        // remain.
        if (target == Settings()) {
          EXPECT_TRUE(kept);
        }
      }
    }
  }
  for (const auto& [tally, count] : runs)
    std::cout << tally << ": " << count << " runs, " << told[tally] << " told\n";
}

// The profiles are those of a real game, in the middle of each of its puzzles.
class AnyField : public testing::TestWithParam<const Chapter*> {};

TEST_P(AnyField, OfAnyTypeOrRangeCrashesNothing) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  engine::Random random(1);
  // The comma operator lets the game settle before each check of whether the chapter is finished.
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    if (step.starts_with("win_")) {
      Approach(player, step);
      // Up to two moves leave the puzzle half played, so that its record has state worth spoiling;
      // substr(4) cuts "win_" off the step's name.
      for (int moves = 0; moves < 2 && !player.Done(step); ++moves) MakeMove(player, step.substr(4));
      // The unspoiled table has to be accepted first, or the victims below might merely show a
      // refused profile.
      ASSERT_TRUE(game::ProfileTableFits(player.Drive().Profile(), player.Drive().GetGame().GetCatalogue()))
          << "the game's own table is refused";
      for (const int seed : Seeds(4)) {
        Value table = player.Drive().Profile();
        // Odd seeds spoil just the record of the current puzzle, and heavily; even seeds spoil the
        // whole table thinly, about one field in 25.
        seed % 2 ? Spoil(table["progress"][chapter.progress][step], random, 6) : Spoil(table, random, 25);
        // The victim is a game of its own on the spoiled copy, so `player` keeps its good state
        // and can finish the step afterwards.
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
