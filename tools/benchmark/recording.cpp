/*
 * Plays the story through a scripted player and keeps the inputs of each tick, so that the same
 * run can be played back from a file. The file has the final progress as JSON on its first line,
 * then one line a tick, empty where nothing was put in. The reader hands these out one tick at a
 * time, without holding the whole recording in memory. At the end, the progress reached is
 * compared with the recorded one, which shows whether the playback took the same way.
 */
#include "recording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/profile_store.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/story.h"

namespace benchmark {
namespace {

using drive::Input;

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

// Inputs gather in one list until the tick hook moves them into the recording and leaves the list
// empty for the next tick. A tick without input still adds an empty entry, so an entry's index is
// its tick's number. The hooks refer to this function's locals, which are declared before the
// player and so outlive it.
Recording Record(const std::string& data_dir, const std::function<void(play::Player&)>& play) {
  Recording recording;
  std::vector<Input> inputs;
  play::Player player({.data_dir = data_dir, .seed = Recording::SEED});
  player.Drive().on_input = [&](const Input& input) { inputs.push_back(input); };
  player.on_tick = [&] { recording.ticks.push_back(std::exchange(inputs, {})); };
  play(player);
  recording.last_progress = player.Drive().Profile().Get("progress");
  return recording;
}

// One tick a line, its inputs as words: a letter for the kind, and what it needs. Text goes as byte values,
// so that no space or line break in it can shift the words.
constexpr char KINDS[] = "mprkt";

void WriteInput(std::ostream& out, const Input& input) {
  // The kind's number is the index into KINDS, and reading turns the index back into the kind, so
  // the letters must stay in the order of the enumeration.
  out << ' ' << KINDS[static_cast<int>(input.kind)];
  switch (input.kind) {
    case Input::Kind::KEY: out << input.code; break;
    case Input::Kind::TYPE:
      // Unsigned, so that bytes above 127 don't come out negative. The text "Hi" becomes ",72,105"
      // after its letter.
      for (const unsigned char byte : input.text) out << ',' << static_cast<int>(byte);
      break;
    default: out << input.point.x << ',' << input.point.y;
  }
}

Input ReadInput(const std::string& word) {
  // An empty word is looked up as '?', which is no kind's letter, and so is refused like any
  // unknown one.
  const auto kind = std::string_view(KINDS).find(word.empty() ? '?' : word[0]);
  if (kind == std::string_view::npos) throw std::runtime_error("not a recorded input: " + word);
  Input input{.kind = Input::Kind(kind)};
  std::istringstream rest(word.substr(1));
  char comma = 0;
  switch (input.kind) {
    case Input::Kind::KEY: rest >> input.code; break;
    case Input::Kind::TYPE:
      for (int byte = 0; rest >> comma >> byte;) input.text += static_cast<char>(byte);
      // The loop above ends by failing to read past the last byte, which would otherwise count as
      // a bad word below.
      rest.clear();
      break;
    default: rest >> input.point.x >> comma >> input.point.y;
  }
  if (rest.fail()) throw std::runtime_error("not a recorded input: " + word);
  return input;
}

}  // namespace

// Fills both output parameters along the way: the save folder as it was just before a chapter's
// last step, and that chapter's progress. Each later chapter overwrites them, so after the whole
// story they describe the last one.
Recording RecordGame(const std::string& late_save_dir, std::string& late_progress) {
  const desktop::TemporaryDir data_dir;
  return Record(data_dir.Path(), [&](play::Player& player) {
    player.skips_scenes = false;
    play::StartNewGame(player, "Wren", "casual");
    for (const play::Chapter* chapter : play::Chapters()) {
      // The bonus chapter is begun from the menu that the won story leads back to.
      if (player.Level() == "menu") play::StartBonusChapter(player);
      while (!play::Finished(player, *chapter)) {
        player.Settle();
        const std::string step = play::NextStep(player);
        if (step == "use_saw") LookAtPanels(player);
        if (step == chapter->last_step) {
          // Before the step is done, so that a game continued from this copy still has it ahead.
          // The data folder itself is temporary and is gone once this function returns.
          CopyFolder(data_dir.Path(), late_save_dir);
          late_progress = chapter->progress;
        }
        play::DoStep(player, step);
      }
    }
  });
}

Recording RecordContinuing(const std::string& save_dir, const std::string& progress) {
  const desktop::TemporaryDir data_dir;
  // The game plays on a copy, so the folder it was given can serve again for another run.
  CopyFolder(save_dir, data_dir.Path());
  return Record(data_dir.Path(), [&](play::Player& player) { play::ContinueStory(player, progress); });
}

void WriteRecording(const Recording& recording, const std::string& file) {
  std::ofstream out(file);
  // Seventeen significant digits are enough to bring any double back exactly.
  out.precision(17);
  out << recording.last_progress.ToJson() << '\n';
  for (const auto& inputs : recording.ticks) {
    for (const Input& input : inputs) WriteInput(out, input);
    out << '\n';
  }
  // Writing is buffered, so a full disk may show only at the flush. A file that couldn't be opened
  // ends here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + file);
}

// Goes through the file twice: once to count line ends, then from the start for the progress. Four
// line ends mean three ticks. The stream is left at the first tick's line, where Next goes on. An
// empty or unreadable file fails at the first line.
RecordingReader::RecordingReader(const std::string& file) : in_(file) {
  ticks_ = std::count(std::istreambuf_iterator<char>(in_), {}, '\n');
  if (ticks_ > 0) --ticks_;  // the first line is the progress
  in_.clear();
  in_.seekg(0);
  if (!std::getline(in_, line_)) throw std::runtime_error("cannot read " + file);
  const auto progress = engine::Value::FromJson(line_);
  if (!progress) throw std::runtime_error("not a recording: " + file);
  last_progress_ = *progress;
}

// False means the end of the recording; a tick without input gives true and an empty list. The
// caller's list is cleared first, so its storage can be used again from tick to tick.
bool RecordingReader::Next(std::vector<Input>& inputs) {
  inputs.clear();
  if (!std::getline(in_, line_)) return false;
  // Split by hand: most ticks have no input, and a stream for each would cost more than the tick's logic.
  constexpr char SPACES[] = " \t\r";
  for (auto at = line_.find_first_not_of(SPACES); at != std::string::npos;
       at = line_.find_first_not_of(SPACES, at)) {
    // The last word has no space after it, so its end is the line's size. In " m3,4 k7" the words
    // run from 1 to 5 and from 6 to 8.
    const auto end = std::min(line_.find_first_of(SPACES, at), line_.size());
    inputs.push_back(ReadInput(line_.substr(at, end - at)));
    at = end;
  }
  return true;
}

// Meant for after the last tick, as it compares the live profile's progress with the one stored
// when recording ended.
void CheckEnd(const engine::Value& last_progress, engine::Engine& engine) {
  if (engine.profiles.Live().Get("progress") != last_progress)
    throw std::runtime_error("the playback went another way than the recording");
}

}  // namespace benchmark
