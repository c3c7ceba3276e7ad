#include "drive/driver.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "drive/protocol.h"
#include "engine/scene.h"

namespace drive {
namespace {

using engine::Kind;
using engine::Value;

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
  const auto answers = Answers(driver, script + "move -10.5 20\nwait 0.5\nobject nobody\nquit\nstate\n");
  ASSERT_EQ(answers.size(), bad.size() + 4);
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_TRUE(answers[i].Has("error")) << bad[i];
  EXPECT_EQ(answers[bad.size()].ToJson(), R"({"ok":true})");
  EXPECT_TRUE(answers[bad.size() + 2].IsNull());
  EXPECT_DOUBLE_EQ(driver.GetEngine().Time(), 0.5);
}

TEST(Driver, PointFindsWhatIsLeftUncoveredAndOnScreen) {
  Driver driver({.width = engine::NARROW_WIDTH});
  engine::Scene& scene = driver.GetEngine().scene;
  scene.Create(Kind::GROUP, "bare", engine::APPLICATION_ROOT).SetDepth(1e9);
  const auto add_area = [&](const char* name, engine::Rect area) {
    return scene.Create(Kind::GROUP, name, "bare").SetInputRect(area);
  };
  add_area("off_screen", {-150, 0, 100, 100});
  add_area("target", {-100, 200, 300, 100});
  const engine::Object cover = add_area("cover", {0, 200, 190, 100});

  EXPECT_FALSE(driver.Point("off_screen"));
  ASSERT_TRUE(driver.Point("target"));
  EXPECT_GE(driver.Point("target")->x, 190);
  EXPECT_EQ(driver.Point("bare"), driver.Point("target"));
  cover.SetX(10).SetInputRect(engine::Rect{-10, 200, 300, 100});
  EXPECT_FALSE(driver.Point("target"));
}

TEST(Driver, TheSameSeedAndCommandsGiveTheSameProfileAndScreenshot) {
  const auto play = [] {
    Driver driver({.seed = 5, .profile = Value::Table{}});
    driver.Wait(1);
    driver.Start("level1");
    driver.Wait(3);
    const std::string file = driver.DataDir() + "/shot.png";
    EXPECT_TRUE(driver.Shot(file));
    return (std::ostringstream() << driver.Profile().ToJson() << std::ifstream(file).rdbuf()).str();
  };
  EXPECT_TRUE(play() == play());
}

}  // namespace
}  // namespace drive
