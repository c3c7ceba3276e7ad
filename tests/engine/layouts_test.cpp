/*
 * Loads small XML layouts written into the fixture's assets and checks the objects, frames and
 * complaints that come of them. Objects at the top of a layout start without a parent, so a test
 * that wants them on show attaches them to LEVEL_ROOT and then lets time pass with Wait. Two kinds
 * of bad content are kept apart: a fault throws ContentError with file and line, while a name that
 * leads to nothing is noted as a miss. What is drawn and what is upcoming are checked separately,
 * since a picture may have to be ready before its object is drawn.
 */
#include "engine/layouts.h"

#include "engine/assets.h"
#include "engine/draw_list.h"
#include "engine/engine_fixture.h"
#include "engine/message_bus.h"
#include "engine/notices.h"
#include "engine/pictures.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LayoutsTest : public EngineFixture {
 protected:
  void Load(const std::string& body, const LayoutVariables& variables = {}) {
    Write("assets/room/layout.xml", "<layout>\n" + body + "</layout>");
    ASSERT_TRUE(engine->layouts.Load("assets/room/layout", variables));
  }

  std::vector<DrawItem> Drawn() {
    DrawList list;
    engine->Draw(list);
    return list.items;
  }
};

TEST_F(LayoutsTest, BuildsTheTreeWithItsProperties) {
  Write("assets/room/back.svg", R"(<svg viewBox="0 0 200 100"/>)");
  Load(R"(<group name="room" pos="3 4">
            <sprite name="back" picture="back" scale="2" tint="wood" enabled="0" visible="1" shape="ellipse"/>
            <text name="label" raw="a {{0}}" align="left" color="#00f"/>
          </group>)");
  // An object at the top of a layout hangs nowhere until it is attached.
  EXPECT_EQ(At("room").Parent(), "");
  EXPECT_THAT(At("room").Children(), ElementsAre("back", "label"));
  EXPECT_TRUE(At("room")->input);
  EXPECT_EQ(At("room")->pos, (Vec2{3, 4}));
  // The size comes from the picture's viewBox and leaves out the object's own scale of 2.
  EXPECT_EQ(At("back").DrawnSize(), (Vec2{200, 100}));
  EXPECT_EQ(At("back")->scale, (Vec2{2, 2}));
  EXPECT_EQ(At("back")->tint, (Color{1, 0, 0}));
  // enabled="0" turns off both flags, and visible="1" beside it does not bring one back.
  EXPECT_FALSE(At("back")->visible || At("back")->active);
  // The outline is centred on the object, so an ellipse 200 wide starts at x = 100, again before
  // scale.
  EXPECT_EQ(At("back")->shape.at(0).at(0), (Vec2{100, 0}));
  // Doubled braces stand for plain ones, so {{0}} is not read as a formula.
  EXPECT_EQ(At("label").ShownText(), "a {0}");
  EXPECT_THAT(Misses(), IsEmpty());
}

TEST_F(LayoutsTest, UpcomingPicturesAreThoseOfTheLayoutsOnShowOrExpectedAndNotOfWhatTheyHoldForOthers) {
  for (const char* name : {"dusk", "cellar", "chest"})
    Write(std::string("assets/room/") + name + ".svg", R"(<svg viewBox="0 0 20 10"/>)");
  Load(R"(<group name="hub"/><sprite name="overlay" picture="dusk"/>)");
  Write("assets/room/other.xml",
        R"(<layout><sprite name="room" picture="cellar"/><sprite name="zone" picture="chest"/></layout>)");
  ASSERT_TRUE(engine->layouts.Load("assets/room/other"));
  const auto upcoming = [this] {
    std::vector<std::string> pictures;
    for (const DrawItem& item : engine->UpcomingPictures().items) pictures.push_back(item.picture);
    return pictures;
  };
  At("room").AttachTo("hub");
  At("overlay").AttachTo(LEVEL_ROOT);
  // The overlay puts the first layout on show. Its hub holds the room, but the room belongs to the
  // other layout, and the hub itself is not on show, so cellar is left out.
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/dusk"));
  // One object on show brings in its whole layout: the zone still hangs nowhere, yet its chest is
  // listed.
  At("room").AttachTo(LEVEL_ROOT);
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/dusk", "assets/room/cellar", "assets/room/chest"));

  // A window that a press may open comes in as soon as it is expected, shown or not, and once.
  Write("assets/room/window.xml", R"(<layout><sprite name="window" picture="dusk"/></layout>)");
  ASSERT_TRUE(engine->layouts.Load("assets/room/window"));
  engine->layouts.Expect("window");
  // The second dusk is the window's own, beside the overlay's: an object is listed once, but a
  // picture that two objects use is listed for each.
  EXPECT_THAT(upcoming(),
              ElementsAre("assets/room/dusk", "assets/room/cellar", "assets/room/chest", "assets/room/dusk"));
  At("window").AttachTo(LEVEL_ROOT);
  EXPECT_THAT(upcoming(),
              ElementsAre("assets/room/dusk", "assets/room/cellar", "assets/room/chest", "assets/room/dusk"));
}

// A room that a fade or a gate under the pointer leads to is expected by each, and goes once neither does.
TEST_F(LayoutsTest, AnExpectedObjectStaysUpcomingUntilWithdrawnAsOftenAsItWasExpected) {
  Write("assets/room/cellar.svg", R"(<svg viewBox="0 0 20 10"/>)");
  Load(R"(<sprite name="cellar" picture="cellar"/>)");
  const auto upcoming = [this] { return engine->UpcomingPictures().items.size(); };
  // Were this to leave a count of -1, the two calls of Expect would only bring it to 1, and the
  // first Withdraw after them would already end it.
  engine->layouts.Withdraw("cellar");  // never expected: nothing to take back
  EXPECT_EQ(upcoming(), 0u);
  engine->layouts.Expect("cellar");
  engine->layouts.Expect("cellar");
  EXPECT_EQ(upcoming(), 1u);
  engine->layouts.Withdraw("cellar");
  EXPECT_EQ(upcoming(), 1u);
  engine->layouts.Withdraw("cellar");
  EXPECT_EQ(upcoming(), 0u);
}

// Before the press, where it leads: of what the object under the pointer would call, what is foreseen.
TEST_F(LayoutsTest, WhatAPressOnTheObjectUnderThePointerBringsOnShowIsUpcoming) {
  Write("assets/room/cellar.svg", R"(<svg viewBox="0 0 20 10"/>)");
  engine->layouts.Define("go", [](const OperationCall&) {});
  engine->layouts.Define("say", [](const OperationCall&) {});
  // The function given to Foresee names the object that a call will bring on show, here its first
  // argument. Nothing is foreseen for say, so its calls add no pictures.
  engine->layouts.Foresee("go", [](const OperationCall& call) { return call.Text(0); });
  Write("assets/room/cellar.xml", R"(<layout><sprite name="cellar" picture="cellar"/></layout>)");
  ASSERT_TRUE(engine->layouts.Load("assets/room/cellar"));
  // The raw string needs a delimiter of its own, because a handler's closing bracket and quote
  // would end a plain one.
  Load(R"-(<group name="gate" size="100 100" press="say('hello'); go('cellar')"/>
           <group name="door" size="100 100" pos="300 0" enter="go('cellar')" press="say('locked')"/>)-");
  for (const char* top : {"gate", "door"}) At(top).AttachTo(LEVEL_ROOT);
  const auto upcoming = [this] {
    std::vector<std::string> pictures;
    for (const DrawItem& item : engine->UpcomingPictures().items) pictures.push_back(item.picture);
    return pictures;
  };
  EXPECT_THAT(upcoming(), IsEmpty());
  engine->Move({0, 0});
  Wait(0.05);
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/cellar"));
  // The door calls go when the pointer enters, not on a press, and its press only says something,
  // so the cellar is no longer upcoming.
  engine->Move({300, 0});
  Wait(0.05);
  EXPECT_THAT(upcoming(), IsEmpty());
  // Expected as well, or on show: once.
  engine->Move({0, 0});
  Wait(0.05);
  engine->layouts.Expect("cellar");
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/cellar"));
}

// A room may hold several videos: of those that wait, only the opening still is made ready; of one that
// plays, the still on show and the next.
TEST_F(LayoutsTest, UpcomingPicturesOfAVideoAreTheStillsOnShowAndNext) {
  for (const char* name : {"back", "road", "letter", "ravens"})
    Write(std::string("assets/room/") + name + ".svg", R"(<svg viewBox="0 0 20 10"/>)");
  Load(R"(<sprite name="room" picture="back"><video name="vid" size="20 10" length="6">
            <still time="0 2" picture="road"/><still time="2 4" picture="letter"/>
            <still time="4 6" picture="ravens"/></video></sprite>)");
  const auto upcoming = [this] {
    std::vector<std::string> pictures;
    for (const DrawItem& item : engine->UpcomingPictures().items) pictures.push_back(item.picture);
    return pictures;
  };
  At("room").AttachTo(LEVEL_ROOT);
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/back", "assets/room/road"));
  At("vid").Play();
  Wait(1);
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/back", "assets/room/road", "assets/room/letter"));
  // At time 3 the letter (2 to 4) is on show and the ravens (4 to 6) come next; the road is past
  // and drops out.
  Wait(2);
  EXPECT_THAT(upcoming(), ElementsAre("assets/room/back", "assets/room/letter", "assets/room/ravens"));
}

TEST_F(LayoutsTest, TemplatesTakeParametersOverridesAndChildren) {
  Write("assets/templates/kit.xml", R"(<templates>
    <template name="box" side="10" lid="">
      <group size="{side}" alpha="0.5"><group name="in_{stem}"><children/></group><group if="lid" name="lid_{stem}"/></group>
    </template>
    <template name="chest"><box name="obj_{stem}" lid="1"/></template></templates>)");
  // The stem is the part of the name after the prefix: obj_a gives in_a, and x_b makes the chest
  // build obj_b. An empty side counts as not given, so the box falls back to its 10.
  Load(R"(<box name="obj_a" alpha="0.25" side=""><timer name="t_{side}"/></box>
          <chest name="x_b" side="30"><timer name="inner"/></chest>)",
       {{"side", "outer"}});
  // alpha is no parameter of the template, so it replaces the attribute on the template's root
  // element.
  EXPECT_EQ(At("obj_a")->alpha, 0.25);
  EXPECT_EQ(At("obj_a")->size, (Vec2{10, 10}));
  EXPECT_THAT(At("obj_a").Children(), ElementsAre("in_a"));
  // Children are read with the variables of the place that wrote them: side is the layout's
  // "outer" here, not the box's 10. They land where the template has its children element.
  EXPECT_EQ(At("t_outer").Parent(), "in_a");
  // The chest hands no side to the box it is made of, yet the 30 given to the chest reaches it.
  EXPECT_EQ(At("obj_b")->size, (Vec2{30, 30}));
  EXPECT_THAT(At("obj_b").Children(), ElementsAre("in_b", "lid_b"));
  EXPECT_EQ(At("inner").Parent(), "in_b");
}

TEST_F(LayoutsTest, RepeatsConditionsAndIncludes) {
  Write("assets/other/part.xml", R"(<layout><sprite name="{scene}_{word}" picture="../other/p"/></layout>)");
  Load(R"x(<group name="all">
    <repeat var="i" from="1" to="3"><group name="n{i}" unless="i % 2" pos="{95 * (i - 3)} {-max(floor(7 / i), sqrt(4))}"/></repeat>
    <repeat var="side" in="left right"><group name="{side}{side_index}" pos="{rand(1)} {rand(side_index)}"/></repeat>
    <group name="story" if="story"/><group name="replay" unless="story"/>
    <include layout="assets/other/part" word="w"/></group>)x",
       {{"story", "0"}, {"scene", "ho"}});
  // For i = 1 and 3 the remainder of i by 2 is 1, so unless drops them and only n2 is left. A
  // story of "0" counts as false, which leaves out the story and keeps the replay.
  EXPECT_THAT(At("all").Children(), ElementsAre("n2", "left0", "right1", "replay", "ho_w"));
  // With i = 2, x is 95 * (2 - 3) = -95; y is the larger of floor(3.5) = 3 and sqrt(4) = 2,
  // negated.
  EXPECT_EQ(At("n2")->pos, (Vec2{-95, -3}));
  // rand depends on its argument alone: both sides here are rand(1), the second through
  // side_index, while the y of left0 is rand(0).
  EXPECT_EQ(At("left0")->pos.x, At("right1")->pos.y);
  EXPECT_NE(At("left0")->pos.x, At("left0")->pos.y);
  EXPECT_EQ(At("ho_w")->res, "assets/other/p");
}

TEST_F(LayoutsTest, HandlersCallOperationsWithTheirArguments) {
  std::vector<std::string> calls;
  engine->layouts.Define("a.Go", [&](const OperationCall& call) {
    calls.push_back(call.sender + "|" + call.Text(0) + "|" + call.Text(1));
    // The first call deletes the object whose handler is running. The second call must still run,
    // and with the same sender.
    At(call.sender).Delete();
  });
  Load(R"x(<group name="gate" press="a.Go('x; (y)', -2); a.Go()"/>)x");
  At("gate").GetHandler(Event::PRESS)("gate");
  // The semicolon and brackets inside the quotes do not split the line, and an argument that was
  // not given reads as empty text.
  EXPECT_THAT(calls, ElementsAre("gate|x; (y)|-2", "gate||"));
}

TEST_F(LayoutsTest, FaultsNameFileAndLine) {
  // Each body is paired with a part of the message it must raise. The keys of the anim case run
  // from time 1 back to 0, and the last include names the very file that holds it.
  const std::pair<const char*, const char*> cases[] = {
      {"<group></sprite>", "mismatch"},
      {"<sprit/>", "unknown element"},
      {"<group font='3'/>", "font"},
      {"<group pos='1 x'/>", "pos"},
      {"<group pos='{1 / 0}'/>", "not a number"},
      {"<group name='{who}'/>", "no variable who"},
      {"<group name='a'/><timer name='a'/>", "taken"},
      {"<group press='Nothing()'/>", "unknown operation"},
      {"<anim DoAnim='dance 1'/>", "motion"},
      {"<anim><sequence name='a'><move track='alpha' keys='1 0; 0 1'/></sequence></anim>", "order"},
      {"<repeat to='1e9'/>", "too many"},
      {"<template name='t'><t/></template><t/>", "contains itself"},
      {"<include layout='layout'/>", "contains itself"},
  };
  for (const auto& [body, complaint] : cases) {
    // Each case needs a fresh engine, so that nothing an earlier one left behind, such as an
    // object named a, changes its complaint.
    Restart();
    EXPECT_THAT([&] { Load(body); }, testing::ThrowsMessage<ContentError>(testing::AllOf(
                                         HasSubstr("assets/room/layout.xml:2: "), HasSubstr(complaint))))
        << body;
  }
}

TEST_F(LayoutsTest, WhatIsNotFoundIsAMissAtTheLoad) {
  // A layout that is not there makes Load return false; it does not throw as a faulty one does.
  EXPECT_FALSE(engine->layouts.Load("assets/none"));
  Load(R"(<sprite picture="gone"/><sprite icon="axe" paint="tin"/><particles effect="fog"/>)");
  // Misses come sorted, not in the order they happened: the layout was missed first and stands
  // third.
  EXPECT_THAT(Misses(), ElementsAre("effect assets/room/fog", "icon axe", "layout assets/none", "paint tin",
                                    "picture assets/room/gone"));
}

// The game sets pictures too, a talk its faces and a diary its pages: a wrong one is a miss as it is set, not
// only once the frame that shows it is drawn.
TEST_F(LayoutsTest, APictureOrEffectSetLaterIsAMissAtOnce) {
  Write("assets/room/face.svg", R"(<svg width="5" height="5"/>)");
  // The particles name no effect yet, and that alone is not a miss.
  Load(R"(<sprite name="face" picture="face"/><particles name="fx"/><text name="says" raw="hi"/>)");
  At("face").SetRes("assets/room/face_gone");
  At("fx").SetRes("assets/room/fog");
  At("says").SetRes("assets/room/not_a_picture");  // a text draws none
  EXPECT_THAT(Misses(), ElementsAre("effect assets/room/fog", "picture assets/room/face_gone"));
  At("face").SetRes("assets/room/face");
  EXPECT_THAT(Misses(), testing::SizeIs(2));
}

TEST_F(LayoutsTest, EqualIconsShareAPictureUnlessAFileReplacesIt) {
  Write("assets/room/c.svg", R"(<svg width="5" height="5"/>)");
  Load(R"(<repeat var="n" in="a b c"><sprite name="{n}" size="40" icon="log" paint="wood"/></repeat>)");
  // Same icon, paint and size: one picture serves both. For c, a file of its own name lies in the
  // layout's folder and wins over the icon.
  EXPECT_EQ(At("a")->res, At("b")->res);
  EXPECT_EQ(At("c")->res, "assets/room/c");
  // The name that a file for a would have had leads to the shared picture too.
  EXPECT_EQ(engine->pictures.Source("assets/room/a").svg, engine->pictures.Source(At("a")->res).svg);
}

TEST_F(LayoutsTest, AMotionIsStretchedToItsSequence) {
  Load(R"(<anim name="tool" icon="log" DoAnim="saw 2"/>)");
  At("tool").AttachTo(LEVEL_ROOT);
  EXPECT_THAT(Drawn(), IsEmpty());
  bool ended = false;
  At("tool").Play("DoAnim", [&] { ended = true; });
  // "saw 2" stretches the motion to a length of 2, so it is fully opaque at 1 and must have ended
  // by 2.05.
  Wait(1);
  EXPECT_NEAR(Drawn().at(0).alpha, 1, 0.05);
  Wait(1.05);
  EXPECT_TRUE(ended);
}

// A cover over the widest screen hides the room: the room is not drawn while the cover is shown whole, but
// its pictures stay upcoming, to be ready when the cover goes.
TEST_F(LayoutsTest, ACoverShownWholeHidesWhatLiesUnderItWhichStaysUpcoming) {
  for (const char* name : {"back", "lamp", "black", "road"})
    Write(std::string("assets/room/") + name + ".svg", R"(<svg viewBox="0 0 20 10"/>)");
  Load(R"(<sprite name="room" picture="back"><sprite name="lamp" picture="lamp"/></sprite>
          <group name="dialog" pos="512 384" alpha="0">
            <sprite name="cover" picture="black" size="2732 1536" covers="1"/>
            <video name="vid" size="1366 768" length="6"><still time="0 6" picture="road"/></video>
          </group>)");
  At("room").AttachTo(LEVEL_ROOT);
  At("dialog").AttachTo(LEVEL_ROOT);
  const auto pictures = [](const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawItem& item : list.items) names.push_back(item.picture);
    return names;
  };
  DrawList list;
  At("dialog").FadeTo(1, 1);
  Wait(0.5);  // half way in, the room shows through
  engine->Draw(list);
  EXPECT_FALSE(list.covered);
  const auto all =
      ElementsAre("assets/room/back", "assets/room/lamp", "assets/room/black", "assets/room/road");
  EXPECT_THAT(pictures(list), all);
  Wait(1);
  // The list is used a second time, so Draw has to drop the four items of the earlier frame.
  engine->Draw(list);
  EXPECT_TRUE(list.covered);
  EXPECT_THAT(pictures(list), ElementsAre("assets/room/black", "assets/room/road"));
  EXPECT_THAT(pictures(engine->UpcomingPictures()), all);
}

TEST_F(LayoutsTest, ACoverHidesNothingWhereSomethingShowsPastIt) {
  for (const char* name : {"back", "black", "road"})
    Write(std::string("assets/room/") + name + ".svg", R"(<svg viewBox="0 0 20 10"/>)");
  struct Case {
    const char* what;
    const char* cover;
    bool covers = false;
  };
  // The dialog stands at x = 512, so the widest screen, 1366 across, runs from -171 to 1195. A
  // cover 1200 wide reaches only from -88 to 1112, and one of 1366 moved by -1 ends at 1194. The
  // turned cover would be large enough if it stood straight.
  for (const Case& c : {Case{"shown whole", R"(size="2732 1536")", true},
                        Case{"just the widest screen, as a wall seen close", R"(size="1366 768")", true},
                        Case{"half seen", R"(size="2732 1536" alpha="0.5")"},
                        Case{"narrower than the widest screen", R"(size="1200 1536")"},
                        Case{"a unit short of its right edge", R"(size="1366 768" pos="-1 0")"},
                        Case{"added onto what is under it", R"(size="2732 1536" blend="add")"},
                        Case{"turned off the screen's corners", R"(size="1500 800" angle="0.1")"}}) {
    SCOPED_TRACE(c.what);
    // The names are the same in every case, and a name still in use would be a fault at the load.
    engine->scene.Clear();
    Load(
        std::string(
            R"(<sprite name="room" picture="back"/><group name="dialog" pos="512 384"><sprite name="cover" picture="black" covers="1" )") +
        c.cover +
        R"(/><video name="vid" size="1366 768" length="6"><still time="0 6" picture="road"/></video></group>)");
    At("room").AttachTo(LEVEL_ROOT);
    At("dialog").AttachTo(LEVEL_ROOT);
    // The cover and the video's opening still are drawn either way; the third item is the room's
    // back.
    EXPECT_EQ(Drawn().size(), c.covers ? 2u : 3u);
  }
}

TEST_F(LayoutsTest, AVideoShowsItsStillsAndSubtitlesInTurn) {
  Load(R"(<video name="film" size="100 50">
            <still time="0 2" picture="one" from="0 0 1" to="10 0 2"/><still time="2 4" picture="two"/>
            <subtitle time="0.5 1.5" text="line"/></video>)");
  std::vector<std::string> subtitles;
  // The token is kept to the end of the test, because a subscription ends when it is let go.
  const auto token = engine->bus.Subscribe<SubtitleNotice>(
      [&](const SubtitleNotice& notice) { subtitles.push_back(notice.text_id); });
  At("film").AttachTo(LEVEL_ROOT);
  // A video that has not been played shows its first still.
  EXPECT_THAT(Drawn(), ElementsAre(testing::Field(&DrawItem::picture, "assets/room/one")));
  At("film").Play();
  Wait(1);
  ASSERT_EQ(Drawn().size(), 1u);
  // Time 1 is half way through the first still, which moves from x = 0 to x = 10.
  EXPECT_NEAR(Drawn()[0].transform.origin.x, 5, 0.3);
  EXPECT_EQ(Drawn()[0].clip, Rect::Centered({100, 50}));
  Wait(1.4);
  // At 2.4 the second still has begun and the first is still drawn with it, so the change is not a
  // cut.
  EXPECT_EQ(Drawn().size(), 2u);
  Wait(2);
  // At 4.4 the last still's time is over, but it stays on show.
  EXPECT_THAT(Drawn(), ElementsAre(testing::Field(&DrawItem::picture, "assets/room/two")));
  // The end of a subtitle is told as well, by a notice with an empty id.
  EXPECT_THAT(subtitles, ElementsAre("line", ""));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A typed line is read as a layout's handler is: only calls of defined operations, with literal arguments.
TEST_F(LayoutsTest, AScriptLineRunsDefinedOperationsAndNothingElse) {
  std::vector<std::string> calls;
  engine->layouts.Define("a.Go", [&](const OperationCall& call) { calls.push_back(call.Text(0)); });
  const auto script = engine->layouts.ReadScript("a.Go('x'); a.Go('y')");
  ASSERT_TRUE(script);
  (*script)("ted");
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));
  // One bad call refuses the whole line, even after a good one, and a refused line gives a false
  // result, not an exception.
  for (const char* line : {"a.Stop()", "a.Go('x'); os.exit()", "a.Go(", "print 1"}) {
    EXPECT_FALSE(engine->layouts.ReadScript(line)) << line;
  }
}

}  // namespace
}  // namespace engine
