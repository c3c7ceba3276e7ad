/*
 * Turns resource paths into files on disk. Read goes through Locate, and both Locate and List
 * refuse a path that InsideAssets does not accept, so the check is made on the path's normalized
 * form before the disk is asked.
 */
#include "engine/assets.h"

#include <algorithm>
#include <filesystem>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/frame_costs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Normalized(std::string path) {
  // Most of the work is skipped for a path without dots to resolve; "assets/a/../b" becomes
  // "assets/b".
  return path.find("..") == path.npos && path.find("./") == path.npos
             ? path
             : fs::path(path).lexically_normal().string();
}

bool InsideAssets(std::string_view path) {
  const std::string normal = Normalized(std::string(path));
  // "assets/../x" normalizes to "x" and is refused. So is an embedded null, where the system would
  // end the name early.
  return (normal == "assets" || normal.starts_with("assets/")) && path.find('\0') == path.npos;
}

}  // namespace

ContentError::ContentError(std::string_view file, int line, std::string_view what)
    : std::runtime_error(Format("{}:{}: {}", file, line, what)) {}

std::string FolderOf(std::string_view path) {
  const auto slash = path.rfind('/');
  // A path without a slash has an empty folder.
  return std::string(path.substr(0, slash == path.npos ? 0 : slash));
}

std::string ResolvePath(std::string_view folder, std::string_view path) {
  return Normalized(path.starts_with("assets/") ? std::string(path) : Format("{}/{}", folder, path));
}

Assets::Assets(std::string root, std::string icon_file)
    : root_(std::move(root)), icon_file_(std::move(icon_file)) {}

std::optional<std::string> Assets::Locate(std::string_view path) const {
  const fs::path file = fs::path(root_) / path;
  std::error_code error;
  if (!InsideAssets(path) || !fs::is_regular_file(file, error)) return std::nullopt;
  return file.string();
}

std::optional<std::string> Assets::Read(std::string_view path) const {
  const Costing costing(Cost::FILE);
  const auto file = Locate(path);
  return file ? ReadFile(*file) : std::nullopt;
}

std::vector<std::string> Assets::List(std::string_view folder) const {
  std::vector<std::string> paths;
  if (!InsideAssets(folder)) return paths;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list rather than an
  // exception.
  for (const auto& entry : fs::directory_iterator(fs::path(root_) / folder, error)) {
    if (entry.is_regular_file(error)) paths.push_back((folder / entry.path().filename()).string());
  }
  // The file system promises no order.
  std::ranges::sort(paths);
  return paths;
}

}  // namespace engine
