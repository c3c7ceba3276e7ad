#include "engine/scene/node.h"

#include <algorithm>
#include <tuple>

#include "engine/scene_host.h"

namespace engine {
namespace {

// How much of a text lies before its origin.
double ShareBefore(Align align) { return align == Align::START ? 0 : align == Align::CENTER ? 0.5 : 1; }

}  // namespace

SceneNode::SceneNode(SceneHost& host, Kind kind, std::string name)
    : kind(kind), name(std::move(name)), host_(&host) {
  props.input = kind == Kind::GROUP;
  if (kind == Kind::EDIT) props.lettering.Edit().raw = true;
}

bool SceneNode::IsWithin(const SceneNode& ancestor) const {
  const SceneNode* node = this;
  while (node && node != &ancestor) node = node->parent;
  return node != nullptr;
}

const std::vector<SceneNode*>& SceneNode::Stacked() {
  const auto behind = [](const SceneNode* a, const SceneNode* b) {
    return std::tie(a->props.depth, a->attached) < std::tie(b->props.depth, b->attached);
  };
  if (!std::ranges::is_sorted(stacked_, behind)) std::ranges::sort(stacked_, behind);
  return stacked_;
}

// An object that is not settled has no settled ancestor below the nearest inactive one, which holds the tick
// back anyway until it is made active and stirred itself. So the climb ends at the first one found.
void SceneNode::Stir() {
  settled = false;
  for (SceneNode* above = parent; above && above->settled; above = above->parent) above->settled = false;
}

Transform SceneNode::ToScreen() const { return parent ? parent->ToScreen() * ToParent() : ToParent(); }

Vec2 SceneNode::DrawnSize() const {
  if (props.size && !IsText()) return *props.size;
  if (!content_size_) {
    content_size_ = IsText()       ? host_->MeasureText(Text())
                    : HasPicture() ? host_->PictureSize(props.res)
                                   : Vec2{};
  }
  return *content_size_;
}

Rect SceneNode::BoxOf(Vec2 size) const {
  const Vec2 before =
      IsText() ? Vec2{ShareBefore(props.lettering->style.align), ShareBefore(props.lettering->style.valign)}
               : Vec2{0.5, 0.5};
  return {props.draw_offset.x - size.x * before.x, props.draw_offset.y - size.y * before.y, size.x, size.y};
}

Rect SceneNode::Box() const { return BoxOf(DrawnSize()); }

// An edit with a size takes presses all over it, however little has been typed.
Rect SceneNode::InputBox() const {
  if (props.input_rect) return *props.input_rect;
  return props.size ? BoxOf(*props.size) : Box();
}

Area SceneNode::InputArea() const {
  return props.input_rect || props.shape.empty() ? AreaOf(InputBox()) : props.shape;
}

bool SceneNode::InputAreaContains(Vec2 point) const {
  return props.input_rect || props.shape.empty() ? InputBox().Contains(point)
                                                 : AreaContains(props.shape, point);
}

const StyledText& SceneNode::Text() const {
  if (!text_) text_ = std::make_unique<StyledText>(host_->ResolveText(*props.lettering));
  return *text_;
}

void SceneNode::SetRes(const std::string& res) {
  if (res == props.res) return;
  props.res = res;
  particles = {};
  ForgetContent();
  if (HasPicture()) host_->ExpectPicture(res);
  if (kind == Kind::PARTICLES && !res.empty()) host_->ExpectEffect(res);
}

void SceneNode::ForgetContent() {
  content_size_.reset();
  text_.reset();
}

}  // namespace engine
