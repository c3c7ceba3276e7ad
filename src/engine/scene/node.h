// One object as the scene stores it. Nothing outside the scene holds one, and no callback runs while the
// scene does: the game only ever has names.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/handler.h"
#include "engine/scene/animator.h"
#include "engine/scene/area.h"
#include "engine/scene/channels.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sequence_player.h"
#include "engine/scene/ticket.h"

namespace engine {

class SceneHost;

struct SceneNode {
  SceneNode(SceneHost& host, Kind kind, std::string name);

  bool IsText() const { return kind == Kind::TEXT || kind == Kind::EDIT; }
  bool HasPicture() const { return !props.res.empty() && !IsText() && kind != Kind::PARTICLES; }
  bool IsWithin(const SceneNode& ancestor) const;  // or is the ancestor
  // The children from back to front.
  const std::vector<SceneNode*>& Stacked();

  // Its own properties with its pose on top.
  Vec2 Pos() const { return props.pos + pose.pos; }
  Vec2 Scale() const { return {props.scale.x * pose.scale.x, props.scale.y * pose.scale.y}; }
  double Angle() const { return props.angle + pose.angle; }
  Transform ToParent() const { return Transform::Place(Pos(), Angle(), Scale()); }
  Transform ToScreen() const;

  // In its own space.
  Vec2 DrawnSize() const;
  Rect Box() const;
  Area InputArea() const;
  bool InputAreaContains(Vec2 point) const;

  const StyledText& Text() const;
  void SetRes(const std::string& res);
  // After a change to the picture or the text.
  void ForgetContent();

  Kind kind;
  SceneNode* parent = nullptr;
  std::vector<SceneNode*> children;  // in the order of attaching
  Animator animator;
  Properties props;
  Pose pose;

  std::string name;
  Ticket created = 0;
  Ticket attached = 0;
  bool permanent = false;  // one of the engine's own
  // The tick passes it over: nothing in its subtree runs (no animation, no playing flag, no particles), or it
  // is inactive. Whatever may start something, or make it active, clears it here and above (`Stir`); only the
  // tick sets it.
  bool settled = false;
  void Stir();
  std::map<Event, Handler> handlers;

  // What the playing flag governs: a timer, a sequence or particles.
  Ticket play_started = 0;
  Callback play_done;
  SequencePlayer sequences;
  ParticleSystem particles;

 private:
  Rect BoxOf(Vec2 size) const;
  Rect InputBox() const;

  SceneHost* host_;
  std::vector<SceneNode*> stacked_;
  mutable std::optional<Vec2> content_size_;
  mutable std::unique_ptr<StyledText> text_;  // of a text or an edit, once it is shown

  friend class SceneTree;
};

}  // namespace engine
