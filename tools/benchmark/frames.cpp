#include "frames.h"

#include <thread>

#include "desktop/windowed_engine.h"
#include "engine/scene.h"
#include "game/catalogue/full_catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/inspection.h"
#include "stopwatch.h"

namespace benchmark {
namespace {

using engine::Engine;
using engine::Value;

std::string Place(Engine& engine, const Value& state) {
  std::string place = *state.Get("room").Text();
  for (const Value& zone : state.Get("zones").Items()) place += " " + *zone.Text();
  return engine.scene["int_dialog_video"]->visible ? place + ", video" : place;
}

bool IsBlack(Engine& engine) {
  const engine::Object black = engine.scene["spr_room_black_screen"];
  return black->visible && black->alpha == 1;
}

}  // namespace

std::vector<Frame> PlayInWindow(const Recording& recording, const std::string& data_dir) {
  desktop::WindowedEngine windowed({.data_dir = data_dir}, Recording::SEED);
  Engine& engine = windowed.GetEngine();
  game::Game game(engine, game::FullCatalogue());
  engine.Start(game);

  std::vector<Frame> frames;
  Value level;
  for (const auto& inputs : recording.ticks) {
    const Stopwatch stopwatch;
    SDL_PumpEvents();
    for (const drive::Input& input : inputs) input(engine);
    windowed.Loop().Tick();
    windowed.Loop().DrawFrame();
    const double seconds = stopwatch.Seconds();

    const Value state = game::DescribeState(*game.RunningLevel());
    const bool loads_level = std::exchange(level, state.Get("level")) != state.Get("level");
    frames.push_back({seconds, engine.Time(), Place(engine, state), loads_level, IsBlack(engine)});
    if (windowed.Loop().GetRenderer().Busy())
      std::this_thread::sleep_for(std::chrono::duration<double>(Engine::STEP - stopwatch.Seconds()));
  }
  CheckEnd(recording, engine);
  engine.Close();
  return frames;
}

}  // namespace benchmark
