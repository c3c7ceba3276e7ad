/*
 * Plays the game through a driver as a person would, with presses, drags and waits, and turns a
 * game that gets stuck into a Stuck exception with a report. Named things are waited for in Reach,
 * which answers dialogs that stand in the way, and game time passes through Wait, one engine step
 * after another. Relaunch and Crash replace the driver, so no reference to its engine or scene may
 * be kept across them.
 */
#include "support/player.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/format.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "engine/scene.h"
#include "support/story.h"

namespace play {
namespace {

constexpr double GLANCE = 0.1;        // seconds between two looks at the screen
constexpr double LONGEST_SCENE = 90;  // what the player sits through before calling the game stuck

Names Texts(const Value& list) {
  Names texts;
  for (const Value& item : list.Items()) texts.push_back(item.Text().value_or(""));
  return texts;
}

}  // namespace

// The profile goes to the first driver only; later ones start from what the data directory holds.
// With no level named, the driver is made but no level is started.
Player::Player(drive::DriverOptions options, const std::string& level) : options_(std::move(options)) {
  if (options_.data_dir.empty()) options_.data_dir = own_data_dir_.emplace().Path();
  driver_ = std::make_unique<drive::Driver>(options_);
  options_.profile.reset();
  if (level.empty()) return;
  driver_->Start(level);
  WaitUntilFree();
}

Player::~Player() = default;

void Player::Restart() {
  // The level is asked for first, as the driver that knows it is gone after Relaunch.
  const std::string level = Level();
  Relaunch();
  driver_->Start(level);
  WaitUntilFree();
}

void Player::Relaunch() {
  // Misses are read while the driver that lists them still lives.
  if (const Names misses = Misses(); !misses.empty()) GiveUp("missing: " + misses.front());
  if (!driver_->Quit()) GiveUp("the game could not save");
  // The old driver goes before the new one is made, so that the two never share the data
  // directory.
  driver_.reset();
  ++options_.seed;
  driver_ = std::make_unique<drive::Driver>(options_);
}

// Unlike Relaunch, this drops the driver without Quit and without a look at the misses.
void Player::Crash(const std::string& level) {
  driver_.reset();
  ++options_.seed;
  driver_ = std::make_unique<drive::Driver>(options_);
  driver_->Start(level);
  WaitUntilFree();
}

// The condition is tested before any waiting, and once more after the last wait: a patience of
// 0.25 gives looks at 0, 0.1, 0.2 and 0.3 seconds. Time that the condition itself spends, as by
// answering a dialog, is not counted.
bool Player::Await(const std::function<bool()>& condition, double patience) {
  for (double waited = 0; !condition(); waited += GLANCE) {
    if (waited > patience) return false;
    Wait(GLANCE);
  }
  return true;
}

Vec2 Player::Reach(const std::string& object) {
  // The bar stays where it is when an item comes in: one out of view is scrolled to, as a player would.
  if (object.starts_with("inv_") && !CanPress(object) && std::ranges::count(Inventory(), object) > 0)
    ShowItem(*this, object);
  std::optional<Vec2> point;
  const auto in_reach = [&] {
    point = driver_->Point(object);
    if (!point) AnswerDialog();
    return point.has_value();
  };
  if (!Await(in_reach)) GiveUp("cannot press " + object);
  return *point;
}

void Player::Click(const std::string& object) {
  const Vec2 point = Reach(object);
  if (on_aim) on_aim(object);
  ClickAt(point);
}

void Player::ClickAt(Vec2 point) {
  Note("click", point);
  driver_->Move(point);
  driver_->Press(point);
  driver_->Release(point);
  Wait(engine::Engine::STEP);
}

void Player::CarryTo(Vec2 from, Vec2 to) {
  constexpr int MOVES = 4;
  for (int i = 1; i <= MOVES; ++i) {
    driver_->Move(from + (to - from) * i / MOVES);
    Wait(GLANCE);
  }
}

void Player::Drag(const std::string& object, const std::string& target) {
  // DragTo reaches for the object again, but `on_aim` should hear of the target only once the
  // object can be taken.
  Reach(object);
  if (on_aim) on_aim(target);
  DragTo(object, Center(target));
}

void Player::DragTo(const std::string& object, Vec2 point) {
  // A hand never moves quite straight, and a release on the spot would keep the thing in it.
  constexpr Vec2 LIFT{0, -30};
  const Vec2 from = Reach(object);
  Note("drag", from);
  driver_->Move(from);
  driver_->Press(from);
  driver_->Move(from + LIFT);
  CarryTo(from + LIFT, point);
  driver_->Release(point);
  Wait(engine::Engine::STEP);
}

// Picks up with one click and puts down with another, so no button is held on the way, as it is in
// DragTo. The target's centre is asked for again at the end, in case it moved meanwhile.
void Player::Carry(const std::string& object, const std::string& target) {
  const Vec2 from = Reach(object);
  if (on_aim) on_aim(target);
  ClickAt(from);
  CarryTo(from, Center(target));
  ClickAt(Center(target));
}

void Player::Bring(const std::string& object, Vec2 point) {
  const Vec2 from = Reach(object);
  ClickAt(from);
  CarryTo(from, point);
  ClickAt(point);
}

void Player::Wait(double seconds) {
  // Rounds to the nearest whole step, so that small errors from the repeated subtraction neither
  // add nor lose one: 2.4 steps make two, 2.6 make three.
  for (double left = seconds; left > engine::Engine::STEP / 2; left -= engine::Engine::STEP) {
    driver_->Wait(engine::Engine::STEP);
    clock_ += engine::Engine::STEP;
    if (on_tick) on_tick();
  }
}

void Player::WaitForTheSkip() {
  constexpr double RECHARGE = 31;  // seconds, with a breath to spare
  Wait(RECHARGE);
}

void Player::WaitUntilFree() {
  if (!Await([this] { return !Locked(); }, LONGEST_SCENE)) GiveUp("input stays locked");
}

void Player::Settle() {
  // One thing often follows another after a breath, so the quiet has to last.
  constexpr int QUIET_GLANCES = 4;
  int quiet = 0;
  const auto settled = [&] {
    // The order matters: a dialog is answered only when input is free, and an answer starts the
    // count again. A scene that is not skipped holds the count at 0 until it ends.
    quiet = Locked() || AnswerDialog() || InScene() ? 0 : quiet + 1;
    return quiet >= QUIET_GLANCES;
  };
  if (!Await(settled, LONGEST_SCENE)) GiveUp("the game does not come to rest");
}

bool Player::InScene() {
  for (const char* screen : {"obj_int_dialog_video_input", "obj_int_dialog_character_input"}) {
    if (driver_->GetEngine().scene[screen].TakesInput()) return true;
  }
  return Sees("obj_int_dialog_task") || Sees("obj_int_dialog_ho");
}

// Presses one answer at most, the first in the list that is seen and has a point to press, and
// returns true only then. It uses ClickAt because Click would come back here through Reach.
bool Player::AnswerDialog() {
  const char* const answers[] = {
      skips_scenes ? "obj_int_dialog_video_skip" : "",
      skips_scenes ? "obj_int_dialog_character_skip" : "obj_int_dialog_character_input",
      "obj_int_tutorial_buttons_left",
      "obj_int_dialog_task",
      "obj_int_dialog_ho_button",
      "obj_dialog_transpanent"};
  for (const char* answer : answers) {
    if (!Sees(answer)) continue;
    if (const auto point = driver_->Point(answer)) {
      ClickAt(*point);
      return true;
    }
  }
  return false;
}

bool Player::Sees(const std::string& name) {
  engine::Scene& scene = driver_->GetEngine().scene;
  if (!scene[name].InTree()) return false;
  // One hidden, fully transparent or flattened parent hides everything below it, so the whole line
  // of parents is walked.
  for (engine::Object object = scene[name]; object.Exists(); object = scene[object.Parent()]) {
    if (!object->visible || object->alpha == 0 || object->scale.x == 0) return false;
  }
  return true;
}

// Alphas multiply up the line of parents: 0.5 inside 0.5 shows as 0.25. Unlike Sees, this pays no
// heed to the visible flag.
double Player::ShownAlpha(const std::string& name) {
  double alpha = 1;
  engine::Scene& scene = driver_->GetEngine().scene;
  for (std::string object = name; !object.empty(); object = scene[object].Parent())
    alpha *= scene[object]->alpha;
  return alpha;
}

// Goes depth first and stops at a match, so matching names below a match are not listed.
Names Player::Find(const std::string& root, std::string_view prefix) {
  if (root.starts_with(prefix)) return {root};
  Names found;
  for (const auto& child : driver_->GetEngine().scene[root].Children()) {
    for (auto& name : Find(child, prefix)) found.push_back(std::move(name));
  }
  return found;
}

Vec2 Player::Center(const std::string& object) {
  const Value center = driver_->Object(object).Get("center");
  // GiveUp throws, so the numbers below are read only from a list.
  if (!center.IsList()) GiveUp("there is no " + object);
  return {*center.At(0).Number(), *center.At(1).Number()};
}

std::string Player::Level() { return driver_->State().Get("level").Text().value_or(""); }
std::string Player::Room() { return driver_->State().Get("room").Text().value_or(""); }
Names Player::Zones() { return Texts(driver_->State().Get("zones")); }
Names Player::Inventory() { return Texts(driver_->State().Get("inventory")); }
Names Player::Misses() { return Texts(driver_->State().Get("misses")); }
bool Player::Locked() { return driver_->State().Get("locked").IsSet(); }

Value Player::Record(const std::string& step) {
  const Value& table = driver_->GetEngine().profiles.Live();
  return table.Get("progress").Get(table.Get("currentprogress").Text().value_or("std")).Get(step);
}

void Player::CloseZones() {
  // The last zone in the list is closed first, and the game must settle before the list is read
  // again.
  while (!Zones().empty()) {
    Click("obj_int_frame_subroom_button_" + Zones().back());
    Settle();
  }
}

void Player::Look(const std::string& name) {
  const char* const folder = std::getenv("CORVESSA_SHOTS");
  if (!folder) return;
  std::filesystem::create_directories(folder);
  driver_->Shot(engine::Format("{}/{}.png", folder, name));
}

// Call this before the press it records, since it names what lies under the point at that moment.
// Only the latest 60 notes are kept.
void Player::Note(const std::string& action, Vec2 at) {
  constexpr std::size_t MOST_NOTES = 60;
  engine::Engine& engine = driver_->GetEngine();
  const std::string carried = engine.pointer.Dragged();
  notes_.push_back(engine::Format("{:8.2f} {} {}{}", clock_, action, engine.scene.Pick(at, carried),
                                  carried.empty() ? "" : " with " + carried));
  if (notes_.size() > MOST_NOTES) notes_.pop_front();
}

// Never returns normally; Reach and Center rely on that. The process id and seed in the picture's
// name keep runs side by side from overwriting each other's.
void Player::GiveUp(const std::string& why) {
  const auto shot = std::filesystem::temp_directory_path() /
                    engine::Format("corvessa-stuck-{}-{}.png", getpid(), options_.seed);
  driver_->Shot(shot);
  Note("stuck at", engine::FIELD_CENTER);
  std::string report = engine::Format("{} (seed {}, see {})\n{}", why, options_.seed, shot.string(),
                                      driver_->State().ToJson());
  for (const auto& note : notes_) report += "\n" + note;
  throw Stuck(report);
}

}  // namespace play
