/*
 * Runs the kernel on a menu and a chapter made of bare rooms, built in code without layouts, and
 * gives tests short ways to start, click and read the stored profile. The constructor registers
 * the levels and rooms and points the options at a temporary folder; Launch then builds a driver
 * from those options. Rooms, zoom zones and subscribers write to one shared journal, which shows
 * the order in which the kernel called them. Each click settles the game before returning, so the
 * next check sees its result.
 */
#include "game/kernel/kernel_fixture.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"

namespace game {
namespace {

// Makes a nameable square of 60 by 60 that takes a press and draws nothing. The parent must exist
// already.
void AddButton(engine::Scene& scene, const std::string& name, const std::string& parent, Vec2 pos,
               Callback press) {
  scene.Create(Kind::GROUP, name, parent).SetPos(pos).SetSize(Vec2{60, 60}).OnPress(std::move(press));
}

class BareMenu : public MainMenuRoom {
 public:
  explicit BareMenu(Level& level) : MainMenuRoom(level, "rm_menu") {}

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {
    scene.Create(Kind::GROUP, Name());
    // The buttons are 100 apart and 60 high, so none covers another.
    AddButton(scene, "obj_menu_play", Name(), {500, 200}, [this] { level.menu_operations.MenuPlay(); });
    AddButton(scene, "obj_menu_options", Name(), {500, 300}, [this] { level.menu_operations.MenuOptions(); });
    AddButton(scene, "obj_menu_profile", Name(), {500, 400}, [this] { level.menu_operations.MenuProfile(); });
    AddButton(scene, "obj_menu_quit", Name(), {500, 500}, [this] { level.menu_operations.MenuQuit(); });
  }
  // This menu has no profile label, no layout and no gear submenu, so these calls have nothing to
  // do.
  void SetProfileText(const std::string&) override {}
  void ButtonSetPos() override {}
  bool SubMenuActive() const override { return false; }
  void CloseGearSubMenu() override {}
};

// A room that notes each step of its opening and closing. Its name decides its furniture: the hall
// gets zones, a key and an exit to the yard, the yard an exit back, and any other room stays
// empty.
class BareRoom : public Room {
 public:
  BareRoom(Level& level, std::string name, Names& journal)
      : Room(level, std::move(name)), journal_(journal) {}

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {
    scene.Create(Kind::GROUP, Name());
    // Scoped to the room's own name, so the journal shows when each room receives the event and
    // not merely that it was sent.
    level.event_queue.AddSubscriber("get_key", Note(Name() + " get_key"), Name());
    if (Name() == "rm_hall") FurnishHall();
    if (Name() == "rm_yard") AddExit("hall");
  }
  // Note only makes a callback; the second pair of brackets runs it at once.
  void Load() override { Note(Name() + " Load")(); }
  void PreOpen() override { Note(Name() + " PreOpen")(); }
  void Open() override { Note(Name() + " Open")(); }
  void PreClose() override { Note(Name() + " PreClose")(); }
  void Close() override { Note(Name() + " Close")(); }

 private:
  // The entry is copied into the callback, which may run long after this call. The journal is the
  // fixture's own, shared by all rooms, so entries from different rooms keep their true order.
  Callback Note(const std::string& entry) {
    return [this, entry] { journal_.push_back(entry); };
  }

  // In rm_hall the exit to "yard" becomes obj_hall_yard and leads to rm_yard.
  void AddExit(const std::string& to) {
    AddButton(scene, Format("obj_{}_{}", Word(), to), Name(), {200, 200},
              [this, to] { level.room_switcher.GotoRoom("rm_" + to); });
  }

  void AddZone(const std::string& zone, Vec2 size) {
    scene.Create(Kind::GROUP, zone, ROOM_HUB).SetSize(size);
    // The four callbacks are given in the order PreOpen, Open, PreClose, Close.
    level.zoom_zones.Define(zone) = {Note(zone + " PreOpen"), Note(zone + " Open"), Note(zone + " PreClose"),
                                     Note(zone + " Close")};
  }

  void FurnishHall() {
    AddExit("yard");
    // The zones come before the drawer and the key, which name zz_desk as their parent.
    AddZone("zz_desk", {600, 400});
    AddZone("zz_drawer", {300, 260});
    AddButton(scene, "obj_hall_desk", Name(), {400, 200},
              [this] { level.zoom_zones.GotoSubRoom("zz_desk"); });
    // The constructor below registers no level2.
    AddButton(scene, "obj_hall_onward", Name(), {600, 200}, [this] { level.kernel.LevelSwitch("level2"); });
    AddButton(scene, "obj_desk_drawer", "zz_desk", {-240, 0},
              [this] { level.zoom_zones.GotoSubRoom("zz_drawer"); });
    AddButton(scene, "obj_desk_key", "zz_desk", {240, 0}, [this] {
      // The step is recorded before the event is sent, so subscribers already find it done.
      level.progress.SetEventDone("get_key");
      level.event_queue.CallEventHandler("get_key");
    });
    // With the room's own subscriber this makes three in the hall for one event: one without a
    // scope, one for the zone and one for the room. Their entries show in which order the scopes
    // are served.
    level.event_queue.AddSubscriber("get_key", Note("instant get_key"));
    level.event_queue.AddSubscriber("get_key", Note("zz_desk get_key"), "zz_desk");
  }

  Names& journal_;
};

class BareMenuLevel : public LevelModule {
 public:
  using LevelModule::LevelModule;

  // The window widget is added first, and the project is set only after MenuLoad, from what
  // MenuGetFirstPlay returns.
  void Start(const std::optional<std::string>& param) override {
    level.interface.WidgetAdd(WidgetId::WINDOW);
    level.menu_operations.MenuLoad(param, {"rm_menu"});
    level.kernel.ProjectSet(level.menu_operations.MenuGetFirstPlay());
    level.interface.CheaterReset();
  }
};

class BareChapter : public LevelModule {
 public:
  using LevelModule::LevelModule;

  void Start(const std::optional<std::string>& param) override {
    using enum WidgetId;
    for (const WidgetId id : {WINDOW, LOCK, FRAME_SUBROOM, BTN_MENU, BTN_HINT}) level.interface.WidgetAdd(id);
    // rm_unbuilt is listed as a room of the chapter, but the catalogue has no maker for it.
    // rm_credits is loaded as one of the menu's modules and not as a room of the story.
    level.level_loader.LevelLoad({.name = "level1",
                                  .start_room = "rm_hall",
                                  .room_names = {"rm_hall", "rm_unbuilt", "rm_yard"},
                                  .progress_names_room = {{"get_key", "rm_hall", {}}},
                                  .menu_moduls = {"rm_credits"}},
                                 param);
  }
};

}  // namespace

KernelTest::KernelTest() {
  catalogue.levels["menu"] = [](Level& level) { return std::make_unique<BareMenuLevel>(level); };
  catalogue.levels["level1"] = [](Level& level) { return std::make_unique<BareChapter>(level); };
  catalogue.rooms["rm_menu"] = [](Level& level) { return std::make_unique<BareMenu>(level); };
  for (const char* name : {"rm_hall", "rm_yard", "rm_credits"}) {
    // The name is captured by value, as the loop variable is gone when the room is made; the
    // journal is handed on by reference.
    catalogue.rooms[name] = [this, name](Level& level) {
      return std::make_unique<BareRoom>(level, name, journal);
    };
  }
  options.data_dir = folder.Path();
  options.catalogue = &catalogue;
  // Each line is copied, since the view need not outlive the call.
  options.log_sink = [this](std::string_view line) { log.emplace_back(line); };
}

void KernelTest::TearDown() {
  // A test that never launched has no log to check.
  if (!driver) return;
  // The bare rooms have no pictures.
  EXPECT_THAT(driver->GetEngine().log.Misses(), testing::Each(testing::EndsWith("/miniback")));
}

// Quits the running game properly first, so this stands for an ordinary restart.
void KernelTest::Launch() {
  if (driver) driver->Quit();
  LaunchAfterCrash();
}

void KernelTest::LaunchAfterCrash() {
  // The old player is destroyed without a Quit, as in a crash, and a new one is built from the
  // options as they are now. Changes to the options therefore take effect only here. The driver
  // pointer leads into the player, so one kept from before is no longer valid.
  driver = &player.emplace(options).Drive();
  Settle();
}

// Needs a folder without players, since the first click expects the dialog that asks for a name.
void KernelTest::StartNewGame() {
  Launch();
  Click("dialog_addprofile_button_center");
  Click("obj_menu_play");
  Click("dialog_gamemode_button_center");
}

// Needs a story already begun: only then is there a choice to continue the standard one.
void KernelTest::ContinueGame() {
  Click("obj_menu_play");
  Click("btn_dialog_playchoice_std_button_play");
}

void KernelTest::Click(const std::string& object) {
  player->Click(object);
  Settle();
}

void KernelTest::ClickAt(Vec2 point) {
  player->ClickAt(point);
  Settle();
}

void KernelTest::PressBack() {
  driver->Key(engine::KEY_BROWSER_BACK);
  Settle();
}

Level& KernelTest::Running() { return *driver->GetGame().RunningLevel(); }

std::string KernelTest::Message() {
  // The size of the literal counts its closing null, 18 for 17 letters, so the underscore after
  // the prefix is cut off too: "str_dialog_common_noaudio" gives "noaudio".
  return IsOpen("common") ? Get("txt_dialog_common")->lettering->text.substr(std::size("str_dialog_common"))
                          : "";
}

// As the game would load it, without the player's name that the file also holds.
Value KernelTest::Stored() const {
  // A file that is missing or cannot be parsed gives an empty value, so a comparison fails plainly
  // instead of the test crashing.
  Value table = Value::FromJson(engine::ReadFile(ProfileFile()).value_or("")).value_or(Value());
  table.Erase("profile_name");
  return table;
}

// The table is written as given; one that came from Stored goes back without the player's name.
void KernelTest::Store(const Value& table) const { engine::ReplaceFile(ProfileFile(), table.ToJson()); }

}  // namespace game
