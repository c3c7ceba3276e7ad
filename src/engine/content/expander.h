// Reads content files and writes out their templates, variables, conditions, repeats and includes.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/content/element.h"

namespace engine {

class Assets;

// How one kind of file differs from the others.
struct Dialect {
  // Elements of the format itself, which a shared template of the same name must not replace.
  std::set<std::string, std::less<>> own_tags;
  // The children of this element are expanded only on demand, while the expander lives.
  std::string deferred_tag;
};

class Expander {
 public:
  using Variables = std::map<std::string, std::string>;

  explicit Expander(const Assets& assets, Dialect dialect = {})
      : assets_(assets), dialect_(std::move(dialect)) {}

  // The file's root element, or nothing when there is no such file. Throws ContentError.
  std::optional<Element> Expand(const std::string& file, const Variables& variables = {});
  // The same, for a file that is seldom read twice: its parse is not kept, unless what was expanded defers
  // parts of it.
  std::optional<Element> ExpandOnce(const std::string& file, const Variables& variables = {});
  // Drops every parsed file, to be parsed again when it is next needed. Deferred children of what it has
  // expanded must not be asked for afterwards.
  void Forget();
  // The same for one file, of which nothing expanded may ask for deferred children any more.
  void Forget(const std::string& file);

 private:
  using Templates = std::map<std::string, const Element*, std::less<>>;
  class Scope;

  const Element* Document(const std::string& file);
  const Templates& SharedTemplates();

  const Assets& assets_;
  Dialect dialect_;
  std::map<std::string, Element> documents_;  // each file is parsed once
  int deferred_ = 0;                          // elements made whose children are expanded on demand
  std::optional<Templates> shared_templates_;
};

}  // namespace engine
