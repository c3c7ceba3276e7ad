// Every way out of a room shows itself in every state of the room that the story passes through: an arrow is
// drawn at it, and the pointer turns into an arrow over it. A way that is not there yet is not there at all:
// it takes no press, and no arrow promises it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "desktop/drawing/viewport.h"
#include "engine/cursors.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char LOUPE[] = "assets/cursors/cursor_loupe";
constexpr const char* ARROW_CURSORS[] = {"assets/cursors/cursor_up", "assets/cursors/cursor_down",
                                         "assets/cursors/cursor_left", "assets/cursors/cursor_right"};
constexpr double SEEN = 0.3;      // the least alpha of an arrow that a player notices
constexpr Vec2 AWAY{-100, -100};  // off the field

// The pointer over the exit, as it comes there from elsewhere.
std::string PointerOver(Player& player, const std::string& exit) {
  player.Drive().Move(AWAY);
  player.Wait(engine::Engine::STEP);
  player.Drive().Move(*player.Drive().Point(exit));
  player.Wait(engine::Engine::STEP);
  const auto* cursor = player.Drive().GetEngine().cursors.Current();
  return cursor ? cursor->picture : "";
}

// An arrow drawn at the exit, in sight on the screen; its glow, which only a hover brings up, is not one.
bool ArrowShown(Player& player, const std::string& object) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  const std::string& picture = scene[object]->res;
  if (picture.find("arrow") != std::string::npos && picture.find("glow") == std::string::npos &&
      player.Sees(object) && player.ShownAlpha(object) >= SEEN) {
    const engine::Rect field = desktop::VisibleField(player.Drive().GetEngine().Width());
    const auto bounds = scene[object].ScreenBounds();
    if (bounds && bounds->x < field.x + field.w && field.x < bounds->x + bounds->w) return true;
  }
  return std::ranges::any_of(scene[object].Children(),
                             [&](const std::string& child) { return ArrowShown(player, child); });
}

// Looks at each exit of the room on the screen, once it is at rest with no close-up over it.
class ExitsWatch {
 public:
  explicit ExitsWatch(Player& player) : player_(player) {}

  void Look() {
    if (!player_.Zones().empty() || player_.Sees("obj_int_deploy_inv") || player_.Locked()) return;
    const std::string room = player_.Room();
    for (const std::string& exit : player_.Find(room, engine::Format("grm_{}_", game::GetObjectName(room)))) {
      const bool open = player_.CanPress(exit);
      const bool shut = !player_.Drive().GetEngine().scene[exit]->input;  // not merely covered for a while
      const bool arrow = ArrowShown(player_, exit);
      if (open && !arrow) {
        // A gate with a loupe leads closer to something, such as the hall's book, and not out of the room.
        const std::string pointer = PointerOver(player_, exit);
        if (pointer != LOUPE && std::ranges::count(ARROW_CURSORS, pointer) == 0)
          Report(exit, "it takes a press, and no arrow shows it");
      }
      if (shut && arrow) Report(exit, "its arrow shows, and it takes no press");
      ++looked_;
    }
  }

  int Looked() const { return looked_; }

 private:
  void Report(const std::string& exit, const std::string& fault) {
    const std::string step = NextStep(player_);
    if (!reported_.insert(exit + fault).second) return;
    player_.Look("exit-" + exit);
    ADD_FAILURE() << exit << " in " << player_.Room() << " before " << step << ": " << fault;
  }

  Player& player_;
  std::set<std::string> reported_;
  int looked_ = 0;
};

class Exits : public testing::TestWithParam<ChapterInWidth> {};

TEST_P(Exits, ShowTheirArrowsInEveryStateOfTheirRooms) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  ExitsWatch exits(player);
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    exits.Look();
    Approach(player, step);
    player.Settle();
    exits.Look();
    DoStep(player, step);
  }
  EXPECT_GT(exits.Looked(), 50);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, Exits, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
