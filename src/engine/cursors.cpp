/*
 * Keeps cursors under the index that Register hands back and picks one at each Current call: the
 * busy one while its predicate holds, otherwise the last shown. Indices out of range are ignored.
 */
#include "engine/cursors.h"

namespace engine {

int Cursors::Register(Cursor cursor) {
  cursors_.push_back(std::move(cursor));
  return static_cast<int>(cursors_.size()) - 1;
}

void Cursors::Show(int index) {
  if (index >= 0 && index < std::ssize(cursors_)) shown_ = index;
}

void Cursors::ShowWhileBusy(int index, std::function<bool()> busy) {
  busy_index_ = index;
  busy_ = std::move(busy);
}

const Cursors::Cursor* Cursors::Current() const {
  if (busy_ && busy_index_ >= 0 && busy_index_ < std::ssize(cursors_) && busy_())
    return &cursors_[busy_index_];
  return shown_ < 0 ? nullptr : &cursors_[shown_];
}

void Cursors::Reset() { *this = {}; }

}  // namespace engine
