// One frame, flattened for drawing: what the scene hands to a renderer, back to front.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/properties.h"

namespace engine {

// A text ready to be set: plain UTF-8 in runs of one colour each. It holds no markup.
struct StyledText {
  struct Span {
    std::string text;
    Color color;
    friend bool operator==(const Span&, const Span&) = default;
  };

  std::vector<Span> spans;
  TextStyle style;

  friend bool operator==(const StyledText&, const StyledText&) = default;
};

struct DrawItem {
  Transform transform;  // from the object's space to the field
  Rect box;             // what the picture or text fills, in the object's space
  double alpha = 1;
  Color tint;
  Blend blend = Blend::NORMAL;
  std::optional<Rect> clip;  // in the field: the bounds of all crops over the object

  std::string picture;  // a resource path, or empty for a text
  Vec2 corner;          // not zero: nine slices, whose corner cells keep this size
  StyledText text;

  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// Two equal lists give the same screen, so a renderer need only redraw where they differ.
struct DrawList {
  std::vector<DrawItem> items;
  // The next frame's list begins: it keeps this one's items, whose texts and paths the items it adds take
  // over, so that a frame much like the last one allocates nothing.
  void Restart() {
    spare.swap(items);
    items.clear();
    reused = 0;
    covered = false;
  }
  // An item at the end, equal to `look`.
  DrawItem& Add(const DrawItem& look) {
    if (reused == spare.size()) return items.emplace_back(look);
    DrawItem& item = items.emplace_back(std::move(spare[reused++]));
    item = look;
    return item;
  }
  // A picture covers the screen, and what lies under it is left out.
  bool covered = false;
  // When `named` is set, the scene also gives the name of the object that drew each item, one for one.
  bool named = false;
  std::vector<std::string> names;
  // Of the last frame, which Add takes over: the first `reused` are taken.
  std::vector<DrawItem> spare;
  std::size_t reused = 0;
};

}  // namespace engine
