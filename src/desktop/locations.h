// Where things are on this machine: the game's own files, the player's saves and documents.
#pragma once

#include <string>

namespace desktop {

// The folder that holds the game's assets: the one that CORVESSA_ROOT names, or the installed game's data
// folder, or the nearest folder above the executable that has them.
std::string GameRoot();
// The icon set: installed beside the assets, or where the set-up fetched it.
std::string IconFile(const std::string& game_root);

std::string DefaultDataDir();
// $XDG_STATE_HOME/corvessa, as a rule ~/.local/state/corvessa: the log's folder for the saves' usual one.
std::string LogDir();
std::string DocumentsDir();
// Where music played from its written form is kept.
std::string MusicCacheDir();

// A new, empty folder that is removed with its contents when this object ends.
class TemporaryDir {
 public:
  TemporaryDir();
  TemporaryDir(const TemporaryDir&) = delete;
  TemporaryDir& operator=(const TemporaryDir&) = delete;
  ~TemporaryDir();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace desktop
