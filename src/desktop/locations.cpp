#include "desktop/locations.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>

namespace desktop {
namespace {

namespace fs = std::filesystem;

bool HoldsAssets(const fs::path& folder) {
  std::error_code ignored;
  return fs::exists(folder / "assets/palette.xml", ignored);
}

// A folder that the XDG variable names, if it names one by its whole path, or else the default under home.
fs::path XdgFolder(const char* variable, const char* below_home) {
  const char* named = std::getenv(variable);
  if (named && fs::path(named).is_absolute()) return named;
  return fs::path(g_get_home_dir()) / below_home;
}

}  // namespace

std::string GameRoot() {
  if (const char* root = std::getenv("CORVESSA_ROOT")) return root;
  std::error_code ignored;
  const fs::path program = fs::read_symlink("/proc/self/exe", ignored);
  // An installed game keeps its data beside its bin folder. This comes first, for a prefix inside a source
  // tree.
  if (const fs::path installed = (program.parent_path() / CORVESSA_DATA_FROM_BIN).lexically_normal();
      HoldsAssets(installed))
    return installed;
  for (fs::path folder = program; folder.has_relative_path();) {
    folder = folder.parent_path();
    if (HoldsAssets(folder)) return folder;
  }
  return ".";
}

std::string IconFile(const std::string& game_root) {
  const fs::path installed = fs::path(game_root) / "game-icons/icons.json";
  std::error_code ignored;
  if (fs::exists(installed, ignored)) return installed;
  return game_root + "/node_modules/@iconify-json/game-icons/icons.json";
}

std::string DefaultDataDir() { return fs::path(g_get_user_data_dir()) / "corvessa"; }

std::string LogDir() { return XdgFolder("XDG_STATE_HOME", ".local/state") / "corvessa"; }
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
