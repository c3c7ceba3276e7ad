// Gives the player copies of the game's pictures and music, as ordinary files in a folder.
#pragma once

#include <optional>
#include <string>

#include "engine/platform.h"

namespace engine {
class Assets;
class Log;
class Pictures;
}  // namespace engine

namespace desktop {

class DocumentsFolder : public engine::Documents {
 public:
  explicit DocumentsFolder(std::string folder) : folder_(std::move(folder)) {}

  // The engine is made after its outward interfaces. This comes before the first export.
  void Connect(const engine::Assets& assets, engine::Pictures& pictures, const engine::Log& log);

  engine::ExportResult ExportPicture(const std::string& res, std::string_view file_stem) override;
  engine::ExportResult ExportSound(const std::string& res, std::string_view file_stem) override;

 private:
  engine::ExportResult Write(std::string_view stem, std::string_view ending,
                             const std::optional<std::string>& bytes) const;

  std::string folder_;
  const engine::Assets* assets_ = nullptr;
  engine::Pictures* pictures_ = nullptr;
  const engine::Log* log_ = nullptr;
};

}  // namespace desktop
