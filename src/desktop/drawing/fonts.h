// The typeface that every text of the game is set in. Text is set through a font configuration of the
// game's own, which knows that typeface alone: the system's would have every font of the machine read and
// held, for nothing.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// The folder of the system's fonts that holds the typeface, if any.
std::optional<std::string> TypefaceFolder();
// Before the first text is set or drawn; later calls do nothing. Where the typeface cannot be found, the
// system's configuration stays.
void UseOwnFonts();

}  // namespace desktop
