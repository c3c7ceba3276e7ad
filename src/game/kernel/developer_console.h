// The developer tools as the rest of the game reaches them. Only a developer build's catalogue makes one.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

class Level;

class DeveloperConsole {
 public:
  virtual ~DeveloperConsole() = default;

  virtual void UpdateRoom(const std::string& room) = 0;
  virtual void StartUpdateSubroom(const std::string& zone) = 0;
  virtual void SetLock(bool locked) = 0;
  virtual void Step() = 0;
  // While it marks steps done and runs their stages: items then go to the bar without a flight.
  virtual bool ExecutingProgress() const = 0;
};

using DeveloperConsoleFactory = std::function<std::unique_ptr<DeveloperConsole>(Level&)>;

}  // namespace game
