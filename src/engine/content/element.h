// An XML element that remembers where it was written, and the reader that makes a tree of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Element {
  struct Attribute {
    std::string name;
    std::string value;
  };

  std::string tag;  // empty for a run of text
  std::string text;
  std::vector<Attribute> attributes;
  std::vector<Element> children;
  std::function<std::vector<Element>()> deferred_children;  // instead of `children`: see Dialect

  std::shared_ptr<const std::string> file;
  int line = 0;
  std::shared_ptr<const std::string> folder;  // where its relative resource paths start

  const std::string* Find(std::string_view name) const;
  std::string Get(std::string_view name) const;  // "" when absent
  void Set(std::string_view name, std::string value);
  // Throws a ContentError that names the element's file and line.
  [[noreturn]] void Fail(std::string_view what) const;
};

// The document's root element. Throws ContentError.
Element ParseXml(std::string_view xml, const std::string& file);

}  // namespace engine
