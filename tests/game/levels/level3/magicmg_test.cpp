// The locket's flood of colours, in the story (whose win carries her to the temple, a stand-in here) and in
// its replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/colour_field.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"
#include "support/moves.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::level3::ColourField;
using Cell = ColourField::Cell;

const game::Catalogue& WithTemple() {
  static const game::Catalogue catalogue =
      level3::Chapter3Of({{"rm_timsroom3", game::level3::MakeTimsRoom3},
                          {"mg_magicmg", game::InStory(game::level3::MakeMagicMg)},
                          {"rm_templeofelements", level3::Awaited("rm_templeofelements")}});
  return catalogue;
}

// A picture one press from whole: all of it in colour 1 but the start cell and its right neighbour.
Value NearlyWhole() {
  Value state = ColourField::Filled(1).Write();
  state.EditItems()[8].EditItems()[3] = 2;
  state.EditItems()[8].EditItems()[4] = 2;
  return state;
}

class MagicMg : public VariantTest {
 protected:
  MagicMg() : VariantTest("mg") {}

  drive::DriverOptions Here(drive::DriverOptions options) const {
    if (InStory()) options.catalogue = &WithTemple();
    return options;
  }
  drive::DriverOptions WithState(Value state) const {
    Value record;
    record["start"] = 1;
    record["state"] = std::move(state);
    return Here(SavedWith(std::move(record)));
  }

  static ColourField Saved(Player& player, const std::string& win) {
    const auto field = ColourField::Read(player.Record(win).Get("state"));
    EXPECT_TRUE(field.has_value()) << player.Record(win).ToJson();
    return field.value_or(ColourField::Filled(1));
  }
  std::string Picture(Player& player, Cell cell) const {
    return *player.Drive()
                .Object(Name("spr", engine::Format("object_{}_{}", cell.row, cell.column)))
                .Get("res")
                .Text();
  }
  // The cells whose pictures swell and shrink, seen at two moments a quarter of a beat apart.
  std::vector<Cell> Pulsing(Player& player) const {
    std::vector<Cell> cells;
    std::vector<double> first;
    for (const Cell cell : ColourField::Cells()) first.push_back(Scale(player, cell));
    player.Wait(0.25);
    std::size_t i = 0;
    for (const Cell cell : ColourField::Cells()) {
      if (first[i++] != 1 || Scale(player, cell) != 1) cells.push_back(cell);
    }
    return cells;
  }
  // The cells with their light lit over them.
  std::vector<Cell> Glowing(Player& player) const {
    std::vector<Cell> cells;
    for (const Cell cell : ColourField::Cells()) {
      const auto glow = player.Drive()
                            .Object(Name("spr", engine::Format("object_glow_{}_{}", cell.row, cell.column)))
                            .Get("alpha")
                            .Number();
      if (glow.value_or(0) > 0) cells.push_back(cell);
    }
    return cells;
  }
  double Scale(Player& player, Cell cell) const {
    return player.Drive()
        .Object(Name("spr", engine::Format("object_{}_{}", cell.row, cell.column)))
        .Get("scale_x")
        .Number()
        .value_or(0);
  }
  void ExpectShows(Player& player, const ColourField& field) const {
    for (const Cell cell : ColourField::Cells()) {
      EXPECT_EQ(Picture(player, cell),
                engine::Format("assets/levels/level3/mg_magicmg/layers/{}", field.At(cell)))
          << cell.row << " " << cell.column;
    }
  }
  void ExpectWon(Player& player) const {
    player.Settle();
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
    if (InStory()) {
      EXPECT_TRUE(player.Done(win));
      EXPECT_EQ(player.Room(), "rm_templeofelements");
      EXPECT_EQ(player.Record("common").Get("diary").Get("max").Int(), 10);
      EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(),
                "bbt_phrase_after_teleportation");
      EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_timsroom3_superteleportation"), 1);
      // The arrival's music plays on past the puzzle's close.
      EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_tention1_mus"), 1);
      EXPECT_THAT(player.Drive().Audio().stopped,
                  testing::Not(testing::Contains(testing::HasSubstr("aud_tention1_mus"))));
      // The room she has left stays shut on the map (the village and the house below it have no markers
      // until their rooms are made).
      player.Click("spr_int_button_map_button");
      player.Wait(2.5);
      EXPECT_TRUE(player.Sees("spr_map_screen_3_timsroom3_marker_blocked"));
      EXPECT_FALSE(player.CanPress("obj_map_screen_3_timsroom3_marker"));
    } else {
      BackInMysteryRoom(player);
      EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("secret").Int(), 1);
    }
    EXPECT_FALSE(player.Locked());
  }
};

PLAY_IN_STORY_AND_REPLAY(MagicMg, "magicmg");

// By the buttons alone, the story on the wide screen and the replay on the narrow one, with a restart
// halfway: the picture comes back as it was saved.
TEST_P(MagicMg, IsWonByItsButtonsAndResumedAfterARestart) {
  {
    const int width = InStory() ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
    drive::DriverOptions options = Here(Unplayed());
    options.width = width;
    Player player(options, LevelName());
    player.Settle();
    EXPECT_EQ(player.Room(), room);
    player.Look(engine::Format("{}-start-{}", word, width));
    const ColourField dealt = Saved(player, win);
    ExpectShows(player, dealt);
    EXPECT_THAT(Pulsing(player), testing::UnorderedElementsAreArray(dealt.Region()));

    for (int i = 0; i < 4; ++i) MakeMove(player, word);
    player.Settle();
    player.Look(engine::Format("{}-in-play-{}", word, width));
    const ColourField played = Saved(player, win);
    EXPECT_GT(played.Region().size(), dealt.Region().size());

    player.Restart();
    player.Settle();
    EXPECT_EQ(player.Room(), room);
    EXPECT_EQ(Saved(player, win), played);
    ExpectShows(player, played);
    EXPECT_THAT(Pulsing(player), testing::UnorderedElementsAreArray(played.Region()));

    Solve(player, word);
    ExpectWon(player);
    if (!InStory()) return;
    player.Look(engine::Format("{}-won-{}", word, width));

    // A restart forgets the map's locks, and Tim's room no longer leads into the won game.
    player.Restart();
    player.Settle();
    EXPECT_EQ(player.Room(), "rm_templeofelements");
    player.Click("spr_int_button_map_button");
    player.Wait(2.5);
    player.Click("obj_map_screen_3_timsroom3_marker");
    player.Settle();
    EXPECT_EQ(player.Room(), "rm_timsroom3");
    EXPECT_FALSE(player.Exists("gmg_timsroom3_magicmg"));
  }
}

// A press recolours the patch alone, and it then takes in what it touches of that colour; the patch's own
// colour does nothing at all.
TEST_P(MagicMg, APressRecoloursThePatchAndTheOwnColourIsIgnored) {
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  const ColourField before = Saved(player, win);
  const int clicks = player.Drive().Audio().TimesPlayed("aud_clk_chip2");

  player.Click(Name("spr", engine::Format("button{}", before.StartColour())));
  EXPECT_FALSE(player.Locked());
  player.Settle();
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_clk_chip2"), clicks);
  EXPECT_EQ(Saved(player, win), before);

  for (int colour = 1; colour <= ColourField::COLOURS; ++colour) {
    if (colour == before.StartColour()) continue;
    ColourField expected = Saved(player, win);
    expected.Recolour(colour);
    player.Click(Name("spr", engine::Format("button{}", colour)));
    player.Wait(0.1);
    EXPECT_TRUE(player.Locked());
    player.WaitUntilFree();
    EXPECT_EQ(Saved(player, win), expected) << colour;
    ExpectShows(player, expected);
    EXPECT_EQ(player.Record(win).Get("state").At(0).At(0).Int(), ColourField::NONE);
  }
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_clk_chip2"), clicks + 5);
}

// The whole picture stands a second under the lock before it is won, and it is not saved.
TEST_P(MagicMg, TheWholePictureWaitsASecondAndIsNotSaved) {
  Player player(WithState(NearlyWhole()), LevelName());
  player.Settle();
  player.Click(Name("spr", "button1"));
  player.Wait(0.6 + 0.8);
  EXPECT_TRUE(player.Locked());
  EXPECT_FALSE(player.Done(win));
  EXPECT_EQ(player.Record(win).Get("state"), NearlyWhole());
  player.Wait(2.5);
  player.Look(word + "-teleport");
  ExpectWon(player);
}

// The reset deals another picture, saved at once, and only its patch pulses and glows.
TEST_P(MagicMg, TheResetDealsAnotherPictureWhosePatchAlonePulsesAndGlows) {
  Player player(WithState(NearlyWhole()), LevelName());
  player.Settle();
  player.Reset();
  player.Settle();
  const ColourField dealt = Saved(player, win);
  EXPECT_NE(dealt.Write(), NearlyWhole());
  ExpectShows(player, dealt);
  EXPECT_THAT(Pulsing(player), testing::UnorderedElementsAreArray(dealt.Region()));
  EXPECT_THAT(Glowing(player), testing::UnorderedElementsAreArray(dealt.Region()));
}

// The skip turns the whole picture over into one colour and wins it, and is the story's alone.
TEST_P(MagicMg, TheSkipWinsInTheStory) {
  constexpr double SKIP_RECHARGE = 31;
  Player player(Here(Unplayed()), LevelName());
  player.Settle();
  player.Wait(SKIP_RECHARGE);
  ASSERT_EQ(player.CanPress(Player::SKIP_BUTTON), InStory());
  if (!InStory()) return;
  const Value saved = player.Record(win).Get("state");
  player.Skip();
  player.Wait(1.4);
  EXPECT_FALSE(player.Done(win));
  EXPECT_EQ(player.Record(win).Get("state"), saved);
  const std::string first = Picture(player, ColourField::START);
  for (const Cell cell : ColourField::Cells()) EXPECT_EQ(Picture(player, cell), first);
  ExpectWon(player);
}

// A game saved as won, with the puzzle as its room, is not played again with an empty picture: it leads on,
// to the temple or the mystery room, with input free.
TEST_P(MagicMg, AWonGameSavedInItsRoomLeadsOnWithInputFree) {
  Value record;
  record["start"] = 1;
  record["done"] = 1;
  Player player(Here(SavedWith(record)), LevelName());
  player.Settle();
  EXPECT_EQ(player.Room(), WonRoom("rm_templeofelements"));
  EXPECT_FALSE(player.Locked());
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
