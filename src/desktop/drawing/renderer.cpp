#include "desktop/drawing/renderer.h"

#include "desktop/drawing/compositor.h"
#include "desktop/drawing/placement.h"
#include "desktop/drawing/prefetcher.h"
#include "engine/draw_list.h"
#include "engine/frame_costs.h"

namespace desktop {
namespace {

// The cache holds what the places on show may draw, and this many screens' worth of pixels more, for the
// places just left; within these bounds. The pictures of rooms left long ago make way first. The way back is
// made ready while the pointer is over it, so one screen is enough. None is kept while a picture covers the
// screen, such as the black behind a film: what lies under the cover stays ready, for when it goes.
constexpr std::size_t SPARE_SCREENS = 1;
constexpr std::size_t UPCOMING_SCREENS = 3;  // at most, that are made ready before they are shown
constexpr std::size_t MIN_CACHE_BYTES = 12 << 20;
constexpr std::size_t MAX_CACHE_BYTES = 256 << 20;

std::size_t ScreenBytes(const Viewport& viewport) {
  return static_cast<std::size_t>(viewport.shown.Area()) * sizeof(Pixel);
}

std::size_t CacheBudget(const Viewport& viewport, std::size_t upcoming, bool covered) {
  return std::clamp(upcoming + (covered ? 0 : SPARE_SCREENS) * ScreenBytes(viewport), MIN_CACHE_BYTES,
                    MAX_CACHE_BYTES);
}

}  // namespace

struct Renderer::State {
  State(engine::Pictures& pictures, engine::Log& log) : cache(pictures, log) {}

  struct Shown {
    const engine::DrawItem* item;
    RasterShape shape;
  };

  // A frame that keeps pace takes what is ready and waits for nothing: on a busy machine even a short wait
  // for a picture's thread can last many frames. What is not ready is drawn by a later frame, and the
  // pictures of what may come next are begun before it is shown (Expect).
  void FetchPictures(const Viewport& viewport, Patience patience) {
    patience == Patience::WAIT ? cache.AwaitAll() : cache.Collect();
    for (auto& [item, shape] : shown) {
      if (item->picture.empty()) continue;
      shape = PictureShape(*item, viewport);
      cache.Request(item->picture, shape);
    }
    if (patience == Patience::WAIT) cache.AwaitAll();
  }

  void PlaceStamps(const Viewport& viewport, Patience patience) {
    stamps.clear();
    complete = true;
    missed = 0;
    for (const auto& [item, shape] : shown) {
      Raster* raster = item->picture.empty() ? cache.Text(item->text, TextScale(*item, viewport),
                                                          patience == Patience::KEEP_PACE)
                                             : cache.Picture(item->picture, shape);
      if (!raster && item->picture.empty()) complete = false;  // a later frame sets it
      if (!raster && !item->picture.empty()) ++missed;
      if (!raster || raster->box.w <= 0) continue;
      const Stamp stamp = Place(*item, *raster, viewport);
      if (!stamp.bounds.Empty()) stamps.push_back(stamp);
    }
  }

  // Whether this frame would paint what the last one did: the same list, on the same screen, with every
  // picture and text of the last one drawn as it is meant to be and none on its way.
  bool Unchanged(const engine::DrawList& list, const Viewport& viewport, double gamma,
                 const std::optional<PixelRows>& into) const {
    return complete && painted && list.items == last.items && viewport.width == last_width &&
           viewport.height == last_height && viewport.scale == last_scale && gamma == last_gamma &&
           into == last_into && cache.Unfinished() == 0 && prefetcher.Idle();
  }

  void Remember(const engine::DrawList& list, const Viewport& viewport, double gamma,
                const std::optional<PixelRows>& into) {
    last.items = list.items;
    last_width = viewport.width;
    last_height = viewport.height;
    last_scale = viewport.scale;
    last_gamma = gamma;
    last_into = into;
    painted = true;
  }

  RasterCache cache;
  Prefetcher prefetcher{cache};
  Compositor compositor;
  std::size_t upcoming_bytes = 0;  // what the places on show may draw
  std::vector<Shown> shown;
  std::vector<Stamp> stamps;
  bool complete = false;  // the last frame drew all that it showed
  bool painted = false;   // and what it painted is still on the screen
  int missed = 0;         // pictures that the last frame showed and could not draw
  engine::DrawList last;
  int last_width = 0, last_height = 0;
  double last_scale = 0, last_gamma = 0;
  std::optional<PixelRows> last_into;
};

Renderer::Renderer(engine::Pictures& pictures, engine::Log& log)
    : state_(std::make_unique<State>(pictures, log)) {}
Renderer::~Renderer() = default;

std::vector<PixelRect> Renderer::Render(const engine::DrawList& list, const Viewport& viewport, double gamma,
                                        Patience patience, std::optional<PixelRows> into) {
  State& state = *state_;
  // A still screen costs no recomposition: not even the hashing of its tiles.
  if (state.Unchanged(list, viewport, gamma, into)) {
    state.missed = 0;
    return {};
  }
  state.shown.clear();
  for (const engine::DrawItem& item : list.items) {
    if (Shows(item, viewport)) state.shown.push_back({&item});
  }
  state.FetchPictures(viewport, patience);
  state.PlaceStamps(viewport, patience);

  if (into && into->width == viewport.width && into->height == viewport.height) {
    state.compositor.PaintInto(*into);
  } else {
    state.compositor.Resize(viewport.width, viewport.height);
  }
  state.compositor.SetGamma(gamma);
  std::vector<PixelRect> changed;
  {
    const engine::Costing costing(engine::Cost::COMPOSE);
    // Memory is at its fullest while a screen's worth of pictures is rasterised: the screen that keeps what
    // is under the moving things waits until they are done.
    changed = state.compositor.Compose(state.stamps, state.cache.PendingBytes() < ScreenBytes(viewport));
  }
  state.cache.EndFrame(CacheBudget(viewport, state.upcoming_bytes, list.covered));
  state.prefetcher.Continue();
  state.Remember(list, viewport, gamma, into);
  return changed;
}

void Renderer::Expect(const engine::DrawList& upcoming, const Viewport& viewport) {
  const std::size_t room =
      std::clamp(UPCOMING_SCREENS * ScreenBytes(viewport), MIN_CACHE_BYTES, MAX_CACHE_BYTES);
  state_->upcoming_bytes = state_->prefetcher.Plan(upcoming, viewport, room);
}

const Bitmap& Renderer::Screen() const { return state_->compositor.Screen(); }
void Renderer::RepaintAll() {
  state_->compositor.Forget();
  state_->painted = false;
}

void Renderer::ReleasePictures() {
  state_->prefetcher.Cancel();
  state_->cache.Clear();
  state_->painted = false;
}

void Renderer::PauseRasterising(std::chrono::steady_clock::time_point deadline) {
  state_->cache.Pause(deadline);
}
void Renderer::ResumeRasterising() { state_->cache.Resume(); }

std::size_t Renderer::CachedBytes() const { return state_->cache.Bytes(); }
std::size_t Renderer::IdleBytes() const { return state_->cache.IdleBytes(); }
std::size_t Renderer::RasterisingBytes() const { return state_->cache.PendingBytes(); }
bool Renderer::Busy() const { return state_->cache.Unfinished() > 0; }
int Renderer::PicturesMissed() const { return state_->missed; }

std::int64_t Renderer::StampPixels() const { return state_->compositor.StampPixels(); }
void Renderer::AwaitPictures(std::chrono::steady_clock::time_point deadline) {
  state_->cache.AwaitAll(deadline);
}

}  // namespace desktop
