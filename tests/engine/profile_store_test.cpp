#include "engine/profile_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/engine_fixture.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/random.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using Names = std::vector<std::string>;

class ProfileStoreTest : public ScratchFolderTest {
 protected:
  ProfileStoreTest() {
    Restart();
    Play("Ada", 1);
  }

  void Restart() { store.emplace(root, log); }

  void Play(const std::string& name, int coins) {
    store->Add(name);
    store->Choose(name);
    store->Load();
    store->Live()["coins"] = coins;
    ASSERT_TRUE(store->Save());
  }

  std::optional<int> LoadedCoins() {
    store->Load();
    return store->Live().Get("coins").Int();
  }

  // Writing past a few bytes fails, or kills the process unless it ignores the signal.
  static rlimit LimitFileSize() {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tiny{4, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
    return before;
  }

  Log log{nullptr};
  std::optional<ProfileStore> store;
};

TEST_F(ProfileStoreTest, ProfilesOutliveARestartAndNamesNeverBecomePaths) {
  Play("../é/..", 2);
  EXPECT_FALSE(store->Add("Ada"));
  Restart();
  EXPECT_THAT(store->List(), ElementsAre("Ada", "../é/.."));
  EXPECT_EQ(LoadedCoins(), 2);
  EXPECT_TRUE(fs::exists(Path("profile_2.json")));
}

TEST_F(ProfileStoreTest, ANewProfileInheritsNothing) {
  store->Remove("Ada");
  store->Add("Ada");
  store->Choose("Ada");
  store->Save();
  EXPECT_EQ(store->Load(), ProfileLoad::EMPTY);
  EXPECT_FALSE(fs::exists(Path("profile_1.json")));
}

TEST_F(ProfileStoreTest, ATableThatWasNotLoadedIsNeverWritten) {
  Play("Bo", 2);
  store->Choose("Ada");
  store->Save();
  EXPECT_EQ(LoadedCoins(), 1);
}

TEST_F(ProfileStoreTest, EachDamagedTableIsKeptAside) {
  for (const char* damage : {"{\"coins\":", "[]"}) {
    Write("profile_1.json", damage);
    EXPECT_EQ(store->Load(), ProfileLoad::DAMAGED);
    EXPECT_FALSE(store->LiveIsCurrent());
    Play("Ada", 5);
  }
  EXPECT_EQ(ReadFile(Path("profile_1.json.damaged")), "{\"coins\":");
  EXPECT_EQ(ReadFile(Path("profile_1.json.damaged2")), "[]");
}

// Whatever is wrong with the list, every player with a table is found again, and the damaged list is kept.
TEST_F(ProfileStoreTest, ADamagedOrLostListIsRebuiltFromTheTables) {
  Play("Bo", 2);
  store->Choose("Ada");
  store->Save();
  const std::string whole = *ReadFile(Path("profiles.json"));
  const std::string damages[] = {
      "{}",
      whole.substr(0, whole.size() / 2),
      R"({"profiles":[{"name":"Ada","number":1},{"name":"Ada","number":2}],"current":"Bo"})",
      R"({"profiles":[{"name":"Ada","number":1},{"name":"Bo","number":1}]})",
      "{\"profiles\":[{\"name\":\"Ad\xff\",\"number\":1},{\"name\":\"Bo\",\"number\":2}]}",
  };
  for (const std::string& damage : damages) {
    Write("profiles.json", damage);
    Restart();
    EXPECT_THAT(store->List(), ElementsAre("Ada", "Bo")) << damage;
    EXPECT_FALSE(store->ListDamaged());
    EXPECT_EQ(store->TakeListNotice(), ListNotice::REBUILT) << damage;
    store->Choose("Bo");
    EXPECT_EQ(LoadedCoins(), 2);
    EXPECT_TRUE(store->Save());
    Restart();
    EXPECT_THAT(store->List(), ElementsAre("Ada", "Bo"));
  }
  Names kept;
  for (const auto& file : fs::directory_iterator(root)) kept.push_back(ReadFile(file.path()).value_or(""));
  for (const std::string& damage : damages) EXPECT_THAT(kept, testing::Contains(damage));

  // A table from before tables named their players, and a list that is gone, or names nobody.
  fs::remove(Path("profiles.json"));
  Write("profile_7.json", R"({"coins":7})");
  Restart();
  EXPECT_THAT(store->List(), ElementsAre("Ada", "Bo", "Player 7"));
  Write("profiles.json", R"({"profiles":[]})");
  Restart();
  EXPECT_THAT(store->List(), ElementsAre("Ada", "Bo", "Player 7"));
}

// One digit flipped in the list: the table names its player, who keeps their name and their progress.
TEST_F(ProfileStoreTest, AListThatNamesAMissingTableGivesWayToTheTables) {
  Play("Bo", 2);
  store->Choose("Ada");
  store->Save();
  const std::string flipped =
      R"({"current":"Ada","profiles":[{"name":"Ada","number":3},{"name":"Bo","number":2}]})";
  Write("profiles.json", flipped);
  Restart();
  EXPECT_THAT(store->List(), ElementsAre("Ada", "Bo"));
  EXPECT_EQ(store->Current(), "Ada");
  EXPECT_EQ(LoadedCoins(), 1);
  EXPECT_EQ(store->TakeListNotice(), ListNotice::REBUILT);
  EXPECT_EQ(store->TakeListNotice(), ListNotice::NONE);
  EXPECT_EQ(ReadFile(Path("profiles.json.damaged")), flipped);
  EXPECT_TRUE(store->Save());
  Restart();
  EXPECT_THAT(store->List(), ElementsAre("Ada", "Bo"));
  EXPECT_EQ(store->TakeListNotice(), ListNotice::NONE);
}

// A letter of a name flipped, or two numbers swapped: each table names its player, who keeps their name
// and their progress, and hears that the list has been made again.
TEST_F(ProfileStoreTest, WhereTheListNamesATableOtherwiseThanItselfTheTableWins) {
  Play("Bo", 2);
  store->Choose("Ada");
  store->Save();
  const std::string damages[] = {
      R"({"current":"Ada","profiles":[{"name":"Adb","number":1},{"name":"Bo","number":2}]})",
      R"({"current":"Adb","profiles":[{"name":"Adb","number":1},{"name":"Bo","number":2}]})",
      R"({"current":"Ada","profiles":[{"name":"Ada","number":2},{"name":"Bo","number":1}]})",
      R"({"current":"Ada","profiles":[{"name":"Bo","number":1},{"name":"Bo ","number":2}]})",
  };
  for (const std::string& damage : damages) {
    Write("profiles.json", damage);
    Restart();
    EXPECT_THAT(store->List(), testing::UnorderedElementsAre("Ada", "Bo")) << damage;
    EXPECT_EQ(store->TakeListNotice(), ListNotice::REBUILT) << damage;
    EXPECT_EQ(LoadedCoins(), 1) << damage;
    store->Choose("Bo");
    EXPECT_EQ(LoadedCoins(), 2) << damage;
    EXPECT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->TakeListNotice(), ListNotice::NONE) << damage;
    store->Choose("Ada");
  }
  EXPECT_EQ(ReadFile(Path("profiles.json.damaged")), damages[0]);
}

TEST_F(ProfileStoreTest, AListWithNothingToRebuildIsReportedDamaged) {
  fs::remove(Path("profile_1.json"));
  Write("profiles.json", "{}");
  Restart();
  EXPECT_TRUE(store->ListDamaged());
  EXPECT_THAT(store->List(), testing::IsEmpty());
}

// A pipe stands for a file that cannot be read now: root can read any file whatever its permissions.
TEST_F(ProfileStoreTest, ATableThatCannotBeReadIsLeftAsItIsAndNeverWrittenOver) {
  const std::string original = *ReadFile(Path("profile_1.json"));
  fs::remove(Path("profile_1.json"));
  ASSERT_EQ(mkfifo(Path("profile_1.json").c_str(), 0644), 0);
  Restart();
  EXPECT_EQ(store->Load(), ProfileLoad::UNREADABLE);
  EXPECT_FALSE(store->LiveIsCurrent());
  store->Live()["coins"] = 9;  // what the game does: defaults, played on
  store->SetLiveIsCurrent(true);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(LoadedCoins(), 9);  // for the rest of this run
  EXPECT_TRUE(fs::is_fifo(Path("profile_1.json")));

  fs::remove(Path("profile_1.json"));
  Write("profile_1.json", original);
  Restart();
  EXPECT_EQ(LoadedCoins(), 1);
}

// A read that fails once, as a disk may while it wakes up: the next one that works lets the saves through.
TEST_F(ProfileStoreTest, ATableThatCouldNotBeReadOnceIsSavedAgainOnceItIsRead) {
  const std::string original = *ReadFile(Path("profile_1.json"));
  fs::remove(Path("profile_1.json"));
  ASSERT_EQ(mkfifo(Path("profile_1.json").c_str(), 0644), 0);
  Restart();
  EXPECT_EQ(store->Load(), ProfileLoad::UNREADABLE);
  fs::remove(Path("profile_1.json"));
  Write("profile_1.json", original);
  EXPECT_EQ(LoadedCoins(), 1);
  store->Live()["coins"] = 3;
  EXPECT_TRUE(store->Save());
  Restart();
  EXPECT_EQ(LoadedCoins(), 3);
}

// None of these may take the memory or the time that it claims, nor be read as a table.
TEST_F(ProfileStoreTest, ATableTooLargeOrOfTheWrongShapeIsKeptAside) {
  store->SetTableCheck([](const Value& table) { return !table.Get("coins").Text(); });
  const std::function<void()> damages[] = {
      [&] { fs::resize_file(Path("profile_1.json"), std::uintmax_t{64} << 30); },
      [&] { Write("profile_1.json", R"({"coins":"all of them"})"); },
  };
  for (const auto& damage : damages) {
    damage();
    EXPECT_EQ(store->Load(), ProfileLoad::DAMAGED);
    Play("Ada", 5);
  }
  EXPECT_EQ(fs::file_size(Path("profile_1.json.damaged")), std::uintmax_t{64} << 30);
  EXPECT_EQ(ReadFile(Path("profile_1.json.damaged2")), R"({"coins":"all of them"})");
}

TEST_F(ProfileStoreTest, AMissingTableIsNewUnlessItsDamageIsStillUntold) {
  store->Add("Cy");  // and a kill before Cy's first save
  store->Save();
  Restart();
  store->Choose("Cy");
  EXPECT_EQ(store->Load(), ProfileLoad::EMPTY);

  store->Choose("Ada");
  Write("profile_1.json", "{");
  EXPECT_EQ(store->Load(), ProfileLoad::DAMAGED);
  Restart();  // before the player was told
  EXPECT_EQ(store->Load(), ProfileLoad::DAMAGED);
  store->Remove("Ada");
  store->Add("Di");
  store->Save();
  EXPECT_FALSE(fs::exists(Path("profile_1.json")));  // Di does not take the number of a kept table
}

TEST_F(ProfileStoreTest, ALinkPlantedAtADraftIsNeverWrittenThrough) {
  Write("elsewhere", "untouched");
  fs::create_symlink(Path("elsewhere"), Path("profile_1.json.new"));
  store->Live()["coins"] = 2;
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(Path("elsewhere")), "untouched");
  Restart();
  EXPECT_EQ(LoadedCoins(), 2);
}

TEST_F(ProfileStoreTest, AFullDiskKeepsTheOldSaveAndTheNewTableUntilThereIsRoom) {
  store->Live()["coins"] = 2;
  const auto handler = signal(SIGXFSZ, SIG_IGN);
  const rlimit before = LimitFileSize();
  store->HandOver();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, handler);

  EXPECT_TRUE(store->LastError());
  EXPECT_EQ(ReadFile(Path("profile_1.json")), R"({"coins":1,"profile_name":"Ada"})");
  EXPECT_EQ(LoadedCoins(), 2);
  store->SetLiveIsCurrent(false);
  EXPECT_TRUE(store->Save());
  Restart();
  EXPECT_EQ(LoadedCoins(), 2);
}

TEST_F(ProfileStoreTest, AKillInTheMiddleOfASaveLeavesTheOldOneWhole) {
  store->Live()["coins"] = 2;
  const auto save_and_die = [&] {
    signal(SIGXFSZ, [](int) { raise(SIGKILL); });
    LimitFileSize();
    store->Save();
  };
  EXPECT_EXIT(save_and_die(), testing::KilledBySignal(SIGKILL), "");
  Restart();
  EXPECT_EQ(LoadedCoins(), 1);
  Play("Ada", 3);
  EXPECT_EQ(LoadedCoins(), 3);
}

// A child saves the list, a table and the settings over and over, each time changed, until it is killed.
TEST_F(ProfileStoreTest, AKillAtAnyMomentLeavesEachFileTheOldOrTheNew) {
  constexpr int KILLS = 40;
  const std::string settings = Path("settings.json");
  ReplaceFile(settings, R"({"gamma":1})");
  Random random(1);
  for (int kill = 0; kill < KILLS; ++kill) {
    const pid_t child = fork();
    if (child == 0) {
      for (int round = 0;; ++round) {
        const std::string name = Format("Guest {}", round % 3);
        store->Add(name);
        store->Live()["coins"] = round;
        store->Save();
        store->Remove(name);
        try {
          ReplaceFile(settings, Format(R"({{"gamma":{}}})", 1 + round % 2 * 0.25));
        } catch (const std::system_error&) {
        }
      }
    }
    usleep(random.Int(200, 20000));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    Restart();
    ASSERT_THAT(store->List(), testing::Contains("Ada"));
    ASSERT_FALSE(store->ListDamaged());
    store->Choose("Ada");
    ASSERT_EQ(store->Load(), ProfileLoad::LOADED);
    const auto stored = Value::FromJson(ReadFile(settings).value_or(""));
    ASSERT_TRUE(stored && stored->Get("gamma").Number(1, 1.25));
    for (const auto& file : fs::directory_iterator(root))
      ASSERT_FALSE(file.path().string().ends_with(".damaged"));
  }
}

// However young: a kill and the next start may lie a second apart.
TEST_F(ProfileStoreTest, ADraftThatAKillLeftBehindGoesButOneBeingWrittenStays) {
  const std::string drafts[] = {"profile_1.json.0123456789abcdef.new", "settings.json.fedcba9876543210.new",
                                "profile_1.json.00000000000000aa.new", "notes.new"};
  for (const std::string& draft : drafts) Write(draft, "{");
  const int writing =
      open(Path(drafts[2]).c_str(), O_RDONLY | O_CLOEXEC);  // as a save that runs now holds it
  ASSERT_EQ(flock(writing, LOCK_EX), 0);
  Restart();
  close(writing);
  EXPECT_FALSE(fs::exists(Path(drafts[0])));
  EXPECT_FALSE(fs::exists(Path(drafts[1])));
  EXPECT_TRUE(fs::exists(Path(drafts[2])));
  EXPECT_TRUE(fs::exists(Path(drafts[3])));  // not a draft at all
}

TEST_F(ProfileStoreTest, AnUnchangedTableIsNotWrittenAgain) {
  fs::create_hard_link(Path("profile_1.json"), Path("same_file"));
  store->Save();
  EXPECT_TRUE(fs::equivalent(Path("profile_1.json"), Path("same_file")));
}

}  // namespace
}  // namespace engine
