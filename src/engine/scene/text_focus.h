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
  void Change(std::string text);

  Scene& scene_;
  std::optional<HeldObject> edit_;
};

}  // namespace engine
