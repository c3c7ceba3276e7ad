// The traveller's tent at the ruins: sixteen things on a list, an axe stuck fast in its block, and a pipe
// that wants filling and lighting. The wedge, the hammer, the tobacco and the matches lie about the tent.
#include "game/levels/level2/rooms.h"
#include "game/puzzle/hidden_object_scene.h"

namespace game::level2 {
namespace {

constexpr char AXE[] = "axe";
constexpr char PIPE[] = "pipe";
constexpr int COPIES = 3;  // of the bottles and of the knives

// What the scene saves beside its finds.
struct TentState {
  bool wedge = false;    // driven into the block
  bool tobacco = false;  // in the pipe

  static TentState Read(const Value& record) {
    return {.wedge = record.Get("wedge").IsSet(), .tobacco = record.Get("tobacco").IsSet()};
  }

  void Write(Value& record) const {
    record["wedge"] = wedge;
    record["tobacco"] = tobacco;
  }
};

class TentRoom : public HiddenObjectScene {
 public:
  TentRoom(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level2",
                                      .word = "tentroom",
                                      .host = "ruins",
                                      .ambience = "aud_ruins_env"},
                           .reward = AXE},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override { state_.Write(EditRecord()); }
  void Restore() override;

  HoTask Copies(const std::string& task) const;
  HoTask Chain(const std::string& task, const std::string& first, const std::string& second) const;
  void BindTool(const std::string& tool, Callback used);
  void ClkUseAxe(const std::string& which);

  void UseFirstTool(const std::string& tool, const std::string& sound, const Action& play,
                    bool TentState::*in, void (TentRoom::*shown)());
  void UseSecondTool(const std::string& tool, const std::string& sound, const Action& play,
                     const std::string& task);
  void UseWedge();
  void UseHammer();
  void UseTobacco();
  void UseMatches();

  // The looks of the saved state.
  void ShowFirstToolIn(const std::string& tool, const std::string& animation, const std::string& next);
  void ShowWedgeIn();
  void ShowAxeFree();
  void ShowTobaccoIn();
  void ShowPipeLit();
  void ShowPipeFound();

  std::string Tool(const std::string& tool) const { return TaskObject(tool); }
  std::string UsePlace(const std::string& tool) const { return Own("obj_tentroom_use_{}", tool); }
  Names ToolAndShadow(const std::string& tool) const { return {Tool(tool), Tool(tool) + "_shadow"}; }

  TentState state_;
};

void TentRoom::InitPuzzle() {
  for (const HoTask& task : Tasks()) {
    if (task.count == 1) {
      BindFind(task.name, task.name == PIPE ? Callback([this] { ShowPipeFound(); }) : Callback());
      continue;
    }
    for (int n = 1; n <= COPIES; ++n) {
      const std::string object = TaskObject(Format("{}_{}", task.name, n));
      scene[object].OnPress([this, task = task.name, object] { Find(task, object); });
    }
  }
  BindTool("wedge", [this] { UseWedge(); });
  BindTool("hammer", [this] { UseHammer(); });
  BindTool("tobacco", [this] { UseTobacco(); });
  BindTool("matches", [this] { UseMatches(); });
  Obj("obj_tentroom_use_wedge").OnPress([this] { ClkUseAxe("wedge"); });
  Obj("obj_tentroom_use_hammer").OnPress([this] { ClkUseAxe("hammer"); });
  OnUnmark(AXE, [this] { ShowAxeFree(); });
  OnUnmark(PIPE, [this] { ShowPipeLit(); });
}

HoTasks TentRoom::Tasks() const {
  return {Chain(AXE, "wedge", "hammer"),
          PlainTask("bag"),
          PlainTask("berries"),
          Copies("bottle"),
          PlainTask("bread"),
          PlainTask("dog"),
          PlainTask("hat"),
          PlainTask("horseshoe"),
          Copies("knife"),
          PlainTask("owl"),
          PlainTask("pepper"),
          Chain(PIPE, "tobacco", "matches")};
}

HoTask TentRoom::Copies(const std::string& task) const {
  HoTask copies{.name = task, .count = COPIES};
  for (int n = 1; n <= COPIES; ++n) copies.hint.push_back({{TaskObject(Format("{}_{}", task, n))}});
  return copies;
}

// A task whose object is freed by two tools in turn. The hint drags each onto its place, and then finds it.
HoTask TentRoom::Chain(const std::string& task, const std::string& first, const std::string& second) const {
  return {
      .name = task,
      .marked = true,
      .hint = {{{Tool(first), UsePlace(first)}}, {{Tool(second), UsePlace(second)}}, {{TaskObject(task)}}}};
}

// A tool says, as it is taken up, that it is carried to where it is wanted; let go anywhere but on its place,
// it goes back where it lay.
void TentRoom::BindTool(const std::string& tool, Callback used) {
  BindDrag({.object = Tool(tool),
            .place = UsePlace(tool),
            .lifted_line = "bbt_tentroom_carry_" + tool,
            .placed = std::move(used)});
}

void TentRoom::Restore() {
  state_ = TentState::Read(Record());
  // A chain's steps and its task's mark are saved a moment apart: whichever is further holds.
  state_.wedge = state_.wedge || IsUnmarked(AXE);
  state_.tobacco = state_.tobacco || IsUnmarked(PIPE);
  if (state_.tobacco) ShowTobaccoIn();
  if (state_.wedge) ShowWedgeIn();
  if (IsFound(PIPE)) ShowPipeFound();
}

void TentRoom::ClkUseAxe(const std::string& which) {
  Remark("bbt_tentroom_use_" + which);
  Sfx("aud_xx_wood_creak_short");
  Locked(Plays(Own("anm_tentroom_axe_click")));
}

// ---- The chains

// The first tool of a chain goes into its place. Its field is saved only when the animation has ended.
void TentRoom::UseFirstTool(const std::string& tool, const std::string& sound, const Action& play,
                            bool TentState::*in, void (TentRoom::*shown)()) {
  Delete(ToolAndShadow(tool));
  Delete({UsePlace(tool)});
  Sfx(sound);
  Locked(play, [=, this] {
    state_.*in = true;
    Save();
    (this->*shown)();
    // Put in, the first tool says what the second is for, so that its place is not left to be found.
    Remark(Format("bbt_tentroom_{}_in", tool));
  });
}

// The second tool, once the first is in, frees the task's object.
void TentRoom::UseSecondTool(const std::string& tool, const std::string& sound, const Action& play,
                             const std::string& task) {
  Delete(ToolAndShadow(tool));
  Sfx(sound);
  Locked(play, [=, this] { Unmark(task); });
}

// The first tool is in, and the second one's place takes it.
void TentRoom::ShowFirstToolIn(const std::string& tool, const std::string& animation,
                               const std::string& next) {
  Delete(ToolAndShadow(tool));
  Delete({UsePlace(tool), Own("{}", animation)});
  scene[UsePlace(next)].SetInput(true);
}

// ---- The axe

void TentRoom::UseWedge() {
  Hide({Own("anm_tentroom_axe_click")});
  UseFirstTool("wedge", "aud_wedge", Plays(Own("anm_tentroom_use_wedge"), "wedge"), &TentState::wedge,
               &TentRoom::ShowWedgeIn);
}

void TentRoom::ShowWedgeIn() {
  ShowFirstToolIn("wedge", "anm_tentroom_use_wedge", "hammer");
  Reveal({Own("anm_tentroom_axe_click"), Own("spr_tentroom_wedge_use")});
}

// The hammer before the wedge only says what is missing.
void TentRoom::UseHammer() {
  if (!state_.wedge) return Remark("bbt_tentroom_hammer_early");
  Hide({Own("anm_tentroom_axe_click")});
  UseSecondTool("hammer", "aud_hammer", Plays(Own("anm_tentroom_use_hammer"), "ax"), AXE);
}

void TentRoom::ShowAxeFree() {
  Delete(ToolAndShadow("hammer"));
  Delete(
      {UsePlace("wedge"), UsePlace("hammer"), Own("anm_tentroom_use_hammer"), Own("anm_tentroom_axe_click")});
  Enable({TaskObject(AXE)});
  Reveal({TaskObject(AXE), Own("anm_tentroom_axe_fin")});
}

// ---- The pipe

void TentRoom::UseTobacco() {
  UseFirstTool("tobacco", "aud_grass", Plays(Own("anm_tentroom_use_tobacco"), "tobacco"), &TentState::tobacco,
               &TentRoom::ShowTobaccoIn);
}

void TentRoom::ShowTobaccoIn() {
  ShowFirstToolIn("tobacco", "anm_tentroom_use_tobacco", "matches");
  Reveal({Own("anm_tentroom_use_matches")});
}

// The matches before the tobacco only say what is missing.
void TentRoom::UseMatches() {
  if (!state_.tobacco) return Remark("bbt_tentroom_matches_early");
  UseSecondTool("matches", "aud_matches", Plays(Own("anm_tentroom_use_matches"), "tobacco1"), PIPE);
}

void TentRoom::ShowPipeLit() {
  Delete(ToolAndShadow("matches"));
  Delete({UsePlace("matches")});
  Plays(Own("anm_tentroom_use_matches"), "tobacco1").SetEndState();
  Obj("spr_tentroom_pipe").SetInput(true);
  Enable({Own("pfx_tentroom_smoke")});
}

// The lit pipe and its smoke go with it.
void TentRoom::ShowPipeFound() { Delete({Own("anm_tentroom_use_matches"), Own("pfx_tentroom_smoke")}); }

}  // namespace

std::unique_ptr<Room> MakeTentRoom(Level& level, Variant variant) {
  return std::make_unique<TentRoom>(level, variant);
}

}  // namespace game::level2
