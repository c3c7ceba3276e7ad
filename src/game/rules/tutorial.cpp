/*
 * Keeps the tutorial's state in the profile table as a Record, which methods read afresh, change
 * and write back whole. TutorialShow decides whether a page may appear and notes it as the current
 * one. TutorialClick then marks that page as seen, applies the answer, hides the box and lets
 * FollowUp ask for the next page. TutorialSetParams has to come first, because TutorialShow opens
 * nothing before it.
 */
#include "game/rules/tutorial.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/tutorial_pages.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

constexpr char FIELD[] = "see_tutorial";
// Equals the highest TutorialPage number, MAP = 22. A page with a higher number would be neither
// read nor written. Slots 19 to 21 have no named page but are stored too.
constexpr int SLOT_COUNT = 22;

// How much of the tutorial the player wants, as `state.no` stores it.
enum class Wanted { NOTHING = -1, ALL = 0, ESSENTIALS = 1 };

struct Record {
  bool start = false;  // the player has pressed one of the buttons
  Wanted wanted = Wanted::ALL;
  TutorialPage currentpage = TutorialPage::WELCOME;
  std::set<TutorialPage> shown;
};

std::string PageName(TutorialPage page) { return Format("tutorial_page_{}", static_cast<int>(page)); }

// Where the table holds nothing usable, the defaults stay: all pages wanted, and WELCOME as the
// current one.
Record Read(const Value& table) {
  const Value& state = table.Get(FIELD).Get("state");
  Record record{.start = table.Get(FIELD).Get("start").IsSet(),
                .wanted = Wanted{state.Get("no").Int(-1, 1).value_or(0)}};
  for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
    const TutorialPage page{slot};
    if (state.Get("currentpage").Text() == PageName(page)) record.currentpage = page;
    // Write stores 0 for a page not yet seen, so this relies on IsSet taking 0 as not set.
    if (state.Get("pages").Get(PageName(page)).Get("shown").IsSet()) record.shown.insert(page);
  }
  return record;
}

// Answering NO on HO_GATE, page 7, stores done 1, start 1, no 1 and currentpage "tutorial_page_7",
// with that page's shown at 1.
void Write(Value& table, const Record& record) {
  Value& stored = table[FIELD];
  stored["done"] = int{record.wanted != Wanted::ALL};
  stored["start"] = int{record.start};
  Value& state = stored["state"];
  state["no"] = static_cast<int>(record.wanted);
  state["currentpage"] = PageName(record.currentpage);
  for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
    const TutorialPage page{slot};
    state["pages"][PageName(page)]["shown"] = int{record.shown.contains(page)};
  }
}

}  // namespace

void Tutorial::TutorialSetParams() {
  ready_ = true;
  // Writing back what was read creates the entry in a profile that has none; TutorialSetShown does
  // nothing without it.
  Write(level.profile.Table(), Read(level.profile.Table()));
}

void Tutorial::TutorialShow(TutorialPage page) {
  Record record = Read(level.profile.Table());
  // Tested before ready_, so the trace below is written only when the player and the game mode
  // still want a tutorial.
  if (record.wanted == Wanted::NOTHING || !level.game_mode_rules.Allows(Aid::TUTORIAL)) return;
  if (!ready_) {
    level.kernel.LogTrace("[ common_impl ][ TUTORIAL ] Error: table is empty.");
    return;
  }
  const auto pages = TutorialPages(level.interface.PetGetHintObj("grifon"));
  const auto found = std::ranges::find(pages, page, &TutorialPageRecord::page);
  if (found == pages.end() || record.shown.contains(page)) return;
  if (record.wanted == Wanted::ESSENTIALS && !found->noskip) return;
  // The griffin already in hand, the player knows what the page would tell.
  if (page == TutorialPage::USE_PET && level.engine.pointer.Dragged() == Pet::GetUseObj()) {
    // Marked as seen, so the page does not come up later either.
    return TutorialSetShown(page);
  }

  // TutorialClick is not told which page it answers and finds it here. The page counts as seen
  // only after that click.
  record.currentpage = page;
  Write(level.profile.Table(), record);
  level.interface.TutorialOfferNo(record.wanted == Wanted::ALL);
  level.interface.TutorialShow("str_" + PageName(page), page == TutorialPage::WELCOME, found->pos,
                               found->arrows);
}

void Tutorial::TutorialClick(std::optional<TutorialButton> button) {
  Record record = Read(level.profile.Table());
  record.shown.insert(record.currentpage);
  if (button) record.start = true;
  if (!record.start) level.kernel.LogTrace("[common_impl][TUTORIAL] Error: that button not exist");
  if (button == TutorialButton::NO) record.wanted = Wanted::ESSENTIALS;
  if (button == TutorialButton::SKIPALL) record.wanted = Wanted::NOTHING;
  // Saved before FollowUp, whose TutorialShow reads the profile again: after NO on WELCOME,
  // PICK_UP is held back because it lacks noskip.
  Write(level.profile.Table(), record);

  // The exchange clears the flag, so one tip closes the inventory once.
  if (std::exchange(level.interface.tip_opened_bar, false)) level.interface.InventoryClose();
  // Hiding comes before FollowUp, or it would take away the page that FollowUp opens.
  level.interface.TutorialHide();
  FollowUp(record.currentpage);
}

void Tutorial::FollowUp(TutorialPage answered) {
  using enum TutorialPage;
  switch (answered) {
    case WELCOME: TutorialShow(PICK_UP); break;
    case MAP: TutorialShow(ZOOM_ZONE); break;
    case HO_SCENE:
      if (level.room_switcher.GetCurrent() == "ho_chesthos") TutorialShow(HO_LIST);
      break;
    // These banners have stayed out for their page.
    case COLLECTIBLES: level.interface.WithdrawBanner(BannerUse::COLLECTIBLE); break;
    case COINS: level.interface.WithdrawBanner(BannerUse::COIN); break;
    default: break;
  }
}

void Tutorial::TutorialSetShown(TutorialPage page) {
  Value& table = level.profile.Table();
  if (!table.Has(FIELD)) return;
  Record record = Read(table);
  record.shown.insert(page);
  Write(table, record);
}

bool Tutorial::TutorialIsShown(TutorialPage page) const {
  return Read(level.profile.Table()).shown.contains(page);
}

// Turns false after NO as well, although the noskip pages still show then.
bool Tutorial::IsRunning() const {
  return level.game_mode_rules.Allows(Aid::TUTORIAL) && Read(level.profile.Table()).wanted == Wanted::ALL;
}

}  // namespace game
