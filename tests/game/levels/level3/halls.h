// The halls under the temple as their tests see them: the four rooms, and blanks for the scenes and
// puzzles that they lead into.
#pragma once

#include <string>

#include "game/levels/level3/chapter3.h"
#include "support/player.h"

namespace play::level3 {

const game::Catalogue& Halls();

// Both editions, each in one width: the collector's edition wide, watching its scenes, the standard one
// narrow, skipping them.
struct Way {
  bool collectors;
  int width;
  std::string Name() const { return collectors ? "wide" : "narrow"; }
};
inline constexpr bool COLLECTORS = true;
extern const Way WAYS[2];

// A player in one of the halls, from a game saved with these steps done. The scenes are watched in the
// collector's edition and skipped in the standard one.
class HallPlayer : public Player {
 public:
  HallPlayer(const std::string& word, const Names& done, const Way& way);

  // A picture of the room, or of one of its zones, named after the room, the moment and the width.
  void LookAt(const std::string& moment, const std::string& zone = {});

  // An object of the running level's scene, as it stands.
  engine::Object Scene(const std::string& name);
  // The remark showing, or "".
  std::string Shown();
  // Presses the object and gives the remark that it brings up.
  std::string RemarkOn(const std::string& object);
  // Brings what the chapter's other rooms, scenes and composite items would have handed over.
  void Hold(const Names& items);
  // The zone has lost its last item: in the collector's edition it waits for its coin, and then it closes
  // and loses its gate.
  void EmptiesWithItsCoin(const std::string& zone, const std::string& coin);
  // Drops an item of the bar on a place, as a step does, whether it takes it or not.
  void Use(const std::string& item, const std::string& place);

 private:
  std::string word_;
  Way way_;
};

}  // namespace play::level3
