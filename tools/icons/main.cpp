// corvessa-icons: writes the game's icon in the sizes of the desktop's icon theme, for the installer.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "desktop/app_icon.h"
#include "desktop/game_options.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/pictures.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) try {
  CLI::App app("Writes hicolor/<size>/apps/corvessa.png and the scalable icon into a folder.",
               "corvessa-icons");
  // Set before the parse, so that the game's own root stands unless --root replaces it.
  std::string root = desktop::GameRoot();
  std::string folder;
  app.add_option("--root", root, "The folder that holds assets/");
  app.add_option("folder", folder, "Where the hicolor folder goes")->required();
  if (const auto status = desktop::ParseCommandLine(app, argc, argv)) return *status;

  bool missing = false;
  // Any line in the log counts as a missing part. The run still goes on, so that one pass prints
  // every complaint, and the check at the end makes it fail.
  engine::Log log([&missing](std::string_view line) {
    std::cerr << line << '\n';
    missing = true;
  });
  engine::Assets assets(root, desktop::IconFile(root));
  engine::Pictures pictures(assets, log);
  const fs::path theme = fs::path(folder) / "hicolor";
  for (const int pixels : desktop::ICON_SIZES) {
    // The size fills both places: 48 would give hicolor/48x48/apps/corvessa.png.
    const fs::path file = theme / engine::Format("{0}x{0}/apps/corvessa.png", pixels);
    fs::create_directories(file.parent_path());
    const auto icon = desktop::DrawIcon(pictures, pixels);
    // A picture that could not be drawn and a file that could not be written end the run with the
    // same message.
    if (!icon || !icon->WritePng(file)) throw std::runtime_error("cannot write " + file.string());
  }
  const fs::path scalable = theme / "scalable/apps/corvessa.svg";
  fs::create_directories(scalable.parent_path());
  // The scalable icon is the SVG source of the picture used for the last entry of ICON_SIZES, so
  // reordering that list can change which drawing is written.
  std::ofstream(scalable)
      << pictures.Source(desktop::IconPicture(desktop::ICON_SIZES[std::size(desktop::ICON_SIZES) - 1])).svg;
  // Checked after the last use of `pictures`, so that lines logged for the scalable icon count
  // too. The files written so far stay in the folder, though the exit code is 1.
  if (missing) throw std::runtime_error("the icon lacks a part");
  return 0;
} catch (const std::exception& error) {
  std::cerr << "corvessa-icons: " << error.what() << '\n';
  return 1;
}
