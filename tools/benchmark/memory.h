// This process's resident memory, as the system counts it.
#pragma once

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
// From now on, the peak counts what is resident from now on. False where the system cannot do it.
bool RestartPeak();

}  // namespace benchmark
