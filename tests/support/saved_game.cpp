/*
 * Builds driver options around a hand-written profile. The functions fill a progress set with done
 * steps and a "common" table, and Saved then files it under its progress name and makes it the
 * current one. Saved adds to "common", so that table has to be written first.
 */
#include "support/saved_game.h"

#include <stdexcept>

namespace play {
namespace {

using engine::Value;

void MarkDone(const Chapter& chapter, Value& set, const std::string& step) {
  // The step is entered before its needs are followed, so a need that two steps share is expanded
  // once.
  if (set.Has(step)) return;
  set[step] = Value::Table{{"done", 1}, {"start", 0}};
  for (const auto& need : Row(chapter, step).needs) MarkDone(chapter, set, need);
}

// The progress set of the level's chapter; a level of no chapter plays the main story's.
std::string ProgressOf(const std::string& level) {
  try {
    return ChapterOfLevel(level).progress;
  } catch (const std::invalid_argument&) {
    return "std";
  }
}

drive::DriverOptions Saved(const std::string& type, Value set) {
  Value table = Value::Table{{"gamemode", 0}, {"currentprogress", type}};
  table["see_tutorial"]["state"]["no"] = -1;
  set["common"]["gamestart"] = true;
  table["progress"][type] = std::move(set);
  return {.profile = table};
}

}  // namespace

drive::DriverOptions SavedAfter(const Chapter& chapter, const std::vector<std::string>& steps,
                                const std::string& room) {
  Value set;
  for (const auto& opening : chapter.openings) MarkDone(chapter, set, opening);
  for (const auto& step : steps) MarkDone(chapter, set, step);
  set["common"] = Value::Table{{"chapter", chapter.level}, {"currentroom", room}};
  return Saved(chapter.progress, set);
}

drive::DriverOptions SavedBefore(const Chapter& chapter, const std::string& step, const std::string& room) {
  // Only the direct needs are passed on, as MarkDone follows theirs in turn.
  return SavedAfter(chapter, Row(chapter, step).needs, room);
}

drive::DriverOptions SavedInOwnLevel(const game::Catalogue& catalogue, const std::string& level,
                                     const std::string& room, const std::vector<std::string>& done) {
  Value set = Value::Table{{"common", Value::Table{{"chapter", level}, {"currentroom", room}}}};
  // Needs are not followed here, so a test has to list them itself.
  for (const auto& step : done) set[step] = Value::Table{{"done", 1}, {"start", 0}};
  drive::DriverOptions saved = Saved(ProgressOf(level), set);
  // Only the address is kept: the catalogue must outlive the options.
  saved.catalogue = &catalogue;
  return saved;
}

drive::DriverOptions SavedInReplay(const std::string& room) {
  return Saved("scr", Value::Table{{"common", Value::Table{{"chapter", "levelscr"}, {"currentroom", room}}}});
}

}  // namespace play
