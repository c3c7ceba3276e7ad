#include "desktop/audio/played_font.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "desktop/audio/orchestra.h"
#include "desktop/locations.h"
#include "desktop/owned.h"
#include "desktop/rendering_peak.h"

namespace desktop {
namespace {

constexpr int RATE = 44100;

struct Note {
  int channel, program, key, velocity;
};

// The notes one after another, each held a fifth of a second and rung out, from a synthesiser given the
// soundfont whole or through the view.
std::vector<float> Play(const std::string& soundfont, const PlayedFont* heard,
                        const std::vector<Note>& notes) {
  const Owned<fluid_settings_t, delete_fluid_settings> settings(new_fluid_settings());
  fluid_settings_setnum(settings.get(), "synth.sample-rate", RATE);
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
  const Owned<fluid_synth_t, delete_fluid_synth> synth(new_fluid_synth(settings.get()));
  const int loaded =
      heard ? heard->LoadInto(synth.get()) : fluid_synth_sfload(synth.get(), soundfont.c_str(), 0);
  EXPECT_NE(loaded, FLUID_FAILED);
  std::vector<float> sound;
  const auto play = [&](int frames) {
    const std::size_t at = sound.size();
    sound.resize(at + 2 * frames);
    fluid_synth_write_float(synth.get(), frames, sound.data() + at, 0, 2, sound.data() + at, 1, 2);
  };
  for (const Note& note : notes) {
    fluid_synth_program_change(synth.get(), note.channel, note.program);
    fluid_synth_noteon(synth.get(), note.channel, note.key, note.velocity);
    play(RATE / 5);
    fluid_synth_noteoff(synth.get(), note.channel, note.key);
  }
  play(RATE / 2);
  return sound;
}

// A piano read in whole is most of a hundred megabytes: through the notes that a piece plays, only the
// samples of their keys and loudness are read in, and they sound to the last bit as from the whole soundfont.
TEST(PlayedFont, ReadsInOnlyTheZonesThatTheNotesPlayAndSoundsTheSame) {
  const std::optional<std::string> soundfont = FindSoundfont();
  ASSERT_TRUE(soundfont);
  const std::vector<Note> notes = {
      {0, 0, 21, 20},   {0, 0, 60, 64},  {0, 0, 60, 127}, {0, 0, 108, 90},  // the piano's ends and layers
      {1, 48, 43, 80},  {1, 48, 79, 50},                                    // strings
      {2, 73, 84, 100},                                                     // a flute
  };
  PlayedNotes played;
  for (const Note& note : notes) played[note.program].emplace(note.key, note.velocity);
  const std::optional<PlayedFont> heard = PlayedFont::Of(*soundfont, played);
  ASSERT_TRUE(heard);
  EXPECT_GT(heard->ZonesKept(), 0U);
  EXPECT_LT(heard->ZonesKept() * 10, heard->Zones());
  const std::vector<float> whole = Play(*soundfont, nullptr, notes),
                           through = Play(*soundfont, &*heard, notes);
  ASSERT_EQ(through.size(), whole.size());
  EXPECT_TRUE(through == whole);
  EXPECT_GT(*std::ranges::max_element(whole), 0.01f);

  // A note that the view was not made for falls in a zone left out: the view is no stand-in for the font.
  const std::vector<Note> other = {{0, 0, 40, 64}};
  EXPECT_FALSE(Play(*soundfont, &*heard, other) == Play(*soundfont, nullptr, other));
}

TEST(PlayedFont, IsAbsentForAFileThatIsNoSoundfont) {
  const TemporaryDir dir;
  for (const std::string& bytes : {std::string("RIFF\4\0\0\0sfbk"), std::string("not a soundfont at all"),
                                   std::string("RIFF\40\0\0\0sfbkLIST\20\0\0\0pdtaphdr\1\0\0\0x")}) {
    std::ofstream(dir.Path() + "/font.sf2", std::ios::binary) << bytes;
    EXPECT_FALSE(PlayedFont::Of(dir.Path() + "/font.sf2", {{0, {{60, 64}}}}));
  }
  EXPECT_FALSE(PlayedFont::Of(dir.Path() + "/none.sf2", {}));
}

// One note of the piano took 134 MB to render when its every sample was read in.
TEST(PlayedFont, APianosOneNoteRendersInLittleMemory) {
  const TemporaryDir dir;
  std::ofstream(dir.Path() + "/aud_one_mus.score")
      << "tempo 120\nmetre 4\nvoice piano program 1\nsection A\n  piano !f c4\nform A\n";
  const long peak_kb = RenderingPeakKb(dir.Path() + "/aud_one_mus.score", dir.Path() + "/cache", RATE);
  EXPECT_GT(peak_kb, 0);
  EXPECT_LT(peak_kb / 1024, 60);
}

}  // namespace
}  // namespace desktop
