// One step of a scene's time.
#pragma once

namespace engine {

class SceneTree;

// Applies all values, then runs the callbacks that are due in the order of their starts. If one throws, the
// rest stay due.
void TickScene(SceneTree& tree, double seconds);

}  // namespace engine
