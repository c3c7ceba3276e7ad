#include "game/levels/level2/chapter2.h"

#include "engine/format.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

drive::DriverOptions SavedIn(const std::string& word, const Names& done, int width) {
  drive::DriverOptions options = SavedAfter(CHAPTER_2, done, "rm_" + word);
  options.width = width;
  return options;
}

}  // namespace

RoomPlayer::RoomPlayer(const std::string& word, const Names& done, int width)
    : Player(SavedIn(word, done, width), "level2"), word_(word), width_(width) {
  Settle();
}

void RoomPlayer::LookAt(const std::string& name, const std::string& zone) {
  if (!zone.empty()) OpenZone(*this, zone);
  Look(engine::Format("{}-{}-{}", word_, name, width_));
  if (!zone.empty()) CloseZones();
}

void RoomPlayer::CloseZones() {
  while (!Zones().empty()) {
    Click("obj_int_frame_subroom_button_" + Zones().back());
    Settle();
  }
}

std::string RoomPlayer::Remark() {
  Wait(1);
  return *Drive().Object("txt_int_blackbartext").Get("text").Text();
}

void RoomPlayer::Do(const Names& steps) {
  for (const auto& step : steps) DoStep(*this, step);
}

}  // namespace play
