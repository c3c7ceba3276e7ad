// Close-ups of parts of a room, which zoom in over it and stack. A press outside the top one closes it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/kernel/module.h"
#include "game/kernel/zone_view.h"

namespace game {

// A visit: as the zoom-in starts and ends, as the zoom-out starts and ends. Any may be empty.
struct ZoneOperations {
  Callback PreOpen;
  Callback Open;
  Callback PreClose;
  Callback Close;
};

class ZoomZones : public Module {
 public:
  using Module::Module;

  static constexpr double ZOOM_TIME = 0.5;
  // The catcher under the top zone, which closes it when pressed.
  static constexpr char CATCHER[] = "subroom_input";

  void Init();
  // An empty set for the room to fill in, in place of any earlier one. It stays where it is for the level.
  ZoneOperations& Define(const std::string& zone) { return operations_[zone] = {}; }

  void GotoSubRoom(const std::string& zone, const ZoneView& view = {});
  void CloseSubRoom();
  void CloseSubRoomAll();
  // The zones still zooming out end their visits at once: the room they belong to is being left.
  void EndZoomOuts();

  // A zone counts as open from the call that opens it to the start of its zoom-out.
  bool IsInSubRoom() const { return !list_zz_.empty(); }
  std::optional<std::string> GetCurrentSubRoom() const;
  const Names& GetListSubRoom() const { return list_zz_; }  // bottom first
  // The room and the zones open in it: what the player looks at, to tell whether it has changed.
  Names View() const;
  bool IsAnim() const { return is_anim_; }

 private:
  // A zone is on screen until its zoom-out ends.
  struct Shown {
    std::string zone;
    Vec2 start;
    Vec2 end;
    bool closing = false;
  };

  void Open(const Shown& shown, const ZoneView& view);
  std::optional<Vec2> CloseButton(const std::string& zone, ZoneFrame frame) const;
  void ZoomIn(const Shown& shown);
  void ZoomedIn(const std::string& zone);
  bool CloseTop();
  void ZoomOut(const Shown& shown, bool last);
  void ZoomedOut(const std::string& zone);
  void Restack();
  void SetZooming(bool on, const std::string& zone, bool in = false);
  void Call(const std::string& zone, Callback ZoneOperations::*operation);

  Names list_zz_;
  std::vector<Shown> shown_;
  std::map<std::string, ZoneOperations> operations_;
  bool is_anim_ = false;
};

}  // namespace game
