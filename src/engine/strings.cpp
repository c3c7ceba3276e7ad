/*
 * Loads `id = text` lines into one map and turns a text object into coloured spans. `Load` has to
 * come before lookups of its table; files read later overwrite the ids they share with earlier
 * ones. `Resolve` looks the text up through `Get`, then a `PatternReader` splits it at colour tags
 * and fills in parameters piece by piece, while raw text skips both steps.
 */
#include "engine/strings.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets.h"
#include "engine/content/attributes.h"
#include "engine/content/words.h"
#include "engine/draw_list.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";
constexpr std::string_view COLOR_OPENING = "[color ";
constexpr std::string_view COLOR_CLOSING = "[/color]";

// "menu_start" does; "start", "_start" and "Menu_start" do not, so plain words written in place of
// an id are no miss.
bool LooksLikeId(std::string_view text) {
  return text.find('_') != text.npos && text.front() != '_' &&
         text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == text.npos;
}

std::string WithLineBreaks(std::string_view written) {
  std::string text(written);
  // Erasing the backslash leaves the n at `at`, where the line break overwrites it.
  for (auto at = text.find("\\n"); at != text.npos; at = text.find("\\n", at)) text.erase(at, 1)[at] = '\n';
  return text;
}

// Reads a pattern once, from left to right, so that what a parameter holds is never taken for a tag.
class PatternReader {
 public:
  explicit PatternReader(const Lettering& object)
      : params_(object.params), styled_{.style = object.style}, colors_{object.style.color} {}

  StyledText Read(std::string_view pattern) && {
    while (!pattern.empty()) {
      if (pattern.starts_with(COLOR_CLOSING)) {
        // The object's own colour stays at the bottom, so a closing tag too many is dropped and
        // `back()` has a colour to give.
        if (colors_.size() > 1) colors_.pop_back();
        pattern.remove_prefix(COLOR_CLOSING.size());
      } else if (pattern.starts_with(COLOR_OPENING) && pattern.find(']') != pattern.npos) {
        const auto end = pattern.find(']');
        OpenColor(pattern.substr(COLOR_OPENING.size(), end - COLOR_OPENING.size()));
        pattern.remove_prefix(end + 1);
      } else {
        // The search starts at 1, so that a "[" which opens no tag is taken as text and the loop
        // moves on.
        const std::string_view plain = pattern.substr(0, pattern.find('[', 1));
        Append(Filled(plain));
        pattern.remove_prefix(plain.size());
      }
    }
    return std::move(styled_);
  }

 private:
  std::string Filled(std::string_view pattern) const {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
      // With two parameters, "{1}" gives the second and "{2}" stays as written. A character below
      // '0' wraps to a huge index and stays too.
      const bool braced = pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}';
      const std::size_t index = braced ? pattern[at + 1] - '0' : params_.size();
      if (index < params_.size()) {
        text += params_[index];
        at += 2;
      } else {
        text += pattern[at];
      }
    }
    return text;
  }

  // While its parameters are not set, a tag keeps the colour around it.
  void OpenColor(std::string_view channels) {
    const auto rgb = ParseNumbers(Filled(channels));
    // Something is pushed even when the channels do not read as three numbers, so that the closing
    // tag pops its own entry.
    colors_.push_back(rgb && rgb->size() == 3 ? Color{(*rgb)[0], (*rgb)[1], (*rgb)[2]} : colors_.back());
  }

  void Append(const std::string& text) {
    auto& spans = styled_.spans;
    if (text.empty()) return;
    // Neighbouring pieces of one colour share a span.
    if (spans.empty() || spans.back().color != colors_.back()) spans.push_back({"", colors_.back()});
    spans.back().text += text;
  }

  const decltype(Lettering::params)& params_;
  StyledText styled_;
  std::vector<Color> colors_;
};

}  // namespace

struct Strings::State {
  // A malformed line costs that line only.
  void ReadFile(const std::string& file, std::string_view content) {
    if (content.starts_with(BYTE_ORDER_MARK)) content.remove_prefix(BYTE_ORDER_MARK.size());
    for (int number = 1; !content.empty(); ++number) {
      // A last line without a line break ends at `size() - 1`; the loop's test keeps that from
      // wrapping.
      const auto end = std::min(content.find('\n'), content.size() - 1);
      const std::string_view line = Trim(content.substr(0, end + 1));
      content.remove_prefix(end + 1);
      if (line.empty() || line.starts_with('#')) continue;
      const auto equals = line.find('=');
      const std::string_view id = Trim(line.substr(0, equals));
      // Splits at the first "=", so the text may hold more of them.
      if (equals == line.npos || id.empty() || id.find_first_of(BLANKS) != id.npos) {
        log.Miss("error", ContentError(file, number, "expected `id = text`").what());
      } else {
        texts[std::string(id)] = WithLineBreaks(Trim(line.substr(equals + 1)));
      }
    }
  }

  Assets& assets;
  Log& log;
  std::set<std::string> tables;
  std::map<std::string, std::string, std::less<>> texts;
};

Strings::Strings(Assets& assets, Log& log) : state_(new State{assets, log}) {}
Strings::~Strings() = default;

void Strings::Load(const std::string& table) {
  if (!state_->tables.insert(table).second) return;
  for (const std::string& file : state_->assets.List(table)) {
    if (file.ends_with(".txt")) state_->ReadFile(file, state_->assets.Read(file).value_or(""));
  }
}

bool Strings::Has(std::string_view id) const { return state_->texts.contains(id); }

std::string Strings::Get(std::string_view id) const {
  if (const auto found = state_->texts.find(id); found != state_->texts.end()) return found->second;
  if (LooksLikeId(id)) state_->log.Miss("text", id);
  return std::string(id);
}

StyledText Strings::Resolve(const Lettering& text) const {
  if (!text.raw) return PatternReader(text).Read(Get(text.text));
  StyledText styled{.style = text.style};
  if (!text.text.empty()) styled.spans.push_back({text.text, text.style.color});
  return styled;
}

}  // namespace engine
