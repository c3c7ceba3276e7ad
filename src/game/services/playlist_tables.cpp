#include "game/services/playlist_tables.h"

#include <span>

#include "game/kernel/object_names.h"

namespace game {
namespace {

struct Piece {
  std::string_view name;
  double seconds;
};

constexpr Piece TRACKS[] = {
    {"aud_track1_mus_env", 205},  {"aud_track2_mus_env", 166}, {"aud_track3_mus_env", 151},
    {"aud_track4_mus_env", 240},  {"aud_track5_mus_env", 112}, {"aud_track6_mus_env", 125},
    {"aud_track7_mus_env", 151},  {"aud_track8_mus_env", 151}, {"aud_track9_mus_env", 107},
    {"aud_track10_mus_env", 116}, {"aud_track11_mus_env", 72},
};

constexpr Piece PIECES[] = {
    {"aud_quietly1_mus", 83},     {"aud_danger3_mus", 52},  {"aud_tention1_mus", 38},
    {"aud_quietly1_low_mus", 46}, {"aud_danger1_mus", 69},  {"aud_tention2_mus", 50},
    {"aud_danger2_mus", 25},      {"aud_tention3_mus", 56}, {"aud_tention4_mus", 39},
    {"aud_tragedy_mus", 90},      {"mg_mus", 76.8},         {"ho_mus", 54.85},
};

}  // namespace

int PlaylistPoolSize(std::string_view level_name) {
  if (level_name == "levelext" || level_name == "levelscr") return 11;
  return level_name == "level3" ? 10 : 8;
}

std::optional<double> PieceLength(std::string_view path) {
  using Table = std::span<const Piece>;
  for (const Piece& piece : Contains(path, "mus_env") ? Table(TRACKS) : Table(PIECES)) {
    if (Contains(path, piece.name)) return piece.seconds;
  }
  return {};
}

}  // namespace game
