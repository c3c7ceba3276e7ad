#include "desktop/drawing/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <fontconfig/fcfreetype.h>

#include <string>

namespace desktop {
namespace {

std::string Family(FcPattern* font) {
  FcChar8* family = nullptr;
  return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch ? reinterpret_cast<char*>(family)
                                                                          : "";
}

// Whatever a text or a picture asks for, the game's typeface answers, and no font of the system is read.
// Each face is drawn from a face of its own that reads the file, rather than from a second mapping of it.
TEST(FontsTest, TheGameKnowsItsTypefaceAlone) {
  ASSERT_TRUE(TypefaceFolder()) << "the typeface is a dependency of the game";
  UseOwnFonts();
  const FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem);
  EXPECT_TRUE(!system || system->nfont == 0);
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
  ASSERT_TRUE(fonts);
  EXPECT_GE(fonts->nfont, 4);  // upright, italic, bold, bold italic
  for (int i = 0; i < fonts->nfont; ++i) {
    EXPECT_EQ(Family(fonts->fonts[i]), "Vollkorn");
    FT_Face face = nullptr;
    ASSERT_EQ(FcPatternGetFTFace(fonts->fonts[i], FC_FT_FACE, 0, &face), FcResultMatch);
    EXPECT_NE(face->stream->read, nullptr) << "the file is held in memory, not read";
  }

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
