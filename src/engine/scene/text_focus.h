// The text edit that takes the keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/held_object.h"

namespace engine {

class TextFocus {
 public:
  explicit TextFocus(Scene& scene) : scene_(scene) {}

  void Set(std::string_view edit);
  std::string Name() const { return edit_ && edit_->Alive() ? edit_->Name() : ""; }
  void Type(std::string_view utf8);
  void Key(int code);

 private:
  // An edit of a closed dialog keeps the focus but takes no keys.
  bool Listening() const { return edit_ && edit_->Alive() && edit_->InTree(); }
  void Append(std::string_view utf8);
  void Change(std::string text);

  // The last letter told by a key or by typed text, until the next key or text: the other telling of the
  // same press may follow it.
  struct Told {
    char letter = 0;  // in small letters
    bool by_key = false;
  };

  Scene& scene_;
  std::optional<HeldObject> edit_;
  std::optional<Told> told_;
};

}  // namespace engine
