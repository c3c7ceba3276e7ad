// The castle's entry hall in the bonus chapter: a demon's fire to set off and put out, a cellar hatch under a
// carpet that takes four elements, a dark chandelier, and a bookshelf whose nine books must stand in order.
// The spirit book lies here too, and the first of the hidden flowers.
#include <algorithm>

#include "engine/pointer.h"
#include "game/interface/frame/key_tasks.h"
#include "game/levels/levelext/bookshelf_puzzle.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr int HATCH_ELEMENTS = 4;
constexpr int BOOKS = 3;
// Where the shelf's slots lie in its picture from afar, from the first.
constexpr double FAR_FIRST_SLOT = -62;
constexpr double FAR_SLOT_STEP = 16;
constexpr char BOOK_GATE[] = "grm_entryhall_book4";
constexpr char FLOWER[] = "spr_entryhall_wonderfulflower1";

class EntryHall : public ChapterRoom {
 public:
  explicit EntryHall(Level& level)
      : ChapterRoom(level, {.name = "entryhall",
                            .way_in = "summercastle4",
                            .ambience_at = AmbienceAt::PRE_OPEN,
                            .morph = "4_8",
                            .collectible = "4_3"}),
        bookshelf_(level, *this, {"use_book1", "use_book2", "use_book3"}) {}

 private:
  void InitSteps() override;
  void Visit() override { ShelveBooks(); }
  void StartAmbience() override { PlayAmbience(FireBurns() ? "aud_fire_hall_env" : ""); }

  void InitIgnition();
  void InitHatch();
  void InitChandelier();
  void InitBookshelf();
  void ShelveBooks() const;
  void InitFire();
  void InitSpiritBook();
  void InitFlower();

  bool FireBurns() const { return Done("see_ignition") && !Done("use_bucketwithwater"); }
  int DoneOf(std::string_view form, int count) const;

  BookshelfPuzzle bookshelf_;
};

void EntryHall::InitSteps() {
  InitHatch();
  InitChandelier();
  InitBookshelf();
  InitFire();
  InitIgnition();
  InitSpiritBook();
  InitFlower();
}

int EntryHall::DoneOf(std::string_view form, int count) const {
  int done = 0;
  for (int n = 1; n <= count; ++n) done += Done(Format("{}{}", form, n)) ? 1 : 0;
  return done;
}

// The demon on the hearth takes a spark, and the fire that it lights burns until the bucket of water.
void EntryHall::InitIgnition() {
  See({.name = "see_ignition",
       .play = InOrder({Deletes({"anm_entryhall_demon"}), Shows({.animation = "anm_entryhall_ignition",
                                                                 .sound = "aud_entryhall_ignition",
                                                                 .voiced = false,
                                                                 .hides = {"obj_enryhall_gates"},
                                                                 .hides_hud = true})}),
       .loc =
           [this] {
             Delete({"anm_entryhall_ignition", "anm_entryhall_demon"});
             Reveal({"obj_entryhall_fire"});
           },
       .music = "aud_tention2_mus",
       .diary_page = 2,
       .after =
           [this] {
             // Getting in was the errand of the court: it is told done as the fire gives the next.
             level.key_tasks.KeyTaskDone(/*runtime=*/true, "second_floor_ext");
             StartAmbience();
           }});
}

// The hatch to the cellar lies under a carpet, with a book on it. Its four elements open the way to the
// hatch's game, which keeps the bucket.
void EntryHall::InitHatch() {
  const Zone hatch = AddZone({.name = "hatchtocellar", .view = {.frame = ZoneFrame::NOT_FRAME}});
  Get({.item = "book2", .zone = hatch, .mirror = {"spr_entryhall_hatchtocellar_book"}});
  Click({.name = "clk_carpet",
         .zone = hatch,
         .area = "spr_hatchtocellar_carpet",
         .sound = "aud_clk_cloth",
         .play = Fades("spr_hatchtocellar_carpet", 0),
         .loc =
             [this] {
               Delete({"spr_entryhall_hatchtocellar_carpet1"});
               Reveal({"spr_entryhall_hatchtocellar_carpet2"});
             },
         .zz =
             [this] {
               for (int n = 1; n <= HATCH_ELEMENTS; ++n)
                 scene[Format("obj_hatchtocellar_use_hatchelement{}", n)].SetInput(true);
             }});

  std::vector<Sockets::Part> parts;
  for (int n = 1; n <= HATCH_ELEMENTS; ++n) {
    const std::string element = Format("spr_hatchtocellar_hatchelement{}", n);
    // The book lies across the hatch: whoever sets an element in lifts it first.
    parts.push_back(
        {.item = Format("hatchelement{}", n),
         .picture = element,
         .play = InOrder({Does(Starts("get_book2")),
                          Together({Fades(element, 1),
                                    Animates(element + "_light", Track::ALPHA,
                                             {{0, LINEAR, 0.0}, {0.3, LINEAR, 0.0}, {0.6, LINEAR, 1.0}})})}),
         .loc = [] {}});
  }
  Fit({.zone = hatch,
       .needs = {"clk_carpet"},
       .parts = std::move(parts),
       .sound = "aud_use_hatchelement1_entryhall",
       .refusal = {.rule =
                       [this] {
                         const int missing = HATCH_ELEMENTS - DoneOf("use_hatchelement", HATCH_ELEMENTS);
                         return Format("bbt_hatchtocellar_use_hatchelement{}", std::clamp(missing, 1, 3));
                       },
                   .sound = "aud_xx_hatch",
                   .play = Plays("anm_hatchtocellar_clk", "hh_cower")},
       .finale = {.loc =
                      [this] {
                        Delete({"gzz_entryhall_hatchtocellar"});
                        Enable({"gmg_entryhall_hatchroom"});
                      },
                  .after = [this] { Leave("mg_hatchroom"); }}});

  Mirror("win_hatchroom", [this] { Reveal({"spr_entryhall_hatchtocellar_open"}); });
  // The open cellar, empty, still says what it is.
  Mirror("get_bucket", [this] {
    Delete({"gmg_entryhall_hatchroom", "spr_entryhall_hatchtocellar_bucket"});
    Enable({"obj_entryhall_clk_cellar"});
  });
}

// The chandelier's cover opens on the candle's light, over the poker and the fourth element.
void EntryHall::InitChandelier() {
  const Zone chandelier = AddZone({.name = "chandelier",
                                   .view = {.frame = ZoneFrame::NOT_FRAME},
                                   .emptied_when = {"get_poker", "get_hatchelement4"}});
  Use({.item = "candle",
       .zone = chandelier,
       .play = InOrder({Plays("anm_chandelier_use_candle"),
                        Together({Fades("spr_chandelier_cover", 0), Fades("spr_chandelier_cover_open", 1)})}),
       .loc = [this] { Reveal({"spr_entryhall_chandelier_candle"}); },
       .zz =
           [this] {
             Delete({"spr_chandelier_cover", "anm_chandelier_use_candle"});
             Reveal({"anm_chandelier_candle"});
             scene["spr_chandelier_cover_open"].SetInput(true);
           }});
  Refuse({.places = {"obj_chandelier_use_candle"},
          .sound = "aud_xx_metal_clang",
          .play = AnimatesBy("spr_chandelier_cover", Track::POS_X,
                             {{0, LINEAR, 0.0},
                              {0.1, LINEAR, 2.0},
                              {0.2, LINEAR, 0.0},
                              {0.3, LINEAR, 2.0},
                              {0.4, LINEAR, 0.0}})});
  // Emptied, the lit chandelier still says what it is.
  const auto emptied = [this] {
    if (AllDone({"get_poker", "get_hatchelement4"})) Enable({"obj_entryhall_clk_chandelier"});
  };
  Get({.item = "poker", .zone = chandelier, .mirror = {"spr_entryhall_chandelier_poker"}, .loc = emptied});
  Get({.item = "hatchelement4", .zone = chandelier, .loc = emptied});
}

// From afar, each book stands where it stands in the close-up.
void EntryHall::ShelveBooks() const {
  for (int book = 1; book <= static_cast<int>(BookshelfPuzzle::START.size()); ++book) {
    scene[Format("spr_entryhall_bookshelf_book{}", book)].SetX(FAR_FIRST_SLOT +
                                                               FAR_SLOT_STEP * (bookshelf_.SlotOf(book) - 1));
  }
}

// Three books go onto the shelf, and then its nine are to be set in order.
void EntryHall::InitBookshelf() {
  const Zone shelf = AddZone({.name = "bookshelf",
                              .emptied_when = {"get_hatchelement2", "use_book1", "use_book2", "use_book3",
                                               "win_bookshelf", "get_sciencesymbol", "get_collect2_obj_32"},
                              .close =
                                  [this] {
                                    level.notes.NoteScaleClose("spr_bookshelf_paper");
                                    ShelveBooks();
                                    // What she said of the shelf's gaps is not about the room.
                                    level.remarks.Withdraw("bbt_bookshelf_use_book");
                                  },
                              .puzzle = &bookshelf_});
  // A book goes into the gap where it is let go, not the one it would take by its number.
  const auto shelves = [this](int book) {
    return Does([this, book] {
      std::vector<int> to_come;
      for (int n = 1; n <= BOOKS; ++n) {
        if (n != book && !Done(Format("use_book{}", n))) to_come.push_back(n);
      }
      bookshelf_.Shelve(book, level.engine.pointer.Position(), to_come);
    });
  };
  std::vector<Sockets::Part> parts;
  for (int n = 1; n <= BOOKS; ++n) {
    const std::string picture = Format("spr_bookshelf_book{}", n);
    parts.push_back({.item = Format("book{}", n),
                     .picture = picture,
                     .mirror = Format("spr_entryhall_bookshelf_book{}", n),
                     .place = "obj_bookshelf_use_books",
                     .play = InOrder({shelves(n), Places(picture, {.fade = 0.3, .from_hand = true})})});
  }
  Fit({.zone = shelf,
       .parts = std::move(parts),
       .sound = "aud_use_book1_entryhall",
       .refusal =
           {.rule = [this] { return Format("bbt_bookshelf_use_book{}", BOOKS - DoneOf("use_book", BOOKS)); },
            .locks = false},
       .finale = {.zz =
                      [this] {
                        if (!Done(bookshelf_.WinStep())) scene["obj_bookshelf_minigame"].SetInput(true);
                      },
                  .after = [this] { bookshelf_.Begin(); }}});
  bookshelf_.Init(shelf, [this] {
    Delete({"spr_entryhall_bookshelf_books"});
    Reveal({"spr_entryhall_bookshelf_books_after"});
    ShelveBooks();
  });
  // The shelf's click area only shows the hint where the puzzle is: a press on it does nothing.
  MoveHint(bookshelf_.WinStep(), "obj_bookshelf_clk");

  Get({.item = "hatchelement2", .zone = shelf, .mirror = {"spr_entryhall_bookshelf_fish"}});
  // The knowledge amulet's badge lights by itself: the symbol is one of its parts. The brass owl on top of
  // the shelf is fixed there, and stays when the owl symbol is taken from the cupboard.
  Get({.item = "sciencesymbol", .zone = shelf});
  Coin(32, shelf);
}

// The fire on the hearth bars the way up to the hall until the bucket of water puts it out.
void EntryHall::InitFire() {
  const Zone fire = AddZone({.name = "fire",
                             .view = {.frame = ZoneFrame::UNDER_FRAME},
                             .emptied_when = {"use_bucketwithwater"},
                             .pre_open = [this] { PlayAmbience("aud_zz_fire_env"); },
                             .close = [this] { StartAmbience(); }});
  Use({.item = "bucketwithwater",
       .zone = fire,
       .play = InOrder({Hides({"vid_fire_fire"}), Plays("vid_fire_use_bucket")}),
       .loc =
           [this] {
             Delete({"obj_entryhall_fire"});
             OpenExit("hall4");
           },
       .after = [this] { Remark("bbt_fire_out"); }});
  // The fire says what would put it out.
  Refuse({.places = {"obj_fire_use_bucketwithwater"}});
}

// The spirit book is a room of its own; here its picture shows what has been done there.
void EntryHall::InitSpiritBook() {
  const auto book_emptied = [this] {
    if (AllDone({"get_miraclemagnifier", "get_recipe"})) Delete({"gzz_enryhall_book", BOOK_GATE});
  };
  Mirror("use_insecticide", [this] { Delete({"spr_entryhall_book_web"}); });
  Mirror("get_hatchelement1", [this] { Delete({"spr_entryhall_book_angel"}); });
  Mirror("get_miraclemagnifier", [this, book_emptied] {
    Delete({"spr_entryhall_book_magnifier"});
    book_emptied();
  });
  Mirror("get_recipe", [this, book_emptied] {
    Delete({"spr_entryhall_book_recipe"});
    book_emptied();
  });
}

// The first hidden flower shows only through the magnifier's lens, whose press takes it.
void EntryHall::InitFlower() {
  Mirror("use_miraclemagnifier1", [this] {
    Reveal({FLOWER});
    Enable({FLOWER});
  });
  Get({.item = "wonderfulflower1",
       .object = FLOWER,
       .on_press = false,
       .loc = [this] { Delete({"anm_entryhall_wonderfulflower1"}); },
       .after =
           [this] {
             Remark("bbt_wonderfulflower1_taken");  // she says what she has found, and what for
             if (AllDone({"get_wonderfulflower2", "get_wonderfulflower3"}))
               level.key_tasks.KeyTaskDone(true, "create_potion_ext");
           }});
}

}  // namespace

std::unique_ptr<Room> MakeEntryHall(Level& level) { return std::make_unique<EntryHall>(level); }

}  // namespace game::levelext
