// What an object does over time: property animations, sequences and timers.
#include "engine/scene.h"
#include "engine/scene/finite.h"
#include "engine/scene/playback.h"
#include "engine/scene/tree.h"

namespace engine {
namespace {

// On a missing object the animation is dropped, and its callback is never called.
void StartAnimation(SceneTree& tree, SceneNode* node, PropertyAnimation animation) {
  if (!node) return;
  // Read first, because the animation is moved away on the next line.
  const bool moves = MovesShape(animation.track);
  node->animator.Start(*node, std::move(animation), tree.NextTicket());
  if (moves) tree.Reshaped(*node);
}

// Negative, infinite and NaN lengths all become 0, so the second key in `Between` never comes
// before the first.
double Duration(double seconds) { return IsFinite(seconds) && seconds > 0 ? seconds : 0; }

// The two ends may differ in type: `ScaleTo` goes from a pair to a single number.
template <typename From, typename To>
Keys Between(From from, To to, double seconds, Ease ease) {
  return {{0, LINEAR, from}, {Duration(seconds), ease, to}};
}

}  // namespace

const Object& Object::Animate(Track track, Keys keys, Callback done) const {
  StartAnimation(Tree(), Find(), {.track = track, .keys = std::move(keys), .done = std::move(done)});
  return *this;
}

const Object& Object::AnimateBy(Track track, Keys offsets, Callback done) const {
  StartAnimation(Tree(), Find(),
                 {.track = track, .keys = std::move(offsets), .relative = true, .done = std::move(done)});
  return *this;
}

const Object& Object::Loop(Track track, Keys keys) const {
  StartAnimation(Tree(), Find(), {.track = track, .keys = std::move(keys), .loop = true});
  return *this;
}

const Object& Object::LoopBy(Track track, Keys offsets) const {
  StartAnimation(Tree(), Find(),
                 {.track = track, .keys = std::move(offsets), .relative = true, .loop = true});
  return *this;
}

const Object& Object::Stop(Track track) const {
  return Edit([&](SceneNode& node) { node.animator.Stop(node, track); });
}

bool Object::Animating(Track track) const {
  const SceneNode* node = Find();
  return node && node->animator.Runs(track);
}

// Starts from the present alpha, so a fade that replaces another goes on without a jump. At 0.25,
// a fade to 1 over 2 seconds has the keys 0.25 at 0 and 1 at 2. The pose's alpha is not counted
// in.
const Object& Object::FadeTo(double alpha, double seconds, Ease ease, Callback done) const {
  return Animate(Track::ALPHA, Between((*this)->alpha, alpha, seconds, ease), std::move(done));
}

const Object& Object::MoveTo(Vec2 pos, double seconds, Ease ease, Callback done) const {
  return Animate(Track::POS, Between((*this)->pos, pos, seconds, ease), std::move(done));
}

const Object& Object::ScaleTo(double scale, double seconds, Ease ease, Callback done) const {
  return Animate(Track::SCALE, Between((*this)->scale, scale, seconds, ease), std::move(done));
}

const Object& Object::TurnTo(double angle, double seconds, Ease ease, Callback done) const {
  return Animate(Track::ANGLE, Between((*this)->angle, angle, seconds, ease), std::move(done));
}

// Like the other moves above, it reads its start through `->`. On a missing object that gives a
// default, which does no harm as no animation is started.
const Object& Object::TintTo(Color tint, double seconds, Ease ease, Callback done) const {
  return Animate(Track::TINT, Between((*this)->tint, tint, seconds, ease), std::move(done));
}

const Object& Object::AddSequence(Sequence sequence) const {
  return Edit([&](SceneNode& node) { node.sequences.Add(node, std::move(sequence)); });
}

const Object& Object::Play(std::string_view sequence, Callback done) const {
  return Edit([&](SceneNode& node) { PlayFromStart(Tree(), node, sequence, std::move(done)); });
}

// Plays the sequence that the object's properties name at present.
const Object& Object::Play(Callback done) const { return Play((*this)->sequence, std::move(done)); }

const Object& Object::StopPlaying() const {
  Edit([&](SceneNode& node) { StopPlayback(Tree(), node); });
  // Done after the edit, when this object's playback has already been stopped.
  UpdateSubtitle(Tree());
  return *this;
}

const Object& Object::SetFrame(int frame) const {
  return Edit([&](SceneNode& node) { node.sequences.Seek(Tree(), node, frame); });
}

int Object::FrameCount() const {
  const SceneNode* node = Find();
  return node ? node->sequences.FrameCount() : 0;
}

// Tells where the object would lie on the screen at another frame, without changing its pose or
// frame. Only its own pose is taken from that frame; its ancestors count as they stand now.
Transform Object::ToScreenAtFrame(int frame) const {
  const SceneNode* node = Find();
  if (!node) return {};
  const Pose pose = node->sequences.PoseAt(frame, node->pose);
  // Combines properties and pose as `ToParent` does: a position of 100 with a pose offset of 20
  // gives 120, and a scale of 2 with a pose scale of 0.5 gives 1.
  const Transform there =
      Transform::Place(node->props.pos + pose.pos, node->props.angle + pose.angle,
                       {node->props.scale.x * pose.scale.x, node->props.scale.y * pose.scale.y});
  return node->parent ? node->parent->ToScreen() * there : there;
}

const Object& Object::StartTimer(double seconds, Callback done) const {
  return Edit([&](SceneNode& node) {
    // Time and flag are set before playback starts, so it begins with the new length and not with
    // what an earlier timer or stopwatch left. A length of -1 becomes 0.
    node.props.time = Duration(seconds);
    node.props.stopwatch = false;
    StartPlayback(Tree(), node, std::move(done));
  });
}

const Object& Object::StartStopwatch(double seconds) const {
  // The flag has to be set last, since `StartTimer` clears it. The callback is empty, so a
  // stopwatch reports no end.
  return StartTimer(seconds, {}).Edit([](SceneNode& node) { node.props.stopwatch = true; });
}

}  // namespace engine
