/*
 * Runs an engine on a scratch folder and checks level switches, faults, pause, keys, drawing,
 * profiles and settings. The test fixture is itself the application that the engine calls back, so
 * level starts, level ends and recorded notices land in one shared list of words whose order the
 * tests compare. Tests that need a running level or a profile call Begin first; the others use the
 * engine as the fixture made it. What should outlast a run is checked by restarting the engine on
 * the same data folder, or by loading the profile again.
 */
#include <sys/stat.h>

#include "engine/draw_list.h"
#include "engine/engine_fixture.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/layouts.h"
#include "engine/message_bus.h"
#include "engine/notices.h"
#include "engine/pictures.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "engine/settings.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EngineTest : public EngineFixture, public Application {
 protected:
  // The engine must still report loading while the level starts. The level named "broken" throws
  // after its start is recorded, which stands for a level that fails to start.
  void StartLevel(const StartTrigger& trigger) override {
    EXPECT_TRUE(engine->Loading());
    events.push_back("start " + trigger.level.value_or(""));
    if (trigger.level == "broken") throw std::runtime_error("no level");
  }

  // Hearing the end while the button still exists records a different word, so a plain "end" also
  // proves that the level's objects were removed first.
  void EndLevel() override { events.push_back(At("button").Exists() ? "end too early" : "end"); }

  // Clears the list last, so that a test sees just what happens after the engine has started and a
  // profile is loaded.
  void Begin() {
    engine->Start(*this);
    engine->profiles.Add("Ada");
    engine->profiles.Choose("Ada");
    engine->profiles.Load();
    events.clear();
  }

  Object Add(Kind kind, std::string name, const char* parent = LEVEL_ROOT) {
    return engine->scene.Create(kind, std::move(name), parent);
  }

  // The word is captured by value because the callback runs long after this call has returned.
  template <typename Notice>
  Subscription Record(std::string word) {
    return engine->bus.Subscribe<Notice>([this, word](const Notice&) { events.push_back(word); });
  }

  std::vector<std::string> events;
};

TEST_F(EngineTest, ASwitchWaitsForTheEndOfTheTickAndHandsOverTheProfileAsItWasAsked) {
  Begin();
  Add(Kind::GROUP, "button").SetSize(Vec2{50, 50}).OnPress([&] {
    engine->profiles.Live()["coins"] = 1;
    engine->SwitchLevel({.level = "next"});
    // Written and saved after the switch was asked for, so it must not reach the stored profile:
    // loading it again below gives 1, not 2.
    engine->profiles.Live()["coins"] = 2;
    engine->profiles.Save();
    engine->PauseLevel(true);
    events.push_back("ran on");
  });
  engine->Press({});
  engine->Release({});
  // With a switch waiting, this press must not run the handler again, or "ran on" would be listed
  // twice. The release after it still moves the pointer to 7, 8, and that position outlives the
  // switch.
  engine->Press({});
  engine->Release({7, 8});
  EXPECT_THAT(events, ElementsAre("ran on"));
  engine->Tick();
  EXPECT_THAT(events, ElementsAre("ran on", "end", "start next"));
  EXPECT_FALSE(engine->Loading() || engine->LevelPaused() || engine->pointer.Down());
  EXPECT_TRUE(At(LEVEL_LAYER)->active);
  EXPECT_EQ(engine->pointer.Position(), (Vec2{7, 8}));
  engine->profiles.Load();
  EXPECT_EQ(engine->profiles.Live().Get("coins").Int(), 1);
}

// Nothing that a level read is kept for the next, and what the next reads again works as it did.
TEST_F(EngineTest, ASwitchReadsPicturesAndLayoutsAfresh) {
  // The number goes into both the picture's size and the sprite's name, so a stale picture and a
  // stale layout each show up separately.
  const auto write = [&](int size) {
    Write(
        "assets/room/pictures.xml",
        Format(
            R"(<pictures><picture name="back" size="{0}"><rect width="{0}" height="1"/></picture></pictures>)",
            size));
    Write("assets/room/layout.xml",
          Format(R"(<layout><sprite name="spr_{}" picture="back"/></layout>)", size));
  };
  write(3);
  Begin();
  ASSERT_TRUE(engine->layouts.Load("assets/room/layout"));
  EXPECT_EQ(engine->pictures.Size("assets/room/back").x, 3);
  write(4);
  // Still 3 although the file now says 4: the size is kept for as long as the level lasts.
  EXPECT_EQ(engine->pictures.Size("assets/room/back").x, 3);

  engine->SwitchLevel({.level = "next"});
  engine->Tick();
  ASSERT_TRUE(engine->layouts.Load("assets/room/layout"));
  EXPECT_TRUE(At("spr_4").Exists() && !At("spr_3").Exists());
  EXPECT_EQ(engine->pictures.Size("assets/room/back").x, 4);
  EXPECT_THAT(engine->pictures.Source("assets/room/back").svg, testing::HasSubstr(R"(width="4")"));
  EXPECT_THAT(Misses(), IsEmpty());
}

TEST_F(EngineTest, AFaultInTheGameIsReportedAndCostsNoOtherCallback) {
  Begin();
  const auto heard = Record<ErrorNotice>("error");
  // This listener fails while hearing of a failure. Its own exception is logged but sends no
  // further notice, which would otherwise call it again without end; hence three logged errors but
  // two "error" events.
  const auto rethrower = engine->bus.Subscribe<ErrorNotice>([](const ErrorNotice&) { throw 1; });
  Add(Kind::TIMER, "bad").StartTimer(0, [] { throw std::runtime_error("boom"); });
  Add(Kind::TIMER, "good").StartTimer(0, [&] { engine->SwitchLevel({.level = "broken"}); });
  Wait(0.1);
  EXPECT_THAT(events, ElementsAre("error", "end", "start broken", "error"));
  EXPECT_THAT(Misses(), ElementsAre("error boom", "error no level", "error unknown exception"));
  EXPECT_FALSE(engine->Loading());
}

TEST_F(EngineTest, PauseFreezesOnlyTheLevelAndTheTimeScaleEverything) {
  Add(Kind::TIMER, "level").StartStopwatch();
  Add(Kind::TIMER, "widget", WIDGET_ROOT).StartStopwatch();
  engine->PauseLevel(true);
  engine->SetTimeScale(2.5);
  // One second of ticks at a scale of 2.5 brings the widget's stopwatch to 2.5, while the paused
  // level's stays at 0.
  Wait(1);
  EXPECT_EQ(At("level")->time, 0);
  EXPECT_NEAR(At("widget")->time, 2.5, 1e-6);
}

// A developer build hears every key twice, as a level key and as a console key, and Alt+F1 as the console's.
TEST_F(EngineTest, KeyNoticesDependOnBuildAndDevice) {
  const std::pair<PlatformFacts, std::vector<std::string>> cases[] = {
      {{}, {"back", "enter"}},
      {{.developer_build = true},
       {"key", "console", "key", "console", "back", "enter", "key", "console", "toggle"}},
      {{.device = Device::ANDROID}, {"back", "enter"}},
      {{.device = Device::IOS}, {"enter"}}};
  for (const auto& [facts, expected] : cases) {
    Restart({.facts = facts});
    // Subscribed anew for each case, since the restart replaces the engine and its bus. The tokens
    // go at the end of the loop body, before the next restart destroys that bus.
    const Subscription tokens[] = {Record<LevelKeyNotice>("key"), Record<ConsoleKeyNotice>("console"),
                                   Record<ConsoleToggleNotice>("toggle"), Record<BackKeyNotice>("back"),
                                   Record<EnterKeyNotice>("enter")};
    // The two back keys trade places on Android. Both are pressed in every case, yet "back" is
    // expected once at most, and not at all on iOS.
    for (const int key : {KEY_F1, facts.device == Device::ANDROID ? KEY_ESCAPE : KEY_BROWSER_BACK,
                          facts.device == Device::ANDROID ? KEY_BROWSER_BACK : KEY_ESCAPE, KEY_ENTER})
      engine->Key(key);
    engine->ToggleConsole();
    // Takes the list and leaves it empty, as a restart does not clear the fixture's events.
    EXPECT_EQ(std::exchange(events, {}), expected);
  }
}

// Without a display that can save one, the answer still comes, and says so.
TEST_F(EngineTest, AScreenshotIsAnsweredBeforeTheCallReturns) {
  Begin();
  std::vector<ScreenshotSavedNotice> answers;
  const auto token = engine->bus.Subscribe<ScreenshotSavedNotice>(
      [&](const ScreenshotSavedNotice& notice) { answers.push_back(notice); });
  engine->RequestScreenshot();
  engine->RequestScreenshot();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[0].saved);
  // The second request gets a path of its own even though the first saved nothing.
  EXPECT_NE(answers[0].path, answers[1].path);
}

TEST_F(EngineTest, DrawCallsAndFrameRateFollowTheDrawings) {
  Begin();
  Add(Kind::SPRITE, "spr_a").SetRes("assets/a");
  DrawList list;
  // One drawing per tick, for 90 ticks: at 60 a second that is a second and a half, enough for a
  // full second to be counted.
  for (int frame = 0; frame < 90; ++frame) {
    engine->Tick();
    engine->Draw(list);
    // Emptied after each frame, so that the count of the last drawing is compared with that
    // drawing's items alone.
    list = {};
  }
  EXPECT_EQ(engine->FrameRate(), 60);
  engine->Draw(list);
  EXPECT_EQ(engine->DrawCalls(), static_cast<int>(list.items.size()));
}

TEST_F(EngineTest, ClosingSavesWhatTheClosingNoticeWrote) {
  Begin();
  const auto token = engine->bus.Subscribe<ClosingNotice>(
      [&](const ClosingNotice&) { engine->profiles.Live()["late"] = true; });
  engine->SetWidescreen(false);
  EXPECT_TRUE(engine->Close());
  EXPECT_THAT(events, ElementsAre("end"));
  // A new engine on the same folder knows only what was written to disk, so both the profile entry
  // and the narrow width must have been saved by the close.
  Restart();
  engine->profiles.Load();
  EXPECT_TRUE(engine->profiles.Live().Has("late"));
  EXPECT_EQ(engine->Width(), NARROW_WIDTH);
}

TEST_F(EngineTest, AFailedSaveAtASwitchIsToldToTheNextLevel) {
  // A plain file in the place of the data folder makes every save in it fail. The failure is heard
  // after "start next", when the new level can already tell the player.
  Write("data", "a file where the folder should be");
  Restart();
  Begin();
  const auto token = Record<SaveFailedNotice>("failed");
  engine->SwitchLevel({.level = "next"});
  Wait(0.1);
  EXPECT_THAT(events, ElementsAre("end", "start next", "failed"));
  EXPECT_FALSE(engine->Close());
}

// Each is kept aside and said once; what in it still makes sense is kept.
TEST_F(EngineTest, DamagedSettingsAreKeptAsideAndToldOnce) {
  // In turn: JSON cut short, a list instead of an object, an object with values out of range, and
  // 2 MiB of spaces.
  const std::string damages[] = {"{\"gamma\"", "[1]",
                                 R"({"gamma": 9, "widescreen": false, "volumes": {"sfx": -1}})",
                                 std::string(2 << 20, ' ')};
  for (const std::string& stored : damages) {
    Write("data/settings.json", stored);
    Restart();
    EXPECT_EQ(engine->GetSettings().gamma, Settings().gamma);
    EXPECT_TRUE(engine->TakeSettingsKeptAside()) << stored;
    EXPECT_FALSE(engine->TakeSettingsKeptAside());
    EXPECT_FALSE(std::filesystem::exists(Path("data/settings.json")));
  }
  EXPECT_EQ(engine->Width(), WIDE_WIDTH);
  // The third text again, now for its usable part: gamma 9 fell back to the default in the loop,
  // but the widescreen setting of false is honoured.
  Write("data/settings.json", damages[2]);
  Restart();
  EXPECT_EQ(engine->Width(), NARROW_WIDTH);

  std::vector<std::string> kept;
  for (const auto& file : std::filesystem::directory_iterator(Path("data")))
    kept.push_back(ReadFile(file.path()).value_or(""));
  // Every damaged text must still be found whole in some file of the folder, so one kept copy may
  // not replace another.
  for (const std::string& stored : damages) EXPECT_THAT(kept, testing::Contains(stored));
  EXPECT_THAT(Misses(), IsEmpty());
}

TEST_F(EngineTest, SettingsThatCannotBeReadAreNeverWrittenOver) {
  std::filesystem::create_directories(Path("data"));
  // A pipe with no writer blocks a plain open for reading, so the engine has to notice that this
  // is no regular file. It then neither moves it aside nor replaces it, and saving still reports
  // success.
  ASSERT_EQ(mkfifo(Path("data/settings.json").c_str(), 0644), 0);
  Restart();
  EXPECT_FALSE(engine->TakeSettingsKeptAside());
  engine->SetGamma(1.2);
  EXPECT_TRUE(engine->SaveSettings());
  EXPECT_TRUE(std::filesystem::is_fifo(Path("data/settings.json")));
}

}  // namespace
}  // namespace engine
