// Reading and setting an object's properties and input handlers.
#include <algorithm>

#include "engine/scene.h"
#include "engine/scene/finite.h"
#include "engine/scene/tree.h"

namespace engine {
namespace {

// Each listed property is checked alone, so one bad number costs only its own property and the
// rest of the snapshot still applies.
template <typename... Values>
void KeepFinite(Properties& next, const Properties& old, Values Properties::*... properties) {
  ((IsFinite(next.*properties) ? void() : void(next.*properties = old.*properties)), ...);
}

// One bad corner drops its whole polygon, since leaving out the corner would change the outline.
// The other polygons stay.
void DropBrokenPolygons(std::vector<Polygon>& shape) {
  std::erase_if(shape, [](const Polygon& polygon) {
    return !std::ranges::all_of(polygon, [](Vec2 corner) { return IsFinite(corner); });
  });
}

void ChangeText(SceneNode& node, std::string text, bool raw) {
  // Setting the same text again keeps the resolved text and its measured size, which
  // `ForgetContent` would throw away.
  if (node.props.lettering->text == text && node.props.lettering->raw == raw) return;
  Lettering& lettering = node.props.lettering.Edit();
  lettering.text = std::move(text);
  lettering.raw = raw;
  node.ForgetContent();
}

}  // namespace

template <typename Value>
const Object& Object::Set(Value Properties::*property, Value value) const {
  // The check is compiled in only for types that `IsFinite` accepts. Strings, shapes and blend
  // modes go through without it. An empty optional counts as finite, so a size or crop can be
  // taken away again.
  if constexpr (requires { IsFinite(value); }) {
    if (!IsFinite(value)) return *this;
  }
  return Edit([&](SceneNode& node) { node.props.*property = std::move(value); });
}

// A missing object reads as invisible and inactive, with defaults for the rest, so callers need no
// null check. For one that exists, the pointer leads into the node and must not be kept beyond it.
const Properties* Object::operator->() const {
  static const Properties MISSING{.visible = false, .active = false};
  const SceneNode* node = Find();
  return node ? &node->props : &MISSING;
}

std::optional<Properties> Object::Snapshot() const {
  const SceneNode* node = Find();
  return node ? std::optional(node->props) : std::nullopt;
}

Vec2 Object::DrawnSize() const {
  const SceneNode* node = Find();
  return node ? node->DrawnSize() : Vec2{};
}

std::string Object::ShownText() const {
  std::string shown;
  if (const SceneNode* node = Find(); node && node->IsText()) {
    for (const StyledText::Span& span : node->Text().spans) shown += span.text;
  }
  return shown;
}

// Puts a whole snapshot back. A number that is not finite keeps the object's present value, and an
// empty sequence name keeps the present sequence.
const Object& Object::Restore(const Properties& snapshot) const {
  return Edit([&](SceneNode& node) {
    using P = Properties;
    Properties next = snapshot;
    KeepFinite(next, node.props, &P::pos, &P::depth, &P::scale, &P::angle, &P::alpha, &P::tint, &P::size,
               &P::draw_offset, &P::crop, &P::input_rect, &P::time, &P::corner);
    DropBrokenPolygons(next.shape);
    if (next.sequence.empty()) next.sequence = node.props.sequence;
    // Must be worked out before the properties are overwritten, or it would compare the snapshot
    // with itself.
    const bool same_frame = next.sequence == node.props.sequence && next.frame == node.props.frame;

    // Comes before the assignment because `SetRes` returns early if the name is unchanged. The
    // other way round, the old particles would stay and the host would not be told to expect the
    // new picture or effect.
    node.SetRes(next.res);
    // Copied rather than moved, as the sequence and frame are still needed below.
    node.props = next;
    node.ForgetContent();
    if (same_frame) return;
    node.sequences.Select(node, next.sequence);
    node.sequences.Seek(Tree(), node, next.frame);
  });
}

const Object& Object::SetVisible(bool on) const { return Set(&Properties::visible, on); }
const Object& Object::SetInput(bool on) const { return Set(&Properties::input, on); }
const Object& Object::SetActive(bool on) const { return Set(&Properties::active, on); }
const Object& Object::SetEnabled(bool on) const { return SetVisible(on).SetInput(on).SetActive(on); }
const Object& Object::SetPos(Vec2 pos) const { return Set(&Properties::pos, pos); }
// Position is checked as a pair, so an x of NaN changes nothing. The y read here is the object's
// own, without its pose.
const Object& Object::SetX(double x) const { return SetPos({x, (*this)->pos.y}); }
const Object& Object::SetY(double y) const { return SetPos({(*this)->pos.x, y}); }
const Object& Object::SetDepth(double depth) const { return Set(&Properties::depth, depth); }
const Object& Object::SetScale(double scale) const { return SetScale({scale, scale}); }
const Object& Object::SetScale(Vec2 scale) const { return Set(&Properties::scale, scale); }
const Object& Object::SetAngle(double angle) const { return Set(&Properties::angle, angle); }
const Object& Object::SetAlpha(double alpha) const { return Set(&Properties::alpha, alpha); }
const Object& Object::SetTint(Color tint) const { return Set(&Properties::tint, tint); }
const Object& Object::SetSize(std::optional<Vec2> size) const { return Set(&Properties::size, size); }
const Object& Object::SetDrawOffset(Vec2 offset) const { return Set(&Properties::draw_offset, offset); }
const Object& Object::SetCrop(std::optional<Rect> crop) const { return Set(&Properties::crop, crop); }
const Object& Object::SetBlend(Blend blend) const { return Set(&Properties::blend, blend); }
const Object& Object::SetCached(bool on) const { return Set(&Properties::cached, on); }
const Object& Object::SetInputRect(std::optional<Rect> rect) const {
  return Set(&Properties::input_rect, rect);
}
const Object& Object::SetDraggable(bool on) const { return Set(&Properties::draggable, on); }
const Object& Object::SetStaysDropped(bool on) const { return Set(&Properties::stays_dropped, on); }
const Object& Object::SetMask(std::string object) const { return Set(&Properties::mask, std::move(object)); }
const Object& Object::SetPlaying(bool on) const { return Set(&Properties::playing, on); }
// A time of -2 becomes 0. NaN passes through `std::max` as its first argument and is then refused
// by `Set`.
const Object& Object::SetTime(double seconds) const { return Set(&Properties::time, std::max(seconds, 0.0)); }

const Object& Object::SetShape(std::vector<Polygon> shape) const {
  // `Set` cannot check a shape, so it is done here.
  DropBrokenPolygons(shape);
  return Set(&Properties::shape, std::move(shape));
}

const Object& Object::SetRes(std::string res) const {
  return Edit([&](SceneNode& node) { node.SetRes(res); });
}

const Object& Object::SetText(std::string text_id) const {
  return Edit([&](SceneNode& node) { ChangeText(node, std::move(text_id), false); });
}

const Object& Object::SetRawText(std::string text) const {
  return Edit([&](SceneNode& node) { ChangeText(node, std::move(text), true); });
}

const Object& Object::SetParam(int index, std::string value) const {
  return Edit([&](SceneNode& node) {
    const auto& params = node.props.lettering->params;
    // Parameters can only be replaced here, not added: with two of them, index 2 does nothing.
    if (index < 0 || index >= std::ssize(params) || params[index] == value) return;
    node.props.lettering.Edit().params[index] = std::move(value);
    node.ForgetContent();
  });
}

const Object& Object::SetStyle(const TextStyle& style) const {
  return Edit([&](SceneNode& node) {
    // One check serves for all three numbers, since an infinity or NaN in any of them makes the
    // sum infinite or NaN.
    if (style == node.props.lettering->style || !IsFinite(style.size + style.outline + style.wrap)) return;
    node.props.lettering.Edit().style = style;
    node.ForgetContent();
  });
}

const Object& Object::On(Event event, Handler handler) const {
  // After the swap the old handler sits in the parameter, so whatever it captured is destroyed
  // only once the edit is over.
  return Edit([&](SceneNode& node) { std::swap(node.handlers[event], handler); });
}

// Returns a copy, so a handler may replace itself or delete its object while it runs. With none
// set, the result is an empty handler.
Handler Object::GetHandler(Event event) const {
  const SceneNode* node = Find();
  return node && node->handlers.contains(event) ? node->handlers.at(event) : Handler{};
}

}  // namespace engine
