#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "desktop/audio/orchestra.h"
#include "desktop/audio/score.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/format.h"
#include "game/services/playlist_tables.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

// The music that the rooms, scenes and menus ask for by name.
constexpr const char* STORY_PIECES[] = {"aud_main_theme_mus", "aud_quietly1_mus", "aud_quietly1_low_mus",
                                        "aud_danger1_mus",    "aud_danger2_mus",  "aud_danger3_mus",
                                        "aud_tention1_mus",   "aud_tention2_mus", "aud_tention3_mus",
                                        "aud_tention4_mus",   "aud_tragedy_mus",  "aud_mg_mus",
                                        "aud_ho_mus"};

TEST(Music, EveryPieceIsWrittenAndLastsAsLongAsThePlaylistWaits) {
  std::vector<std::string> paths;
  for (const char* piece : STORY_PIECES)
    paths.push_back(engine::Format("assets/levels/common/audio/{}", piece));
  for (int track = 1; track <= game::PlaylistPoolSize("levelscr"); ++track)
    paths.push_back(engine::Format("assets/levels/common/audio/mus_env/aud_track{}_mus_env", track));

  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::optional<std::string> text = assets.Read(path + ".score");
    ASSERT_TRUE(text);
    const desktop::Score score = desktop::ReadScore(*text, 1);
    EXPECT_GT(score.Seconds(), 30);
    EXPECT_FALSE(score.once);
    if (path.ends_with("main_theme_mus")) continue;  // it loops for as long as the menu is open
    const std::optional<double> waits = game::PieceLength(path);
    ASSERT_TRUE(waits);
    EXPECT_NEAR(*waits, score.Seconds(), 0.01);
  }
}

// The scenes' sounds too: a fault in any written piece would leave it to the synthesiser.
TEST(Music, EveryScoreReads) {
  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  int scores = 0;
  for (const char* folder : {"assets/levels/common", "assets/levels/common/audio",
                             "assets/levels/common/audio/mus_env", "assets/levels/common/audio/cues"}) {
    for (const std::string& path : assets.List(folder)) {
      if (!path.ends_with(".score")) continue;
      SCOPED_TRACE(path);
      ++scores;
      EXPECT_NO_THROW(desktop::ReadScore(*assets.Read(path), 1));
    }
  }
  EXPECT_GE(scores, 60);
}

// Each film in the story, its piece, and the layout that gives the picture its length.
struct Film {
  const char* sound;
  const char* layout;
  const char* video;
};
constexpr Film FILMS[] = {
    {"aud_hall_flashback", "level1/rm_book/mod_book.xml", "vid_hall_flashback"},
    {"aud_chamber_tragedy", "level1/rm_chamber/mod_chamber.xml", "vid_chamber_tragedy"},
    {"aud_intro", "level1/rm_grove/mod_grove.xml", "vid_grove_intro"},
    {"aud_caverm_outro", "level1/mg_finalmg/mod_finalmg.xml", "vid_finalmg_outro_lvl1"},
    {"aud_timetravel", "level1/mg_superpuzzle1/mod_superpuzzle1.xml", "vid_superpuzzle1_timetravel"},
    {"aud_start_arrows", "level1/rm_shore/mod_shore.xml", "vid_shore_start_arrows"},
    {"aud_ruins_audaciouskidnapping", "level2/rm_ruins/mod_ruins.xml", "vid_ruins_abduction"},
    {"aud_village_goingintohouse", "level2/rm_village/mod_village.xml", "vid_village_leaving_house"},
    {"aud_timsroom_grannysrescue", "level2/ho_fieldremoval/mod_fieldremoval.xml",
     "vid_fieldremoval_saving_grandma"},
    {"aud_timsroom_protectivefield", "level2/rm_timsroom/mod_timsroom.xml", "vid_timsroom_protective_field"},
    {"aud_centralhall_villain", "level3/rm_centralhall/mod_centralhall.xml", "vid_centralhall_villain"},
    {"aud_stonehall_calling", "level3/rm_stonehall/mod_stonehall.xml", "vid_stonehall_summon"},
    {"aud_treasury_legend", "level3/rm_treasury/mod_treasury.xml", "vid_treasury_legend"},
    {"aud_templeofelements_story", "level3/mod_level3_inv.xml", "vid_deploy_inv_scroll_story"},
    {"aud_stonehall_outro", "level3/ho_rescue/mod_rescue.xml", "vid_rescue_outro"},
    {"aud_stonehall_victory", "level3/mg_defence/mod_defence.xml", "vid_{scene}_winning"},
};

// A film without its piece plays in silence; one much shorter leaves its end silent, one longer runs on under
// the room.
TEST(Music, EveryFilmHasAPieceHeardOnceThatLastsAsLongAsItsPicture) {
  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  for (const Film& film : FILMS) {
    SCOPED_TRACE(film.sound);
    const std::optional<std::string> text =
        assets.Read(engine::Format("assets/levels/common/audio/{}.score", film.sound));
    ASSERT_TRUE(text);
    const std::optional<std::string> layout = assets.Read(engine::Format("assets/levels/{}", film.layout));
    ASSERT_TRUE(layout);
    std::smatch length;
    const std::regex video("<video[^>]*name=\"" + std::regex_replace(film.video, std::regex("[{}]"), "\\$&") +
                           "\"[^>]*length=\"([0-9.]+)\"");
    ASSERT_TRUE(std::regex_search(*layout, length, video));
    const desktop::Score score = desktop::ReadScore(*text, 1);
    EXPECT_TRUE(score.once);
    EXPECT_NEAR(score.Seconds(), std::stod(length[1]), 0.75);
  }
}

// A first start after the cache was emptied: the player who goes on with a story hears its own music from
// its first room. The menu has that room's tracks readied before all else, and each room on the way to it.
TEST(Music, TheMenuAndEachWayToARoomReadyItsTracksFirst) {
  const auto tracks = [](const std::string& level, const std::string& room) {
    Names paths;
    for (const int track : game::TracksFor(level, room))
      paths.push_back(engine::Format("assets/levels/common/audio/mus_env/aud_track{}_mus_env", track));
    return paths;
  };
  Player player(SavedBefore(CHAPTER_2, "see_leaving_house", "rm_village"));
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_menu"; }, 60));
  const drive::RecordingAudio& audio = player.Drive().Audio();
  ASSERT_FALSE(audio.expected.empty());
  EXPECT_EQ(audio.expected, tracks("level2", "rm_village"));
  EXPECT_NE(tracks("level2", "rm_village"), tracks("level2", "rm_timsroom"));

  Player in_the_house(SavedBefore(CHAPTER_2, "see_protective_field", "rm_house"), "level2");
  in_the_house.Settle();
  GoTo(in_the_house, "rm_timsroom");
  const Names& expected = in_the_house.Drive().Audio().expected;
  const Names last(
      expected.end() - std::min<std::size_t>(expected.size(), tracks("level2", "rm_timsroom").size()),
      expected.end());
  EXPECT_EQ(last, tracks("level2", "rm_timsroom"));

  // A chapter begun afresh from the menu opens with a piece of its own in its first room: it is readied
  // first.
  for (const Chapter* chapter : {&CHAPTER_3, &CHAPTER_EXT}) {
    Player fresh(NewGame(*chapter, 1));
    ASSERT_TRUE(fresh.Await([&] { return fresh.Room() == "rm_menu"; }, 60));
    const Names& readied = fresh.Drive().Audio().expected;
    ASSERT_FALSE(readied.empty());
    EXPECT_EQ(readied.front(), "assets/levels/common/audio/aud_tention4_mus") << chapter->level;
  }

  // The bonus chapter opens on a film, after which its own piece plays: it is readied as the film begins.
  Player opening(SavedBefore(CHAPTER_EXT, "see_introext", "rm_summercastle4"), "levelext");
  opening.skips_scenes = false;
  const std::string piece = "assets/levels/common/audio/aud_tention4_mus";
  ASSERT_TRUE(opening.Await([&] { return opening.Sees("obj_int_dialog_video_skip"); }, 20));
  EXPECT_EQ(opening.Drive().Audio().TimesPlayed(piece), 0);
  EXPECT_EQ(std::ranges::count(opening.Drive().Audio().expected, piece), 1);
  opening.Settle();
  EXPECT_EQ(opening.Drive().Audio().TimesPlayed(piece), 1);
}

// A game continued in a hidden-object scene or a puzzle plays the search's or the puzzle's music, as when it
// was opened, and not a room's track.
TEST(Music, AGameContinuedInASceneOrAPuzzlePlaysItsOwnPiece) {
  const struct {
    const char* step;
    const char* room;
    const char* piece;
  } resumed[] = {{"win_magichos", "ho_magichos", "aud_ho_mus"},
                 {"win_superpuzzle1", "mg_superpuzzle1", "aud_mg_mus"}};
  for (const auto& [step, room, piece] : resumed) {
    SCOPED_TRACE(room);
    Player player(SavedBefore(CHAPTER_1, step, room), "level1");
    player.Settle();
    ASSERT_EQ(player.Room(), room);
    std::string last;
    for (const drive::RecordingAudio::Sound& sound : player.Drive().Audio().played) {
      if (sound.channel == engine::SoundChannel::SOUNDTRACK) last = sound.path;
    }
    EXPECT_THAT(last, testing::EndsWith(piece));
  }
}

// A film in the video dialog hides its room: the film's piece plays alone, and the room's ambience comes back
// when the room does. Some films start as the room opens, some at a press.
TEST(Music, AFilmTakesTheRoomsAmbienceDownAndGivesItBack) {
  struct Case {
    const Chapter& chapter;
    const char *step, *room, *ambience;
  };
  const Case cases[] = {
      {CHAPTER_2, "see_leaving_house", "rm_village", "aud_village_env"},

      {CHAPTER_1, "see_tragedy", "rm_chamber", "aud_chamber_env"},
      {CHAPTER_3, "see_summon", "rm_stonehall", "aud_stonehall_env"},
  };
  for (const Case& film : cases) {
    SCOPED_TRACE(film.step);
    Player player(SavedBefore(film.chapter, film.step, film.room), film.chapter.level);
    player.skips_scenes = false;
    const auto ambience = [&] {
      Names looping;
      for (const auto& sound : player.Drive().Audio().looping) {
        if (sound.channel == engine::SoundChannel::ENV) looping.push_back(sound.path);
      }
      return looping;
    };
    const auto shows = [&] { return player.Sees("obj_int_dialog_video_skip"); };
    if (!player.Await(shows, 3)) {
      Approach(player, film.step);
      player.Click(HintOf(player, film.step).target);
    }
    ASSERT_TRUE(player.Await(shows, 20));
    EXPECT_EQ(ambience(), Names{});
    ASSERT_TRUE(player.Await([&] { return !shows(); }, 60));
    player.Wait(1);
    EXPECT_EQ(player.Room(), film.room);
    EXPECT_EQ(ambience(), Names{engine::Format("assets/levels/common/audio/{}", film.ambience)});
  }
}

// On a first start the first mark's notes are still being made when the opening begins: the mark waits for
// them unseen, and comes in with them; a sound that never comes holds it back a few seconds at most.
TEST(Music, TheFirstMarkComesInWithItsNotes) {
  for (const bool ever : {true, false}) {
    SCOPED_TRACE(ever ? "the notes come" : "the notes never come");
    Player player(drive::DriverOptions{});
    player.skips_scenes = false;
    drive::RecordingAudio& audio = player.Drive().Audio();
    audio.unready = {"aud_logo_qvn"};
    player.Wait(1);
    EXPECT_EQ(player.Room(), "rm_intro");
    EXPECT_EQ(player.ShownAlpha("obj_intro_logo"), 0);
    EXPECT_EQ(audio.TimesPlayed("aud_logo_qvn"), 0);
    if (ever) audio.unready.clear();
    player.Wait(ever ? 0.3 : 2.3);
    EXPECT_EQ(audio.TimesPlayed("aud_logo_qvn"), 1);
    EXPECT_GT(player.ShownAlpha("obj_intro_logo"), 0);
    EXPECT_LT(player.ShownAlpha("obj_intro_logo"), 0.5);
  }
}

// Some of the soundfont's winds loop their samples over a hollow on a few notes: held there, a flute or a
// bassoon throbs by 7-10 dB, three or four times a second. Each note that a wind holds in any piece is first
// rendered alone, dry and level; where it falls hollow, it is rendered again with everything that the piece
// sounds on that note with it, in unison or an octave apart, and that must fill the hollow. The horn is left
// out: it wavers 4-6 dB over its whole range and 8-11 dB from B4 up, which is its sample and no loop's.
TEST(Music, NoWindHoldsAHollowNoteUnfilled) {
  constexpr int FIRST_WIND = 57, LAST_WIND = 80;  // General MIDI's brass, reeds and pipes
  constexpr int HORN = 61;
  constexpr double HELD = 0.75;                   // seconds: long enough for the hollow to be heard
  constexpr double HOLLOW = 6;                    // dB below the note's own level
  constexpr int RATE = 44100, BLOCK = RATE / 50;  // the level in 20 ms blocks
  constexpr int APART = 4, SOUNDING = 3;  // seconds between the notes rendered alone, and their length

  // How far a sound falls below the middle level of the half second around it, at the worst, from a fifth of
  // a second after it first comes within 3 dB of its peak.
  const auto deepest_dip = [&](const desktop::Stereo& sound, double from, double seconds) {
    std::vector<double> level;
    for (long block = 0; block < std::lround(seconds * 50); ++block) {
      double power = 1e-12;
      for (long frame = 0; frame < BLOCK; ++frame) {
        const std::size_t at = 2 * (std::lround(from * RATE) + block * BLOCK + frame);
        if (at + 1 < sound.size()) power += std::pow(0.5 * (sound[at] + sound[at + 1]), 2) / BLOCK;
      }
      level.push_back(10 * std::log10(power));
    }
    const double peak = *std::ranges::max_element(level);
    const int first = static_cast<int>(std::ranges::find_if(level, [&](double l) { return l > peak - 3; }) -
                                       level.begin()) +
                      10;
    const int last = static_cast<int>(level.size()) - 5;  // before the note lets go
    double worst = 0;
    for (int block = first; block < last; ++block) {
      std::vector<double> around(level.begin() + std::max(first, block - 12),
                                 level.begin() + std::min(last, block + 13));
      std::ranges::nth_element(around, around.begin() + around.size() / 2);
      worst = std::max(worst, around[around.size() / 2] - level[block]);
    }
    return worst;
  };

  const std::optional<std::string> soundfont = desktop::FindSoundfont();
  ASSERT_TRUE(soundfont);
  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  std::vector<std::pair<std::string, desktop::Score>> pieces;
  const auto held = [](const desktop::Score& score, const desktop::ScoreNote& note) {
    const int program = score.voices[note.voice].program;
    return program >= FIRST_WIND && program <= LAST_WIND && program != HORN &&
           note.beats * 60 / score.tempo >= HELD;
  };
  std::map<int, std::set<int>> winds;  // the pitches held, by program
  for (const char* folder : {"assets/levels/common/audio", "assets/levels/common/audio/mus_env"}) {
    for (const std::string& path : assets.List(folder)) {
      if (!path.ends_with(".score")) continue;
      desktop::Score score = desktop::ReadScore(*assets.Read(path), 1);
      for (const desktop::ScoreNote& note : score.notes)
        if (held(score, note)) winds[score.voices[note.voice].program].insert(note.pitch);
      pieces.emplace_back(path, std::move(score));
    }
  }
  ASSERT_FALSE(winds.empty());

  std::set<std::pair<int, int>> hollow;
  for (const auto& [program, pitches] : winds) {
    desktop::Score alone;
    alone.tempo = 60;
    alone.once = true;
    alone.room.level = alone.room.chorus_level = 0;
    alone.voices.push_back({.name = "wind", .program = program, .reverb = 0});
    for (const int pitch : pitches)
      alone.notes.push_back({.beat = APART * alone.notes.size() * 1.0,
                             .beats = SOUNDING,
                             .pitch = pitch,
                             .velocity = 90,
                             .voice = 0});
    alone.beats = APART * alone.notes.size();
    const desktop::Stereo sound = desktop::RenderScore(alone, *soundfont, RATE);
    for (const desktop::ScoreNote& note : alone.notes) {
      if (deepest_dip(sound, note.beat, SOUNDING) > HOLLOW) hollow.insert({program, note.pitch});
    }
  }

  int filled = 0;
  for (const auto& [path, score] : pieces) {
    for (const desktop::ScoreNote& note : score.notes) {
      if (!held(score, note) || !hollow.contains({score.voices[note.voice].program, note.pitch})) continue;
      desktop::Score with = score;
      with.notes.clear();
      with.controls.clear();
      with.room.level = with.room.chorus_level = 0;
      for (desktop::ScoreVoice& voice : with.voices) voice.reverb = voice.chorus = 0;
      for (const desktop::ScoreNote& other : score.notes) {
        const double from = std::max(note.beat, other.beat),
                     to = std::min(note.beat + note.beats, other.beat + other.beats);
        if (to > from && std::abs(other.pitch - note.pitch) % 12 == 0 &&
            std::abs(other.pitch - note.pitch) <= 12)
          with.notes.push_back({from - note.beat, to - from, other.pitch, other.velocity, other.voice});
      }
      with.beats = note.beats;
      with.once = true;
      const double seconds = note.beats * 60 / score.tempo;
      const double dip = deepest_dip(desktop::RenderScore(with, *soundfont, RATE), 0, seconds);
      EXPECT_LE(dip, HOLLOW) << engine::Format(
          "{}: the {} holds MIDI note {} at {:.1f} s, which falls {:.1f} dB", path,
          score.voices[note.voice].name, note.pitch, note.beat * 60 / score.tempo, dip);
      filled += dip <= HOLLOW;
    }
  }
  RecordProperty("hollow_notes_filled", filled);
}

}  // namespace
}  // namespace play
