// The keeper's speaking book, on its lectern in the hall, and the ravens that keep it quiet.
#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/levels/level1/rooms.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

// Gate shared by the pet's step and the dagger's, so a change here moves both.
constexpr char WAY_IN[] = "grm_hall_book";

class Book : public ChapterRoom {
 public:
  explicit Book(Level& level)
      : ChapterRoom(level, {.name = "book",
                            .way_in = "hall",
                            .on_map = false,
                            .ambience = "aud_hall_env",
                            .decorations = {"anm_book_snow2"}}) {}

 private:
  void InitSteps() override;
  void Arrive() override { SignalPet("use_pet2"); }

  void InitRavens();
  void InitDesk();
  void InitClasp();
  void InitToken();

  Action Speaks(int line) const;
};

void Book::InitSteps() {
  InitRavens();
  InitDesk();
  InitClasp();
  InitToken();
}

Action Book::Speaks(int line) const {
  const std::string lips = Format("vid_book_static2_voc{}", line);
  const auto begin = [this, line] {
    level.audio.PlayAudio(Channel::VOC, SoundPath(Format("aud_book_spirit_{}_voc", line)));
    Remark(Format("str_book_voc{}", line));
  };
  return InOrder({Does(begin), Plays(lips), Deletes({lips})});
}

// A refused try leaves the crow in its idle animation, so the pet's sequence deletes that first.
// The pet is sent back and the old still removed before the book's waking plays.
void Book::InitRavens() {
  const Names ravens{"obj_book_use_pet2", "obj_book_use_pet2_2"};
  const auto wake = [this] {
    level.interface.PetReturn();
    Delete({"anm_book_static"});
  };
  UsePet({.item = "pet2",
          .places = ravens,
          .gate = WAY_IN,
          .sound = "aud_use_pet_hall",
          .play = InOrder({Deletes({"anm_book_crow"}), Sounds("aud_use_pet_hall"), Plays("anm_book_pet"),
                           Does(wake), Plays("anm_book_awake")}),
          .loc =
              [this] {
                Delete({"anm_book_crow", "anm_book_pet", "anm_book_static", "anm_book_awake"});
                Reveal({"anm_book_static2"});
                Enable({"spr_book_airsymbol", "spr_book_ball", "spr_book_collect"});
              },
          // The book speaks to a player whose hands are free: the desk's things may be taken meanwhile.
          .finish =
              [this](const Ending& end) {
                end.run_stages();
                end.unlock();
                end.set_done();
                Speaks(1)(end.follow_up);
              }},
         PetKind::GRIFON);
  Refuse({.places = ravens,
          .remark = "bbt_book_use_pet",
          .sound = "aud_xx_crow",
          .play = InOrder({Plays("anm_book_crow"), Does([this] { scene["anm_book_crow"].Play("idle"); })})});
}

void Book::InitDesk() {
  // Taking the airsymbol also starts get_ballamulet, so one press can bring both. The ball keeps
  // an object of its own for a player who presses it first.
  Get({.item = "airsymbol", .after = Starts("get_ballamulet")});
  Get({.item = "ballamulet", .object = "spr_book_ball"});
  Coin(4);
}

// The dagger opens the book, which shows how the winter began.
void Book::InitClasp() {
  const auto lay_open = [this] {
    Delete({"obj_book_close"});
    Reveal({"obj_book_open"});
    Enable({"obj_book_open"});
  };
  // Needs the ravens' step done first. The flashback stops the ambience, so `after` has to start
  // it again, along with the room's music.
  Use({.item = "dagger",
       .needs = {"use_pet2"},
       .gate = WAY_IN,
       .sound = "aud_use_dagger_hall",
       .play = InOrder(
           {Fades("spr_book_amulet", 1), Plays("anm_book_open"),
            Shows({.video = "vid_hall_flashback", .sound = "aud_hall_flashback", .stops_ambience = true})}),
       .loc = lay_open,
       .after = [this] {
         PlayAmbience();
         Remark("bbt_phrase_after_flashback");
         level.audio.PlayMusEnv();
       }});
}

// The token flies off at once, but counts as taken only when the book has had its say and closed.
void Book::InitToken() {
  Get({.item = "gargoyletoken",
       .lock = Name(),
       .finish =
           [this](const Ending& end) {
             end.run_stages();
             InOrder({Speaks(2), Sounds("aud_take_gargoyletoken"), Plays("anm_book_closing"),
                      Does(end.unlock), Does(end.set_done)})(end.follow_up);
           },
       .after = [this] { Leave("rm_hall"); }});
}

}  // namespace

std::unique_ptr<Room> MakeBook(Level& level) { return std::make_unique<Book>(level); }

}  // namespace game::level1
