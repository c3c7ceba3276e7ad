// A close-up gives the room back as soon as it is closed: the first press there counts, even one made while
// the close-up still shrinks away, and so does the first press in the bar on what a finished item's close-up
// made, once its button has closed it. Its button closes it with an item in hand too, and pressed while a
// step plays there, once the play is over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char ZONE_CLOSE[] = "obj_int_frame_subroom_button_";
constexpr char ITEM_CLOSE[] = "spr_int_deploy_inv_close";
constexpr char PLAY_LOCK[] = "obj_int_lock";  // held while a step plays, not while a panel is up
constexpr int ESCAPE = 27;
constexpr double PATIENCE = 2;
// After the close, the time that a doubled press on it takes, and well short of the close-up's going.
constexpr double NEXT_PRESS = 0.25;

// At each close-up that a step opens, the first time: closes it by its button and presses at once, by the
// pointer, where its way in took a press when the room was at rest.
class ReopenWatch {
 public:
  explicit ReopenWatch(Player& player) : player_(player) {}

  int Tried() const { return tried_; }
  const std::map<std::string, std::string>& Faults() const { return faults_; }

  void Try(const std::string& step) {
    TryZone(step);
    TryMade(step);
    TryClosingDuringPlay(step);
  }

 private:
  // A press on its button while a step's play there holds the input, however early, closes it once the
  // play is over: the step is done whole, and the close-up gives way.
  void TryClosingDuringPlay(const std::string& step) {
    const Hint hint = HintOf(player_, step);
    if (!step.starts_with("use_") || !hint.zz.starts_with("zz_") || !hint.subzz.empty() ||
        played_.contains(hint.zz))
      return;
    Approach(player_, step);
    const auto close = player_.Drive().Point(ZONE_CLOSE + hint.zz);
    if (player_.Done(step) || !Open(hint.zz) || !close) return;
    bool pressed = false;
    const engine::Object play_lock = player_.Drive().GetEngine().scene[PLAY_LOCK];
    player_.on_tick = [&] {
      if (pressed || !play_lock->input || !Open(hint.zz)) return;
      pressed = true;
      player_.Drive().Press(*close);
      player_.Drive().Release(*close);
    };
    DoStep(player_, step);
    player_.on_tick = {};
    if (!pressed) return;
    played_.insert(hint.zz);
    ++tried_;
    player_.Settle();
    if (Open(hint.zz)) faults_[hint.zz] = "stayed open to a press on its button while " + step + " played";
  }

  // A close-up inside another is tried as one in a room: closed, it gives back the close-up that holds it.
  void TryZone(const std::string& step) {
    const Hint hint = HintOf(player_, step);
    const bool nested = !hint.subzz.empty();
    const std::string zone = nested ? hint.subzz : hint.zz;
    const std::string gate = nested ? hint.subzz_gate : hint.zz_gate;
    if (!hint.zz.starts_with("zz_") || !seen_.insert(zone).second) return;
    Approach(player_, step);
    if (player_.Done(step) || !Open(zone)) return;

    const std::string close = ZONE_CLOSE + zone;
    if (!player_.CanPress(close)) return;
    // Where the way in takes a press with nothing over the room.
    player_.Click(close);
    if (!player_.Await([&] { return !Open(zone) && player_.CanPress(gate); }, PATIENCE)) return;
    const auto way_in = player_.Drive().Point(gate);
    if (!way_in) return;
    player_.ClickAt(*way_in);
    if (!player_.Await([&] { return Open(zone) && !player_.Locked(); }, PATIENCE)) return;

    ++tried_;
    player_.Click(close);
    player_.Wait(NEXT_PRESS);
    player_.ClickAt(*way_in);
    if (!player_.Await([&] { return Open(zone); }, PATIENCE)) {
      faults_[zone] = gate + " took no press right after the close-up closed";
    }
    player_.Settle();
    if (!nested) TryClosingInHand(hint);
  }

  // With an item taken up from the bar, a press on the close-up's button still closes it, and the item goes
  // home without a word: the button is not a place that refuses it.
  void TryClosingInHand(const Hint& hint) {
    if (!TakeUpAnItem(hint)) return;
    const std::string carried = player_.Drive().GetEngine().pointer.Dragged();
    if (!player_.CanPress(ZONE_CLOSE + hint.zz)) {
      faults_[hint.zz] = "its button took no press with " + carried + " in hand";
      return;
    }
    player_.Click(ZONE_CLOSE + hint.zz);
    if (!player_.Await([&] { return !Open(hint.zz); }, PATIENCE)) {
      faults_[hint.zz] = "stayed open to a press on its button with " + carried + " in hand";
    }
    player_.Settle();
  }

  // The first item in view that a press takes up, while the close-up is open; one that opens a close-up of
  // its own is put back.
  bool TakeUpAnItem(const Hint& hint) {
    for (const std::string& item : player_.Inventory()) {
      if (!Open(hint.zz)) return false;
      if (!player_.CanPress(item)) continue;
      player_.Click(item);
      if (player_.Drive().GetEngine().pointer.Dragged() == item) return true;
      if (ItemCloseUpOpen(player_)) player_.Click(ITEM_CLOSE);
      player_.Settle();
    }
    return false;
  }

  // A finished item, closed by its button or by the back key rather than taken out of its close-up: what it
  // made is in the bar at once, and the next press there takes it up.
  void TryMade(const std::string& step) {
    const Hint hint = HintOf(player_, step);
    if (!step.starts_with("get_") || hint.room != "int_deploy_inv") return;
    Approach(player_, step);
    if (player_.Done(step) || !ItemCloseUpOpen(player_) || !player_.CanPress(ITEM_CLOSE)) return;
    const std::string made = "inv_" + step.substr(4);
    // Every other one by the key, so that both ways out are tried in every chapter.
    if (++made_ % 2 == 0) {
      player_.Drive().Key(ESCAPE);
    } else {
      player_.Click(ITEM_CLOSE);
    }
    ++tried_;
    player_.Wait(NEXT_PRESS);
    const auto at = player_.Drive().Point(made);
    if (!at) {
      faults_[made] = "was not in the bar to be taken right after its close-up closed";
      return;
    }
    player_.Drive().Press(*at);
    player_.Drive().Move(*at - Vec2{0, 80});
    if (player_.Drive().GetEngine().pointer.Dragged() != made) {
      faults_[made] = "took no press right after its close-up closed";
    }
    player_.Drive().Release(*at);  // back home to its slot
    player_.Settle();
  }

  bool Open(const std::string& zone) {
    const Names zones = player_.Zones();
    return !zones.empty() && zones.back() == zone;
  }

  Player& player_;
  std::set<std::string> seen_, played_;
  int tried_ = 0, made_ = 0;
  std::map<std::string, std::string> faults_;
};

class Closing : public testing::TestWithParam<const Chapter*> {};

TEST_P(Closing, TheFirstPressAfterACloseUpClosesCounts) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  ReopenWatch watch(player);
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    watch.Try(step);
    if (!player.Done(step)) DoStep(player, step);
  }
  EXPECT_GT(watch.Tried(), 5);
  for (const auto& [close_up, fault] : watch.Faults()) ADD_FAILURE() << close_up << ": " << fault;
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Closing, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
