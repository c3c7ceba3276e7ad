/*
 * Objects are owned by the name map, while parents and children point at one another with plain
 * pointers, so links are cut before an object leaves the map. `Create` and `Clone` both end in
 * `Register`, which first deletes a namesake, and a new object hangs nowhere until `Attach`.
 * `Delete` takes a subtree out of the map and destroys it last. `Clear` swaps the whole map out
 * and builds the engine's own permanent objects anew, while tickets keep counting.
 */
#include "engine/scene/tree.h"

#include <algorithm>
#include <utility>

#include "engine/scene.h"

namespace engine {
namespace {

struct OwnObject {
  const char* name;
  const char* parent;
  double depth;
};

// `Clear` looks the parent up while it goes down the rows, so a row above its parent's would stay
// detached.
constexpr OwnObject OWN_OBJECTS[] = {
    {APPLICATION_ROOT, "", 0},         {LEVEL_LAYER, APPLICATION_ROOT, 0},
    {LEVEL_ROOT, LEVEL_LAYER, 0},      {INTERFACE_LAYER, APPLICATION_ROOT, 1},
    {WIDGET_ROOT, INTERFACE_LAYER, 0}, {FLIGHT_LAYER, APPLICATION_ROOT, 2},
};

// Parents come before their children.
void CollectSubtree(const SceneNode& node, std::vector<const SceneNode*>& nodes) {
  nodes.push_back(&node);
  for (const SceneNode* child : node.children) CollectSubtree(*child, nodes);
}

// A copy works on the copies of its source's objects, and leaves alone those that were not copied.
void Redirect(const SceneTree& tree, SceneNode& copy, const SceneNode& source, std::string_view suffix,
              bool deep) {
  const auto in_source = [&](const std::string& name) {
    const SceneNode* node = tree.Find(name);
    return node && node->IsWithin(source);
  };
  if (deep && in_source(copy.props.mask)) copy.props.mask += suffix;
  copy.sequences.EditMoves([&](std::vector<Move>& moves) {
    // With suffix "_2", a deep copy of "door" turns a move of its child "knob" into one of
    // "knob_2". A shallow copy has no "knob_2", so that move is dropped, while moves of "door"
    // itself become moves of "door_2".
    std::erase_if(moves, [&](const Move& move) {
      return !deep && move.object != source.name && in_source(move.object);
    });
    for (Move& move : moves) {
      if (in_source(move.object)) move.object += suffix;
    }
  });
}

}  // namespace

SceneTree::SceneTree(SceneHost& scene_host) : host(scene_host) { Clear(); }

SceneNode* SceneTree::Find(std::string_view name) const {
  const auto found = name.empty() ? nodes_.end() : nodes_.find(name);
  return found == nodes_.end() ? nullptr : found->second.get();
}

bool SceneTree::Pickable(const SceneNode& node) const {
  for (const SceneNode* at = &node; at && at->props.input; at = at->parent) {
    if (at == root_) return true;
  }
  return false;
}

SceneNode& SceneTree::Create(Kind kind, std::string name) {
  return Register(std::make_unique<SceneNode>(host, kind, std::move(name)));
}

SceneNode& SceneTree::Clone(const SceneNode& source, std::string_view suffix, bool deep) {
  std::vector<const SceneNode*> sources;
  if (deep) {
    CollectSubtree(source, sources);
  } else {
    sources = {&source};
  }

  // Everything is copied before anything is registered, since a new name may replace a part of the source.
  std::vector<std::pair<std::unique_ptr<SceneNode>, std::string>> copies;
  for (const SceneNode* node : sources) {
    auto copy = CopyOf(*node, suffix);
    Redirect(*this, *copy, source, suffix, deep);
    copies.emplace_back(std::move(copy), node == &source ? "" : node->parent->name + std::string(suffix));
  }

  const std::string top = copies.front().first->name;
  // With an empty suffix the first `Register` can delete the source and its subtree, so from here
  // on only the copies and their names are used. Parents were collected first, so a child finds
  // its parent's copy registered.
  for (auto& [copy, parent_name] : copies) {
    SceneNode& node = Register(std::move(copy));
    if (SceneNode* parent = Find(parent_name)) Attach(node, *parent);
  }
  return *Find(top);
}

void SceneTree::Attach(SceneNode& node, SceneNode& parent) {
  // The check comes before `Detach`, so a refused object stays where it was.
  if (&node == root_ || parent.IsWithin(node)) return;
  Detach(node);
  node.parent = &parent;
  node.attached = NextTicket();
  parent.children.push_back(&node);
  parent.stacked_.push_back(&node);
  node.Stir();
  Reshaped();
}

void SceneTree::Detach(SceneNode& node) {
  if (SceneNode* parent = std::exchange(node.parent, nullptr)) {
    std::erase(parent->children, &node);
    std::erase(parent->stacked_, &node);
    Reshaped();
  }
}

void SceneTree::Delete(SceneNode& node) {
  if (node.permanent) return;
  Detach(node);
  // The objects, and what their callbacks hold, are destroyed only once the tree is whole again.
  std::vector<std::unique_ptr<SceneNode>> removed;
  Unregister(node, removed);
}

void SceneTree::Clear() {
  // The old objects live until the end of the function, so that whatever their destruction sets
  // off finds the new tree complete.
  const Nodes removed = std::exchange(nodes_, {});
  made_.clear();
  root_ = nullptr;
  for (const OwnObject& own : OWN_OBJECTS) {
    SceneNode& node = Create(Kind::GROUP, own.name);
    node.permanent = true;
    node.props.depth = own.depth;
    if (SceneNode* parent = Find(own.parent)) Attach(node, *parent);
  }
  root_ = Find(APPLICATION_ROOT);
  Reshaped();
  subtitle = {};
  caret = {};
}

SceneNode& SceneTree::Register(std::unique_ptr<SceneNode> node) {
  if (SceneNode* old = Find(node->name)) Delete(*old);
  node->created = NextTicket();
  node->play_started = node->created;
  made_.insert(node->name);
  // One of the engine's own objects keeps its name, and stands for the new one.
  const std::string_view name = node->name;
  // The key views the name inside the heap object, which stays put when its pointer moves. If the
  // name is taken, `try_emplace` does not move from `node`, and the new object dies on return.
  return *nodes_.try_emplace(name, std::move(node)).first->second;
}

void SceneTree::Unregister(SceneNode& node, std::vector<std::unique_ptr<SceneNode>>& removed) {
  node.parent = nullptr;
  // A permanent object below a deleted one stays in the map, detached, with its own children.
  if (node.permanent) return;
  for (SceneNode* child : node.children) Unregister(*child, removed);
  removed.push_back(std::move(nodes_.extract(node.name).mapped()));
}

// Property animations and end callbacks stay with the source.
std::unique_ptr<SceneNode> SceneTree::CopyOf(const SceneNode& source, std::string_view suffix) const {
  auto copy = std::make_unique<SceneNode>(host, source.kind, source.name + std::string(suffix));
  copy->props = source.props;
  copy->pose = source.pose;
  copy->handlers = source.handlers;
  copy->sequences = source.sequences;
  return copy;
}

}  // namespace engine
