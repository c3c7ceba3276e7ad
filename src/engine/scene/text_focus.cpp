#include "engine/scene/text_focus.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {
namespace {

constexpr int BACKSPACE_CODE = 8;
constexpr int ENTER_CODE = 13;
constexpr unsigned char DELETE_CHARACTER = 0x7f;

bool StartsLetter(char byte) { return std::countl_one(static_cast<unsigned char>(byte)) != 1; }

// Takes the first letter off a text that is not empty.
std::string_view TakeLetter(std::string_view& text) {
  const auto length = std::find_if(text.begin() + 1, text.end(), StartsLetter) - text.begin();
  const std::string_view letter = text.substr(0, length);
  text.remove_prefix(length);
  return letter;
}

// Well-formed UTF-8 and no control character.
bool Printable(std::string_view letter) {
  const auto lead = static_cast<unsigned char>(letter[0]);
  if (letter.size() == 1) return lead >= ' ' && lead < DELETE_CHARACTER;
  const auto next = static_cast<unsigned char>(letter[1]);
  const bool overlong = lead < 0xc2 || (lead == 0xe0 && next < 0xa0) || (lead == 0xf0 && next < 0x90);
  const bool no_letter = (lead == 0xed && next >= 0xa0) || (lead == 0xf4 && next >= 0x90) || lead > 0xf4;
  return std::countl_one(lead) == std::ssize(letter) && !overlong && !no_letter;
}

// The letter that a key's code stands for, in small letters, or none for a key that types nothing.
std::optional<char> KeyLetter(int code) {
  if (code >= 'A' && code <= 'Z') return static_cast<char>(code - 'A' + 'a');
  if ((code >= '0' && code <= '9') || code == ' ') return static_cast<char>(code);
  return std::nullopt;
}

char Small(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool OneLetter(std::string_view text) {
  return !text.empty() && std::ranges::count_if(text, StartsLetter) == 1 && Printable(text);
}

}  // namespace

void TextFocus::Set(std::string_view edit) {
  told_.reset();
  edit_.emplace(scene_[std::string(edit)]);
  if (edit_->GetKind() != Kind::EDIT) edit_.reset();
  scene_.ShowCaret(Name());
}

// A platform may tell of one press on a letter twice, by its key and by the text it types, in either order; a
// letter typed right after a letter's key, or a key right after its own letter was typed, is the same press.
// Where both come, the typed letter stands, since it knows the shift, the accent and the keyboard's layout.
void TextFocus::Type(std::string_view utf8) {
  if (!Listening()) return;
  const std::optional<Told> told = std::exchange(told_, std::nullopt);
  if (told && told->by_key && OneLetter(utf8)) {
    std::string text = edit_->ShownText();
    if (text.empty() || Small(text.back()) != told->letter) return;  // the key's letter was beyond the limit
    text.back() = utf8[0];
    text += utf8.substr(1);
    return Change(std::move(text));
  }
  if (utf8.size() == 1) told_ = Told{.letter = Small(utf8[0]), .by_key = false};
  Append(utf8);
}

void TextFocus::Key(int code) {
  if (!Listening()) return;
  const std::optional<Told> told = std::exchange(told_, std::nullopt);
  if (code == ENTER_CODE) return edit_->Send(Event::SUBMIT);
  if (const std::optional<char> letter = KeyLetter(code)) {
    if (told && !told->by_key && told->letter == *letter) return;
    told_ = Told{.letter = *letter, .by_key = true};
    return Append(std::string(1, *letter));
  }
  if (code != BACKSPACE_CODE) return;
  std::string text = edit_->ShownText();
  while (!text.empty() && !StartsLetter(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
  Change(std::move(text));
}

void TextFocus::Append(std::string_view utf8) {
  std::string text = edit_->ShownText();
  const int limit = (*edit_)->lettering->max_length;
  while (!utf8.empty() && (limit <= 0 || std::ranges::count_if(text, StartsLetter) < limit)) {
    if (const std::string_view letter = TakeLetter(utf8); Printable(letter)) text += letter;
  }
  Change(std::move(text));
}

void TextFocus::Change(std::string text) {
  if (text == edit_->ShownText()) return;
  edit_->SetRawText(std::move(text));
  scene_.ShowCaret(edit_->Name());
  edit_->Send(Event::CHANGE);
}

}  // namespace engine
