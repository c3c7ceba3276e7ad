// Reads what a layout's element says about its object: the kind, and the properties.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/properties.h"

namespace engine {

class Attributes;
class Pictures;

std::optional<Kind> KindOfTag(std::string_view tag);

// Changes the properties that the attributes name. `own_res` is where a file may replace the object's icon.
// Throws ContentError.
void ReadProperties(Attributes& attributes, Kind kind, const std::string& own_res, Pictures& pictures,
                    Properties& properties);

}  // namespace engine
