/*
 * Finds the numbers that a track moves, in an object's own properties or in the pose on top of
 * them, and writes a key's values through the pointers. Depth and crop are picked out first,
 * because a pose has neither. The pointers lead straight into the node or the pose, so they must
 * not outlive it.
 */
#include "engine/scene/channels.h"

#include "engine/scene/finite.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr Rect UNBOUNDED_CROP = Rect::Centered({1e4, 1e4});

// A crop that is first animated starts as the whole picture.
Rect& CropOf(SceneNode& node) {
  // Asking for a crop channel already sets the crop, since the pointer needs a number to lead to.
  if (!node.props.crop) {
    const Rect box = node.Box();
    node.props.crop = box.h > 0 ? box : UNBOUNDED_CROP;
  }
  return *node.props.crop;
}

// What an object and its pose have alike.
template <typename Placed>
Channels SelectPlaced(Placed& placed, Track track) {
  switch (track) {
    case Track::POS_X: return {&placed.pos.x};
    case Track::POS_Y: return {&placed.pos.y};
    case Track::POS: return {&placed.pos.x, &placed.pos.y};
    case Track::SCALE_X: return {&placed.scale.x};
    case Track::SCALE_Y: return {&placed.scale.y};
    case Track::SCALE: return {&placed.scale.x, &placed.scale.y};
    case Track::ANGLE: return {&placed.angle};
    case Track::ALPHA: return {&placed.alpha};
    case Track::TINT_R: return {&placed.tint.r};
    case Track::TINT_G: return {&placed.tint.g};
    case Track::TINT_B: return {&placed.tint.b};
    case Track::TINT: return {&placed.tint.r, &placed.tint.g, &placed.tint.b};
    case Track::DEPTH:
    case Track::CROP_X:
    case Track::CROP_W: break;
  }
  return {};
}

template <typename Placed>
Channels Select(SceneNode& node, Placed& placed, Track track) {
  switch (track) {
    case Track::DEPTH: return {&node.props.depth};
    case Track::CROP_X: return {&CropOf(node).x};
    case Track::CROP_W: return {&CropOf(node).w};
    default: return SelectPlaced(placed, track);
  }
}

}  // namespace

Channels ChannelsOf(SceneNode& node, Track track) { return Select(node, node.props, track); }

Channels PoseChannelsOf(SceneNode& node, Track track) { return Select(node, node.pose, track); }

Channels PoseChannelsOf(Pose& pose, Track track) { return SelectPlaced(pose, track); }

// Each number is judged alone: {5, NaN} on a position track moves x to 5 and leaves y as it was.
void WriteChannels(const Channels& channels, const std::array<double, 3>& value) {
  for (size_t i = 0; i < channels.size(); ++i) {
    if (channels[i] && IsFinite(value[i])) *channels[i] = value[i];
  }
}

}  // namespace engine
