/*
 * Goes through the tabs of the extras: galleries, music, exports, the screensaver, the mystery
 * room and the bonus chapter. Most tests start from a save in the grove with neither story won, or
 * from one with both won, and read the answer from the message box through TakeNotice. Exports are
 * checked as files on disk, music through the recorded audio, and the bonus chapter by the level
 * and story that the game is in afterwards.
 */
#include <filesystem>
#include <fstream>

#include "desktop/audio/music_cache.h"
#include "engine/format.h"
#include "game/catalogue/full_catalogue.h"
#include "game/kernel/catalogue.h"
#include "game/levels/menu/menu.h"
#include "game/levels/menu/menu_fixture.h"

namespace play {
namespace {

namespace fs = std::filesystem;
using engine::Format;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char PICTURE[] = "spr_extra_window_picture";

void Save(Player& player) {
  player.Click("btn_extra_save");
  player.Click(MESSAGE_LEFT);
}

// Reads four bytes, enough for the signatures of PNG and Ogg files. A file that is missing leaves
// the spaces in place, so the comparison fails instead of matching by chance.
std::string Beginning(const fs::path& file) {
  std::string bytes(4, ' ');
  std::ifstream(file).read(bytes.data(), bytes.size());
  return bytes;
}

TEST(Extras, EveryPageHasAPictureAndEachGalleryKeepsItsPlace) {
  Player player(InTheGrove());
  ReachExtras(player);
  player.Look("extras");
  for (const auto& [tab, pages] : {std::pair{"wallpapers", 12}, {"conceptart", 10}}) {
    player.Click(Format("btn_extra_{}", tab));
    // The first step left from page 1 wraps to the last, so the counter runs 12/12, 11/12 and so
    // on to 2/12. The walk stops on page 2, and the wallpapers must still be there after the
    // concept art has been paged through.
    for (int page = pages; page > 1; --page) {
      player.Click("btn_extra_change_lft");
      player.WaitUntilFree();
      EXPECT_EQ(TextOf(player, "txt_extra_play"), Format("{}/{}", page, pages));
      Study(player, PICTURE);
    }
  }
  player.Click("btn_extra_wallpapers");
  EXPECT_THAT(ObjectOf(player, PICTURE)->res, testing::EndsWith("wallpapers/mini/2"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Extras, MusicPlaysOnlyWhileItsTabIsShown) {
  Player player(InTheGrove());
  const drive::RecordingAudio& audio = player.Drive().Audio();
  ReachExtras(player);
  player.Click("btn_extra_music");
  player.Click("btn_extra_music_2");
  player.Look("extras-music");
  EXPECT_TRUE(audio.IsLooping("aud_ho_mus"));
  EXPECT_FALSE(audio.IsLooping("aud_main_theme_mus"));
  player.Click("btn_extra_music_2");
  EXPECT_FALSE(audio.IsLooping("aud_ho_mus"));

  // The piece was stopped by the second press on its button, yet it plays again on the return from
  // the collectibles. Leaving the music tab for another then has to silence it.
  player.Click("btn_extra_collectibles");
  player.Click("obj_collectibles_btn_exit");
  player.Wait(1);
  EXPECT_TRUE(audio.IsLooping("aud_ho_mus"));
  player.Click("btn_extra_wallpapers");
  EXPECT_FALSE(audio.IsLooping("aud_ho_mus"));
}

TEST(Extras, ExportRealFilesAndOverwriteNone) {
  Player player(InTheGrove());
  ReachExtras(player);
  // As in the game, a piece the music cache does not hold yet is rendered apart as it is asked for.
  desktop::RenderMusicApart(fs::read_symlink("/proc/self/exe").replace_filename("corvessa-music"));
  // The wallpapers come twice on purpose: the same picture saved again must get the name
  // "Wallpaper 1 (2).png" beside the first file.
  for (const char* tab : {"wallpapers", "wallpapers", "conceptart", "music"}) {
    player.Click(Format("btn_extra_{}", tab));
    Save(player);
    EXPECT_EQ(TakeNotice(player), "exported");
  }
  desktop::RenderMusicApart("");
  const fs::path documents = player.Drive().DocumentsDir();
  for (const char* file : {"Wallpaper 1.png", "Wallpaper 1 (2).png", "Concept art 1.png"}) {
    EXPECT_THAT(Beginning(documents / file), HasSubstr("PNG")) << file;
  }
  EXPECT_EQ(Beginning(documents / "Soundtrack 1.ogg"), "OggS");  // the piece as it is heard
}

TEST(Extras, TellOfAnExportOrAnInstallThatFails) {
  drive::DriverOptions options = InTheGrove();
  // /dev/null is a device and not a directory, so no folder can be made below it and the export
  // has to fail, whatever rights the test runs with.
  options.documents_dir = "/dev/null/documents";
  Player player(options);
  ReachExtras(player);
  Save(player);
  EXPECT_EQ(TakeNotice(player), "exportfailed");
  player.Click("btn_extra_screensaver");
  player.Look("extras-screensaver");
  player.Click("btn_extra_set");
  player.Click(MESSAGE_LEFT);
  EXPECT_EQ(TakeNotice(player), "installfailed");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Extras, TheBonusChapterAndTheMysteryRoomMustBeEarned) {
  Player player(InTheGrove());
  ReachExtras(player);
  player.Click("btn_extra_secretroom");
  EXPECT_EQ(TakeNotice(player), "unlocksecret");
  player.Click("btn_extra_bonus_chapter");
  player.Look("extras-bonus");
  player.Click("btn_extra_play");
  EXPECT_EQ(TakeNotice(player), "unlockextra");

  // A game that lacks the bonus chapter says that it is still to come.
  game::Catalogue without = game::FullCatalogue();
  without.levels.erase("levelext");
  drive::DriverOptions options = WithBothStoriesWon();
  // The options take only the address of the catalogue, so it is declared before the player and
  // outlives it.
  options.catalogue = &without;
  Player winner(options);
  ReachExtras(winner);
  winner.Click("btn_extra_bonus_chapter");
  winner.Click("btn_extra_play");
  EXPECT_EQ(TakeNotice(winner), "bonustocome");
  // A refused start must not switch the profile to the bonus story.
  EXPECT_EQ(winner.Drive().Profile().Get("currentprogress").Text(), "std");
}

TEST(Extras, PlayBeginsRestartsOrContinuesTheBonusChapter) {
  // Stands in for the bonus chapter: the test asks only whether the level is reached, so nothing
  // needs to happen in it.
  struct EmptyLevel : game::LevelModule {
    using LevelModule::LevelModule;
    void Start(const std::optional<std::string>&) override {}
  };
  game::Catalogue catalogue;
  game::AddMenu(catalogue);
  catalogue.levels["levelext"] = [](game::Level& level) { return std::make_unique<EmptyLevel>(level); };

  constexpr char CONFIRM_MODE[] = "dialog_gamemode_button_center";
  const struct {
    bool won, started;
    // A fresh chapter asks for the mode alone. One that is won and not begun again first asks to
    // confirm the restart, and one under way goes on without a question.
    Names answers;
  } cases[] = {{false, false, {CONFIRM_MODE}}, {true, false, {MESSAGE_LEFT, CONFIRM_MODE}}, {true, true, {}}};
  for (const auto& [won, started, answers] : cases) {
    drive::DriverOptions options = WithBothStoriesWon();
    options.catalogue = &catalogue;
    (*options.profile)["progress"]["ext"]["common"] = Value::Table{{"gamewin", won}, {"gamestart", started}};
    Player player(options);
    ReachExtras(player);
    player.Click("btn_extra_bonus_chapter");
    player.Click("btn_extra_play");
    for (const std::string& answer : answers) player.Click(answer);
    player.Wait(1);
    EXPECT_EQ(player.Level(), "levelext");
    EXPECT_EQ(player.Drive().Profile().Get("currentprogress").Text(), "ext");
  }
}

TEST(Extras, AnIphoneSavesNoMusicAndHasNoScreensaver) {
  Phone phone;
  Player player(OnDevice(engine::Device::IOS, phone));
  ReachExtras(player);
  player.Click("btn_extra_music");
  EXPECT_FALSE(player.CanPress("btn_extra_save") || player.CanPress("btn_extra_screensaver"));
}

TEST(Extras, TheStandardEditionHasNone) {
  // With both stories won, nothing but the edition can account for the missing rooms. They must
  // not exist at all, which is more than having no button to them.
  drive::DriverOptions options = WithBothStoriesWon();
  options.facts.collectors_edition = false;
  Player player(options);
  ReachMainMenu(player);
  for (const char* room :
       {"rm_extra", "rm_achievements", "rm_collectibles", "rm_collectibles2", "rm_mysteryroom"}) {
    EXPECT_FALSE(player.Exists(room)) << room;
  }
}

}  // namespace
}  // namespace play
