// The string tables: text id to text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Assets;
class Log;
struct Lettering;
struct StyledText;

class Strings {
 public:
  Strings(Assets& assets, Log& log);
  ~Strings();

  // Adds every file of a table's folder, "assets/strings". A table is read once.
  void Load(const std::string& table);
  bool Has(std::string_view id) const;
  // An id without a text comes back as itself, and is a miss if it looks like an id (lower case with "_").
  std::string Get(std::string_view id) const;
  // What a text object shows.
  StyledText Resolve(const Lettering& text) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
