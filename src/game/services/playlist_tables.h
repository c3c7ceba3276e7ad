// The playlist's music. Nothing reports the end of a sound, so the playlist knows how long each piece lasts.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

// A level's random tracks are numbered from 1 to this.
int PlaylistPoolSize(std::string_view level_name);
// The tracks of a level's pool that were written for a room ("rm_grove"): its season, its danger, or the
// bonus chapter's castle. The whole pool for a room that the table does not know.
std::vector<int> TracksFor(std::string_view level_name, std::string_view room);
// The piece that a chapter's first room opens with before its playlist ("aud_tention4_mus"), if it has one.
std::optional<std::string_view> OpeningPiece(std::string_view level_name);
// In seconds; absent for a path that names no known piece.
std::optional<double> PieceLength(std::string_view path);

}  // namespace game
