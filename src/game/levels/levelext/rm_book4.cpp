// The spirit book of the entry hall, seen close: a spider keeps it shut until the insecticide, and then it
// tells the lich's story and gives up its magnifier and its recipe. The first hatch element lies beside it.
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/levels/levelext/rooms.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::levelext {
namespace {

constexpr char SPIDER_SOUND[] = "aud_book_spirit_spider_env";
constexpr char SPIDER_VIDEO[] = "vid_book4_spider_voc";
constexpr double SPIDER_FADE_IN = 1;
constexpr double SPIDER_FADE_OUT = 0.2;
constexpr int DIARY_PAGE = 5;  // what the book told

class Book4 : public ChapterRoom {
 public:
  explicit Book4(Level& level)
      : ChapterRoom(level, {.name = "book4", .way_in = "entryhall", .on_map = false}) {}

  void Close() override { StopSpider(); }

 private:
  void InitSteps() override;
  void FirstVisit() override;
  // The spider scratches over whatever the entry hall left playing.
  void StartAmbience() override;
  void StopSpider() const { level.audio.StopAudio(Channel::ENV, SoundPath(SPIDER_SOUND), SPIDER_FADE_OUT); }

  void InitSpider();
  void InitBook();
  // Once the book has given both, the player is back in the entry hall.
  void LeaveWhenEmpty() const;
};

void Book4::InitSteps() {
  // The room is the entry hall's book: on the map, the entry hall is where the player stands.
  OnVisited([this] { level.map_flags.VisitMapRoom("entryhall"); });
  InitSpider();
  InitBook();
}

void Book4::FirstVisit() {
  Remark("bbt_book4_firstopen");
  level.audio.PlayAudio(Channel::VOC, SoundPath("aud_book_spirit_3_voc"));
  InOrder({Plays(SPIDER_VIDEO), Deletes({SPIDER_VIDEO})})([] {});
}

void Book4::StartAmbience() {
  if (!Done("use_insecticide"))
    level.audio.PlayAudio(Channel::ENV, SoundPath(SPIDER_SOUND), false, SPIDER_FADE_IN);
}

// The spray drives the spider off, the book opens, and it tells how the lich came to be.
void Book4::InitSpider() {
  Use({.item = "insecticide",
       .gate = "grm_entryhall_book4",
       .sound = "aud_use_insecticide_entryhall",
       .play =
           InOrder({Hides({"anm_book4_spider"}), Plays("anm_book4_use_spray"), Hides({"anm_book4_use_spray"}),
                    Does([this] { StopSpider(); }), Plays("anm_book4_book_open"),
                    Shows({.video = "vid_book4_lich_story",
                           .sound = "aud_entryhall_lichhistory",
                           .stops_ambience = true})}),
       .loc =
           [this] {
             Delete({"anm_book4_use_spray", "anm_book4_spider", "anm_book4_book_open"});
             Enable({"spr_book4_miraclemagnifier", "spr_book4_miraclemagnifier_light", "spr_book4_recipe",
                     "anm_book4_book_opened"});
           },
       .after =
           [this] {
             level.key_tasks.KeyTaskDone(true);
             level.map_flags.AddPageDiary(DIARY_PAGE);
             Remark("bbt_phrase_lich_story");
             level.audio.PlayMusEnv(SoundPath("aud_quietly1_mus"));
           }});
}

void Book4::InitBook() {
  // The spider's place says what it wants until the spray has driven it off.
  Refuse({.places = {"obj_book4_use_insecticide"}});
  Get({.item = "miraclemagnifier",
       .object = "spr_book4_miraclemagnifier",
       .flies = "obj_book4_miraclemagnifier",
       .hint_object = "spr_book4_miraclemagnifier_light",
       .after = [this] { LeaveWhenEmpty(); }});
  MoveHint("get_miraclemagnifier", "spr_book4_miraclemagnifier");
  Get({.item = "recipe", .after = [this] { LeaveWhenEmpty(); }});
  // It lies apart from the spider, and can be taken from the first visit on.
  Get({.item = "hatchelement1"});
}

// The flowers' task comes once both lie in the bar, as the book is left: its card, come with the
// magnifier alone, took the press meant for the recipe.
void Book4::LeaveWhenEmpty() const {
  if (!AllDone({"get_miraclemagnifier", "get_recipe"})) return;
  level.key_tasks.KeyTaskAdd("find_flowers_ext");
  Leave("rm_entryhall");
}

}  // namespace

std::unique_ptr<Room> MakeBook4(Level& level) { return std::make_unique<Book4>(level); }

}  // namespace game::levelext
