/*
 * Puts a player straight into one chosen room, from a game saved with a given list of steps done,
 * and builds simple rooms to stand beside it. SavedIn gathers the arguments into driver options
 * before the Player base is constructed, and the constructor then settles the game so that a test
 * can act at once. StandIn gives a factory, to be placed in a test's own catalogue.
 */
#include "game/levels/level2/chapter2.h"

#include "game/catalogue/full_catalogue.h"
#include "game/kernel/level.h"
#include "game/rules/gates.h"
#include "game/story/chapter_room.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {

namespace {

class StandInRoom : public game::ChapterRoom {
 public:
  StandInRoom(game::Level& level, const std::string& word, std::string way_back, Names items)
      : ChapterRoom(level, {.name = word, .on_map = false}),
        way_back_(std::move(way_back)),
        items_(std::move(items)) {}

 private:
  void InitSteps() override {
    scene.Create(game::Kind::GROUP, Name());
    const auto thing = [this](const std::string& name, const std::string& picture, double x) {
      return scene.Create(game::Kind::SPRITE, name, Name()).SetRes(picture).SetPos({x, 400}).SetInput(true);
    };
    thing(engine::Format("grm_{}_{}", Word(), way_back_), "assets/levels/common/common_res/arrow", 900)
        .OnPress([this] { level.gates.GotoRm(way_back_); });
    // The step is added before x is used, so the items stand at 220, 340, 460 and so on; a sixth,
    // at 820, is the last short of the arrow at 900.
    for (double x = 100; const auto& item : items_) {
      thing(engine::Format("spr_{}_{}", Word(), item), "assets/items/" + item, x += 120);
      Get({.item = item});
    }
  }
  Layout GetLayout(const std::string&) const override { return {}; }

  std::string way_back_;
  Names items_;
};

drive::DriverOptions SavedIn(const Chapter& chapter, const game::Catalogue& catalogue,
                             const std::string& word, const Names& done, int width, bool collectors) {
  drive::DriverOptions options = SavedAfter(chapter, done, "rm_" + word);
  // Only the address is kept, so a test's own catalogue has to outlive the use of these options.
  options.catalogue = &catalogue;
  options.width = width;
  options.facts.collectors_edition = collectors;
  return options;
}

}  // namespace

game::RoomFactory StandIn(std::string word, std::string way_back, Names items) {
  // Captures copies, since the factory is called after StandIn has returned; each room gets its
  // own copy of the names.
  return [=](game::Level& level) { return std::make_unique<StandInRoom>(level, word, way_back, items); };
}

RoomPlayer::RoomPlayer(const std::string& word, const Names& done, int width)
    : RoomPlayer(game::FullCatalogue(), word, done, width) {}

RoomPlayer::RoomPlayer(const game::Catalogue& catalogue, const std::string& word, const Names& done,
                       int width, const Chapter& chapter, bool collectors)
    : Player(SavedIn(chapter, catalogue, word, done, width, collectors), chapter.level),
      word_(word),
      width_(width) {
  Settle();
}

void RoomPlayer::LookAt(const std::string& name, const std::string& zone) {
  if (!zone.empty()) OpenZone(*this, zone);
  Look(engine::Format("{}-{}-{}", word_, name, width_));
  if (!zone.empty()) CloseZones();
}

std::string RoomPlayer::Remark() {
  Wait(1);
  // The text is dereferenced unchecked, so call this only where the remark bar has a text.
  return *Drive().Object("txt_int_blackbartext").Get("text").Text();
}

void RoomPlayer::Do(const Names& steps) {
  for (const auto& step : steps) DoStep(*this, step);
}

}  // namespace play
