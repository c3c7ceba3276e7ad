/*
 * Loads a string table from a file, then resolves coloured text with parameters.
 */
#include "engine/strings.h"

#include "engine/draw_list.h"
#include "engine/engine_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Span = StyledText::Span;

using StringsTest = EngineFixture;

TEST_F(StringsTest, ReadsATableAndReportsWhatIsWrongOrMissing) {
  // Only the first equals sign divides a line, and the last line needs no line end. "3/12" comes
  // back without a report, while a missing str_ name is reported.
  Write("assets/strings/a.txt", "\xef\xbb\xbf# note\r\nstr_sum = 1 + 1 = 2\\nDone\r\nno sign\nstr_last=é");
  engine->strings.Load("assets/strings");
  EXPECT_EQ(engine->strings.Get("str_sum"), "1 + 1 = 2\nDone");
  EXPECT_EQ(engine->strings.Get("str_last"), "é");
  EXPECT_EQ(engine->strings.Get("3/12"), "3/12");
  EXPECT_EQ(engine->strings.Get("str_gone"), "str_gone");
  EXPECT_THAT(Misses(), ElementsAre(HasSubstr("assets/strings/a.txt:3:"), "text str_gone"));
}

TEST_F(StringsTest, TagsColourAStretchButNeverComeFromParametersOrRawText) {
  // Parameters may fill in a tag's numbers, but their text is not read again for tags or braces.
  Lettering text{.text = "[a] [color {0} {1} {2}]{3}[/color]{9}[/color]",
                 .params = {"1", "0", "0", "[/color]{0}"}};
  EXPECT_THAT(engine->strings.Resolve(text).spans,
              ElementsAre(Span{"[a] ", WHITE}, Span{"[/color]{0}", {1, 0, 0}}, Span{"{9}", WHITE}));
  text.raw = true;
  EXPECT_THAT(engine->strings.Resolve(text).spans, ElementsAre(Span{text.text, WHITE}));
}

}  // namespace
}  // namespace engine
