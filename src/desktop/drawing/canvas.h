// Owners for cairo's and GLib's objects, and a cairo context that draws into a bitmap.
#pragma once

#include <cairo.h>
#include <glib-object.h>

#include "desktop/drawing/bitmap.h"
#include "desktop/owned.h"

namespace desktop {

template <typename T>
using OwnedGObject = Owned<T, g_object_unref>;
using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Canvas = Owned<cairo_t, cairo_destroy>;

inline Canvas CanvasOn(Bitmap& bitmap) {
  const Surface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Row(0)),
                                                            CAIRO_FORMAT_ARGB32, bitmap.Width(),
                                                            bitmap.Height(), bitmap.Pitch()));
  return Canvas(cairo_create(surface.get()));
}

}  // namespace desktop
