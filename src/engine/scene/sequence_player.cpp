/*
 * Plays the named sequences of one node by keeping a time in the current one and writing the keys
 * sampled there. Moves without an object name go to the node itself, the others to nodes looked up
 * in the tree. Time and frame must be set before ShowOwn, which takes the keys from the one and
 * the picture from the other. Sequences are shared with clones and held as const, so a change
 * swaps in a new copy.
 */
#include "engine/scene/sequence_player.h"

#include <algorithm>

#include "engine/scene/finite.h"
#include "engine/scene/tree.h"

namespace engine {
namespace {

constexpr double FRAME_TOLERANCE = 1e-6;
constexpr double LONGEST_SEQUENCE = 1e6;  // keeps the frame count within an int

Sequence Normalized(Sequence sequence) {
  sequence.length = IsFinite(sequence.length) ? std::clamp(sequence.length, 0.0, LONGEST_SEQUENCE) : 0;
  if (sequence.frames <= 0) {
    // At least one frame, because later code divides by the count and clamps to the count less
    // one.
    sequence.frames = std::max(1, static_cast<int>(std::lround(sequence.length * FRAMES_PER_SECOND)));
  }
  std::erase_if(sequence.moves, [](const Move& move) { return move.keys.empty(); });
  return sequence;
}

}  // namespace

void SequencePlayer::Add(SceneNode& node, Sequence sequence) {
  const auto added = std::make_shared<const Sequence>(Normalized(std::move(sequence)));
  // The first sequence added becomes current, and so does a replacement of the current one, which
  // then starts over at time 0.
  const bool is_current = sequences_.empty() || (current_ && current_->name == added->name);
  std::erase_if(sequences_, [&](const auto& known) { return known->name == added->name; });
  sequences_.push_back(added);
  if (is_current) Select(node, added->name);
}

bool SequencePlayer::Select(SceneNode& node, std::string_view name) {
  const auto found = std::ranges::find_if(sequences_, [&](const auto& known) { return known->name == name; });
  current_ = found == sequences_.end() ? nullptr : *found;
  time_ = 0;
  // The name is stored even if it is unknown, since PlayFromStart reports it to the host from
  // here.
  node.props.sequence = std::string(name);
  node.props.frame = 0;
  if (!current_) return false;
  // Clears what the previous sequence left in channels that this one does not move.
  node.pose = {};
  ShowOwn(node);
  return true;
}

void SequencePlayer::Seek(SceneTree& tree, SceneNode& node, int frame) {
  node.props.frame = std::max(frame, 0);
  if (!current_) return;
  node.props.frame = std::min(node.props.frame, current_->frames - 1);
  time_ = TimeOf(node.props.frame);
  ShowOwn(node);
  MoveOthers(tree);
}

Pose SequencePlayer::PoseAt(int frame, Pose pose) const {
  if (!current_) return pose;
  const double time = TimeOf(std::clamp(frame, 0, current_->frames - 1));
  for (const Move& move : current_->moves) {
    if (move.object.empty()) WriteChannels(PoseChannelsOf(pose, move.track), Sample(move.keys, time));
  }
  return pose;
}

void SequencePlayer::Advance(SceneTree& tree, SceneNode& node, double seconds) {
  if (!current_) return;
  const double length = current_->length;
  time_ += seconds;
  if (time_ >= length - TIME_TOLERANCE)
    time_ = current_->loop && length > 0 ? std::fmod(time_, length) : length;

  const double progress = length > 0 ? time_ / length : 1;
  // Five frames over 1 second without a loop make 4 steps, so 0.5 seconds shows frame 2 and the
  // last frame comes only at the end. The tolerance keeps a product such as 2.9999999 from falling
  // back to frame 2.
  node.props.frame = std::min(static_cast<int>(progress * Steps() + FRAME_TOLERANCE), current_->frames - 1);
  ShowOwn(node);
  if (ReshapesOwn()) tree.Reshaped(node);
  MoveOthers(tree);
}

bool SequencePlayer::ReshapesOwn() const {
  return !current_->pictures.empty() || std::ranges::any_of(current_->moves, [](const Move& move) {
    return move.object.empty() && MovesShape(move.track);
  });
}

bool SequencePlayer::AtEnd() const { return !current_ || (!current_->loop && time_ >= current_->length); }

std::string SequencePlayer::SubtitleId() const {
  if (!current_) return {};
  for (const Subtitle& subtitle : current_->subtitles) {
    if (time_ >= subtitle.from && time_ < subtitle.to) return subtitle.text_id;
  }
  return {};
}

void SequencePlayer::EditMoves(const std::function<void(std::vector<Move>&)>& edit) {
  for (auto& sequence : sequences_) {
    const auto copy = std::make_shared<Sequence>(*sequence);
    edit(copy->moves);
    // Compared before the list entry is replaced; otherwise the current sequence would go on
    // playing the unedited moves.
    if (current_ == sequence) current_ = copy;
    sequence = copy;
  }
}

void SequencePlayer::ShowOwn(SceneNode& node) const {
  for (const Move& move : current_->moves) {
    if (move.object.empty()) WriteChannels(PoseChannelsOf(node, move.track), Sample(move.keys, time_));
  }
  const auto& pictures = current_->pictures;
  // Pictures are spread evenly over the frames: with 4 pictures and 10 frames, frame 5 shows
  // picture 2. Multiplying first matters, as 5 / 10 in whole numbers is 0.
  if (!pictures.empty()) node.SetRes(pictures[node.props.frame * pictures.size() / current_->frames]);
}

void SequencePlayer::MoveOthers(SceneTree& tree) const {
  for (const Move& move : current_->moves) {
    if (move.object.empty()) continue;
    // Looked up each time, so a move whose object does not exist is passed over until there is
    // one.
    if (SceneNode* other = tree.Find(move.object)) {
      WriteChannels(ChannelsOf(*other, move.track), Sample(move.keys, time_));
      if (MovesShape(move.track)) tree.Reshaped(*other);
    }
  }
}

}  // namespace engine
