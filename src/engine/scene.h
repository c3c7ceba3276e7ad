// The tree of named objects, and the handle through which the game works on them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handler.h"
#include "engine/properties.h"

namespace engine {

class Scene;
class SceneHost;
class SceneTree;
struct DrawList;
struct SceneNode;

// The engine's own objects. They outlive a level switch, which empties and resets them.
inline constexpr char APPLICATION_ROOT[] = "application_root";
inline constexpr char LEVEL_LAYER[] = "level_layer";
inline constexpr char LEVEL_ROOT[] = "level_root";
inline constexpr char INTERFACE_LAYER[] = "interface_layer";
inline constexpr char WIDGET_ROOT[] = "widget_root";
inline constexpr char FLIGHT_LAYER[] = "flight_layer";

// A scene object, addressed by its name: `scene["spr_grove_ho"].SetAlpha(1).SetInput(true)`.
// The handle never dangles. While no object has the name, every change does nothing, no callback runs, and
// the properties read as hidden, inactive and without input.
class Object {
 public:
  Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  bool Exists() const;
  std::optional<Kind> GetKind() const;
  // Tells an object from a later one of the same name. 0 while there is none.
  std::uint64_t Generation() const;

  // Reading: `scene["spr_grove_ho"]->alpha`.
  const Properties* operator->() const;
  std::optional<Properties> Snapshot() const;
  // The own picture or text, unscaled and without children.
  Vec2 DrawnSize() const;
  // The text as it shows: looked up, filled in, without tags.
  std::string ShownText() const;

  // The tree.
  std::string Parent() const;  // empty when detached
  std::vector<std::string> Children() const;
  bool InTree() const;      // attached under the application root
  bool TakesInput() const;  // in the tree, with the input flag on it and on all its ancestors
  const Object& AttachTo(std::string_view parent) const;
  const Object& AttachInPlace(std::string_view parent) const;  // keeps the position on the screen
  const Object& Detach() const;
  void Delete() const;  // with its subtree
  // The suffix goes on every copied name. Without a parent the copy is detached.
  Object Clone(std::string_view suffix, std::string_view parent = {}) const;
  Object CloneTree(std::string_view suffix, std::string_view parent = {}) const;

  // Geometry. "Screen" is the field: a wide screen shows x from -171 to 1195.
  Transform ToScreen() const;
  Vec2 ScreenPos() const;
  const Object& SetScreenPos(Vec2 pos) const;
  Vec2 PosIn(std::string_view other) const;
  std::optional<Rect> ScreenBounds() const;  // of the input area
  // The drop and overlap test of this object over another. It ignores alpha, crop and input, and fails
  // outside the tree, under an inactive ancestor, and when the other is hidden or under a hidden group.
  bool Overlaps(std::string_view other) const;
  // The same test for a point of the screen, such as where the pointer lets an item go, on this object.
  bool Holds(Vec2 point) const;

  // Properties.
  const Object& Restore(const Properties& snapshot) const;
  const Object& SetVisible(bool on) const;
  const Object& SetInput(bool on) const;
  const Object& SetActive(bool on) const;
  const Object& SetEnabled(bool on) const;  // all three flags
  const Object& SetPos(Vec2 pos) const;
  const Object& SetX(double x) const;
  const Object& SetY(double y) const;
  const Object& SetDepth(double depth) const;
  const Object& SetScale(double scale) const;
  const Object& SetScale(Vec2 scale) const;
  const Object& SetAngle(double angle) const;
  const Object& SetAlpha(double alpha) const;
  const Object& SetTint(Color tint) const;
  const Object& SetRes(std::string res) const;
  const Object& SetSize(std::optional<Vec2> size) const;
  const Object& SetDrawOffset(Vec2 offset) const;
  const Object& SetCrop(std::optional<Rect> crop) const;
  const Object& SetBlend(Blend blend) const;
  const Object& SetCached(bool on) const;
  const Object& SetInputRect(std::optional<Rect> rect) const;
  const Object& SetShape(std::vector<Polygon> shape) const;
  const Object& SetDraggable(bool on) const;
  const Object& SetStaysDropped(bool on) const;  // where a drop leaves it, rather than going back
  const Object& SetText(std::string text_id) const;
  const Object& SetRawText(std::string text) const;
  const Object& SetParam(int index, std::string value) const;
  const Object& SetStyle(const TextStyle& style) const;
  const Object& SetMask(std::string object) const;

  // Input handlers.
  const Object& On(Event event, Handler handler) const;
  const Object& OnPress(Handler handler) const { return On(Event::PRESS, std::move(handler)); }
  const Object& OnHover(Handler enter, Handler leave) const {
    return On(Event::ENTER, std::move(enter)).On(Event::LEAVE, std::move(leave));
  }
  Handler GetHandler(Event event) const;

  // Property animation. A new animation replaces the one on its track. A replaced, stopped or deleted
  // animation never calls back, and none calls back inside the call that starts it.
  const Object& Animate(Track track, Keys keys, Callback done = {}) const;
  const Object& AnimateBy(Track track, Keys offsets, Callback done = {}) const;
  const Object& Loop(Track track, Keys keys) const;
  const Object& LoopBy(Track track, Keys offsets) const;
  const Object& Stop(Track track) const;  // a relative animation takes its offset back
  bool Animating(Track track) const;
  // From the present value.
  const Object& FadeTo(double alpha, double seconds, Ease ease = LINEAR, Callback done = {}) const;
  const Object& MoveTo(Vec2 pos, double seconds, Ease ease = LINEAR, Callback done = {}) const;
  const Object& ScaleTo(double scale, double seconds, Ease ease = LINEAR, Callback done = {}) const;
  const Object& TurnTo(double angle, double seconds, Ease ease = LINEAR, Callback done = {}) const;
  const Object& TintTo(Color tint, double seconds, Ease ease = LINEAR, Callback done = {}) const;

  // Frame animations and videos. A finished sequence holds its last frame. An unknown one is a miss, and
  // still ends. The first sequence that an object is given is its current one, at frame 0.
  const Object& AddSequence(Sequence sequence) const;
  const Object& Play(std::string_view sequence, Callback done = {}) const;
  const Object& Play(Callback done = {}) const;  // the current sequence from frame 0; restarts particles
  const Object& StopPlaying() const;             // and forgets the end callback; also for timers
  const Object& SetPlaying(bool on) const;       // pauses or resumes; also for timers
  const Object& SetFrame(int frame) const;
  int FrameCount() const;
  // Where it would stand at another frame of its current sequence, all else as it stands now: for aiming at
  // where something in motion will be. Past the last frame, at the last.
  Transform ToScreenAtFrame(int frame) const;

  // Timers. A new one is not playing.
  const Object& StartTimer(double seconds, Callback done) const;
  const Object& StartStopwatch(double seconds = 0) const;
  const Object& SetTime(double seconds) const;

 private:
  SceneTree& Tree() const;
  SceneNode* Find() const;
  // Every change to an object goes through here, so that the tick and picking hear of it.
  template <typename Change>
  const Object& Edit(Change change) const {
    if (SceneNode* node = Find()) {
      const bool was_pickable = BeginEdit(*node);
      change(*node);
      EndEdit(*node, was_pickable);
    }
    return *this;
  }
  bool BeginEdit(SceneNode& node) const;
  void EndEdit(const SceneNode& node, bool was_pickable) const;
  template <typename Value>
  const Object& Set(Value Properties::*property, Value value) const;

  Scene* scene_;
  std::string name_;
};

class Scene {
 public:
  explicit Scene(SceneHost& host);
  ~Scene();

  Object operator[](std::string name) { return {*this, std::move(name)}; }

  // Replaces any object of that name. Without a parent the new one is detached.
  Object Create(Kind kind, std::string name, std::string_view parent = {});
  void Delete(std::initializer_list<std::string_view> names);

  // For the engine's own loop.
  void Advance(double seconds);  // applies all values, then runs the callbacks that are due
  void Clear();                  // drops everything but the engine's own objects
  void Draw(DrawList& list);
  // Whether an object is in the tree, and visible with all its ancestors.
  bool Shows(std::string_view name) const;
  // Whether an object of that name has been made since the level began, deleted since or not.
  bool WasMade(std::string_view name) const;
  // Adds every picture at or under an object, seen or not, at its own size and in no place; of a video, only
  // its opening still's until it plays, then those of the first still on show and the next. Passes over the
  // subtrees of the descendants named in `except`.
  void ListPictures(std::string_view name, const std::set<std::string>& except, DrawList& list) const;
  // The front-most object that takes input at a point of the screen, or "". Passes over one subtree.
  std::string Pick(Vec2 point, std::string_view except = {});
  // Shows the caret in one text edit, or with "" in none. It blinks anew from each call.
  void ShowCaret(std::string_view edit);

 private:
  friend class Object;
  std::unique_ptr<SceneTree> tree_;

  // The pointer asks every tick, and mostly nothing has moved since.
  struct LastPick {
    Vec2 point;
    std::string except;
    std::uint64_t reshapes = 0;
    std::string hit;
    bool known = false;
  } last_pick_;
};

}  // namespace engine
