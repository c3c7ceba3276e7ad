// A glade in the forest below the temple: a dumb stone idol with offerings at its feet, a fire place with a
// roasting pan where water is heated, a carved sun disc half under brushwood, and three niches in the rock
// behind doors that want emblems.
#include "game/kernel/zoom_zones.h"
#include "game/levels/level3/rooms.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

constexpr char SCENE_GATE[] = "gho_forestglade_basreliefhos";
constexpr char HOT_JAR[] = "spr_roastingpan_jarofhotwater";
constexpr char BOILING[] = "vid_roastingpan_boiling";
constexpr char FIRE[] = "vid_roastingpan_fire";
// The jar's height in the close-up: standing in the pan, and lifted out of it by the mitten, still inside the
// frame.
constexpr double JAR_IN_PAN = -134;
constexpr double JAR_LIFTED = -190;

// What the glade's three niches hold, door by door.
struct Niche {
  int door;
  std::string emblem;  // opens the door
  std::string item;    // hangs on the chain behind it
  std::string chain;   // its picture in the room, with the item
  std::string bare;    // and without
};

class ForestGlade : public ChapterRoom {
 public:
  explicit ForestGlade(Level& level)
      : ChapterRoom(level, {.name = "forestglade", .way_in = "templeofelements", .morph = "3_2"}) {}

 private:
  void InitSteps() override;
  // Up the tower's stair the winter ends: she says where she has come out.
  void FirstVisit() override {
    level.audio.PlayMusEnv(SoundPath("aud_quietly1_mus"));
    Remark("bbt_phrase_forestglade_arrival");
  }

  void InitIdol();
  void InitRoastingPan();
  void InitFire(Zone pan);
  void InitBasRelief();
  void InitNiches();
  void InitNiche(Zone niches, const Niche& niche);
  void InitAnimations() const;

  bool Boiling() const { return AllDone({"use_lens", "use_jarofwater"}) && !Done("get_jarofhotwater"); }
  Action FadesIn(const std::string& object) const;
  // Why the mittens have nothing to lift yet: no wood, no jar, or water still cold; else that the jar is too
  // hot for bare hands.
  std::string GloveNotYet() const {
    if (!Done("use_brushwood")) return "bbt_roastingpan_early_glove";
    if (!Done("use_jarofwater")) return "bbt_roastingpan_use_jarofwater";
    return Done("use_lens") ? "bbt_roastingpan_use_glove" : "bbt_roastingpan_use_glove1";
  }
};

void ForestGlade::InitSteps() {
  InitIdol();
  InitRoastingPan();
  InitBasRelief();
  InitNiches();
  InitAnimations();
}

// The dumb idol. Its chest opens to the idol item from the central hall, and holds the second cat emblem.
// The zone stays open while anything lies there: the oil can and the keeper emblem are wanted later.
void ForestGlade::InitIdol() {
  const Zone idol =
      AddZone({.name = "dumbidol",
               .view = {.frame = ZoneFrame::UNDER_FRAME},
               .emptied_when = {"get_firesign", "get_catemblem2", "get_oilcan", "get_keeperemblem"}});
  Get({.item = "oilcan", .zone = idol, .mirror = {"spr_forestglade_dumbidol_oil"}});
  Get({.item = "firesign", .zone = idol, .mirror = {"spr_forestglade_dumbidol_fire"}});
  Get({.item = "keeperemblem",
       .zone = idol,
       .mirror = {"spr_forestglade_dumbidol_amulet"},
       .composite = true});

  Use({.item = "dumbidolitem",
       .zone = idol,
       .animation = "anm_dumbidol_use_cat",
       .loc = [this] { Reveal({"spr_forestglade_dumbidol_hole"}); },
       .zz =
           [this] {
             scene["spr_dumbidol_catemblem2"].SetInput(true);
             scene["gfx_dumbidol_catemblem2"].SetActive(true);
           }});
  Refuse({.places = {"obj_dumbidol_use_dumbidolitem"},
          .sound = "aud_xx_stone_stash",
          .play = AnimatesBy("anm_dumbidol_use_cat", Track::POS,
                             {{0, LINEAR, Vec2{0, 0}},
                              {0.1, LINEAR, Vec2{0, -2}},
                              {0.3, LINEAR, Vec2{0, 2}},
                              {0.4, LINEAR, Vec2{0, 0}}})});
  Get({.item = "catemblem2", .zone = idol, .mirror = {"spr_forestglade_dumbidol_cat"}});
}

// The fire place: brushwood in the ring of stones, a jar of water in the pan, the sun through the lens
// lights it, and the glove lifts the hot jar out. Bas-relief part 2 lies among the stones.
void ForestGlade::InitRoastingPan() {
  const Zone pan =
      AddZone({.name = "roastingpan",
               .view = {.frame = ZoneFrame::NOT_FRAME},
               .emptied_when = {"get_jarofhotwater", "get_collect2_obj_20", "get_basreliefpart2"},
               .open =
                   [this] {
                     if (Boiling()) PlayAmbience("aud_boiling_env");
                   },
               .pre_close = [this] { PlayAmbience(); }});
  Get({.item = "basreliefpart2", .zone = pan, .mirror = {"spr_forestglade_roastingpan_amulet"}});
  Coin(20, pan);

  Use({.item = "brushwood",
       .zone = pan,
       .play =
           Together({Animates("spr_roastingpan_brushwood", Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
                     AnimatesBy("spr_roastingpan_brushwood", Track::POS_Y,
                                {{0, LINEAR, -100}, {0.3, LINEAR, -100}, {0.8, LINEAR, 0}})}),
       .loc = [this] { Reveal({"spr_forestglade_roastingpan_wood"}); },
       .zz =
           [this] {
             scene["obj_roastingpan_use_lens"].SetInput(true);
             scene["obj_roastingpan_use_jarofwater"].SetInput(true);
             scene["obj_roastingpan_wood"].SetInput(true);
           }});
  Refuse({.places = {"obj_roastingpan_use_brushwood"}, .sound = "aud_xx_stone", .locks = false});
  // The laid wood is not where the sun falls: the lens goes into the sunlit spot beside it.
  scene["obj_roastingpan_wood"].OnPress(
      [this] { Remark(Done("use_lens") ? "bbt_roastingpan_wood_lit" : "bbt_roastingpan_wood"); });
  RefuseDrop("lens", pan, "obj_roastingpan_wood", "bbt_roastingpan_wood_lens");

  Use({.item = "jarofwater",
       .zone = pan,
       .needs = {"use_brushwood"},
       .play = Together(
           {Animates(HOT_JAR, Track::ALPHA, {{0, LINEAR, 0}, {0.3, LINEAR, 1}}),
            AnimatesBy(HOT_JAR, Track::POS_Y, {{0, LINEAR, -50}, {0.3, LINEAR, -50}, {0.8, LINEAR, 0}})}),
       .loc = [this] { Reveal({"spr_forestglade_roastingpan_jar"}); },
       .zz =
           [this] {
             scene["obj_roastingpan_use_glove"].SetInput(true);
             if (Done("use_lens")) Reveal({BOILING});
           }});
  Refuse({.places = {"obj_roastingpan_use_jarofwater"}, .sound = "aud_xx_metal", .locks = false});
  // The jar from the carved wall comes empty: it is water that the pan wants heated.
  RefuseDrop("jar", pan, "obj_roastingpan_early_jar", "bbt_roastingpan_jar_empty");
  // The mittens dropped on the jar's place hear why not yet while there is nothing hot to lift; once the
  // jar steams, they are shown their own outline beside it.
  RefuseDrop("glove", pan, "obj_roastingpan_early_jar",
             [this] { return Boiling() ? std::string("bbt_roastingpan_glove_on_jar") : GloveNotYet(); });
  // The places of the lens, the jar and the glove take their items in turn; a press on one before its turn
  // says what goes there, and that the pit wants wood first, and for the glove then the jar.
  // The pan, empty, asks for the jar; the jar in it, until the mittens lift it, says why it cannot be taken
  // yet.
  scene["obj_roastingpan_early_lens"].OnPress([this] {
    if (!Done("use_brushwood")) Remark("bbt_roastingpan_early_lens");
  });
  scene["obj_roastingpan_early_jar"].OnPress([this] {
    if (!Done("use_brushwood")) return Remark("bbt_roastingpan_early_jar");
    if (!Done("use_jarofwater")) return Remark("bbt_roastingpan_use_jarofwater");
    if (!Done("use_glove"))
      Remark(Done("use_lens") ? "bbt_roastingpan_use_glove" : "bbt_roastingpan_use_glove1");
  });
  scene["obj_roastingpan_early_glove"].OnPress([this] {
    if (!Done("use_brushwood")) {
      Remark("bbt_roastingpan_early_glove");
    } else if (!Done("use_jarofwater")) {
      Remark("bbt_roastingpan_use_jarofwater");
    }
  });
  InitFire(pan);
}

Action ForestGlade::FadesIn(const std::string& object) const {
  return InOrder({Does([this, object] { scene[object].SetVisible(true); }),
                  Animates(object, Track::ALPHA, {{0, LINEAR, 0}, {0.4, LINEAR, 1}})});
}

void ForestGlade::InitFire(Zone pan) {
  // The jar boils as soon as the fire catches, if it stands in the pan already.
  const Action boils = [this](Callback done) {
    if (!Done("use_jarofwater")) return done();
    PlayAmbience("aud_boiling_env");
    FadesIn(BOILING)(std::move(done));
  };
  Use({.item = "lens",
       .zone = pan,
       .needs = {"use_brushwood"},
       .play = InOrder({Plays("anm_roastingpan_use_lens", "light"),
                        Together({FadesIn(FIRE), Fades("spr_roastingpan_fire_light", 1, 0.4),
                                  Fades("spr_roastingpan_fire_light2", 1, 0.4)}),
                        Together({Plays("anm_roastingpan_use_lens", "light1"), boils})}),
       .loc =
           [this] {
             // The lens stays where it was set, in the sunlit spot beside the pit.
             Reveal({"anm_forestglade_roastingpan_fire", "spr_forestglade_roastingpan_lens"});
             scene["anm_forestglade_roastingpan_fire"].Play();
           },
       .zz =
           [this] {
             Reveal({FIRE});
             scene["obj_roastingpan_use_jarofwater"].SetInput(true);
             if (Done("use_jarofwater")) Reveal({BOILING});
           }});
  Refuse({.places = {"obj_roastingpan_use_lens"}, .locks = false});

  Use({.item = "glove",
       .zone = pan,
       .needs = {"use_lens", "use_jarofwater"},
       .play = Together(
           {Animates("spr_roastingpan_glove1", Track::ALPHA,
                     {{0, LINEAR, 0}, {0.3, LINEAR, 1}, {0.8, LINEAR, 1}, {1.1, LINEAR, 0}}),
            AnimatesBy(
                "spr_roastingpan_glove1", Track::POS,
                {{0, LINEAR, Vec2{-30, -30}}, {0.3, LINEAR, Vec2{-30, -30}}, {0.8, LINEAR, Vec2{0, 0}}}),
            Animates("spr_roastingpan_glove2", Track::ALPHA,
                     {{0, LINEAR, 0}, {0.8, LINEAR, 0}, {1.1, LINEAR, 1}}),
            Animates("spr_roastingpan_glove2", Track::POS_Y,
                     {{0, LINEAR, JAR_IN_PAN}, {1.1, LINEAR, JAR_IN_PAN}, {1.6, LINEAR, JAR_LIFTED}}),
            Animates(HOT_JAR, Track::POS_Y,
                     {{0, LINEAR, JAR_IN_PAN}, {1.1, LINEAR, JAR_IN_PAN}, {1.6, LINEAR, JAR_LIFTED}})}),
       .zz = [this] { scene[HOT_JAR].SetInput(true); },
       .after = Starts("get_jarofhotwater")});
  // The glove's place speaks of what the pan holds: nothing yet, cold water, or a jar too hot to touch.
  Refuse({.places = {"obj_roastingpan_use_glove"}, .rule = [this] { return GloveNotYet(); }, .locks = false});

  Get({.item = "jarofhotwater",
       .zone = pan,
       .object = HOT_JAR,
       .mirror = {"spr_forestglade_roastingpan_jar"},
       .zz =
           [this] {
             Delete({"spr_roastingpan_glove1", "spr_roastingpan_glove2", BOILING});
           },
       .after =
           [this] {
             if (level.zoom_zones.GetCurrentSubRoom() == "zz_roastingpan") PlayAmbience();
             // The mittens lift it out by themselves: the heroine says what she now holds.
             Remark("bbt_phrase_after_jarofhotwater");
           }});
}

// The carved sun disc. Its three parts go in in any order; the first clears the brushwood off it, and the
// last opens the way into the hidden-object scene behind it.
void ForestGlade::InitBasRelief() {
  const Names parts{"use_basreliefpart1", "use_basreliefpart2", "use_basreliefpart3"};
  const Zone relief = AddZone({.name = "basrelief",
                               .view = {.frame = ZoneFrame::UNDER_FRAME},
                               .emptied_when = parts,
                               .open = [this] { PlayAmbience("aud_candles_env"); },
                               .pre_close = [this] { PlayAmbience(); }});
  Get({.item = "brushwood", .zone = relief, .mirror = {"spr_forestglade_basrelief_wood"}});

  // Let go anywhere on the relief, a part glides from the hand to its own hollow.
  const auto part = [this](int k) {
    const std::string picture = Format("spr_basrelief_part{}", k);
    return Sockets::Part{
        .item = Format("basreliefpart{}", k),
        .picture = picture,
        .mirror = Format("spr_forestglade_basrelief_amulet{}", k),
        .place = "obj_basrelief_use_basreliefparts",
        .play = InOrder({Does(Starts("get_brushwood")),
                         Places(picture, {.seconds = 0.4, .scale = 1, .fade = 0.3, .from_hand = true})})};
  };
  Fit({.zone = relief,
       .parts = {part(1), part(2), part(3)},
       .finale = {.play = Animates("spr_basrelief_light", Track::ALPHA,
                                   {{0, LINEAR, 0}, {0.6, LINEAR, 0}, {0.9, LINEAR, 1}}),
                  .alongside = true,
                  .loc = [this] { Enable({SCENE_GATE}); }}});
  Mirror("win_basreliefhos", [this] { Delete({SCENE_GATE}); });
}

// The niches in the rock. The zone stays open while anything lies there, the coin included.
void ForestGlade::InitNiches() {
  const Zone niches = AddZone({.name = "niches",
                               .emptied_when = {"get_wing2", "get_collect2_obj_19", "get_basreliefpart3",
                                                "get_horn", "get_scrollkey", "get_wildboaremblem1"}});
  Get({.item = "basreliefpart3", .zone = niches, .mirror = {"spr_forestglade_niches_obj"}});
  Get({.item = "horn", .zone = niches, .mirror = {"spr_forestglade_niches_horn"}});
  Coin(19, niches);
  InitNiche(niches, {1, "tridentsymbol", "scrollkey", "spr_forestglade_niches_chain1",
                     "spr_forestglade_niches_chain2"});
  InitNiche(niches, {2, "spiralemblem", "wildboaremblem1", "spr_forestglade_niches_chain3",
                     "spr_forestglade_niches_chain5"});
  InitNiche(niches,
            {3, "ovelemblem", "wing2", "spr_forestglade_niches_chain4", "spr_forestglade_niches_chain6"});
}

void ForestGlade::InitNiche(Zone niches, const Niche& niche) {
  const std::string door = Format("anm_niches_door_open{}", niche.door);
  const std::string behind = "obj_niches_get_" + niche.item;
  Use({.item = niche.emblem,
       .zone = niches,
       .sound = "aud_use_tridentsymbol_forestglade",
       .animation = door,
       .play = InOrder(
           {Does([this, door] { scene[door].SetDepth(2); }), Plays(door, Format("door{}_open", niche.door))}),
       .loc = [this, n = niche.door] { Delete({Format("spr_forestglade_niches_door{}", n)}); },
       .zz = [this, behind] { Enable({behind}); }});
  Refuse(
      {.places = {"obj_niches_use_" + niche.emblem},
       .sound = "aud_xx_stone_plate2",
       .play = AnimatesBy(door, Track::POS,
                          {{0, LINEAR, Vec2{0, 0}}, {0.2, LINEAR, Vec2{0, 2}}, {0.4, LINEAR, Vec2{0, 0}}})});

  // The chain rattles and lets go; the item comes away after it.
  Get({.item = niche.item,
       .zone = niches,
       .object = behind,
       .flies = "spr_niches_" + niche.item,
       .mirror = {niche.chain},
       .sound = "aud_chain_clank",
       .play =
           InOrder({Deletes({"gfx_niches_" + niche.item}),
                    Plays(Format("anm_niches_items_{}", niche.door), niche.item), Sounds("aud_get_inv_sfx")}),
       .loc = [this, bare = niche.bare] { Reveal({bare}); },
       .zz = [this, behind] { Delete({behind}); }});
}

// The candles flicker and the branches sway, whatever the performance mode.
void ForestGlade::InitAnimations() const {
  scene["spr_basrelief_candle_light"].Loop(Track::ALPHA,
                                           {{0, SMOOTH, 1}, {2.5, SMOOTH, 0.5}, {5, SMOOTH, 1}});
  scene["spr_basrelief_branch1"].Loop(Track::ANGLE, {{0, SMOOTH, 0}, {2, SMOOTH, 0.1}, {4, SMOOTH, 0}});
  scene["spr_basrelief_branch2"].Loop(Track::ANGLE,
                                      {{0, SMOOTH, 0.05}, {2, SMOOTH, -0.05}, {4, SMOOTH, 0.05}});
  scene["spr_basrelief_branch3"].Loop(Track::ANGLE,
                                      {{0, SMOOTH, -0.24}, {3, SMOOTH, -0.14}, {6, SMOOTH, -0.24}});
}

}  // namespace

std::unique_ptr<Room> MakeForestGlade(Level& level) { return std::make_unique<ForestGlade>(level); }

}  // namespace game::level3
