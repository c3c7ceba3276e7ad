/*
 * Reads, writes, checks and rebuilds the profile table that the engine's store holds live. The
 * functions down to `ProfileTableFits` judge the shape of a stored table, and the constructor
 * hands that check to the store. Getters look into the live table at each call and bring a default
 * for what is absent or out of range. Setters change only the live table, and writing it out is
 * left to `Save`. `ProfileSet` leads either to stored defaults or to `ProfileCheck`, which loads,
 * falls back on defaults where it must, and tells the outcome on the bus.
 */
#include "game/kernel/profile.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

#include "engine/log.h"
#include "engine/profile_store.h"
#include "engine/settings.h"
#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"

namespace game {
namespace {

// A story's levels, its first one first.
Names ChaptersOf(ProgressType type) {
  // The order counts: `GetChapter` falls back on the first name, and `ProgressReset` starts the
  // story there.
  if (type == ProgressType::STD) return {"level1", "level2", "level3"};
  return {type == ProgressType::EXT ? "levelext" : "levelscr"};
}

// What a field may hold when it is there: what the game writes in it, read back as it was written. A number
// out of its range is only a recharge begun afresh, and is not worth a story.
bool IsTable(const Value& value) { return value.IsTable(); }
bool IsText(const Value& value) { return value.Text().has_value(); }
// Asks whether a Bool is there, not whether it is true, so a stored false fits. The numbers 0 and
// 1 fit too, because `Progress::EditRecord` writes those where `SetChapter` writes bools.
bool IsFlag(const Value& value) { return value.Bool() || value.Int(0, 1); }
// Narrower than `IsFlag`, since `Custom` reads a switch through `Bool()` alone.
bool IsSwitch(const Value& value) { return value.Bool().has_value(); }
// The stored number is an index into GAME_MODES: with its four entries, 0 to 3 fit and 4 does not.
bool IsGameMode(const Value& value) { return value.Int(0, GAME_MODES.size() - 1).has_value(); }
bool IsNumber(const Value& value) { return value.Number().has_value(); }

struct Field {
  std::string_view key;
  bool (*fits)(const Value&);
};

// An absent field passes, which is why the readers need defaults of their own. Fields outside the
// list are not looked at here; refusing them is the work of `OnlyKnown`.
bool Fits(const Value& table, std::initializer_list<Field> fields) {
  return std::ranges::all_of(fields, [&table](const Field& field) {
    const Value& value = table.Get(field.key);
    return value.IsNull() || field.fits(value);
  });
}

// The fields of a table that hold no others: one not named here is not the game's.
bool OnlyKnown(const Value& table, const std::set<std::string_view, std::less<>>& known) {
  return std::ranges::all_of(table.Fields(),
                             [&known](const auto& entry) { return known.contains(entry.first); });
}

// Whether `name` is `word` with one letter changed, added or lost.
bool OneLetterFrom(std::string_view name, std::string_view word) {
  // With the longer word first, a lost letter is handled as an added one.
  if (name.size() < word.size()) std::swap(name, word);
  // Past this line the words differ, and by one letter in length at most. So the first difference
  // lies inside the longer word, and `at + 1` is never beyond its end, where `substr` would throw.
  if (name == word || name.size() > word.size() + 1) return false;
  const auto [left, right] = std::ranges::mismatch(name, word);
  const std::size_t at = left - name.begin();
  // Behind the first difference the rests must agree. "dome" and "done" differ at 2, and both go
  // on with "e". "doe" is swapped to "done" against "doe", which differ at 2 as well; there only
  // the longer word skips a letter, and "e" meets "e".
  return name.substr(at + 1) == word.substr(at + (name.size() == word.size()));
}

// A record's flags with a letter changed would read as a step neither done nor begun.
bool FlagsLookRight(const Value& record) {
  return std::ranges::none_of(record.Fields(), [](const auto& entry) {
    return OneLetterFrom(entry.first, "done") || OneLetterFrom(entry.first, "start");
  });
}

// A progress set: its story, the fields that the set itself holds, and a record for each step of the story.
// Where the story's steps are known, a record of any other name is not one that the game made.
bool ProgressSetFits(const Value& set, const std::set<std::string, std::less<>>* steps) {
  if (!set.IsTable()) return false;
  static const std::set<std::string_view, std::less<>> OWN_FIELDS{"common", "task_current", "hint_clk",
                                                                  "difficult", "mysteryroom"};
  static const std::set<std::string_view, std::less<>> STORY_FIELDS{"gamestart",   "gamewin",   "chapter",
                                                                    "currentroom", "hinttimer", "diary"};
  const Value& story = set.Get("common");
  return Fits(set, {{"common", IsTable},
                    {"task_current", IsText},
                    {"hint_clk", IsFlag},
                    {"difficult", IsTable},
                    {"mysteryroom", IsTable}}) &&
         Fits(story, {{"gamestart", IsFlag},
                      {"gamewin", IsFlag},
                      {"chapter", IsText},
                      {"currentroom", IsText},
                      {"hinttimer", IsNumber},
                      {"diary", IsTable}}) &&
         OnlyKnown(story, STORY_FIELDS) && std::ranges::all_of(set.Fields(), [steps](const auto& entry) {
           const auto& [name, record] = entry;
           // The types of these were checked above. Without this line "common" would be taken for
           // a step and refused by its name.
           if (OWN_FIELDS.contains(name)) return true;
           // Without a list of steps a record may have any name, but its shape is still checked.
           return (!steps || steps->contains(name)) && record.IsTable() && FlagsLookRight(record) &&
                  Fits(record, {{"done", IsFlag}, {"start", IsFlag}});
         });
}

}  // namespace

// A table of any other shape would be read as something else than what the game wrote, a step as not done or
// a story as not begun, and saved so: it is damaged, and kept aside whole. So is one with a field that the
// game never writes, which is most often one of its own with a letter changed. What a scene or a puzzle keeps
// in its own record is left to its reader, which takes what it cannot use for the start.
bool ProfileTableFits(const Value& table, const Catalogue& catalogue) {
  // This settles the names only. A field that the `Fits` call below leaves out, such as
  // "investigation", passes with a value of any kind.
  static const std::set<std::string_view, std::less<>> FIELDS{"project",
                                                              "gamemode",
                                                              "gamemode_custom",
                                                              "inventory_autohide",
                                                              "currentprogress",
                                                              "progress",
                                                              "achievements",
                                                              "collectibles2",
                                                              "morph",
                                                              "collect",
                                                              "see_tutorial",
                                                              "investigation",
                                                              "bbt",
                                                              "wrongapply",
                                                              "strategy_guide_page",
                                                              "bonusunlock",
                                                              "secretunlock"};
  static const std::set<std::string_view, std::less<>> CUSTOM_FIELDS = [] {
    // Filled from SWITCHES, so a switch added there is accepted here as well. The set holds views,
    // which stay valid because the names are string literals.
    std::set<std::string_view, std::less<>> fields{"hint_value", "skip_value"};
    for (const auto& on : CustomSettings::SWITCHES) fields.insert(on.name);
    return fields;
  }();
  const Value& custom = table.Get("gamemode_custom");
  const Value& progress = table.Get("progress");
  // The order of the terms matters: "gamemode_custom" and "progress" are known to be tables or
  // absent before their own fields are walked.
  return OnlyKnown(table, FIELDS) &&
         Fits(table, {{"project", IsTable},
                      {"gamemode", IsGameMode},
                      {"gamemode_custom", IsTable},
                      {"inventory_autohide", IsFlag},
                      {"currentprogress", IsText},
                      {"progress", IsTable},
                      {"achievements", IsTable},
                      {"collectibles2", IsTable},
                      {"morph", IsTable},
                      {"collect", IsTable}}) &&
         OnlyKnown(custom, CUSTOM_FIELDS) &&
         std::ranges::all_of(CustomSettings::SWITCHES,
                             [&custom](const auto& on) {
                               return Fits(custom, {{on.name, IsSwitch}});
                             }) &&
         Fits(custom, {{"hint_value", IsNumber}, {"skip_value", IsNumber}}) &&
         std::ranges::all_of(progress.Fields(), [&catalogue](const auto& entry) {
           // The key must be a word of `ToString(ProgressType)`, such as "ext". The match also
           // gives the type under which the catalogue keeps the story's steps.
           const auto type = std::ranges::find(
               PROGRESS_TYPES, entry.first, [](ProgressType known) { return std::string(ToString(known)); });
           if (type == PROGRESS_TYPES.end()) return false;
           const auto steps = catalogue.steps.find(*type);
           return ProgressSetFits(entry.second, steps == catalogue.steps.end() ? nullptr : &steps->second);
         });
}

// Each row ties a stored name to its member, and the check, `Custom` and `SetCustom` all loop over
// the rows. Renaming one makes a profile saved with the old name fail `OnlyKnown`, and so count as
// damaged.
const std::array<CustomSettings::Switch, 9> CustomSettings::SWITCHES{{
    {"skip", &CustomSettings::skip},
    {"hint", &CustomSettings::hint},
    {"cursor", &CustomSettings::cursor},
    {"plus_inv", &CustomSettings::plus_inv},
    {"sparkle_area", &CustomSettings::sparkle_area},
    {"tutorial", &CustomSettings::tutorial},
    {"tasks", &CustomSettings::tasks},
    {"text", &CustomSettings::text},
    {"sparkle_ho", &CustomSettings::sparkle_ho},
}};

std::string_view ToString(GameMode mode) {
  // Indexed by the enumerator's value, so the words must keep the order of `GameMode`.
  constexpr std::array WORDS{"casual", "advanced", "hardcore", "custom"};
  return WORDS[static_cast<std::size_t>(mode)];
}

Profile::Profile(Level& level) : Module(level) {
  // The check captures the catalogue and not `this`, so it does not need this module to be alive.
  // The catalogue has to last for as long as the store may call the check.
  level.engine.profiles.SetTableCheck([&catalogue = level.game.GetCatalogue()](const Value& table) {
    return ProfileTableFits(table, catalogue);
  });
}

Value& Profile::Table() { return level.engine.profiles.Live(); }

const Value& Profile::Table() const { return level.engine.profiles.Live(); }

// `[]` adds what is missing, so asking for a set also creates it. `GetChapter` goes through `Get`
// instead and leaves the table as it is.
Value& Profile::ProgressSet(ProgressType type) { return Table()["progress"][ToString(type)]; }

GameMode Profile::GetGameMode() const {
  // A missing or unknown number gives index 0, CASUAL. This agrees with `SetGameMode` only while
  // GAME_MODES lists the modes in the order of their enum values.
  return GAME_MODES[Table().Get("gamemode").Int(0, GAME_MODES.size() - 1).value_or(0)];
}

void Profile::SetGameMode(GameMode mode) { Table()["gamemode"] = static_cast<int>(mode); }

CustomSettings Profile::Custom() const {
  const Value& stored = Table().Get("gamemode_custom");
  // Outside 15 to 90 this gives nothing, so a stored 10 is read as the default 60 and not raised
  // to 15.
  const auto seconds = [&stored](std::string_view key) {
    return stored.Get(key).Number(CustomSettings::MIN_RECHARGE, CustomSettings::MAX_RECHARGE);
  };
  CustomSettings settings;
  for (const auto& [name, on] : CustomSettings::SWITCHES) {
    // `settings.*on` still holds the struct's default here, which a switch that is not stored
    // keeps.
    settings.*on = stored.Get(name).Bool().value_or(settings.*on);
  }
  settings.hint_value = seconds("hint_value").value_or(settings.hint_value);
  settings.skip_value = seconds("skip_value").value_or(settings.skip_value);
  return settings;
}

// Stores the seconds as given; the limits are applied when `Custom` reads them back.
void Profile::SetCustom(const CustomSettings& settings) {
  Value& stored = Table()["gamemode_custom"];
  for (const auto& [name, on] : CustomSettings::SWITCHES) stored[name] = settings.*on;
  stored["hint_value"] = settings.hint_value;
  stored["skip_value"] = settings.skip_value;
}

bool Profile::InventoryAutohide() const { return Table().Get("inventory_autohide").IsSet(); }

void Profile::SetInventoryAutohide(bool on) { Table()["inventory_autohide"] = on; }

ProgressType Profile::CurrentProgress() const {
  const std::optional<std::string> word = Table().Get("currentprogress").Text();
  for (const ProgressType type : PROGRESS_TYPES) {
    // An absent word equals none of these, so it ends at STD just as an unknown one does.
    if (word == ToString(type)) return type;
  }
  return ProgressType::STD;
}

void Profile::SetCurrentProgress(ProgressType type) {
  Table()["currentprogress"] = std::string(ToString(type));
}

Chapter Profile::GetChapter(ProgressType type) const {
  const Value& stored = Table().Get("progress").Get(ToString(type)).Get("common");
  const Names chapters = ChaptersOf(type);
  // A chapter counts only within its own story: "level2" is kept for STD, while for EXT it gives
  // "levelext".
  const auto known = std::ranges::find(chapters, stored.Get("chapter").Text().value_or(""));
  return {.gamestart = stored.Get("gamestart").IsSet(),
          .gamewin = stored.Get("gamewin").IsSet(),
          .chapter = known == chapters.end() ? chapters.front() : *known,
          .currentroom = stored.Get("currentroom").Text(),
          .hinttimer = stored.Get("hinttimer").Number(0, 1).value_or(0)};
}

// Writes all the fields of `Chapter`, so to change one, start from `GetChapter`, as
// `RoomSwitcher::Store` does; a newly made state would clear the others. The diary in the same
// record is left alone.
void Profile::SetChapter(ProgressType type, const Chapter& state) {
  Value& stored = ProgressSet(type)["common"];
  stored["gamestart"] = state.gamestart;
  stored["gamewin"] = state.gamewin;
  stored["chapter"] = state.chapter;
  stored["hinttimer"] = state.hinttimer;
  if (state.currentroom) {
    stored["currentroom"] = *state.currentroom;
  } else {
    // A room left here would be read back and resumed by `RoomSwitcher::GotoStartRoom`.
    stored.Erase("currentroom");
  }
}

std::string Profile::Version() const {
  return Table().Get("project").Get("version").Text().value_or(level.engine.config.version);
}

void Profile::Save() { level.engine.profiles.Save(); }

void Profile::ProfileInit() {
  level.kernel.LogTrace(LogType::MESSAGE, "Building the default profile table.");
  // Comes before the table is replaced, so that the defaults are not taken for the current
  // profile's own. `StoreDefaults` turns it on again when they are meant to be.
  level.engine.profiles.SetLiveIsCurrent(false);
  Table() = Value::Table{};
  if (const auto& project = level.kernel.GetProject()) {
    Table()["project"] = Value::Table{{"name", project->name}, {"version", project->version}};
  }
  SetGameMode(GameMode::CASUAL);
  SetCustom({});
  SetCurrentProgress(ProgressType::STD);
  for (const ProgressType type : PROGRESS_TYPES) ProgressReset(type);
  // Sent last, so that a receiver finds the table complete.
  level.engine.bus.Send(ProfileNotice{ProfileEvent::BUILT});
}

void Profile::ProgressReset(ProgressType type, bool restart) {
  // Must be read before the next line empties the set, or a restart would forget the win.
  const bool won = restart && GetChapter(type).gamewin;
  ProgressSet(type) = Value::Table{};
  SetChapter(type, {.gamewin = won, .chapter = ChaptersOf(type).front()});
  ProgressSet(type)["common"]["diary"] = Value::Table{{"pages", Value::List{}}, {"current", 0}, {"max", 0}};
  // From here on the fields belong to the whole profile, so resetting any one story changes them
  // for the others too.
  SetInventoryAutohide(false);
  Table().Erase("see_tutorial");
  if (restart && type == ProgressType::STD) Table()["achievements"]["count"]["hard_mode"] = Value::List{};
  Table()["investigation"] = 1;
}

void Profile::ProfileSet(const std::optional<std::string>& name, bool fresh) {
  level.kernel.LogTrace(LogType::MESSAGE, Format("Choosing the profile < {} >.", name.value_or("")));
  // Without a name, the profile that is already chosen stays the current one.
  if (name) level.engine.profiles.Choose(*name);
  if (fresh) {
    StoreDefaults();
  } else {
    ProfileCheck();
  }
}

void Profile::StoreDefaults() {
  ProfileInit();
  // Has to stand between the two calls: `ProfileInit` has just marked the table as not the current
  // profile's, and the save is meant for that profile.
  level.engine.profiles.SetLiveIsCurrent(true);
  Save();
}

bool Profile::LoadOrDefault() {
  const engine::ProfileLoad result = level.engine.profiles.Load();
  if (result == engine::ProfileLoad::LOADED) return true;
  // What is wrong with a file the store has already told, with its name.
  const char* why = result == engine::ProfileLoad::NO_PROFILE ? "there is no profile yet"
                    : result == engine::ProfileLoad::EMPTY    ? "the profile has not been saved yet"
                    : result == engine::ProfileLoad::DAMAGED  ? "the profile is damaged"
                                                              : "the profile cannot be read just now";
  level.engine.log.Write(Format("Loading the profile: {}, so the defaults stand in for it.", why));
  // Unlike `StoreDefaults`, this neither marks the defaults as the current profile's nor saves
  // them.
  ProfileInit();
  return false;
}

void Profile::ProfileCheck() {
  engine::ProfileStore& store = level.engine.profiles;
  // With no profile chosen, the first in the list is taken. The list may be empty, so the next
  // line asks again.
  if (!store.Current() && !store.List().empty()) store.Choose(store.List().front());
  if (!store.Current()) return AskForFirstProfile();

  switch (store.Load()) {
    case engine::ProfileLoad::LOADED: Save(); break;
    case engine::ProfileLoad::EMPTY: StoreDefaults(); break;  // a player made, and never saved
    case engine::ProfileLoad::DAMAGED:
    case engine::ProfileLoad::NO_PROFILE:
      StoreDefaults();  // the store has kept the damaged file aside
      return level.engine.bus.Send(ProfileNotice{ProfileEvent::DAMAGED});
    case engine::ProfileLoad::UNREADABLE:
      StoreDefaults();  // which the store keeps for this run only, and never writes over the file
      return level.engine.bus.Send(ProfileNotice{ProfileEvent::UNREADABLE});
  }
  // Reached after LOADED and EMPTY only; the other results have returned with a notice of their
  // own.
  level.engine.bus.Send(ProfileNotice{ProfileEvent::CHECKED});
}

void Profile::AskForFirstProfile() {
  // Built but not stored, as there is no profile to hold them.
  ProfileInit();
  // A damaged list returns here, so that it is not reported as there being no profile yet.
  if (level.engine.profiles.ListDamaged())
    return level.engine.bus.Send(ProfileNotice{ProfileEvent::LIST_DAMAGED});
  if (auto* main_menu = level.level_loader.FindRoom<MainMenuRoom>()) main_menu->SetProfileText("");
  level.engine.bus.Send(ProfileNotice{ProfileEvent::NONE_YET});
}

}  // namespace game
