/*
 * Parses XML with pugixml and copies it into a tree of Elements that no longer needs the parser's
 * document. TreeReader first notes where the lines end, so that byte offsets, of nodes as well as
 * of parse errors, can be turned into line numbers. All elements of one file share its name and
 * folder through shared pointers. The Element methods below look up and change attributes by name
 * in a plain list.
 */
#include "engine/content/element.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets.h"

namespace engine {
namespace {

constexpr int MAX_NESTING = 100;

class TreeReader {
 public:
  TreeReader(std::string_view xml, const std::string& file)
      : file_(std::make_shared<std::string>(file)), folder_(std::make_shared<std::string>(FolderOf(file))) {
    for (auto at = xml.find('\n'); at != xml.npos; at = xml.find('\n', at + 1)) line_ends_.push_back(at);
  }

  // Counts the line ends before the offset. With line ends at 5 and 9, offset 6 gives 2, and
  // offset 5, the line end itself, still gives 1.
  int LineAt(std::ptrdiff_t offset) const {
    return 1 + static_cast<int>(std::ranges::lower_bound(line_ends_, offset) - line_ends_.begin());
  }

  Element Read(pugi::xml_node node, int nesting) const {
    Element element{.tag = node.name(),
                    .text = node.value(),
                    .file = file_,
                    .line = LineAt(node.offset_debug()),
                    .folder = folder_};
    // Checked before going deeper, which bounds the recursion: the root is level 0, level 100
    // passes and level 101 fails.
    if (nesting > MAX_NESTING) element.Fail("elements are nested too deeply");
    // A level's pictures and layouts are tens of thousands of elements, kept while it is played: each holds
    // what it has and no room to spare.
    element.attributes.reserve(std::ranges::distance(node.attributes()));
    element.children.reserve(std::ranges::distance(node.children()));
    for (const pugi::xml_attribute attribute : node.attributes()) {
      if (element.Find(attribute.name())) element.Fail(std::string(attribute.name()) + " is given twice");
      element.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : node.children()) element.children.push_back(Read(child, nesting + 1));
    return element;
  }

 private:
  std::shared_ptr<const std::string> file_;
  std::shared_ptr<const std::string> folder_;
  std::vector<std::ptrdiff_t> line_ends_;
};

}  // namespace

// The pointer leads into `attributes`, so a Set that appends may invalidate it.
const std::string* Element::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &found->value;
}

std::string Element::Get(std::string_view name) const {
  const std::string* value = Find(name);
  return value ? *value : std::string();
}

void Element::Set(std::string_view name, std::string value) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  if (found == attributes.end()) {
    attributes.push_back({std::string(name), std::move(value)});
  } else {
    found->value = std::move(value);
  }
}

// An element made in code may have no file, and is then reported with an empty name.
void Element::Fail(std::string_view what) const { throw ContentError(file ? *file : "", line, what); }

Element ParseXml(std::string_view xml, const std::string& file) {
  const TreeReader reader(xml, file);
  pugi::xml_document document;
  const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw ContentError(file, reader.LineAt(result.offset), result.description());
  return reader.Read(document.document_element(), 0);
}

}  // namespace engine
