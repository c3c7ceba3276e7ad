// Many pictures side by side, each with its name under it.
#pragma once

#include <string>
#include <vector>

#include "desktop/drawing/bitmap.h"
#include "engine/pictures.h"

namespace preview {

struct SheetEntry {
  std::string label;
  engine::PictureSource source;
};

desktop::Bitmap ContactSheet(const std::vector<SheetEntry>& entries, engine::Log& log);

// The icons whose names match a pattern, painted as a layout paints them.
std::vector<SheetEntry> IconEntries(const std::vector<std::string>& patterns, const std::string& paint,
                                    const std::string& game_root, engine::Log& log);

}  // namespace preview
