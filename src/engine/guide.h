// The strategy guide's document: a table of contents, and chapters of pages with texts and pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;
class Log;

struct Guide {
  struct Page {
    std::vector<std::string> paragraphs;
    std::vector<std::string> images;  // resource paths
  };
  struct Chapter {
    std::string header;
    std::vector<Page> pages;
  };

  std::string toc_header;
  std::vector<std::string> toc_chapters;
  std::vector<Chapter> chapters;
};

// Reads assets/guide/<language>.xml, or else the English one. A missing or malformed document is a miss.
std::optional<Guide> ReadGuide(const Assets& assets, Log& log, std::string_view language);

}  // namespace engine
