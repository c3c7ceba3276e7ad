#include "engine/scene/tick.h"

#include <algorithm>

#include "engine/scene/playback.h"
#include "engine/scene/tree.h"

namespace engine {
namespace {

// Earlier callbacks may delete the object or replace what ended, so it is looked up again when its turn
// comes.
struct Ending {
  Ticket ticket;
  std::string object;
};

// A subtree with nothing left to run is marked settled once the tick has seen it through, and so is one
// that is paused: it is stirred when it is made active again.
void AdvanceSubtree(SceneTree& tree, SceneNode& node, double seconds, std::vector<Ending>& endings) {
  if (node.settled) return;
  if (!node.props.active) {
    node.settled = true;
    return;
  }
  bool runs = false;
  if (!node.animator.Idle()) {
    runs = true;
    if (node.animator.Advance(node, seconds)) tree.Reshaped(node);
    for (const Ticket ticket : node.animator.Ended()) endings.push_back({ticket, node.name});
  }
  if (node.props.playing || node.kind == Kind::PARTICLES) {
    runs = true;
    AdvancePlayback(tree, node, seconds);
    if (PlaybackEnded(tree, node)) endings.push_back({node.play_started, node.name});
  }
  for (SceneNode* child : node.children) {
    if (!child->settled) AdvanceSubtree(tree, *child, seconds, endings);
  }
  node.settled = !runs && std::ranges::all_of(node.children, &SceneNode::settled);
}

Callback Finish(SceneTree& tree, const Ending& ending) {
  SceneNode* node = tree.Find(ending.object);
  if (!node) return {};
  if (node->play_started != ending.ticket) return node->animator.Finish(ending.ticket);
  return PlaybackEnded(tree, *node) ? FinishPlayback(tree, *node) : Callback{};
}

}  // namespace

void TickScene(SceneTree& tree, double seconds) {
  tree.caret.age += seconds;
  std::vector<Ending> endings;
  AdvanceSubtree(tree, tree.Root(), seconds, endings);
  UpdateSubtitle(tree);

  std::ranges::sort(endings, {}, &Ending::ticket);
  for (const Ending& ending : endings) {
    Callback done = Finish(tree, ending);
    UpdateSubtitle(tree);
    Run(std::move(done));
  }
}

}  // namespace engine
