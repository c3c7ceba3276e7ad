// Builds a module's scene objects from its layout file. docs/content.md describes the format.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handler.h"
#include "engine/value.h"

namespace engine {

struct DrawList;
class Assets;
class Log;
class Pictures;
class Scene;

// One use of an operation in a layout: `press="common_impl.GotoZz('log', 'under_frame')"`.
struct OperationCall {
  std::string sender;
  Value::List arguments;

  std::string Text(std::size_t index) const;  // "" when absent
  double Number(std::size_t index, double fallback = 0) const;
};

using Operation = std::function<void(const OperationCall&)>;

// The top-level object that a call brings on show, such as the room a gate leads to; "" when none.
using Foresight = std::function<std::string(const OperationCall&)>;
using LayoutVariables = std::map<std::string, std::string>;

class Layouts {
 public:
  Layouts(Scene& scene, Assets& assets, Pictures& pictures, Log& log);
  ~Layouts();

  // Makes an operation known to the layouts that load after it, until the level switch.
  void Define(std::string name, Operation operation);

  // Creates the objects of "<module>.xml", its top-level ones detached. A missing file is a miss and answers
  // false. A malformed one, or one that names an unknown operation, throws ContentError.
  bool Load(const std::string& module, const LayoutVariables& variables = {});

  // Tells what a call of the operation brings on show, until the level switch.
  void Foresee(std::string operation, Foresight foresight);

  // Adds the pictures of each layout that has a top-level object on show: a room with its zones and videos;
  // those of each top-level object that is expected; and those of what a press on the object under the
  // pointer brings on show, as its layout gives the press.
  void ListPicturesInUse(DrawList& list, const std::string& hovered = {}) const;
  // A top-level object that a press may bring on show at any moment, such as a window, or a room that a fade
  // is leading to: its pictures are made ready beside those on show, so that it opens without waiting for
  // them. Until it is withdrawn as often as it was expected, or the level switches.
  void Expect(const std::string& top);
  void Withdraw(const std::string& top);

  // A line of the same calls as a layout's handlers, against the operations defined so far. Nothing when it
  // is malformed or names an operation that is not defined.
  std::optional<Handler> ReadScript(std::string_view text) const;

  // For looking at a layout without the game: an operation that is not defined then does nothing.
  void AcceptUnknownOperations();
  void ForgetLevel();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
