#include "game/services/playlist_tables.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "game/kernel/object_names.h"

namespace game {
namespace {

struct Piece {
  std::string_view name;
  double seconds;
};

// One pass of each piece, to a hundredth of a second: the pieces loop, so a piece that is held longer goes on
// without a seam, and the next one comes in as this one ends.
constexpr Piece TRACKS[] = {
    {"aud_track1_mus_env", 100},     {"aud_track2_mus_env", 154.84}, {"aud_track3_mus_env", 129.73},
    {"aud_track4_mus_env", 144},     {"aud_track5_mus_env", 125.22}, {"aud_track6_mus_env", 108},
    {"aud_track7_mus_env", 164.57},  {"aud_track8_mus_env", 115.2},  {"aud_track9_mus_env", 109.09},
    {"aud_track10_mus_env", 114.29}, {"aud_track11_mus_env", 83.48},
};

constexpr Piece PIECES[] = {
    {"aud_quietly1_mus", 106.67},    {"aud_danger3_mus", 45.71},  {"aud_tention1_mus", 64},
    {"aud_quietly1_low_mus", 58.18}, {"aud_danger1_mus", 58.18},  {"aud_tention2_mus", 106.67},
    {"aud_danger2_mus", 40},         {"aud_tention3_mus", 56.84}, {"aud_tention4_mus", 80},
    {"aud_tragedy_mus", 137.14},     {"mg_mus", 110.77},          {"ho_mus", 75},
};

// What each track was written for.
enum class Mood { WINTER, SUMMER, DANGER, CASTLE };

constexpr Mood TRACK_MOODS[] = {
    Mood::WINTER, Mood::WINTER, Mood::WINTER, Mood::DANGER, Mood::SUMMER, Mood::WINTER,
    Mood::DANGER, Mood::SUMMER, Mood::DANGER, Mood::SUMMER, Mood::CASTLE,
};

struct Place {
  std::string_view room;
  std::initializer_list<Mood> moods;
};

// What is in each room's picture: the frozen castle and its grounds, the summer of the past, the dark places,
// and the bonus chapter's castle four summers on.
constexpr Place PLACES[] = {
    {"grove", {Mood::WINTER}},
    {"wintercastle", {Mood::WINTER}},
    {"hall", {Mood::WINTER}},
    {"chamber", {Mood::WINTER}},
    {"book", {Mood::WINTER}},
    {"caverm", {Mood::DANGER}},
    {"shore", {Mood::SUMMER}},
    {"summercastle", {Mood::SUMMER}},
    {"aircraft", {Mood::WINTER}},
    {"house", {Mood::SUMMER}},  // in the summer village, by night
    {"pier", {Mood::WINTER}},
    {"ruins", {Mood::WINTER}},
    {"timsroom", {Mood::DANGER}},  // behind the kidnapper's field
    {"village", {Mood::SUMMER}},
    {"centralhall", {Mood::DANGER}},  // under the temple, where the villain waits
    {"forestglade", {Mood::SUMMER}},
    {"house3", {Mood::SUMMER}},  // the morning after
    {"sanctuary", {Mood::DANGER}},
    {"stonehall", {Mood::DANGER}},
    {"templeofelements", {Mood::WINTER}},
    {"timsroom3", {Mood::SUMMER}},
    {"treasury", {Mood::DANGER}},
    {"village3", {Mood::SUMMER}},
    {"book4", {Mood::CASTLE, Mood::SUMMER}},
    {"entryhall", {Mood::CASTLE, Mood::SUMMER}},
    {"hall4", {Mood::CASTLE, Mood::SUMMER}},
    {"summercastle4", {Mood::CASTLE, Mood::SUMMER}},
    {"shore4", {Mood::SUMMER}},
    {"ghostforest", {Mood::DANGER}},
    {"lichstronghold", {Mood::DANGER}},
    {"palaces", {Mood::DANGER}},
    {"privateroom", {Mood::DANGER}},
};

}  // namespace

std::vector<int> TracksFor(std::string_view level_name, std::string_view room) {
  const int pool = PlaylistPoolSize(level_name);
  const std::string_view word = room.starts_with("rm_") ? room.substr(3) : room;
  const auto place = std::ranges::find(PLACES, word, &Place::room);
  std::vector<int> tracks;
  for (int track = 1; track <= pool; ++track) {
    if (place == std::end(PLACES) ||
        std::ranges::find(place->moods, TRACK_MOODS[track - 1]) != place->moods.end())
      tracks.push_back(track);
  }
  return tracks;
}

int PlaylistPoolSize(std::string_view level_name) {
  if (level_name == "levelext" || level_name == "levelscr") return 11;
  return level_name == "level3" ? 10 : 8;
}

std::optional<std::string_view> OpeningPiece(std::string_view level_name) {
  // Tim's room on the morning after, and the summer castle after the bonus chapter's film.
  if (level_name == "level3" || level_name == "levelext") return "aud_tention4_mus";
  return {};
}

std::optional<double> PieceLength(std::string_view path) {
  using Table = std::span<const Piece>;
  for (const Piece& piece : Contains(path, "mus_env") ? Table(TRACKS) : Table(PIECES)) {
    if (Contains(path, piece.name)) return piece.seconds;
  }
  return {};
}

}  // namespace game
