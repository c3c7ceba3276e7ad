// Whatever a place will not have, dragged there or brought by a press on the item and one on the place, it
// says why, and the item goes back to the bar; pressed empty-handed, it says what it wants: every use place
// of every chapter, as the story reaches it, and the companion, in both widths; and what wants only a press,
// given an item, says so. A place that wants the companion later says why not yet, rather than the
// companion's word for a place that has no use for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "engine/engine.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "engine/strings.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char REMARK_BAR[] = "obj_int_blackbartext_transpanent";
constexpr std::array PETS{"obj_int_pet_grifon", "obj_int_pet_cat"};

// A use place of the chapter and what it takes.
struct UsePlace {
  std::string step, place, item;
};

std::vector<UsePlace> UsePlaces(Player& player) {
  std::vector<UsePlace> places;
  for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
    const std::string step = *row.Get("name").Text();
    if (!step.starts_with("use_") || row.Get("hint").IsNull()) continue;
    const Hint hint = HintOf(player, step);
    if (hint.target.starts_with("obj_") && game::Contains(hint.target, "_use_"))
      places.push_back({step, hint.target, hint.item});
  }
  return places;
}

// What a press alone does, and where its hint points.
std::vector<UsePlace> ClickPlaces(Player& player) {
  std::vector<UsePlace> places;
  for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
    const std::string step = *row.Get("name").Text();
    if (!step.starts_with("clk_") || row.Get("hint").IsNull()) continue;
    if (const Hint hint = HintOf(player, step); !hint.target.empty())
      places.push_back({step, hint.target, ""});
  }
  return places;
}

// The heroine's word for a drop that nothing there wants: "bbt_refuse_2".
bool IsAnyRefusal(const std::string& said) {
  constexpr std::string_view ANY = "bbt_refuse_";
  return said.starts_with(ANY) && said.size() > ANY.size() &&
         said.find_first_not_of("0123456789", ANY.size()) == std::string::npos;
}

// What a place says of itself, and the stem of what it says of an item that it will not have.
std::string OwnLine(const std::string& place) {
  constexpr std::string_view CLOSE_UP = "deploy_inv_";
  const std::string own = game::GetObjectName(place);
  return "bbt_" + (own.starts_with(CLOSE_UP) ? own.substr(CLOSE_UP.size()) : own);
}

Names Sorted(Names names) {
  std::ranges::sort(names);
  return names;
}

// Where an item is about to go in, and the view it goes in.
struct Served {
  std::string place, item, holder, room;
  Names zones;
  Vec2 center;
};

std::optional<Served> ServedPlace(Player& player, const std::string& step) {
  if (!step.starts_with("use_") || player.Locked() || player.Sees("obj_int_dialog_character")) return {};
  const Hint hint = HintOf(player, step);
  if (!hint.target.starts_with("obj_") || !InSight(player, hint.target) || !player.CanPress(hint.target))
    return {};
  const std::string holder = *player.Drive().Object(hint.target).Get("parent").Text();
  return Served{hint.target, hint.item, holder, player.Room(), player.Zones(), player.Center(hint.target)};
}

class Refusals : public testing::TestWithParam<ChapterInWidth> {};

TEST_P(Refusals, EveryPlaceSaysWhyNotAndGivesTheItemBack) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  const std::vector<UsePlace> table = UsePlaces(player);
  const std::vector<UsePlace> clicks = ClickPlaces(player);
  std::set<std::pair<std::string, std::string>> tried;  // a place, or the companion, and an item
  std::set<std::string> again;                          // the places given an item twice running
  std::map<std::string, std::string> described;         // what a press on a use place said last
  std::map<std::string, std::set<std::string>> owns;    // the items that a use place takes
  for (const UsePlace& use : table) owns[use.place].insert(use.item);

  // Drops the item there and expects a word, with nothing used up and nothing done; then brings it by a press
  // on the item and one on the place, which must answer the same and leave nothing in the hand either. An
  // item with parts to add, which a click opens, is only dragged.
  const auto refuses_by = [&](const std::string& item, const std::string& target,
                              bool by_presses) -> std::string {
    SCOPED_TRACE(item + (by_presses ? " brought to " : " dropped on ") + target);
    const Names held = Sorted(player.Inventory());
    const std::size_t done = DoneStepCount(player);
    const Vec2 let_go = player.Center(target);
    const std::string said = Answer(player, [&] {
      ShowItem(player, item);
      by_presses ? player.Carry(item, target) : player.Drag(item, target);
    });
    EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "") << "still in the hand";
    EXPECT_FALSE(said.empty()) << "no word";
    EXPECT_TRUE(said.empty() || player.Drive().GetEngine().strings.Has(said)) << said << " has no text";
    // A place in an item's close-up says what the item lacks, not that nothing there wants the thing.
    EXPECT_FALSE(target.starts_with("obj_deploy_inv_") && IsAnyRefusal(said))
        << said << " is the word for a place that wants nothing";
    EXPECT_EQ(Sorted(player.Inventory()), held);
    EXPECT_EQ(DoneStepCount(player), done) << "a refusal did something";
    // A wrong item hears why it will not do, not only what the place is, as if nothing had come.
    if (const auto own = owns.find(target); own != owns.end() && !own->second.contains(item)) {
      const auto pressed = described.find(target);
      EXPECT_FALSE(said == OwnLine(target) || (pressed != described.end() && said == pressed->second))
          << said << " is only what a press on " << target << " says";
    }
    // The place that it was let go on answers, not one beside it that the item's picture reaches into. The
    // sockets of one lock ("_use_part1", "_use_part2") say the same of a wrong item, and may answer for each
    // other.
    const engine::Strings& strings = player.Drive().GetEngine().strings;
    const auto lock = [](const std::string& line) {
      return line.substr(0, line.find_last_not_of("0123456789") + 1);
    };
    const auto same = [&](const std::string& theirs) {
      return strings.Has(theirs + "_refuse") && strings.Has(OwnLine(target) + "_refuse") &&
             lock(theirs) == lock(OwnLine(target)) &&
             strings.Get(theirs + "_refuse") == strings.Get(OwnLine(target) + "_refuse");
    };
    for (const UsePlace& other : table) {
      const std::string theirs = OwnLine(other.place);
      if (other.place == target || theirs == OwnLine(target) || same(theirs) ||
          player.Drive().GetEngine().scene[other.place].Holds(let_go))
        continue;
      EXPECT_FALSE(said == theirs + "_refuse" || said == theirs + "_wrong" ||
                   said.starts_with(theirs + "_refuse_"))
          << said << " is what " << other.place << " says";
    }
    if (by_presses) return said;
    // Once at each place, the same item again over its answer: a line that is already up must show that it
    // came again, or give way to another.
    if (said.empty() || !again.insert(target).second) return said;
    const std::string over = AnswerOverLast(player, [&] {
      ShowItem(player, item);
      player.Drag(item, target);
    });
    EXPECT_FALSE(over.empty()) << "said again over \"" << said << "\" as if nothing came";
    EXPECT_EQ(Sorted(player.Inventory()), held);
    return said;
  };
  // The same kind of line either way: a place's own, or the heroine's that draws one of several.
  const auto kind = [](std::string said) { return said.substr(0, said.find_last_not_of("0123456789_") + 1); };
  const auto refuses = [&](const std::string& item, const std::string& target) -> std::string {
    if (!tried.emplace(target, item).second) return {};
    const std::string dropped = refuses_by(item, target, false);
    if (player.Exists("deploy_" + item)) return dropped;
    EXPECT_EQ(kind(refuses_by(item, target, true)), kind(dropped)) << item << " on " << target;
    return dropped;
  };

  // A press on a place that has no use yet says what it wants, unless the press does a step of its own.
  // A place in sight says so even while it takes no press of its own yet, as the dark niche that only wings
  // reach or a socket whose turn has not come: something over it answers, or it is not where a press lands
  // on bare ground.
  std::set<std::string> pressed, lost;
  const auto answers = [&](const UsePlace& use) {
    const std::string& place = use.place;
    if (!player.CanPress(place)) {
      const Names zones = player.Zones();
      const std::string shown = zones.empty() ? player.Room() : zones.back();
      const std::string under = player.Drive().GetEngine().scene.Pick(player.Center(place));
      if ((under.empty() || under == shown) && lost.insert(place).second)
        ADD_FAILURE() << place << " is in sight, and a press on it reaches only "
                      << (under.empty() ? "the room" : under);
      return;
    }
    if (!pressed.insert(place).second) return;
    SCOPED_TRACE(place + " pressed");
    const std::size_t done = DoneStepCount(player);
    const Names zones = player.Zones();
    const std::string said = Answer(player, [&] { player.Click(place); });
    if (DoneStepCount(player) != done || player.Zones() != zones) return;
    EXPECT_FALSE(said.empty()) << "no word";
    EXPECT_TRUE(said.empty() || player.Drive().GetEngine().strings.Has(said)) << said << " has no text";
    described[place] = said;
  };

  // The companion brought to its place before its turn: the place's own word, and it comes home.
  std::set<std::string> early;
  const auto not_yet = [&](const UsePlace& use) {
    if (use.item.starts_with("inv_") || !player.CanPress(use.item) || !early.insert(use.place).second) return;
    if (std::ranges::count(OpenSteps(player), use.step) > 0) return;
    SCOPED_TRACE(use.item + " brought early to " + use.place);
    const std::size_t done = DoneStepCount(player);
    const std::string said = Answer(player, [&] { player.Drag(use.item, use.place); });
    EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "") << "still in the hand";
    EXPECT_FALSE(said.empty()) << "no word";
    EXPECT_FALSE(said.starts_with("bbt_wrongapply")) << said << " is the word for a place with no use for it";
    EXPECT_EQ(DoneStepCount(player), done) << "the companion did something";
    player.Await([&] { return player.CanPress(use.item); }, 3);
  };

  // What a place said is left up while the next step is done. If the step makes it untrue, so that a press
  // there now says something else, it must have gone: "the amulet lies over the hollows" once it is taken.
  std::map<std::string, int> left_up;
  const auto leave_up = [&](const std::string& step) -> std::pair<std::string, std::string> {
    const UsePlace* chosen = nullptr;
    for (const UsePlace& use : table) {
      if (use.step == step || player.Done(use.step) || !InSight(player, use.place) ||
          !player.CanPress(use.place))
        continue;
      if (!chosen || left_up[use.place] < left_up[chosen->place]) chosen = &use;
    }
    if (!chosen) return {};
    const std::size_t done = DoneStepCount(player);
    const std::string said = RemarkOn(player, chosen->place);
    if (DoneStepCount(player) != done || said.empty()) return {};
    ++left_up[chosen->place];
    return {chosen->place, said};
  };
  const auto outlives = [&](const std::string& step, const std::string& place, const std::string& said) {
    if (said.empty() || Shown(player) != said || !InSight(player, place) || !player.CanPress(place)) return;
    const std::size_t done = DoneStepCount(player);
    const std::string now = RemarkOn(player, place);
    if (DoneStepCount(player) == done && !now.empty()) {
      EXPECT_EQ(now, said) << place << " said " << said << ", which stayed up after " << step;
    }
  };

  // Pressed again where the item went in, in the view that took it, the place still answers: with what it
  // is now, or by what the press does.
  const auto answers_once_served = [&](const std::optional<Served>& served) {
    if (!served || player.Room() != served->room || player.Zones() != served->zones || player.Locked() ||
        player.Sees("obj_int_dialog_character"))
      return;
    // A place that went with what held it, as a slab that slid away, is not asked.
    if (!player.Exists(served->holder)) return;
    // What lies there now and takes presses of its own answers for itself.
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const engine::Object under = scene[scene.Pick(served->center)];
    if (under.Exists() && (under.GetHandler(engine::Event::PRESS) || under->draggable)) return;
    SCOPED_TRACE(served->place + " pressed once served");
    const std::size_t done = DoneStepCount(player);
    const std::string said = Answer(player, [&] { player.ClickAt(served->center); });
    if (DoneStepCount(player) != done || player.Zones() != served->zones || player.Room() != served->room)
      return;
    EXPECT_FALSE(said.empty()) << "no word";
    // An item that stays in the bar after its use, let go there again, hears that its work there is done, not
    // that nothing here wants it.
    if (std::ranges::count(player.Inventory(), served->item) == 0 ||
        !player.Drive().Object(served->item).Get("draggable").IsSet())
      return;
    const std::string again = AnswerToDrop(player, served->item, served->center);
    if (DoneStepCount(player) != done || player.Zones() != served->zones || player.Room() != served->room)
      return;
    EXPECT_FALSE(again.empty() || IsAnyRefusal(again)) << served->item << " let go again on it: " << again;
  };

  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    Approach(player, step);
    if (!player.Sees("obj_int_dialog_character") && !player.Locked()) {
      // What the open steps take may be taken by a place that lies over another: those are kept back.
      Names wanted;
      for (const std::string& open : OpenSteps(player)) wanted.push_back(HintOf(player, open).item);
      Names spare;
      for (const std::string& item : player.Inventory()) {
        if (std::ranges::count(wanted, item) == 0 && player.Drive().Object(item).Get("draggable").IsSet())
          spare.push_back(item);
      }
      // An item that an open step wants in another room is as wrong here as any: nothing here can take it.
      Names elsewhere;
      for (const std::string& item : player.Inventory()) {
        if (std::ranges::count(wanted, item) == 0 || !player.Drive().Object(item).Get("draggable").IsSet())
          continue;
        const auto here = [&](const std::string& open) {
          const Hint hint = HintOf(player, open);
          return hint.item == item && (hint.room == player.Room() || hint.room == "int_deploy_inv" ||
                                       InSight(player, hint.target));
        };
        if (std::ranges::none_of(OpenSteps(player), here)) elsewhere.push_back(item);
      }
      for (const UsePlace& use : table) {
        if (player.Done(use.step) || !InSight(player, use.place)) continue;
        answers(use);
        not_yet(use);
        for (const std::string& item : spare) refuses(item, use.place);
        // Its own item, before its turn, says why not yet, dragged there or brought by presses alike.
        if (std::ranges::count(wanted, use.item) == 0 &&
            std::ranges::count(player.Inventory(), use.item) > 0 &&
            player.Drive().Object(use.item).Get("draggable").IsSet())
          refuses(use.item, use.place);
        for (const std::string& item : elsewhere) refuses(item, use.place);
      }
      // What wants only a hand, given an item, says so rather than that nothing here wants it.
      for (const UsePlace& click : clicks) {
        if (spare.empty() || player.Done(click.step) || !InSight(player, click.place)) continue;
        if (std::ranges::count(OpenSteps(player), click.step) == 0) continue;
        const std::string said = refuses(spare.front(), click.place);
        EXPECT_NE(kind(said), "bbt_refuse")
            << spare.front() << " on " << click.place << ", pressed for " << click.step;
      }
      for (const char* pet : PETS) {
        if (!player.Sees(pet)) continue;
        for (const std::string& item : spare) refuses(item, pet);
      }
      // A part put on the thing it belongs to in the bar says where it goes, not that the two are apart.
      const auto has = [&](const std::string& item) {
        return std::ranges::count(player.Inventory(), item) > 0;
      };
      for (const std::string& open : OpenSteps(player)) {
        const Hint hint = HintOf(player, open);
        if (hint.room != "int_deploy_inv" || hint.item.empty() || !has(hint.item) || !has(hint.zz_gate) ||
            !tried.emplace(hint.zz_gate, hint.item).second)
          continue;
        SCOPED_TRACE(hint.item + " put on " + hint.zz_gate + " in the bar");
        ShowItem(player, hint.item);
        if (!player.CanPress(hint.zz_gate)) continue;  // scrolled out of the bar
        const std::string said = Answer(player, [&] { player.Drag(hint.item, hint.zz_gate); });
        EXPECT_FALSE(said.empty() || said == "bbt_refuse_together") << said;
        EXPECT_TRUE(has(hint.item)) << "not given back";
      }
    }
    const bool free = !player.Sees("obj_int_dialog_character") && !player.Locked();
    const auto [place, said] = free ? leave_up(step) : std::pair<std::string, std::string>{};
    const auto served = ServedPlace(player, step);
    DoStep(player, step);
    player.Settle();
    outlives(step, place, said);
    answers_once_served(served);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Refusals, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
