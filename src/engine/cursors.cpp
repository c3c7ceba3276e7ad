#include "engine/cursors.h"

namespace engine {

int Cursors::Register(Cursor cursor) {
  cursors_.push_back(std::move(cursor));
  return static_cast<int>(cursors_.size()) - 1;
}

void Cursors::Show(int index) {
  if (index >= 0 && index < std::ssize(cursors_)) shown_ = index;
}

const Cursors::Cursor* Cursors::Current() const { return shown_ < 0 ? nullptr : &cursors_[shown_]; }

void Cursors::Reset() { *this = {}; }

}  // namespace engine
