// The miracle magnifier. Taken from the bar it becomes a loupe that follows the pointer; through its lens the
// flower hidden in the entry hall, the summer castle or the shore shows, and a press over it takes the
// flower.
//
// A room that hides a flower only names it: its layout holds the hidden flower
// "anm_<room>_wonderfulflower<i>" (cropped, so that only the lens shows it) and the flower's picture
// "spr_<room>_wonderfulflower<i>", and the room declares the get step "get_wonderfulflower<i>", pressed by
// nothing (`on_press = false`), which the loupe starts. The loupe marks "use_miraclemagnifier<i>" done, and
// puts the magnifier away after the third flower.
#pragma once

#include <array>
#include <string>

#include "game/kernel/module.h"
#include "game/story/stagecraft.h"

namespace game::levelext {

struct HiddenFlower {
  int number;        // i
  std::string room;  // "shore4"

  std::string Hidden() const { return Format("anm_{}_wonderfulflower{}", room, number); }
  std::string Picture() const { return Format("spr_{}_wonderfulflower{}", room, number); }
  std::string Taken() const { return Format("get_wonderfulflower{}", number); }
  std::string Item() const { return Format("inv_wonderfulflower{}", number); }
  std::string Found() const { return Format("use_miraclemagnifier{}", number); }
};

inline const std::array<HiddenFlower, 3> HIDDEN_FLOWERS{
    {{1, "entryhall"}, {2, "summercastle4"}, {3, "shore4"}}};

inline constexpr double LOUPE_STEP = 0.01;   // seconds between two moves after the pointer
inline constexpr double BAR_TOP = 590;       // below it the pointer is over the inventory bar
inline constexpr double LOUPE_WINDOW = 156;  // the square about the lens in which a flower shows: the glass's

class Loupe : public Module, Stagecraft {
 public:
  explicit Loupe(Level& level) : Module(level), Stagecraft(level) {}

  // Once the composite items' layout is loaded.
  void Init();

  void GetLoupe();
  void ClickLoupe();

 private:
  void DragLoupe();
  // Brings the loupe to the pointer, and the lens's view of the flowers with it; true over the bar.
  bool Follow() const;
  // At once and without a press: the loupe's room has gone.
  void PutAway();
  // The flower lies under the lens, in the room that is shown.
  bool Reveals(const HiddenFlower& flower) const;
  void ShowInBar(bool on) const;

  std::string room_;       // where the loupe was taken out
  bool over_bar_ = false;  // the pointer was over the bar at the last move
  bool seen_ = false;      // the loupe has been out over the room since it was taken
};

}  // namespace game::levelext
