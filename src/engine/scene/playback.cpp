/*
 * Runs what plays on a node, choosing by its kind between a timer, a particle system and a
 * sequence player. StartPlayback gives the node a fresh ticket and end callback; a tick then calls
 * AdvancePlayback, asks PlaybackEnded, and later takes the callback from FinishPlayback to run it.
 * The ticket tells an ending of this playback from one of an earlier playback on the same node.
 */
#include "engine/scene/playback.h"

#include <utility>

#include "engine/scene/tree.h"
#include "engine/scene_host.h"

namespace engine {
namespace {

void AdvanceTimer(Properties& timer, double seconds) {
  timer.time += timer.stopwatch ? seconds : -seconds;
  // Snapping a rounding remainder to 0 lets PlaybackEnded see the end in this tick and not one
  // later.
  if (!timer.stopwatch && timer.time <= TIME_TOLERANCE) timer.time = 0;
}

void AdvanceParticles(SceneTree& tree, SceneNode& node, double seconds) {
  if (node.props.playing != node.particles.Emitting()) {
    node.particles.SetEmitting(node.props.playing, tree.host.EffectRandom());
  }
  node.particles.Advance(seconds);
}

bool ParticlesEnded(SceneTree& tree, const SceneNode& node) {
  // Nobody waits for an end without a callback. This also keeps an effect from ending twice, as
  // FinishPlayback takes the callback but leaves the playing flag on.
  if (!node.play_done) return false;
  const ParticleEffect* effect = tree.host.FindEffect(node.props.res);
  return !effect || node.particles.FirstBornGone(*effect);
}

}  // namespace

void StartPlayback(SceneTree& tree, SceneNode& node, Callback done) {
  node.props.playing = true;
  node.Stir();
  node.play_started = tree.NextTicket();
  node.play_done = std::move(done);
}

void PlayFromStart(SceneTree& tree, SceneNode& node, std::string_view sequence, Callback done) {
  StartPlayback(tree, node, std::move(done));
  if (node.kind == Kind::PARTICLES) {
    node.particles = {};
    // A step of 0 opens the spell at once, without moving the clock.
    AdvanceParticles(tree, node, 0);
  } else if (node.kind != Kind::TIMER) {
    if (!node.sequences.Select(node, sequence)) tree.host.MissingSequence(node.name, node.props.sequence);
    node.sequences.Seek(tree, node, 0);
  }
}

void StopPlayback(SceneTree& tree, SceneNode& node) {
  node.props.playing = false;
  node.play_done = {};
  if (tree.subtitle.video == node.name) tree.subtitle.video.clear();
}

void AdvancePlayback(SceneTree& tree, SceneNode& node, double seconds) {
  // Comes before the check of the playing flag, because living particles go on ageing after births
  // stop.
  if (node.kind == Kind::PARTICLES) return AdvanceParticles(tree, node, seconds);
  if (!node.props.playing) return;
  if (node.kind == Kind::TIMER) return AdvanceTimer(node.props, seconds);
  node.sequences.Advance(tree, node, seconds);
  if (node.kind == Kind::VIDEO && !node.sequences.SubtitleId().empty()) tree.subtitle.video = node.name;
}

bool PlaybackEnded(SceneTree& tree, const SceneNode& node) {
  if (!node.props.playing) return false;
  switch (node.kind) {
    case Kind::TIMER: return !node.props.stopwatch && node.props.time <= 0;
    case Kind::PARTICLES: return ParticlesEnded(tree, node);
    default: return node.sequences.AtEnd();
  }
}

Callback FinishPlayback(SceneTree& tree, SceneNode& node) {
  // Taken out first, since StopPlayback clears it.
  Callback done = std::exchange(node.play_done, {});
  if (node.kind != Kind::PARTICLES) StopPlayback(tree, node);
  return done;
}

void UpdateSubtitle(SceneTree& tree) {
  const SceneNode* video = tree.Find(tree.subtitle.video);
  const std::string due = video && tree.Holds(*video) ? video->sequences.SubtitleId() : "";
  // The new subtitle is recorded before the host is told, so a call that comes back here does not
  // report it twice.
  if (std::exchange(tree.subtitle.shown, due) != due) tree.host.ShowSubtitle(due);
}

}  // namespace engine
