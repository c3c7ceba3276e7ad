// Owns a scene's objects by name, and keeps parents and children in step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class SceneTree {
 public:
  explicit SceneTree(SceneHost& scene_host);

  SceneNode* Find(std::string_view name) const;
  // Whether an object of that name has been made since the last `Clear`, deleted since or not.
  bool WasMade(std::string_view name) const { return made_.contains(std::string(name)); }
  SceneNode& Root() const { return *root_; }
  bool Holds(const SceneNode& node) const { return node.IsWithin(*root_); }
  Ticket NextTicket() { return ++last_ticket_; }

  // Counts the changes that may have moved what lies under a point: to the tree, or to where an object
  // is, how big it is or whether it takes input. Only those of objects that picking can reach count.
  std::uint64_t Reshapes() const { return reshapes_; }
  void Reshaped() { ++reshapes_; }
  void Reshaped(const SceneNode& node) {
    if (Pickable(node)) ++reshapes_;
  }
  // Attached, with the input flag on it and on all its ancestors.
  bool Pickable(const SceneNode& node) const;

  // New objects are detached, and replace those of the same name.
  SceneNode& Create(Kind kind, std::string name);
  SceneNode& Clone(const SceneNode& source, std::string_view suffix, bool deep);
  // Refuses to hang an object under itself.
  void Attach(SceneNode& node, SceneNode& parent);
  void Detach(SceneNode& node);
  void Delete(SceneNode& node);
  void Clear();

  SceneHost& host;

  // The video that has the subtitle line, and what the host was last told to show.
  struct SubtitleLine {
    std::string video;
    std::string shown;
  } subtitle;

  struct Caret {
    std::string edit;
    double age = 0;
  } caret;

 private:
  // Keyed by the name that the object itself holds.
  using Nodes = std::unordered_map<std::string_view, std::unique_ptr<SceneNode>>;

  SceneNode& Register(std::unique_ptr<SceneNode> node);

  std::unordered_set<std::string> made_;
  void Unregister(SceneNode& node, std::vector<std::unique_ptr<SceneNode>>& removed);
  std::unique_ptr<SceneNode> CopyOf(const SceneNode& source, std::string_view suffix) const;

  Nodes nodes_;
  SceneNode* root_ = nullptr;
  Ticket last_ticket_ = 0;
  std::uint64_t reshapes_ = 0;
};

}  // namespace engine
