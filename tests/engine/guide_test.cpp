/*
 * Reads small guide documents and checks the text, picture names and language fallback that come
 * out, and the miss left by a bad one.
 */
#include "engine/guide.h"

#include "engine/engine_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

using GuideTest = EngineFixture;

TEST_F(GuideTest, ALanguageWithoutADocumentReadsTheEnglishOne) {
  Write("assets/guide/en.xml", R"(<guide><contents header="Contents"/><chapter header="Grove"><page><p>Take
      the saw.</p><p>Go.</p><image src="grove.jpg"/><image src="assets/v1.0/back"/></page></chapter></guide>)");
  const auto guide = ReadGuide(engine->assets, engine->log, "it");
  ASSERT_TRUE(guide);
  EXPECT_THAT(guide->toc_chapters, ElementsAre("Grove"));
  const Guide::Page& page = guide->chapters.at(0).pages.at(0);
  // Line breaks and indents inside a paragraph shrink to one space.
  EXPECT_THAT(page.paragraphs, ElementsAre("Take the saw.", "Go."));
  // A bare file name goes to the screens folder and loses its extension; a path from assets/ stays
  // as written.
  EXPECT_THAT(page.images, ElementsAre("assets/guide/screens/grove", "assets/v1.0/back"));
}

TEST_F(GuideTest, AMalformedDocumentIsAMiss) {
  Write("assets/guide/en.xml", "<guide>\n<chapter/></guide>");
  EXPECT_FALSE(ReadGuide(engine->assets, engine->log, "en"));
  EXPECT_THAT(Misses(), ElementsAre(testing::HasSubstr("en.xml:2:")));
}

}  // namespace
}  // namespace engine
