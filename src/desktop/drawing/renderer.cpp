#include "desktop/drawing/renderer.h"

#include "desktop/drawing/compositor.h"
#include "desktop/drawing/placement.h"

namespace desktop {
namespace {

// The cache holds this many screens' worth of pixels, within these bounds.
constexpr std::size_t CACHED_SCREENS = 16;
constexpr std::size_t MIN_CACHE_BYTES = 48 << 20;
constexpr std::size_t MAX_CACHE_BYTES = 256 << 20;
// Most small pictures are ready this soon, and then need not appear a frame late.
constexpr std::chrono::milliseconds BRIEF_WAIT{12};

bool IsBackdrop(const engine::DrawItem& item, const Viewport& viewport) {
  return item.alpha > 0.5 && Footprint(item, viewport).Area() > viewport.shown.Area() * 2 / 3;
}

}  // namespace

struct Renderer::State {
  State(engine::Pictures& pictures, engine::Log& log) : cache(pictures, log) {}

  struct Shown {
    const engine::DrawItem* item;
    RasterShape shape;
  };

  void FetchPictures(const Viewport& viewport, Patience patience) {
    bool waits = patience == Patience::WAIT;
    bool started = false;
    if (waits) cache.Collect(std::nullopt);
    for (auto& [item, shape] : shown) {
      if (item->picture.empty()) continue;
      shape = PictureShape(*item, viewport);
      started |= cache.Request(item->picture, shape);
      waits = waits || (IsBackdrop(*item, viewport) && !cache.Picture(item->picture, shape));
    }
    const auto now = std::chrono::steady_clock::now();
    cache.Collect(waits ? std::nullopt : std::optional(started ? now + BRIEF_WAIT : now));
  }

  void PlaceStamps(const Viewport& viewport) {
    stamps.clear();
    for (const auto& [item, shape] : shown) {
      Raster* raster = item->picture.empty() ? &cache.Text(item->text, TextScale(*item, viewport))
                                             : cache.Picture(item->picture, shape);
      if (!raster || raster->box.w <= 0) continue;
      const Stamp stamp = Place(*item, *raster, viewport);
      if (!stamp.bounds.Empty()) stamps.push_back(stamp);
    }
  }

  RasterCache cache;
  Compositor compositor;
  std::vector<Shown> shown;
  std::vector<Stamp> stamps;
};

Renderer::Renderer(engine::Pictures& pictures, engine::Log& log)
    : state_(std::make_unique<State>(pictures, log)) {}
Renderer::~Renderer() = default;

std::vector<PixelRect> Renderer::Render(const engine::DrawList& list, const Viewport& viewport, double gamma,
                                        Patience patience) {
  State& state = *state_;
  state.shown.clear();
  for (const engine::DrawItem& item : list.items) {
    if (Shows(item, viewport)) state.shown.push_back({&item});
  }
  state.FetchPictures(viewport, patience);
  state.PlaceStamps(viewport);

  state.compositor.Resize(viewport.width, viewport.height);
  state.compositor.SetGamma(gamma);
  std::vector<PixelRect> changed = state.compositor.Compose(state.stamps);
  state.cache.EndFrame(std::clamp(CACHED_SCREENS * Screen().Bytes(), MIN_CACHE_BYTES, MAX_CACHE_BYTES));
  return changed;
}

const Bitmap& Renderer::Screen() const { return state_->compositor.Screen(); }
void Renderer::ReleasePictures() { state_->cache.Clear(); }
std::size_t Renderer::CachedBytes() const { return state_->cache.Bytes(); }
bool Renderer::Busy() const { return state_->cache.Busy(); }

}  // namespace desktop
