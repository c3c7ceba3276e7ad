/*
 * Writes a nested value depth first: a line for each field, then the lines of what that field
 * holds, one indent deeper.
 */
#include "game/kernel/table_text.h"

#include "engine/format.h"

namespace game {
namespace {

using engine::Format;
using engine::Value;

bool HasFields(const Value& value) { return value.IsTable() || value.IsList(); }

std::string Describe(const Value& value) {
  if (const auto text = value.Text()) return Format("'{}'", *text);
  return HasFields(value) ? "table" : value.ToJson();
}

}  // namespace

std::string TableToString(const Value& table, int depth, std::string_view line_end, std::string_view indent) {
  if (!HasFields(table)) return "";
  // Only the outermost call begins with a line end; a nested one follows a line that has just been
  // ended.
  std::string text(depth == 0 ? line_end : "");
  const auto write = [&](const auto& key, const Value& value) {
    for (int i = 0; i < depth; ++i) text += indent;
    text += Format("{} = {}{}", key, Describe(value), line_end);
    // A plain value adds nothing here, so it needs no test. A field a that holds a list with the
    // text x gives "a = table", then "1 = 'x'" indented below it.
    text += TableToString(value, depth + 1, line_end, indent);
  };
  for (const auto& [key, value] : table.Fields()) write(key, value);
  for (int key = 1; const Value& item : table.Items()) write(key++, item);
  return text;
}

}  // namespace game
