// The achievements room: a medal for each achievement earned, and a glimmer for each that is not.
#include <algorithm>

#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/levels/menu/bonus_room.h"
#include "game/levels/menu/rooms.h"
#include "game/rules/achievement_list.h"
#include "game/rules/achievements.h"
#include "game/services/audio.h"

namespace game::menu {
namespace {

constexpr char MUSIC[] = "common/audio/aud_ho_mus";
constexpr double SOUND_FADE_TIME = 1;

// Ten keys make nine gaps, so one round of the twinkle lasts a little over 24 seconds.
constexpr int TWINKLE_KEYS = 10;
constexpr double TWINKLE_PACE = 2.7;

constexpr Vec2 WINDOW_BORDER{50, 40};
constexpr double MIN_WINDOW_HEIGHT = 100;
constexpr double LEFT_MARGIN = 10;

// Init binds the handlers and builds the twinkling loops, while PreOpen sets which medals show,
// because more may have been earned since the last visit.
class AchievementsRoom : public BonusRoom {
 public:
  explicit AchievementsRoom(Level& level) : BonusRoom(level, "rm_achievements") {}

  void Init() override {
    for (const Achievement& achievement : AchievementList()) {
      // The handler keeps a reference to the achievement, so the list's elements must stay in
      // place for as long as the room can be hovered.
      Plaque(achievement).OnHover([this, &achievement] { InfoShow(achievement); }, [this] { HideWindow(); });
      AddAnim(Placeholder(achievement));
    }
    BindExit("obj_achievements_btn_close");
    AddDecorations({"obj_achievements_anims"});
  }

  void PreOpen() override {
    // The base releases the lock that was taken if the room opens over a game, so this call must
    // stay.
    BonusRoom::PreOpen();
    Update();
    level.audio.PlayAudio(Channel::MUS, MUSIC, true);
    level.interface.ShowWidget(WidgetId::INVENTORY, false, Interface::WIDGET_FADE_TIME);
    level.interface.SetWidgetInput(WidgetId::INVENTORY, false);
    level.audio.EnvPlay({"common/audio/aud_timsroom_env"}, SOUND_FADE_TIME);
  }

  void PreClose() override { level.audio.StopAudio(Channel::MUS, MUSIC, SOUND_FADE_TIME); }

 private:
  Object Plaque(const Achievement& achievement) const {
    return scene[Format("spr_achievements_achiev_{}", achievement.position)];
  }
  Object Placeholder(const Achievement& achievement) const {
    return scene[Format("spr_achievements_add_{}", achievement.position)];
  }

  void Update() {
    for (const Achievement& achievement : AchievementList()) {
      const bool earned = level.achievements.IsDone(achievement.name);
      // An unearned plaque takes no input either, or hovering over the empty place would open its
      // window. The placeholder is the exact opposite, and is inactive once the medal is there.
      Plaque(achievement).SetVisible(earned).SetInput(earned);
      Placeholder(achievement).SetVisible(!earned).SetActive(!earned);
    }
  }

  // Each draws its own values, so that they twinkle out of step.
  void AddAnim(const Object& placeholder) {
    const auto tenths = [this](int least, int most) { return level.engine.random.Int(least, most) / 10.0; };
    const double first = tenths(3, 9);
    Keys keys{{0, SMOOTH, first}};
    for (int k = 1; k < TWINKLE_KEYS; ++k) {
      // The times carry a shift of 0.1 to 0.3, far less than the pace, so the keys stay in order:
      // the second falls between 2.8 and 3.0. The last key repeats the first value, so that the
      // loop closes without a jump.
      keys.push_back({TWINKLE_PACE * k + tenths(1, 3), SMOOTH, k < TWINKLE_KEYS - 1 ? tenths(3, 9) : first});
    }
    placeholder.Loop(Track::ALPHA, keys);
  }

  void InfoShow(const Achievement& achievement) {
    const Object title = scene["txt_achievements_window_title"].SetText(achievement.NameText());
    const Object description = scene["txt_achievements_window"].SetText(achievement.DescriptionText());
    // Measured only after the texts are set, since their sizes depend on them.
    const Vec2 upper = title.DrawnSize();
    const Vec2 lower = description.DrawnSize();
    // Centers the two texts as one block. With heights of 30 and 60, the title sits at -30 and the
    // description at 15, so they meet at -15 and span -45 to 45. The border makes the window 130
    // high.
    title.SetY(-lower.y / 2);
    description.SetY(upper.y / 2);
    const Vec2 size{std::max(upper.x, lower.x) + WINDOW_BORDER.x,
                    std::max(upper.y + lower.y + WINDOW_BORDER.y, MIN_WINDOW_HEIGHT)};
    ShowWindow(PlaceBeside(Plaque(achievement), size), size);
  }

  // Above the plaque, or below it where there is no room.
  Vec2 PlaceBeside(const Object& plaque, Vec2 size) const {
    const Vec2 half = size * 0.5;
    // The distance between the two centers at which window and plaque just touch: heights of 100
    // and 130 give 115.
    const double reach = plaque.DrawnSize().y / 2 + half.y;
    Vec2 pos{std::min(plaque->pos.x, RightEdge() - half.x), plaque->pos.y - reach};
    if (pos.x < half.x) pos.x = half.x + LEFT_MARGIN;
    // With that reach of 115, a plaque at y 100 would put the window at -15, less than its half
    // height of 65, so it goes below, to 215.
    if (pos.y < half.y) pos.y = plaque->pos.y + reach;
    return pos;
  }
};

}  // namespace

std::unique_ptr<Room> MakeAchievements(Level& level) { return std::make_unique<AchievementsRoom>(level); }

}  // namespace game::menu
