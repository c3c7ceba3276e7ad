// The map: a screen for each chapter, a marker on each room, and travel between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/frame/widget.h"
#include "game/interface/map_rooms.h"
#include "game/services/season.h"

namespace game {

class Map : public Widget {
 public:
  explicit Map(Level& level) : Widget(level, "int_map") {}

  void Init() override;
  void WideScreenUpdate() override;
  void Dismiss() override { Hide(); }

  void Show();
  void Hide();
  void Close() { Hide(); }
  bool IsInMap() const { return open_; }
  // Runs `then` once the map has closed, at once if it is not open: what it would cover waits for it.
  void AfterClosing(Callback then);

  // A name is a room's key, "grove". One that the table lacks is passed over.
  void VisitMapRoom(std::string_view name);
  void LockMapRoom(std::string_view name, bool lock);
  void ActiveTaskRoom(std::string_view name, bool active);
  void ActiveCollectRoom(std::string_view name, bool active);
  void UpdateMapTime(Season time);  // of the player's screen
  void UpdateMapBack(Season time);

 private:
  MapRoom* FindRoom(std::string_view key);
  Object Part(std::string_view prefix, const MapRoom& room, std::string_view suffix = {}) const;
  Object Screen(int number) const;
  Object Light(const MapRoom& room) const;

  void BindButtons();
  void BindMarkers();
  void HideEnd();
  void SetCurrentScreen(int number);
  bool HoldsRoomOfLevel(int number) const;
  void AnmRouteRoom();
  void MarkPlayer(const MapRoom* room);
  void Highlight(const MapRoom& room, bool here);
  void CheckMapRoom(const MapRoom& room);

  void MarkerMEnter(const MapRoom& room);
  void MarkerMLeave(const MapRoom& room);
  void MarkerMDown(const MapRoom& room);
  void ArrowMDown(int step);
  void ButtonDown(const std::string& bonus_room);

  std::vector<MapRoom> rooms_ = MapRoomTable();
  const MapRoom* pos_player_ = nullptr;
  const MapRoom* marked_ = nullptr;  // shown as the player's at the last opening
  int current_screen_ = 1;
  bool open_ = false;
  std::vector<Callback> after_closing_;
};

}  // namespace game
