/*
 * Supports tests of composite items with a room that lays out finds, a saved game to start from,
 * and a player whose moves act on the bar and the panel. InitSteps pairs each find's sprite with a
 * Get for its step. The moves settle the game before they return, so a following Alpha, Picture or
 * BadgeLit reads the scene after the move.
 */
#include "support/close_ups.h"

#include "support/saved_game.h"

namespace play {

ItemStall::ItemStall(game::Level& level, std::vector<Find> finds)
    : ChapterRoom(level, {.name = "stall", .on_map = false}), finds_(std::move(finds)) {}

void ItemStall::InitSteps() {
  scene.Create(engine::Kind::GROUP, Name());
  int slot = 0;
  for (const Find& find : finds_) {
    // Slot 10 lands at x 880, y 300, and slot 11 starts the next row at x 80, y 400.
    scene.Create(engine::Kind::SPRITE, "spr_stall_" + find.item, Name())
        .SetRes("assets/items/" + find.item)
        .SetPos({80.0 + 80 * (slot % 11), 300.0 + 100 * (slot / 11)})
        .SetInput(true);
    ++slot;
    Get({.item = find.item, .name = find.step, .composite = find.composite});
  }
}

drive::DriverOptions SavedAtItems(const game::Catalogue& catalogue, const std::string& level,
                                  const std::string& room, const Names& done, int width, Value custom) {
  drive::DriverOptions options = SavedInOwnLevel(catalogue, level, room, done);
  options.width = width;
  // A null `custom` leaves the game mode as SavedInOwnLevel gave it.
  if (!custom.IsNull()) {
    (*options.profile)["gamemode"] = 3;
    (*options.profile)["gamemode_custom"] = std::move(custom);
  }
  return options;
}

void CloseUpPlayer::Open(const std::string& item) {
  Click("inv_" + item);
  Settle();
}

void CloseUpPlayer::Put(const std::string& part, const std::string& place) {
  Drag("inv_" + part, place);
  Settle();
}

void CloseUpPlayer::ClosePanel() {
  Click(CLOSE_UP_CLOSE);
  Settle();
}

// The fallback of -1 keeps an object without an alpha apart from one that is fully transparent at
// 0.
double CloseUpPlayer::Alpha(const std::string& object) {
  return Drive().Object(object).Get("alpha").Number().value_or(-1);
}

std::string CloseUpPlayer::Picture(const std::string& object) {
  return Drive().Object(object).Get("res").Text().value_or("");
}

bool CloseUpPlayer::BadgeLit(const std::string& item) {
  return Picture("spr_" + item + "_plus").ends_with("/plus");
}

std::string CloseUpPlayer::Remark() {
  Wait(1);
  return Drive().Object("txt_int_blackbartext").Get("text").Text().value_or("");
}

}  // namespace play
