#include "memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace benchmark {
namespace {

double StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string name; status >> name;) {
    if (double kilobytes = 0; name == field + ":" && status >> kilobytes) return kilobytes * 1024 / 1e6;
  }
  return 0;
}

}  // namespace

double ResidentMb() { return StatusMb("VmRSS"); }
double PeakResidentMb() { return StatusMb("VmHWM"); }

HeapMb HeapNow() {
  const struct mallinfo2 heap = mallinfo2();
  return {.in_use = (heap.uordblks + heap.hblkhd) / 1e6, .free = heap.fordblks / 1e6};
}

bool RestartPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5\n";
  return static_cast<bool>(clear.flush());
}

}  // namespace benchmark
