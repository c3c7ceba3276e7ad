#include "engine/scene/picking.h"

#include "engine/scene/tree.h"

namespace engine {
namespace {

// A paused level is not parked: it is still on the screen.
bool Parked(const SceneNode& node) {
  for (const SceneNode* above = node.parent; above; above = above->parent) {
    if (!above->props.active && !above->permanent) return true;
  }
  return false;
}

// Only a place that can be seen takes a drop: a hidden one, or one under a hidden group, is not there.
bool Shown(const SceneNode& node) {
  for (const SceneNode* at = &node; at; at = at->parent) {
    if (!at->props.visible) return false;
  }
  return true;
}

}  // namespace

const SceneNode* PickNode(SceneNode& node, Vec2 point, const SceneNode* except) {
  if (!node.props.input || &node == except) return nullptr;
  const Vec2 scale = node.Scale();
  if (scale.x == 0 || scale.y == 0) return nullptr;

  Vec2 local = point - node.Pos();
  if (node.Angle() != 0) local = Transform::Place({}, -node.Angle(), {1, 1})(local);
  local = {local.x / scale.x, local.y / scale.y};

  const bool on_own_area = node.InputAreaContains(local);
  if (!node.children.empty()) {
    const auto& stacked = node.Stacked();
    for (auto child = stacked.rbegin(); child != stacked.rend(); ++child) {
      if (on_own_area && (*child)->props.depth < 0) break;
      if (!(*child)->props.input) continue;  // most of a room is scenery
      if (const SceneNode* hit = PickNode(**child, local, except)) return hit;
    }
  }
  return on_own_area ? &node : nullptr;
}

Area ScreenAreaOf(const SceneNode& node) { return Transformed(node.InputArea(), node.ToScreen()); }

bool NodesOverlap(const SceneTree& tree, const SceneNode& a, const SceneNode& b) {
  if (!tree.Holds(a) || !tree.Holds(b) || Parked(a) || Parked(b) || !Shown(b)) return false;
  return AreasOverlap(ScreenAreaOf(a), ScreenAreaOf(b));
}

bool NodeHolds(const SceneTree& tree, const SceneNode& node, Vec2 point) {
  if (!tree.Holds(node) || Parked(node) || !Shown(node)) return false;
  return AreaContains(ScreenAreaOf(node), point);
}

}  // namespace engine
