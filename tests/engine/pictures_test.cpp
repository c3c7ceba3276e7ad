#include "engine/pictures.h"

#include <atomic>
#include <thread>

#include "engine/assets.h"
#include "engine/content/element.h"
#include "engine/engine_fixture.h"
#include "engine/format.h"
#include "engine/frame_costs.h"
#include "engine/particle_effect.h"

namespace engine {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using PicturesTest = EngineFixture;

TEST_F(PicturesTest, AFileWinsOverARecipeAndTheNearestRecipeOverOthers) {
  Write("assets/a/pictures.xml",
        R"(<pictures><repeat var="n" in="png svg near far"><picture name="b/{n}" size="1"/></repeat>
      <picture name="own" size="7"/></pictures>)");
  Write("assets/a/b/pictures.xml", R"(<pictures><picture name="near" size="2"/></pictures>)");
  Write("assets/a/b/svg.svg", R"(<svg width="3px" height="3px"/>)");
  Write("assets/a/b/png.svg", R"(<svg width="3" height="3"/>)");
  Write("assets/a/b/png.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\1\4\0\0\0\5"sv);
  EXPECT_EQ(engine->pictures.Size("assets/a/own").x, 7);  // the farther recipes are read first
  EXPECT_EQ(engine->pictures.Size("assets/a/b/far").x, 1);
  EXPECT_EQ(engine->pictures.Size("assets/a/b/near").x, 2);
  EXPECT_EQ(engine->pictures.Size("assets/a/b/svg").x, 3);
  EXPECT_EQ(engine->pictures.Size("assets/a/b/png"), (Vec2{260, 5}));
  EXPECT_FALSE(engine->pictures.Has("assets/a/b/none"));
  EXPECT_THAT(Misses(), IsEmpty());
}

TEST_F(PicturesTest, WritesOutIconsPaintsAndPlacedPicturesWithoutMixingTheirIds) {
  Write(
      "assets/part.svg",
      R"x(<svg viewBox="0 0 9 9"><linearGradient id="own"/><rect id="r" fill="url(#own)" stroke="url(#wood)"/></svg>)x");
  Write("assets/whole.svg", R"x(<svg viewBox="0 0 90 90"><style>.a { fill: red }</style>
    <linearGradient id="own"/><linearGradient id="wood"/><path fill="url(#wood)"/><text>a &amp; b</text>
    <place picture="part"/><place picture="part"/><icon name="body" paint="#fff #000"/></svg>)x");
  const std::string svg = engine->pictures.Source("assets/whole").svg;

  std::multiset<std::string> ids;
  const std::function<void(const Element&)> collect = [&](const Element& element) {
    if (element.Find("id")) ids.insert(element.Get("id"));
    std::ranges::for_each(element.children, collect);
  };
  collect(ParseXml(svg, "written"));
  EXPECT_EQ(ids.size(), 7u);
  for (const std::string& id : ids) EXPECT_EQ(ids.count(id), 1u) << id;
  EXPECT_THAT(svg, HasSubstr(R"x(<path fill="url(#wood)")x"));
  EXPECT_THAT(svg, Not(HasSubstr(R"x(url(#own))x")));
  for (const char* part : {".a { fill: red }", "#ff0000", "M2 2h9z"}) EXPECT_THAT(svg, HasSubstr(part));
  EXPECT_THAT(Misses(), IsEmpty());
}

// Drawings are not kept once measured or written out: another size of a picture reads them again, alike.
TEST_F(PicturesTest, WhatWasMeasuredOrWrittenOutIsReadAgainAlike) {
  Write("assets/pictures.xml",
        R"(<pictures><picture name="dot" size="4 4"><circle r="2" fill="#123456"/></picture></pictures>)");
  Write("assets/part.svg", R"(<svg viewBox="0 0 9 9"><place picture="dot"/></svg>)");
  Write("assets/whole.svg",
        R"(<svg viewBox="0 0 90 90"><place picture="part"/><place picture="dot"/></svg>)");
  for (const char* res : {"assets/dot", "assets/part"}) EXPECT_GT(engine->pictures.Size(res).x, 0) << res;
  const std::string whole = engine->pictures.Source("assets/whole").svg;
  EXPECT_THAT(whole, HasSubstr("#123456"));
  EXPECT_EQ(engine->pictures.Source("assets/whole").svg, whole);
  EXPECT_EQ(engine->pictures.Size("assets/whole"), (Vec2{90, 90}));
  EXPECT_EQ(engine->pictures.Size("assets/part"), (Vec2{9, 9}));
  EXPECT_EQ(engine->pictures.Source("assets/dot").svg, engine->pictures.Source("assets/dot").svg);
  EXPECT_THAT(Misses(), IsEmpty());
}

// A level holds more folders of recipes than are kept parsed: one let go is read again when it is next
// asked for, with its own templates and the pictures it places from another folder, and draws alike.
TEST_F(PicturesTest, RecipesOfAFolderLetGoAreReadAgainAlike) {
  constexpr int FOLDERS = 12;
  for (int i = 0; i < FOLDERS; ++i) {
    Write(Format("assets/f{}/pictures.xml", i),
          Format(R"(<pictures><template name="dot" r=""><picture name="{{name}}" size="9">
            <circle r="{{r}}" fill="#12345{}"/></picture></template><dot name="a" r="{}"/>
            <picture name="b" size="{}"><place picture="../f{}/a"/></picture>
            <effect name="e"><emitter picture="a" life="4 7" size="{}"/></effect></pictures>)",
                 i % 10, i + 1, i + 10, (i + 1) % FOLDERS, i + 1));
  }
  std::vector<std::string> first;
  for (int i = 0; i < FOLDERS; ++i) {
    EXPECT_EQ(engine->pictures.Size(Format("assets/f{}/b", i)).x, i + 10);
    first.push_back(engine->pictures.Source(Format("assets/f{}/b", i)).svg);
  }
  for (int round = 0; round < 2; ++round) {
    for (int i = FOLDERS - 1; i >= 0; --i) {
      EXPECT_EQ(engine->pictures.Source(Format("assets/f{}/b", i)).svg, first[i]) << i;
      EXPECT_THAT(engine->pictures.Source(Format("assets/f{}/a", i)).svg,
                  HasSubstr(Format(R"(r="{}")", i + 1)));
      EXPECT_TRUE(engine->pictures.Has(Format("assets/f{}/a", i)));
      EXPECT_FALSE(engine->pictures.Has(Format("assets/f{}/none", i)));
    }
  }
  for (int i = 0; i < FOLDERS; ++i) {
    const ParticleEffect* effect = engine->pictures.Effect(Format("assets/f{}/e", i));
    ASSERT_TRUE(effect) << i;
    EXPECT_EQ(effect->emitters.at(0).size.max, i + 1);
  }
  EXPECT_THAT(first[3], HasSubstr("#123454"));
  EXPECT_THAT(Misses(), IsEmpty());
}

TEST_F(PicturesTest, ABrokenPictureIsReportedAndCostsOnlyItself) {
  Write("assets/pictures.xml", R"(<pictures><picture name="good" size="7"/>
    <picture name="formula" size="7"><rect x="{1 +}"/></picture>
    <picture name="loop" size="7" of="loop"/></pictures>)");
  Write("assets/cut.svg", "<svg>\n<g>");
  Write("assets/fake.png", "text");
  Write("assets/vast.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\1\0\0\0\1\0\0"sv);
  Write("assets/huge.svg", "<svg width='1' height='1'>");
  std::filesystem::resize_file(Path("assets/huge.svg"), 40 << 20);
  for (const std::string name : {"formula", "loop", "cut", "fake", "vast", "huge", "none"}) {
    EXPECT_THAT(engine->pictures.Source("assets/" + name).svg, HasSubstr("<path")) << name;
  }
  EXPECT_EQ(engine->pictures.Size("assets/good").x, 7);
  EXPECT_THAT(Misses(),
              ElementsAre(HasSubstr("cut.svg:2:"), HasSubstr("fake.png:1:"), HasSubstr("huge.svg:1:"),
                          HasSubstr("pictures.xml:2:"), HasSubstr("pictures.xml:3:"),
                          HasSubstr("vast.png:1: 65536 by 65536"), "picture assets/none"));
}

// A chapter's load measures every picture it places. The measuring thread reads only a recipe's head; the
// pictures' own thread reads the body, so that a broken one is a miss whether or not it is drawn, and the
// renderer's threads write it out for its pixels.
TEST_F(PicturesTest, ARecipeIsMeasuredFromItsHeadAndItsBodyIsCheckedOnAnotherThread) {
  Write("assets/pictures.xml", R"(<pictures><picture name="back" size="300 200"><rect x="{1 +}"/></picture>
    <picture name="bad" size="0 4"/><picture name="good" size="5"><rect x="{1 + 1}"/></picture></pictures>)");
  {
    const FrameCosts costs;
    EXPECT_EQ(engine->pictures.Size("assets/back"), (Vec2{300, 200}));
    EXPECT_EQ(engine->pictures.Size("assets/good"), (Vec2{5, 5}));
    EXPECT_EQ(costs.Count(Cost::RECIPE), 0);
  }
  EXPECT_THAT(Misses(), ElementsAre(HasSubstr("pictures.xml:1:")));
  // Drawn, it is the fallback, and the miss is not told twice.
  EXPECT_THAT(engine->pictures.Source("assets/back").svg, HasSubstr("<path"));
  EXPECT_THAT(engine->pictures.Source("assets/good").svg, HasSubstr(R"(x="2")"));
  EXPECT_THAT(Misses(), ElementsAre(HasSubstr("pictures.xml:1:")));
  // A head that cannot tell the size is read whole, and reported.
  EXPECT_GT(engine->pictures.Size("assets/bad").x, 0);
  EXPECT_THAT(Misses(), ElementsAre(HasSubstr("pictures.xml:1:"), HasSubstr("pictures.xml:2:")));
}

// The game's thread asks whether a picture is there whenever an object is given one, as an animation does
// each frame. Once a picture is known, neither that nor its size waits on a source being written out.
TEST_F(PicturesTest, WhatIsKnownIsAnsweredWithoutThePicturesLock) {
  Write("assets/pictures.xml",
        R"(<pictures><picture name="a" size="3"/><picture name="b" size="4"/></pictures>)");
  EXPECT_TRUE(engine->pictures.Has("assets/a"));
  EXPECT_EQ(engine->pictures.Size("assets/b").x, 4);
  const FrameCosts costs;
  for (const char* res : {"assets/a", "assets/b"}) EXPECT_TRUE(engine->pictures.Has(res));
  EXPECT_EQ(engine->pictures.Size("assets/b").x, 4);
  EXPECT_EQ(costs.Count(Cost::PICTURE_LOCK), 0);
  EXPECT_FALSE(engine->pictures.Has("assets/c"));
  EXPECT_EQ(costs.Count(Cost::PICTURE_LOCK), 1);
}

// A frame that measures a new room's pictures asks for many at once. Under a hold, it takes the pictures at
// the first that has to, and a source on another thread is written out only once the hold has ended. A
// look-ahead, which may wait for a later frame, tries to take them at once.
TEST_F(PicturesTest, AHoldTakesThePicturesOnceAndKeepsThemUntilItEnds) {
  Write("assets/pictures.xml", R"(<pictures><repeat var="n" in="0 1 2 3 4 5 6 7">
    <picture name="p{n}" size="{n} 1"><rect width="1" height="1"/></picture></repeat></pictures>)");
  std::atomic<bool> written = false;
  std::jthread writer;
  {
    const FrameCosts costs;
    const Pictures::Hold hold(engine->pictures);
    EXPECT_EQ(costs.Count(Cost::PICTURE_LOCK), 0);  // nothing is taken before it is needed
    EXPECT_EQ(engine->pictures.Size("assets/p1").x, 1);
    std::jthread([&] { EXPECT_FALSE(Pictures::Hold(engine->pictures, std::try_to_lock).Taken()); }).join();
    writer = std::jthread([&] {
      EXPECT_THAT(engine->pictures.Source("assets/p7").svg, HasSubstr("<rect"));
      written = true;
    });
    for (const char* res : {"assets/p2", "assets/p3", "assets/p4"}) EXPECT_TRUE(engine->pictures.Has(res));
    EXPECT_EQ(engine->pictures.Size("assets/p5").x, 5);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(written);
    EXPECT_EQ(costs.Count(Cost::PICTURE_LOCK), 1);
  }
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(engine->pictures.Size("assets/p6").x, 6);  // and nothing is held after it
  EXPECT_TRUE(Pictures::Hold(engine->pictures, std::try_to_lock).Taken());
}

// A picture that a room shows later, such as an item's next state, has its size known from the reading of the
// recipes that hold it: the frame that first draws it does not wait behind a source being written out, and
// its body is still checked.
TEST_F(PicturesTest, APictureWhoseRecipesWereReadIsMeasuredWhileAnotherThreadHoldsThePictures) {
  Write("assets/pictures.xml", R"(<pictures><picture name="a" size="3"/>
    <picture name="inv/later" size="4 2"><rect x="{1 +}"/></picture><picture name="unsized"/></pictures>)");
  EXPECT_EQ(engine->pictures.Size("assets/a").x, 3);
  std::atomic<bool> held = false, measured = false;
  std::jthread writer([&] {
    const Pictures::Hold hold(engine->pictures, std::try_to_lock);
    held = true;
    for (int waited = 0; !measured && waited < 500; ++waited) std::this_thread::sleep_for(1ms);
  });
  while (!held) std::this_thread::sleep_for(1ms);
  {
    const FrameCosts costs;
    EXPECT_EQ(engine->pictures.Size("assets/inv/later"), (Vec2{4, 2}));
    EXPECT_EQ(costs.Count(Cost::PICTURE_LOCK), 0);
  }
  measured = true;
  writer.join();
  engine->pictures.AwaitChecks();
  EXPECT_THAT(Misses(), ElementsAre(HasSubstr("pictures.xml:2:")));
  EXPECT_GT(engine->pictures.Size("assets/unsized").x, 0);  // a head without a size is read whole
}

TEST_F(PicturesTest, ReadsEffects) {
  Write(
      "assets/fx/pictures.xml",
      R"(<pictures><effect name="inv/snow"><emitter picture="flake" life="4 7" size="3"/></effect></pictures>)");
  const ParticleEffect* effect = engine->pictures.Effect("assets/fx/inv/snow");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->emitters.at(0).picture, "assets/fx/flake");
  EXPECT_EQ(effect->emitters.at(0).life.max, 7);
  EXPECT_EQ(effect->emitters.at(0).size.max, 3);
}

TEST_F(PicturesTest, APathCannotLeaveTheAssets) {
  EXPECT_TRUE(engine->assets.Locate("assets/palette.xml"));
  for (const std::string& path : {"assets/../icons.json"s, "icons.json"s, Path("icons.json")})
    EXPECT_FALSE(engine->assets.Locate(path)) << path;
  EXPECT_THAT(engine->assets.List("assets/.."), IsEmpty());
}

// The renderer writes sources out on its own threads while the game reads sizes and makes icons.
TEST_F(PicturesTest, SourcesCanBeWrittenOnOtherThreadsWhileTheGameAsksForSizes) {
  Write("assets/part.svg", R"(<svg viewBox="0 0 9 9"><rect width="9" height="9"/></svg>)");
  Write("assets/pictures.xml", R"(<pictures><repeat var="n" in="0 1 2 3 4 5 6 7">
    <picture name="whole{n}" size="90"><place picture="part"/><place picture="missing{n}"/></picture>
    </repeat></pictures>)");
  std::vector<std::jthread> writers;
  for (int n = 0; n < 4; ++n) {
    writers.emplace_back([&, n] {
      for (int i = 0; i < 8; ++i)
        EXPECT_THAT(engine->pictures.Source(Format("assets/whole{}", (n + i) % 8)).svg, HasSubstr("<rect"));
    });
  }
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(engine->pictures.Size(Format("assets/whole{}", i % 8)).x, 90);
    engine->pictures.AddIcon("", "body", "steel", {10.0 + i, 10});
  }
  writers.clear();
  // Written out once, a recipe is read again for the next time.
  EXPECT_EQ(engine->pictures.Source("assets/whole0").svg, engine->pictures.Source("assets/whole0").svg);
  EXPECT_EQ(std::ranges::count_if(Misses(),
                                  [](const std::string& miss) { return miss.find("missing") != miss.npos; }),
            8);
}

}  // namespace
}  // namespace engine
