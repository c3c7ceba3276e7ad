/*
 * Finds or makes the bytes of a picture or sound and saves them under a name that is not yet
 * taken. A ready asset file goes out as it is; failing that, a picture is drawn large, and a sound
 * comes from rendered music or, last of all, from synthesis. Both end in Write, which logs the
 * outcome and reports failure when there are no bytes or no file was written.
 */
#include "desktop/documents_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/audio/music_cache.h"
#include "desktop/audio/synthesis.h"
#include "desktop/drawing/rasterise.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/format.h"
#include "engine/log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::ExportResult;

constexpr double EXPORT_LONG_SIDE = 2560;  // pixels, for a drawing: enough for a wallpaper

// Creates "stem.png", or "stem (2).png" if that is taken, and so on. Answers the file.
std::optional<fs::path> WriteNewFile(const fs::path& folder, const std::string& stem, std::string_view ending,
                                     const std::string& bytes) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (int number = 1;; ++number) {
    const fs::path path =
        folder / (stem + (number > 1 ? engine::Format(" ({})", number) : "")).append(ending);
    // The x makes the call fail if the file exists, so finding a free name and taking it are one
    // step, and nothing is overwritten.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file && errno == EEXIST) continue;
    if (!file) return std::nullopt;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so both results count; a partly written
    // file is removed.
    if (std::fclose(file) == 0 && written) return path;
    fs::remove(path, ignored);
    return std::nullopt;
  }
}

}  // namespace

void DocumentsFolder::Connect(const engine::Assets& assets, engine::Pictures& pictures,
                              const engine::Log& log) {
  assets_ = &assets;
  pictures_ = &pictures;
  log_ = &log;
}

ExportResult DocumentsFolder::ExportPicture(const std::string& res, std::string_view file_stem) {
  std::optional<std::string> png = assets_->Read(res + ".png");
  if (!png && pictures_->Has(res)) {
    const engine::PictureSource source = pictures_->Source(res);
    // The 1.0 avoids a division by zero for an empty picture. A source of 100 by 50 is scaled by
    // 25.6 to 2560 by 1280.
    const engine::Vec2 size =
        source.size * (EXPORT_LONG_SIDE / std::max({source.size.x, source.size.y, 1.0}));
    const auto bitmap =
        Rasterise(source, {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))});
    if (bitmap) png = bitmap->EncodePng();
  }
  return Write(file_stem, ".png", png);
}

ExportResult DocumentsFolder::ExportSound(const std::string& res, std::string_view file_stem) {
  for (const char* ending : SOUND_FILE_ENDINGS) {
    if (const auto bytes = assets_->Read(res + ending)) return Write(file_stem, ending, bytes);
  }
  // Written music, as the player hears it.
  for (const char* ending : {".mid", ".score"}) {
    const auto file = assets_->Locate(res + ending);
    // Without a file or a rendering, the next ending is tried, and then synthesis.
    const auto rendered = file ? RenderedMusic(*file, MusicCacheDir(), SAMPLE_RATE) : std::nullopt;
    if (rendered) {
      std::ifstream in(*rendered, std::ios::binary);
      return Write(file_stem, ".ogg", std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  return Write(file_stem, ".wav", EncodeWav(Synthesise(res, engine::SoundChannel::SOUNDTRACK)));
}

ExportResult DocumentsFolder::Write(std::string_view stem, std::string_view ending,
                                    const std::optional<std::string>& bytes) const {
  // Only the last part of the stem is used, so a/b is saved as b in the folder.
  const auto file = bytes ? WriteNewFile(folder_, fs::path(stem).filename(), ending, *bytes) : std::nullopt;
  log_->Write(file ? "exported " + file->string() : engine::Format("cannot export {} to {}", stem, folder_));
  return file ? ExportResult::DONE : ExportResult::FAILED;
}

}  // namespace desktop
