// This process's resident memory, as the system counts it.
#pragma once

#include <array>

namespace benchmark {

double ResidentMb();
double PeakResidentMb();
// What the allocator holds: the bytes in use, its own mappings for large blocks among them, and the free room
// inside its heaps, which may or may not be resident.
struct HeapMb {
  double in_use = 0;
  double free = 0;
};
HeapMb HeapNow();
// What is resident, by what it holds, from the system's list of the process's mappings.
struct ResidentParts {
  enum Part { HEAP, BLOCKS, LIBRARIES, PROGRAM, TYPEFACE, WINDOW, STACKS, OTHER, COUNT };
  static constexpr std::array<const char*, COUNT> NAMES{
      "the heap",       "large blocks and other anonymous memory",
      "libraries",      "the program",
      "typeface files", "the window's pixels",
      "stacks",         "other files"};
  std::array<double, COUNT> mb{};
};
// This process's live children, added up: what each has had resident at most since it began, and what it
// has resident now of its own (none of it files, libraries among them, that this process may map too).
// Those that are still this program, as a child is from its start until it starts its own, share this
// process's memory and are left out.
struct ChildrenMb {
  double peak = 0;
  double own = 0;
};
ChildrenMb ChildrenNow();
// It reads a few hundred mappings: some milliseconds.
ResidentParts ResidentNow();
// From now on, the peak counts what is resident from now on. False where the system cannot do it.
bool RestartPeak();

}  // namespace benchmark
