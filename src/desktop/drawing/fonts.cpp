#include "desktop/drawing/fonts.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>

#include <filesystem>
#include <mutex>

#include "desktop/owned.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr char TYPEFACE_FILE[] = "Vollkorn-Regular.ttf";
constexpr char USUAL_FOLDER[] = "fonts/truetype/vollkorn";  // where the distribution's package puts it

using Config = Owned<FcConfig, FcConfigDestroy>;

std::optional<std::string> FolderIn(const fs::path& data) {
  std::error_code error;
  if (fs::exists(data / USUAL_FOLDER / TYPEFACE_FILE, error)) return (data / USUAL_FOLDER).string();
  if (!fs::is_directory(data / "fonts", error)) return std::nullopt;
  for (auto file = fs::recursive_directory_iterator(data / "fonts", error);
       !error && file != fs::recursive_directory_iterator(); file.increment(error)) {
    if (file->path().filename() == TYPEFACE_FILE) return file->path().parent_path().string();
  }
  return std::nullopt;
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Every family asked for, "serif" among them, is the typeface: there is no other.
std::string ConfigText(const std::string& folder, const std::string& cache) {
  return "<?xml version=\"1.0\"?><fontconfig><dir>" + Escaped(folder) + "</dir><cachedir>" + Escaped(cache) +
         "</cachedir></fontconfig>";
}

void Configure() {
  const std::optional<std::string> folder = TypefaceFolder();
  if (!folder) return;
  const std::string cache = fs::path(g_get_user_cache_dir()) / "corvessa" / "fonts";
  Config config(FcConfigCreate());
  const std::string text = ConfigText(*folder, cache);
  if (!config ||
      !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config.get()))
    return;
  FcConfigSetCurrent(config.get());  // which holds its own reference
}

}  // namespace

std::optional<std::string> TypefaceFolder() {
  std::vector<fs::path> places{fs::path(g_get_user_data_dir())};
  for (const char* const* dir = g_get_system_data_dirs(); *dir; ++dir) places.emplace_back(*dir);
  for (const fs::path& place : places) {
    if (auto folder = FolderIn(place)) return folder;
  }
  return std::nullopt;
}

void UseOwnFonts() {
  static std::once_flag once;
  std::call_once(once, Configure);
}

}  // namespace desktop
