/*
 * Builds an engine and a game around a display that only saves screenshots and an audio output
 * that records, and lets a caller feed them input and advance time by hand. The Driver's
 * constructor makes the Session, writes the given profile to disk if there is one, and then starts
 * the engine. Input goes through Deliver, which tells on_input first and the engine second. Wait
 * and Start move game time on by calling Tick. Questions and Frame read the same engine between
 * ticks.
 */
#include "drive/driver.h"

#include <stdexcept>
#include <utility>

#include "desktop/documents_folder.h"
#include "desktop/drawing/renderer.h"
#include "desktop/drawing/typesetter.h"
#include "desktop/locations.h"
#include "drive/probe.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/phone_bridge.h"
#include "engine/pictures.h"
#include "engine/profile_store.h"
#include "engine/settings.h"
#include "game/assembly/inspection.h"
#include "game/catalogue/full_catalogue.h"
#include "game/kernel/game.h"

namespace drive {
namespace {

using engine::Engine;
using engine::Value;

// Empties the store first, so that the named profile is the one left to choose. Needs the
// session's engine to exist, and runs before Engine::Start, so that the table is already saved
// when the game begins. A failed save throws and so ends the Driver's construction.
void StoreProfile(engine::ProfileStore& profiles, const Value& table) {
  for (const std::string& name : profiles.List()) profiles.Remove(name);
  profiles.Add(Driver::PROFILE_NAME);
  profiles.Choose(Driver::PROFILE_NAME);
  profiles.Live() = table;
  profiles.SetLiveIsCurrent(true);
  if (!profiles.Save()) throw std::runtime_error(profiles.LastError().value_or("cannot save the profile"));
  // The game is to find it on disk, as it finds any other.
  profiles.SetLiveIsCurrent(false);
  // The copy in memory goes too, so that the disk is left as the source of the table.
  profiles.Live() = Value();
}

}  // namespace

// Takes every change of screen mode, and saves screenshots as Shot does.
class ShotDisplay : public engine::Display {
 public:
  explicit ShotDisplay(Driver& driver) : driver_(driver) {}
  bool SetFullscreen(bool) override { return true; }
  bool SetWidescreen(bool) override { return true; }
  void ReleasePictures() override {}
  bool SaveScreenshot(const std::string& path) override { return driver_.Shot(path); }

 private:
  // The driver owns the session and so this display. While the Session is still being built the
  // driver's session_ is not set yet, so a screenshot can be taken only after that, since Shot
  // goes through GetEngine().
  Driver& driver_;
};

// Everything one driver owns. Members are built in the order of their declaration and destroyed in
// reverse, and the constructor relies on both.
struct Driver::Session {
  Session(Driver& driver, const DriverOptions& options)
      : display(driver),
        data_dir(options.data_dir.empty() ? scratch.emplace().Path() : options.data_dir),
        documents_dir(options.documents_dir.empty() ? data_dir + "/documents" : options.documents_dir),
        documents(documents_dir),
        engine(Setup(options)),
        game(engine, options.catalogue ? *options.catalogue : game::FullCatalogue()) {
    // Left to the constructor's body because each side needs the other: Setup hands the engine the
    // address of `documents`, so that is built first, and connecting it takes members of the
    // finished engine.
    documents.Connect(engine.assets, engine.pictures, engine.log);
  }

  // Called while `engine` is being initialised, so it may use only the members declared above it;
  // `game` does not exist yet.
  engine::EngineSetup Setup(const DriverOptions& options) {
    audio.relay = options.audio_relay;  // before the engine starts, which asks for its first sounds
    const std::string root = desktop::GameRoot();
    // The icon is looked up from the game's own root even when asset_root is overridden. A given
    // width becomes a yes or no: WIDE_WIDTH gives true, another number false, and no width gives
    // nullopt.
    return {.asset_root = options.asset_root.empty() ? root : options.asset_root,
            .icon_file = desktop::IconFile(root),
            .data_dir = data_dir,
            .seed = options.seed,
            .facts = options.facts,
            .widescreen = options.width ? std::optional(options.width == engine::WIDE_WIDTH) : std::nullopt,
            .log_sink = options.log_sink ? options.log_sink : [](std::string_view) {},
            .text_measurer = &typesetter,
            .display = &display,
            .audio = &audio,
            .documents = &documents,
            .make_phone_bridge = options.make_phone_bridge};
  }

  // Null while no level is running, which is what State, Steps and Tasks then return.
  Value Describe(Value (*describe)(game::Level&)) {
    return game.RunningLevel() ? describe(*game.RunningLevel()) : Value();
  }

  ShotDisplay display;
  // Filled by the initialiser of data_dir, and only when no folder was given. It must stay
  // declared above data_dir, or its own initialisation would come after that. Standing above the
  // engine, it also outlives it, so the temporary folder is still there while the engine is
  // destroyed.
  std::optional<desktop::TemporaryDir> scratch;
  std::string data_dir;
  std::string documents_dir;
  desktop::Typesetter typesetter;
  RecordingAudio audio;
  desktop::DocumentsFolder documents;
  engine::Engine engine;
  game::Game game;
  bool closed = false;
};

// By the time the body runs session_ is set, so GetEngine and GetGame work here.
Driver::Driver(DriverOptions options) : session_(std::make_unique<Session>(*this, options)) {
  if (options.profile) StoreProfile(GetEngine().profiles, *options.profile);
  GetEngine().Start(GetGame());
}

// Defined here because unique_ptr needs the complete Session to delete it, and the header only
// declares that type.
Driver::~Driver() = default;

engine::Engine& Driver::GetEngine() { return session_->engine; }
game::Game& Driver::GetGame() { return session_->game; }
RecordingAudio& Driver::Audio() { return session_->audio; }
const std::string& Driver::DataDir() const { return session_->data_dir; }
const std::string& Driver::DocumentsDir() const { return session_->documents_dir; }

void Input::operator()(Engine& engine) const {
  switch (kind) {
    case Kind::MOVE: return engine.Move(point);
    case Kind::PRESS: return engine.Press(point);
    case Kind::RELEASE: return engine.Release(point);
    case Kind::KEY: return engine.Key(code);
    case Kind::TYPE: return engine.Type(text);
  }
}

void Driver::Move(engine::Vec2 to) { Deliver({.kind = Input::Kind::MOVE, .point = to}); }
void Driver::Press(engine::Vec2 at) { Deliver({.kind = Input::Kind::PRESS, .point = at}); }
void Driver::Release(engine::Vec2 at) { Deliver({.kind = Input::Kind::RELEASE, .point = at}); }
void Driver::Key(int code) { Deliver({.kind = Input::Kind::KEY, .code = code}); }
void Driver::Type(std::string_view text) { Deliver({.kind = Input::Kind::TYPE, .text = std::string(text)}); }

// The listener hears of an input even if the engine then throws on it.
void Driver::Deliver(const Input& input) {
  if (on_input) on_input(input);
  input(GetEngine());
}

// Rounds up to whole ticks: 2.5 steps' worth of seconds runs 3. Exactly 2 steps count down from
// 1.999999 through 0.999999 to just below zero, which makes 2 ticks. Zero or negative seconds run
// none.
void Driver::Wait(double seconds) {
  // A whole number of steps must not become one more through rounding.
  for (double ticks = seconds / engine::Engine::STEP - 1e-6; ticks > 0; --ticks) GetEngine().Tick();
}

void Driver::Start(const std::string& level) {
  GetEngine().SwitchLevel({.level = level});
  GetEngine().Tick();
}

void Driver::StartAsPlayer(const std::string& level) {
  engine::ProfileStore& profiles = GetEngine().profiles;
  // Asked before a profile is added below, and kept for the second check, so that a player who
  // already had a profile keeps the progress it holds.
  const bool fresh = !profiles.Current();
  if (fresh) {
    profiles.Add(PROFILE_NAME);
    profiles.Choose(PROFILE_NAME);
  }
  Start(level);
  // A player comes to the bonus chapter only with the story won, and finds it open again on the next start.
  if (fresh && level == "levelext") {
    Value& table = profiles.Live();
    Value& story = table["progress"]["std"]["common"];
    story["gamestart"] = false;
    story["gamewin"] = true;
    table["bonusunlock"] = true;
  }
}

std::optional<engine::Vec2> Driver::Point(const std::string& name) {
  return FindPressPoint(GetEngine(), name);
}
Value Driver::Object(const std::string& name) { return DescribeObject(GetEngine(), name); }
// Its misses include the broken recipes that the pictures' own thread finds.
Value Driver::State() {
  GetEngine().pictures.AwaitChecks();
  return session_->Describe(game::DescribeState);
}
Value Driver::Steps() { return session_->Describe(game::DescribeSteps); }
Value Driver::Tasks() { return session_->Describe(game::DescribeTasks); }
Value Driver::Profile() { return GetEngine().profiles.Live(); }

// Draws the present state without a tick. The viewport is as large as the visible field, so one
// pixel is one field unit, and the stored gamma is applied.
desktop::Bitmap Driver::Frame() {
  engine::Engine& engine = GetEngine();
  engine::DrawList list;
  engine.Draw(list);
  const engine::Rect field = desktop::VisibleField(engine.Width());
  desktop::Renderer renderer(engine.pictures, engine.log);
  renderer.Render(list, desktop::Viewport(field.w, field.h, field), engine.GetSettings().gamma);
  return renderer.Screen();
}

bool Driver::Shot(const std::string& file) { return Frame().WritePng(file); }

// The first call sets `closed` and closes the engine. A later one returns true without closing
// again.
bool Driver::Quit() { return std::exchange(session_->closed, true) || GetEngine().Close(); }

}  // namespace drive
