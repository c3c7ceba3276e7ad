// Flattens the tree into a draw list.
#pragma once

namespace engine {

class SceneTree;
struct DrawList;
struct SceneNode;

void DrawScene(SceneTree& tree, DrawList& list);
void ListAllPictures(const SceneNode& node, DrawList& list);

}  // namespace engine
