// Chapter 2 as its tests see it, before the game offers it: the whole game with the chapter added.
#pragma once

#include "drive/driver.h"

namespace play {

drive::DriverOptions InChapter2(drive::DriverOptions options);

}  // namespace play
