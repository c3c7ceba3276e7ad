// Flattens the tree into a draw list.
#pragma once

#include <set>
#include <string>

namespace engine {

class SceneTree;
struct DrawList;
struct SceneNode;

void DrawScene(SceneTree& tree, DrawList& list);
void ListAllPictures(const SceneNode& node, const std::set<std::string>& except, DrawList& list);

}  // namespace engine
