/*
 * Runs the keyframe animations of one object by writing sampled values into its property channels.
 * Absolute runs overwrite a channel, while relative ones add an offset and remember the value
 * beneath. So starting, stopping and advancing each lift the offsets first and lay them back last.
 * An ended run stays listed until Finish takes it out by its ticket, and its callback is handed
 * back, not called here.
 */
#include "engine/scene/animator.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/channels.h"
#include "engine/scene/finite.h"
#include "engine/scene/node.h"

namespace engine {

void Animator::Running::Step(double seconds) {
  const double length = keys.empty() ? 0 : keys.back().time;
  time += seconds;
  if (time < length - TIME_TOLERANCE) return;
  // A loop keeps its overshoot: with length 2, time 2.3 becomes 0.3. One of length 0 stays at 0
  // and never ends.
  time = loop && length > 0 ? std::fmod(time, length) : length;
  ended = !loop;
}

void Animator::Running::Apply(SceneNode& node) {
  if (keys.empty()) return;
  const Channels channels = ChannelsOf(node, track);
  written = Sample(keys, time);
  // The offset must be off the channel here, or it would be taken into the base and added twice.
  for (size_t i = 0; relative && i < channels.size() && channels[i]; ++i) {
    base[i] = *channels[i];
    written[i] += base[i];
  }
  WriteChannels(channels, written);
}

void Animator::Start(SceneNode& node, PropertyAnimation animation, Ticket ticket) {
  node.Stir();
  std::erase_if(animation.keys, [](const Key& key) { return !IsFinite(key.time); });
  Stop(node, animation.track);
  // Stop has just put the other offsets back. They must come off again, since AddOffsets below
  // adds every one anew.
  RemoveOffsets(node);
  Running& run = runs_.emplace_back(Running{std::move(animation), ticket});
  if (!run.relative) run.Apply(node);
  AddOffsets(node);
}

void Animator::Stop(SceneNode& node, Track track) {
  RemoveOffsets(node);
  std::erase_if(runs_, [track](const Running& run) { return run.track == track; });
  AddOffsets(node);
}

bool Animator::Runs(Track track) const {
  return std::ranges::any_of(runs_, [track](const Running& run) { return run.track == track; });
}

bool Animator::Advance(SceneNode& node, double seconds) {
  bool moved = false;
  RemoveOffsets(node);
  for (Running& run : runs_) {
    if (run.ended) continue;
    moved = moved || MovesShape(run.track);
    run.Step(seconds);
    // The last offset of a relative animation becomes part of the value.
    if (!run.relative || run.ended) run.Apply(node);
  }
  AddOffsets(node);
  return moved;
}

std::vector<Ticket> Animator::Ended() const {
  std::vector<Ticket> tickets;
  for (const Running& run : runs_) {
    if (run.ended) tickets.push_back(run.ticket);
  }
  return tickets;
}

Callback Animator::Finish(Ticket ticket) {
  const auto run = std::ranges::find(runs_, ticket, &Running::ticket);
  if (run == runs_.end()) return {};
  Callback done = std::move(run->done);
  runs_.erase(run);
  return done;
}

void Animator::RemoveOffsets(SceneNode& node) {
  // Newest first, because a later run on the same channel took the earlier one's result as its
  // base. With 10, then +5, then +3, the channel goes 18, 15, 10; oldest first, 18 would not match
  // 15 and the 5 would stay.
  for (const Running& run : runs_ | std::views::reverse) {
    if (!run.relative || run.ended || run.keys.empty()) continue;
    const Channels channels = ChannelsOf(node, run.track);
    for (size_t i = 0; i < channels.size() && channels[i]; ++i) {
      // A value that was set in the meantime is the new base.
      if (*channels[i] == run.written[i]) *channels[i] = run.base[i];
    }
  }
}

void Animator::AddOffsets(SceneNode& node) {
  for (Running& run : runs_) {
    if (run.relative && !run.ended) run.Apply(node);
  }
}

}  // namespace engine
