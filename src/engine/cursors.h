// The level's cursor pictures, registered in order and shown by index.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Cursors {
 public:
  struct Cursor {
    std::string picture;  // empty for none; its centre is the hot spot
    int system_number = 0;
  };

  int Register(Cursor cursor);
  void Show(int index);
  int Shown() const { return shown_; }
  // Null until one is shown: the system's arrow stands in.
  const Cursor* Current() const;
  void Reset();

 private:
  std::vector<Cursor> cursors_;
  int shown_ = -1;
};

}  // namespace engine
