/*
 * Reads calls written as text, separated by semicolons, and either binds them to operations or
 * lists them by name. CallParser eats the text from the front: ForEachCall takes a name and passes
 * it to a callback, which must read the arguments before it returns. For "A('x', 2); B()" that
 * yields A with two arguments and B with none. ReadHandler parses once and returns a function that
 * runs the calls in order; ReadCalls keeps the names and needs no operations.
 */
#include "engine/content/handler_reader.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/content/element.h"
#include "engine/content/words.h"
#include "engine/format.h"

namespace engine {
namespace {

struct BoundCall {
  Operation operation;
  Value::List arguments;
};

class CallParser {
 public:
  CallParser(std::string_view text, const Element& where) : text_(text), rest_(text), where_(where) {}

  std::vector<BoundCall> Calls(const Operations& operations) {
    std::vector<BoundCall> calls;
    ForEachCall([&](std::string_view name) {
      const auto operation = operations.defined.find(name);
      if (operation != operations.defined.end()) {
        calls.push_back({operation->second, Arguments()});
      } else if (operations.accept_unknown) {
        // The arguments are read and dropped; left in place, they would make the handler
        // malformed.
        Arguments();
      } else {
        where_.Fail(Format("unknown operation '{}'", name));
      }
    });
    return calls;
  }

  std::vector<NamedCall> Named(const std::string& sender) {
    std::vector<NamedCall> calls;
    ForEachCall([&](std::string_view name) { calls.push_back({std::string(name), {sender, Arguments()}}); });
    return calls;
  }

 private:
  template <typename Use>
  void ForEachCall(const Use& use) {
    while (!Trim(rest_).empty()) {
      if (Take(';')) continue;
      const std::string_view name = Trim(TakeUntil("(;"));
      use(name);
      // A call must be followed by a semicolon or the end. Take has already trimmed the rest, so
      // trailing spaces don't matter.
      if (!Take(';') && !rest_.empty()) Malformed();
    }
  }

  [[noreturn]] void Malformed() const { where_.Fail(Format("malformed handler \"{}\"", text_)); }

  bool Take(char sign) {
    rest_ = Trim(rest_);
    if (!rest_.starts_with(sign)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view TakeUntil(std::string_view signs) {
    const std::string_view taken = rest_.substr(0, rest_.find_first_of(signs));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  Value::List Arguments() {
    Value::List arguments;
    // Without parentheses there are no arguments: "Close" and "Close()" are the same.
    if (!Take('(') || Take(')')) return arguments;
    do {
      arguments.push_back(Literal());
    } while (Take(','));
    if (!Take(')')) Malformed();
    return arguments;
  }

  Value Literal() {
    // Quotes are tried first, so 'true' in quotes stays text. There are no escapes, but one kind
    // of quote may stand inside the other.
    for (const std::string_view quote : {"'", "\""}) {
      if (!Take(quote.front())) continue;
      std::string text(TakeUntil(quote));
      if (!Take(quote.front())) Malformed();
      return text;
    }
    const std::string_view word = Trim(TakeUntil(",)"));
    if (word == "true" || word == "false") return word == "true";
    if (word == "nil") return {};
    const auto number = ParseNumber(word);
    if (!number) Malformed();
    return *number;
  }

  std::string_view text_;
  // What is still to be read; `text_` stays whole for the error message.
  std::string_view rest_;
  const Element& where_;
};

}  // namespace

Handler ReadHandler(std::string_view text, const Operations& operations, const Element& where) {
  const auto calls =
      std::make_shared<const std::vector<BoundCall>>(CallParser(text, where).Calls(operations));
  // Copies of the handler share one list, which does not refer to the text it was read from.
  return [calls](const std::string& sender) {
    for (const BoundCall& call : *calls) call.operation({sender, call.arguments});
  };
}

std::vector<NamedCall> ReadCalls(std::string_view text, const std::string& sender) {
  // Has no file or line, as the error it would name them in is caught below.
  const Element where{.tag = "handler"};
  try {
    return CallParser(text, where).Named(sender);
  } catch (const ContentError&) {
    // One mistake discards the calls before it too.
    return {};
  }
}

}  // namespace engine
