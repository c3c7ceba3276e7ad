// The names of a puzzle's objects and sounds in one variant. The code spells them as the story has them, and
// the replay's come out with its own word: "spr_entrymg_scr_point1_2" for "spr_entrymg_point1_2".
// A puzzle that is split into several views hands each of them a copy.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

class OwnNames {
 public:
  OwnNames(engine::Scene& scene, std::string story_word, std::string own_word)
      : scene_(scene), story_word_(std::move(story_word)), own_word_(std::move(own_word)) {}

  // Own("spr_entrymg_point{}_{}", ring, gem)
  template <typename... Args>
  std::string Own(fmt::format_string<Args...> pattern, Args&&... args) const {
    std::string name = Format(pattern, std::forward<Args>(args)...);
    if (const auto at = name.find(story_word_); at != name.npos)
      name.replace(at, story_word_.size(), own_word_);
    return name;
  }
  // And the object of that name.
  template <typename... Args>
  Object Obj(fmt::format_string<Args...> pattern, Args&&... args) const {
    return scene_[Own(pattern, std::forward<Args>(args)...)];
  }

 private:
  engine::Scene& scene_;
  std::string story_word_;
  std::string own_word_;
};

}  // namespace game
