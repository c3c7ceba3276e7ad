// Reads a handler that a layout gives as data: "common_impl.GotoZz('log', 'under_frame'); Close()".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/handler.h"
#include "engine/layouts.h"

namespace engine {

struct Element;

struct Operations {
  std::map<std::string, Operation, std::less<>> defined;
  bool accept_unknown = false;  // and do nothing for them
};

// Throws a ContentError at `where` for a malformed text or an unknown operation.
Handler ReadHandler(std::string_view text, const Operations& operations, const Element& where);
// A call of a handler that has been read, by the operation's name, whether or not it is defined.
struct NamedCall {
  std::string operation;
  OperationCall call;
};
// Nothing for a malformed text.
std::vector<NamedCall> ReadCalls(std::string_view text, const std::string& sender);

}  // namespace engine
