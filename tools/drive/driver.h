// The game with no display, on simulated time: what the play tests and corvessa-drive act through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/drawing/bitmap.h"
#include "drive/recording_audio.h"
#include "engine/engine.h"
#include "engine/value.h"

namespace game {
class Game;
struct Catalogue;
}  // namespace game

namespace drive {

struct DriverOptions {
  std::string data_dir;         // empty: a temporary folder that ends with the driver
  std::string documents_dir;    // empty: "documents" in the data folder
  engine::PlatformFacts facts;  // the edition is one of them
  std::optional<int> width;     // NARROW_WIDTH or WIDE_WIDTH; absent: the stored setting, at first wide
  std::uint64_t seed = 1;
  std::optional<engine::Value> profile;        // start with one profile that holds this table
  const game::Catalogue* catalogue = nullptr;  // null: the whole game
  std::function<std::unique_ptr<engine::PhoneBridge>(engine::Log&)> make_phone_bridge;
  std::function<void(std::string_view line)> log_sink;  // empty: the log is dropped
  std::string asset_root;  // the folder that holds "assets"; empty: the game's own
  // Hears every sound the game asks for from its first tick on, as RecordingAudio::relay does.
  engine::AudioOutput* audio_relay = nullptr;
};

// One move, press, release, key or piece of typing, which can be given to any engine. It is plain data, so
// that a recording of them can be written down and played in another process.
struct Input {
  enum class Kind { MOVE, PRESS, RELEASE, KEY, TYPE };

  Kind kind = Kind::MOVE;
  engine::Vec2 point;  // of a move, press or release
  int code = 0;        // of a key
  std::string text;    // typed

  void operator()(engine::Engine& engine) const;
  bool operator==(const Input&) const = default;
};

class Driver {
 public:
  static constexpr char PROFILE_NAME[] = "Player";  // of the profile that DriverOptions::profile makes

  // Starts the game as the window does.
  explicit Driver(DriverOptions options = {});
  // Without a Quit first, this is a crash: nothing more is saved.
  ~Driver();

  engine::Engine& GetEngine();
  game::Game& GetGame();
  RecordingAudio& Audio();
  const std::string& DataDir() const;
  const std::string& DocumentsDir() const;

  // Input, in field units. None of it takes game time.
  void Move(engine::Vec2 to);
  void Press(engine::Vec2 at);
  void Release(engine::Vec2 at);
  void Key(int code);
  void Type(std::string_view text);
  // Is shown each input before the game is.
  std::function<void(const Input&)> on_input;

  void Wait(double seconds);
  // Switches the level, which takes one tick.
  void Start(const std::string& level);
  // The same for someone who plays it: a game with no profile yet makes one, as a first start would, so that
  // the keys work as for any player and what is won carries into the next chapter.
  void StartAsPlayer(const std::string& level);

  // Where on the screen a press would reach the object or, for a bare group, something in it.
  std::optional<engine::Vec2> Point(const std::string& name);
  engine::Value Object(const std::string& name);  // null when there is none
  engine::Value State();
  engine::Value Steps();
  engine::Value Tasks();
  engine::Value Profile();

  // The screen as it would be drawn now: its pixels are the shown field's, from its left edge.
  desktop::Bitmap Frame();
  // Writes the screen as a PNG. False when the file cannot be written.
  bool Shot(const std::string& file);
  // Closes as the window's close button does. False when the save failed.
  bool Quit();

 private:
  void Deliver(const Input& input);

  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace drive
