// The airship's deck, moored past the pier's broken boards. Its helm is chained, its cargo hoist lacks a
// handle, and a hatch leads down into the hold.
#include "game/levels/level2/rooms.h"
#include "game/rules/collections.h"
#include "game/rules/notes.h"
#include "game/story/chapter_room.h"

namespace game::level2 {
namespace {

constexpr char FLIGHT_GATE[] = "gmg_aircraft_superflight";
constexpr char HOLD_GATE[] = "gho_aircraft_holdroom";
constexpr int HATCH_COIN = 9;      // on the hatch's lid, which goes below with what lies on it
constexpr double LIFT_TIME = 2.5;  // from the helm's freeing to the flight, while she says the ship lifts

class Aircraft : public ChapterRoom {
 public:
  explicit Aircraft(Level& level)
      : ChapterRoom(
            level,
            {.name = "aircraft", .way_in = "pier", .decorations = {"anm_aircraft_clouds"}, .morph = "2_3"}) {}

 private:
  void InitSteps() override;

  void InitBalloon();
  void InitHelm();
  void InitCargo();
  void InitHatch();
  // The helm's second use frees the ship, and the flight begins.
  void FreeTheHelm(const std::string& other);
  Action Lifts(const std::string& other, const std::string& alone) const;
};

void Aircraft::InitSteps() {
  InitBalloon();
  InitHelm();
  InitCargo();
  InitHatch();
  // Landed, the ship is seen where it came down: in the village's sunny meadow, with no snow, moonlight or
  // lit lamps of the isles' night.
  Mirror("win_superflight", [this] {
    Reveal({"spr_aircraft_day"});
    Delete({"obj_aircraft_night"});
  });
}

// The kidnapper's balloon drifts past the deck, out of reach, with Grandmother in its basket.
void Aircraft::InitBalloon() {
  const std::string balloon = "anm_aircraft_balloon";
  See({.name = "see_balloon",
       .play = Shows({.action = Plays(balloon),
                      .stop = [this, balloon] { Hide({balloon}); },
                      .sound = "aud_aircraft_airballoon",
                      .hides = {"obj_aircraft_clk_balloon"},
                      .hides_hud = true}),
       .loc = [this, balloon] { Delete({balloon}); },
       .music = "aud_tention2_mus"});
}

void Aircraft::InitHelm() {
  const Zone helm = AddZone({.name = "helm",
                             .view = {.frame = ZoneFrame::UNDER_FRAME},
                             .emptied_when = {"get_statuefragment1", "use_keytohelm", "use_map"}});
  Get({.item = "statuefragment1", .zone = helm, .mirror = {"spr_aircraft_helm_statuefragment1"}});
  Use({.item = "keytohelm",
       .zone = helm,
       .places = {"obj_helm_use_keytohelm"},
       .animation = "anm_helm_lock",
       .play = InOrder({Plays("anm_helm_lock"), Lifts("use_map", "bbt_helm_unchained")}),
       .loc =
           [this] {
             Delete({"spr_aircraft_chains"});
             if (Done("use_map")) Enable({FLIGHT_GATE});
           },
       .zz = [this] { Delete({"spr_helm_chains"}); },
       .after = [this] { FreeTheHelm("use_map"); }});
  Refuse({.places = {"obj_helm_use_keytohelm"},
          .sound = "aud_xx_chain_wood",
          .play = Plays("anm_helm_lock", "click")});
  Use({.item = "map",
       .zone = helm,
       .play = InOrder({Places("spr_helm_map", {.from = {30, 30}, .seconds = 0.8, .scale = 1}),
                        Lifts("use_keytohelm", "bbt_helm_chart_laid")}),
       .loc =
           [this] {
             Reveal({"spr_aircraft_helm_map"});
             if (Done("use_keytohelm")) Enable({FLIGHT_GATE});
           },
       .after = [this] { FreeTheHelm("use_keytohelm"); }});
}

void Aircraft::FreeTheHelm(const std::string& other) {
  if (!Done(other)) return;
  // The kidnapper's balloon, if it was let pass unwatched, has drifted off by the time the ship lifts: it is
  // not left hanging over the deck to be watched after the landing.
  if (!Done("see_balloon")) Complete("see_balloon");
  Leave("mg_superflight");
}

// The first of the two says what it did and what the helm still lacks. The second ends by saying that the
// ship lifts, a moment before the flight begins, so that the flight does not fall on the player unsaid. It is
// part of the play: a game left meanwhile finds the helm freed.
Action Aircraft::Lifts(const std::string& other, const std::string& alone) const {
  return Decides([this, other, alone]() -> Action {
    if (!Done(other)) return Does([this, alone] { Remark(alone); });
    return InOrder({Does([this] { Remark("bbt_helm_freed"); }), Waits(LIFT_TIME)});
  });
}

void Aircraft::InitCargo() {
  const Zone cargo = AddZone({.name = "cargo", .emptied_when = {"get_boatswainsing", "get_planks"}});
  Click({.name = "clk_hoisthandle",
         .zone = cargo,
         .sound = "aud_junk_metal_sma",
         .play = Plays("anm_cargo_handle_old"),
         .zz =
             [this] {
               Delete({"anm_cargo_handle_old"});
               Enable({"obj_cargo_use_hoisthandle"});
             },
         // She says what pulling the stump off has left: an empty shaft for a handle.
         .after = [this] { Remark("bbt_cargo_use_hoisthandle"); }});
  // The new handle cannot go on while the broken one still sits on the shaft.
  RefuseDrop("hoisthandle", cargo, "obj_cargo_clk_hoisthandle", "bbt_cargo_handle_broken");
  Get({.item = "boatswainsing", .zone = cargo, .mirror = {"spr_aircraft_cargo_boatswainsing"}});
  // The new handle turns the crane, which swings the planks down within reach.
  Use({.item = "hoisthandle",
       .zone = cargo,
       .needs = {"clk_hoisthandle"},
       .play = Together({Plays("anm_cargo_handle"), InOrder({Waits(0.6), Plays("anm_cargo_crane", "open")})}),
       .loc =
           [this] {
             Reveal({"spr_aircraft_cargo2", "spr_aircraft_cargo3"});
             Delete({"spr_aircraft_cargo1"});
           },
       .zz =
           [this] {
             Delete({"spr_cargo_planks_hung", "obj_cargo_planks_hung"});
             Reveal({"anm_cargo_handle"});
             Enable({"spr_cargo_planks"});
           }});
  Get({.item = "planks", .zone = cargo, .loc = [this] { Delete({"spr_aircraft_cargo3"}); }});
  // The ropes creak at every pull, for as long as the hoist is in reach.
  scene["obj_cargo_clk_ropes"].OnPress([this] {
    Sfx("aud_xx_junk_rope");
    Remark("bbt_cargo_ropes");
    Locked(Plays("anm_cargo_back", "klick"));
  });
}

void Aircraft::InitHatch() {
  const Zone hatch = AddZone({.name = "hatchtohold",
                              .view = {.frame = ZoneFrame::NOT_FRAME},
                              .emptied_when = {"use_boatswainsing"},
                              .close = [this] { level.notes.NoteScaleClose("spr_hatchtohold_paper"); }});
  Coin(HATCH_COIN, hatch);
  // The coin on the lid is seen from the deck too, and goes from there once taken.
  Mirror("get_collect2_obj_9", [this] { Delete({"spr_aircraft_collect_zz"}); });
  Get({.item = "paintbrush",
       .zone = hatch,
       .loc = [this] { Delete({"spr_aircraft_paintbrush"}); },
       .zz = [this] { Enable({"spr_hatchtohold_statuefragment2"}); }});
  Get({.item = "statuefragment2", .zone = hatch, .loc = [this] { Delete({"spr_aircraft_lightning"}); }});
  // The sign hooks the hatch's ring, and the lid swings open: whatever still lies on it comes along, the coin
  // beside it too.
  Use({.item = "boatswainsing",
       .zone = hatch,
       .play = InOrder({Places("spr_hatchtohold_anchor", {.from = {-40, -60}, .seconds = 0.7, .scale = 1}),
                        Hides({"spr_hatchtohold_door"}), Plays("anm_hatchtohold_door")}),
       .loc =
           [this] {
             Enable({HOLD_GATE});
             Reveal({"spr_aircraft_ho"});
             Delete({"spr_aircraft_handle", "spr_aircraft_collect_zz"});
           },
       .finish =
           [this, hatch](const Ending& ending) {
             // What still lay on the lid comes along, and she says so, so that a thing in the bar or a coin
             // counted without a press is not a mystery.
             bool along = !level.collections.IsGetCollect2(HATCH_COIN);
             ending.unlock();
             ending.set_done();
             ending.run_stages();
             for (const char* left : {"get_paintbrush", "get_statuefragment2"}) {
               if (Done(left)) continue;
               along = true;
               Start(left);
             }
             CoinComesAlong(HATCH_COIN, hatch);
             if (along) Remark("bbt_hatchtohold_along");
             ending.follow_up();
           }});
  Refuse({.places = {"obj_hatchtohold_use_boatswainsing"},
          .sound = "aud_xx_hatch",
          // The lid rattles, and with it the fragment, while it still lies there.
          .play = [this](Callback done) {
            std::vector<Action> shakes{Shakes("spr_hatchtohold_door", {-2, -2}, 0.2)};
            if (!Done("get_statuefragment2"))
              shakes.push_back(Shakes("spr_hatchtohold_statuefragment2", {-2, -2}, 0.2));
            Together(std::move(shakes))(std::move(done));
          }});
  Mirror("win_holdroom", [this] { Delete({HOLD_GATE}); });
}

}  // namespace

std::unique_ptr<Room> MakeAircraft(Level& level) { return std::make_unique<Aircraft>(level); }

}  // namespace game::level2
