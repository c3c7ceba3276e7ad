/*
 * Expands a parsed file into a plain tree of Elements, with templates, repeats, includes and
 * conditions worked out. Expander keeps the parsed documents; a Scope carries the variables,
 * templates, folder and slot that hold at one place and walks the source from there. ExpandOne
 * picks the treatment of an element, and ordinary ones go through Instantiate, which may hand them
 * to UseTemplate and so back to ExpandChildren. Templates and deferred children point into the
 * parsed documents, so those must stay in place while either is used.
 */
#include "engine/content/expander.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets.h"
#include "engine/content/arithmetic.h"
#include "engine/content/words.h"
#include "engine/format.h"

namespace engine {
namespace {

constexpr int MAX_DEPTH = 40;  // of templates and includes within each other
constexpr double MAX_ROUNDS = 10000;

using Elements = std::vector<Element>;

// What the use of a template hands to the root of its body.
struct RootAdditions {
  // Errors about the root are reported at this element's place.
  const Element& use;
  std::vector<Element::Attribute> attributes;
  // Null when the body has a <children/> of its own to receive them.
  const Elements* children = nullptr;
};

bool HasChildrenSlot(const Element& element) {
  return element.tag == "children" || std::ranges::any_of(element.children, HasChildrenSlot);
}

// Numbers are excluded so that a condition such as "0" is calculated and not looked up as a
// variable.
bool IsVariableName(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; }) &&
         !ParseNumber(text);
}

// "obj_door" gives "door", "a_b_c" gives "b_c", and a name without an underscore is its own stem.
std::string StemOf(const std::string& name) {
  const auto underscore = name.find('_');
  return underscore == name.npos ? name : name.substr(underscore + 1);
}

// The position of the brace that closes the one at `open`.
std::size_t ClosingBrace(std::string_view text, std::size_t open) {
  // Inner pairs are counted: in "{a{b}c}" the brace at 0 is closed by the one at 6.
  int level = 0;
  for (auto at = open; at < text.size(); ++at) {
    if (text[at] == '{') ++level;
    if (text[at] == '}' && --level == 0) return at;
  }
  return text.npos;
}

}  // namespace

// The variables and templates in force at one place of a file. Cheap to copy.
class Expander::Scope {
 public:
  Scope(Expander& expander, const Element& document)
      : expander_(&expander), templates_(std::make_shared<Templates>()), folder_(document.folder) {}

  // Puts a new link in front of the chain and leaves the old ones alone. Copies of the scope made
  // earlier don't see it, and it hides an outer variable of the same name.
  void Bind(std::string name, std::string value) {
    bindings_ = std::make_shared<Binding>(Binding{std::move(name), std::move(value), bindings_});
  }

  // The element itself, with its attributes filled in and no children.
  Element Head(const Element& source) const {
    Element head{.tag = source.tag, .file = source.file, .line = source.line, .folder = folder_};
    head.attributes.reserve(source.attributes.size());
    for (const auto& [name, value] : source.attributes) {
      if (name == "if" || name == "unless") continue;
      // An attribute that fills to nothing is left out altogether, so a template's default applies
      // as if it had not been given.
      if (auto filled = Fill(value, source); !filled.empty())
        head.attributes.push_back({name, std::move(filled)});
    }
    return head;
  }

  void ExpandChildren(const Element& parent, Elements& out, const RootAdditions* additions = nullptr) const {
    // Done before any child is expanded, so a template may be used above the place where it is
    // defined. The table is shared by all copies of this scope.
    AddTemplates(parent, *templates_);
    for (const Element& child : parent.children) ExpandOne(child, out, additions);
  }

  static void AddTemplates(const Element& parent, Templates& templates) {
    for (const Element& child : parent.children) {
      if (child.tag != "template") continue;
      if (!child.Find("name")) child.Fail("a template needs a name");
      // The last template of a name wins. The pointer leads into the parent's tree, which must
      // outlive the table.
      templates[child.Get("name")] = &child;
    }
  }

 private:
  struct Binding {
    std::string name;
    std::string value;
    std::shared_ptr<const Binding> outer;
  };

  const std::string* Lookup(std::string_view name) const {
    for (const Binding* binding = bindings_.get(); binding; binding = binding->outer.get()) {
      if (binding->name == name) return &binding->value;
    }
    return nullptr;
  }

  double Calculate(std::string_view formula, const Element& where) const {
    try {
      return Evaluate(formula, [this](std::string_view name) { return Lookup(name); });
    } catch (const std::invalid_argument& error) {
      where.Fail(Format("in {{{}}}: {}", formula, error.what()));
    }
  }

  // Replaces each {formula} by its value, and a doubled brace by a single one. With n = 3,
  // "a{{b{n}" becomes "a{b3". A formula can't begin with a brace, because the two would be read as
  // doubled.
  std::string Fill(std::string_view text, const Element& where) const {
    std::string filled;
    for (auto at = text.find_first_of("{}"); at != text.npos; at = text.find_first_of("{}")) {
      filled += text.substr(0, at);
      const bool doubled = at + 1 < text.size() && text[at + 1] == text[at];
      const auto end = doubled ? at + 1 : text[at] == '{' ? ClosingBrace(text, at) : text.npos;
      if (end == text.npos) where.Fail(Format("a brace in '{}' has no partner", text));
      if (doubled) {
        filled += text[at];
      } else {
        // The inside is filled first, so with b = 1 the text {a{b}} reads the variable a1.
        const std::string formula = Fill(text.substr(at + 1, end - at - 1), where);
        // Looked up before it is calculated, so that a variable may hold text that is not a
        // number.
        const std::string* variable = Lookup(formula);
        filled += variable ? *variable : NumberText(Calculate(formula, where));
      }
      text.remove_prefix(end + 1);
    }
    return filled += text;
  }

  // A condition with braces is filled and holds unless the result is empty or "0". A bare variable
  // name is judged the same way, and an unset one does not hold. Anything else is calculated and
  // holds when it is not zero.
  bool Holds(const std::string& condition, const Element& where) const {
    const auto is_set = [](const std::string& value) { return !value.empty() && value != "0"; };
    if (condition.find('{') != condition.npos) return is_set(Fill(condition, where));
    if (!IsVariableName(condition)) return Calculate(condition, where) != 0;
    const std::string* value = Lookup(condition);
    return value && is_set(*value);
  }

  bool Wanted(const Element& source) const {
    const std::string* needed = source.Find("if");
    const std::string* excluded = source.Find("unless");
    return (!needed || Holds(*needed, source)) && !(excluded && Holds(*excluded, source));
  }

  const Element* FindTemplate(const std::string& tag) const {
    // The file's own templates come first and may replace even an element of the format;
    // `own_tags` shields those from shared templates alone.
    if (const auto own = templates_->find(tag); own != templates_->end()) return own->second;
    if (expander_->dialect_.own_tags.contains(tag)) return nullptr;
    const Templates& shared = expander_->SharedTemplates();
    const auto found = shared.find(tag);
    return found == shared.end() ? nullptr : found->second;
  }

  Scope Deeper(const Element& where) const {
    Scope inner = *this;
    // Counts templates and includes together along one path: 40 levels pass and the 41st fails.
    // Without it a template that uses itself would recurse until the stack ran out.
    if (++inner.depth_ > MAX_DEPTH) where.Fail(Format("<{}> contains itself", where.tag));
    return inner;
  }

  void ExpandOne(const Element& source, Elements& out, const RootAdditions* additions) const {
    if (source.tag == "template" || !Wanted(source)) return;
    if (source.tag.empty()) {
      out.emplace_back(Head(source)).text = Fill(source.text, source);
    } else if (source.tag == "children") {
      // The slot was expanded in the scope of the template's use, so it is copied as it is.
      // Outside a template there is none and nothing is written.
      if (slot_) out.insert(out.end(), slot_->begin(), slot_->end());
    } else if (source.tag == "repeat") {
      Repeat(source, out, additions);
    } else if (source.tag == "include") {
      Include(Head(source), out);
    } else {
      Instantiate(source, out, additions);
    }
  }

  void Instantiate(const Element& source, Elements& out, const RootAdditions* additions) const {
    Element element = Head(source);
    // Looked up before the children are expanded, as they may add templates to the shared table.
    const Element* definition = FindTemplate(source.tag);
    // Children handed over by a template's use are appended to this root, so its own must be
    // expanded now and not deferred.
    const bool adopts = additions && additions->children && !additions->children->empty();
    if (source.tag == "style") {
      // Copied unfilled, because the braces of a stylesheet would be taken for formulas.
      element.children = source.children;
    } else if (source.tag == expander_->dialect_.deferred_tag && !adopts) {
      // ExpandOnce compares this count to learn whether the parsed file must be kept.
      ++expander_->deferred_;
      // The scope is copied, but the source is held by reference: the call is valid while its
      // document stays in `documents_`.
      element.deferred_children = [scope = *this, &source] {
        Elements children;
        scope.ExpandChildren(source, children);
        return children;
      };
    } else {
      ExpandChildren(source, element.children);
    }
    // Comes before the template is used, so when the root of one template is itself a use of
    // another, the additions travel on into that one.
    if (additions) AddToRoot(source, element, *additions);
    if (definition) {
      UseTemplate(*definition, element, out);
    } else {
      out.push_back(std::move(element));
    }
  }

  static void AddToRoot(const Element& source, Element& root, const RootAdditions& additions) {
    // A root that builds its name from the use's ("obj_{stem}") has already taken that name into account.
    const bool derives_name = root.Find("name") && source.Get("name").find('{') != std::string::npos;
    for (const auto& [name, value] : additions.attributes) {
      if (name != "name" || !derives_name) root.Set(name, value);
    }
    if (const Elements* more = additions.children)
      root.children.insert(root.children.end(), more->begin(), more->end());
    root.file = additions.use.file;
    root.line = additions.use.line;
  }

  // The definition's attributes are its parameters, and their values the defaults. If it declares
  // w="10" and is used with w="5" h="3", then w is bound to 5 inside the body and h is set on the
  // body's root.
  void UseTemplate(const Element& definition, Element& use, Elements& out) const {
    Scope body = Deeper(use);
    // Takes the children out of `use`; from here on they are found through the slot.
    body.slot_ = std::make_shared<Elements>(std::move(use.children));
    RootAdditions additions{.use = use, .children = HasChildrenSlot(definition) ? nullptr : body.slot_.get()};
    body.Bind("name", use.Get("name"));
    // With the name "obj_door", a body can write "zz_{stem}" to get "zz_door".
    body.Bind("stem", StemOf(use.Get("name")));
    for (const auto& attribute : use.attributes) {
      if (attribute.name != "name" && definition.Find(attribute.name)) {
        body.Bind(attribute.name, attribute.value);
      } else {
        additions.attributes.push_back(attribute);
      }
    }
    for (const auto& [name, fallback] : definition.attributes) {
      // Filled in the body's scope and in order, so a default may refer to the name, the stem, the
      // given parameters and the defaults before it.
      if (name != "name" && !use.Find(name)) body.Bind(name, body.Fill(fallback, definition));
    }
    // If the body has several elements at its top level, each one that is written gets the
    // additions.
    body.ExpandChildren(definition, out, &additions);
  }

  std::vector<std::string> Rounds(const Element& source) const {
    const Element repeat = Head(source);
    // Asks the source and not the filled copy, which lacks an `in` that filled to nothing. Such a
    // list means no rounds, not an error.
    if (source.Find("in")) {
      const std::string list = repeat.Get("in");
      const auto words = Split(list);
      return {words.begin(), words.end()};
    }
    if (!repeat.Find("to")) source.Fail("a repeat needs `in` or `to`");
    const auto number = [&](const char* name) {
      return repeat.Find(name) ? Calculate(repeat.Get(name), source) : 1;
    };
    const double from = number("from");
    const double step = number("step");
    // The small term makes up for rounding: from 0 to 0.3 by 0.1 the division falls just short of
    // 3, yet there must be 4 rounds. When `to` is one step before `from`, the count is 0.
    const double count = std::floor((number("to") - from) / step + 1e-9) + 1;
    if (step == 0 || count > MAX_ROUNDS) source.Fail("the repeat has too many rounds");
    std::vector<std::string> rounds;
    // Multiplied afresh each round, so that rounding errors don't add up.
    for (int i = 0; i < count; ++i) rounds.push_back(NumberText(from + i * step));
    return rounds;
  }

  void Repeat(const Element& source, Elements& out, const RootAdditions* additions) const {
    const std::string variable = source.Find("var") ? source.Get("var") : "i";
    int index = 0;
    for (std::string& value : Rounds(source)) {
      // Each round binds in its own copy, so nothing leaks into the next round or past the repeat.
      // For in="a b", i is a and then b, while i_index is 0 and then 1.
      Scope round = *this;
      round.Bind(variable + "_index", std::to_string(index++));
      round.Bind(variable, std::move(value));
      round.ExpandChildren(source, out, additions);
    }
  }

  void Include(const Element& include, Elements& out) const {
    const std::string file = ResolvePath(*folder_, include.Get("layout")) + ".xml";
    const Element* document = expander_->Document(file);
    if (!document) include.Fail(Format("there is no file {}", file));
    Scope inner = Deeper(include);
    // Set after the path was resolved against the including file's folder; what lies inside
    // resolves against the included one's.
    inner.folder_ = document->folder;
    for (const auto& [name, value] : include.attributes) inner.Bind(name, value);
    // Splices in the children of the included root; its own tag and attributes are dropped.
    // Variables of the including file stay visible.
    inner.ExpandChildren(*document, out);
  }

  Expander* expander_;
  std::shared_ptr<Templates> templates_;  // the file's own
  std::shared_ptr<const std::string> folder_;
  std::shared_ptr<const Binding> bindings_;
  std::shared_ptr<const Elements> slot_;  // what <children/> stands for
  int depth_ = 0;
};

std::optional<Element> Expander::Expand(const std::string& file, const Variables& variables) {
  const Element* document = Document(file);
  if (!document) return std::nullopt;
  Scope scope(*this, *document);
  for (const auto& [name, value] : variables) scope.Bind(name, value);
  // The root's attributes are filled, but it is not looked up as a template, nor are its
  // conditions tested.
  Element root = scope.Head(*document);
  scope.ExpandChildren(*document, root.children);
  return root;
}

std::optional<Element> Expander::ExpandOnce(const std::string& file, const Variables& variables) {
  const bool known = documents_.contains(file);
  const int deferred = deferred_;
  std::optional<Element> root = Expand(file, variables);
  // Dropped only if this call parsed it and no deferred children were made that point into it. The
  // returned tree is a copy and does not depend on it.
  if (!known && deferred_ == deferred) documents_.erase(file);
  return root;
}

void Expander::Forget() {
  // The shared templates point into the documents, so they have to go with them.
  shared_templates_.reset();
  documents_.clear();
}

void Expander::Forget(const std::string& file) { documents_.erase(file); }

// The pointer stays valid while other files are added, since a map does not move its entries. A
// missing file is not remembered and is asked for again next time.
const Element* Expander::Document(const std::string& file) {
  if (const auto known = documents_.find(file); known != documents_.end()) return &known->second;
  const auto xml = assets_.Read(file);
  return xml ? &documents_.emplace(file, ParseXml(*xml, file)).first->second : nullptr;
}

const Expander::Templates& Expander::SharedTemplates() {
  if (!shared_templates_) {
    // Collected in a local, so that a file that fails to parse leaves the table unset and the next
    // call starts over.
    Templates templates;
    for (const std::string& file : assets_.List("assets/templates")) {
      if (const Element* document = file.ends_with(".xml") ? Document(file) : nullptr) {
        Scope::AddTemplates(*document, templates);
      }
    }
    shared_templates_ = std::move(templates);
  }
  return *shared_templates_;
}

}  // namespace engine
