#include "game/story/steps.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "engine/pointer.h"
#include "engine/scene/held_object.h"
#include "engine/strings.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/object_names.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/step_table.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/collections.h"
#include "game/rules/dialogue.h"
#include "game/rules/gates.h"
#include "game/rules/hints.h"
#include "game/rules/item_drops.h"
#include "game/rules/map_flags.h"
#include "game/rules/remarks.h"
#include "game/rules/rules.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

// How long after a close-up closes by itself presses are still taken as meant for it, but on a way out...
constexpr double EMPTIED_ZONE_GUARD = 0.5;
// ...clear of where it lay, by this much inside its edge.
constexpr double EMPTIED_ZONE_EDGE = 40;
constexpr Rect WHOLE_SCREEN{-engine::WIDE_MARGIN, 0, engine::WIDE_WIDTH, engine::FIELD_SIZE.y};

// The part of the screen that is not in any of the holes, as rectangles.
std::vector<Rect> Without(const Rect& whole, const std::vector<Rect>& holes) {
  std::vector<Rect> parts{whole};
  for (const Rect& hole : holes) {
    std::vector<Rect> left;
    for (const Rect& part : parts) {
      const double top = std::max(part.y, hole.y), bottom = std::min(part.y + part.h, hole.y + hole.h);
      const double from = std::max(part.x, hole.x), to = std::min(part.x + part.w, hole.x + hole.w);
      if (top >= bottom || from >= to) {
        left.push_back(part);
        continue;
      }
      const Rect pieces[] = {{part.x, part.y, part.w, top - part.y},
                             {part.x, bottom, part.w, part.y + part.h - bottom},
                             {part.x, top, from - part.x, bottom - top},
                             {to, top, part.x + part.w - to, bottom - top}};
      for (const Rect& piece : pieces) {
        if (piece.w > 0 && piece.h > 0) left.push_back(piece);
      }
    }
    parts = std::move(left);
  }
  return parts;
}

// What a press would reach in the room that takes it, under the blockers: its ways out to other rooms.
void WaysOut(engine::Scene& scene, const std::string& object, std::vector<Rect>& found) {
  const engine::Object node = scene[object];
  if (object.starts_with("grm_") && node.TakesInput()) {
    if (const auto bounds = node.ScreenBounds()) found.push_back(*bounds);
  }
  for (const std::string& child : node.Children()) WaysOut(scene, child, found);
}
// Said of an item put down on something that wants only a press.
constexpr char BY_HAND[] = "bbt_refuse_by_hand";

void Default(std::string& name, std::string conventional) {
  if (name.empty()) name = std::move(conventional);
}

bool Lists(const Names& names, const std::string& name) { return std::ranges::count(names, name) > 0; }

bool Holds(const Condition& guard) { return !guard || guard(); }

Callback Both(Callback first, Callback second) {
  return [first = std::move(first), second = std::move(second)] {
    engine::Run(first);
    engine::Run(second);
  };
}

// The line of a place of the story, by its name. A place in an item's close-up speaks as the item:
// "bbt_crossbow_use_arrows".
// What is left of a place once its step is done: "obj_log_use_saw_served".
constexpr char SERVED[] = "_served";

std::string OwnLine(const std::string& place) {
  const std::string own = "bbt_" + GetObjectName(place);
  constexpr std::string_view CLOSE_UP = "bbt_deploy_inv_";
  return own.starts_with(CLOSE_UP) ? "bbt_" + own.substr(CLOSE_UP.size()) : own;
}

// A close-up calls the stage of its own view "_end".
StepStage ViewStage(const Place& place) {
  return place.kind == Place::Kind::CLOSE_UP ? StepStage::END : StepStage::ZZ;
}

}  // namespace

// The live path that all shapes share.
struct Steps::Turn {
  std::string name;
  const Place* place;
  std::string sound;
  std::string lock;
  Action play;
  Callback run_stages;
  Finish finish;
  Callback after;
};

Zone Steps::AddPlace(Place place) { return &places_.emplace_back(std::move(place)); }

Zone Steps::AddZone(ZoneDef zone) {
  const std::string object = "zz_" + zone.name;
  Default(zone.gate, Format("gzz_{}_{}", PlaceOf(zone.parent).word, zone.name));
  if (!zone.enter)
    zone.enter = [this, object, view = zone.view] { level_.zoom_zones.GotoSubRoom(object, view); };

  if (PuzzleInZone* puzzle = zone.puzzle) {
    zone.pre_open = Both(zone.pre_open, [puzzle] { puzzle->PreOpen(); });
    zone.pre_close = Both(zone.pre_close, [puzzle] { puzzle->PreClose(); });
    puzzles_.push_back(puzzle);
  }
  zone.close = Both(zone.close, [this, object] {
    if (const auto waiting = after_closing_.extract(object)) waiting.mapped()();
  });
  level_.room_switcher.Define(object);
  level_.zoom_zones.Define(object) = {zone.pre_open, zone.open, zone.pre_close, zone.close};
  level_.step_table.Refer(zone.emptied_when);
  // A zone still zooming out ends its visit before another opens, so that what its closing starts in the room
  // starts now; a play that it starts under the lock then runs whole, and no zone opens over it to halt it
  // there with the input locked for good.
  zone.enter = [this, enter = zone.enter] {
    const bool was_locked = level_.interface.LockOn();
    level_.zoom_zones.EndZoomOuts();
    if (was_locked || !level_.interface.LockOn()) enter();
  };
  level_.scene[zone.gate].OnPress(Both([this] { level_.gates.PopupHide(); }, zone.enter));

  HintRecord hint = PlaceOf(zone.parent).hint;
  (hint.zz.empty() ? hint.zz : hint.subzz) = object;
  (hint.zz_gate.empty() ? hint.zz_gate : hint.subzz_gate) = zone.gate;
  return AddPlace({.kind = Place::Kind::ZONE,
                   .word = zone.name,
                   .scope = object,
                   .hint = hint,
                   .gate = zone.gate,
                   .enter = zone.enter,
                   .parent = zone.parent,
                   .emptied_when = zone.emptied_when});
}

void Steps::Get(GetStep step) {
  const Place& place = PlaceOf(step.zone);
  Default(step.name, "get_" + step.item);
  Default(step.object, Format("spr_{}_{}", place.word, step.item));
  Default(step.flies, step.object);
  Default(step.hint_object, step.object);
  StageByEndState(place, step.play, step.loc, step.zz);

  const auto give = [this, step] {
    if (step.piece_of) return GiveCounted(*step.piece_of, step.flies);
    if (step.item.empty()) return;
    level_.interface.InventoryItemAdd("inv_" + step.item, step.flies);
  };
  const auto remove_mirror = [this, mirror = step.mirror] { Delete(mirror); };
  AddHint(step.name, place, HintType::GET, step.hint_object);
  Subscribe(step.name, StepStage::INV, Both(give, step.inv), INSTANT);
  SubscribeViews(step.name, place, Both(remove_mirror, step.loc), step.zz);
  const Names pressed = step.on_press ? Names{step.object, step.hint_object} : Names{};
  AddStarter({step.name, &place, step.sound, step.lock, step.play, {}, step.finish, step.after}, pressed);
}

void Steps::GiveCounted(const CountedItem& counted, const std::string& piece) const {
  const std::string item = "inv_" + counted.item;
  const Object counter = level_.scene[item + "_text"];
  const std::string& shown = counter->lettering->text;
  std::size_t held = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), held);
  held = std::min(held + 1, counted.pictures.size());

  level_.interface.InventoryItemAdd(item, piece, counted.pictures.front());
  level_.scene[item].SetRes(counted.pictures[held - 1]);
  counter.SetRawText(std::to_string(held));
  if (held == counted.pictures.size()) Delete({item + "_text", item + "_text_max"});
}

bool Steps::Gathered(const CountedItem& counted) const {
  const std::string item = "inv_" + counted.item;
  return level_.scene[item].Exists() && !level_.scene[item + "_text"].Exists();
}

void Steps::Use(UseStep step) {
  const std::string item = "inv_" + step.item;
  Default(step.name, "use_" + step.item);
  if (step.after_closing) {
    step.finish = DoneAfterClosing(step.name, PlaceOf(step.zone), std::move(step.after_closing), step.after);
    step.after = {};
  }
  Default(step.sound, UseSound(step.item, PlaceOf(step.zone)));
  if (!step.item_stays) {
    step.inv = Both([this, item] { level_.interface.InventoryItemRemove(item); }, step.inv);
  }
  const DropTaker taker = AddUse(step, item, item);
  level_.item_drops.Add(item, taker);

  if (step.returns_from.empty()) return;
  const auto give_back = [this, item, step] {
    if (!AllDone(step.other_uses)) level_.interface.InventoryItemAdd(item, step.returns_from);
  };
  Subscribe(step.name, StepStage::INV_END, give_back, INSTANT);
}

Finish Steps::DoneAfterClosing(const std::string& step, const Place& zone, AfterClosing then,
                               Callback after) {
  return [this, step, &zone, then = std::move(then), after = std::move(after)](const Ending& ending) {
    ending.unlock();
    level_.event_queue.CallStage(step, StepStage::LOC);
    after_closing_[zone.scope] = [this, step, then, after] {
      const auto given = std::make_shared<bool>(false);
      const Callback give = [this, step, given] {
        if (!std::exchange(*given, true)) level_.event_queue.CallStage(step, StepStage::INV_END);
      };
      ConcludeAfterClosing(step, then, give, after);
    };
    CloseSubRoom();
  };
}

void Steps::ConcludeAfterClosing(const std::string& step, const AfterClosing& then, const Callback& give,
                                 const Callback& after) {
  concluding_[step] = [this, step, then, give, after] { ConcludeAfterClosing(step, then, give, after); };
  Run(then(give), [this, step, give, after] {
    concluding_.erase(step);
    give();
    level_.progress.SetEventDone(step);
    engine::Run(after);
  });
}

void Steps::ResumeAfterClosing() {
  for (const auto& [step, conclude] : std::exchange(concluding_, {})) conclude();
}

void Steps::UsePet(UseStep step, PetKind kind) {
  const Place& place = PlaceOf(step.zone);
  Default(step.name, "use_" + step.item);
  Default(step.sound, "aud_use_pet_" + home_.word);
  if (!step.play) {
    Default(step.animation, Format("anm_{}_use_pet", place.word));
    step.play = Plays(step.animation);
  }
  Interface& hud = level_.interface;
  step.play = InOrder({[&hud](Callback done) { hud.PetFly(std::move(done)); }, step.play});
  step.enter = Both([&hud] { hud.KeepPetOnHand(); }, step.enter ? step.enter : place.enter);
  if (!step.finish) step.after = Both([&hud] { hud.PetReturn(); }, step.after);
  level_.item_drops.AddPetUse(AddUse(step, Pet::GetUseObj(), Pet::GetHintObj(kind)));
}

Names Steps::Fit(Sockets sockets) {
  const Place& place = PlaceOf(sockets.zone);
  const std::string& first = sockets.parts.front().item;
  Default(sockets.sound, UseSound(first, place));
  Refusal& refusal = sockets.refusal;
  Default(refusal.remark,
          Format("bbt_{}_use_{}", place.word, first.substr(0, first.find_last_not_of("0123456789") + 1)));
  Names names;
  std::map<std::string, int> sharing;  // how many parts go into each place
  for (Sockets::Part& part : sockets.parts) {
    Default(part.name, "use_" + part.item);
    Default(part.place, Format("obj_{}_use_{}", place.word, part.item));
    Default(part.sound, sockets.sound);
    names.push_back(part.name);
    ++sharing[part.place];
  }
  refusal.counting = names;
  // A place that several parts go into stays until the last of them is in.
  Names shared;
  for (const auto& [object, parts] : sharing) {
    if (parts > 1) shared.push_back(object);
  }
  if (!shared.empty()) {
    sockets.finale.zz = Both([this, shared, &place] { Serve(shared, place); }, std::move(sockets.finale.zz));
  }

  // A part set in, with more still to come, says what a press there would say now: how many are still
  // wanting. The last says what the whole does, where there is a line for it.
  const auto still_wanting = [this, refusal, names] {
    if (AllDone(names)) {
      if (const std::string whole = refusal.remark + "_done"; level_.engine.strings.Has(whole)) Remark(whole);
      return;
    }
    if (refusal.rule) return;
    const auto done = std::ranges::count_if(names, [this](const auto& step) { return Done(step); });
    const bool counts = refusal.numbering == Refusal::Numbering::COUNT;
    const std::string line = Format("{}{}", refusal.remark, counts ? 1 + done : 2);
    if (level_.engine.strings.Has(line)) Remark(line);
  };
  for (Sockets::Part& part : sockets.parts) {
    // Into a place of several sockets, a part let go over another's glides to its own.
    if (sharing[part.place] > 1) part.placing.from_hand = true;
    if (!part.play) part.play = Places(part.picture, part.placing);
    if (!part.loc) part.loc = [this, mirror = part.mirror] { Reveal({mirror}); };
    Use({.item = part.item,
         .name = part.name,
         .zone = sockets.zone,
         .places = {part.place},
         .hint_place = part.hint_place,
         .keeps_places = sharing[part.place] > 1,
         .needs = sockets.needs,
         .sound = part.sound,
         .play = part.play,
         .inv = part.inv,
         .loc = part.loc,
         .zz = part.zz});
    tells_[part.name] = still_wanting;
    if (part.refused) {
      Refusal own = refusal;
      own.places = {part.place};
      own.play = part.refused;
      Refuse(std::move(own));
    } else if (!Lists(refusal.places, part.place)) {
      refusal.places.push_back(part.place);
    }
  }
  if (!refusal.places.empty()) Refuse(refusal);
  if (sockets.finale.play || sockets.finale.loc || sockets.finale.zz || sockets.finale.after) {
    sockets.finale.steps = names;
    AddFinale(std::move(sockets.finale));
  }
  return names;
}

std::string Steps::UseSound(const std::string& item, const Place& place) const {
  return Format("aud_use_{}_{}", item, Owner(place).word);
}

DropTaker Steps::AddUse(UseStep step, const std::string& carried, const std::string& hint_item) {
  const Place& place = PlaceOf(step.zone);
  if (step.places.empty()) step.places = {Format("obj_{}_use_{}", place.word, step.item)};
  Default(step.hint_place, step.places.front());
  Default(step.gate, place.gate);
  if (!step.enter) step.enter = place.enter;
  level_.step_table.Declare(step.name);
  level_.step_table.Refer(step.needs);

  if (!step.play) {
    Default(step.animation, Format("anm_{}_use_{}", place.word, step.item));
    step.play = Plays(step.animation);
  }
  StageByEndState(place, step.play, step.loc, step.zz);
  const auto clear = [this, step, &place] {
    Delete({step.animation});
    if (!step.keeps_places) Serve(step.places, place);
  };
  AddHint(step.name, place, HintType::USE, step.hint_place, hint_item);
  Subscribe(step.name, StepStage::INV, step.inv, INSTANT);
  Subscribe(step.name, StepStage::BEG, step.beg, place.scope);
  SubscribeViews(step.name, place, step.loc, Both(clear, step.zz));

  // The item has left the bar when the play starts, so the ending runs the other stages one by one.
  const auto run_stages = [this, name = step.name, &place] {
    level_.event_queue.CallStage(name, StepStage::LOC);
    level_.event_queue.CallStage(name, StepStage::INV_END);
    level_.event_queue.CallStage(name, ViewStage(place), place.scope);
  };
  const Turn run{step.name, &place, step.sound, step.lock, step.play, run_stages, step.finish, step.after};

  const DropRefuser refuser = [this, step, carried, &place](const std::string& dropped) -> std::string {
    if (Done(step.name)) return step.item_stays && dropped == carried ? ServedAgain(step) : "";
    // During a talk only the place that it waits for, which takes input then, answers.
    const bool talking = level_.dialogue.Running();
    const auto on = std::ranges::find_if(step.places, [&](const std::string& target) {
      return (!talking || level_.scene[target]->input) && DroppedOn(dropped, target, place);
    });
    // Where several steps share a place, the one whose item this is answers: it knows why not yet.
    const auto answers = [&](const auto& taken) { return taken.first == dropped && !Done(taken.second); };
    if (on != step.places.end()) {
      if (dropped != carried && std::ranges::any_of(taking_[*on], answers)) return "";
      return RefusalOf(step, carried, dropped, *on);
    }
    // Brought to the thing in the room whose close-up holds the place, it answers as the place would.
    if (place.kind != Place::Kind::ZONE || talking || !Holds(step.gate_guard) ||
        !DroppedOn(dropped, step.gate, PlaceOf(place.parent)))
      return "";
    if (dropped != carried && std::ranges::any_of(taking_[step.gate], answers)) return "";
    return RefusalOf(step, carried, dropped, step.places.front());
  };
  level_.item_drops.AddRefuser(refuser);
  // The companion brought too early says why not yet, as an item does.
  if (carried == Pet::GetUseObj()) level_.item_drops.AddPetRefuser(refuser);
  // The close-up's gate in the room answers for the items of its places.
  if (place.kind == Place::Kind::ZONE) taking_[step.gate].emplace_back(carried, step.name);
  // A place that takes no press of its own still says what it wants, for as long as a step wants it.
  for (const std::string& target : step.places) {
    wanting_[target].push_back(step.name);
    taking_[target].emplace_back(carried, step.name);
    const engine::Object object = level_.scene[target];
    if (!object.Exists() || object.GetHandler(Event::PRESS)) continue;
    object.OnPress([this, target, &place] {
      Remark(AllDone(wanting_[target]) ? ServedOf(target) : WantOf(target, place));
    });
  }

  return [this, step, run, carried, &place] {
    if (!AllDone(step.needs)) return false;
    const bool done = Done(step.name);
    // A character's talk covers the room: only the place that it waits for, which it wakes, takes an item,
    // and no zone opens behind the picture.
    const bool talking = level_.dialogue.Running();
    const auto dropped_on = [&](const std::string& target) {
      return (!talking || level_.scene[target]->input) && DroppedOn(carried, target, place);
    };
    const auto use = [this, step, run, &place] {
      // What the place said it lacked is no longer true.
      for (const auto& used : step.places) {
        const auto refusal = refusals_.find(used);
        const std::string own = OwnLine(used);
        level_.remarks.Withdraw(own);
        if (refusal != refusals_.end()) level_.remarks.Withdraw(refusal->second);
        // What it says now, by its own rule or count.
        if (const auto says = pressed_.find(used); says != pressed_.end())
          level_.remarks.Withdraw(says->second());
        // And what it said of a wrong item, or of this one too early.
        for (const char* why : {"_refuse", "_wrong"}) level_.remarks.Withdraw(own + why);
      }
      // Nor what another place said of this very item, as a hollow that it did not fit, or of any item that
      // was not its own: what was brought was put where it belongs.
      for (const auto& [other, takers] : taking_) {
        const std::string said = "bbt_" + GetObjectName(other);
        for (const std::string& why :
             {Format("{}_refuse_{}", said, step.item), said + "_refuse", said + "_wrong"})
          level_.remarks.Withdraw(why);
      }
      // Nor does a refusal that came before, here or at another place.
      for (const char* refused : {"bbt_refuse", "bbt_refuse_busy", "bbt_refuse_early", "bbt_refuse_wanted",
                                  "bbt_refuse_grifon", "bbt_refuse_cat", BY_HAND}) {
        level_.remarks.Withdraw(refused);
      }
      // Nor anything else said before it, such as what a door beside it is for: with the item gone in, a
      // line left up would be read as the answer to the use.
      level_.remarks.Outlive(false);
      level_.event_queue.CallStage(step.name, StepStage::INV, place.scope);
      level_.event_queue.CallStage(step.name, StepStage::BEG, place.scope);
      Perform(run);
    };
    if (!done && level_.item_drops.PlacesNow() && Holds(step.place_guard) &&
        std::ranges::any_of(step.places, dropped_on)) {
      use();
      return true;
    }
    if (talking || (done && !step.gate_when_done) || !level_.item_drops.GatesNow()) return false;
    if (!Holds(step.gate_guard)) return false;
    if (DroppedOn(carried, step.gate, PlaceOf(place.parent))) {
      step.enter();
      // An item of the bar goes on to its place; the companion stays in the hand for it. Too early, the
      // place says why, as it would to the item let go on it.
      const bool opening = level_.zoom_zones.IsAnim() && level_.zoom_zones.GetCurrentSubRoom() == place.scope;
      if (!done && carried.starts_with("inv_") && opening) {
        if (Holds(step.place_guard)) {
          CarryThrough({place.scope, [this, step, carried, use] {
                          const bool ready =
                              !Done(step.name) && AllDone(step.needs) && Holds(step.place_guard);
                          // Nor while a window, such as the map, came up over the close-up on its way in.
                          const auto* lock = level_.interface.Find<InputLock>();
                          const bool free = !level_.dialogue.Running() && !level_.interface.TopModal() &&
                                            !(lock && lock->IsLocked());
                          const Names held = level_.interface.InventoryItems();
                          if (ready && free && std::ranges::count(held, carried) > 0) use();
                        }});
        } else if (const std::string why = RefusalOf(step, carried, carried, step.places.front());
                   !why.empty()) {
          Remark(why);
        }
      }
      return true;
    }
    // A place in a nested zone: the gate of the zone that holds it leads there first.
    for (const Place* outer = place.parent; outer; outer = outer->parent) {
      if (DroppedOn(carried, outer->gate, PlaceOf(outer->parent))) {
        outer->enter();
        return true;
      }
    }
    return false;
  };
}

std::string Steps::RefusalOf(const UseStep& step, const std::string& carried, const std::string& dropped,
                             const std::string& place) const {
  const engine::Strings& strings = level_.engine.strings;
  const std::string own = OwnLine(place);
  const bool right = dropped == carried;
  if (right && strings.Has(own + "_wrong")) return own + "_wrong";
  // A place may say why a wrong item will not do, rather than repeat what a press there says: why this very
  // item will not, or any item but its own.
  if (!right && dropped.starts_with("inv_")) {
    if (const std::string why = Format("{}_refuse_{}", own, dropped.substr(4)); strings.Has(why)) return why;
  }
  if (!right && strings.Has(own + "_refuse")) return own + "_refuse";
  // For the right item too early, what the place says of itself asks for the very item in hand and would
  // read as no answer; only a press's word of what is still missing there is kept.
  if (const auto press = pressed_.find(place); press != pressed_.end()) {
    if (std::string remark = press->second(); strings.Has(remark) && !(right && remark == own)) return remark;
  }
  if (right) return "bbt_refuse_early";
  if (strings.Has(own)) return own;
  // The place's own room or zone may say what it is for.
  if (const std::string there = Format("bbt_{}_refuse", PlaceOf(step.zone).word); strings.Has(there))
    return there;
  return "";
}

// What it drew goes, and it takes no more presses or drops, but it stays where it was: a press there that
// nothing else answers, in the view that holds it, is answered as a served place.
void Steps::Serve(const Names& places, const Place& place) {
  for (const std::string& target : places) {
    const engine::Object object = level_.scene[target];
    if (!object.Exists()) continue;
    const engine::Object left = object.CloneTree(SERVED, object.Parent());
    for (const std::string& child : left.Children()) level_.scene[child].Delete();
    left.SetInput(false).SetAlpha(0);
    object.Delete();
    served_.push_back({target, left.Name(), &place});
  }
  if (served_.empty() || unanswered_) return;
  unanswered_ =
      level_.engine.bus.Subscribe<UnansweredPressNotice>([this](const UnansweredPressNotice& press) {
        for (const ServedPlace& served : served_) {
          if (InView(*served.place) && level_.scene[served.left].Holds(press.at))
            return Remark(ServedOf(served.target));
        }
      });
}

// Only the zone that the drop opened, zoomed in and untouched since, takes the item: a close-up closed or
// another opened on the way drops it.
void Steps::CarryThrough(CarriedDrop drop) {
  carried_ = std::move(drop);
  if (zoomed_) return;
  zoomed_ = level_.engine.bus.Subscribe<ZoneNotice>([this](const ZoneNotice& notice) {
    if (!carried_ || notice.phase != ZonePhase::ZOOMED) return;
    const CarriedDrop drop = *std::exchange(carried_, std::nullopt);
    if (notice.zone != drop.zone || level_.zoom_zones.GetCurrentSubRoom() != drop.zone) return;
    // The close-up's own opening runs first, as the zone's Open follows this notice.
    engine::Object timer = level_.scene[Format("tmr_{}_carried_drop", home_.word)];
    if (!timer.Exists()) timer = level_.scene.Create(Kind::TIMER, timer.Name(), engine::LEVEL_ROOT);
    timer.StartTimer(0, drop.use);
  });
}

bool Steps::InView(const Place& place) const {
  switch (place.kind) {
    case Place::Kind::ROOM:
      return !level_.zoom_zones.IsInSubRoom() && level_.interface.GetCurrentInv().empty();
    case Place::Kind::ZONE:
      return level_.zoom_zones.GetCurrentSubRoom() == place.scope && level_.interface.GetCurrentInv().empty();
    case Place::Kind::CLOSE_UP: return level_.interface.GetCurrentInv() == place.hint.zz;
  }
  return false;
}

std::string Steps::ServedAgain(const UseStep& step) const {
  const Vec2 at = level_.engine.pointer.Position();
  for (const ServedPlace& served : served_) {
    if (std::ranges::find(step.places, served.target) == step.places.end()) continue;
    if (InView(*served.place) && level_.scene[served.left].Holds(at)) return ServedOf(served.target);
  }
  return "";
}

// Once it has all that it wanted, a place says so, in its own words where it has them: the second of a pair
// ("_2") in those of the first. The plain line would claim the whole view done, beside a place that still
// wants something.
std::string Steps::ServedOf(const std::string& target) const {
  std::string own = OwnLine(target);
  for (;;) {
    if (level_.engine.strings.Has(own + "_done")) return own + "_done";
    const std::size_t cut = own.find_last_not_of("0123456789");
    if (cut == std::string::npos || cut + 1 == own.size() || own[cut] != '_') return "bbt_place_served";
    own.resize(cut);
  }
}

std::string Steps::WantOf(const std::string& target, const Place& place) const {
  const engine::Strings& strings = level_.engine.strings;
  const std::string own = OwnLine(target);
  for (const std::string& key :
       {own, own.substr(0, own.find_last_not_of("0123456789") + 1), Format("bbt_{}_refuse", place.word)}) {
    if (strings.Has(key)) return key;
  }
  return "bbt_refuse_wanted";
}

bool Steps::DroppedOn(const std::string& carried, const std::string& target, const Place& place) const {
  if (level_.kernel.PointerOnOverlay()) return false;
  switch (place.kind) {
    case Place::Kind::ROOM: return level_.item_drops.ApplyObj(carried, target, DropPlace::ROOM);
    case Place::Kind::ZONE: return level_.item_drops.ApplyObj(carried, target, DropPlace::ZONE);
    case Place::Kind::CLOSE_UP:
      return level_.item_drops.ApplyObj(carried, target, DropPlace::CLOSE_UP, place.hint.zz);
  }
  return false;
}

void Steps::Click(ClickStep step) {
  const Place& place = PlaceOf(step.zone);
  Default(step.area, Format("obj_{}_{}", place.word, step.name));
  Default(step.hint_object, step.area);
  StageByEndState(place, step.play, step.loc, step.zz);
  if (!step.keeps_area) step.zz = Both([this, area = step.area] { Delete({area}); }, step.zz);

  AddHint(step.name, place, HintType::CLICK, step.hint_object);
  Subscribe(step.name, StepStage::INV, step.inv, INSTANT);
  SubscribeViews(step.name, place, step.loc, step.zz);
  AddStarter({step.name, &place, step.sound, step.lock, step.play, {}, step.finish, step.after},
             {step.area, step.hint_object});
  // An item put down on what wants only a hand says so: its own word, or that the hand will do.
  level_.item_drops.AddRefuser([this, name = step.name, targets = Names{step.area, step.hint_object},
                                &place](const std::string& dropped) -> std::string {
    if (Done(name) || level_.dialogue.Running()) return "";
    if (std::ranges::none_of(targets, [&](const auto& target) { return DroppedOn(dropped, target, place); }))
      return "";
    const std::string own = Format("bbt_{}_refuse", GetObjectName(targets.front()));
    return level_.engine.strings.Has(own) ? own : BY_HAND;
  });
}

void Steps::See(SceneStep step) {
  const std::string scene = GetObjectName(step.name);
  Default(step.area, Format("obj_{}_clk_{}", home_.word, scene));
  Default(step.remark, "bbt_phrase_after_" + scene);
  const bool has_area = level_.scene[step.area].Exists();
  if (has_area) Default(step.hint_object, step.area);

  const auto afterword = [this, step] {
    if (step.diary_page) level_.map_flags.AddPageDiary(step.diary_page);
    if (step.leads_on) return;
    step.music.empty() ? level_.audio.PlayMusEnv() : level_.audio.PlayMusEnv(SoundPath(step.music));
    Remark(step.remark);
  };
  if (!step.hint_object.empty()) AddHint(step.name, home_, HintType::CLICK, step.hint_object);
  Subscribe(step.name, StepStage::INV, step.inv, INSTANT);
  SubscribeViews(step.name, home_, step.loc, [this, area = has_area ? step.area : ""] { Delete({area}); });
  // Its area, often the whole room, has had its press: what the scene leaves playing after its film must
  // not take the next one, which is meant for what lies beneath.
  // The piece that follows the scene is readied while the scene plays.
  const Action scene_play =
      step.music.empty() || !step.play
          ? step.play
          : InOrder(
                {Does([this, music = SoundPath(step.music)] { level_.audio.Expect({music}); }), step.play});
  // The press that starts it was meant for something in the room: the scene takes it, but shows that it did,
  // and gives it to what it fell on once the scene is over.
  const auto aimed = std::make_shared<AimedPress>();
  const Action play = has_area && scene_play ? InOrder({Does([this, aimed, area = step.area] {
                                                          *aimed = AnswerPress(area);
                                                          level_.scene[area].SetInput(false);
                                                        }),
                                                        scene_play})
                                             : scene_play;
  const Callback nod = [this, aimed] { GiveBack(std::exchange(*aimed, {})); };
  AddStarter(
      {.name = step.name, .place = &home_, .play = play, .after = Both(Both(afterword, step.after), nod)},
      {step.area, step.hint_object});
}

Steps::AimedPress Steps::AnswerPress(const std::string& area) const {
  constexpr char LOCK[] = "int_lock";
  constexpr double GLINT_TIME = 0.6;
  const engine::Pointer& pointer = level_.engine.pointer;
  const Object shape = level_.scene[area];
  const auto bounds = shape.ScreenBounds();
  if (!pointer.Down() || !bounds || bounds->w < engine::FIELD_SIZE.x) return {};
  // The press has locked the input already: what lies under the lock's blockers.
  const Vec2 at = pointer.Position();
  if (level_.scene.Pick(at, LOCK) != area) return {};
  const Object glint =
      level_.scene.Create(Kind::SPRITE, Format("spr_{}_press_glint", home_.word), shape.Parent())
          .SetRes("assets/interface/resources/kit/round_glow")
          .SetInput(false)
          .SetScreenPos(at);
  glint.Animate(Track::SCALE, {{0, SMOOTH, 0.4}, {GLINT_TIME, SMOOTH, 1.1}});
  glint.Animate(Track::ALPHA, {{0, SMOOTH, 1.0}, {GLINT_TIME, SMOOTH, 0.0}}, [glint] { glint.Delete(); });
  const bool takes = shape->input;
  shape.SetInput(false);
  const std::string beneath = level_.scene.Pick(at, LOCK);
  shape.SetInput(takes);
  // A thing, not a backdrop or a layer of the room.
  constexpr double LARGEST_THING = 400;
  const auto drawn = beneath.empty() || level_.scene[beneath]->res.empty()
                         ? std::nullopt
                         : level_.scene[beneath].ScreenBounds();
  const bool thing = drawn && drawn->w < LARGEST_THING && drawn->h < LARGEST_THING;
  return {.room = shape.Parent(), .drawn = thing ? beneath : "", .at = at};
}

// It waits until nothing holds the input, such as a card or a talk that the scene's end brought up, under
// which it would not be seen, and a breath more while that fades.
void Steps::GiveBack(const AimedPress& aimed, int looks) const {
  constexpr double LOOK_AGAIN = 0.25;
  if (aimed.room.empty()) return;
  const auto* lock = level_.interface.Find<InputLock>();
  if (level_.dialogue.Running() || level_.interface.TopModal() || (lock && lock->IsLocked())) {
    if (looks > 0) level_.effects.DelayFunc(LOOK_AGAIN, [this, aimed, looks] { GiveBack(aimed, looks - 1); });
    return;
  }
  level_.effects.DelayFunc(LOOK_AGAIN, [this, aimed, looks] {
    // Unless the hand is busy with something else meanwhile, the press counts where it fell, on what takes
    // presses there now that the room is open to them: only if that is the thing drawn there when it was
    // pressed, which the player saw and aimed at; not a close-up's gate or anything the scene has brought.
    const engine::Pointer& pointer = level_.engine.pointer;
    const std::string under = level_.scene.Pick(aimed.at);
    bool in_room = false;
    for (std::string up = under; !up.empty() && !in_room; up = level_.scene[up].Parent())
      in_room = up == aimed.room;
    // A card that the scene's end brought up, such as the new task's, may lie over the spot for a while.
    if (!in_room && !aimed.drawn.empty() && looks > 0) return GiveBack(aimed, looks - 1);
    const engine::HeldObject taker(level_.scene[under]);
    if (!pointer.Down() && !pointer.Held() && in_room && !aimed.drawn.empty() && under == aimed.drawn &&
        taker.GetHandler(Event::PRESS))
      return taker.Send(Event::PRESS);
    constexpr double NOD_TIME = 0.6;
    constexpr double NOD_SWELL = 0.15;
    if (aimed.drawn.empty()) return;
    const Object object = level_.scene[aimed.drawn];
    if (!object.Exists() || !object->visible || object.Animating(Track::SCALE)) return;
    object.AnimateBy(Track::SCALE,
                     {{0, SMOOTH, 0.0}, {NOD_TIME / 2, SMOOTH, NOD_SWELL}, {NOD_TIME, SMOOTH, 0.0}});
  });
}

void Steps::AddFinale(Finale finale) {
  level_.step_table.Refer(finale.steps);
  finales_.push_back(std::move(finale));
}

// What a step's action leaves behind comes first in the stage of its own view, and the room writes there
// only what the action does not show.
void Steps::StageByEndState(const Place& place, const Action& play, Callback& loc, Callback& zz) {
  if (!play || !play.EndState()) return;
  Callback& own = place.kind == Place::Kind::ROOM ? loc : zz;
  own = Both(play.EndState(), std::move(own));
}

void Steps::Refuse(Refusal refusal) {
  Default(refusal.remark, "bbt_" + GetObjectName(refusal.places.front()));
  level_.step_table.Refer(refusal.counting);
  const auto remark = [this, refusal] {
    if (refusal.rule) return refusal.rule();
    if (refusal.counting.empty()) return refusal.remark;
    const auto done =
        std::ranges::count_if(refusal.counting, [this](const auto& step) { return Done(step); });
    const bool counts = refusal.numbering == Refusal::Numbering::COUNT;
    return Format("{}{}", refusal.remark, counts ? 1 + done : (done > 0 ? 2 : 1));
  };
  const bool changes = refusal.rule || !refusal.counting.empty();
  // The remark comes with the press, while the place shows why.
  const auto refuse = [this, refusal, remark, changes] {
    Sfx(refusal.sound);
    Remark(remark());
    if (changes) KeepTrue(remark(), remark);
    if (refusal.play) refusal.locks ? Locked(refusal.play, [] {}) : refusal.play([] {});
  };
  for (const auto& place : refusal.places) {
    level_.scene[place].OnPress(refuse);
    refusals_[place] = refusal.remark;
    pressed_[place] = remark;
  }
  // A wrong item dropped there gets the word of a press. A place that a step uses answers drops itself, and
  // the item that a place is named for, come too early, is not answered with the words that ask for it.
  level_.item_drops.AddRefuser([this, places = refusal.places, remark, changes](const std::string& dropped) {
    const engine::Pointer& pointer = level_.engine.pointer;
    for (std::string name = level_.scene.Pick(pointer.Position(), pointer.Dragged()); !name.empty();
         name = level_.scene[name].Parent()) {
      if (std::ranges::find(places, name) == places.end()) continue;
      const bool named_for_it = dropped.starts_with("inv_") && name.ends_with("_use_" + dropped.substr(4));
      if (wanting_.contains(name) || named_for_it) return std::string();
      // The place may say why a wrong item will not do, rather than what a press there says.
      if (const std::string why = Format("bbt_{}_refuse", GetObjectName(name));
          dropped.starts_with("inv_") && level_.engine.strings.Has(why))
        return why;
      if (changes) KeepTrue(remark(), remark);
      return remark();
    }
    return std::string();
  });
}

void Steps::KeepTrue(const std::string& remark, std::function<std::string()> now) {
  said_ = SaidWord{remark, std::move(now)};
  if (steps_done_) return;
  steps_done_ = level_.engine.bus.Subscribe<StepDoneNotice>([this](const StepDoneNotice&) {
    if (!said_ || level_.interface.ShownRemark() != said_->remark) return;
    if (said_->now() != said_->remark) level_.remarks.Withdraw(said_->remark);
  });
}

void Steps::RefuseDrop(const std::string& item, Zone zone, std::string place, std::string remark,
                       Action play) {
  const std::string carried = "inv_" + item;
  level_.item_drops.Add(carried, [=, this] {
    if (!DroppedOn(carried, place, PlaceOf(zone))) return false;
    if (!play) {
      Remark(remark);
      return true;
    }
    Locked(play, [this, remark] { Remark(remark); });
    return true;
  });
}

void Steps::Coin(int number, Zone zone) {
  const std::string step = Format("get_collect2_obj_{}", number);
  const std::string coin = Format("spr_{}_collect", PlaceOf(zone).word);
  level_.step_table.Declare(step);
  SubscribeViews(step, PlaceOf(zone), [this, coin] { Delete({coin}); }, {});
  level_.scene[coin].OnPress([=, this] {
    level_.collections.GetCollect2(number, coin);
    CloseEmptiedZone(step);
  });
}

void Steps::CoinComesAlong(int number, Zone zone) const {
  if (level_.collections.IsGetCollect2(number)) return;
  level_.collections.GetCollect2(number, Format("spr_{}_collect", PlaceOf(zone).word));
}

void Steps::Mirror(const std::string& step, Callback loc) {
  // A load also replays steps that are only started.
  level_.step_table.Refer({step});
  const auto once_done = [this, step, loc = std::move(loc)] {
    if (Done(step)) loc();
  };
  Subscribe(step, StepStage::LOC, once_done, home_.scope);
}

void Steps::MoveHint(const std::string& step, std::string target) const {
  HintRecord& record = level_.hints.Edit(step);
  (record.type == HintType::GET ? record.get_obj : record.use_place) = std::move(target);
}

void Steps::Start(const std::string& step) const { level_.step_table.Start(step); }

Callback Steps::Starts(const std::string& step) const {
  level_.step_table.ReferStarter(step);
  return [this, step] { Start(step); };
}

PuzzleHost* Steps::PuzzleWonBy(std::string_view win) const {
  for (const std::vector<PuzzleInZone*>* hosted : {&puzzles_, &in_view_}) {
    if (const auto puzzle = std::ranges::find(*hosted, win, &PuzzleInZone::WinStep); puzzle != hosted->end())
      return *puzzle;
  }
  return nullptr;
}

void Steps::Complete(const std::string& step) {
  level_.progress.SetEventDone(step);
  level_.event_queue.CallEventHandler(step);
  CloseEmptiedZone(step);
}

void Steps::OnDone(const std::string& step, Zone zone, Callback loc, Callback zz) {
  level_.step_table.Refer({step});
  const auto once_done = [this, step](Callback stage) {
    return [this, step, stage = std::move(stage)] {
      if (Done(step)) engine::Run(stage);
    };
  };
  SubscribeViews(step, PlaceOf(zone), once_done(std::move(loc)), once_done(std::move(zz)));
}

// Stopped, as when the player leaves for the credits, the talk closes where it stands and gives nothing more.
Action Steps::Talks(std::string dialogue, std::vector<Phrase> phrases, std::string figure) const {
  return Action([=, this](const Cue& cue, Callback done) {
    Lock(false);
    const Callback close = [this] { level_.dialogue.DialogCharacterClose(); };
    const Cue::Undo by_caller = cue.OnStop(close);
    const Cue::Undo by_maker = OwnCue().OnStop(close);
    level_.dialogue.DialogCharacterStart(dialogue, phrases,
                                         OwnCue().Guard([by_caller, by_maker, done = std::move(done)] {
                                           by_caller.Drop();
                                           by_maker.Drop();
                                           engine::Run(done);
                                         }),
                                         figure);
  });
}

const Place& Steps::Owner(const Place& place) const {
  return place.kind == Place::Kind::CLOSE_UP ? place : home_;
}

void Steps::AddHint(const std::string& step, const Place& place, HintType type, std::string target,
                    std::string item) {
  level_.step_table.ShutWhen(step, place.emptied_when);
  HintRecord record = place.hint;
  record.type = type;
  (type == HintType::GET ? record.get_obj : record.use_place) = std::move(target);
  record.inv_obj = std::move(item);
  level_.hints.Add(step, std::move(record));
}

void Steps::AddStarter(Turn run, const Names& pressed) {
  run.run_stages = [this, name = run.name, &place = *run.place] {
    level_.event_queue.CallEventHandler(name);
    if (place.kind == Place::Kind::CLOSE_UP) level_.event_queue.CallRoomEventHandlers(place.scope);
  };
  // A cut-scene frees the input for its skip button, and a press that comes then, or after it, does not begin
  // the step again.
  const Callback start = [this, run] {
    if (!Done(run.name) && !level_.step_table.Playing(run.name)) Perform(run);
  };
  level_.step_table.Declare(run.name, start);
  for (const auto& object : pressed) {
    if (!object.empty()) level_.scene[object].OnPress(start);
  }
}

// A stage listens to the step's own name, which a load replays, and to its stage event.
void Steps::Subscribe(const std::string& step, StepStage stage, Callback handler, const std::string& scope) {
  if (!handler) return;
  level_.event_queue.AddSubscriber(step, handler, scope);
  level_.event_queue.AddStageSubscriber(step, stage, std::move(handler), scope);
}

void Steps::SubscribeViews(const std::string& step, const Place& place, Callback loc, Callback zz) {
  const bool in_room = place.kind == Place::Kind::ROOM;
  const auto room_view = [this, step, in_room, loc = std::move(loc)] {
    engine::Run(loc);
    for (const Finale* finale : FinalesClosedBy(step)) {
      if (in_room) finale->play.SetEndState();
      engine::Run(finale->loc);
    }
    for (const Place* zone : ZonesEmptiedBy(step)) Delete({zone->gate});
  };
  const auto own_view = [this, step, in_room, zz = std::move(zz)] {
    engine::Run(zz);
    for (const Finale* finale : FinalesClosedBy(step)) {
      if (!in_room) finale->play.SetEndState();
      engine::Run(finale->zz);
    }
  };
  Subscribe(step, StepStage::LOC, room_view, Owner(place).scope);
  Subscribe(step, ViewStage(place), own_view, place.scope);
}

void Steps::Perform(const Turn& run) {
  std::vector<Action> plays{run.play};
  Callback after = run.after;
  for (const Finale* finale : FinalesClosedBy(run.name)) {
    if (finale->alongside && finale->play) {
      plays.front() = Together({plays.front() ? plays.front() : Waits(0), finale->play});
    } else {
      plays.push_back(finale->play);
    }
    after = Both(after, finale->after);
  }

  // A step that is over at once takes no lock, and so frees none that another holds.
  const bool takes_time = run.finish || std::ranges::any_of(plays, [](const Action& play) { return !!play; });
  const auto lock = [this, takes_time, name = run.lock](bool on) {
    if (takes_time) name.empty() ? Lock(on) : level_.locks.CustomLock(on, name);
  };
  const Ending ending{.unlock = [lock] { lock(false); },
                      .set_done = [this, name = run.name] { level_.progress.SetEventDone(name); },
                      .run_stages = run.run_stages,
                      // Only a step with nothing to follow guards the close of the zone that it emptied.
                      .follow_up =
                          [this, name = run.name, after, began = level_.engine.Time()] {
                            CloseEmptiedZone(name, !after);
                            Tell(name, began);
                            engine::Run(after);
                          }};

  // A close-up already on its way out, as a drop carried on to its place a tick after the back key began to
  // close it, is put away before its play could end: frozen there, the play would hold the input for good.
  // The step ends at once in its end state, as a load would build it, and takes no lock.
  if (!ShownOpen(*run.place)) {
    const Ending at_once{.unlock = [] {},
                         .set_done = ending.set_done,
                         .run_stages = ending.run_stages,
                         .follow_up = ending.follow_up};
    if (run.finish) return run.finish(at_once);
    at_once.set_done();
    at_once.run_stages();
    return at_once.follow_up();
  }

  lock(true);
  Sfx(run.sound);
  level_.step_table.SetPlaying(run.name, true);
  // A step whose play its owner stops halfway, as its room closes, ends at once in its end state, as a load
  // would rebuild it: the rest of its play, its `finish` and its `after` are live only.
  const Cue::Undo cut = OwnCue().OnStop([this, ending, name = run.name] {
    level_.step_table.SetPlaying(name, false);
    ending.unlock();
    ending.set_done();
    engine::Run(ending.run_stages);
  });
  Run(InOrder(std::move(plays)), [this, cut, ending, name = run.name, finish = run.finish] {
    cut.Drop();
    level_.step_table.SetPlaying(name, false);
    if (finish) return finish(ending);
    ending.unlock();
    ending.set_done();
    ending.run_stages();
    ending.follow_up();
  });
}

// A step with a line for its success says it, and a part of a fitting how many are still wanting or what
// the whole does, before what follows may say more.
void Steps::Tell(const std::string& step, std::optional<double> began) const {
  // What the player did meanwhile, or what came with the step, was answered, and that answer stays.
  if (began && level_.remarks.SaidAt() >= *began) return;
  // The last part of a fitting leaves the word to what the whole does. A step named alike in two chapters
  // (the griffin's and the cat's "use_pet1") says its chapter's own line: "bbt_levelext_use_pet1_done".
  const engine::Strings& strings = level_.engine.strings;
  for (const std::string& line :
       {Format("bbt_{}_{}_done", level_.kernel.LevelName(), step), Format("bbt_{}_done", step)}) {
    if (strings.Has(line)) {
      if (FinalesClosedBy(step).empty()) return Remark(line);
      break;
    }
  }
  if (const auto tell = tells_.find(step); tell != tells_.end()) engine::Run(tell->second);
}

// Whether the place is on screen to play in, and stays so: a room's own view, or a zone that is open and not
// zooming out.
bool Steps::ShownOpen(const Place& place) const {
  if (place.kind != Place::Kind::ZONE) return true;
  return std::ranges::count(level_.zoom_zones.GetListSubRoom(), place.scope) > 0;
}

void Steps::CloseEmptiedZone(const std::string& step, bool stays) const {
  const auto zones = ZonesEmptiedBy(step);
  const auto open = [this](const Place* zone) {
    return level_.zoom_zones.GetCurrentSubRoom() == zone->scope;
  };
  if (std::ranges::none_of(zones, open)) return;
  const auto shown = level_.engine.scene[level_.zoom_zones.GetCurrentSubRoom().value_or("")].ScreenBounds();
  CloseSubRoom();
  // Nor did she see it go: the back key, pressed for it as it zooms out or just after, does not go on to open
  // the options, where her next press would change one unseen.
  level_.rules.HoldBackKey(ZoomZones::ZOOM_TIME + EMPTIED_ZONE_GUARD);
  // The player did not close it: a press that follows at once was meant for it, and lands nowhere; but one on
  // a way out of the room clear of where the close-up lay, as the door that its play unlocked, leaves by it.
  if (!stays || level_.step_table.AnyPlaying()) return;
  std::vector<Rect> ways_out;
  WaysOut(level_.engine.scene, level_.room_switcher.GetCurrent(), ways_out);
  std::vector<Rect> held_off = Without(WHOLE_SCREEN, ways_out);
  if (shown) {
    held_off.push_back({shown->x + EMPTIED_ZONE_EDGE, shown->y + EMPTIED_ZONE_EDGE,
                        shown->w - 2 * EMPTIED_ZONE_EDGE, shown->h - 2 * EMPTIED_ZONE_EDGE});
  }
  level_.handheld.TapDownOver(held_off, EMPTIED_ZONE_GUARD);
}

std::vector<const Finale*> Steps::FinalesClosedBy(const std::string& step) const {
  const auto in = [&](const std::string& other) { return other == step || Done(other); };
  std::vector<const Finale*> closed;
  for (const Finale& finale : finales_) {
    if (Lists(finale.steps, step) && std::ranges::all_of(finale.steps, in)) closed.push_back(&finale);
  }
  return closed;
}

std::vector<const Place*> Steps::ZonesEmptiedBy(const std::string& step) const {
  std::vector<const Place*> emptied;
  for (const Place& zone : places_) {
    if (Lists(zone.emptied_when, step) && AllDone(zone.emptied_when)) emptied.push_back(&zone);
  }
  return emptied;
}

}  // namespace game
