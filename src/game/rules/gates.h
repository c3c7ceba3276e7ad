// Gates: the objects of a room that lead to another room, a scene, a mini-game or a zoom zone.
#pragma once

#include <string>

#include "game/kernel/module.h"
#include "game/kernel/zone_view.h"
#include "game/services/cursor.h"

namespace game {

class Gates : public Module {
 public:
  using Module::Module;

  void Init();

  // Each takes the name without its prefix.
  void GotoRm(const std::string& rm_name) { Goto("rm_" + rm_name); }
  void GotoHo(const std::string& ho_name) { Goto("ho_" + ho_name); }
  void GotoMg(const std::string& mg_name) { Goto("mg_" + mg_name); }
  void GotoZz(const std::string& zz_name, ZoneFrame frame = ZoneFrame::OVER_FRAME);

  // A gate with a picture glows itself; one without has the twin "<gate>_focus".
  void GateMouseEnter(CursorId cursor, const std::string& popup_text, const std::string& sender);
  void GateMouseLeave(const std::string& sender);

  // Shows the tooltip "pop_<popup_text>".
  void PopupShow(const std::string& popup_text);
  void PopupHide();

 private:
  void Goto(const std::string& room);
  Object GlowOf(const std::string& gate) const;
};

}  // namespace game
