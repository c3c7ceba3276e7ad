// The zodiac room: the signs that have been found, each of which comes forward with its story when pressed.
#include <algorithm>
#include <optional>

#include "game/kernel/profile.h"
#include "game/levels/menu/bonus_room.h"
#include "game/levels/menu/rooms.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"

namespace game::menu {
namespace {

// Shows a picture for each sign whose step the profile marks as done. Hovering over one opens a
// window with its name, and pressing it brings it forward over a darkened room with its
// description. One optional record holds the picture that is out and the place it came from. It is
// filled before the move out begins and emptied when the move back ends, and both presses and the
// closing of the room go by it.
constexpr int BONUS_CHAPTER = 4;

struct Sign {
  const char* zodiac;
  int chapter;
  int number;
};

// Chapter and number make up the name of the profile step, so leo, with 2 and 2, is looked up as
// get_collect_item_2_2.
constexpr Sign SIGNS[] = {
    {"aries", 1, 1},  {"taurus", 1, 2},    {"gemini", 1, 3},       //
    {"cancer", 2, 1}, {"leo", 2, 2},       {"virgo", 2, 3},        //
    {"libra", 3, 1},  {"scorpio", 3, 2},   {"sagittarius", 3, 3},  //
    {"pisces", 4, 1}, {"capricorn", 4, 2}, {"aquarius", 4, 3},
};

// How a sign and the room behind it look.
struct Pose {
  double depth;
  double scale;
  double shade;
  double description;
};
constexpr Pose AT_REST{0, 0.4, 0, 0};
constexpr Pose ZOOMED{5, 1, 0.3, 1};
constexpr Vec2 ZOOMED_POS{500, 300};
constexpr double ZOOM_TIME = 0.3;

constexpr Vec2 WINDOW_BORDER{36, 16};
constexpr double AMBIENCE_FADE_TIME = 0.5;
constexpr double FLY_PERIOD = 60;

class ZodiacRoom : public BonusRoom {
 public:
  explicit ZodiacRoom(Level& level) : BonusRoom(level, "rm_collectibles") {}

  void Init() override {
    for (const Sign& sign : SIGNS) {
      // The handlers keep a reference to the sign, which holds because SIGNS lasts as long as the
      // program. While a picture is out, a press on any sign sends that picture back.
      Picture(sign)
          .OnHover([this, &sign] { InfoShow(sign); }, [this] { HideWindow(); })
          .OnPress([this, &sign] { zoomed_ ? ZoomOut() : ZoomIn(sign); });
    }
    level.cursor.SetOnHover(shade_.OnPress([this] { ZoomOut(); }), CURSOR_DOWN);
    BindExit("obj_collectibles_btn_exit");
    BindExit("obj_collectibles_btn_close");
    BindLowerEdge();
    AddDecorations({"anm_collectibles_back", "anm_collectibles_spider", "anm_collectibles_fly"});
  }

  void PreOpen() override {
    BonusRoom::PreOpen();
    for (const Sign& sign : SIGNS) Picture(sign).SetVisible(Found(sign)).SetInput(Found(sign));
    level.audio.EnvPlay({"common/audio/aud_timsroom_env"}, AMBIENCE_FADE_TIME);
  }

  // Now and then a fly crosses the room. It stays on a slow machine.
  void Open() override {
    Run(Repeats(InOrder(
        {Does([this] { scene["anm_collectibles_fly"].Play("DoAnim"); }), Waits(FLY_PERIOD, Name())})));
  }

  // The back key can end the visit at any point of a zoom, and leaving has stopped it where it stood.
  void Close() override {
    if (zoomed_) {
      // These are the values that ZoomOut would reach over time. EndZoom must come after them,
      // since it discards the home position read here.
      zoomed_->picture.SetPos(zoomed_->home).SetScale(AT_REST.scale).SetDepth(AT_REST.depth);
      for (const Object& object : {shade_, description_}) object.SetAlpha(0);
      EndZoom();
    }
    BonusRoom::Close();
  }

 private:
  struct Zoom {
    Object picture;
    Vec2 home;
  };

  Object Picture(const Sign& sign) const { return scene[Format("spr_collectibles_{}", sign.zodiac)]; }

  // Chapter 4 is looked up in the EXT progress and the others in STD: pisces needs
  // get_collect_item_4_1 done in EXT.
  bool Found(const Sign& sign) const {
    const ProgressType story = sign.chapter == BONUS_CHAPTER ? ProgressType::EXT : ProgressType::STD;
    const std::string step = Format("get_collect_item_{}_{}", sign.chapter, sign.number);
    return level.profile.ProgressSet(story).Get(step).Get("done").IsSet();
  }

  void BindLowerEdge() {
    const Object glow = scene["anm_collectibles_btn_close_focus"];
    scene["obj_collectibles_btn_close"].OnHover(
        [this, glow] {
          level.cursor.Show(CURSOR_DOWN);
          HoverGlow::FadeIn(glow);
        },
        [this, glow] {
          level.cursor.Show(CURSOR_DEFAULT);
          HoverGlow::FadeOut(glow);
        });
  }

  void InfoShow(const Sign& sign) {
    const Object title = scene["txt_collectibles_window_title"];
    // The text is set before it is measured, so that the window fits this name and not the last
    // one.
    const Vec2 size =
        title.SetText(Format("str_collectibles_name_{}", sign.zodiac)).DrawnSize() + WINDOW_BORDER;
    const Object picture = Picture(sign);
    // The position counts as the picture's middle: at y 400, 200 high and scaled by 0.4, its top
    // is 360, and a window 40 high is centred on 340, just above it. With the right edge at 1000,
    // a window 200 wide goes no further than x 900.
    const double top = picture->pos.y - picture.DrawnSize().y * picture->scale.y / 2;
    ShowWindow({std::min(picture->pos.x, RightEdge() - size.x / 2), top - size.y / 2}, size);
  }

  // The record comes first because MovesZoomed reads it. The shade takes presses only once the
  // picture has arrived.
  void ZoomIn(const Sign& sign) {
    zoomed_.emplace(Picture(sign), Picture(sign)->pos);
    description_.SetText(Format("str_collectibles_descr_{}", sign.zodiac));
    Sfx("aud_zoom_in_zz");
    Locked(MovesZoomed(ZOOMED_POS, ZOOMED), [this] { shade_.SetInput(true); });
  }

  // Needs a picture that is out. The record stays until the moves end, so Close still finds the
  // home position if the visit ends halfway.
  void ZoomOut() {
    Sfx("aud_zoom_out_zz");
    Locked(MovesZoomed(zoomed_->home, AT_REST), [this] { EndZoom(); });
  }

  // Depth starts from the picture's present value, so the same moves serve both directions.
  Action MovesZoomed(Vec2 pos, const Pose& pose) const {
    const Object& picture = zoomed_->picture;
    return Together({Animates(picture.Name(), Track::DEPTH,
                              {{0, LINEAR, picture->depth}, {ZOOM_TIME, LINEAR, pose.depth}}),
                     ScalesTo(picture.Name(), pose.scale, ZOOM_TIME), MovesTo(picture.Name(), pos, ZOOM_TIME),
                     Fades(shade_.Name(), pose.shade, ZOOM_TIME),
                     Fades(description_.Name(), pose.description, ZOOM_TIME)});
  }

  void EndZoom() {
    zoomed_.reset();
    shade_.SetInput(false);
  }

  const Object shade_ = scene["spr_collectibles_black_back"];
  const Object description_ = scene["txt_collectibles_description"];
  std::optional<Zoom> zoomed_;
};

}  // namespace

std::unique_ptr<Room> MakeCollectibles(Level& level) { return std::make_unique<ZodiacRoom>(level); }

}  // namespace game::menu
