// The driver's line protocol: one command a line, each answered with one line of JSON.
#pragma once

#include <iosfwd>

namespace drive {

class Driver;

// Runs until "quit" or the end of the input, then closes the game. False when its last save failed.
bool Serve(Driver& driver, std::istream& commands, std::ostream& answers);

}  // namespace drive
