/*
 * Drives the game through its command session and through the driver's own calls, and checks what
 * comes back. Most tests write a script of one command per line, pass it to Serve through the
 * Answers helper and read one JSON value per answered command, so an index into the answers stands
 * for a position in the script. The tests of pointing build bare scene objects instead, to know
 * exactly which areas can be pressed.
 */
#include "drive/driver.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "drive/protocol.h"
#include "engine/format.h"
#include "engine/notices.h"
#include "engine/profile_store.h"
#include "engine/scene.h"

namespace drive {
namespace {

using engine::Kind;
using engine::Value;

// Runs the whole script before reading anything, and expects Serve to return true however the
// input ends, by `quit` or by running out. Each output line must be JSON on its own, since value()
// is called on the result of parsing it.
std::vector<Value> Answers(Driver& driver, const std::string& script) {
  std::istringstream commands(script);
  std::stringstream output;
  EXPECT_TRUE(Serve(driver, commands, output));
  std::vector<Value> answers;
  for (std::string line; std::getline(output, line);) answers.push_back(Value::FromJson(line).value());
  return answers;
}

TEST(Driver, AnswersEveryLineAndGoesOnAfterABadOne) {
  const std::vector<std::string> bad = {
      "dance",    "",        "move 1",  "move 1 2 3", "press x y",
      "wait nan", "wait -1", "key 1.5", "point",      "shot /no/such/folder.png"};
  std::string script;
  for (const std::string& line : bad) script += line + "\n";
  Driver driver;
  // The ten bad lines take answers 0 to 9, then move, wait, object and quit take 10 to 13. The
  // `state` after `quit` must get no answer, which is why the count is the bad lines plus four.
  const auto answers = Answers(driver, script + "move -10.5 20\nwait 0.5\nobject nobody\nquit\nstate\n");
  ASSERT_EQ(answers.size(), bad.size() + 4);
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_TRUE(answers[i].Has("error")) << bad[i];
  EXPECT_EQ(answers[bad.size()].ToJson(), R"({"ok":true})");
  EXPECT_TRUE(answers[bad.size() + 2].IsNull());
  // Only the good wait may move the clock: the refused `wait nan` and `wait -1` leave no trace in
  // it.
  EXPECT_DOUBLE_EQ(driver.GetEngine().Time(), 0.5);
}

TEST(Driver, PointFindsWhatIsLeftUncoveredAndOnScreen) {
  Driver driver({.width = engine::NARROW_WIDTH});
  engine::Scene& scene = driver.GetEngine().scene;
  scene.Create(Kind::GROUP, "bare", engine::APPLICATION_ROOT).SetDepth(1e9);
  const auto add_area = [&](const char* name, engine::Rect area) {
    return scene.Create(Kind::GROUP, name, "bare").SetInputRect(area);
  };
  // The target spans x -100 to 200 and the cover, created after it, x 0 to 190. That leaves -100
  // to 0, which is off the narrow screen, and the strip from 190 to 200, where the point must
  // fall.
  add_area("off_screen", {-150, 0, 100, 100});
  add_area("target", {-100, 200, 300, 100});
  const engine::Object cover = add_area("cover", {0, 200, 190, 100});

  EXPECT_FALSE(driver.Point("off_screen"));
  ASSERT_TRUE(driver.Point("target"));
  EXPECT_GE(driver.Point("target")->x, 190);
  // The group has no input rect of its own, so its point has to come from a child.
  EXPECT_EQ(driver.Point("bare"), driver.Point("target"));
  // With the object at x 10, a rect from -10 reaches from 0 to 300 and closes the strip at 190
  // too.
  cover.SetX(10).SetInputRect(engine::Rect{-10, 200, 300, 100});
  EXPECT_FALSE(driver.Point("target"));
}

// A button in the wide screen's left margin, from x -160 to -40 of the field, which a shot shows from pixel
// 11 to 131: pressed in the units that the session speaks, and missed by the same numbers in the other ones.
TEST(Driver, PointsAreTheFieldsUnitsOrAShotsPixels) {
  struct Case {
    Points points;
    double x;
    bool hits;
  };
  // Both numbers name the button's middle, each in its own units: pixel 71 is 60 past the left
  // edge at 11, and -160 + 60 is -100.
  for (const Case& c : {Case{Points::FIELD, -100, true}, Case{Points::FIELD, 71, false},
                        Case{Points::SCREEN, 71, true}, Case{Points::SCREEN, -100, false}}) {
    SCOPED_TRACE(c.x);
    Driver driver({.width = engine::WIDE_WIDTH});
    engine::Scene& scene = driver.GetEngine().scene;
    scene.Create(Kind::GROUP, "bare", engine::APPLICATION_ROOT).SetDepth(1e9);
    int presses = 0;
    scene.Create(Kind::GROUP, "button", "bare")
        .SetInputRect(engine::Rect{-160, 300, 120, 60})
        .OnPress([&presses] { ++presses; });

    // The `point` answer comes first and is checked for its units; the press that follows uses the
    // case's own x, not that answer.
    std::istringstream commands(
        engine::Format("point button\nmove {0} 330\npress {0} 330\nrelease {0} 330\nquit\n", c.x));
    std::stringstream output;
    ASSERT_TRUE(Serve(driver, commands, output, c.points));
    std::string first;
    std::getline(output, first);
    const double shown_x = Value::FromJson(first).value().Items().at(0).Number().value();
    const double left = c.points == Points::SCREEN ? 11 : -160;
    EXPECT_GT(shown_x, left);
    EXPECT_LT(shown_x, left + 120);
    EXPECT_EQ(presses, c.hits ? 1 : 0);
  }
}

// A chapter opened at once by the command, with no profile yet, is played by one, so that the keys work as
// for any player: Esc in a room opens the options.
TEST(Driver, AChapterStartedWithoutAProfileHasOne) {
  Driver driver({.seed = 5});
  ASSERT_FALSE(driver.GetEngine().profiles.Current());
  constexpr char RESUME[] = "point dialog_options_button_right\n";
  // The same `point` is asked before and after the key, as answers 2 and 5: null while the options
  // are closed, a place once they are open.
  const auto answers = Answers(
      driver, engine::Format("start level2\nwait 3\n{0}key {1}\nwait 1\n{0}", RESUME, engine::KEY_ESCAPE));
  ASSERT_EQ(answers.size(), 6);
  EXPECT_TRUE(answers[2].IsNull()) << answers[2].ToJson();
  EXPECT_FALSE(answers[5].IsNull()) << "Esc opened no options";
  EXPECT_EQ(driver.GetEngine().profiles.Current(), Driver::PROFILE_NAME);
}

// So a bonus chapter opened by the command stays open when the game starts again, at the menu.
TEST(Driver, TheBonusChapterStartedWithoutAProfileFollowsTheWonStory) {
  Driver driver({.seed = 5});
  const auto answers = Answers(driver, "start levelext\nwait 1\nprofile\n");
  ASSERT_EQ(answers.size(), 3);
  const Value& profile = answers[2];
  EXPECT_TRUE(profile.Get("bonusunlock").IsSet());
  EXPECT_EQ(profile.Get("progress").Get("std").Get("common").Get("gamewin").Bool(), true);
  EXPECT_EQ(profile.Get("currentprogress").Text(), "ext");
}

TEST(Driver, TheSameSeedAndCommandsGiveTheSameProfileAndScreenshot) {
  const auto play = [] {
    Driver driver({.seed = 5, .profile = Value::Table{}});
    driver.Wait(1);
    driver.Start("level1");
    driver.Wait(3);
    const std::string file = driver.DataDir() + "/shot.png";
    EXPECT_TRUE(driver.Shot(file));
    // The picture is read while the driver that owns the data folder still exists. A missing file
    // would add nothing to the text and two such runs would still match, so the check on Shot
    // matters.
    return (std::ostringstream() << driver.Profile().ToJson() << std::ifstream(file).rdbuf()).str();
  };
  // Compared inside EXPECT_TRUE, a mismatch does not print the PNG bytes, as EXPECT_EQ would.
  EXPECT_TRUE(play() == play());
}

}  // namespace
}  // namespace drive
