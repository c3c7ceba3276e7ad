#include "engine/profile_store.h"

#include <signal.h>
#include <sys/resource.h>

#include "engine/engine_fixture.h"
#include "engine/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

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

TEST_F(ProfileStoreTest, ADamagedOrLostListCostsNoTable) {
  const auto table = ReadFile(Path("profile_1.json"));
  Write("profiles.json", "{}");
  Restart();
  EXPECT_TRUE(store->ListDamaged());
  Play("Bo", 2);
  fs::remove(Path("profiles.json"));
  Restart();
  Play("Cy", 3);
  EXPECT_EQ(ReadFile(Path("profile_1.json")), table);
  EXPECT_EQ(ReadFile(Path("profiles.json.damaged")), "{}");
}

TEST_F(ProfileStoreTest, AFullDiskKeepsTheOldSaveAndTheNewTableUntilThereIsRoom) {
  store->Live()["coins"] = 2;
  const auto handler = signal(SIGXFSZ, SIG_IGN);
  const rlimit before = LimitFileSize();
  store->HandOver();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, handler);

  EXPECT_TRUE(store->LastError());
  EXPECT_EQ(ReadFile(Path("profile_1.json")), R"({"coins":1})");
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

TEST_F(ProfileStoreTest, AnUnchangedTableIsNotWrittenAgain) {
  fs::create_hard_link(Path("profile_1.json"), Path("same_file"));
  store->Save();
  EXPECT_TRUE(fs::equivalent(Path("profile_1.json"), Path("same_file")));
}

}  // namespace
}  // namespace engine
