// Notes in zoom zones: a small paper "spr_<note>" that zooms up to the readable "spr_<note>_big" and back.
#pragma once

#include <set>
#include <string>

#include "game/kernel/module.h"

namespace game {

enum class NoteEvent { OPEN, CLOSE };

class Notes : public Module {
 public:
  using Module::Module;

  void Init();

  // `source_name` is the small picture.
  void NoteScale(NoteEvent event, const std::string& source_name);
  // Closes it at once, as its zone closes.
  void NoteScaleClose(const std::string& source_name);
  bool NoteIsClose() const { return !open_; }

 private:
  void ZoomUp(const Object& small, const Object& big);
  void ZoomDown(const Object& small, const Object& big);
  void FadeSmall(const Object& small, double from, double to);

  std::set<std::string> zoomed_;
  bool open_ = false;
  Vec2 return_pos_;
};

}  // namespace game
