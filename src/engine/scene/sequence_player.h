// The sequences of one frame animation or video, and where it stands in the current one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/properties.h"
#include "engine/scene/channels.h"

namespace engine {

class SceneTree;
struct SceneNode;

class SequencePlayer {
 public:
  void Add(SceneNode& node, Sequence sequence);
  // Makes a sequence the current one. For an unknown name there is none, which is always at its end.
  bool Select(SceneNode& node, std::string_view name);
  void Seek(SceneTree& tree, SceneNode& node, int frame);
  void Advance(SceneTree& tree, SceneNode& node, double seconds);

  // The pose that the own moves give at a frame, over `pose`, without going there.
  Pose PoseAt(int frame, Pose pose) const;

  bool AtEnd() const;
  int FrameCount() const { return current_ ? current_->frames : 0; }
  std::string SubtitleId() const;  // empty between subtitles

  // Lets a clone edit its own copy of the moves.
  void EditMoves(const std::function<void(std::vector<Move>&)>& edit);

 private:
  // The number of steps from the first frame to the end: a loop's last step leads back to its start.
  int Steps() const { return current_->loop ? current_->frames : current_->frames - 1; }
  double TimeOf(int frame) const {
    return Steps() > 0 ? current_->length * (static_cast<double>(frame) / Steps()) : 0;
  }
  void ShowOwn(SceneNode& node) const;
  bool ReshapesOwn() const;  // its own moves or pictures change where or how big it is
  void MoveOthers(SceneTree& tree) const;

  std::vector<std::shared_ptr<const Sequence>> sequences_;  // shared with clones
  std::shared_ptr<const Sequence> current_;
  double time_ = 0;
};

}  // namespace engine
