// Reads an <effect> of a pictures.xml.
#pragma once

#include "engine/particle_effect.h"

namespace engine {

class Palette;
struct Element;

// Throws ContentError.
ParticleEffect ReadEffect(const Element& effect, const Palette& palette);

}  // namespace engine
