/*
 * Runs the option parser on made-up command lines and checks its status, its printed text and the
 * options it fills in. An empty status means that the game should go on; a number is the exit
 * status to end with.
 */
#include "desktop/game_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string said;  // standard output, then standard error
};

// Captures both streams around a single call. The caller's options are filled in place, so they
// can be inspected afterwards.
Outcome Parse(std::vector<const char*> words, GameOptions& options) {
  // The parser expects the program name first, as in argv.
  words.insert(words.begin(), "corvessa");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const auto status = ParseGameOptions(static_cast<int>(words.size()), words.data(), options);
  // Taken in a statement of its own so that standard output is fetched before standard error; each
  // fetch also ends its capture, which the next call needs.
  std::string said = testing::internal::GetCapturedStdout();
  return {status, said + testing::internal::GetCapturedStderr()};
}

TEST(GameOptions, AMistakeIsExplainedWithTheUsageLineAndEndsWithStatusTwo) {
  // An unknown option, an unknown value, a missing value and a stray word.
  const std::vector<const char*> mistakes[] = {
      {"--bogus"}, {"--edition", "deluxe"}, {"--data-dir"}, {"stray"}};
  for (const auto& words : mistakes) {
    SCOPED_TRACE(words.front());
    GameOptions options;
    const Outcome outcome = Parse(words, options);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.said.starts_with("corvessa: ")) << outcome.said;
    EXPECT_NE(outcome.said.find("\nUsage: corvessa [OPTIONS]\n"), std::string::npos) << outcome.said;
  }
}

TEST(GameOptions, HelpAndVersionAnswerAndEndWellAndGoodOptionsAreKept) {
  GameOptions options;
  for (const char* asked : {"--help", "--version"}) EXPECT_EQ(Parse({asked}, options).status, 0) << asked;
  const std::string version = Parse({"--version"}, options).said;
  // The first newline is also the last character, so exactly one line was printed.
  EXPECT_TRUE(version.starts_with("Corvessa 0.") && version.find('\n') == version.size() - 1) << version;

  const Outcome outcome = Parse({"--edition", "standard", "--data-dir", "/tmp/saves"}, options);
  EXPECT_EQ(outcome.status, std::nullopt);
  EXPECT_EQ(outcome.said, "");
  EXPECT_EQ(options.data_dir, "/tmp/saves");
  EXPECT_FALSE(options.facts.collectors_edition);
}

}  // namespace
}  // namespace desktop
