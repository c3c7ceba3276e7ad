// The property animations that run on one object, at most one for each track.
#pragma once

#include <array>
#include <vector>

#include "engine/handler.h"
#include "engine/keyframes.h"
#include "engine/scene/ticket.h"

namespace engine {

struct SceneNode;

struct PropertyAnimation {
  Track track;
  Keys keys;
  bool relative = false;
  bool loop = false;
  Callback done;
};

class Animator {
 public:
  void Start(SceneNode& node, PropertyAnimation animation, Ticket ticket);
  void Stop(SceneNode& node, Track track);
  bool Runs(Track track) const;
  bool Idle() const { return runs_.empty(); }

  // An animation that has ended stays until it is finished, so that it can still be replaced or stopped.
  // True when it moved a track that picking depends on.
  bool Advance(SceneNode& node, double seconds);
  std::vector<Ticket> Ended() const;
  // Removes the animation and hands over its callback; nothing if the ticket is not one of this object's.
  Callback Finish(Ticket ticket);

 private:
  struct Running : PropertyAnimation {
    Ticket ticket = 0;
    double time = 0;
    bool ended = false;
    // Of a relative one: the value under its offset, and what it made of it.
    std::array<double, 3> base{};
    std::array<double, 3> written{};

    void Step(double seconds);
    void Apply(SceneNode& node);
  };

  // Offsets lie on top of everything else, so they come off before a change and go back on after it.
  void RemoveOffsets(SceneNode& node);
  void AddOffsets(SceneNode& node);

  std::vector<Running> runs_;
};

}  // namespace engine
