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
// Of a pose apart from its object: none for depth and crop.
Channels PoseChannelsOf(Pose& pose, Track track);

// Whether a track moves where an object lies or how it is stacked, which picking depends on.
constexpr bool MovesShape(Track track) {
  return track != Track::ALPHA && track != Track::TINT_R && track != Track::TINT_G &&
         track != Track::TINT_B && track != Track::TINT && track != Track::CROP_X && track != Track::CROP_W;
}

void WriteChannels(const Channels& channels, const std::array<double, 3>& value);

}  // namespace engine
