// Flattens the tree into a draw list.
#pragma once

#include <set>
#include <string>

namespace engine {

class SceneTree;
struct DrawList;
struct SceneNode;

void DrawScene(SceneTree& tree, DrawList& list);
// Leaves out what lay under `cover` in the last draw list.
void ListAllPictures(const SceneTree& tree, const SceneNode& node, const std::set<std::string>& except,
                     DrawList& list, const SceneNode* cover);

}  // namespace engine
