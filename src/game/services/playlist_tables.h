// The playlist's music. Nothing reports the end of a sound, so the playlist knows how long each piece lasts.
#pragma once

#include <optional>
#include <string_view>

namespace game {

// A level's random tracks are numbered from 1 to this.
int PlaylistPoolSize(std::string_view level_name);
// In seconds; absent for a path that names no known piece.
std::optional<double> PieceLength(std::string_view path);

}  // namespace game
