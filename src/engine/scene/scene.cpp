/*
 * Passes the calls of a scene on to the tree it owns, where objects are found by name. Pick alone
 * keeps something of its own: its last answer, which holds until the tree's count of reshapes
 * moves on or the question differs.
 */
#include "engine/scene.h"

#include "engine/scene/drawing.h"
#include "engine/scene/finite.h"
#include "engine/scene/picking.h"
#include "engine/scene/tick.h"
#include "engine/scene/tree.h"

namespace engine {

Scene::Scene(SceneHost& host) : tree_(std::make_unique<SceneTree>(host)) {}

// What the callbacks hold may still use the scene as it is destroyed.
Scene::~Scene() { Clear(); }

Object Scene::Create(Kind kind, std::string name, std::string_view parent) {
  // The view may be of a property of the object that is replaced.
  const std::string parent_name(parent);
  // An empty name makes no node, yet a handle is still returned.
  if (!name.empty()) tree_->Create(kind, name);
  return (*this)[std::move(name)].AttachTo(parent_name);
}

void Scene::Delete(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) (*this)[std::string(name)].Delete();
}

void Scene::Advance(double seconds) {
  // A negative, infinite or NaN step is dropped whole, while a step of 0 still ticks and can run
  // callbacks.
  if (IsFinite(seconds) && seconds >= 0) TickScene(*tree_, seconds);
}

void Scene::Clear() { tree_->Clear(); }

bool Scene::WasMade(std::string_view name) const { return tree_->WasMade(name); }

void Scene::Draw(DrawList& list) { DrawScene(*tree_, list); }

bool Scene::Shows(std::string_view name) const {
  const SceneNode* node = tree_->Find(name);
  while (node && node->props.visible && node != &tree_->Root()) node = node->parent;
  // A hidden node stops the climb early and a missing or detached one ends it at null, so only a
  // chain of visible nodes arrives here. The root's own flag is not asked.
  return node == &tree_->Root();
}

void Scene::ListPictures(std::string_view name, const std::set<std::string>& except, DrawList& list) const {
  if (const SceneNode* node = tree_->Find(name)) ListAllPictures(*node, except, list);
}

std::string Scene::Pick(Vec2 point, std::string_view except) {
  LastPick& last = last_pick_;
  if (last.known && last.reshapes == tree_->Reshapes() && last.point == point && last.except == except)
    return last.hit;
  const SceneNode* hit = PickNode(tree_->Root(), point, tree_->Find(except));
  last = {.point = point,
          .except = std::string(except),
          .reshapes = tree_->Reshapes(),
          .hit = hit ? hit->name : "",
          .known = true};
  return last.hit;
}

// Replacing the whole caret also starts its age afresh.
void Scene::ShowCaret(std::string_view edit) { tree_->caret = {std::string(edit)}; }

}  // namespace engine
