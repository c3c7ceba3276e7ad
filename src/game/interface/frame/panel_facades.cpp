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

void Interface::DiaryShow() {
  if (auto* diary = Find<Diary>()) diary->Showing() ? diary->Hide() : diary->Show();
}

void Interface::DiaryHide() {
  if (auto* diary = Find<Diary>(); diary && diary->Showing()) diary->Hide();
}

void Interface::ShowAchievements(const std::string& name) {
  if (auto* banner = Find<AchievementBanner>()) banner->Show(name);
}

}  // namespace game
