// All of the game's sound: effects, ambience, voices, the music playlist, and lowering music under speech.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kernel/module.h"
#include "game/services/audio_channel.h"

namespace game {

// Paths start at "assets/levels/" and have no file ending: "common/audio/aud_skip_mg".
class Audio : public Module {
 public:
  // The options' sample of the music volume, which plays over the music.
  static constexpr char MUSIC_TEST_SOUND[] = "common/ad_temp_mus";

  // The music of each room that the player is on the way to is readied while the black comes.
  explicit Audio(Level& level);

  // A loop that its channel already lists is not restarted. A MUS piece ends all other music.
  void PlayAudio(Channel channel, const std::string& path, bool loop = false, double fade = 0);
  void StopAudio(Channel channel, const std::string& path, double fade = 0);
  // "aud_x" is short for "common/audio/aud_x", once, on SFX.
  void PlaySfx(std::string_view name);
  // Whether an effect would start at once; it is made ready meanwhile.
  bool SfxReady(std::string_view name);

  // Makes the looping ambience exactly these paths. Those that play already go on. A room calls it as it
  // opens: a track of the playlist that was not written for it gives way to one that was.
  void EnvPlay(const Names& paths, double fade = 0);
  void StopAllEnv();
  // What loops on the channel: started and not stopped since.
  Names Started(Channel channel) const;
  void StopAllMus();  // the playlist too
  void StopAllVoc();

  // The playlist: one random track of the chapter after another, or first a given piece. The tracks drawn are
  // those written for the room on show, and none comes again before the others have played.
  void PlayMusEnv();
  void PlayMusEnv(const std::string& path, bool loop = false);
  void StopMusEnv(bool continuation = false);
  // Readies pieces that will soon be asked for: "common/audio/aud_tention4_mus".
  void Expect(const Names& paths);
  // Readies the tracks that the playlist would draw from in this room of the chapter, before it asks for one.
  // An unknown room readies all of the chapter's; no room, the piece that the chapter opens with first.
  void ExpectRoomMusic(std::string_view level_name, std::string_view room);

  // Lowers music and ambience under a dialogue, and brings the player's own volumes back.
  void VolumeFadingOn();
  void VolumeFadingOff();
  bool VolumeFade() const { return own_volumes_.has_value(); }

 private:
  struct Volumes {
    double voice;
    double soundtrack;
    double ambience;
  };

  void StopAll(Channel channel, double fade);
  int DrawTrack();
  void StartPiece(const std::string& path, bool loop);
  void SetVolumes(const Volumes& volumes);

  // Nothing reports the end of a sound, so a path stays listed until it is stopped.
  std::map<Channel, Names> started_;
  int last_track_ = 0;
  bool drawn_playing_ = false;          // the playlist plays a track it drew
  std::vector<int> heard_;              // the tracks drawn since each last had its turn
  std::optional<Volumes> own_volumes_;  // while they are lowered
};

}  // namespace game
