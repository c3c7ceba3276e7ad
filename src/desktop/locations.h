// Where things are on this machine: the game's own files, the player's saves and documents.
#pragma once

#include <string>

namespace desktop {

// The nearest folder above the executable that holds the game's assets, unless CORVESSA_ROOT names one.
std::string GameRoot();
std::string IconFile(const std::string& game_root);

std::string DefaultDataDir();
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
