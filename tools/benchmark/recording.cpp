#include "recording.h"

#include <filesystem>
#include <utility>

#include "engine/profile_store.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/story.h"

namespace benchmark {
namespace {

// No step of the story needs them.
void LookAtPanels(play::Player& player) {
  for (const char* button :
       {"obj_int_button_map_button", "obj_map_btn_diary", "spr_diary_close", "obj_map_btn_close",
        "obj_int_button_guide", "btn_int_strategy_guide_button_next", "btn_int_strategy_guide_button_next",
        "btn_int_strategy_guide_button_close"}) {
    player.Click(button);
    player.Wait(2);
  }
}

void CopyFolder(const std::string& from, const std::string& to) {
  using std::filesystem::copy_options;
  std::filesystem::copy(from, to, copy_options::recursive | copy_options::overwrite_existing);
}

Recording Record(const std::string& data_dir, const std::function<void(play::Player&)>& play) {
  Recording recording;
  std::vector<drive::Input> inputs;
  play::Player player({.data_dir = data_dir, .seed = Recording::SEED});
  player.Drive().on_input = [&](const drive::Input& input) { inputs.push_back(input); };
  player.on_tick = [&] { recording.ticks.push_back(std::exchange(inputs, {})); };
  play(player);
  recording.last_profile = player.Drive().Profile();
  return recording;
}

}  // namespace

Recording RecordChapter(const std::string& late_save_dir) {
  const play::Chapter& chapter = play::CHAPTER_1;
  const desktop::TemporaryDir data_dir;
  return Record(data_dir.Path(), [&](play::Player& player) {
    player.skips_scenes = false;
    play::StartNewGame(player, "Wren", "casual");
    while (!play::Finished(player, chapter)) {
      player.Settle();
      const std::string step = play::NextStep(player);
      if (step == "use_saw") LookAtPanels(player);
      if (step == chapter.last_step) CopyFolder(data_dir.Path(), late_save_dir);
      play::DoStep(player, step);
    }
  });
}

Recording RecordContinuing(const std::string& save_dir) {
  const desktop::TemporaryDir data_dir;
  CopyFolder(save_dir, data_dir.Path());
  return Record(data_dir.Path(), play::ContinueGame);
}

void CheckEnd(const Recording& recording, engine::Engine& engine) {
  if (engine.profiles.Live().Get("progress") != recording.last_profile.Get("progress"))
    throw std::runtime_error("the playback went another way than the recording");
}

}  // namespace benchmark
