#include "desktop/audio/music_cache.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace desktop {
namespace {

// Raised whenever the same text would sound otherwise, so that old renderings are not heard again.
constexpr int RENDERING = 11;

std::uint32_t Fnv(std::string_view text, std::uint32_t hash = 2166136261) {
  for (const unsigned char letter : text) hash = (hash ^ letter) * 16777619;
  return hash;
}

std::optional<std::string> ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The renderings under way in this process. A second ask for one waits for it rather than rendering it again
// into the same file, which would leave both with nothing.
struct Renderings {
  std::mutex lock;
  std::condition_variable_any done;
  std::set<std::string> under_way;
  std::atomic<unsigned> written{0};
};

Renderings& UnderWay() {
  static Renderings renderings;
  return renderings;
}

// Until the rendering of `cached` is ours to make, or the cache holds it. False when it is asked to stop.
bool Claim(const std::string& cached, std::stop_token stop) {
  Renderings& renderings = UnderWay();
  std::unique_lock guard(renderings.lock);
  return renderings.done.wait(guard, stop, [&] { return renderings.under_way.insert(cached).second; });
}

void Release(const std::string& cached) {
  Renderings& renderings = UnderWay();
  {
    const std::lock_guard guard(renderings.lock);
    renderings.under_way.erase(cached);
  }
  renderings.done.notify_all();
}

constexpr char RENDER_COMMAND[] = "--render-music";

LocalRenderer& LocalRendering() {
  static LocalRenderer renderer = nullptr;
  return renderer;
}

std::string& ApartProgram() {
  static std::string program;
  return program;
}

// Runs `program --render-music file cache rate` and waits for it; a stop ends it. True when it rendered.
bool RenderInChild(const std::string& program, const std::string& file, const std::string& cache_dir,
                   int rate, const std::string& cached, const std::function<bool()>& stopped) {
  std::vector<std::string> command{program, RENDER_COMMAND, file, cache_dir, std::to_string(rate)};
  std::vector<char*> words;
  for (std::string& word : command) words.push_back(word.data());
  words.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, words.data(), environ) != 0) return false;
  int status = 0;
  constexpr auto LOOK_EVERY = std::chrono::milliseconds(20);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (stopped()) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      // What it had begun to write.
      std::error_code failed;
      const std::filesystem::path begun(cached + "." + std::to_string(child) + ".");
      for (const auto& entry : std::filesystem::directory_iterator(begun.parent_path(), failed)) {
        if (entry.path().string().starts_with(begun.string())) std::filesystem::remove(entry.path(), failed);
      }
      return false;
    }
    std::this_thread::sleep_for(LOOK_EVERY);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A renderer takes tens of megabytes beside the game, so one piece is rendered apart at a time. A piece that
// is asked for goes first: one rendered ahead of its need stops for it, and begins again once nothing that
// is asked for waits.
struct Renderer {
  std::mutex lock;
  std::condition_variable_any free;
  bool busy = false;
  bool busy_ahead = false;
  int asked = 0;  // pieces asked for that wait for it or have it
  std::atomic<bool> give_way{false};
};

Renderer& OneRenderer() {
  static Renderer renderer;
  return renderer;
}

bool RenderApart(const std::string& program, const std::string& file, const std::string& cache_dir, int rate,
                 const std::string& cached, std::stop_token stop, MusicNeed need) {
  Renderer& renderer = OneRenderer();
  const bool ahead = need == MusicNeed::AHEAD;
  while (true) {
    {
      std::unique_lock guard(renderer.lock);
      if (!ahead) {
        ++renderer.asked;
        if (renderer.busy_ahead) renderer.give_way = true;
      }
      const bool turn =
          renderer.free.wait(guard, stop, [&] { return !renderer.busy && (!ahead || renderer.asked == 0); });
      if (!turn) {
        if (!ahead) --renderer.asked;
        renderer.free.notify_all();
        return false;
      }
      renderer.busy = true;
      renderer.busy_ahead = ahead;
      renderer.give_way = false;
    }
    const bool rendered = RenderInChild(program, file, cache_dir, rate, cached, [&] {
      return stop.stop_requested() || (ahead && renderer.give_way);
    });
    bool gave_way = false;
    {
      const std::lock_guard guard(renderer.lock);
      gave_way = !rendered && ahead && renderer.give_way;
      renderer.busy = false;
      renderer.busy_ahead = false;
      if (!ahead) --renderer.asked;
    }
    renderer.free.notify_all();
    if (!gave_way || stop.stop_requested()) return rendered;
  }
}

}  // namespace

namespace {

// The soundfont as the file it is: a name that the system points at another soundfont names another.
std::string SoundfontKey(const std::string& soundfont) {
  std::error_code failed;
  const std::filesystem::path real = std::filesystem::canonical(soundfont, failed);
  if (failed) return soundfont;
  const auto bytes = std::filesystem::file_size(real, failed);
  return real.string() + (failed ? "" : "/" + std::to_string(bytes));
}

// Where the rendering of this text through this soundfont is kept.
std::string CacheFile(const std::string& file, const std::string& text, const std::string& soundfont,
                      const std::string& cache_dir, int rate) {
  const std::string stem = std::filesystem::path(file).stem().string();
  const std::uint32_t key =
      Fnv(SoundfontKey(soundfont) + std::to_string(RENDERING) + std::to_string(rate), Fnv(text));
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", key);
  return cache_dir + "/" + stem + "-" + hex + ".ogg";
}

}  // namespace

bool MusicRendered(const std::string& file, const std::string& cache_dir, int rate) {
  const std::optional<std::string> soundfont = FindSoundfont();
  const std::optional<std::string> text = ReadAll(file);
  std::error_code failed;
  return !soundfont || !text ||
         std::filesystem::exists(CacheFile(file, *text, *soundfont, cache_dir, rate), failed);
}

std::optional<std::string> RenderedMusic(const std::string& file, const std::string& cache_dir, int rate,
                                         std::string* error, std::stop_token stop, MusicNeed need) {
  const std::optional<std::string> soundfont = FindSoundfont();
  const std::optional<std::string> text = ReadAll(file);
  if (!soundfont || !text) return {};
  const std::string stem = std::filesystem::path(file).stem().string();
  const std::string cached = CacheFile(file, *text, *soundfont, cache_dir, rate);
  std::error_code failed;
  if (std::filesystem::exists(cached, failed)) return cached;
  if (!Claim(cached, stop)) return {};
  struct Unclaim {
    const std::string& cached;
    ~Unclaim() { Release(cached); }
  } unclaim{cached};
  if (std::filesystem::exists(cached, failed)) return cached;  // made while this one waited
  if (const std::string& program = ApartProgram(); !program.empty()) {
    if (RenderApart(program, file, cache_dir, rate, cached, stop, need) &&
        std::filesystem::exists(cached, failed))
      return cached;
    if (error && !stop.stop_requested()) *error = file + ": it could not be rendered";
    return {};
  }

  const auto render_here = LocalRendering();
  if (!render_here) {
    if (error) *error = file + ": nothing renders music in this program";
    return {};
  }
  std::filesystem::create_directories(cache_dir, failed);
  // A name of its own, so that two games that render at once do not write into one file.
  const std::string mine =
      cached + "." + std::to_string(getpid()) + "." + std::to_string(UnderWay().written++);
  if (!render_here(file, *text, Fnv(stem), *soundfont, rate, mine, error, stop)) return {};
  std::filesystem::rename(mine, cached, failed);
  return failed ? std::nullopt : std::optional(cached);
}

void RenderMusicApart(const std::string& program) { ApartProgram() = program; }

void RenderMusicHere(LocalRenderer renderer) { LocalRendering() = renderer; }

std::optional<std::string> FindSoundfont() {
  if (const char* chosen = std::getenv("CORVESSA_SOUNDFONT")) return chosen;
  for (const char* file :
       {"/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/default-GM.sf2"}) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) return file;
  }
  return {};
}

std::optional<int> RenderMusicAsked(int argc, const char* const* argv) {
  if (argc != 5 || std::string_view(argv[1]) != RENDER_COMMAND) return std::nullopt;
  std::string error;
  const auto rendered = RenderedMusic(argv[2], argv[3], std::atoi(argv[4]), &error);
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return rendered ? 0 : 1;
}

}  // namespace desktop
