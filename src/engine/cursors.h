// The level's cursor pictures, registered in order and shown by index.
#pragma once

#include <functional>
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
  // While `busy` holds, this one stands in for whatever is shown, so that a pointer that cannot act says so.
  void ShowWhileBusy(int index, std::function<bool()> busy);
  // Null until one is shown: the system's arrow stands in.
  const Cursor* Current() const;
  void Reset();

 private:
  std::vector<Cursor> cursors_;
  int shown_ = -1;
  int busy_index_ = -1;
  std::function<bool()> busy_;
};

}  // namespace engine
