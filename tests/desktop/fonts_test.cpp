#include "desktop/drawing/fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

namespace desktop {
namespace {

std::string Family(FcPattern* font) {
  FcChar8* family = nullptr;
  return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch ? reinterpret_cast<char*>(family)
                                                                          : "";
}

// Whatever a text or a picture asks for, the game's typeface answers, and no font of the system is read.
TEST(FontsTest, TheGameKnowsItsTypefaceAlone) {
  ASSERT_TRUE(TypefaceFolder()) << "the typeface is a dependency of the game";
  UseOwnFonts();
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
  ASSERT_TRUE(fonts);
  EXPECT_GE(fonts->nfont, 4);  // upright, italic, bold, bold italic
  for (int i = 0; i < fonts->nfont; ++i) EXPECT_EQ(Family(fonts->fonts[i]), "Vollkorn");

  for (const char* asked : {"serif", "Vollkorn:weight=200:slant=100", "sans"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(asked));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result{};
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    ASSERT_TRUE(found) << asked;
    EXPECT_EQ(Family(found), "Vollkorn") << asked;
    FcPatternDestroy(found);
    FcPatternDestroy(pattern);
  }
}

}  // namespace
}  // namespace desktop
