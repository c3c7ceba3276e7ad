// Questions about a scene object that leave the scene as it is.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/value.h"

namespace engine {
class Engine;
}

namespace drive {

// A visible point where a press reaches the object or, if it has no area of its own, a descendant.
std::optional<engine::Vec2> FindPressPoint(engine::Engine& engine, const std::string& name);

engine::Value DescribeObject(engine::Engine& engine, const std::string& name);
engine::Value DescribePoint(std::optional<engine::Vec2> point);

}  // namespace drive
