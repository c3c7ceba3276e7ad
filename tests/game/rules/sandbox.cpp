/*
 * Builds a small playable chapter whose rooms and items call the shared rule modules, and logs
 * what the game asks of them. SandboxContent fills a catalogue with factories for the level and
 * the menu, and Sandbox hands that catalogue to the player, which starts from a saved game in
 * rm_grove. Presses then go from the rooms to the gates, notes and frames, while resets, closed
 * panels and phone requests end up in one shared SandboxLog. Rooms, modules and the phone hold
 * that log by reference, so the content has to outlive the game.
 */
#include "game/rules/sandbox.h"

#include <filesystem>

#include "desktop/locations.h"
#include "engine/files.h"

#include "engine/phone_bridge.h"
#include "game/interface/frame/interface.h"
#include "game/interface/ho_task.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/game.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/close_ups.h"
#include "game/rules/gates.h"
#include "game/rules/hints.h"
#include "game/rules/ho_frame.h"
#include "game/rules/mini_game_frame.h"
#include "game/rules/notes.h"
#include "game/services/handheld.h"
#include "game/story/chapter_level.h"
#include "support/saved_game.h"

namespace game {
namespace {

// One picture serves for all sprites, since the tests find things by name and not by looks.
constexpr char ANY_PICTURE[] = "assets/levels/common/fx/dot";

// The sprite takes input from the start; callers that need a passive one switch it off afterwards.
Object Thing(engine::Scene& scene, const std::string& name, const std::string& parent, Vec2 pos) {
  return scene.Create(Kind::SPRITE, name, parent).SetRes(ANY_PICTURE).SetPos(pos).SetInput(true);
}

// The constructor makes the group named after the room, so that Init has a parent to hang its
// objects on.
class SmallRoom : public Room {
 public:
  SmallRoom(Level& level, std::string name, SandboxLog& log) : Room(level, std::move(name)), log_(log) {
    scene.Create(Kind::GROUP, Name());
  }

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {
    Thing(scene, Format("grm_{}_grove", Word()), Name(), {512, 560}).OnPress([this] {
      level.gates.GotoRm("grove");
    });
    // Rooms derived from this one may run this Init too, so the icicle is tied to its room by
    // name.
    if (Word() == "wintercastle") Thing(scene, "spr_icicle", Name(), {300, 300});
  }
  void Reset(const std::string& event) override {
    log_.calls.push_back(Format("{}.Reset({})", Name(), event));
  }

 protected:
  SandboxLog& log_;
};

class Grove : public SmallRoom {
 public:
  using SmallRoom::SmallRoom;

  // Leaves out SmallRoom::Init, which would add a gate leading from the grove to itself.
  void Init() override {
    Thing(scene, "spr_apple", Name(), {200, 200});
    Thing(scene, "obj_tree", Name(), {400, 200});
    scene.Create(Kind::PARTICLES, "gfx_grove_chest", Name());
    scene.Create(Kind::VIDEO, "vid_grove_intro", Name()).SetScale(1.34);

    scene.Create(Kind::GROUP, GATES, Name());
    AddZone("log", GATES, "gzz_grove_log", {200, 400});
    AddZone("well", GATES, "gzz_grove_well", {350, 400});
    // This gate lies inside zz_log, so the "log" zone has to be made first.
    AddZone("hollow", "zz_log", "gzz_log_hollow", {150, 0});
    Thing(scene, "gho_grove_chesthos", GATES, {500, 400}).OnPress([this] { level.gates.GotoHo("chesthos"); });
    Thing(scene, "gmg_grove_entrymg", GATES, {650, 400}).OnPress([this] { level.gates.GotoMg("entrymg"); });
    Thing(scene, "grm_grove_wintercastle", GATES, {800, 400}).OnPress([this] {
      level.gates.GotoRm("wintercastle");
    });
    Thing(scene, "grm_grove_wintercastle_focus", "grm_grove_wintercastle", {}).SetAlpha(0).SetInput(false);

    Thing(scene, "spr_axe", "zz_log", {-150, 0});
    Thing(scene, "spr_nut", "zz_hollow", {});
    AddNote();
  }

  void Load() override {
    for (const char* item : {"inv_torch", "inv_saw"}) level.interface.InventoryItemAdd(item);
    // The torch is opened by a press, so it must not be picked up; the saw stays free to be
    // dragged.
    scene["inv_torch"].SetDraggable(false);
  }

 private:
  static constexpr char GATES[] = "obj_grove_gates";

  // Makes the zone's group, makes it known to both the room switcher and the zoom zones, and adds
  // the gate that opens it. The press handler copies the word, because it runs long after this
  // call has returned.
  void AddZone(const std::string& word, const std::string& parent, const std::string& gate, Vec2 pos) {
    level.room_switcher.Define(scene.Create(Kind::GROUP, "zz_" + word).SetSize(Vec2{560, 400}).Name());
    level.zoom_zones.Define("zz_" + word);
    Thing(scene, gate, parent, pos).OnPress([this, word] { level.gates.GotoZz(word); });
  }

  // The note is a pair: a press on the small one opens it, a press on the big one closes it. The
  // big one begins transparent and without input, so it can't catch presses meant for the zone.
  // Both handlers pass the small note's name.
  void AddNote() {
    const std::string note = "spr_log_note";
    Thing(scene, note, "zz_log", {0, 100}).OnPress([this, note] {
      level.notes.NoteScale(NoteEvent::OPEN, note);
    });
    Thing(scene, note + "_big", "zz_log", {0, -20}).SetAlpha(0).SetInput(false).OnPress([this, note] {
      level.notes.NoteScale(NoteEvent::CLOSE, note);
    });
    // Covers the case where the zone is closed without a press on the big note.
    level.zoom_zones.Define("zz_log").Close = [this, note] { level.notes.NoteScaleClose(note); };
  }
};

class Chest : public SmallRoom {
 public:
  using SmallRoom::SmallRoom;

  void Init() override {
    SmallRoom::Init();
    for (const std::string task : {"wolf", "owl"}) {
      tasks_.push_back({.name = task, .hint = {{{"spr_" + task}}}});
      // The task is already in the list here, so the size counts from 1: the wolf stands at x 300,
      // the owl at 600.
      Thing(scene, "spr_" + task, Name(), {300.0 * tasks_.size(), 300})
          .OnPress([this, task](const std::string& object) { level.ho_frame.HoTaskFind(object, task); });
    }
    level.event_queue.AddSubscriber(
        "win_" + Word(), [this] { level.ho_frame.ProcessHoStart(Word(), HoFrame::FoundObjects::DELETE); },
        Name());
    level.event_queue.AddSubscriber("win_" + Word(), [this] {
      // Hearing the event is not taken as proof of the win, so progress is asked before the reward
      // is logged.
      if (level.progress.IsEventDone("win_" + Word())) log_.calls.push_back("reward");
    });
  }
  void PreOpen() override {
    // A scene already started is not set up again, but its tasks are shown at each opening, as
    // PreClose takes them down.
    if (!level.progress.IsEventStart("win_" + Word())) level.ho_frame.InitHo(Word());
    level.ho_frame.ShowTasks(tasks_);
  }
  void PreClose() override { level.ho_frame.HideTasks(); }
  std::optional<std::string> ExitRoom() const override { return "rm_grove"; }

 private:
  HoTasks tasks_;
};

class Puzzle : public SmallRoom {
 public:
  using SmallRoom::SmallRoom;

  void Open() override { level.mini_game_frame.MiniGameShow(); }
  void PreClose() override { level.mini_game_frame.MiniGameHide(); }
  std::optional<std::string> GetInfo() override { return "2"; }
  // Marks the event done last, after the win is reported and the frame told to hide.
  void Skip(const std::string& event) override {
    level.handheld.ReportScene(event, SceneStatus::WIN);
    level.mini_game_frame.MiniGameHide();
    level.progress.SetEventDone(event);
  }
};

class Items : public CompositeItemModule {
 public:
  Items(Level& level, SandboxLog& log, std::vector<SandboxSetup::Step> steps)
      : CompositeItemModule(level), log_(log), steps_(std::move(steps)) {}

  void Init() override {
    for (const auto& step : steps_) level.hints.Add(step.name, step.hint);
    Thing(scene, "inv_saw", {}, {});
    // A press brings up the puzzle's frame first and then the item's panel, whose group is the
    // item's name with "deploy_" in front.
    Thing(scene, "inv_torch", {}, {}).OnPress([this] {
      level.mini_game_frame.MiniGameShow("torch");
      level.close_ups.ShowDeployInv("inv_torch");
    });
    // The panel's group is created within the argument, so it exists before the wick is put in it.
    Thing(scene, "spr_wick", scene.Create(Kind::GROUP, "deploy_inv_torch").Name(), {});
  }
  void PanelClosed(const std::string& key) override { log_.calls.push_back(Format("PanelClosed({})", key)); }
  bool WaitsToBeTaken(const std::string&) const override { return false; }
  void Reset(const std::string& event) override { log_.calls.push_back(Format("items.Reset({})", event)); }

 private:
  SandboxLog& log_;
  std::vector<SandboxSetup::Step> steps_;
};

class Menu : public LevelModule {
 public:
  Menu(Level& level, SandboxLog& log) : LevelModule(level), log_(log) {}

  void Start(const std::optional<std::string>& param) override {
    // A start without a parameter leaves no entry.
    if (param) log_.calls.push_back(Format("menu.Start({})", *param));
  }

 private:
  SandboxLog& log_;
};

class Phone : public engine::PhoneBridge {
 public:
  Phone(engine::Log& engine_log, SandboxLog& log, std::string language)
      : PhoneBridge(engine_log), log_(log), language_(std::move(language)) {}

  std::string Language() const override { return language_; }

 private:
  bool Request(std::string_view name, std::string_view argument) override {
    log_.phone.push_back(Format("{} {}", name, argument));
    // Reports success for whatever is asked, so the game carries on as if the phone had obeyed.
    return true;
  }

  SandboxLog& log_;
  std::string language_;
};

template <typename T>
RoomList::value_type Entry(const std::string& name, SandboxLog& log) {
  // The name is copied because the factory runs after this call is over; the log is a reference,
  // as it belongs to the content.
  return {name, [name, &log](Level& level) { return std::make_unique<T>(level, name, log); }};
}

// Starts from a saved game in chapter 1 and lays the setup's mode and facts over it. The options
// point into `content`, so that must stay where it is while the game runs.
drive::DriverOptions OptionsFor(const SandboxSetup& setup, SandboxContent& content) {
  drive::DriverOptions options = play::SavedAfter(play::CHAPTER_1, {}, "rm_grove");
  (*options.profile)["gamemode"] = static_cast<int>(setup.mode);
  options.facts = setup.facts;
  options.catalogue = &content.catalogue;
  // The language is copied, since a setup is often a temporary that is gone once the sandbox is
  // built.
  options.make_phone_bridge = [&content, language = setup.phone_language](engine::Log& log) {
    return std::make_unique<Phone>(log, content.log, language);
  };
  return options;
}

}  // namespace

SandboxContent::SandboxContent(const SandboxSetup& setup) {
  std::vector<GraphRow> graph;
  for (const auto& step : setup.steps) graph.push_back({step.name, step.hint.room, step.needs});
  // Wins follow the caller's steps, with no room and no needs, so a test needn't list them itself.
  for (const char* win : {"win_chesthos", "win_entrymg", "win_torch"}) graph.push_back({win});

  const RoomList rooms = {Entry<Grove>("rm_grove", log), Entry<SmallRoom>("rm_wintercastle", log),
                          Entry<Chest>("ho_chesthos", log), Entry<Puzzle>("mg_entrymg", log)};
  catalogue.levels["level1"] = MakeChapter(
      {.name = "level1",
       .start_room = "rm_grove",
       .room_names = catalogue.AddRooms(rooms),
       .progress_names_room = graph,
       .hud = StoryHud()},
      [this, steps = setup.steps](Level& level) { return std::make_unique<Items>(level, log, steps); });
  catalogue.levels["menu"] = [this](Level& level) { return std::make_unique<Menu>(level, log); };
}

// Bases are built in the order the class lists them, so the catalogue is full before OptionsFor
// passes its address to the player.
Sandbox::Sandbox(const SandboxSetup& setup)
    : SandboxContent(setup), Player(OptionsFor(setup, *this), "level1") {
  Wait(1);
}

// Looks the level up at each call, so after a restart callers get the one now running. Don't keep
// the reference across a restart.
Level& Sandbox::Modules() { return *Drive().GetGame().RunningLevel(); }

void Sandbox::Go(const std::string& object) {
  Click(object);
  WaitUntilFree();
  Wait(0.7);
}

std::string Sandbox::Message() {
  return Sees("txt_int_dialog") ? (*this)["txt_int_dialog"]->lettering->text : "";
}

// Files come in whatever order the directory gives, and a key found in both folders is listed
// twice, so callers must not count on order or uniqueness.
std::vector<std::string> TextKeys(const std::regex& keys) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  for (const char* folder : {"assets/strings", "assets/strings_ce"}) {
    for (const auto& file : fs::directory_iterator(fs::path(desktop::GameRoot()) / folder)) {
      // The text needs a named variable, because the match iterators point into it; the keys are
      // copied out before it goes.
      const std::string texts = *engine::ReadFile(file.path());
      for (std::sregex_iterator match(texts.begin(), texts.end(), keys), end; match != end; ++match)
        found.push_back((*match)[1].str());
    }
  }
  return found;
}

}  // namespace game
