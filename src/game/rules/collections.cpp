/*
 * Records the coins, collectibles and morphing objects that the player finds, and replays earlier
 * finds in a level. The Init methods lay out the profile's tables; the replay then marks each
 * remembered step done and calls its handler, but only where the level's plan has that step. A
 * live find is marked in the progress and the profile first, and its handler follows when the
 * effect has played. The morphing object meanwhile runs through an endless chain of animations
 * until it is caught.
 */
#include "game/rules/collections.h"

#include <algorithm>
#include <set>

#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/achievements.h"
#include "game/services/audio.h"
#include "game/services/effects.h"

namespace game {
namespace {

// None of these three prefixes begins another, so a test by prefix cannot take one kind of step
// for another.
constexpr std::string_view COIN_STEP = "get_collect2_obj_";
constexpr std::string_view COLLECTIBLE_STEP = "get_collect_item_";
constexpr std::string_view MORPH_STEP = "get_collect_morph_item_";

constexpr double COLLECT_ANIM_TIME = 0.8;
constexpr double COLLECT_VISIBLE_TIME = 3.0;
constexpr int MAX_MORPH_DELAY = 2;  // whole seconds

std::string CoinStep(int number) { return Format("{}{}", COIN_STEP, number); }

// The key is the step's last three characters: "get_collect_item_007" gives "007". The replay puts
// the prefix and the key together again, so a step must end in exactly three characters after its
// prefix. A shorter name is returned whole.
std::string KeyOf(const std::string& step) {
  constexpr std::size_t KEY_LENGTH = 3;
  return step.substr(step.size() - std::min(step.size(), KEY_LENGTH));
}

// The two looks of a room's morphing object.
struct MorphLooks {
  MorphLooks(engine::Scene& scene, const std::string& room)
      : catchable(scene[Format("obj_{}_collect_morph_item", room)]),
        replacement(scene[Format("obj_{}_replace_morph_item", room)]) {}

  Object catchable;
  Object replacement;
};

}  // namespace

void Collections::Collectibles2Init() {
  Value& record = level.profile.Table()["collectibles2"];
  // A table that is already there is left alone, so that calling this again does not lose the
  // coins found.
  if (record.IsTable()) return;
  record["count"] = 0;
  for (int number = 1; number <= COIN_COUNT; ++number) record[CoinStep(number)]["done"] = false;
}

void Collections::CollectInit() {
  Value& record = level.profile.Table()["collect"];
  if (!record.IsTable()) record["objects_name"] = Value::List{};
}

void Collections::MorphInit() {
  Value& record = level.profile.Table()["morph"];
  if (record.IsTable()) return;
  record["objects_name"] = Value::List{};
  record["objects_count"] = 0;
}

void Collections::Collectibles2Load() {
  const auto& graph = level.level_loader.Plan().progress_names_room;
  for (int number = 1; number <= COIN_COUNT; ++number) {
    const std::string step = CoinStep(number);
    // Outside the collector's edition each coin counts as found, so the level's coins are all
    // replayed as taken.
    if (IsGetCollect2(number) && std::ranges::count(graph, step, &GraphRow::name) > 0) Replay(step);
  }
}

// The collector's edition replays what the profile remembers; otherwise each collectible step in
// the plan is treated as done, found or not.
void Collections::SetCollectEventDone() {
  if (level.engine.facts.collectors_edition) return ReplayRemembered("collect", COLLECTIBLE_STEP);
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    if (row.name.starts_with(COLLECTIBLE_STEP)) Replay(row.name);
  }
}

void Collections::SetMorphEventDone() { ReplayRemembered("morph", MORPH_STEP); }

// The profile's list is not bound to one level, so a key whose step is missing from this plan is
// passed over.
void Collections::ReplayRemembered(std::string_view record, std::string_view step_prefix) {
  const auto& graph = level.level_loader.Plan().progress_names_room;
  for (const std::string& key : StoredKeys(record)) {
    const std::string step = Format("{}{}", step_prefix, key);
    if (std::ranges::count(graph, step, &GraphRow::name) > 0) Replay(step);
  }
}

void Collections::Replay(const std::string& step) {
  level.progress.SetEventDone(step);
  level.event_queue.CallEventHandler(step);
}

Names Collections::StoredKeys(std::string_view record) const {
  Names keys;
  for (const Value& item : level.profile.Table().Get(record).Get("objects_name").Items()) {
    // An entry that is not text is skipped, and the rest of the list still loads.
    if (const auto key = item.Text()) keys.push_back(*key);
  }
  return keys;
}

void Collections::Remember(std::string_view record, const std::string& key) {
  level.profile.Table()[record]["objects_name"].Append(key);
}

std::string Collections::RoomWord() const {
  return GetObjectName(level.room_switcher.GetCurrentRoom().value_or(""));
}

// With `counts` false the coin is marked found, but neither the total nor the achievement's
// counter moves. Without a sprite there is no sound, effect or banner, and the handler runs at
// once.
void Collections::GetCollect2(int number, const std::string& sprite, bool counts) {
  const std::string step = CoinStep(number);
  level.progress.SetEventDone(step);
  Value& record = level.profile.Table()["collectibles2"];
  record[step]["done"] = true;
  if (counts) {
    level.achievements.CountGetCollect2();
    record["count"] = CoinCount() + 1;
  }

  if (sprite.empty()) return level.event_queue.CallEventHandler(step);
  level.audio.PlaySfx("aud_get_coin");
  level.effects.PlayEffectHO(sprite, [this, step] { level.event_queue.CallEventHandler(step); });
  // Read after the total was raised, so the banner includes this coin.
  level.interface.AnnounceCount(BannerUse::COIN, CoinCount());
}

bool Collections::IsGetCollect2(int number) const {
  return !level.engine.facts.collectors_edition ||
         level.profile.Table().Get("collectibles2").Get(CoinStep(number)).Get("done").IsSet();
}

int Collections::CoinCount() const {
  return level.profile.Table().Get("collectibles2").Get("count").Int(0, COIN_COUNT).value_or(0);
}

void Collections::GetCollectItem(const std::string& step) {
  level.audio.PlaySfx("aud_get_collectibles");
  // The find is marked before the effect starts, so it does not depend on the effect playing to
  // its end.
  level.progress.SetEventDone(step);
  Remember("collect", KeyOf(step));
  level.achievements.CountGetCollect();

  const Object sprite = scene[Format("spr_{}_collect_item", RoomWord())];
  // The handler runs on both paths, after the effect or, where the room has no such sprite,
  // straight away.
  if (sprite.Exists()) {
    level.effects.PlayEffectHO(sprite.Name(), [this, step] { level.event_queue.CallEventHandler(step); });
  } else {
    level.event_queue.CallEventHandler(step);
  }
  level.interface.AnnounceCollectible(KeyOf(step));
}

// Starts the cycle in the collector's edition. Otherwise all three parts are hidden and take no
// presses, so nothing can be caught.
void Collections::MorphItemMorphing() {
  const std::string room = RoomWord();
  if (level.engine.facts.collectors_edition) return MorphCycle(room);
  const MorphLooks looks(scene, room);
  for (const Object& part : {scene[Format("obj_{}_morph", room)], looks.catchable, looks.replacement}) {
    part.SetVisible(false).SetInput(false);
  }
}

// One turn of the cycle, with the two looks mirrored: one is at alpha 1 where the other is at 0.
// If the random draw is 1, the catchable look is gone at 1.8 seconds, stays away until 4.8 and is
// back at 5.6. Its animation's end leads on to MorphItemActive; the replacement needs no callback
// of its own.
void Collections::MorphCycle(const std::string& room) {
  const double gone = level.engine.random.Int(0, MAX_MORPH_DELAY) + COLLECT_ANIM_TIME;
  const double returns = gone + COLLECT_VISIBLE_TIME;
  const auto there_and_back = [&](double home, double away) {
    return Keys{{0, LINEAR, home},
                {gone, LINEAR, away},
                {returns, LINEAR, away},
                {returns + COLLECT_ANIM_TIME, SMOOTH, home}};
  };
  const MorphLooks looks(scene, room);
  looks.catchable.SetInput(true).Animate(Track::ALPHA, there_and_back(1, 0),
                                         [=, this] { MorphItemActive(room); });
  looks.replacement.Animate(Track::ALPHA, there_and_back(0, 1));
}

// The wait is an animation, so that a catch stops it like any other part of the cycle.
void Collections::MorphItemActive(const std::string& room) {
  // The alpha is already 1 here, so the fade changes nothing on the screen and only holds the look
  // for 3 seconds before the next turn.
  MorphLooks(scene, room).catchable.FadeTo(1, COLLECT_VISIBLE_TIME, SMOOTH, [=, this] { MorphCycle(room); });
}

void Collections::GetMorphItem(const std::string& step) {
  level.audio.PlaySfx("aud_clk_bite");
  level.achievements.CountGetMorphCollect();
  level.progress.SetEventDone(step);
  Remember("morph", KeyOf(step));

  const MorphLooks looks(scene, RoomWord());
  // The looks run on separate animations, so both must be stopped, wherever in the cycle the catch
  // came. Taking the input away keeps the same object from being caught twice.
  looks.catchable.Stop(Track::ALPHA).SetAlpha(1).SetInput(false);
  looks.replacement.Stop(Track::ALPHA).SetAlpha(0);
  const Object sprite = scene[Format("spr_{}_collect_morph_item", RoomWord())];
  level.effects.PlayEffectHO(sprite.Name(), [this, step, sprite] {
    level.event_queue.CallEventHandler(step);
    // The handler runs first, and the sprite goes only after it.
    sprite.Delete();
  });
  // Counted only now, after the step was marked done, so that this catch can be part of the
  // number.
  const int caught = CountCaught();
  level.profile.Table()["morph"]["objects_count"] = caught;
  level.interface.AnnounceCount(BannerUse::MORPH, caught);
}

// Counts afresh from the done steps of the STD and EXT progress, not from the remembered keys. The
// set holds names, so a step done in both is counted once.
int Collections::CountCaught() const {
  std::set<std::string> caught;
  for (const ProgressType story : {ProgressType::STD, ProgressType::EXT}) {
    for (const auto& [step, record] : level.profile.ProgressSet(story).Fields()) {
      if (step.starts_with(MORPH_STEP) && record.Get("done").IsSet()) caught.insert(step);
    }
  }
  return static_cast<int>(caught.size());
}

}  // namespace game
