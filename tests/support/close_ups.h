// A player at a chapter's composite items, in a level of a test's own where the finds lie ready.
#pragma once

#include <string>

#include "game/kernel/catalogue.h"
#include "game/story/chapter_room.h"
#include "support/player.h"

namespace play {

inline constexpr char CLOSE_UP_CLOSE[] = "spr_int_deploy_inv_close";

// The room "rm_stall", where the finds lie in rows of eleven, "spr_stall_<item>", each taken by a press. A
// composite item is opened from the bar, never carried.
class ItemStall : public game::ChapterRoom {
 public:
  struct Find {
    std::string item;
    std::string step;  // "get_<item>"
    bool composite = false;
  };

  ItemStall(game::Level& level, std::vector<Find> finds);

 protected:
  void InitSteps() override;
  Layout GetLayout(const std::string&) const override { return {}; }

 private:
  std::vector<Find> finds_;
};

// A game saved in `room` of the test's level with `done` done; in the custom mode with these settings when
// `custom` is not null.
drive::DriverOptions SavedAtItems(const game::Catalogue& catalogue, const std::string& level,
                                  const std::string& room, const Names& done, int width, Value custom);

class CloseUpPlayer : public Player {
 public:
  using Player::Player;

  void Open(const std::string& item);                           // a press on it in the bar
  void Put(const std::string& part, const std::string& place);  // dragged from the bar
  void ClosePanel();
  double Alpha(const std::string& object);
  std::string Picture(const std::string& object);
  bool BadgeLit(const std::string& item);
  std::string Remark();  // once it has shown
};

}  // namespace play
