// What a scene object is, as plain data.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/keyframes.h"

namespace engine {

enum class Kind { GROUP, SPRITE, ANIM, TEXT, EDIT, TIMER, PARTICLES, GRID, VIDEO };

enum class Blend { NORMAL, ADD };
enum class Align { START, CENTER, END };  // where the origin lies on the text: left or top is START

struct TextStyle {
  double size = 22;
  Color color;
  bool bold = false;
  bool italic = false;
  double outline = 0;
  Color outline_color = BLACK;
  double wrap = 0;  // 0: lines break only at "\n"
  Align align = Align::CENTER;
  Align valign = Align::CENTER;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A part of an object that most objects lack, held apart so that those stay small. It reads as its defaults
// until it is first written.
template <typename T>
class Sparse {
 public:
  Sparse() = default;
  Sparse(const Sparse& other) : held_(other.held_ ? std::make_unique<T>(*other.held_) : nullptr) {}
  Sparse(Sparse&&) noexcept = default;
  Sparse& operator=(const Sparse& other) {
    if (this != &other) held_ = other.held_ ? std::make_unique<T>(*other.held_) : nullptr;
    return *this;
  }
  Sparse& operator=(Sparse&&) noexcept = default;
  ~Sparse() = default;

  const T& operator*() const { return held_ ? *held_ : Defaults(); }
  const T* operator->() const { return &**this; }
  T& Edit() {
    if (!held_) held_ = std::make_unique<T>();
    return *held_;
  }

 private:
  static const T& Defaults() {
    static const T defaults;
    return defaults;
  }

  std::unique_ptr<T> held_;
};

// What a text or an edit shows.
struct Lettering {
  std::string text;  // a text id, or the text itself if the tables have no such id
  bool raw = false;  // shown as it stands: no look-up, no parameters, no tags
  std::array<std::string, 5> params;
  TextStyle style;
  int max_length = 0;  // of an edit, in letters; 0 for any
};

// One part of an object's input area, in its own space: a closed polygon.
using Polygon = std::vector<Vec2>;

struct Properties {
  // The three flags each govern the whole subtree.
  bool visible = true;
  bool input = false;  // a new group starts with it on, so that it does not block its children
  bool active = true;

  Vec2 pos;
  double depth = 0;
  Vec2 scale{1, 1};
  double angle = 0;
  double alpha = 1;
  Color tint;

  std::string res;           // resource path of the picture or particle effect
  std::optional<Vec2> size;  // the picture is stretched to it; a group or video has no other size
  Vec2 draw_offset;          // moves the own picture and its box, not the children
  std::optional<Rect> crop;
  Blend blend = Blend::NORMAL;
  bool cached = false;  // the subtree may be drawn as one picture
  // Its picture is opaque and larger than the widest screen: while it is shown whole, what lies under it is
  // not drawn, and no pictures of places just left are kept.
  bool covers = false;

  std::optional<Rect> input_rect;
  std::vector<Polygon> shape;
  bool draggable = false;
  bool stays_dropped = false;  // it does not go back after a drop

  Sparse<Lettering> lettering;  // of a text or an edit

  bool playing = false;    // timer, frame animation, video, particles
  double time = 0;         // a timer's seconds left, or a stopwatch's seconds run
  bool stopwatch = false;  // the timer counts up and never ends
  int frame = 0;
  std::string sequence;  // the frame animation's current one

  std::string mask;  // particles are born only inside this object's area
  Vec2 corner;       // a grid's corner cell
};

inline constexpr double FRAMES_PER_SECOND = 25;

// Keyframes that a sequence applies to a named object, or to a layer of its own picture.
struct Move {
  std::string object;  // empty: the pose of the animation itself, on top of its own properties
  Track track;
  Keys keys;
};

struct Subtitle {
  std::string text_id;
  double from = 0;
  double to = 0;
};

// A named stretch of a frame animation, or the whole of a video.
struct Sequence {
  std::string name;
  double length = 0;
  int frames = 0;  // spread evenly over the length
  bool loop = false;
  std::vector<Move> moves;
  std::vector<std::string> pictures;  // shown in turn, spread evenly over the frames
  std::vector<Subtitle> subtitles;
};

}  // namespace engine
