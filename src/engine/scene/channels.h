// Which numbers of an object a track moves.
#pragma once

#include <array>

#include "engine/keyframes.h"

namespace engine {

struct SceneNode;

// What a sequence lays on top of an animation's own properties.
struct Pose {
  Vec2 pos;
  Vec2 scale{1, 1};
  double angle = 0;
  double alpha = 1;
  Color tint;
};

// One for each number of a key. Those that the track does not use are null.
using Channels = std::array<double*, 3>;

Channels ChannelsOf(SceneNode& node, Track track);
// Depth and crop are no part of a pose: they are the object's own.
Channels PoseChannelsOf(SceneNode& node, Track track);

void WriteChannels(const Channels& channels, const std::array<double, 3>& value);

}  // namespace engine
