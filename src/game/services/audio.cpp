/*
 * Starts and stops sounds in the engine and lists in started_ what it has started on the channels
 * other than SFX. Stopping a channel and changing the ambience both work from that list. The
 * playlist runs on a timer: StartPiece plays a piece and sets the timer to its length, and the
 * callback repeats the piece or draws the next track. Ducking keeps the player's volumes in
 * own_volumes_ until VolumeFadingOff restores them.
 */
#include "game/services/audio.h"

#include <algorithm>

#include "engine/random.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/room_switcher.h"
#include "game/services/playlist_tables.h"

namespace game {
namespace {

using engine::SoundChannel;

constexpr char SOUND_ROOT[] = "assets/levels/";
constexpr char PLAYLIST_TIMER[] = "tmr_mus_env";
constexpr double STOP_FADE = 0.5;
constexpr double PIECE_FADE_IN = 0.5;
constexpr double PIECE_FADE_OUT = 2;
// At or below this, for voice or music, VolumeFadingOn leaves the volumes alone.
constexpr double MIN_VOLUME_TO_DUCK = 0.15;
constexpr double DUCKED_AMBIENCE = 0.6;

// MUS and MUS_ENV share the engine's soundtrack channel; only the lists in started_ tell them
// apart.
SoundChannel EngineChannel(Channel channel) {
  switch (channel) {
    case Channel::SFX: return SoundChannel::SFX;
    case Channel::ENV: return SoundChannel::ENV;
    case Channel::VOC: return SoundChannel::VOICE;
    case Channel::MUS:
    case Channel::MUS_ENV: break;
  }
  return SoundChannel::SOUNDTRACK;
}

std::string TrackPath(int track) { return Format("common/audio/mus_env/aud_track{}_mus_env", track); }

bool Holds(const Names& paths, const std::string& path) {
  return std::ranges::find(paths, path) != paths.end();
}

}  // namespace

Audio::Audio(Level& owner) : Module(owner) {
  Listen<RoomNotice>([this](const RoomNotice& notice) {
    if (notice.phase == RoomPhase::GOING && level.kernel.LevelName() != MENU_LEVEL)
      ExpectRoomMusic(level.kernel.LevelName(), notice.room);
  });
}

void Audio::PlayAudio(Channel channel, const std::string& path, bool loop, double fade) {
  // Only loops are held back. A sound played once may start again while listed, and then stands in
  // the list twice; StopAudio erases both entries.
  if (loop && Holds(started_[channel], path)) return;
  // Has to come before Play and the listing below, or the new piece would be stopped with the old
  // ones.
  if (channel == Channel::MUS && path != MUSIC_TEST_SOUND) StopAllMus();
  level.engine.sound.Play(EngineChannel(channel), SOUND_ROOT + path, loop, fade);
  // Effects are not listed, so StopAll does not reach them.
  if (channel != Channel::SFX) started_[channel].push_back(path);
}

void Audio::StopAudio(Channel channel, const std::string& path, double fade) {
  level.engine.sound.Stop(SOUND_ROOT + path, fade);
  std::erase(started_[channel], path);
}

void Audio::PlaySfx(std::string_view name) { PlayAudio(Channel::SFX, Format("common/audio/{}", name)); }

bool Audio::SfxReady(std::string_view name) {
  return level.engine.sound.Prepare(SoundChannel::SFX, Format("{}common/audio/{}", SOUND_ROOT, name));
}

void Audio::EnvPlay(const Names& paths, double fade) {
  // A piece that was asked for by path leaves drawn_playing_ false and so plays on through a
  // change of room.
  if (drawn_playing_) {
    const std::vector<int> fitting = TracksFor(level.kernel.LevelName(), level.room_switcher.GetCurrent());
    if (std::ranges::find(fitting, last_track_) == fitting.end()) PlayMusEnv();
  }
  // Loops over a copy, because StopAudio erases from the list itself. StopAll does the same.
  for (const std::string& playing : Names(started_[Channel::ENV])) {
    if (!Holds(paths, playing)) StopAudio(Channel::ENV, playing, STOP_FADE);
  }
  for (const std::string& path : paths) PlayAudio(Channel::ENV, path, true, fade);
}

// Uses find, since operator[] would add an entry and cannot be called on a const map.
Names Audio::Started(Channel channel) const {
  const auto listed = started_.find(channel);
  return listed == started_.end() ? Names{} : listed->second;
}

void Audio::StopAllEnv() { StopAll(Channel::ENV, STOP_FADE); }

void Audio::StopAllMus() {
  StopAll(Channel::MUS, STOP_FADE);
  StopMusEnv();
}

void Audio::StopAllVoc() { StopAll(Channel::VOC, STOP_FADE); }

void Audio::StopAll(Channel channel, double fade) {
  for (const std::string& path : Names(started_[channel])) StopAudio(channel, path, fade);
}

void Audio::PlayMusEnv() {
  if (!level.engine.facts.sound_device) return;
  last_track_ = DrawTrack();
  StartPiece(TrackPath(last_track_), false);
  drawn_playing_ = true;
}

// At random among the room's tracks that have not had their turn, never the last again at once.
int Audio::DrawTrack() {
  const std::string& level_name = level.kernel.LevelName();
  std::vector<int> fitting = TracksFor(level_name, level.room_switcher.GetCurrent());
  // One track cannot alternate with itself, so a room with fewer than two draws from the whole
  // chapter, numbered from 1.
  if (fitting.size() < 2) {
    fitting.clear();
    for (int track = 1; track <= PlaylistPoolSize(level_name); ++track) fitting.push_back(track);
  }
  const auto unheard = [&] {
    std::vector<int> left;
    for (const int track : fitting) {
      if (track != last_track_ && std::ranges::find(heard_, track) == heard_.end()) left.push_back(track);
    }
    return left;
  };
  std::vector<int> left = unheard();
  if (left.empty()) {
    // Forgets only the tracks that fit here; those of other rooms stay heard. With 2, 5 and 7
    // fitting, all heard and 7 the last, the list is cleared of them and 2 and 5 are left to draw
    // from.
    std::erase_if(heard_, [&](int track) { return std::ranges::find(fitting, track) != fitting.end(); });
    left = unheard();
  }
  // On a first start some are still being rendered: one that is ready plays now, rather than a silence while
  // another is made. All of them are made ready meanwhile.
  std::vector<int> ready;
  // Runs through all the tracks without stopping at the first ready one, since Prepare also starts
  // the work on the others.
  for (const int track : left) {
    if (level.engine.sound.Prepare(SoundChannel::SOUNDTRACK, SOUND_ROOT + TrackPath(track)))
      ready.push_back(track);
  }
  if (!ready.empty()) left = std::move(ready);
  // Needs at least one track in left, so the chapter's pool must hold one besides the last played.
  const int track = left[level.engine.sound_random.Int(0, static_cast<int>(left.size()) - 1)];
  heard_.push_back(track);
  return track;
}

void Audio::PlayMusEnv(const std::string& path, bool loop) {
  if (!level.engine.facts.sound_device) return;
  // Track numbers begin at 1, so 0 rules out none of them in the next draw.
  last_track_ = 0;
  drawn_playing_ = false;
  StartPiece(path, loop);
}

void Audio::StartPiece(const std::string& path, bool loop) {
  // True spares the timer and drawn_playing_, as the timer is set anew below.
  StopMusEnv(true);
  // Loop is false even for a piece that repeats: the timer starts it again, fading in over the end
  // of the last round.
  PlayAudio(Channel::MUS_ENV, path, false, PIECE_FADE_IN);

  // A piece of unknown length gives way at once: looping it would restart it every tick.
  const std::optional<double> length = PieceLength(path);
  const bool again = loop && length;
  scene.Create(Kind::TIMER, PLAYLIST_TIMER, CMN_TIMERS).StartTimer(length.value_or(0), [this, path, again] {
    again ? PlayMusEnv(path, true) : PlayMusEnv();
  });
}

void Audio::Expect(const Names& paths) {
  if (!level.engine.facts.sound_device) return;
  Names resources;
  for (const std::string& path : paths) resources.push_back(SOUND_ROOT + path);
  level.engine.sound.Expect(resources);
}

void Audio::ExpectRoomMusic(std::string_view level_name, std::string_view room) {
  Names paths;
  // A chapter that is in no room yet begins in its first, and some first rooms open with a piece of their
  // own.
  if (const auto opening = OpeningPiece(level_name); opening && room.empty())
    paths.push_back(Format("common/audio/{}", *opening));
  for (const int track : TracksFor(level_name, room)) paths.push_back(TrackPath(track));
  Expect(paths);
}

// Unless another piece follows, the timer must stop too, or its callback would start a new track
// after the silence.
void Audio::StopMusEnv(bool continuation) {
  if (!continuation) {
    scene[PLAYLIST_TIMER].SetPlaying(false);
    drawn_playing_ = false;
  }
  StopAll(Channel::MUS_ENV, PIECE_FADE_OUT);
}

void Audio::VolumeFadingOn() {
  if (VolumeFade()) return;  // or the lowered volumes would be kept as the player's own
  const Volumes own{level.engine.Volume(SoundChannel::VOICE), level.engine.Volume(SoundChannel::SOUNDTRACK),
                    level.engine.Volume(SoundChannel::ENV)};
  // Returns with own_volumes_ empty, so the matching VolumeFadingOff changes nothing.
  if (own.soundtrack <= MIN_VOLUME_TO_DUCK || own.voice <= MIN_VOLUME_TO_DUCK) return;

  // With voice 0.8, music 0.6 and ambience 0.4, the music is 0.2 below the voice and counts as
  // loud. The ambience is 0.4 below, not under 0.3, and stays. The result is voice 0.7, music 0.2
  // and ambience 0.4.
  const bool loud_music = own.voice - own.soundtrack < 0.3;
  const bool loud_ambience = own.voice - own.ambience < (loud_music ? 0.3 : 0.9);
  own_volumes_ = own;
  SetVolumes({.voice = loud_music ? 0.7 : 0.8,
              .soundtrack = loud_music ? 0.2 : 0.3,
              .ambience = loud_ambience ? DUCKED_AMBIENCE : own.ambience});
}

// Emptying own_volumes_ lets the next VolumeFadingOn read the volumes afresh, and makes a second
// call here do nothing.
void Audio::VolumeFadingOff() {
  if (own_volumes_) SetVolumes(*own_volumes_);
  own_volumes_.reset();
}

void Audio::SetVolumes(const Volumes& volumes) {
  level.engine.SetVolume(SoundChannel::VOICE, volumes.voice);
  level.engine.SetVolume(SoundChannel::SOUNDTRACK, volumes.soundtrack);
  level.engine.SetVolume(SoundChannel::ENV, volumes.ambience);
}

}  // namespace game
