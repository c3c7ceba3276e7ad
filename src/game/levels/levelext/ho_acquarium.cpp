// The aquarium in the palaces: twelve sea things on a list. The oyster opens only once its pearl is laid
// back in, and the scroll is freed when the hammer breaks its bottle. The fear symbol is the reward.
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/hidden_object_scene.h"

namespace game::levelext {
namespace {

constexpr char OYSTER[] = "oyster";
constexpr char SCROLL[] = "scroll";
// A tool let go elsewhere stays in sight, clear of the task list, the buttons at the corners and the pet.
constexpr Rect TOOL_REST{70, 60, 884, 500};
constexpr char BADGE[] = "spr_cursedkingattribute_plus";
constexpr char LIT_BADGE[] = "assets/levels/common/common_res/plus";

class Acquarium : public HiddenObjectScene {
 public:
  Acquarium(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "levelext",
                                      .word = "acquarium",
                                      .host = "palaces",
                                      .ambience = "aud_palaces_env"},
                           .reward = "fearsymbol"},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  // The fear symbol is a part of the cursed king's attribute, whose badge it lights.
  void Reward() override { scene[BADGE].SetRes(LIT_BADGE); }

  HoTask Freed(const std::string& task, const std::string& tool) const;
  void UseHammer();
  void ShowPearlIn();
  void ShowBottleBroken();

  std::string Tool(const std::string& tool) const { return TaskObject(tool); }
  std::string UsePlace(const std::string& tool) const { return Own("obj_acquarium_use_{}", tool); }
  Names ToolAndShadow(const std::string& tool) const { return {Tool(tool), Tool(tool) + "_shadow"}; }
};

// A tool taken up, by a drag or a click that carries it, says what it is for: a click that lifts it shows
// little else while the hand has not moved.
void Acquarium::InitPuzzle() {
  for (const HoTask& task : Tasks()) BindFind(task.name);
  // Lifting a tool sounds in the story only; the pearl clinks wherever it is let go.
  const std::string lifted = InStory() ? "aud_get" : "";
  BindDrag({.object = Tool("pearl"),
            .place = UsePlace("pearl"),
            .sound = lifted,
            .released_sound = "aud_clk_tin",
            .lifted_line = "bbt_acquarium_pearl_lifted",
            .placed = [this] { Unmark(OYSTER); },
            .rests_within = TOOL_REST,
            .strayed = "bbt_acquarium_pearl_strayed",
            .wanted = "bbt_acquarium_use_pearl"});
  BindDrag({.object = Tool("hammer"),
            .place = UsePlace("hammer"),
            .sound = lifted,
            .lifted_line = "bbt_acquarium_hammer_lifted",
            .placed = [this] { UseHammer(); },
            .rests_within = TOOL_REST,
            .strayed = "bbt_acquarium_hammer_strayed",
            .wanted = "bbt_acquarium_use_hammer"});
  OnUnmark(OYSTER, [this] { ShowPearlIn(); });
  OnUnmark(SCROLL, [this] { ShowBottleBroken(); });
}

HoTasks Acquarium::Tasks() const {
  HoTasks tasks;
  for (const char* task : {"coin", "crab", "emerald"}) tasks.push_back(PlainTask(task));
  tasks.push_back(Freed(OYSTER, "pearl"));
  tasks.push_back(PlainTask("ring"));
  tasks.push_back(Freed(SCROLL, "hammer"));
  for (const char* task : {"skull", "seahorse", "snail", "shell", "starfish", "trident"})
    tasks.push_back(PlainTask(task));
  return tasks;
}

// The hint drags the tool onto its place first, and then finds what it freed.
HoTask Acquarium::Freed(const std::string& task, const std::string& tool) const {
  return {.name = task, .marked = true, .hint = {{{Tool(tool), UsePlace(tool)}}, {{TaskObject(task)}}}};
}

// The bottle breaks under the hammer, and only then is the scroll free.
void Acquarium::UseHammer() {
  if (InStory()) Sfx("aud_use_hammer_to_bottle");
  Hide(ToolAndShadow("hammer"));
  Locked(Plays(Own("anm_acquarium_use_hammer")), [this] { Unmark(SCROLL); });
}

void Acquarium::ShowPearlIn() {
  Delete(ToolAndShadow("pearl"));
  Delete({Own("spr_acquarium_oyster_over"), UsePlace("pearl")});
  scene[TaskObject(OYSTER)].SetInput(true);
}

// What is left of the bottle lies behind the scroll, so that the scroll takes the press.
void Acquarium::ShowBottleBroken() {
  Delete(ToolAndShadow("hammer"));
  Delete({UsePlace("hammer"), Own("anm_acquarium_use_hammer")});
  scene[TaskObject(SCROLL)].SetInput(true);
  Obj("spr_acquarium_scroll_over").SetInput(true).SetAlpha(1);
}

}  // namespace

std::unique_ptr<Room> MakeAcquarium(Level& level, Variant variant) {
  return std::make_unique<Acquarium>(level, variant);
}

}  // namespace game::levelext
