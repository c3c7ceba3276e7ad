// A scene with its pointer and flights, on a host that needs no files.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/draw_list.h"
#include "engine/flights.h"
#include "engine/particle_effect.h"
#include "engine/pointer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_host.h"

namespace engine {

inline void PrintTo(Vec2 v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }

// The casts let a test pass plain integers, which the braces of Vec2 would otherwise refuse as
// narrowing.
MATCHER_P2(IsAt, x, y, "") {
  return (arg - Vec2{static_cast<double>(x), static_cast<double>(y)}).Length() < 1e-6;
}

// Every picture is 100 by 50, and every byte of a text 10 by 20.
struct FakeSceneHost : SceneHost {
  Vec2 PictureSize(const std::string&) override { return {100, 50}; }
  void ExpectPicture(const std::string& res) override { expected.push_back(res); }
  void ExpectEffect(const std::string& res) override { expected.push_back(res); }
  const ParticleEffect* FindEffect(const std::string& res) override {
    return res == "sparks" ? &sparks : nullptr;
  }
  // The text stands for its own translation, with the first parameter appended and the others
  // ignored, as one white span.
  StyledText ResolveText(const Lettering& text) override {
    return {{{text.text + text.params[0], WHITE}}, text.style};
  }
  Vec2 MeasureText(const StyledText& text) override {
    ++measurements;
    // Bytes, not letters, are counted, so "ë" is 20 wide. Only the first span is measured, and
    // there must be one.
    return {10.0 * text.spans[0].text.size(), 20};
  }
  void MissingSequence(std::string_view, std::string_view sequence) override {
    misses.emplace_back(sequence);
  }
  void ShowSubtitle(const std::string& text_id) override { subtitles.push_back(text_id); }
  Random& EffectRandom() override { return random; }

  ParticleEffect sparks{{{.picture = "spark", .rate = 20, .burst = 5}}};
  Random random{1};
  int measurements = 0;
  std::vector<std::string> misses;
  std::vector<std::string> subtitles;
  std::vector<std::string> expected;  // pictures and effects, as they were set
};

class SceneFixture : public testing::Test {
 protected:
  using Names = std::vector<std::string>;
  static constexpr double STEP = 1.0 / 60;

  Object Group(std::string name, std::string_view parent = LEVEL_ROOT) {
    return scene.Create(Kind::GROUP, std::move(name), parent);
  }
  // 40 by 40, with input, and its name as its picture.
  Object Tile(const std::string& name, Vec2 pos = {}, std::string_view parent = LEVEL_ROOT) {
    return scene.Create(Kind::SPRITE, name, parent)
        .SetRes(name)
        .SetSize(Vec2{40, 40})
        .SetPos(pos)
        .SetInput(true);
  }

  // The callback keeps its own copy of the words but points to the fixture, so it must not be
  // called after the test has ended.
  Callback Note(std::string what) {
    return [this, what] { notes_.push_back(what); };
  }
  Names TakeNotes() { return std::exchange(notes_, {}); }

  // The pointer comes last, so that what it hovers is judged by where the scene and the flights
  // have just put things.
  void Tick() {
    scene.Advance(STEP);
    flights.Advance(STEP);
    pointer.Update();
  }
  void Wait(double seconds) {
    // Rounded to whole ticks, since the quotient may fall just short of a whole number: 0.1
    // seconds are 6 ticks and 0.6 are 36. Less than half a step runs none.
    for (long i = std::lround(seconds / STEP); i > 0; --i) Tick();
  }
  std::vector<DrawItem> Drawn() {
    DrawList list;
    scene.Draw(list);
    return list.items;
  }

  // The order matters: each of the later three is built on members declared above it, and they are
  // destroyed in reverse.
  FakeSceneHost host;
  Scene scene{host};
  Flights flights{scene};
  Pointer pointer{scene, flights};

 private:
  Names notes_;
};

}  // namespace engine
