// The facades that reach the story panels, the map, the diary, the guide and the achievement banner.
#include <utility>

#include "game/interface/banner.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_character.h"
#include "game/interface/int_dialog_hint.h"
#include "game/interface/int_dialog_ho.h"
#include "game/interface/int_dialog_task.h"
#include "game/interface/int_dialog_video.h"
#include "game/interface/int_diary.h"
#include "game/interface/int_map.h"
#include "game/interface/int_strategy_guide.h"
#include "game/kernel/object_names.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/dialogue.h"
#include "game/services/audio.h"

namespace game {

void Interface::DialogHoShow() {
  if (auto* dialog = Find<DialogHo>())
    dialog->Show(Format("spr_{}_win", GetObjectName(level.room_switcher.GetCurrent())));
}

bool Interface::DialogHoPress() {
  auto* dialog = Find<DialogHo>();
  if (!dialog || !dialog->IsShown()) return false;
  dialog->Press();
  return true;
}

void Interface::DialogVideoShow(const std::string& object, bool block_input, Callback skip_func,
                                double skip_time, int frame_count) {
  WidgetSetInput(WidgetId::INVENTORY, false);
  if (auto* dialog = Find<DialogVideo>()) {
    dialog->Show(object, block_input, std::move(skip_func), skip_time, frame_count);
  }
}

void Interface::DialogVideoHide() {
  WidgetSetInput(WidgetId::INVENTORY, true);
  if (auto* dialog = Find<DialogVideo>()) dialog->Hide();
}

void Interface::DialogVideoSkip() {
  if (auto* dialog = Find<DialogVideo>()) dialog->SkipClick();
}

bool Interface::DialogVideoActive() const {
  const auto* dialog = Find<DialogVideo>();
  return dialog && dialog->GetDialogVideoActive();
}

void Interface::DialogVideoSubtitleShow(const std::string& text) {
  if (auto* dialog = Find<DialogVideo>()) dialog->ShowSubtitle(text);
}

void Interface::DialogVideoSubtitleHide() {
  if (auto* dialog = Find<DialogVideo>()) dialog->HideSubtitle();
}

void Interface::DialogCharacterShow(const std::string& object) {
  level.dialogue.DialogCharacterShow(object);
  WidgetSetInput(WidgetId::INVENTORY, false);
}

void Interface::DialogCharacterHide() {
  if (auto* box = Find<DialogCharacter>()) box->Hide();
  WidgetSetInput(WidgetId::INVENTORY, true);
}

void Interface::DialogCharacterSkip() {
  if (auto* dialog = Find<DialogCharacter>()) dialog->SkipClick();
}

void Interface::DialogHintShow(const std::string& room) {
  if (auto* dialog = Find<DialogHint>()) dialog->Show(room);
}

void Interface::DialogHintHide() {
  if (auto* dialog = Find<DialogHint>()) dialog->Hide();
}

void Interface::DialogTaskShow(const std::string& task, TaskState state, Callback func_end) {
  auto* dialog = Find<DialogTask>();
  if (!dialog) return;
  if (dialog->Showing()) return dialog->Hide();
  // Shown under an open map, it could be neither read nor dismissed.
  if (auto* map = Find<Map>(); map && map->IsInMap()) {
    return map->AfterClosing([this, task, state, func_end] { DialogTaskShow(task, state, func_end); });
  }
  level.audio.PlaySfx("aud_current_task");
  dialog->Show(task, state, std::move(func_end));
}

void Interface::DialogTaskHide() {
  if (auto* dialog = Find<DialogTask>(); dialog && dialog->Showing()) dialog->Hide();
}

void Interface::StrategyGuideShow(std::optional<int> page) {
  if (auto* guide = Find<StrategyGuide>()) guide->Show(page.value_or(guide->StoredPage()));
}

void Interface::MapShow() {
  if (auto* map = Find<Map>()) map->Show();
}

void Interface::MapVisitRoom(const std::string& room) {
  if (auto* map = Find<Map>()) map->VisitMapRoom(room);
}

void Interface::MapLockRoom(const std::string& room, bool lock) {
  if (auto* map = Find<Map>()) map->LockMapRoom(room, lock);
}

void Interface::MapActiveTaskRoom(const std::string& room, bool active) {
  if (auto* map = Find<Map>()) map->ActiveTaskRoom(room, active);
}

void Interface::MapActiveCollectRoom(const std::string& room, bool active) {
  if (auto* map = Find<Map>()) map->ActiveCollectRoom(room, active);
}

void Interface::MapUpdateTime(Season season) {
  if (auto* map = Find<Map>()) map->UpdateMapTime(season);
}

void Interface::MapUpdateBack(Season season) {
  if (auto* map = Find<Map>()) map->UpdateMapBack(season);
}

void Interface::DiaryShow() {
  if (auto* diary = Find<Diary>()) diary->Showing() ? diary->Hide() : diary->Show();
}

void Interface::DiaryHide() {
  if (auto* diary = Find<Diary>(); diary && diary->Showing()) diary->Hide();
}

void Interface::ShowAchievements(const std::string& name) {
  if (auto* banner = Find<AchievementBanner>()) banner->Show(name);
}

void Interface::CoinBannerShow() {
  if (auto* banner = Find<CoinBanner>()) banner->Show();
}

void Interface::CoinBannerHide() {
  if (auto* banner = Find<CoinBanner>()) banner->Hide();
}

void Interface::CollectibleBannerShow(const std::string& key) {
  if (auto* banner = Find<CollectibleBanner>()) banner->Show(key);
}

void Interface::CollectibleBannerHide() {
  if (auto* banner = Find<CollectibleBanner>()) banner->Hide();
}

void Interface::MorphBannerShow(int caught) {
  if (auto* banner = Find<MorphBanner>()) banner->Show(caught);
}

}  // namespace game
