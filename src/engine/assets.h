// The files under assets/, addressed by resource path, and the error for one that is malformed.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Its text begins "file:line: ".
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string_view file, int line, std::string_view what);
};

// A path's folder, without the last slash.
std::string FolderOf(std::string_view path);
// A path as content writes it: unless it begins with "assets/", it starts at the folder.
std::string ResolvePath(std::string_view folder, std::string_view path);

class Assets {
 public:
  // `root` holds the folder assets/. `icon_file` is the icon set's icons.json.
  Assets(std::string root, std::string icon_file);

  // The file on disk for a resource path with its ending, if there is one. A path cannot leave assets/.
  std::optional<std::string> Locate(std::string_view path) const;
  std::optional<std::string> Read(std::string_view path) const;
  // The resource paths of a folder's files, sorted.
  std::vector<std::string> List(std::string_view folder) const;
  const std::string& IconFile() const { return icon_file_; }

 private:
  std::string root_;
  std::string icon_file_;
};

}  // namespace engine
