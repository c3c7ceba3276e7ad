#include "engine/profile_store.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_PROFILE_NUMBER = 1'000'000;
// Far above what a whole game writes; a file beyond them is damaged, and would only cost time and memory.
constexpr std::size_t MAX_LIST_BYTES = 1 << 20;
constexpr std::size_t MAX_TABLE_BYTES = 4 << 20;
// The field of a table's file that names its player. The live table never holds it.
constexpr char NAME_FIELD[] = "profile_name";
constexpr char LIST_FILE[] = "profiles.json";

struct Profile {
  std::string name;
  int number;  // names its file
};

struct ProfileList {
  std::vector<Profile> profiles;
  std::optional<std::string> current;

  const Profile* Find(const std::string& name) const {
    const auto found = std::ranges::find(profiles, name, &Profile::name);
    return found == profiles.end() ? nullptr : &*found;
  }

  const Profile* Find(int number) const {
    const auto found = std::ranges::find(profiles, number, &Profile::number);
    return found == profiles.end() ? nullptr : &*found;
  }

  bool Uses(int number) const { return Find(number) != nullptr; }

  // Keeps every entry that makes sense, and answers whether any did not.
  bool Read(const Value& stored) {
    if (!stored.Get("profiles").IsList()) return false;
    bool whole = true;
    for (const Value& entry : stored.Get("profiles").Items()) {
      const std::string name = entry.Get("name").Text().value_or("");
      const auto number = entry.Get("number").Int(1, MAX_PROFILE_NUMBER);
      const bool fits = !name.empty() && number && !Find(name) && !Uses(*number);
      if (fits) profiles.push_back({name, *number});
      whole = whole && fits;
    }
    current = stored.Get("current").Text();  // which names a player only once the tables have had their say
    return whole;
  }

  Value Write() const {
    Value stored = Value::Table{{"profiles", Value::List()}};
    for (const auto& [name, number] : profiles)
      stored["profiles"].Append(Value::Table{{"name", name}, {"number", number}});
    if (current) stored["current"] = *current;
    return stored;
  }

  // A made name is never one that a player chose.
  std::string FreeName(std::string name, int number) const {
    if (name.empty()) name = Format("Player {}", number);
    const std::string given = name;
    for (int copy = 2; Find(name); ++copy) name = Format("{} ({})", given, copy);
    return name;
  }
};

// When in doubt a file counts as there: it must not be written over.
bool MayExist(const std::string& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() != fs::file_type::not_found;
}

// The number in "profile_<number>.json", written as the store writes it.
std::optional<int> TableNumber(const std::string& file) {
  constexpr std::string_view PREFIX = "profile_", SUFFIX = ".json";
  if (!file.starts_with(PREFIX) || !file.ends_with(SUFFIX)) return std::nullopt;
  const std::string_view digits(file.data() + PREFIX.size(), file.size() - PREFIX.size() - SUFFIX.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0'))
    return std::nullopt;
  if (number < 1 || number > MAX_PROFILE_NUMBER) return std::nullopt;
  return number;
}

}  // namespace

struct ProfileStore::State {
  std::string ListFile() const { return fs::path(directory) / LIST_FILE; }
  std::string TableFile(int number) const { return fs::path(directory) / Format("profile_{}.json", number); }
  const Profile* CurrentProfile() const { return list.current ? list.Find(*list.current) : nullptr; }

  // A file that no list names may be all that is left of someone's game.
  int FreeNumber() const {
    int number = 1;
    while (list.Uses(number) || removed.contains(number) || MayExist(TableFile(number)) ||
           WasKeptAside(number))
      ++number;
    return number;
  }

  // Its table was damaged, in this run or an earlier one, and the player may not have heard of it yet.
  bool WasKeptAside(int number) const { return MayExist(TableFile(number) + ".damaged"); }

  void SetAside(const std::string& file, const std::string& why) {
    try {
      log.Write(Format("{} is damaged ({}), and has been kept as {}", file, why, KeepAside(file)));
      damaged_in_place.erase(file);
    } catch (const std::system_error& error) {
      log.Write(Format("{} is damaged ({}), and cannot be moved: {}", file, why, error.what()));
      damaged_in_place.insert(file);
    }
  }

  // Where the list and the tables disagree, the tables win: tables go before the list names them no longer,
  // so a table that it does not name is never a removed player's.
  void ReadList() {
    const FileRead read = ReadBounded(ListFile(), MAX_LIST_BYTES);
    std::optional<std::string> damage;
    switch (read.outcome) {
      case FileRead::Outcome::MISSING: break;
      case FileRead::Outcome::UNREADABLE:
        log.Write(
            Format("the list of players cannot be read, and is left alone in this run: {}", read.error));
        list_held = true;
        list_notice = ListNotice::LEFT_ALONE;
        break;
      case FileRead::Outcome::TOO_LARGE: damage = read.error; break;
      case FileRead::Outcome::READ:
        if (!list.Read(Value::FromJson(read.content).value_or(Value()))) damage = "not a list of players";
        break;
    }
    const bool names_disagree = FollowTableNames();
    const bool tables_disagree = FindTables() || names_disagree;
    if (list.current && !list.Find(*list.current)) list.current.reset();
    if (!damage && tables_disagree && read.Read()) damage = "it does not name the saved games as they are";
    if (damage) SetAside(ListFile(), *damage);
    list_damaged = damage && list.profiles.empty();
    if (damage && !list_damaged) list_notice = ListNotice::REBUILT;
  }

  // The name that a table's file gives its player, or "" when it gives none or cannot be read.
  static std::string StoredName(const std::string& file) {
    const FileRead read = ReadBounded(file, MAX_TABLE_BYTES);
    const auto stored = read.Read() ? Value::FromJson(read.content) : std::nullopt;
    return stored ? stored->Get(NAME_FIELD).Text().value_or("") : "";
  }

  // A table knows its player's name better than the list, one letter of which may have changed, or whose
  // numbers may have been swapped: the list's entry takes the name that its table gives. Answers whether any
  // entry did.
  bool FollowTableNames() {
    struct Renaming {
      Profile* profile;
      std::string listed, own;
    };
    std::vector<Renaming> renamed;
    for (Profile& profile : list.profiles) {
      std::string own = StoredName(TableFile(profile.number));
      if (!own.empty() && own != profile.name) renamed.push_back({&profile, profile.name, std::move(own)});
    }
    // The names given up first, so that two players whose tables were swapped each take the other's.
    for (const Renaming& renaming : renamed)
      renaming.profile->name = Format("\n{}", renaming.profile->number);
    for (const Renaming& renaming : renamed) {
      Profile& profile = *renaming.profile;
      profile.name = list.FreeName(renaming.own, profile.number);
      log.Write(Format("the list of players calls the saved game {} {}, which is {}'s",
                       TableFile(profile.number), renaming.listed, profile.name));
    }
    // The player chosen last is the one of that name still, or else the one whom the list called so.
    if (list.current && !list.Find(*list.current)) {
      const auto was = std::ranges::find(renamed, *list.current, &Renaming::listed);
      if (was != renamed.end()) list.current = was->profile->name;
    }
    return !renamed.empty();
  }

  // Every table that the list does not name joins it, in the order of their numbers, under the name that the
  // table holds: in the place of a listed player of that name who has no table, or else as a player of its
  // own. A table too damaged to name its player gets a name, so that its load can report it. Answers whether
  // any table was found so.
  bool FindTables() {
    std::map<int, std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
      const auto number = TableNumber(entry.path().filename().string());
      if (number && !list.Uses(*number)) found[*number] = entry.path().string();
    }
    for (const auto& [number, file] : found) {
      const std::string name = StoredName(file);
      const auto listed = std::ranges::find(list.profiles, name, &Profile::name);
      if (!name.empty() && listed != list.profiles.end() && !MayExist(TableFile(listed->number)) &&
          !WasKeptAside(listed->number)) {
        log.Write(Format("the list of players names {} with a saved game that is not there; {} is theirs",
                         name, file));
        listed->number = number;
        continue;
      }
      list.profiles.push_back({list.FreeName(name, number), number});
      log.Write(Format("{} was missing from the list of players, and is back as {}", file,
                       list.profiles.back().name));
    }
    return !found.empty();
  }

  void Write(const std::string& file, const std::string& json) {
    if (damaged_in_place.contains(file) && MayExist(file)) KeepAside(file);
    damaged_in_place.erase(file);
    ReplaceFile(file, json);
  }

  // The table as it is stored, with its player's name: lent to the table for the writing, since a copy of a
  // whole table cost as much as the writing.
  std::string StoredJson(int number, Value& table) const {
    const Profile* profile = list.Find(number);
    if (!profile) return table.ToJson();
    const bool named = table.Fields().contains(NAME_FIELD);
    Value kept = std::exchange(table[NAME_FIELD], Value(profile->name));
    std::string json = table.ToJson();
    if (named) {
      table[NAME_FIELD] = std::move(kept);
    } else {
      table.Erase(NAME_FIELD);
    }
    return json;
  }

  // Deletions go first, then the list, then the tables, so that a kill at any point leaves a state that makes
  // sense: at worst a listed player without a table, who begins afresh. A table that could not be read stays
  // as it is, and its unsaved one is kept for this run's loads.
  void WriteAll() {
    for (const int number : removed) {
      if (!damaged_in_place.contains(TableFile(number))) fs::remove(TableFile(number));
    }
    if (!list_held && (!list.profiles.empty() || !removed.empty())) Write(ListFile(), list.Write().ToJson());
    removed.clear();
    for (auto table = unsaved.begin(); table != unsaved.end();) {
      if (held.contains(table->first)) {
        ++table;
        continue;
      }
      Write(TableFile(table->first), StoredJson(table->first, table->second));
      table = unsaved.erase(table);
    }
  }

  ProfileLoad LoadFromDisk(int number) {
    const std::string file = TableFile(number);
    FileRead read = ReadBounded(file, MAX_TABLE_BYTES);
    switch (read.outcome) {
      case FileRead::Outcome::MISSING:
        if (WasKeptAside(number)) return ProfileLoad::DAMAGED;
        break;
      case FileRead::Outcome::UNREADABLE:
        log.Write(Format("a saved game cannot be read, and is left alone in this run: {}", read.error));
        held.insert(number);
        return ProfileLoad::UNREADABLE;
      case FileRead::Outcome::TOO_LARGE: SetAside(file, read.error); return ProfileLoad::DAMAGED;
      case FileRead::Outcome::READ: {
        held.erase(number);  // what could not be read before has been now: it is saved again from here on
        Value stored = Value::FromStoredJson(read.content).value_or(Value());
        if (!stored.IsTable()) {
          SetAside(file, "not a table as the game writes one");
          return ProfileLoad::DAMAGED;
        }
        stored.Erase(NAME_FIELD);
        if (table_check && !table_check(stored)) {
          SetAside(file, "a table of the wrong shape");
          return ProfileLoad::DAMAGED;
        }
        live = std::move(stored);
      }
    }
    live_is_current = true;
    return live.Fields().empty() ? ProfileLoad::EMPTY : ProfileLoad::LOADED;
  }

  std::string directory;
  Log& log;
  ProfileList list;
  bool list_damaged = false;
  bool list_held = false;  // it could not be read, so it is not written either
  ListNotice list_notice = ListNotice::NONE;
  Value live = Value::Table();
  bool live_is_current = false;
  std::function<bool(const Value&)> table_check;
  std::map<int, Value> unsaved;            // tables that have not reached the disk, by profile number
  std::set<int> removed;                   // their files go once the list on disk no longer names them
  std::set<int> held;                      // tables that could not be read, and are not written till they are
  std::set<std::string> damaged_in_place;  // files that could not be moved aside yet
  std::optional<std::string> last_error;
  std::optional<std::string> untold_failure;
};

ProfileStore::ProfileStore(std::string directory, Log& log) : state_(new State{std::move(directory), log}) {
  RemoveLeftDrafts(state_->directory);
  state_->ReadList();
}

ProfileStore::~ProfileStore() = default;

std::vector<std::string> ProfileStore::List() const {
  std::vector<std::string> names;
  for (const Profile& profile : state_->list.profiles) names.push_back(profile.name);
  return names;
}

bool ProfileStore::ListDamaged() const { return state_->list_damaged; }
ListNotice ProfileStore::TakeListNotice() { return std::exchange(state_->list_notice, ListNotice::NONE); }
std::optional<std::string> ProfileStore::Current() const { return state_->list.current; }

bool ProfileStore::Add(const std::string& name) {
  if (name.empty() || state_->list.Find(name)) return false;
  state_->list.profiles.push_back({name, state_->FreeNumber()});
  return true;
}

void ProfileStore::Remove(const std::string& name) {
  const Profile* profile = state_->list.Find(name);
  if (!profile) return;
  const int number = profile->number;
  if (Current() == name) {
    state_->list.current.reset();
    state_->live_is_current = false;
  }
  state_->removed.insert(number);
  state_->unsaved.erase(number);
  state_->held.erase(number);
  std::erase_if(state_->list.profiles, [number](const Profile& other) { return other.number == number; });
}

bool ProfileStore::Choose(const std::string& name) {
  if (!state_->list.Find(name)) return false;
  state_->list.current = name;
  state_->live_is_current = false;
  return true;
}

Value& ProfileStore::Live() { return state_->live; }
const Value& ProfileStore::Live() const { return state_->live; }

ProfileLoad ProfileStore::Load() {
  state_->live = Value::Table();
  state_->live_is_current = false;
  const Profile* profile = state_->CurrentProfile();
  if (!profile) return ProfileLoad::NO_PROFILE;
  if (const auto unsaved = state_->unsaved.find(profile->number); unsaved != state_->unsaved.end()) {
    state_->live = unsaved->second;
    state_->live_is_current = true;
    return state_->live.Fields().empty() ? ProfileLoad::EMPTY : ProfileLoad::LOADED;
  }
  return state_->LoadFromDisk(profile->number);
}

void ProfileStore::SetTableCheck(std::function<bool(const Value&)> fits) {
  state_->table_check = std::move(fits);
}

bool ProfileStore::Save() {
  if (const Profile* profile = state_->CurrentProfile(); profile && state_->live_is_current) {
    state_->unsaved[profile->number] = state_->live.Fields();
  }
  try {
    state_->WriteAll();
    state_->last_error.reset();
    return true;
  } catch (const std::system_error& error) {
    state_->last_error = state_->untold_failure = error.what();
    state_->log.Write(Format("the profiles could not be saved: {}", error.what()));
    return false;
  }
}

std::optional<std::string> ProfileStore::LastError() const { return state_->last_error; }
std::optional<std::string> ProfileStore::TakeFailure() {
  return std::exchange(state_->untold_failure, std::nullopt);
}

void ProfileStore::SetLiveIsCurrent(bool on) { state_->live_is_current = on; }
bool ProfileStore::LiveIsCurrent() const { return state_->live_is_current; }

void ProfileStore::HandOver() {
  Save();
  state_->live_is_current = false;
}

}  // namespace engine
