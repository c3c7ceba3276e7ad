/*
 * Turns the emitter children of an effect element into a ParticleEffect. ReadEffect checks the
 * effect's own attributes, then passes each child to ReadEmitter and appends the result in
 * document order. An optional attribute that is absent leaves the default that Emitter itself
 * declares, so defaults are changed there and not here.
 */
#include "engine/content/effect_reader.h"

#include "engine/content/attributes.h"
#include "engine/content/palette.h"

namespace engine {
namespace {

Emitter ReadEmitter(const Element& element, const Palette& palette) {
  if (element.tag != "emitter") element.Fail("an effect holds only emitters");
  Attributes attributes(element);
  // The first number of the pair is the start of the range and the second its end; their order is
  // not checked here.
  const auto read_range = [&](std::string_view name, Range& range) {
    if (const auto ends = attributes.Pair(name)) range = {ends->x, ends->y};
  };
  Emitter emitter;
  // Must precede the next line, which dereferences the optional path without a check.
  attributes.Required("picture");
  emitter.picture = *attributes.Path("picture");
  emitter.tint = palette.ReadColor(attributes, "tint").value_or(emitter.tint);
  emitter.blend = attributes.BlendMode().value_or(emitter.blend);
  emitter.rate = attributes.Number("rate").value_or(emitter.rate);
  emitter.burst = attributes.Count("burst").value_or(emitter.burst);
  emitter.prewarm = attributes.Flag("prewarm").value_or(emitter.prewarm);
  emitter.area = attributes.Pair("area").value_or(emitter.area);
  emitter.ring = attributes.Number("ring").value_or(emitter.ring);
  emitter.grow = attributes.Number("grow").value_or(emitter.grow);
  emitter.alpha = attributes.Number("alpha").value_or(emitter.alpha);
  emitter.swirl = attributes.Number("swirl").value_or(emitter.swirl);
  emitter.gravity = attributes.Pair("gravity").value_or(emitter.gravity);
  read_range("life", emitter.life);
  read_range("size", emitter.size);
  read_range("direction", emitter.direction);
  read_range("speed", emitter.speed);
  read_range("spin", emitter.spin);
  // Has to follow all the reads above, since an attribute not yet asked for counts as unknown.
  attributes.RejectUnread();
  return emitter;
}

}  // namespace

ParticleEffect ReadEffect(const Element& effect, const Palette& palette) {
  Attributes attributes(effect);
  // The name is demanded but does not go into the result.
  attributes.Required("name");
  attributes.RejectUnread();
  ParticleEffect read;
  for (const Element& child : effect.children) read.emitters.push_back(ReadEmitter(child, palette));
  return read;
}

}  // namespace engine
