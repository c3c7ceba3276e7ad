// The balloon's tile lock and the altar's rune stones, each in a zoom of a room of its own, until their
// rooms in the temple and the treasury take them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/notices.h"
#include "game/kernel/catalogue.h"
#include "game/levels/level3/airballoon_puzzle.h"
#include "game/levels/level3/altar_puzzle.h"
#include "game/levels/level3/balloon_tiles.h"
#include "game/levels/level3/rune_board.h"
#include "game/story/chapter_level.h"
#include "game/story/chapter_room.h"
#include "support/moves.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace game {
namespace {

using level3::BalloonTiles;
using level3::RuneBoard;

constexpr char ZONE_BACK[] = "assets/levels/level2/rm_house/chiffonier_box_back";

// A room with one gate to the zone that the puzzle's layout is laid into, standing in for its host.
class Host : public ChapterRoom {
 public:
  // The word ties the names together: the gate is gzz_host_ and the zone sprite zz_ followed by
  // it, and InZoom clicks the gate by the same rule.
  Host(Level& level, std::string word, std::string layout)
      : ChapterRoom(level, {.name = "host", .on_map = false}),
        word_(std::move(word)),
        layout_(std::move(layout)) {}

 protected:
  // Called from InitSteps and not from the constructor, since the derived class's puzzle does not
  // exist yet while Host is being built.
  virtual ZonePuzzle& Puzzle() = 0;
  // Lays the layout's parts into the zone, with what the host would show beside them.
  virtual void Build(Zone zone) = 0;
  // Makes an object that can be found by name but is not seen, as its alpha is 0. A test can then
  // tell that the puzzle revealed it: the umbrella reads 1 after the win.
  Object Part(Kind kind, const std::string& name, const std::string& parent) const {
    return scene.Create(kind, name, parent).SetRes("assets/levels/common/fx/dot").SetAlpha(0);
  }

 private:
  // The order counts. The group comes before the gate that hangs in it, the zone's sprite before
  // the zone, and Build before Init, so that the puzzle starts with its parts already in place.
  void InitSteps() override {
    scene.Create(Kind::GROUP, Name());
    scene.Create(Kind::SPRITE, "gzz_host_" + word_, Name())
        .SetRes("assets/levels/common/fx/dot")
        .SetPos({500, 400})
        .SetInput(true);
    scene.Create(Kind::SPRITE, "zz_" + word_).SetRes(ZONE_BACK).SetSize(Vec2{620, 430}).SetInput(true);
    const Zone zone = AddZone({.name = word_, .puzzle = &Puzzle()});
    Build(zone);
    Puzzle().Init(zone, [] {});
  }
  // The one layout path is given whatever name is asked for, because a host has a single puzzle.
  Layout GetLayout(const std::string&) const override { return {layout_, {}}; }

  std::string word_;
  std::string layout_;
};

class BalloonHost : public Host {
 public:
  // The base is complete before puzzle_ is built, so the puzzle can be handed this object as its
  // room.
  explicit BalloonHost(Level& level)
      : Host(level, "airballoon", "assets/levels/level3/rm_templeofelements/zz_airballoon_mmg"),
        puzzle_(level, *this) {}

 private:
  ZonePuzzle& Puzzle() override { return puzzle_; }
  void Build(Zone zone) override {
    for (const char* part : {"spr_airballoon_box_open", "spr_airballoon_box_cover", "spr_airballoon_umbrella",
                             "spr_airballoon_box_cover_open"}) {
      Part(Kind::SPRITE, part, "zz_airballoon");
    }
    // The layout's own objects are hung under the zone's sprite, so that they belong to the zone
    // with the parts made above.
    scene["obj_airballoon_mmg"].AttachTo("zz_airballoon");
    scene["anm_airballoon_mmg_open"].AttachTo("zz_airballoon");
    // The host's press on the freed lock brings up the board; the win leaves the open box.
    OnDone("clk_airballoon", zone, {}, [this] {
      Enable({"obj_airballoon_mmg"});
      Reveal({"obj_airballoon_mmg"});
    });
    // Deleting the board on the win is what lets the test see that the win's step has run.
    OnDone("win_airballoon", zone, {}, [this] { Delete({"obj_airballoon_mmg"}); });
  }

  level3::AirballoonPuzzle puzzle_;
};

class AltarHost : public Host {
 public:
  explicit AltarHost(Level& level)
      : Host(level, "altar3", "assets/levels/level3/rm_treasury/zz_altar3_board"),
        puzzle_(level, *this, {"use_altaremblem"}) {}

 private:
  ZonePuzzle& Puzzle() override { return puzzle_; }
  void Build(Zone zone) override {
    // One group holds the layout's parts, so the step for the win has a single object to delete
    // and the stones go with it.
    scene.Create(Kind::GROUP, "obj_altar3_mg", "zz_altar3");
    std::vector<std::string> parts{"anm_altar3_stone_places", "obj_altar3_stones", "obj_altar3_clk",
                                   "anm_altar3_doors_open"};
    // The names of lights and rays are built from RuneBoard's own constants and list, so the
    // layout must name its objects by the same numbers.
    for (int light = 1; light <= RuneBoard::LIGHTS; ++light)
      parts.push_back(Format("spr_altar3_elemamulet_light{}", light));
    for (const RuneBoard::Ray& ray : RuneBoard::Rays())
      parts.push_back(Format("anm_altar3_ray_{}_{}", ray.from, ray.to));
    for (const std::string& part : parts) scene[part].AttachTo("obj_altar3_mg");
    OnDone("win_altar3", zone, {}, [this] { Delete({"obj_altar3_mg"}); });
  }

  level3::AltarPuzzle puzzle_;
};

// Builds a catalogue with a single level of a single room, enough for a player to start in. It is
// a base class so that the catalogue exists before the player that is made from it.
template <typename Room>
struct HostContent {
  HostContent(const std::string& word, const Names& needs) {
    std::vector<GraphRow> graph;
    // Each need becomes a step without needs of its own, and the win then depends on them. For the
    // altar this gives use_altaremblem, followed by win_altar3 that needs it.
    for (const std::string& need : needs) graph.push_back({need, "rm_host"});
    graph.push_back({"win_" + word, "rm_host", needs});
    const RoomList rooms{{"rm_host", [](Level& level) { return std::make_unique<Room>(level); }}};
    catalogue.levels["host"] = MakeChapter({.name = "host",
                                            .start_room = "rm_host",
                                            .room_names = catalogue.AddRooms(rooms),
                                            .progress_names_room = graph},
                                           {});
  }
  Catalogue catalogue;
};

// A player who begins in rm_host with the needed steps already saved as done and the puzzle's zone
// opened.
class InZoom : public play::Player {
 protected:
  // Open runs in the body because it uses word_, which is set only after the Player base has been
  // built.
  InZoom(const Catalogue& catalogue, std::string word, const Names& needs)
      : Player(play::SavedInOwnLevel(catalogue, "host", "rm_host", needs), "host"), word_(std::move(word)) {
    Open();
  }

  // Also needed after each Restart, since the new game starts in the room with the zone closed.
  // Settling first lets the room finish coming up before the gate is clicked.
  void Open() {
    Settle();
    Click("gzz_host_" + word_);
    Settle();
  }
  Value Field(const std::string& object, const std::string& field) {
    return Drive().Object(object).Get(field);
  }
  double Alpha(const std::string& object) { return Field(object, "alpha").Number().value_or(-1); }

  std::string word_;
};

// The balloon's lock.

class Airballoon : public HostContent<BalloonHost>, public InZoom, public testing::Test {
 protected:
  // Bases are built in the order they are declared, so HostContent must stay ahead of InZoom,
  // which reads catalogue in its constructor.
  Airballoon()
      : HostContent("airballoon", {"clk_airballoon"}), InZoom(catalogue, "airballoon", {"clk_airballoon"}) {}

  std::string Tile(int row, int column) { return Format("spr_airballoon_mmg_elem_{}_{}", row, column); }
  // The tile ids as drawn, row by row, and the lit places.
  std::vector<int> Drawn() {
    std::vector<int> ids;
    for (int row = 1; row <= 3; ++row) {
      for (int column = 1; column <= 3; ++column) {
        // A tile's id is the last character of its picture's name, so this works for one digit; an
        // empty name gives 0, which is no tile. The light over a tile must show the same picture
        // as the tile.
        const std::string res = Field(Tile(row, column), "res").Text().value_or("");
        ids.push_back(res.empty() ? 0 : res.back() - '0');
        EXPECT_EQ(Field(Tile(row, column) + "_light", "res").Text(), res);
      }
    }
    return ids;
  }
  // Lists lit places by the id that belongs there, not by the tile on them. In the starting order
  // the second row begins 4, 5, both at home, so the result is 4 and 5.
  std::vector<int> Lit() {
    std::vector<int> lit;
    for (int row = 1; row <= 3; ++row) {
      for (int column = 1; column <= 3; ++column) {
        if (Alpha(Tile(row, column) + "_light") == 1) lit.push_back(BalloonTiles::Home(row, column));
      }
    }
    return lit;
  }
  std::vector<int> Saved() {
    std::vector<int> ids;
    const BalloonTiles tiles = BalloonTiles::Read(Record("win_airballoon"));
    // Turns a running index into a row and a column counted from 1: index 5 gives row 5 / 3 + 1 =
    // 2 and column 5 % 3 + 1 = 3.
    for (int i = 0; i < 9; ++i) ids.push_back(tiles.At(i / 3 + 1, i % 3 + 1));
    return ids;
  }
};

TEST_F(Airballoon, ArrowsLightUnderThePointerAndShiftTheirRowOrColumnKeptAcrossARestart) {
  EXPECT_EQ(Drawn(), (std::vector<int>{3, 1, 6, 4, 5, 7, 8, 9, 2}));
  EXPECT_EQ(Lit(), (std::vector<int>{4, 5}));
  EXPECT_EQ(Alpha("spr_airballoon_mmg_col_3"), 0);
  Look("airballoon-start");

  Drive().Move(Center("spr_airballoon_mmg_col_3"));
  Wait(0.5);
  EXPECT_EQ(Alpha("spr_airballoon_mmg_col_3"), 1);
  Click("spr_airballoon_mmg_col_3");
  Click("spr_airballoon_mmg_line_1");  // presses act at once, one after the other
  // Columns move down and rows move right, the last tile coming round to the front. Column 3 goes
  // from 6, 7, 2 to 2, 6, 7; the first row is then 3, 1, 2 and becomes 2, 3, 1.
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 3, 1, 4, 5, 6, 8, 9, 7}));
  EXPECT_EQ(Saved(), Drawn());
  Look("airballoon-mid");

  Restart();
  Open();
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 3, 1, 4, 5, 6, 8, 9, 7}));
  EXPECT_EQ(Lit(), (std::vector<int>{4, 5, 6}));

  play::Solve(*this, "airballoon");
  EXPECT_TRUE(Done("win_airballoon"));
  EXPECT_FALSE(Exists("obj_airballoon_mmg"));
  EXPECT_EQ(Alpha("spr_airballoon_umbrella"), 1);
  Look("airballoon-won");
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

TEST_F(Airballoon, TheWinningPressIsNotKeptAndThreePressesComeRound) {
  // A row has three places, so three presses bring it back to where it began.
  for (int i = 0; i < 3; ++i) Click("spr_airballoon_mmg_line_2");
  EXPECT_EQ(Saved(), (std::vector<int>{3, 1, 6, 4, 5, 7, 8, 9, 2}));
  // The board equals its start again, so the order alone would not tell whether the presses were
  // saved; the field's presence does.
  EXPECT_TRUE(Record("win_airballoon").Has("mas"));
  // From the start, column 3 gives 3, 1, 2 in the first row, two presses there make it 1, 2, 3,
  // and the last press turns 8, 9, 7 into 7, 8, 9. That press solves the board, so the save still
  // has 8, 9, 7.
  Click("spr_airballoon_mmg_col_3");
  Click("spr_airballoon_mmg_line_1");
  Click("spr_airballoon_mmg_line_1");
  Click("spr_airballoon_mmg_line_3");
  EXPECT_EQ(Saved(), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 7}));  // one press short
  Settle();
  EXPECT_TRUE(Done("win_airballoon"));
}

TEST_F(Airballoon, AResetBringsBackTheStartAndASkipShowsTheSolvedBoardFirst) {
  Click("spr_airballoon_mmg_col_1");
  Reset();
  WaitUntilFree();
  EXPECT_EQ(Drawn(), (std::vector<int>{3, 1, 6, 4, 5, 7, 8, 9, 2}));
  EXPECT_EQ(Saved(), Drawn());
  EXPECT_EQ(Lit(), (std::vector<int>{4, 5}));

  WaitForTheSkip();
  Skip();
  // Looks in between: the solved board is already drawn while the win is not yet recorded.
  // Settling first would miss this.
  Wait(0.3);
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Lit().size(), 9u);
  EXPECT_FALSE(Done("win_airballoon"));
  Settle();
  EXPECT_TRUE(Done("win_airballoon"));
  // The skip's solved order never reaches the save, which still holds what the reset put there.
  EXPECT_EQ(Saved(), (std::vector<int>{3, 1, 6, 4, 5, 7, 8, 9, 2}));
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

// The altar's stones.

class Altar : public HostContent<AltarHost>, public InZoom, public testing::Test {
 protected:
  Altar() : HostContent("altar3", {"use_altaremblem"}), InZoom(catalogue, "altar3", {"use_altaremblem"}) {}

  std::string Stone(int stone) { return Format("spr_altar3_stone_{}", stone); }
  RuneBoard Saved() { return RuneBoard::Read(Record("win_altar3")); }
  // Where each ray ends, from its middle, angle and length: at the rim of its stones, not under them, each
  // end fastened there by a knot of the ray's colour.
  void ExpectRaysJoinTheirStones() {
    for (const RuneBoard::Ray& ray : RuneBoard::Rays()) {
      const std::string name = Format("anm_altar3_ray_{}_{}", ray.from, ray.to);
      const Vec2 middle{*Field(name, "pos_x").Number(), *Field(name, "pos_y").Number()};
      const double angle = *Field(name, "angle").Number();
      // The length of a ray is its scale_x times 448, so half of that leads from its middle to an
      // end.
      const double half = *Field(name, "scale_x").Number() * 448 / 2;
      // The sine is subtracted because pos_y grows downwards while the angle turns the other way.
      const Vec2 end = middle + Vec2{std::cos(angle), -std::sin(angle)} * half;
      const Vec2 from{*Field(Stone(ray.from), "pos_x").Number(), *Field(Stone(ray.from), "pos_y").Number()};
      const Vec2 to{*Field(Stone(ray.to), "pos_x").Number(), *Field(Stone(ray.to), "pos_y").Number()};
      // The end worked out may lie at either stone, so the nearer one counts. It must stop 22 from
      // that stone's middle.
      EXPECT_NEAR(std::min((end - from).Length(), (end - to).Length()), 22, 0.5) << name;
      // And a knot at each end, on the edge of the ray's own stone, clear of its rune.
      for (const auto& [end_of, stone] : {std::pair{1, from}, std::pair{2, to}}) {
        // Knot 1 sits at the stone the ray comes from and knot 2 at the one it goes to, each 30
        // from the stone's middle.
        const std::string knot = Format("spr_altar3_knot_{}_{}_{}", ray.from, ray.to, end_of);
        const Vec2 at{*Field(knot, "pos_x").Number(), *Field(knot, "pos_y").Number()};
        EXPECT_NEAR((at - stone).Length(), 30, 0.5) << knot;
        EXPECT_EQ(Field(knot, "tint"), Field(name, "tint")) << knot;
      }
    }
  }
  // Names the rays tinted pure red, in the order of RuneBoard::Rays, which the expected lists must
  // follow.
  std::vector<std::string> Red() {
    std::vector<std::string> red;
    for (const RuneBoard::Ray& ray : RuneBoard::Rays()) {
      const std::string name = Format("anm_altar3_ray_{}_{}", ray.from, ray.to);
      if (Field(name, "tint") == Value(Value::List{1, 0, 0}))
        red.push_back(Format("{}-{}", ray.from, ray.to));
    }
    return red;
  }
  std::vector<std::string> Lights() {
    std::vector<std::string> lights;
    for (int light = 1; light <= RuneBoard::LIGHTS; ++light) {
      const std::string res =
          Field(Format("spr_altar3_elemamulet_light{}", light), "res").Text().value_or("");
      // Keeps the picture's name after the last slash. Without a slash rfind gives npos, and npos
      // + 1 wraps to 0, so the whole name stays.
      lights.push_back(res.substr(res.rfind('/') + 1));
    }
    return lights;
  }
};

TEST_F(Altar, TheStartShowsItsTanglesAndADropSwapsTwoStonesKeptAcrossARestart) {
  EXPECT_EQ(Saved().Slots(), RuneBoard::START);  // the first opening keeps the start
  EXPECT_EQ(Red(), (std::vector<std::string>{"1-6", "2-5", "3-4", "5-7", "6-7"}));
  EXPECT_EQ(Lights(), (std::vector<std::string>{"red", "green", "green", "green"}));
  ExpectRaysJoinTheirStones();
  Look("altar-start");

  // Held over the stone it is joined to, stone 5's ray to it has no length and lies flat.
  const Vec2 home = Center(Stone(5));
  Drive().Press(home);
  Drive().Move(home + Vec2{10, 10});
  Drive().Move(Center(Stone(1)));
  EXPECT_EQ(Field("anm_altar3_ray_1_5", "scale_x").Number(), 0);
  EXPECT_EQ(Field("anm_altar3_ray_1_5", "angle").Number(), 0);
  EXPECT_EQ(Field("anm_altar3_ray_1_5", "tint"), Value(Value::List{1, 1, 1}));  // held rays are white
  // The stone goes back over its own place before it is let go, so the drop swaps nothing and the
  // order must still be the start.
  Drive().Move(home);
  Drive().Release(home);
  WaitUntilFree();
  EXPECT_EQ(Saved().Slots(), RuneBoard::START);

  Drag(Stone(1), Stone(2));  // stone 2 lies on slot 1
  WaitUntilFree();
  // Stone 1 began on slot 6 and stone 2 on slot 1, and the drop exchanges the two.
  EXPECT_EQ(Saved().SlotOf(1), 1);
  EXPECT_EQ(Saved().SlotOf(2), 6);
  ExpectRaysJoinTheirStones();
  Look("altar-mid");

  // Far from every slot, at the board's top left corner: back home, and kept as it was.
  const Vec2 board_middle = Center(Stone(3)) - RuneBoard::Slot(2);
  // Stone 3 lies on slot 2, so taking that slot's offset from the stone's centre gives the board's
  // middle on the screen, from which the corner is measured.
  DragTo(Stone(3), board_middle + Vec2{-200, -130});
  WaitUntilFree();
  EXPECT_EQ(Saved().SlotOf(3), 2);
  // A stone's own position is in the board's coordinates, so it compares directly with the slot,
  // with no need for the board's middle.
  EXPECT_EQ(Field(Stone(3), "pos_x").Number(), RuneBoard::Slot(2).x);

  Restart();
  Open();
  EXPECT_EQ(Saved().SlotOf(1), 1);
  EXPECT_EQ(Field(Stone(2), "pos_x").Number(), RuneBoard::Slot(6).x);  // its slot before the swap
  ExpectRaysJoinTheirStones();

  play::Solve(*this, "altar3");
  Settle();
  EXPECT_TRUE(Done("win_altar3"));
  EXPECT_FALSE(Exists(Stone(1)));
  Look("altar-won");
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

// The back key waits while a stone is held: the altar stays open, and the stone, let go, glides to its slot.
TEST_F(Altar, TheBackKeyWaitsForAHeldStone) {
  const Vec2 home = Center(Stone(5));
  Drive().Press(home);
  Drive().Move(home + Vec2{10, 10});
  Drive().Key(engine::KEY_ESCAPE);
  // A full second is allowed, so that a zone that was closing would be gone by the check.
  Wait(1);
  EXPECT_THAT(Zones(), testing::ElementsAre("zz_altar3"));
  Drive().Release(home + Vec2{10, 10});
  WaitUntilFree();
  EXPECT_FALSE(Locked());
  Drive().Key(engine::KEY_ESCAPE);
  Settle();
  EXPECT_THAT(Zones(), testing::IsEmpty());
}

TEST_F(Altar, AResetPutsTheStonesBackAndASkipUntanglesThemFirst) {
  Drag(Stone(1), Stone(2));
  WaitUntilFree();
  Reset();
  WaitUntilFree();
  EXPECT_EQ(Saved().Slots(), RuneBoard::START);
  // START is indexed from 0 by stone, so its first entry is the slot of stone 1.
  EXPECT_EQ(Field(Stone(1), "pos_x").Number(), RuneBoard::Slot(RuneBoard::START[0]).x);

  WaitForTheSkip();
  Skip();
  // Half a second after the skip the rays are already untangled and the lights green, yet the win
  // is still to come; it is recorded once the scene has settled.
  Wait(0.5);
  EXPECT_TRUE(Red().empty());
  EXPECT_EQ(Lights(), std::vector<std::string>(RuneBoard::LIGHTS, "green"));
  EXPECT_FALSE(Done("win_altar3"));
  Settle();
  EXPECT_TRUE(Done("win_altar3"));
  EXPECT_EQ(Saved().Slots(), RuneBoard::START);  // the skip's order is not kept
  EXPECT_THAT(Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace game
