// Flattens the tree into a draw list.
#pragma once

namespace engine {

class SceneTree;
struct DrawList;

void DrawScene(SceneTree& tree, DrawList& list);

}  // namespace engine
