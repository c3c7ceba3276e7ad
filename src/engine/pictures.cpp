#include "engine/pictures.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets.h"
#include "engine/content/attributes.h"
#include "engine/content/drawing.h"
#include "engine/content/effect_reader.h"
#include "engine/content/expander.h"
#include "engine/content/icon_set.h"
#include "engine/content/palette.h"
#include "engine/content/svg_writer.h"
#include "engine/format.h"
#include "engine/frame_costs.h"
#include "engine/log.h"

namespace engine {
namespace {

Dialect PictureDialect() {
  return {
      .own_tags = {"picture", "effect", "emitter", "icon",     "place",   "svg",  "g",     "defs",  "use",
                   "symbol",  "path",   "rect",    "circle",   "ellipse", "line", "text",  "tspan", "image",
                   "mask",    "marker", "pattern", "polyline", "polygon", "stop", "style", "title", "filter"},
      .deferred_tag = "picture"};
}

// Far beyond what the game shows, which is a screen of 1366 by 768 at twice its size, and well within memory.
constexpr std::uintmax_t MAX_PICTURE_BYTES = 32 << 20;
constexpr double MAX_PICTURE_SIDE = 4096;

void CheckFileSize(const std::string& file, const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > MAX_PICTURE_BYTES)
    throw ContentError(path, 1,
                       Format("{} bytes, over the {} that a picture may have", size, MAX_PICTURE_BYTES));
}

}  // namespace

// The picture files and recipes of the folders looked at so far. A parsed recipe file takes a dozen times
// its text, and a level's rooms are all loaded at its start: only the recipes of the folders used last are
// kept parsed, and another's are read again when they are next asked for.
struct Shelf {
  using Recipes = std::unordered_map<std::string, Element>;  // by resource path

  // A room's own, its zones', and the shared ones of the items and the interface.
  static constexpr std::size_t PARSED_FOLDERS = 8;

  struct Folder {
    std::set<std::string> files;
    bool recipes_read = false;
    Recipes pictures;
    Recipes effects;
    std::uint64_t last_used = 0;
  };

  Shelf(Assets& assets, Log& log)
      : assets(assets), log(log), expander(std::in_place, assets, PictureDialect()) {}
  virtual ~Shelf() = default;

  Folder& FolderAt(const std::string& path) {
    const auto [entry, added] = folders.try_emplace(path);
    if (added) {
      for (std::string& file : assets.List(path)) entry->second.files.insert(std::move(file));
    }
    return entry->second;
  }

  bool HasFile(const std::string& file) { return FolderAt(FolderOf(file)).files.contains(file); }
  bool HasPictureFile(const std::string& res) { return HasFile(res + ".png") || HasFile(res + ".svg"); }

  void ReadRecipes(const std::string& path, Folder& folder) {
    LetGoOfOldestRecipes();
    folder.recipes_read = true;
    try {
      auto root = expander->Expand(RecipeFile(path));
      if (!root) return;
      for (Element& recipe : root->children) {
        if (recipe.tag != "picture" && recipe.tag != "effect") recipe.Fail("expected <picture> or <effect>");
        Recipes& recipes = recipe.tag == "picture" ? folder.pictures : folder.effects;
        const std::string res = ResolvePath(path, Attributes(recipe).Required("name"));
        const auto [added, unique] = recipes.try_emplace(res, std::move(recipe));
        if (!unique) recipe.Fail(res + " is defined twice");
        if (&recipes == &folder.pictures && NoNearerRecipes(res, path)) Shelved(res, added->second);
      }
    } catch (const ContentError& error) {
      log.Miss("error", error.what());
    }
  }

  // The nearest folder wins.
  const Element* FindRecipe(const std::string& res, Recipes Folder::*kind) {
    for (std::string path = FolderOf(res); !path.empty(); path = FolderOf(path)) {
      Folder& folder = FolderAt(path);
      folder.last_used = ++uses;
      if (!folder.recipes_read) ReadRecipes(path, folder);
      if (const auto found = (folder.*kind).find(res); found != (folder.*kind).end()) return &found->second;
    }
    return nullptr;
  }

  void Forget() {
    folders.clear();
    expander.emplace(assets, PictureDialect());
  }

  static std::string RecipeFile(const std::string& folder) { return folder + "/pictures.xml"; }

  // Whether no folder between the picture's and the recipes' has recipes of its own, which would win.
  bool NoNearerRecipes(const std::string& res, const std::string& path) {
    for (std::string folder = FolderOf(res); folder != path; folder = FolderOf(folder)) {
      if (folder.empty() || HasFile(RecipeFile(folder))) return false;
    }
    return true;
  }

  // Each picture recipe of a folder, as it is read, that no nearer folder can hold.
  virtual void Shelved(const std::string& /*res*/, const Element& /*recipe*/) {}

  // Before another folder's recipes are parsed: the least recently used of those kept goes, once there are
  // as many as are kept. Its files stay known. What a caller holds comes from a folder used since.
  void LetGoOfOldestRecipes() {
    std::vector<std::pair<const std::string, Folder>*> parsed;
    for (auto& folder : folders) {
      if (!folder.second.pictures.empty() || !folder.second.effects.empty()) parsed.push_back(&folder);
    }
    if (parsed.size() < PARSED_FOLDERS) return;
    auto& [path, oldest] =
        *std::ranges::min(parsed, {}, [](const auto* folder) { return folder->second.last_used; });
    oldest.pictures.clear();
    oldest.effects.clear();
    oldest.recipes_read = false;
    expander->Forget(RecipeFile(path));
  }

  Assets& assets;
  Log& log;
  std::optional<Expander> expander;  // what is read from the folders holds parts of its files
  std::unordered_map<std::string, Folder> folders;
  std::uint64_t uses = 0;  // of the folders' recipes, so far
};

// Reads the body of each recipe that was measured from its head alone, so that a broken one is a miss at the
// load, as if it had been drawn. It has a thread and a shelf of its own: the frame's thread neither does the
// work nor waits for it. What it finds is logged as drawing would log it; the picture, when drawn, is the
// fallback as before.
class BodyCheck {
 public:
  BodyCheck(Assets& assets, Log& log) : shelf_(assets, log) {}
  ~BodyCheck() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
  }

  void Add(std::string res) {
    {
      const std::lock_guard guard(mutex_);
      waiting_.push_back(std::move(res));
      if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Work(stop); });
    }
    wake_.notify_one();
  }

  void Await() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return waiting_.empty() && !reading_; });
  }

  // What is still waiting is dropped, and the shelf with the next recipe.
  void Forget() {
    const std::lock_guard guard(mutex_);
    waiting_.clear();
    forget_ = true;
  }

 private:
  // Once the recipes stop coming, the shelf is let go, so that it holds no memory between loads.
  static constexpr std::chrono::seconds IDLE{1};

  void Work(std::stop_token stop) {
    while (true) {
      std::string res;
      {
        std::unique_lock lock(mutex_);
        const auto has_work = [&] { return !waiting_.empty(); };
        if (!wake_.wait_for(lock, stop, IDLE, has_work)) {
          if (stop.stop_requested()) return;
          shelf_.Forget();
          if (!wake_.wait(lock, stop, has_work)) return;
        }
        if (stop.stop_requested()) return;
        if (std::exchange(forget_, false)) shelf_.Forget();
        res = std::move(waiting_.front());
        waiting_.pop_front();
        reading_ = true;
      }
      Read(res);
      {
        const std::lock_guard guard(mutex_);
        reading_ = false;
      }
      done_.notify_all();
    }
  }

  void Read(const std::string& res) {
    try {
      if (const Element* recipe = shelf_.FindRecipe(res, &Shelf::Folder::pictures)) RecipeDrawing(*recipe);
    } catch (const ContentError& error) {
      shelf_.log.Miss("error", error.what());
    }
  }

  Shelf shelf_;  // only its thread touches it
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable done_;
  std::deque<std::string> waiting_;
  bool reading_ = false;
  bool forget_ = false;
  std::jthread thread_;
};

struct Pictures::State : Shelf {
  State(Assets& assets, Log& log)
      : Shelf(assets, log), palette(assets, log), icons(assets.IconFile(), log), body_check(assets, log) {}

  std::optional<Drawing> ReadDrawing(const std::string& res) {
    const Costing costing(Cost::RECIPE);
    if (const auto png = HasFile(res + ".png") ? assets.Locate(res + ".png") : std::nullopt) {
      CheckFileSize(*png, res + ".png");
      Drawing drawing = PngDrawing(res, *png);
      if (drawing.size.x > MAX_PICTURE_SIDE || drawing.size.y > MAX_PICTURE_SIDE) {
        throw ContentError(res + ".png", 1,
                           Format("{} by {} pixels, over the {} a side that a picture may have",
                                  drawing.size.x, drawing.size.y, MAX_PICTURE_SIDE));
      }
      return drawing;
    }
    if (const auto svg_file = HasFile(res + ".svg") ? assets.Locate(res + ".svg") : std::nullopt)
      CheckFileSize(*svg_file, res + ".svg");
    if (auto svg = HasFile(res + ".svg") ? expander->Expand(res + ".svg") : std::nullopt)
      return SvgDrawing(std::move(*svg));
    if (const Element* recipe = FindRecipe(res, &Folder::pictures)) return RecipeDrawing(*recipe);
    return std::nullopt;
  }

  const Drawing& DrawingAt(const std::string& res) {
    if (const auto known = drawings.find(res); known != drawings.end()) return known->second;
    if (missing.contains(res) && !icon_sprites.contains(res)) return fallback;
    try {
      if (auto drawing = ReadDrawing(res)) {
        if (read) read->push_back(res);
        return drawings[res] = std::move(*drawing);
      }
      if (const auto icon = icon_sprites.find(res); icon != icon_sprites.end())
        return drawings.at(icon->second);
      log.Miss("picture", res);
    } catch (const ContentError& error) {
      log.Miss("error", error.what());
    }
    missing.insert(res);
    return fallback;
  }

  std::optional<ParticleEffect> ReadEffectAt(const std::string& res) {
    try {
      if (const Element* recipe = FindRecipe(res, &Folder::effects)) return ReadEffect(*recipe, palette);
      log.Miss("effect", res);
    } catch (const ContentError& error) {
      log.Miss("error", error.what());
    }
    return std::nullopt;
  }

  // A recipe's drawing, once measured or written out, is dropped: the renderer holds the pixels, and another
  // size of them reads the recipe again. Its size stays known. A file's and an icon's stay.
  void Slim(const std::string& res) {
    const auto drawing = drawings.find(res);
    if (drawing == drawings.end() || HasPictureFile(res) || !FindRecipe(res, &Folder::pictures)) return;
    KnowSize(res, drawing->second);
    drawings.erase(drawing);
  }

  // A recipe's size stands in its head, so that measuring a picture never writes out its body: that is done
  // where the pixels are made, off the frame's thread, and read once before, by the body check. Nothing when
  // only the whole drawing can tell.
  std::optional<Vec2> RecipeSize(const std::string& res) {
    if (drawings.contains(res) || missing.contains(res) || icon_sprites.contains(res) || HasPictureFile(res))
      return std::nullopt;
    const Element* recipe = FindRecipe(res, &Folder::pictures);
    if (!recipe) return std::nullopt;
    const std::optional<Vec2> size = HeadSize(*recipe);
    if (!size) return std::nullopt;
    {
      const std::lock_guard guard(sizes_mutex);
      sizes.insert_or_assign(res, *size);
    }
    body_check.Add(res);
    return size;
  }

  void KnowSize(const std::string& res, const Drawing& drawing) {
    if (&drawing == &fallback) return;  // the picture may yet be added as an icon
    const std::lock_guard guard(sizes_mutex);
    sizes.insert_or_assign(res, drawing.size);
  }

  static std::optional<Vec2> HeadSize(const Element& recipe) {
    try {
      const std::optional<Vec2> size = Attributes(recipe).Pair("size");
      if (!size || size->x <= 0 || size->y <= 0) return std::nullopt;
      return size;
    } catch (const ContentError&) {
      return std::nullopt;  // the whole drawing tells what is wrong
    }
  }

  // The sizes of a folder's pictures are known as soon as its recipes are read, as a measure would learn
  // them: a picture that the game shows later is then measured without waiting for a source being written
  // out on another thread, which takes a large picture's tens of milliseconds. Its body is checked once it
  // is measured.
  void Shelved(const std::string& res, const Element& recipe) override {
    if (drawings.contains(res) || missing.contains(res) || icon_sprites.contains(res) || HasPictureFile(res))
      return;
    const std::optional<Vec2> size = HeadSize(recipe);
    if (!size) return;
    const std::lock_guard guard(sizes_mutex);
    if (sizes.try_emplace(res, *size).second) unmeasured.insert(res);
  }

  std::optional<Vec2> KnownSize(const std::string& res) {
    std::optional<Vec2> size;
    {
      const std::lock_guard guard(sizes_mutex);
      const auto known = sizes.find(res);
      if (known == sizes.end()) return std::nullopt;
      size = known->second;
      if (!unmeasured.erase(res)) return size;
    }
    body_check.Add(res);
    return size;
  }

  std::string Svg(const Drawing& drawing) {
    return WriteSvg(drawing, palette, icons,
                    [this](const std::string& res) -> const Drawing& { return DrawingAt(res); });
  }

  // Held by every public call, or else by the thread's hold. The frame's thread counts the time it waits for
  // a writer on another.
  std::unique_lock<std::mutex> Lock();

  std::mutex mutex;
  Palette palette;
  IconSet icons;
  const Drawing fallback = FallbackDrawing();
  std::unordered_map<std::string, Drawing> drawings;
  std::vector<std::string>* read = nullptr;  // while a source is written out: the drawings it reads
  // Answered without waiting for a source being written out on another thread.
  std::mutex sizes_mutex;
  std::unordered_map<std::string, Vec2> sizes;
  std::unordered_set<std::string> unmeasured;  // known from their folder's reading alone
  std::unordered_set<std::string> present;     // what Has found
  std::set<std::string> missing;
  std::unordered_map<std::string, std::string>
      icon_sprites;  // a sprite's own path, to the name of its drawing
  // The effects that the scene asks for every tick and frame, answered likewise.
  std::mutex effects_mutex;
  std::unordered_map<std::string, std::optional<ParticleEffect>> effects;
  BodyCheck body_check;  // last, so that its thread ends first
};

namespace {
thread_local Pictures::Hold* innermost_hold = nullptr;
}  // namespace

std::unique_lock<std::mutex> Pictures::State::Lock() {
  for (Pictures::Hold* hold = innermost_hold; hold; hold = hold->outer_) {
    if (hold->pictures_.state_.get() != this) continue;
    if (!hold->lock_.owns_lock()) {
      const Costing costing(Cost::PICTURE_LOCK);
      hold->lock_ = std::unique_lock(mutex);
    }
    return {};
  }
  const Costing costing(Cost::PICTURE_LOCK);
  return std::unique_lock(mutex);
}

Pictures::Hold::Hold(Pictures& pictures) : pictures_(pictures), outer_(innermost_hold) {
  innermost_hold = this;
}

Pictures::Hold::Hold(Pictures& pictures, std::try_to_lock_t) : Hold(pictures) {
  lock_ = std::unique_lock(pictures.state_->mutex, std::try_to_lock);
}

Pictures::Hold::~Hold() { innermost_hold = outer_; }

Pictures::Pictures(Assets& assets, Log& log) : state_(std::make_unique<State>(assets, log)) {}
Pictures::~Pictures() = default;

// Asked by the game's thread whenever an object is given a picture, so what is known to be there is answered
// without waiting for a source being written out.
bool Pictures::Has(const std::string& res) {
  State& state = *state_;
  {
    const std::lock_guard guard(state.sizes_mutex);
    if (state.present.contains(res) || state.sizes.contains(res)) return true;
  }
  const auto guard = state.Lock();
  const bool has = state.drawings.contains(res) || state.icon_sprites.contains(res) ||
                   state.HasPictureFile(res) || state.FindRecipe(res, &State::Folder::pictures);
  if (has) {
    const std::lock_guard sizes_guard(state.sizes_mutex);
    state.present.insert(res);
  }
  return has;
}

Vec2 Pictures::Size(const std::string& res) {
  if (res.empty()) return {};
  if (const auto known = state_->KnownSize(res)) return *known;
  const auto guard = state_->Lock();
  if (const auto size = state_->RecipeSize(res)) return *size;
  const Drawing& drawing = state_->DrawingAt(res);
  state_->KnowSize(res, drawing);
  const Vec2 size = drawing.size;
  state_->Slim(res);
  return size;
}

PictureSource Pictures::Source(const std::string& res) {
  const auto guard = state_->Lock();
  const Drawing& drawing = state_->DrawingAt(res);
  if (!drawing.png_file.empty()) return {.png_file = drawing.png_file, .size = drawing.size};
  try {
    std::vector<std::string> read;
    state_->read = &read;
    PictureSource source{.svg = state_->Svg(drawing), .size = drawing.size};
    state_->read = nullptr;
    state_->Slim(res);
    for (const std::string& part : read) state_->Slim(part);
    return source;
  } catch (const ContentError& error) {
    state_->read = nullptr;
    state_->log.Miss("error", error.what());
    return {.svg = state_->Svg(state_->fallback), .size = state_->fallback.size};
  }
}

const ParticleEffect* Pictures::Effect(const std::string& res) {
  if (res.empty()) return nullptr;
  State& state = *state_;
  const auto known = [&]() -> std::optional<const ParticleEffect*> {
    const std::lock_guard guard(state.effects_mutex);
    const auto entry = state.effects.find(res);
    if (entry == state.effects.end()) return std::nullopt;
    return entry->second ? &*entry->second : nullptr;
  };
  if (const auto effect = known()) return *effect;
  const auto guard = state.Lock();
  if (const auto effect = known()) return *effect;  // read on another thread meanwhile
  std::optional<ParticleEffect> read = state.ReadEffectAt(res);
  const std::lock_guard effects_guard(state.effects_mutex);
  const auto& entry = state.effects.try_emplace(res, std::move(read)).first->second;
  return entry ? &*entry : nullptr;
}

std::string Pictures::AddIcon(const std::string& res, const std::string& icon, const std::string& paint,
                              Vec2 size) {
  const auto guard = state_->Lock();
  if (state_->HasPictureFile(res)) return res;
  const std::string name = Format("icon:{}:{}:{}x{}", icon, paint, size.x, size.y);
  if (!state_->drawings.contains(name)) {
    // Asked for now, so that a wrong name is a miss even if the sprite is never drawn.
    state_->icons.Require(icon);
    state_->palette.Gradient(paint);
    state_->drawings[name] = IconDrawing(icon, paint, size);
  }
  if (!res.empty()) state_->icon_sprites.emplace(res, name);
  return name;
}

void Pictures::AwaitChecks() { state_->body_check.Await(); }

const Palette& Pictures::GetPalette() const { return state_->palette; }

void Pictures::Forget() {
  State& state = *state_;
  const auto guard = state.Lock();
  {
    const std::lock_guard effects_guard(state.effects_mutex);
    state.effects.clear();
  }
  state.icon_sprites.clear();
  state.missing.clear();
  state.drawings.clear();
  const std::lock_guard sizes_guard(state.sizes_mutex);
  state.sizes.clear();
  state.unmeasured.clear();
  state.present.clear();
  state.Shelf::Forget();
  state.body_check.Forget();
}

}  // namespace engine
