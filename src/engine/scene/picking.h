// Which object lies under a point, and which lie over each other.
#pragma once

#include "engine/scene/area.h"

namespace engine {

class SceneTree;
struct SceneNode;

// The front-most object of a subtree that takes input at a point of its parent's space.
const SceneNode* PickNode(SceneNode& node, Vec2 point, const SceneNode* except);

Area ScreenAreaOf(const SceneNode& node);
bool NodesOverlap(const SceneTree& tree, const SceneNode& a, const SceneNode& b);
bool NodeHolds(const SceneTree& tree, const SceneNode& node, Vec2 point);

}  // namespace engine
