// Builds the credits one page at a time from the string tables, and fades each into the next.
#pragma once

#include <string>

#include "game/kernel/module.h"
#include "game/story/stagecraft.h"

namespace game::menu {

// Block k has the title "credits_title_<k>", and entries j of "credits_subtitle_<k>_<j>" and
// "credits_text_<k>_<j>". The first id without a text ends a block, or the credits.
class CreditsPages : public Module, private Stagecraft {
 public:
  explicit CreditsPages(Level& level) : Module(level), Stagecraft(level) {}

  // `ended` runs when the last page begins to fade.
  void Start(Callback ended);
  // Stops the pages where they stand, and takes them down.
  void Clear();

 private:
  // Builds the next page, and answers how it takes over from the last.
  Action NextPage();
  void HandOverPage();
  void DropOldPage();
  void ShowLogo(const std::string& logo);
  double AddEntries(int block, double height);
  Object AddText(const std::string& part, const std::string& suffix, const Object& parent);

  const Object shown_ = scene["obj_credits_screen_to_show"];
  const Object shown_entries_ = scene["obj_credits_subscreen_to_show"];
  const Object old_ = scene["obj_credits_screen_to_hide"];
  const Object old_entries_ = scene["obj_credits_subscreen_to_hide"];

  Callback ended_;
  int screen_current_ = 0;  // a logo or a block, from 1
  int screen_sub_ = 1;      // the block's next entry
  bool change_screen_ = true;
};

}  // namespace game::menu
