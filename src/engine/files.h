// Reading whole files, and replacing them so that a crash or a full disk leaves the old one whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadFile(const std::string& path);
// Up to `length` bytes from `offset`, fewer where the file ends.
std::optional<std::string> ReadFilePart(const std::string& path, std::size_t offset, std::size_t length);

// Atomic and durable; makes the folder if need be, and leaves a file that already holds the content alone.
// Throws std::system_error.
void ReplaceFile(const std::string& path, std::string_view content);

// Moves a damaged file to a new name beside it, and answers that name. Throws std::system_error.
std::string KeepAside(const std::string& path);

}  // namespace engine
