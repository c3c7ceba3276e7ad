// The pattern of every hidden-object scene: its task list, its marked tasks, its restore and its reward.
#pragma once

#include <optional>
#include <string>

#include "game/interface/ho_task.h"
#include "game/puzzle/puzzle_room.h"

namespace game {

struct SceneDef {
  PuzzleDef puzzle;
  std::string reward;       // "saw": "inv_saw" flies from "spr_<scene>_win"
  bool own_panel = false;   // "obj_<scene>_taskpanel" stands in for the text lines
  bool find_chime = true;   // without it, the scene sounds its finds itself
  bool finds_stay = false;  // found objects stay in the scene, and its `Restore` shows them
};

// Something that lies in the scene, to be dragged onto its place. Its "<object>_shadow" shows while it rests.
struct LooseObject {
  std::string object;
  std::string place;
  std::string sound = "aud_drag_ho";  // as it is lifted
  std::string released_sound;         // wherever it is let go
  std::string lifted_line;            // said as it is taken up, to tell where it goes
  Callback placed;
  // Let go elsewhere, it stays where it was let go, kept inside this part of the screen (clear of the HUD),
  // unless that is over another loose object's place, which it would seem to be used on; without one, or
  // over such a place, it goes back to where it was taken up.
  std::optional<Rect> rests_within;
  // What she says when it is let go anywhere but its place; "" for nothing.
  std::string strayed;
  // What its place says of it while it is missing. Once it lies there, that goes, and so do the lines above.
  std::string wanted;
};

class HiddenObjectScene : public PuzzleRoom {
 public:
  void Init() final;
  void PreOpen() final;
  void PreClose() final;
  void Close() final;
  // Counts the win: among the chapter's scenes, or as a clean replay.
  void HoComplete() final;
  // The story ends the scene with `Outro` or the win dialog; the replay marks it won and leaves.
  bool PlayHoVideo() final;

 protected:
  HiddenObjectScene(Level& level, SceneDef def, Variant variant);

  // All of the scene's tasks in display order, found or not.
  virtual HoTasks Tasks() const = 0;
  // Writes every field that the scene keeps beside its finds; also called once `Restore` has read them.
  virtual void Save() {}
  void StartOver() override { Save(); }
  // After a load, before the found objects go: a list of finds that the scene's rules cannot have made is
  // mended here, so that nothing is left that can no longer be found.
  virtual void MendFinds() {}
  void Restore() override {}
  // The story's ends of the scene, which the replay leaves out.
  // What else the win gives, live and at every later load.
  virtual void Reward() {}
  // A closing sequence of its own, in place of the win dialog: it answers true once it has begun it. It is
  // asked once: as the win's last find has played out, or as a won scene is entered again (`TakesUpOutro`
  // or its `Open`), which shows no tasks to be won again; and the sequence always leaves the scene.
  virtual bool Outro() { return false; }
  // A won scene entered again, as after a quit during its closing sequence, may take that sequence up at
  // once in place of its tasks and music: it answers true if it does.
  virtual bool TakesUpOutro() { return false; }
  // Whether the task list waits, at this entry, for something the scene does first; `ShowTasks` then shows
  // it. Meanwhile the inventory bar stays, and the hint leads as it does in rooms.
  virtual bool TasksWait() const { return false; }
  void ShowTasks();
  // What else the last find does, after it has been counted.
  virtual void Completed() {}
  // Whether the scene, as it closes now, leaves music of its own playing for the next room.
  virtual bool LeavesMusic() const { return false; }

  // A task that is one press on "spr_<scene>_<task>".
  std::string TaskObject(const std::string& task) const { return Format("spr_{}_{}", Word(), task); }
  HoTask PlainTask(const std::string& task) const { return {.name = task, .hint = {{{TaskObject(task)}}}}; }
  // Makes a press on the task's object find it, and then run `after`.
  void BindFind(const std::string& task, Callback after = {});
  void BindDrag(LooseObject loose);
  // Finds nothing twice. With `no_anim` the scene removes the object itself.
  void Find(const std::string& task, const std::string& object, bool no_anim = false);
  bool IsFound(const std::string& task) const;
  int FoundCount() const;

  // A spark flies from where the one object is now to the other. Neither needs to outlive the flight.
  void SendSpark(const Object& from, const Object& to, Callback arrived = {});
  // Sparks still on their way; one that has arrived no longer counts when its `arrived` runs.
  int SparksInFlight() const { return sparks_in_flight_; }
  // Whether the one lies over the other, in the scene's own view.
  bool LiesOver(const Object& object, const Object& other) const;
  static void KeepWithin(const Object& object, const Rect& area);

  // A marked task needs extra steps. `clear` removes what is in its way, after the last of them and after a
  // load.
  void OnUnmark(const std::string& task, Callback clear);
  void Unmark(const std::string& task);
  bool IsUnmarked(const std::string& task) const;

 private:
  void PayOut();
  // Whether it lies over the place of a loose object other than this one's.
  bool OverOtherPlace(const Object& object, const std::string& own) const;
  void RestoreScene();
  void ReopenLastFind();
  void SetFindChime(bool on);
  std::string FirstEntryStep() const { return "opn_" + Word(); }
  std::string UnmarkEvent(const std::string& task) const { return Format("unmark_{}_{}", Word(), task); }

  std::string reward_;
  bool own_panel_;
  bool find_chime_;
  bool finds_stay_;
  int sparks_sent_ = 0;
  int sparks_in_flight_ = 0;
  Names loose_places_;  // of every loose object bound
};

}  // namespace game
