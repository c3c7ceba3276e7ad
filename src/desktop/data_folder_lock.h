// Keeps a second copy of the game away from the saves of the first: each copy holds the folder while it runs.
#pragma once

#include <stdexcept>
#include <string>

namespace desktop {

// What the second copy is told. The first copy goes on undisturbed.
class AlreadyRunning : public std::runtime_error {
 public:
  explicit AlreadyRunning(const std::string& folder);
};

class DataFolderLock {
 public:
  // Creates the folder if need be. Throws AlreadyRunning while another process holds it. Where the folder
  // cannot be locked at all, as on a read-only disk, the game runs on without the lock, and `problem` tells
  // why.
  explicit DataFolderLock(const std::string& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  const std::string& Problem() const { return problem_; }

 private:
  int descriptor_ = -1;
  std::string problem_;
};

}  // namespace desktop
