/*
 * Puts a clickable list of developer commands on the console's root, with a text overlay that logs
 * recent events in rows. The constructor builds the button that opens the list, then the overlay,
 * then the entries; a press on an entry goes through Call, which runs the action stored at that
 * place. Commands that change objects across the level layer go through Walk, and those that take
 * collectables go through TakeAll. The overlay keeps no separate log: Record and Line read the
 * lines back from the text objects in the scene.
 */
#include "game/devtools/quick_menu.h"

#include "engine/engine.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "engine/value.h"
#include "game/devtools/console_look.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/rules/achievements.h"
#include "game/rules/collections.h"
#include "game/rules/hints.h"
#include "game/services/cursor.h"

namespace game {

using engine::Kind;

namespace {

constexpr char BUTTON[] = "spr_cheater_but";
// Sets the spacing of the entries as well as their input area and backing, so rows stay aligned
// when it changes.
constexpr double ENTRY_HEIGHT = 22;

// Fills the pattern with a group number and an item number, both from 1: counts {3, 3, 3, 3} give
// twelve names, ending in _1_1 through _4_3. A count of 0 adds nothing for its group.
std::vector<std::string> Numbered(const std::string& pattern, const std::vector<int>& counts) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    for (int j = 1; j <= counts[i]; ++j) names.push_back(Format(fmt::runtime(pattern), i + 1, j));
  }
  return names;
}

}  // namespace

QuickMenu::QuickMenu(Level& level) : level(level) {
  engine::Scene& scene = level.scene;
  scene.Create(Kind::SPRITE, BUTTON, CHEATER_ROOT)
      .SetRes(CHEATER_BACK)
      .SetPos({40, 50})
      .SetScale({36, 10})
      .SetTint({1, 0.9, 0.4})
      .SetDepth(999)
      .SetInput(true)
      .OnPress([this] { ListShow(); });
  scene.Create(Kind::TEXT, "txt_cheater_but", CHEATER_ROOT)
      .SetStyle({.size = 12, .color = {0, 0, 0}})
      .SetPos({40, 50})
      .SetDepth(1000)
      .SetRawText("quick")
      .SetInput(false);
  scene.Create(Kind::GROUP, "cheater_quickmenu", CHEATER_ROOT)
      .SetVisible(false)
      .SetInput(false)
      .SetDepth(999);

  BuildSoundHelper();

  Add("FPS_lower", "slows the frames down hard, or stops that", [this] { FpsLower(); });
  Add("TimeWarp", "makes time run faster", [this] { TimeWarp(); });
  Add("ChangeFontForScreenObjs", "shows each text on screen as its font's name",
      [this] { ChangeFontForScreenObjs(); });
  Add("DisableFX_ALL", "hides every fx, pfx, gfx, grm, gho, gmg and gzz", [this] { DisableFx(true); });
  Add("DisableFX_GFX_ONLY", "hides every gfx, grm, gho, gmg and gzz", [this] { DisableFx(false); });
  Add("Show_count_ho_without_hint", "counts the scenes won without a hint",
      [this] { ShowCount("win_ho", "ho ws:all"); });
  Add("Show_count_mg_without_skip", "counts the puzzles won without a skip",
      [this] { ShowCount("win_mg", "mg ws:all"); });
  Add("Get_all_collectibles", "takes every collectable", [this, &level] {
    TakeAll(Numbered("get_collect_item_{}_{}", {3, 3, 3, 3}),
            [&level](const std::string& step) { level.collections.GetCollectItem(step); });
  });
  Add("Get_all_collectibles2", "takes every coin", [this, &level] {
    std::vector<std::string> coins;
    for (int n = 1; n <= 32; ++n) coins.push_back(Format("get_collect2_obj_{}", n));
    // GetCollect2 takes a number, so it is read back from after the last underscore:
    // "get_collect2_obj_17" gives 17.
    TakeAll(coins, [&level](const std::string& step) {
      level.collections.GetCollect2(std::stoi(step.substr(step.rfind('_') + 1)));
    });
  });
  Add("Get_all_morphings", "takes every changeling", [this, &level] {
    TakeAll(Numbered("get_collect_morph_item_{}_{}", {7, 6, 6, 8}),
            [&level](const std::string& step) { level.collections.GetMorphItem(step); });
  });
}

// The order of the Add calls fixes each entry's number, which is its label, its row and its place
// for Call. Since names_ and actions_ grow together, entry k has its action at index k - 1; entry
// 1 sits at y = 62 + 22 = 84.
void QuickMenu::Add(const std::string& name, const std::string& description, std::function<void()> action) {
  names_.push_back(name);
  actions_.push_back(std::move(action));
  const int k = static_cast<int>(names_.size());
  const std::string entry = "spr_cheater_but_quickmenu_" + name;
  engine::Scene& scene = level.scene;
  const std::string label = Format("{}) {} >> {}", k, name, description);
  scene.Create(Kind::GROUP, entry, "cheater_quickmenu")
      .SetPos({4, 62 + ENTRY_HEIGHT * k})
      .SetInputRect(engine::Rect{0, -ENTRY_HEIGHT / 2, 560, ENTRY_HEIGHT})
      .SetInput(true)
      .OnPress([this, k] { Call(k); });
  scene.Create(Kind::SPRITE, "spr_back_" + entry, entry)
      .SetRes(CHEATER_BACK)
      .SetPos({280, 0})
      .SetScale({280, ENTRY_HEIGHT / 2 - 1})
      .SetTint({0, 0, 0})
      .SetAlpha(0.8)
      .SetDepth(-1)
      .SetInput(false);
  const engine::Object text = scene.Create(Kind::TEXT, "txt_" + entry, entry);
  text.SetStyle({.size = 13, .color = {1, 1, 1}, .align = engine::Align::START})
      .SetPos({6, 0})
      .SetRawText(label);
  text.SetInput(false);
  // Both callbacks spell out size and alignment again, because a field left out of the initializer
  // would fall back to its default.
  scene[entry].OnHover(
      [this, text] {
        level.cursor.Show(CURSOR_HAND);
        text.SetStyle({.size = 13, .color = {1, 0, 1}, .align = engine::Align::START});
      },
      [this, text] {
        level.cursor.Show(CURSOR_DEFAULT);
        text.SetStyle({.size = 13, .color = {1, 1, 1}, .align = engine::Align::START});
      });
}

void QuickMenu::ListShow() {
  const engine::Object list = level.scene["cheater_quickmenu"];
  // The list's own visibility is the toggle state; input follows it so that a hidden list takes no
  // presses.
  const bool show = !list->visible;
  list.SetVisible(show).SetInput(show);
}

// Places count from 1. With the ten entries that the constructor adds, 0 and 11 return false and
// run nothing.
bool QuickMenu::Call(int place) {
  if (place < 1 || place > static_cast<int>(actions_.size())) return false;
  actions_[place - 1]();
  return true;
}

// While it is on, every update of the engine spends a long loop.
void QuickMenu::FpsLower() {
  // Switching off only clears the flag; the timer still pending then calls LoadStep, which returns
  // at its first check and ends the chain.
  fps_lower_ = !fps_lower_;
  if (fps_lower_) LoadStep();
}

void QuickMenu::LoadStep() {
  // An existing timer means a chain is already running, so switching off and on again before it
  // fires does not start a second one.
  if (!fps_lower_ || level.scene["tmr_FPS_lower"].Exists()) return;
  // The sum is never used; volatile keeps the compiler from dropping the loop. It ends near 15
  // million, which fits a 32-bit long.
  volatile long sum = 0;
  for (long i = 0; i < 4'999'999; ++i) sum = sum + i % 7;
  level.scene.Create(Kind::TIMER, "tmr_FPS_lower", engine::LEVEL_ROOT).StartTimer(0, [this] {
    // The timer has to go before LoadStep runs, or the Exists check there would stop the chain.
    level.scene.Delete({"tmr_FPS_lower"});
    LoadStep();
  });
}

void QuickMenu::TimeWarp() {
  time_warp_ = !time_warp_;
  // Switching off sets the scale to 1, whatever it was before the warp.
  level.engine.SetTimeScale(time_warp_ ? 2.5 : 1);
}

// Visits an object before its children, depth first. A name that is not in the scene is logged and
// its branch skipped.
void QuickMenu::Walk(const std::string& name, const std::function<void(const std::string&)>& visit) const {
  const engine::Object object = level.scene[name];
  if (!object.Exists()) return level.kernel.LogStamped("ERROR: obj not finded >> " + name);
  visit(name);
  for (const std::string& child : object.Children()) {
    // An object listed as its own child would make the recursion endless.
    if (child == name) {
      level.kernel.LogStamped("ERROR: PARRENT IN CHILD!!!");
      continue;
    }
    Walk(child, visit);
  }
}

// Every text shows the size and style it is drawn in, in place of what it says.
void QuickMenu::ChangeFontForScreenObjs() {
  // font_view_ is both the switch and the store: while it holds a value, the view is on and it
  // maps object names to the replaced texts. Objects deleted in the meantime are skipped when the
  // texts are put back.
  if (font_view_) {
    level.kernel.LogStamped(">>>> ChangeFontForScreenObjs >>>> RETURN FONTS AND VALUES");
    for (const auto& [name, text] : *font_view_) {
      if (level.scene[name].Exists()) level.scene[name].SetRawText(text);
    }
    font_view_.reset();
    return;
  }
  level.kernel.LogStamped(">>>> ChangeFontForScreenObjs");
  // Must come before the walk, since the visitor writes into the map. It saves each text before
  // replacing it, or the label itself would be restored later.
  font_view_.emplace();
  Walk(engine::LEVEL_LAYER, [this](const std::string& name) {
    const engine::Object object = level.scene[name];
    if (object.GetKind() != Kind::TEXT) return;
    (*font_view_)[name] = object.ShownText();
    const engine::TextStyle& style = object->lettering->style;
    // A bold style of size 24.6 shows as "[BOLD TEXT 24]"; the cast drops the fraction.
    object.SetRawText(Format("[{}{}{} {}]", style.bold ? "BOLD " : "", style.italic ? "ITALIC " : "", "TEXT",
                             static_cast<int>(style.size)));
  });
  level.kernel.LogStamped("<<<< ChangeFontForScreenObjs");
}

// Works one way: nothing records what was hidden, so a second call does not bring it back.
// Prefixes match at the start of the name, so "fx_" does not cover "gfx_".
void QuickMenu::DisableFx(bool all) {
  level.kernel.LogStamped(">>>> DisableFX_ALL");
  Walk(engine::LEVEL_LAYER, [this, all](const std::string& name) {
    bool hide = false;
    for (const char* prefix : {"gfx_", "grm_", "gmg_", "gho_", "gzz_"})
      hide = hide || name.starts_with(prefix);
    if (all) hide = hide || name.starts_with("fx_") || name.starts_with("pfx_");
    if (hide) level.scene[name].SetVisible(false);
  });
  level.kernel.LogStamped("<<<< DisableFX_ALL");
}

void QuickMenu::ShowCount(const std::string& counter, const std::string& label) {
  const int count = level.achievements.GetCount(counter);
  // Removes the text of an earlier call, so its name is free and the fade starts afresh. The text
  // is fully shown from 0.2 to 3 and transparent at 3.5, but stays in the scene until the next
  // call.
  level.scene.Delete({"txt_cheater_text_ho_count"});
  level.scene.Create(Kind::TEXT, "txt_cheater_text_ho_count", CHEATER_ROOT)
      .SetStyle({.size = 30, .color = {1, 1, 0}, .outline = 3})
      .SetPos({512, 200})
      .SetRawText(Format("{} {}", label, count))
      .SetInput(false)
      .Animate(engine::Track::ALPHA, {{0, engine::LINEAR, 0},
                                      {0.2, engine::EASE_IN, 1},
                                      {3, engine::LINEAR, 1},
                                      {3.5, engine::LINEAR, 0}});
}

// Only the steps of the chapters that this profile has loaded have records.
void QuickMenu::TakeAll(const std::vector<std::string>& steps,
                        const std::function<void(const std::string&)>& take) {
  if (!level.progress.Current()) return;
  for (const std::string& step : steps) {
    // Steps already done are skipped, so neither take nor the handler runs for them again.
    if (!level.progress.HasRecord(step) || level.progress.IsEventDone(step)) continue;
    take(step);
    level.event_queue.CallEventHandler(step);
  }
}

// ---- The sound overlay

void QuickMenu::BuildSoundHelper() {
  engine::Scene& scene = level.scene;
  scene.Create(Kind::GROUP, "obj_cheater_soundhelper", CHEATER_ROOT).SetPos({870, 110}).SetInput(false);
  const engine::TextStyle style{.size = 15, .color = {1, 1, 1}, .outline = 2, .align = engine::Align::START};
  double y = 20;
  for (const auto& [name, lines] :
       {std::pair<std::string, int>{"Play", 5}, {"ActionsDone", 5}, {"UsePlace", 1}}) {
    // The number is worked out before the row is added, so the first row gets 1. The reference
    // serves this pass only, as a later emplace_back may move the rows.
    const Row& row = rows_.emplace_back(Row{name, lines, static_cast<int>(rows_.size()) + 1});
    for (int i = 0; i <= lines; ++i) {
      scene.Create(Kind::TEXT, LineName(row, i), "obj_cheater_soundhelper")
          .SetStyle(style)
          .SetPos({0, y + ROW_PITCH * i})
          .SetInput(false)
          .SetRawText(i == 0 ? name : Format("{}_{}", row.number, i));
    }
    y += ROW_PITCH * lines + 30;
  }
  // What finishes in a composite item's close-up says so with "<step>_end".
  for (const GraphRow& step : level.level_loader.Plan().progress_names_room) {
    if (!level.hints.Has(step.name)) continue;
    // The subscription may outlast the menu, so it holds a weak pointer to alive_ and touches this
    // only while that still locks. The name is copied into the callback.
    level.event_queue.AddStageSubscriber(step.name, StepStage::END,
                                         [this, alive = std::weak_ptr<bool>(alive_), name = step.name] {
                                           if (alive.lock()) Record("ActionsDone", name);
                                         });
  }
}

// Creation and lookup share this name, for example "txt_cheater_soundhelper_ActionsDone_2_3".
std::string QuickMenu::LineName(const Row& row, int line) const {
  return Format("txt_cheater_soundhelper_{}_{}_{}", row.name, row.number, line);
}

const QuickMenu::Row* QuickMenu::FindRow(const std::string& name) const {
  for (const Row& row : rows_) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

void QuickMenu::Record(const std::string& name, const std::string& text) {
  const Row* row = FindRow(name);
  if (!row) return;
  for (int i = row->lines; i >= 2; --i) {
    level.scene[LineName(*row, i)].SetRawText(Line(name, i - 1));
  }
  level.scene[LineName(*row, 1)].SetRawText(text);
}

std::string QuickMenu::Line(const std::string& name, int line) const {
  const Row* row = FindRow(name);
  return row ? level.scene[LineName(*row, line)].ShownText() : "";
}

}  // namespace game
