/*
 * Reads the kernel's text files under /proc, and the allocator's own counters, and turns them into
 * megabytes of a million bytes. Single figures come from a status file, picked out by field name,
 * for this process or a child. The breakdown by content walks the list of mappings and adds each
 * one's resident size to one part. Apart from two names kept from their first use, nothing is
 * stored between calls.
 */
#include "memory.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace benchmark {
namespace {

// Goes word by word until one equals the field with its colon, then takes the number after it:
// 1000 kB gives 1.024. A field that is absent, or a process that has ended, gives 0.
double StatusMb(const std::string& field, const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string name; status >> name;) {
    if (double kilobytes = 0; name == field + ":" && status >> kilobytes) return kilobytes * 1024 / 1e6;
  }
  return 0;
}

std::string Name(const std::string& process) {
  std::ifstream comm("/proc/" + process + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

double ResidentMb() { return StatusMb("VmRSS"); }
double PeakResidentMb() { return StatusMb("VmHWM"); }

ChildrenMb ChildrenNow() {
  static const std::string own_name = Name("self");
  ChildrenMb mb;
  // Each thread's own, as the helpers are started by the threads that draw.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (std::string child; children >> child;) {
      // A child that ends during the walk has an empty name by now and passes this test, but its
      // figures then read as 0 and add nothing.
      if (Name(child) == own_name) continue;
      mb.peak += StatusMb("VmHWM", child);
      mb.own += StatusMb("RssAnon", child);
    }
  }
  return mb;
}

HeapMb HeapNow() {
  const struct mallinfo2 heap = mallinfo2();
  return {.in_use = (heap.uordblks + heap.hblkhd) / 1e6, .free = heap.fordblks / 1e6};
}

ResidentParts ResidentNow() {
  using Part = ResidentParts::Part;
  static const std::string program = std::filesystem::read_symlink("/proc/self/exe");
  const auto part_of = [&](const std::string& permissions, const std::string& path, bool after_guard) {
    if (path == "[heap]") return Part::HEAP;
    if (path == "[stack]") return Part::STACKS;
    // A thread's stack lies above a page that nothing may touch; the allocator's blocks have none.
    if (path.empty()) return after_guard && permissions == "rw-p" ? Part::STACKS : Part::BLOCKS;
    if (path.starts_with("/SYSV")) return Part::WINDOW;
    if (path == program) return Part::PROGRAM;
    if (path.find(".so") != std::string::npos) return Part::LIBRARIES;
    for (const char* font : {".ttf", ".otf", ".ttc"}) {
      if (path.ends_with(font)) return Part::TYPEFACE;
    }
    return Part::OTHER;
  };
  ResidentParts parts;
  std::ifstream maps("/proc/self/smaps");
  Part part = Part::OTHER;
  // True while the mapping just before was an unnamed one without any access.
  bool guard = false;
  for (std::string line; std::getline(maps, line);) {
    // The size comes after its mapping's first line, so it belongs to the part chosen last.
    if (line.starts_with("Rss:")) {
      std::istringstream words(line.substr(4));
      double kilobytes = 0;
      words >> kilobytes;
      parts.mb[part] += kilobytes * 1024 / 1e6;
      continue;
    }
    // A mapping's first line: its addresses, permissions, offset, device, inode and path.
    const std::size_t dash = line.find('-'), space = line.find(' ');
    // Detail lines such as "Size: 4 kB" have no dash before their first space; "7f00-7f01 rw-p"
    // has.
    if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
    std::istringstream words(line);
    std::string addresses, permissions, offset, device, inode, path;
    words >> addresses >> permissions >> offset >> device >> inode;
    std::getline(words >> std::ws, path);
    // As a program that is built again while it runs is.
    if (constexpr std::string_view GONE = " (deleted)"; path.ends_with(GONE))
      path.resize(path.size() - GONE.size());
    // Must come before guard is set anew, as it asks about the previous mapping.
    part = part_of(permissions, path, guard);
    guard = path.empty() && permissions == "---p";
  }
  return parts;
}

bool RestartPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5\n";
  // The stream holds the text back until flushed, so only then is a refusal by the system known. A
  // file that didn't open gives false too.
  return static_cast<bool>(clear.flush());
}

}  // namespace benchmark
