// An object's place: in the tree and on the screen.
#include "engine/scene.h"
#include "engine/scene/picking.h"
#include "engine/scene/playback.h"
#include "engine/scene/tree.h"

namespace engine {
namespace {

// A space of scale 0 has no place for a point of the screen.
std::optional<Vec2> FromScreen(const SceneNode* space, Vec2 point) {
  // No space stands for the screen itself, so PosIn gives the plain screen position when the other
  // name finds no node.
  if (!space) return point;
  const Transform to_screen = space->ToScreen();
  // This refuses infinite, NaN and vanishingly small determinants as well as 0, so a space
  // squeezed flat on one axis is never inverted.
  if (!std::isnormal(to_screen.Determinant())) return std::nullopt;
  return to_screen.Inverse()(point);
}

std::string CloneNode(SceneTree& tree, const std::string& name, std::string_view suffix, bool deep) {
  std::string clone_name = name + std::string(suffix);
  const SceneNode* source = tree.Find(name);
  if (source && !suffix.empty()) tree.Clone(*source, std::string(suffix), deep);
  return clone_name;
}

}  // namespace

SceneTree& Object::Tree() const { return *scene_->tree_; }

// Looked up by name on each call, so a handle can outlive its node: it finds null after a
// deletion, and finds a node made later under the same name.
SceneNode* Object::Find() const { return Tree().Find(name_); }

// Whether picking could reach the node must be asked before the change, since EndEdit cannot work
// it out afterwards.
bool Object::BeginEdit(SceneNode& node) const {
  node.Stir();
  return Tree().Pickable(node);
}

// A change that takes an object out of picking's reach counts as much as one that brings it in.
void Object::EndEdit(const SceneNode& node, bool was_pickable) const {
  if (was_pickable) {
    Tree().Reshaped();
  } else {
    Tree().Reshaped(node);
  }
}

bool Object::Exists() const { return Find() != nullptr; }

std::optional<Kind> Object::GetKind() const {
  const SceneNode* node = Find();
  return node ? std::optional(node->kind) : std::nullopt;
}

std::uint64_t Object::Generation() const {
  const SceneNode* node = Find();
  return node ? node->created : 0;
}

std::string Object::Parent() const {
  const SceneNode* node = Find();
  return node && node->parent ? node->parent->name : "";
}

std::vector<std::string> Object::Children() const {
  std::vector<std::string> names;
  if (const SceneNode* node = Find()) {
    for (const SceneNode* child : node->children) names.push_back(child->name);
  }
  return names;
}

bool Object::InTree() const {
  const SceneNode* node = Find();
  return node && Tree().Holds(*node);
}

bool Object::TakesInput() const {
  // The climb must get as far as the root with input on at each step, the root included. A
  // detached node runs out of parents first and gives false.
  for (const SceneNode* node = Find(); node && node->props.input; node = node->parent) {
    if (node == &Tree().Root()) return true;
  }
  return false;
}

const Object& Object::AttachTo(std::string_view parent) const {
  return Edit([&](SceneNode& node) {
    if (SceneNode* new_parent = Tree().Find(parent)) Tree().Attach(node, *new_parent);
  });
}

const Object& Object::AttachInPlace(std::string_view parent) const {
  // Read before the move, which changes what ToScreen gives. Only the position is restored; angle
  // and scale follow the new parent.
  const Vec2 place = ScreenPos();
  return AttachTo(parent).SetScreenPos(place);
}

const Object& Object::Detach() const {
  return Edit([&](SceneNode& node) { Tree().Detach(node); });
}

void Object::Delete() const {
  // The deleted callbacks may have held this very handle.
  SceneTree& tree = Tree();
  if (SceneNode* node = Find()) tree.Delete(*node);
  // A deleted video is no longer found, so its subtitle goes now and not at the next tick.
  UpdateSubtitle(tree);
}

Object Object::Clone(std::string_view suffix, std::string_view parent) const {
  // Exists asks about the source, not the clone: without a source, an object that already bears
  // the clone's name stays where it is.
  const Object clone(*scene_, CloneNode(Tree(), name_, suffix, false));
  return Exists() ? clone.AttachTo(parent) : clone;
}

Object Object::CloneTree(std::string_view suffix, std::string_view parent) const {
  const Object clone(*scene_, CloneNode(Tree(), name_, suffix, true));
  return Exists() ? clone.AttachTo(parent) : clone;
}

Transform Object::ToScreen() const {
  const SceneNode* node = Find();
  return node ? node->ToScreen() : Transform{};
}

Vec2 Object::ScreenPos() const { return ToScreen().origin; }

const Object& Object::SetScreenPos(Vec2 pos) const {
  return Edit([&](SceneNode& node) {
    // The pose is taken off because it adds to the set position: for a local point (70, 30) and a
    // pose of (5, 0), the position becomes (65, 30). If the parent's space has no place for the
    // point, nothing moves.
    if (const auto local = FromScreen(node.parent, pos)) SetPos(*local - node.pose.pos);
  });
}

Vec2 Object::PosIn(std::string_view other) const {
  return Exists() ? FromScreen(Tree().Find(other), ScreenPos()).value_or(Vec2{}) : Vec2{};
}

std::optional<Rect> Object::ScreenBounds() const {
  const SceneNode* node = Find();
  return node ? BoundsOf(ScreenAreaOf(*node)) : std::nullopt;
}

bool Object::Overlaps(std::string_view other) const {
  const SceneNode* a = Find();
  const SceneNode* b = Tree().Find(other);
  // The order matters: NodesOverlap wants the second object shown but not the first, so a hidden
  // object can overlap a shown one and not the reverse.
  return a && b && NodesOverlap(Tree(), *a, *b);
}

bool Object::Holds(Vec2 point) const {
  const SceneNode* node = Find();
  return node && NodeHolds(Tree(), *node, point);
}

}  // namespace engine
