// The driver's line protocol: one command a line, each answered with one line of JSON.
#pragma once

#include <iosfwd>

namespace drive {

class Driver;

// How the points of move, press, release and point are written. In the field's units, the wide screen's
// margins lie at negative x and past 1024; in a screenshot's pixels its left edge is 0 on either screen.
enum class Points { FIELD, SCREEN };

// Runs until "quit" or the end of the input, then closes the game. False when its last save failed.
bool Serve(Driver& driver, std::istream& commands, std::ostream& answers, Points points = Points::FIELD);

}  // namespace drive
