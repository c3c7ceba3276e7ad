/*
 * Draws the icon at each listed size from the game's own files and checks its dimensions, clear
 * corner, solid middle and silent log.
 */
#include "desktop/app_icon.h"

#include <gtest/gtest.h>

#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/pictures.h"

namespace desktop {
namespace {

TEST(AppIcon, TheMarkIsWholeInEverySizeAndRoundOnAClearGround) {
  std::vector<std::string> said;
  engine::Log log([&said](std::string_view line) { said.emplace_back(line); });
  engine::Assets assets(GameRoot(), IconFile(GameRoot()));
  engine::Pictures pictures(assets, log);
  for (const int pixels : ICON_SIZES) {
    SCOPED_TRACE(pixels);
    const auto icon = DrawIcon(pictures, pixels);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->Width(), pixels);
    ASSERT_EQ(icon->Height(), pixels);
    // The top byte is the alpha: 0 is clear, 0xff opaque.
    EXPECT_EQ(icon->Row(0)[0] >> 24, 0u) << "a corner";
    EXPECT_EQ(icon->Row(pixels / 2)[pixels / 2] >> 24, 0xffu) << "the middle";
  }
  EXPECT_NE(IconPicture(16), IconPicture(512));
  // The message is evaluated only on failure, so `front` never meets an empty vector.
  EXPECT_TRUE(said.empty()) << said.front();
}

}  // namespace
}  // namespace desktop
