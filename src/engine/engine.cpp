/*
 * Runs the game in fixed steps behind a facade whose references are bound from one Services
 * object. Tick turns the time scale into whole steps of scene, flights and pointer, then carries
 * out a pending level switch and tells of failed saves. Input is delivered at once, but is held
 * off from the moment a switch is asked for until the old level is gone. Game code runs under a
 * guard that turns a throw into a log line and a notice. Settings are read once at construction
 * and written by SaveSettings, which Close also calls.
 */
#include "engine/engine.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <utility>

#include "engine/assets.h"
#include "engine/cursors.h"
#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/flights.h"
#include "engine/format.h"
#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/message_bus.h"
#include "engine/notices.h"
#include "engine/phone_bridge.h"
#include "engine/pictures.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_host.h"
#include "engine/settings.h"
#include "engine/stand_ins.h"
#include "engine/strings.h"

namespace engine {
namespace {

constexpr char PROJECT_FILE[] = "assets/project.json";
constexpr double MAX_TIME_SCALE = 100;

ProjectConfig ReadConfig(const Assets& assets, Log& log) {
  auto stored = Value::FromJson(assets.Read(PROJECT_FILE).value_or("{}"));
  if (!stored) log.Miss("error", Format("{} is not JSON", PROJECT_FILE));
  return ProjectConfig::Read(stored.value_or(Value()));
}

constexpr std::size_t MAX_SETTINGS_BYTES = 1 << 20;

// The settings as stored, and what became of a file that could not be taken as it stands.
struct StoredSettings {
  Settings settings;
  bool held = false;  // it could not be read, so it is not written either
  bool kept_aside = false;
  bool held_told = false;
};

// A missing file gives default settings, an unreadable one gives defaults that are held, and a
// fitting one is taken as it is. A damaged or oversized one is moved aside, and the run goes on.
StoredSettings ReadSettings(const std::string& file, Log& log) {
  const FileRead read = ReadBounded(file, MAX_SETTINGS_BYTES);
  if (read.outcome == FileRead::Outcome::MISSING) return {};
  if (read.outcome == FileRead::Outcome::UNREADABLE) {
    log.Write(Format("the settings cannot be read, and are left alone in this run: {}", read.error));
    return {.held = true};
  }
  const Value stored = read.Read() ? Value::FromJson(read.content).value_or(Value()) : Value();
  if (read.Read() && Settings::Fits(stored)) return {.settings = Settings::Read(stored)};
  try {
    const std::string aside = KeepAside(file);
    log.Write(Format("the settings are damaged ({}), and have been kept as {}",
                     read.error.empty() ? "not settings" : read.error, aside));
    return {.settings = Settings::Read(stored), .kept_aside = true};
  } catch (const std::system_error& error) {
    log.Write(Format("the settings are damaged, and cannot be moved: {}", error.what()));
    // With the damaged file still in place, holding keeps SaveSettings from writing over the only
    // copy.
    return {.settings = Settings::Read(stored), .held = true};
  }
}

}  // namespace

struct Engine::Services final : SceneHost {
  explicit Services(EngineSetup given) : setup(std::move(given)) {
    settings.widescreen = setup.widescreen.value_or(settings.widescreen);
    settings.fullscreen = settings.fullscreen || setup.facts.fullscreen_forced;
    // Taken after the overrides above, so that a forced or preset screen mode alone is no change
    // for SaveSettings to write.
    saved_settings = settings.Write();
    for (std::size_t i = 0; i < settings.volumes.size(); ++i)
      audio.SetVolume(SoundChannel(i), settings.volumes[i]);
    FitPointerToScreen();
  }

  Vec2 PictureSize(const std::string& res) override { return pictures.Size(res); }
  const ParticleEffect* FindEffect(const std::string& res) override { return pictures.Effect(res); }
  void ExpectPicture(const std::string& res) override {
    if (!pictures.Has(res)) log.Miss("picture", res);
  }
  void ExpectEffect(const std::string& res) override { pictures.Effect(res); }
  StyledText ResolveText(const Lettering& text) override { return strings.Resolve(text); }
  Vec2 MeasureText(const StyledText& text) override { return measurer.Measure(text); }
  Random& EffectRandom() override { return effect_random; }

  void MissingSequence(std::string_view object, std::string_view sequence) override {
    log.Miss("sequence", Format("{} {}", object, sequence));
  }

  void ShowSubtitle(const std::string& text_id) override {
    Notify(SubtitleNotice{!text_id.empty(), text_id});
  }

  // Runs the game's code. A fault in it is reported, and the game goes on.
  template <typename Work>
  void Guard(const Work& work) {
    try {
      work();
    } catch (const std::exception& error) {
      ReportError(error.what());
    } catch (...) {
      ReportError("unknown exception");
    }
  }

  // A handler of ErrorNotice that throws comes back here through Notify and Guard. The flag makes
  // that second fault a log line only, where it would otherwise send notices without end.
  void ReportError(const std::string& what) {
    log.Miss("error", what);
    if (reporting_error) return;
    reporting_error = true;
    Notify(ErrorNotice{what});
    reporting_error = false;
  }

  template <typename Notice>
  void Notify(const Notice& notice) {
    Guard([&] { bus.Send(notice); });
  }

  // The test is made anew for each piece of input, so input that itself asks for a switch shuts
  // out whatever follows it, even within one call of Key.
  template <typename Work>
  void DeliverInput(const Work& work) {
    if (!next_level && !closed) Guard(work);
  }

  // What the pointer did while the switch was waiting is played to the empty stage, so that no button sticks.
  void CatchUpWithPointer() {
    // The release goes first, since the noted move is never older than it: a release at A followed
    // by a move to B is played as Release(A), Move(B).
    if (const auto at = std::exchange(missed_release, std::nullopt)) pointer.Release(*at);
    if (const auto to = std::exchange(missed_move, std::nullopt)) pointer.Move(*to);
  }

  void FitPointerToScreen() {
    const double margin = settings.widescreen ? WIDE_MARGIN : 0;
    pointer.SetScreen({-margin, 0, FIELD_SIZE.x + 2 * margin, FIELD_SIZE.y});
  }

  // Each part has its own guard, so a fault in the scene still lets the flights and the pointer go
  // on. The pointer is skipped once the scene or the flights have asked for a switch.
  void Step() {
    ++steps;
    Guard([&] { scene.Advance(STEP); });
    Guard([&] { flights.Advance(STEP); });
    DeliverInput([&] { pointer.Update(); });
  }

  void ClearStage() {
    Guard([&] { pointer.Reset(); });
    flights.Clear();
    scene.Clear();
    layouts.ForgetLevel();
    cursors.Reset();
    audio.StopAll();
    audio.SetPaused(false);
    level_paused = false;
  }

  // The stage is cleared again afterwards, of whatever the level put there on its way out.
  void EndLevel() {
    ClearStage();
    // The flag is cleared before the call, so a started level is ended once at most, and a Close
    // before any Start does not touch the null application.
    if (std::exchange(level_running, false)) Guard([&] { application->EndLevel(); });
    ClearStage();
  }

  void StartLevel(const StartTrigger& trigger) {
    // Set before the call, so a level whose start throws is still ended later. Loading ends in
    // that case too, as the guard returns normally.
    level_running = true;
    Guard([&] { application->StartLevel(trigger); });
    loading = false;
    Notify(LevelStartedNotice{});
  }

  // The pending trigger stays set while the old level ends, so input is still held back, and a
  // SwitchLevel called from there replaces the destination. It is cleared before the loading
  // notice and the start, so a switch asked for by those is kept for the end of the next tick.
  void SwitchNow() {
    loading = true;
    profiles.SetLiveIsCurrent(false);
    EndLevel();
    // What the last level read is not kept for the next, so that nothing grows with the levels played.
    pictures.Forget();
    CatchUpWithPointer();
    const StartTrigger trigger = *std::exchange(next_level, std::nullopt);
    Notify(LevelLoadingNotice{});
    StartLevel(trigger);
  }

  // Told at the end of the tick, so that a save at a level switch is told to the level that stays.
  void TellFailedSaves() {
    if (const auto failure = profiles.TakeFailure()) Notify(SaveFailedNotice{*failure});
    if (const auto failure = std::exchange(settings_failure, std::nullopt))
      Notify(SaveFailedNotice{*failure});
  }

  EngineSetup setup;
  StandIns stand_ins;
  TextMeasurer& measurer = setup.text_measurer ? *setup.text_measurer : stand_ins;
  Display& display = setup.display ? *setup.display : stand_ins;
  AudioOutput& audio = setup.audio ? *setup.audio : stand_ins;
  Documents& documents = setup.documents ? *setup.documents : stand_ins;

  Log log{setup.log_sink};
  Random random{setup.seed};
  Random effect_random{~setup.seed};
  Random sound_random{setup.seed ^ 0x5eed50c1dULL};
  MessageBus bus;
  Assets assets{setup.asset_root, setup.icon_file};
  ProjectConfig config = ReadConfig(assets, log);
  Pictures pictures{assets, log};
  Strings strings{assets, log};
  Scene scene{*this};
  Flights flights{scene};
  Pointer pointer{scene, flights};
  Layouts layouts{scene, assets, pictures, log};
  Cursors cursors;
  ProfileStore profiles{setup.data_dir, log};
  std::unique_ptr<PhoneBridge> phone =
      setup.make_phone_bridge ? setup.make_phone_bridge(log) : std::make_unique<PhoneBridge>(log);

  std::string settings_file = std::filesystem::path(setup.data_dir) / "settings.json";
  StoredSettings stored_settings = ReadSettings(settings_file, log);
  Settings settings = stored_settings.settings;
  Value saved_settings;
  std::optional<std::string> settings_failure;

  Application* application = nullptr;
  std::optional<StartTrigger> next_level;
  std::optional<Vec2> missed_move;
  std::optional<Vec2> missed_release;
  std::int64_t steps = 0;
  int draw_calls = 0;
  std::deque<std::int64_t> drawn_at;  // the steps of the last second's drawings
  int screenshots = 0;
  double time_scale = 1;
  double steps_owed = 0;
  bool loading = true;
  bool level_running = false;
  bool level_paused = false;
  bool reporting_error = false;
  bool quit_requested = false;
  int quit_status = 0;
  bool closed = false;
};

Engine::Engine(EngineSetup setup)
    : services_(std::make_unique<Services>(std::move(setup))),
      facts(services_->setup.facts),
      config(services_->config),
      log(services_->log),
      random(services_->random),
      sound_random(services_->sound_random),
      bus(services_->bus),
      assets(services_->assets),
      pictures(services_->pictures),
      strings(services_->strings),
      scene(services_->scene),
      flights(services_->flights),
      pointer(services_->pointer),
      layouts(services_->layouts),
      cursors(services_->cursors),
      profiles(services_->profiles),
      phone(*services_->phone),
      sound(services_->audio),
      documents(services_->documents) {}

// Defined here because destroying the unique_ptr needs the full Services type, which the header
// only declares.
Engine::~Engine() = default;

const Settings& Engine::GetSettings() const { return services_->settings; }

// A refusal is answered as well: the notice says false when the display declines, or when
// fullscreen is forced and the display is not even asked to leave it.
void Engine::SetFullscreen(bool on) {
  if (on == services_->settings.fullscreen) return;
  const bool changed = (on || !facts.fullscreen_forced) && services_->display.SetFullscreen(on);
  if (changed) services_->settings.fullscreen = on;
  services_->Notify(ScreenModeNotice{.fullscreen_changed = changed, .widescreen_changed = false});
}

void Engine::SetWidescreen(bool on) {
  if (on == services_->settings.widescreen) return;
  const bool changed = services_->display.SetWidescreen(on);
  if (changed) {
    services_->settings.widescreen = on;
    services_->FitPointerToScreen();
    services_->Notify(ScreenChangeNotice{});
  }
  services_->Notify(ScreenModeNotice{.fullscreen_changed = false, .widescreen_changed = changed});
}

void Engine::SetSystemCursor(bool on) { services_->settings.system_cursor = on; }

void Engine::SetGamma(double gamma) {
  services_->settings.gamma = std::clamp(gamma, Settings::MIN_GAMMA, Settings::MAX_GAMMA);
}

void Engine::SetReducedPerformance(bool on) {
  services_->settings.performance = on ? PerformanceMode::REDUCED : PerformanceMode::NORMAL;
}

bool Engine::ReducedPerformance() const { return GetSettings().performance == PerformanceMode::REDUCED; }

void Engine::SetVolume(SoundChannel channel, double volume) {
  services_->settings.volumes[static_cast<int>(channel)] = std::clamp(volume, 0.0, 1.0);
  sound.SetVolume(channel, Volume(channel));
}

double Engine::Volume(SoundChannel channel) const { return GetSettings().volumes[static_cast<int>(channel)]; }

bool Engine::TakeSettingsKeptAside() { return std::exchange(services_->stored_settings.kept_aside, false); }

bool Engine::TakeSettingsLeftAlone() {
  StoredSettings& stored = services_->stored_settings;
  // The held flag itself must stay set, since SaveSettings relies on it for the whole run; only
  // the telling is used up.
  return stored.held && !std::exchange(stored.held_told, true);
}

// Also true when nothing has changed or the file is held. After a failed write saved_settings
// keeps its old value, so the next call tries again.
bool Engine::SaveSettings() {
  Value stored = GetSettings().Write();
  if (stored == services_->saved_settings || services_->stored_settings.held) return true;
  try {
    ReplaceFile(services_->settings_file, stored.ToJson());
    services_->saved_settings = std::move(stored);
    return true;
  } catch (const std::system_error& error) {
    log.Write(Format("the settings could not be saved: {}", error.what()));
    services_->settings_failure = error.what();
    return false;
  }
}

int Engine::Width() const { return GetSettings().widescreen ? WIDE_WIDTH : NARROW_WIDTH; }
void Engine::ReleasePictures() { services_->display.ReleasePictures(); }

void Engine::SwitchLevel(StartTrigger trigger) {
  profiles.HandOver();
  services_->next_level = std::move(trigger);
}

bool Engine::Loading() const { return services_->loading; }

void Engine::PauseLevel(bool paused) {
  services_->level_paused = paused;
  scene[LEVEL_LAYER].SetActive(!paused);
}

bool Engine::LevelPaused() const { return services_->level_paused; }
void Engine::SetTimeScale(double factor) { services_->time_scale = std::clamp(factor, 0.0, MAX_TIME_SCALE); }
double Engine::TimeScale() const { return services_->time_scale; }

// Only leaves a mark to be read through QuitRequested and QuitStatus. After RequestQuit(0),
// RequestQuit(3) and RequestQuit(5) the status is 3, since only a status of 0 is replaced.
void Engine::RequestQuit(int status) {
  services_->quit_requested = true;
  if (services_->quit_status == 0) services_->quit_status = status;
}

bool Engine::QuitRequested() const { return services_->quit_requested; }
int Engine::QuitStatus() const { return services_->quit_status; }

void Engine::Start(Application& application) {
  services_->application = &application;
  services_->StartLevel({});
}

// The time scale changes how many steps a tick takes, never their length.
void Engine::Tick() {
  Services& self = *services_;
  if (self.closed) return;
  // At a scale of 0.5 the first tick owes 0.5 and takes no step, and the second reaches 1 and
  // takes one. At 2.5 a tick takes two steps and leaves 0.5, so the next takes three.
  for (self.steps_owed += self.time_scale; self.steps_owed >= 1; --self.steps_owed) {
    self.Step();
    // The decrement that follows brings this to 0, so the steps still owed and any fraction are
    // dropped, and the old level does not advance past its request to switch.
    if (self.next_level) self.steps_owed = 1;
  }
  // Stands outside the loop, so a pending switch is carried out even at a time scale of 0.
  if (self.next_level && self.application) self.SwitchNow();
  self.TellFailedSaves();
}

double Engine::Time() const { return static_cast<double>(services_->steps) * STEP; }

void Engine::Move(Vec2 to) {
  if (services_->next_level) services_->missed_move = to;
  services_->DeliverInput([&] { pointer.Move(to); });
}

void Engine::Press(Vec2 at) {
  // A press during a pending switch is dropped for good, unlike a move or a release, so it cannot
  // act on the next level.
  services_->DeliverInput([&] { pointer.Press(at); });
}

void Engine::Release(Vec2 at) {
  if (services_->next_level) services_->missed_release = services_->missed_move = at;
  services_->DeliverInput([&] { pointer.Release(at); });
}

void Engine::PointerLeft() {
  services_->DeliverInput([&] { pointer.Leave(); });
}

void Engine::Type(std::string_view utf8) {
  services_->DeliverInput([&] { pointer.Type(utf8); });
}

void Engine::Key(int code) {
  const int back_key = facts.device == Device::ANDROID ? KEY_BROWSER_BACK : KEY_ESCAPE;
  // The back key is used up by its notice. Where there is no back key, the same code goes on as an
  // ordinary key.
  if (code == back_key && facts.HasBackKey()) {
    services_->DeliverInput([&] { bus.Send(BackKeyNotice{}); });
    return;
  }
  services_->DeliverInput([&] { pointer.EditKey(code); });
  if (code == KEY_ENTER) services_->DeliverInput([&] { bus.Send(EnterKeyNotice{}); });
  if (!facts.developer_build) return;
  services_->DeliverInput([&] { bus.Send(LevelKeyNotice{code}); });
  services_->DeliverInput([&] { bus.Send(ConsoleKeyNotice{code}); });
}

void Engine::ToggleConsole() {
  if (facts.developer_build) services_->DeliverInput([&] { bus.Send(ConsoleToggleNotice{}); });
}

void Engine::Draw(DrawList& list) {
  scene.Draw(list);
  services_->draw_calls = static_cast<int>(list.items.size());
  auto& drawn = services_->drawn_at;
  // The stamps are steps, not clock time: at step 100 those up to 40 go, and 41 to 100 stay. The
  // one just added lies inside that window, so the deque is never empty when its front is read.
  drawn.push_back(services_->steps);
  while (drawn.front() <= services_->steps - 60) drawn.pop_front();
}

int Engine::DrawCalls() const { return services_->draw_calls; }

double Engine::FrameRate() const { return static_cast<double>(services_->drawn_at.size()); }

void Engine::RequestScreenshot() {
  const std::filesystem::path folder = std::filesystem::path(services_->setup.data_dir) / "screenshots";
  std::error_code error;
  // Without a data folder the path would be relative to the working directory, so this counts as
  // an error before anything is created.
  if (services_->setup.data_dir.empty()) error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (!error) std::filesystem::create_directories(folder, error);
  const std::string path = (folder / Format("shot_{}.png", ++services_->screenshots)).string();
  const bool saved = !error && services_->display.SaveScreenshot(path);
  services_->Notify(ScreenshotSavedNotice{path, saved});
}

DrawList Engine::UpcomingPictures() const {
  DrawList list;
  layouts.ListPicturesInUse(list, pointer.Hovered());
  return list;
}

bool Engine::Close() {
  // Set before the closing notice, so neither ticks nor input reach the game while it shuts down.
  if (std::exchange(services_->closed, true)) return !profiles.LastError();
  services_->Notify(ClosingNotice{});
  // Both saves are attempted even if the first fails, and before the level ends. Tick does nothing
  // any more, so their failures are told here.
  const bool profiles_saved = profiles.Save();
  const bool settings_saved = SaveSettings();
  services_->TellFailedSaves();
  profiles.SetLiveIsCurrent(false);
  services_->EndLevel();
  return profiles_saved && settings_saved;
}

}  // namespace engine
