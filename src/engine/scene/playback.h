// What the playing flag governs: timers, frame sequences, videos and particles.
#pragma once

#include <string_view>

#include "engine/handler.h"

namespace engine {

class SceneTree;
struct SceneNode;

// Each forgets the end callback of what played before.
void StartPlayback(SceneTree& tree, SceneNode& node, Callback done);
void PlayFromStart(SceneTree& tree, SceneNode& node, std::string_view sequence, Callback done);
void StopPlayback(SceneTree& tree, SceneNode& node);

void AdvancePlayback(SceneTree& tree, SceneNode& node, double seconds);
bool PlaybackEnded(SceneTree& tree, const SceneNode& node);
// Hands over the end callback.
Callback FinishPlayback(SceneTree& tree, SceneNode& node);

// Tells the host when the subtitle has changed. The game hears of it, so hold no object across the call.
void UpdateSubtitle(SceneTree& tree);

}  // namespace engine
