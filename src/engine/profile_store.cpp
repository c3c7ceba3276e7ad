#include "engine/profile_store.h"

#include <algorithm>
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

  bool Uses(int number) const { return std::ranges::count(profiles, number, &Profile::number) > 0; }

  static std::optional<ProfileList> Read(const Value& stored) {
    if (!stored.Get("profiles").IsList()) return std::nullopt;
    ProfileList list;
    for (const Value& entry : stored.Get("profiles").Items()) {
      const std::string name = entry.Get("name").Text().value_or("");
      const auto number = entry.Get("number").Int(1, MAX_PROFILE_NUMBER);
      if (name.empty() || !number || list.Find(name) || list.Uses(*number)) return std::nullopt;
      list.profiles.push_back({name, *number});
    }
    if (const auto current = stored.Get("current").Text(); current && list.Find(*current))
      list.current = current;
    return list;
  }

  Value Write() const {
    Value stored = Value::Table{{"profiles", Value::List()}};
    for (const auto& [name, number] : profiles)
      stored["profiles"].Append(Value::Table{{"name", name}, {"number", number}});
    if (current) stored["current"] = *current;
    return stored;
  }
};

// When in doubt a file counts as there: it must not be written over.
bool MayExist(const std::string& file) {
  std::error_code error;
  return fs::status(file, error).type() != fs::file_type::not_found;
}

Value ReadStored(const std::string& file) {
  return Value::FromJson(ReadFile(file).value_or("")).value_or(Value());
}

}  // namespace

struct ProfileStore::State {
  std::string ListFile() const { return fs::path(directory) / "profiles.json"; }
  std::string TableFile(int number) const { return fs::path(directory) / Format("profile_{}.json", number); }
  const Profile* CurrentProfile() const { return list.current ? list.Find(*list.current) : nullptr; }

  // A file that no list names may be all that is left of someone's game.
  int FreeNumber() const {
    int number = 1;
    std::error_code error;
    while (list.Uses(number) || removed.contains(number) || fs::exists(TableFile(number), error)) ++number;
    return number;
  }

  void SetAside(const std::string& file) {
    try {
      log.Write(Format("{} is damaged, and has been kept as {}", file, KeepAside(file)));
      damaged_in_place.erase(file);
    } catch (const std::system_error& error) {
      log.Write(Format("{} is damaged, and cannot be moved: {}", file, error.what()));
      damaged_in_place.insert(file);
    }
  }

  void Write(const std::string& file, const Value& content) {
    if (damaged_in_place.contains(file) && MayExist(file)) KeepAside(file);
    damaged_in_place.erase(file);
    ReplaceFile(file, content.ToJson());
  }

  // The list goes first and deletions last, so that a kill at any point leaves a state that makes sense.
  void WriteAll() {
    if (!list.profiles.empty() || !removed.empty()) Write(ListFile(), list.Write());
    for (auto table = unsaved.begin(); table != unsaved.end(); table = unsaved.erase(table)) {
      Write(TableFile(table->first), table->second);
    }
    for (const int number : removed) {
      if (!damaged_in_place.contains(TableFile(number))) fs::remove(TableFile(number));
    }
    removed.clear();
  }

  std::string directory;
  Log& log;
  ProfileList list;
  bool list_damaged = false;
  Value live = Value::Table();
  bool live_is_current = false;
  std::map<int, Value> unsaved;            // tables that have not reached the disk, by profile number
  std::set<int> removed;                   // their files go once the list on disk no longer names them
  std::set<std::string> damaged_in_place;  // files that could not be moved aside yet
  std::optional<std::string> last_error;
  std::optional<std::string> untold_failure;
};

ProfileStore::ProfileStore(std::string directory, Log& log) : state_(new State{std::move(directory), log}) {
  const std::string file = state_->ListFile();
  if (!MayExist(file)) return;
  if (auto list = ProfileList::Read(ReadStored(file))) {
    state_->list = std::move(*list);
  } else {
    state_->list_damaged = true;
    state_->SetAside(file);
  }
}

ProfileStore::~ProfileStore() = default;

std::vector<std::string> ProfileStore::List() const {
  std::vector<std::string> names;
  for (const Profile& profile : state_->list.profiles) names.push_back(profile.name);
  return names;
}

bool ProfileStore::ListDamaged() const { return state_->list_damaged; }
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

  const std::string file = state_->TableFile(profile->number);
  if (const auto unsaved = state_->unsaved.find(profile->number); unsaved != state_->unsaved.end()) {
    state_->live = unsaved->second;
  } else if (MayExist(file)) {
    Value stored = ReadStored(file);
    if (!stored.IsTable()) {
      state_->SetAside(file);
      return ProfileLoad::DAMAGED;
    }
    state_->live = std::move(stored);
  }
  state_->live_is_current = true;
  return state_->live.Fields().empty() ? ProfileLoad::EMPTY : ProfileLoad::LOADED;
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
