// The base of everything that a level owns: kernel and rule classes, widgets and rooms.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/message_bus.h"
#include "engine/scene.h"
#include "engine/value.h"
#include "game/kernel/level.h"

namespace game {

// The engine's everyday words.
using engine::Callback;
using engine::Color;
using engine::Event;
using engine::Format;
using engine::Keys;
using engine::Kind;
using engine::Object;
using engine::Rect;
using engine::Track;
using engine::Value;
using engine::Vec2;
using enum engine::Ease;

using Names = std::vector<std::string>;

// A module outlives every callback that it hands to the engine, so these may capture `this`.
// Its constructor must not use other modules: they may not exist yet. That is what `Init` is for.
class Module {
 public:
  explicit Module(Level& level) : level(level), scene(level.scene) {}
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  virtual ~Module() = default;

 protected:
  // Subscribes for as long as the module lives.
  template <typename Message>
  void Listen(std::function<void(const Message&)> receiver) {
    subscriptions_.push_back(level.engine.bus.Subscribe<Message>(std::move(receiver)));
  }

  Level& level;
  engine::Scene& scene;

 private:
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
