#include "desktop/locations.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace fs = std::filesystem;

std::string GameRoot() {
  if (const char* root = std::getenv("CORVESSA_ROOT")) return root;
  std::error_code ignored;
  for (fs::path folder = fs::read_symlink("/proc/self/exe", ignored); folder.has_relative_path();) {
    folder = folder.parent_path();
    if (fs::exists(folder / "assets/palette.xml", ignored)) return folder;
  }
  return ".";
}

std::string IconFile(const std::string& game_root) {
  return game_root + "/node_modules/@iconify-json/game-icons/icons.json";
}

std::string DefaultDataDir() { return fs::path(g_get_user_data_dir()) / "corvessa"; }

std::string MusicCacheDir() { return fs::path(g_get_user_cache_dir()) / "corvessa" / "music"; }

std::string DocumentsDir() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return (documents ? fs::path(documents) : fs::path(g_get_home_dir()) / "Documents") / "Corvessa";
}

TemporaryDir::TemporaryDir() : path_(fs::temp_directory_path() / "corvessa-XXXXXX") {
  if (!mkdtemp(path_.data()))
    throw std::system_error(errno, std::generic_category(), "cannot create " + path_);
}

TemporaryDir::~TemporaryDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace desktop
