#include "desktop/drawing/fonts.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <glib.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <fontconfig/fcfreetype.h>  // which wants both before it

#include <algorithm>
#include <deque>
#include <filesystem>
#include <mutex>
#include <vector>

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

// Every family asked for, "serif" among them, is the typeface: there is no other. Its files are added one
// by one, as the application's own fonts: reading them takes about 2 ms, and leaves nothing to cache.
constexpr char CONFIG_TEXT[] = "<?xml version=\"1.0\"?><fontconfig></fontconfig>";

unsigned long ReadPart(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // Asked for nothing, it is asked whether the offset may be sought: 0 says yes.
  if (count == 0) return offset <= stream->size ? 0 : 1;
  const ssize_t got =
      pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
  return got > 0 ? static_cast<unsigned long>(got) : 0;
}

// Faces whose glyphs are read from the files as they are drawn. The shaper maps each file of the typeface
// whole, and the rasteriser would map it again: the same pages would be resident twice. They last as long as
// the process, as the configuration that names them does.
struct ReadFaces {
  FT_Library library = nullptr;
  std::deque<FT_StreamRec> streams;
  std::vector<FT_Face> faces;

  FT_Face Open(const char* file, int index) {
    const int descriptor = open(file, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    const off_t size = lseek(descriptor, 0, SEEK_END);
    FT_StreamRec& stream = streams.emplace_back();
    stream.size = size > 0 ? static_cast<unsigned long>(size) : 0;
    stream.descriptor.value = descriptor;
    stream.read = ReadPart;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &args, index, &face) != 0) {
      close(descriptor);
      streams.pop_back();
      return nullptr;
    }
    return faces.emplace_back(face);
  }
};

// Each of the application's fonts is drawn from a face of its own, read rather than mapped.
void ReadFacesApart(FcConfig* config) {
  static auto* const kept = new ReadFaces;
  FcFontSet* const fonts = FcConfigGetFonts(config, FcSetApplication);
  if (!fonts || FT_Init_FreeType(&kept->library) != 0) return;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
      continue;
    if (FT_Face face = kept->Open(reinterpret_cast<const char*>(file), index))
      FcPatternAddFTFace(fonts->fonts[i], FC_FT_FACE, face);
  }
}

void Configure() {
  const std::optional<std::string> folder = TypefaceFolder();
  if (!folder) return;
  Config config(FcConfigCreate());
  if (!config ||
      !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(CONFIG_TEXT), FcTrue) ||
      !FcConfigBuildFonts(config.get()))
    return;
  // In the order of their names, as a folder of the configuration would be read; what is no font is passed
  // over.
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& file : fs::directory_iterator(*folder, error)) files.push_back(file.path());
  std::ranges::sort(files);
  for (const fs::path& file : files)
    FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file.c_str()));
  ReadFacesApart(config.get());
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
