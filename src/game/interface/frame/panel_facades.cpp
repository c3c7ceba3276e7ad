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
#include "game/services/audio.h"

namespace game {

void Interface::DialogHoShow() {
  // The picture is found by name: if the current room's object name is "tentroom", the dialog gets
  // "spr_tentroom_win". A room that opens this panel therefore needs a sprite named in that way.
  if (auto* dialog = Find<DialogHo>())
    dialog->Show(Format("spr_{}_win", GetObjectName(level.room_switcher.GetCurrent())));
}

bool Interface::DialogHoPress() {
  auto* dialog = Find<DialogHo>();
  // False tells the caller that the panel did not use the press, either because the level has none
  // or because it is not shown.
  if (!dialog || !dialog->IsShown()) return false;
  dialog->Press();
  return true;
}

void Interface::DialogVideoShow(const std::string& object, bool block_input, Callback skip_func,
                                double skip_time, int frame_count) {
  // Done before the film widget is looked up, so the inventory loses its input even in a level
  // without one. A call of DialogVideoHide has to follow to give it back.
  SetWidgetInput(WidgetId::INVENTORY, false);
  if (auto* dialog = Find<DialogVideo>()) {
    dialog->Show(object, block_input, std::move(skip_func), skip_time, frame_count);
  }
}

void Interface::DialogVideoHide() {
  // Turns the input on whatever it was before the film; no earlier state is remembered.
  SetWidgetInput(WidgetId::INVENTORY, true);
  if (auto* dialog = Find<DialogVideo>()) dialog->Hide();
}

void Interface::DialogVideoSkip() {
  if (auto* dialog = Find<DialogVideo>()) dialog->SkipClick();
}

bool Interface::DialogVideoActive() const {
  const auto* dialog = Find<DialogVideo>();
  return dialog && dialog->GetDialogVideoActive();
}

void Interface::AfterDialogVideo(Callback then) {
  if (auto* dialog = Find<DialogVideo>()) return dialog->AfterFilm(std::move(then));
  // Without a film widget there is nothing to wait for, so `then` runs at once. It is still whole
  // here, because the move above happens only on the branch that returns.
  engine::Run(then);
}

void Interface::DialogVideoSubtitleShow(const std::string& text) {
  if (auto* dialog = Find<DialogVideo>()) dialog->ShowSubtitle(text);
}

void Interface::DialogVideoSubtitleHide() {
  if (auto* dialog = Find<DialogVideo>()) dialog->HideSubtitle();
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
  // Works as a toggle: a call while the dialog is showing only hides it, and that call's task and
  // `func_end` are not passed on.
  if (dialog->Showing()) return dialog->Hide();
  // Shown under an open map, it could be neither read nor dismissed.
  if (auto* map = Find<Map>(); map && map->IsInMap()) {
    // The whole call is repeated once the map has closed, so the test for a dialog already showing
    // is made afresh at that time. The task is captured by copy, since the caller's string may be
    // gone by then.
    return map->AfterClosing([this, task, state, func_end] { DialogTaskShow(task, state, func_end); });
  }
  // Placed after the early returns, so that neither hiding the dialog nor putting it off behind
  // the map makes the sound.
  level.audio.PlaySfx("aud_current_task");
  dialog->Show(task, state, std::move(func_end));
}

void Interface::StrategyGuideShow(std::optional<int> page) {
  // An explicit page wins over the stored one. StoredPage is called in both cases, because
  // value_or evaluates its argument first.
  if (auto* guide = Find<StrategyGuide>()) guide->Show(page.value_or(guide->StoredPage()));
}

void Interface::ShowMap() {
  if (auto* map = Find<Map>()) map->Show();
}

void Interface::VisitOnMap(const std::string& room) {
  if (auto* map = Find<Map>()) map->VisitMapRoom(room);
}

void Interface::MarkOnMap(const std::string& room, MapMark mark, bool on) {
  auto* map = Find<Map>();
  if (!map) return;
  // `on` is passed through unchanged, so the same call sets a mark and clears it. The marks go to
  // separate map methods: clearing TASK makes no call for LOCKED or COIN.
  switch (mark) {
    case MapMark::LOCKED: return map->LockMapRoom(room, on);
    case MapMark::TASK: return map->ActiveTaskRoom(room, on);
    case MapMark::COIN: return map->ActiveCollectRoom(room, on);
  }
}

void Interface::SeasonOnMap(MapPart part, Season season) {
  auto* map = Find<Map>();
  // A call reaches either the screen or the hands, never both, so a season that changes both takes
  // two calls.
  if (map && part == MapPart::SCREEN) map->UpdateMapTime(season);
  if (map && part == MapPart::HANDS) map->UpdateMapBack(season);
}

void Interface::DiaryShow() {
  // Works as a toggle, so one button can both open and close the diary.
  if (auto* diary = Find<Diary>()) diary->Showing() ? diary->Hide() : diary->Show();
}

void Interface::AnnounceAchievement(const std::string& icon, const std::string& title) {
  if (auto* banner = Find<AchievementBanner>()) banner->Show(icon, title);
}

void Interface::AnnounceCollectible(const std::string& key) {
  if (auto* banner = Find<CollectibleBanner>()) banner->Show(key);
}

void Interface::AnnounceCount(BannerUse use, int count) {
  // Only the banner that matches `use` gets the count. A COLLECTIBLE passes both tests without
  // effect, as its banner is shown by key through AnnounceCollectible.
  if (auto* banner = Find<CoinBanner>(); banner && use == BannerUse::COIN) banner->Show(count);
  if (auto* banner = Find<MorphBanner>(); banner && use == BannerUse::MORPH) banner->Show(count);
}

void Interface::WithdrawBanner(BannerUse use) {
  if (auto* banner = Find<CollectibleBanner>(); banner && use == BannerUse::COLLECTIBLE) banner->Hide();
  if (auto* banner = Find<CoinBanner>(); banner && use == BannerUse::COIN) banner->Hide();
}

}  // namespace game
