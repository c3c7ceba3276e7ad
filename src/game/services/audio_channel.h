// The channels on which the game plays sound.
#pragma once

namespace game {

enum class Channel { SFX, ENV, MUS, MUS_ENV, VOC };

}  // namespace game
